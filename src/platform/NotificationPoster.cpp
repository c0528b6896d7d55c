/*
 * Turns a warning into a one-shot request for the scheduler, with its moment pushed back to
 * `minimumDelayMs` after the clock's reading when it would come sooner.
 */
#include "platform/NotificationPoster.h"

#include "platform/Clock.h"
#include "platform/NotificationScheduler.h"

NotificationPoster::NotificationPoster(NotificationScheduler& scheduler, Clock& clock)
    : m_scheduler(scheduler)
    , m_clock(clock)
{}

void NotificationPoster::post(const QString& id,
                              const QString& title,
                              const QString& body,
                              const QDateTime& at)
{
    // A desktop without a notification service is normal: the warnings are a courtesy, never a failure.
    if (!m_scheduler.isAvailable()) {
        return;
    }
    const QDateTime now = m_clock.now();
    const QDateTime earliest = now.addMSecs(minimumDelayMs);
    NotificationRequest request;
    request.identifier = id;
    request.title = title;
    request.body = body;
    request.sound = true;
    // Asked at 12:00:00 for 12:00:00.400, this gives 12:00:01, while 12:05 is kept. An invalid
    // `at` must not pass through, as a trigger without a valid moment is read as a calendar one.
    request.trigger = NotificationTrigger::at(at.isValid() && at > earliest ? at : earliest);
    m_scheduler.schedule(request);
}
