#pragma once

#include <optional>

#include <QDateTime>
#include <QString>

#include "core/model/AppState.h"
#include "core/model/Config.h"
#include "core/model/Engagement.h"
#include "core/time/Calendar.h"

/// The moving figures of the Today page's ritual card: when the lock comes next, since when the machine is
/// unlocked, how long is left and how far the bar goes.
namespace TodayCard {

/// The next moment the morning ritual shows; when none comes, the next reset time of the schedule in force
/// (the running commitment's, else the settings'), or the relock moment when that comes first.
QDateTime nextLock(const QDateTime& now,
                   const Config& config,
                   const AppState& state,
                   const std::optional<Engagement>& engagement,
                   const Calendar& calendar);

/// Since when the machine is unlocked today: the last unlock, else the unlock of today's record, else
/// today's reset time, else `now`.
QDateTime unlockStart(const QDateTime& now,
                      const Config& config,
                      const AppState& state,
                      const QString& todayKey,
                      const Calendar& calendar);

/// Whole minutes from `now` to `next`, truncated; 0 once less than one minute is left.
int minutesLeft(const QDateTime& now, const QDateTime& next);

/// "59 min", or hours and minutes from an hour on: "2 h 5 min", "2 h 0 min".
QString remainingText(int minutes);

/// The share of the unlocked window already used, from the earlier of `now` and the unlock start to the next
/// lock: 0 … 1, and 1 for an empty window.
double unlockedShare(const QDateTime& now, const QDateTime& unlockStart, const QDateTime& nextLock);

}  // namespace TodayCard
