#pragma once

#include <optional>
#include <vector>

#include <QDateTime>

#include "core/model/AppState.h"
#include "core/model/Config.h"
#include "core/model/Engagement.h"
#include "core/model/LocationFix.h"
#include "core/model/Program.h"
#include "core/model/Step.h"
#include "core/time/Calendar.h"

/// Whether the morning ritual or a timed ritual must lock now, when the lock returns after an unlock, the
/// next lock to show, and the steps a lock session runs. Every input is passed in; nothing reads the clock.
namespace Policy {

/// The morning ritual's reset time and active weekdays in force at a moment.
struct Schedule
{
    int resetHour = 0;
    int resetMinute = 0;
    /// 1 (Sunday) … 7 (Saturday); a stored number that does not fit an `int` is kept as 0, which never
    /// matches.
    std::vector<int> activeWeekdays;
    /// True when the schedule is a running commitment's.
    bool engaged = false;

    bool operator==(const Schedule&) const = default;
};

/// The commitment's schedule while it runs (`now` before its `until`), otherwise the settings'; an expired
/// commitment is ignored.
Schedule
scheduleInForce(const QDateTime& now, const Config& config, const std::optional<Engagement>& engagement);

/// True when the morning ritual must lock at `now`: an emergency code exists; the ritual is on with an
/// enabled step, or a commitment runs; the ritual day is an active weekday; no pause covers it (during a
/// commitment only pauses declared 48 hours ahead count); the machine is not away from the vacation zone;
/// and the day was not unlocked yet, or its relock time has come.
bool shouldLock(const QDateTime& now,
                const Config& config,
                const AppState& state,
                const std::optional<Engagement>& engagement,
                const std::optional<LocationFix>& location,
                const Calendar& calendar);

/// True when the morning of ritual day `day` counts as unlocked: it is the last unlocked day, or the day just
/// before it. The latter happens when a morning done today has its time moved later: the new time puts the
/// moment back in the day that ends at it, which is over, and the day the new time starts stays done.
bool dayUnlocked(const QString& day, const AppState& state);

/// The ritual day whose morning stands for `day`: the last unlocked day when `dayUnlocked` holds through it
/// (a morning done and then moved later), otherwise `day`. What was done that morning is what `day` shows.
QString morningOf(const QString& day, const AppState& state);

/// The progress once the reset time in force changed from `before`'s to `after`'s at `now`, or nothing when
/// it stays as it is. A time moved later puts `now` back in the day before, which ended under the old time:
/// it counts as unlocked and no lock comes before the new time. Today's unlock carries over with its relock
/// delay; an older one carries no relock, which would otherwise be long past. A morning done today and moved
/// later stays as it is (see `dayUnlocked`): the ritual the new time starts today is done, and the next lock
/// is the next calendar morning's. A time moved earlier past `now` starts a day whose ritual is due at once,
/// unless the day it leaves is the one the first code was set on (unlocked with no morning run), which
/// never locks.
std::optional<AppState> carriedUnlock(const QDateTime& now,
                                      const Schedule& before,
                                      const Schedule& after,
                                      const AppState& state,
                                      const Calendar& calendar);

/// True once `relockAfterMinutes` have passed since the last morning unlock; never when the delay is 0 or
/// there was no unlock.
bool relockDue(const QDateTime& now, const Config& config, const AppState& state);

/// The moment the lock returns after the last morning unlock; nothing when the delay is 0 or there was no
/// unlock.
std::optional<QDateTime> relockDate(const Config& config, const AppState& state);

/// The first reset moment (`hour`:`minute` in the calendar's zone) strictly after `after` on one of
/// `weekdays` (an empty list accepts every day), looking eight calendar days ahead; `after` plus seven
/// calendar days when none qualifies.
QDateTime nextBoundary(
    const QDateTime& after, int hour, int minute, const std::vector<int>& weekdays, const Calendar& calendar);

/// The next lock to show: the next reset boundary, or the relock moment when it comes first (`now` once it
/// has passed). A display value: switches, pauses and the vacation zone are not consulted.
QDateTime nextLock(const QDateTime& now,
                   const Config& config,
                   const AppState& state,
                   int hour,
                   int minute,
                   const std::vector<int>& weekdays,
                   const Calendar& calendar);

/// The share of the period from `from` to `to` elapsed at `now`, in 0 … 1; 1 for an empty period.
double elapsedShare(const QDateTime& now, const QDateTime& from, const QDateTime& to);

/// The steps a morning session runs: the settings' steps, enabled or not; during a commitment an empty list
/// becomes the default writing step.
std::vector<Step> effectiveSteps(const Config& config, bool engaged);

/// The timed ritual due at `now`: the first program in the settings' order that is on, has an enabled step,
/// has an occurrence covering `now` and has not finished it. Nothing without an emergency code.
std::optional<Program>
dueProgram(const QDateTime& now, const Config& config, const AppState& state, const Calendar& calendar);

}  // namespace Policy
