#include "core/policy/DayClock.h"

#include "core/time/DayKey.h"

namespace DayClock {

QDate ritualDay(const QDateTime& moment, int resetHour, int resetMinute, const Calendar& calendar)
{
    const QDate day = calendar.dayOf(moment);
    if (!day.isValid()) {
        return {};
    }
    // A reset time skipped by a clock change resolves to the end of the gap, a repeated one to its first
    // occurrence; a reset time the calendar cannot place falls back to the start of the day.
    QDateTime reset = calendar.at(day, resetHour, resetMinute, Calendar::Repeated::earlier);
    if (!reset.isValid()) {
        reset = calendar.startOfDay(day);
    }
    if (!reset.isValid() || moment >= reset) {
        return day;
    }
    const QDate previous = day.addDays(-1);
    return previous.isValid() ? previous : day;
}

QString dayKey(const QDateTime& moment, int resetHour, int resetMinute, const Calendar& calendar)
{
    const QDate day = ritualDay(moment, resetHour, resetMinute, calendar);
    if (!day.isValid()) {
        return QStringLiteral("0000-00-00");
    }
    return DayKey::format(day);
}

int weekday(const QDateTime& moment, int resetHour, int resetMinute, const Calendar& calendar)
{
    const QDate day = ritualDay(moment, resetHour, resetMinute, calendar);
    return day.isValid() ? Calendar::weekday(day) : 0;
}

}  // namespace DayClock
