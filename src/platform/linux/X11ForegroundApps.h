#pragma once

#include <map>
#include <optional>
#include <vector>

#include "platform/ForegroundApp.h"
#include "platform/linux/DesktopEntries.h"

/// The application in front on X11: the window manager's `_NET_ACTIVE_WINDOW`, then that window's
/// `WM_CLASS` matched to a desktop entry (its `StartupWMClass`, else its id), else the desktop entry its
/// process was launched from (`_NET_WM_PID`). Windows of this process are reported under `ownID`. Without an
/// X11 display (Wayland) it cannot tell.
class X11ForegroundApps final : public ForegroundApps
{
public:
    explicit X11ForegroundApps(QString ownID, DesktopEntries entries = DesktopEntries());

    std::optional<ForegroundApp> frontmost() override;
    bool canTell() const override;

private:
    std::optional<DesktopEntry> entryForClass(const QString& instance, const QString& className);
    std::optional<DesktopEntry> entryForProcess(qint64 pid) const;

    QString m_ownID;
    DesktopEntries m_entries;
    std::optional<std::vector<DesktopEntry>> m_all;
    /// Window classes already matched (or not) to an entry: the poll asks twice a second.
    std::map<QString, std::optional<DesktopEntry>> m_byClass;
};
