#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "core/records/DayRecord.h"
#include "core/time/Calendar.h"

/// The practice figures the statistics pages, the popover and the reports show. Day keys are "yyyy-MM-dd"
/// (see `DayKey`); a day key names a calendar date, so counting and stepping days is date arithmetic and
/// needs no zone. Only the figures read from moments take the home calendar.
namespace Stats {

/// The `count` day keys that end with `today`, one per calendar day, oldest first. Empty when `count` is not
/// above 0 or `today` is not a day key; days before the first one a key can name (0001-01-01) are left out.
QStringList lastDays(int count, const QString& today);

/// The longest run among `days` (any order, duplicates and unreadable keys ignored), counting the completed
/// days only: one missed day between two listed days keeps the run going, two in a row end it. 0 for none.
int bestStreak(const QStringList& days);

/// The share, 0 to 1, of the last `days` day keys ending with `today` that are in `completed`; 0 when that
/// window is empty.
double completionRate(const QStringList& completed, int days, const QString& today);

/// The mean time of day, in whole minutes after midnight in the calendar's zone, at which the rituals that
/// were not ended by an emergency pass were unlocked; nothing when there is no such record. The mean does not
/// wrap around midnight: 23:50 and 00:10 average to 12:00.
std::optional<int> averageFinish(const std::vector<DayRecord>& records, const Calendar& calendar);

}  // namespace Stats
