#pragma once

#include <chrono>
#include <memory>
#include <optional>

#include <QDateTime>
#include <QObject>
#include <QTimeZone>

#include "app/lock/LockServices.h"

class Clock;
class LockController;
class NotificationPoster;
class Store;
class Timer;

/// Owns the pauses of a night block: asks for them by the block's difficulty, grants or refuses them, lifts
/// the lock for a granted pause and locks again when the pause is over.
class NightPauses final : public QObject, public LockNightPauses
{
    Q_OBJECT

public:
    /// Everything must outlive this object; `homeZone` is the owner's, kept up to date by it.
    struct Services
    {
        LockController& lock;
        Store& store;
        Clock& clock;
        const QTimeZone& homeZone;
        NotificationPoster& notifier;
    };

    static inline const QString warningIdentifier = QStringLiteral("zelmar.pause.warning");

    explicit NightPauses(Services services, QObject* parent = nullptr);
    ~NightPauses() override;

    /// A test run ends; otherwise "souple" pauses at once, "stricte" starts the wait once the reason is long
    /// enough, "sansissue" does nothing. Does nothing outside a night-block session.
    void requestPause() override;
    /// Grants the pause by the stored rules, or leaves the lock up with the reason of the refusal.
    void startPause() override;

    /// When the lock comes back after the pause granted last; nothing when no relock is waiting.
    std::optional<QDateTime> relockAt() const;

private:
    void armRelock();
    void relockIfDue();

    Services m_services;
    std::unique_ptr<Timer> m_relockTimer;
    /// The relock moment, on the wall clock and on the clock that counts sleep: whichever comes first wins,
    /// so that a pause ending during sleep relocks on waking, and a wall clock set back does not stretch it.
    QDateTime m_relockAt;
    std::chrono::milliseconds m_relockBootDue{0};
};
