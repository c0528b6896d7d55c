#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include "core/time/Calendar.h"

/// The ritual day a moment belongs to: a moment before the reset time still belongs to the day before.
/// Callers pass the reset time in force and a calendar in the home time zone; reset 00:00 gives plain
/// calendar days.
namespace DayClock {

/// A stored reset hour (limit 24) or minute (limit 60) as the functions below take it: -1 when out of range,
/// which the calendar cannot place, so the ritual day starts at midnight.
inline int resetField(qint64 value, int limit)
{
    return value >= 0 && value < limit ? static_cast<int>(value) : -1;
}

/// The calendar date of the ritual day holding `moment`; invalid when the moment is.
QDate ritualDay(const QDateTime& moment, int resetHour, int resetMinute, const Calendar& calendar);

/// The ritual day's key, "yyyy-MM-dd"; "0000-00-00" for an invalid moment, so that it never equals a real
/// day.
QString dayKey(const QDateTime& moment, int resetHour, int resetMinute, const Calendar& calendar);

/// The ritual day's weekday, 1 (Sunday) … 7 (Saturday); 0 for an invalid moment.
int weekday(const QDateTime& moment, int resetHour, int resetMinute, const Calendar& calendar);

}  // namespace DayClock
