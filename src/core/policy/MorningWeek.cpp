/*
 * Builds the week day by day, each entry judged by the schedule that holds on that day, so a
 * commitment ending midweek gives committed entries followed by ones from the settings. Each pass
 * first settles the day's time, weekdays and commitment; the status chain then reads them together
 * with the unlock state from the progress.
 */
#include "core/policy/MorningWeek.h"

#include <algorithm>

#include "core/StoredInt.h"
#include "core/policy/DayClock.h"
#include "core/policy/Policy.h"

namespace MorningWeek {

std::vector<MorningWeekDay> days(const QDateTime& now,
                                 const Config& config,
                                 const AppState& state,
                                 const std::optional<Engagement>& engagement,
                                 const Calendar& calendar)
{
    std::vector<MorningWeekDay> week;
    const QDate today = calendar.dayOf(now);
    const Policy::Schedule schedule = Policy::scheduleInForce(now, config, engagement);
    // Before the reset time the ritual day is still the previous one: at 06:00 on the 10th with a
    // 07:00 reset this is the 9th. An unlock stored for the 10th then counts although its time
    // lies ahead.
    const QString ritualToday = DayClock::dayKey(now, schedule.resetHour, schedule.resetMinute, calendar);
    if (!today.isValid()) {
        return week;
    }
    for (int offset = 0; offset <= 6; ++offset) {
        const QDate day = today.addDays(offset);
        const QDateTime start = calendar.startOfDay(day);
        if (!start.isValid()) {
            continue;
        }
        QDateTime time = calendar.at(day, storedInt(config.resetHour), storedInt(config.resetMinute));
        if (!time.isValid()) {
            time = start;
        }
        const std::vector<qint64>* weekdays = &config.activeWeekdays;
        bool engaged = false;
        if (engagement) {
            const QDateTime committed =
                calendar.at(day, storedInt(engagement->resetHour), storedInt(engagement->resetMinute));
            // The commitment is tested at its own reset moment on that day, not at `now`. When it
            // is not active then, or the moment cannot be placed, the settings' time and weekdays
            // stay.
            if (committed.isValid() && engagement->isActive(committed)) {
                engaged = true;
                time = committed;
                weekdays = &engagement->activeWeekdays;
            }
        }

        MorningWeekDay entry;
        // A reset at 0:00 makes this the key of the calendar day itself, whatever the schedule's
        // reset time, for matching against pauses and unlocked days.
        entry.id = DayClock::dayKey(start, 0, 0, calendar);
        entry.date = start;
        entry.time = time;
        using Status = MorningWeekDay::Status;
        const bool rest =
            std::find(weekdays->cbegin(), weekdays->cend(), Calendar::weekday(day)) == weekdays->cend();
        // During a commitment only pauses declared 48 hours ahead count, as for the
        // lock itself.
        const bool paused = std::any_of(config.pauses.cbegin(), config.pauses.cend(), [&](const Pause& p) {
            return p.covers(entry.id) && (!engaged || p.isHonored(calendar));
        });
        // The first match wins: a rest day stays `rest` even when paused or unlocked, and a pause
        // that counts hides an unlock.
        if (config.emergencyCodeHash.isEmpty()) {
            entry.status = Status::noCode;
        } else if (!engaged && (!config.enabled || config.steps.empty())) {
            entry.status = Status::disabled;
        } else if (rest) {
            entry.status = Status::rest;
        } else if (paused) {
            entry.status = Status::pause;
        } else if (state.lastUnlockedDay == entry.id && (time <= now || ritualToday < entry.id)) {
            // A day ahead of the ritual day in force is unlocked only when its morning was done before its
            // time was moved later. Unlocked without a completed ritual: an emergency pass, or leaving the
            // vacation zone.
            entry.status = state.completedDays.contains(entry.id) ? Status::completed : Status::passed;
        } else {
            entry.status = Status::scheduled;
        }
        week.push_back(entry);
    }
    return week;
}

}  // namespace MorningWeek
