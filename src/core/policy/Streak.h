#pragma once

#include <QString>
#include <QStringList>

/// The run of completed ritual days. One missed day is forgiven; two in a row end the run.
///
/// Day keys name calendar dates, so stepping back a day is date arithmetic and needs no time zone: callers
/// compute today's key with `DayClock::dayKey` in the home zone and the reset time in force.
namespace Streak {

/// Completed days in the current run, walking back from today (or yesterday while today is still open) and
/// never before the earliest completed day. 0 when `today` is not a day key or nothing is completed.
int current(const QStringList& completed, const QString& today);

/// True when today is still open, yesterday was missed and the day before was completed: one more missed day
/// ends the run.
bool atRisk(const QStringList& completed, const QString& today);

}  // namespace Streak
