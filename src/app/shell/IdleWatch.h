#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include <QDateTime>
#include <QObject>

class Clock;
class ForegroundApps;
class HomeZoneKeeper;
class IdleTime;
class LockControl;
class NotificationScheduler;
class Store;
class SystemEvents;
class TamperWatch;
class Timer;

/// Tells the lock controller when to look for a due ritual: on wake, unlock and session changes, from the
/// 20 s idle check, and at the very moment a morning set to lock at its exact time comes; saves what must
/// survive a sleep; samples screen time every 5 s; tells whether today's ritual is done for the tray icon.
class IdleWatch : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool doneToday READ doneToday NOTIFY doneTodayChanged)

public:
    static constexpr std::chrono::seconds idleInterval{20};
    static constexpr std::chrono::seconds usageInterval{5};
    /// Samples between two writes of the usage log (about one minute of counted use).
    static constexpr int samplesPerSave = 12;
    /// Idle seconds from which use is no longer counted.
    static constexpr int usageIdleLimit = 60;
    static inline const QString blockWarningIdentifier = QStringLiteral("zelmar.block.soon");

    struct Services
    {
        Store& store;
        Clock& clock;
        LockControl& lock;
        IdleTime& idle;
        SystemEvents& events;
        NotificationScheduler& notifications;
        HomeZoneKeeper& homeZone;
        TamperWatch& tamper;
        ForegroundApps& foreground;
        /// Pauses a running focus timebox; may be empty.
        std::function<void()> pauseFocus;
        /// Hides the main window when it exists; may be empty.
        std::function<void()> hideMainWindow;
    };

    explicit IdleWatch(Services services, QObject* parent = nullptr);
    ~IdleWatch() override;

    /// Starts the two timers and listens to the system's events.
    void start();

    /// Every 20 s: refreshes the done-today state, checks the clock and, when no lock is up, asks for a lock
    /// check when a relock is due, a night block is active, a timed ritual is due, the exact-time setting
    /// is on, the idle minutes are 0, or the user has been idle for the idle minutes (an idle time not known
    /// yet counts as active; one that no source can tell, as away). Posts
    /// the night-block warning once per block start.
    void idleCheck();

    /// Every 5 s: counts 5 s of use of the application in front, when screen time is tracked, no lock is up
    /// and the user is not idle; writes the log every twelfth sample.
    void sampleUsage();

    /// Saves the ritual draft and the usage log and pauses a running focus timebox, each on its own.
    void prepareForSleep();

    /// Raises the morning ritual's lock now, forgetting today's unlock; only with an emergency code and
    /// while no lock is up.
    void relockNow();

    bool doneToday() const { return m_doneToday.value_or(false); }

    int usageTicks() const { return m_usageTicks; }

signals:
    void doneTodayChanged();

private:
    void refreshDoneToday();
    /// Sets the exact-time timer for the next moment the morning ritual locks, when it is to lock at its
    /// exact time and no lock is up; stops it otherwise.
    void armExactTime();
    void warnOfNightBlock(const QDateTime& now);
    void checkIfLocked();

    Services m_services;
    std::unique_ptr<Timer> m_idleTimer;
    std::unique_ptr<Timer> m_usageTimer;
    std::unique_ptr<Timer> m_exactTimer;
    int m_usageTicks = 0;
    std::optional<bool> m_doneToday;
    std::optional<QDateTime> m_lastBlockWarning;
};
