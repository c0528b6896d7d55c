#pragma once

#include <QHash>

#include "app/shell/ForegroundApps.h"

/// The application of the window that has the focus on an X11 display: its desktop entry (the one whose
/// startup window class or file name matches the window's class), or the window's class when no entry
/// claims it. On any other display nothing is in front.
class X11ForegroundApps final : public ForegroundApps
{
public:
    std::optional<ForegroundApp> frontmost() override;

private:
    /// The entry found for a window class, kept for the run: the 5 s sampling asks for the same few.
    QHash<QString, ForegroundApp> m_known;

    ForegroundApp lookUp(const QString& windowClass, const QString& windowInstance) const;
};
