#include "core/policy/MorningSchedule.h"

#include <algorithm>
#include <set>

#include "core/StoredInt.h"
#include "core/model/Plan.h"
#include "core/policy/Blocks.h"
#include "core/policy/Policy.h"
#include "core/policy/StepRules.h"

namespace {

struct Forecast
{
    const Config& config;
    const AppState& state;
    const std::optional<Engagement>& engagement;
    const Calendar& calendar;

    // The lock rule replayed at `moment`, without a location fix: the vacation
    // zone never postpones the forecast.
    bool dueAt(const QDateTime& moment) const
    {
        return Policy::shouldLock(moment, config, state, engagement, std::nullopt, calendar);
    }

    // The end of the night block covering `moment`, when one does and its end is
    // known.
    std::optional<QDateTime> blockEnd(const QDateTime& moment) const
    {
        const std::optional<BlockOccurrence> block = Blocks::covering(moment, config, calendar);
        if (!block) {
            return std::nullopt;
        }
        return Blocks::end(*block, calendar);
    }

    // When a due candidate actually shows: after the night block that covers it,
    // and not at all when the ritual is no longer due once the block is over.
    std::optional<QDateTime> shown(const QDateTime& candidate) const
    {
        const std::optional<QDateTime> end = blockEnd(candidate);
        if (!end) {
            return candidate;
        }
        return dueAt(*end) ? std::optional(*end) : std::nullopt;
    }
};

// A reset time offered for each day, and whose schedule it is.
struct ResetTime
{
    int hour = 0;
    int minute = 0;
    bool committed = false;
};

}  // namespace

namespace MorningSchedule {

std::optional<QDateTime> next(const QDateTime& now,
                              const Config& config,
                              const AppState& state,
                              const std::optional<Engagement>& engagement,
                              const Calendar& calendar)
{
    if (!now.isValid()) {
        return std::nullopt;
    }
    const Forecast forecast{config, state, engagement, calendar};
    if (forecast.dueAt(now)) {
        const std::optional<QDateTime> end = forecast.blockEnd(now);
        if (!end) {
            return now;
        }
        if (forecast.dueAt(*end)) {
            return end;
        }
    }

    std::optional<QDateTime> best;
    if (const std::optional<QDateTime> relock = Policy::relockDate(config, state);
        relock && *relock > now && forecast.dueAt(*relock)) {
        best = forecast.shown(*relock);
    }

    // The settings' time comes first so that it wins a tie with the commitment's.
    std::vector<ResetTime> times{{storedInt(config.resetHour), storedInt(config.resetMinute), false}};
    if (engagement) {
        times.push_back({storedInt(engagement->resetHour), storedInt(engagement->resetMinute), true});
    }
    const QDate today = calendar.dayOf(now);
    for (int offset = 0; offset < scanDays && today.isValid(); ++offset) {
        const QDate day = today.addDays(offset);
        if (!day.isValid()) {
            continue;
        }
        for (const ResetTime& time : times) {
            const QDateTime candidate = calendar.at(day, time.hour, time.minute);
            if (!candidate.isValid() || candidate <= now) {
                continue;
            }
            // Only the schedule in force at the candidate may place it.
            const bool committedThen = engagement && engagement->isActive(candidate);
            if (time.committed != committedThen || !forecast.dueAt(candidate)) {
                continue;
            }
            const std::optional<QDateTime> shown = forecast.shown(candidate);
            if (shown && (!best || *shown < *best)) {
                best = shown;
            }
        }
        // A later day cannot bring anything earlier than a moment found by the end
        // of this one.
        QDateTime nextDay = calendar.startOfDay(day.addDays(1));
        if (!nextDay.isValid()) {
            nextDay = calendar.startOfDay(day);
        }
        if (best && !(*best > nextDay)) {
            return best;
        }
    }
    return best;
}

bool canActivate(const Config& config, const AppState& state)
{
    const std::vector<Step> runnable = Plan::runnableSteps(config.steps);
    return !config.emergencyCodeHash.isEmpty() && state.trialPassed && !config.activeWeekdays.empty()
           && !runnable.empty() && std::none_of(runnable.cbegin(), runnable.cend(), [](const Step& step) {
                  return StepRules::issue(step).has_value();
              });
}

bool showFirstMorningTip(const AppState& state)
{
    const std::set<QString> days(state.completedDays.cbegin(), state.completedDays.cend());
    return days.size() == 1 && !state.firstMorningTipDismissed;
}

}  // namespace MorningSchedule
