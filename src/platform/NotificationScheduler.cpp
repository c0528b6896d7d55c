/*
 * Builds the two kinds of trigger and works out when one fires next. A valid `moment` decides
 * alone; otherwise `nextAfter` walks the days of the zone's calendar, starting with the day of
 * `after`, and gives the first matching wall time in UTC.
 */
#include "platform/NotificationScheduler.h"

#include "core/time/Calendar.h"

NotificationTrigger
NotificationTrigger::calendar(std::optional<int> weekday, int hour, int minute, bool repeats)
{
    NotificationTrigger trigger;
    trigger.weekday = weekday;
    trigger.hour = hour;
    trigger.minute = minute;
    trigger.repeats = repeats;
    return trigger;
}

NotificationTrigger NotificationTrigger::at(const QDateTime& moment)
{
    NotificationTrigger trigger;
    trigger.moment = moment.toUTC();
    return trigger;
}

// `repeats` plays no part here, so a caller must itself stop asking once a one-shot calendar
// trigger has fired.
QDateTime NotificationTrigger::nextAfter(const QDateTime& after, const QTimeZone& zone) const
{
    if (moment.isValid()) {
        return moment > after ? moment : QDateTime();
    }
    if ((weekday && (*weekday < 1 || *weekday > 7)) || hour < 0 || hour > 23 || minute < 0 || minute > 59) {
        return {};
    }
    const Calendar calendar(zone);
    const QDate first = calendar.dayOf(after);
    // Eight days reach the same weekday of the next week even when today's time has passed.
    for (int offset = 0; offset <= 7; ++offset) {
        // For Sunday 09:00 asked on a Sunday at 10:00, offset 0 is already past, 1 to 6 are other
        // weekdays, and 7 matches.
        const QDate day = first.addDays(offset);
        if (weekday && Calendar::weekday(day) != *weekday) {
            continue;
        }
        const QDateTime candidate = calendar.at(day, hour, minute);
        if (candidate.isValid() && candidate > after) {
            return candidate.toUTC();
        }
    }
    return {};
}
