#pragma once

#include <QDBusConnection>

#include "platform/IdleTime.h"

/// The session's idle time from the first source that answers: GNOME's idle monitor, the freedesktop
/// screen saver (KDE and others), then the X11 screen-saver extension when the program runs on X11.
class DesktopIdleTime final : public IdleTime
{
public:
    explicit DesktopIdleTime(QDBusConnection sessionBus);

    std::optional<int> idleSeconds() override;

private:
    std::optional<qint64> callMilliseconds(const QString& service,
                                           const QString& path,
                                           const QString& interface,
                                           const QString& method);
    static std::optional<qint64> x11Milliseconds();

    QDBusConnection m_sessionBus;
};
