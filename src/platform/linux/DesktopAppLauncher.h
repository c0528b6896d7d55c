#pragma once

#include "platform/AppLauncher.h"
#include "platform/linux/DesktopEntries.h"
#include "platform/linux/ProgramRunner.h"

/// Applications through their desktop entries: started from the entry's command line (arguments as a list,
/// never through a shell), the default browser as `xdg-settings` names it, other addresses by `xdg-open`.
class DesktopAppLauncher final : public AppLauncher
{
public:
    explicit DesktopAppLauncher(DesktopEntries entries = DesktopEntries(),
                                ProgramRunner programs = ProgramRunner());

    std::optional<InstalledApp> find(const QString& id) const override;
    std::optional<QString> defaultBrowser() const override;
    [[nodiscard]] bool launch(const QString& id) override;
    [[nodiscard]] bool openURL(const QUrl& url, const QString& id) override;
    [[nodiscard]] bool openURL(const QUrl& url) override;

private:
    [[nodiscard]] bool start(const QString& id, const QString& url);

    DesktopEntries m_entries;
    ProgramRunner m_programs;
};
