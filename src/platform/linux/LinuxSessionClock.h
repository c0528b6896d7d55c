#pragma once

#include <QDBusConnection>

#include "platform/SessionClock.h"

/// The boot time from the kernel's `/proc/stat`; the session start from logind's record of this login
/// session, else from the login records (`utmp`) of the user at a console or display.
class LinuxSessionClock final : public SessionClock
{
public:
    struct Options
    {
        QString procStatPath = QStringLiteral("/proc/stat");
        QString utmpPath = QStringLiteral("/var/run/utmp");
        /// The logind session; empty for the session of this process.
        QString sessionId;
        /// The user whose logins count.
        QString loginName;
    };

    LinuxSessionClock(QDBusConnection systemBus, Options options);

    std::optional<QDateTime> bootTime() override;
    std::optional<QDateTime> sessionStart() override;

    /// The latest login of the user in a login-record file at a console (`tty…`) or a display (`:…`), never
    /// a terminal window or a remote login; nothing when there is none.
    static std::optional<QDateTime> latestLogin(const QString& utmpPath, const QString& loginName);

private:
    std::optional<QDateTime> logindSessionStart();

    QDBusConnection m_systemBus;
    Options m_options;
};
