#pragma once

#include <chrono>
#include <optional>

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QFileSystemWatcher>
#include <QVariantMap>

#include "platform/Clock.h"
#include "platform/ClockJumpDetector.h"
#include "platform/SystemEvents.h"

/// System events of a Linux desktop: sleep, wake and the session from logind (holding a delay inhibitor so
/// that progress is saved before sleep), the screen savers' `ActiveChanged`, the application's screens, the
/// time zone from timedated and `/etc/localtime`, and a clock-jump watch for everything else.
class LogindSystemEvents final : public SystemEvents
{
    Q_OBJECT

public:
    struct Options
    {
        /// The logind session to follow; empty for the session of this process.
        QString sessionId;
        QString localtimePath = QStringLiteral("/etc/localtime");
        std::chrono::milliseconds clockCheckInterval{10000};
    };

    LogindSystemEvents(QDBusConnection systemBus,
                       QDBusConnection sessionBus,
                       Clock& clock,
                       Options options,
                       QObject* parent = nullptr);
    ~LogindSystemEvents() override;

    bool isAvailable() const override { return m_sleepNotices; }

    void readyToSleep() override;

    /// Whether a sleep inhibitor is held now (the system waits for `readyToSleep` before it sleeps).
    bool holdsSleepInhibitor() const { return m_inhibitor.isValid(); }

private slots:
    void onPrepareForSleep(bool sleeping);
    void onSessionLock();
    void onSessionUnlock();
    void onSessionPropertiesChanged(const QString& interface,
                                    const QVariantMap& changed,
                                    const QStringList& invalidated);
    void onScreenSaverActiveChanged(bool active);
    void onTimedatePropertiesChanged(const QString& interface,
                                     const QVariantMap& changed,
                                     const QStringList& invalidated);

private:
    void takeSleepInhibitor();
    void setLocked(bool locked);
    void setActive(bool active);
    void watchScreens();
    void watchTimeZone();
    void checkTimeZone();
    QByteArray timeZoneFingerprint() const;

    QDBusConnection m_systemBus;
    QDBusConnection m_sessionBus;
    Options m_options;
    bool m_sleepNotices = false;
    bool m_sleepPending = false;
    QDBusUnixFileDescriptor m_inhibitor;
    QString m_sessionPath;
    std::optional<bool> m_locked;
    std::optional<bool> m_active;
    std::optional<bool> m_screenSaver;
    QFileSystemWatcher m_localtimeWatcher;
    QString m_timedateZone;
    QByteArray m_zoneFingerprint;
    ClockJumpDetector m_clockJumps;
};
