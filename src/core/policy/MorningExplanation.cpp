/*
 * Gathers what the panel says about the next morning. `make` first asks `MorningSchedule` for the
 * next showing, then judges the commitment, the relock and the night block against that moment.
 * `todayNote` later works from the stored result alone and turns today's status into a note
 * without reading the settings again.
 */
#include "core/policy/MorningExplanation.h"

#include <algorithm>

#include "core/StoredInt.h"
#include "core/policy/Blocks.h"
#include "core/policy/MorningSchedule.h"
#include "core/policy/Policy.h"

namespace {

// Values outside 1 … 7 are dropped while still 64-bit, so none can wrap into a valid weekday: 5,
// 9, 1, 5 becomes 1, 5, 5.
std::vector<int> explainedWeekdays(const std::vector<qint64>& stored)
{
    std::vector<int> weekdays;
    for (const qint64 weekday : stored) {
        if (weekday >= 1 && weekday <= 7) {
            weekdays.push_back(static_cast<int>(weekday));
        }
    }
    std::sort(weekdays.begin(), weekdays.end());
    return weekdays;
}

}  // namespace

MorningExplanation MorningExplanation::make(const QDateTime& now,
                                            const Config& config,
                                            const AppState& state,
                                            const std::optional<Engagement>& engagement,
                                            const Calendar& calendar)
{
    MorningExplanation explanation;
    explanation.next = MorningSchedule::next(now, config, state, engagement, calendar);
    const std::vector<MorningWeekDay> week = MorningWeek::days(now, config, state, engagement, calendar);
    if (!week.empty()) {
        explanation.todayStatus = week.front().status;
    }
    // Judged at the next showing, not at `now`: a commitment that ends before then no longer sets
    // the times shown. Without a next showing, `now` decides.
    explanation.usesCommitment = engagement && engagement->isActive(explanation.next.value_or(now));
    if (explanation.usesCommitment) {
        explanation.weekdays = explainedWeekdays(engagement->activeWeekdays);
        explanation.hour = storedInt(engagement->resetHour);
        explanation.minute = storedInt(engagement->resetMinute);
    } else {
        explanation.weekdays = explainedWeekdays(config.activeWeekdays);
        explanation.hour = storedInt(config.resetHour);
        explanation.minute = storedInt(config.resetMinute);
    }
    explanation.exactTime = config.lockAtExactTime;
    const std::optional<QDateTime> relock = Policy::relockDate(config, state);
    explanation.relock = explanation.next && relock && *relock == *explanation.next;
    // A showing moved by a night block sits at the block's end, so the probe looks one second
    // earlier: for 07:00:00 it asks about 06:59:59.
    explanation.afterNight =
        explanation.next && Blocks::covering(explanation.next->addSecs(-1), config, calendar).has_value();
    return explanation;
}

MorningExplanation::TodayNote MorningExplanation::todayNote(const QDateTime& now) const
{
    if (!next || *next <= now || !todayStatus) {
        return TodayNote::none;
    }
    switch (*todayStatus) {
    case MorningWeekDay::Status::completed:
    case MorningWeekDay::Status::passed:
        return TodayNote::unlocked;
    case MorningWeekDay::Status::pause:
        return TodayNote::pause;
    case MorningWeekDay::Status::rest:
        return TodayNote::rest;
    case MorningWeekDay::Status::scheduled:
    case MorningWeekDay::Status::disabled:
    case MorningWeekDay::Status::noCode:
        break;
    }
    return TodayNote::none;
}
