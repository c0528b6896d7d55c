/*
 * Keeps the scheduled notifications matched to the stored settings by replacing them wholesale. A
 * pass of schedule() clears the known identifiers, then adds calendar requests built from the
 * current settings. watch() makes the first pass and subscribes to the store; later changes arrive
 * through settingsChanged(), which compares them with the copy kept in m_scheduledFor before
 * running another pass.
 */
#include "app/shell/Reminders.h"

#include <QCoreApplication>
#include <QStringList>

#include "core/StoredInt.h"
#include "core/model/Plan.h"
#include "core/store/Store.h"
#include "platform/NotificationScheduler.h"

Reminders::Reminders(Services services, QObject* parent)
    : QObject(parent)
    , m_services(std::move(services))
{}

void Reminders::watch()
{
    m_scheduledFor = m_services.store.config();
    schedule();
    connect(
        &m_services.store, &Store::configChanged, this, &Reminders::settingsChanged, Qt::QueuedConnection);
}

// The call is queued, so the store is read when the event loop gets here: several changes in a row
// end in one pass for the final value, and the later calls find it equal and return.
void Reminders::settingsChanged()
{
    const Config& config = m_services.store.config();
    if (m_scheduledFor == config) {
        return;
    }
    m_scheduledFor = config;
    schedule();
}

void Reminders::schedule()
{
    NotificationScheduler& notifications = m_services.notifications;
    QStringList identifiers;
    for (int weekday = 1; weekday <= 7; ++weekday) {
        identifiers.append(announcementPrefix + QString::number(weekday));
    }
    identifiers.append(eveningIdentifier);
    // Removal comes before the conditions below, so turning the ritual off or emptying its steps
    // also clears what an earlier pass scheduled.
    notifications.remove(identifiers);

    const Config& config = m_services.store.config();
    if (!config.enabled || !config.hasEmergencyCode() || config.steps.empty()
        || !notifications.isAvailable()) {
        return;
    }
    const QString body =
        m_services.summary ? m_services.summary(Plan::executionSteps(config.steps)) : QString();

    // Minutes since midnight, negative when the announcement falls on the previous day. A ritual
    // at 00:03 gives start -2 and time 1438, that is 23:58; weekday 1 then becomes 7, and 2
    // becomes 1.
    const qint64 start = config.resetHour * 60 + config.resetMinute - minutesBefore;
    const qint64 time = (start + 1440) % 1440;
    for (const qint64 ritualDay : config.activeWeekdays) {
        // A ritual that starts just after midnight is announced the evening before.
        const qint64 weekday = start >= 0 ? ritualDay : (ritualDay + 5) % 7 + 1;
        NotificationRequest request;
        // The identifier carries the ritual's own weekday even when the trigger moves to the day
        // before, so it stays within the 1 to 7 cleared above.
        request.identifier = announcementPrefix + QString::number(ritualDay);
        request.title =
            QCoreApplication::translate("Reminders", "Dans %1 min : ton zelmar").arg(minutesBefore);
        request.body = body;
        request.trigger = NotificationTrigger::calendar(
            static_cast<int>(weekday), static_cast<int>(time / 60), static_cast<int>(time % 60), true);
        notifications.schedule(request);
    }
    if (config.reminderEnabled) {
        NotificationRequest request;
        request.identifier = eveningIdentifier;
        const QString startText = QStringLiteral("%1:%2")
                                      .arg(config.resetHour, 2, 10, QLatin1Char('0'))
                                      .arg(config.resetMinute, 2, 10, QLatin1Char('0'));
        request.title = QCoreApplication::translate("Reminders", "Demain à %1 : ton zelmar").arg(startText);
        request.body = body;
        request.trigger = NotificationTrigger::calendar(
            std::nullopt, storedInt(config.reminderHour), storedInt(config.reminderMinute), true);
        notifications.schedule(request);
    }
}
