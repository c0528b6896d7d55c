#pragma once

#include <QDateTime>
#include <QString>

class Clock;
class NotificationScheduler;

/// Posts the one-shot warnings of the lock session (a night block about to start, a pause about to end) with
/// the caller's wording and the desktop's default sound.
class NotificationPoster
{
public:
    /// Nothing is shown sooner than this after the call, whatever moment is asked.
    static constexpr qint64 minimumDelayMs = 1000;

    NotificationPoster(NotificationScheduler& scheduler, Clock& clock);

    /// Shows `title` and `body` at `at`, or a second from now when that moment is sooner or past. A pending
    /// notification under the same `id` is replaced. Silent: with no notification service running, nothing
    /// happens and nothing is reported.
    void post(const QString& id, const QString& title, const QString& body, const QDateTime& at);

private:
    NotificationScheduler& m_scheduler;
    Clock& m_clock;
};
