/*
 * Gathers the conditions for a dependable morning lock into one value computed from the settings,
 * progress, commitment and facts the caller supplies. `make` fills the fields once, and the other
 * methods only combine them, so a change in any input calls for a new value. Preparation covers
 * what must be set up, while full readiness also needs an active lock, a loaded login agent and a
 * next morning.
 */
#include "core/policy/RitualReadiness.h"

#include <algorithm>

#include "core/model/Plan.h"
#include "core/policy/MorningSchedule.h"
#include "core/policy/StepRules.h"

RitualReadiness RitualReadiness::make(const QDateTime& now,
                                      const Config& config,
                                      const AppState& state,
                                      const std::optional<Engagement>& engagement,
                                      bool pendingWrites,
                                      std::optional<bool> loginAgentLoaded,
                                      const Calendar& calendar)
{
    const std::vector<Step> runnable = Plan::runnableSteps(config.steps);
    RitualReadiness readiness;
    // The emptiness test matters because `none_of` is true for an empty list, which would make a
    // ritual without steps valid.
    readiness.ritualValid =
        !runnable.empty() && std::none_of(runnable.cbegin(), runnable.cend(), [](const Step& step) {
            return StepRules::issue(step).has_value();
        });
    // `all_of` is also true when empty, hence the first test. A single stray number, such as 0 or
    // 8, invalidates the whole schedule.
    readiness.scheduleValid = !config.activeWeekdays.empty()
                              && std::all_of(config.activeWeekdays.cbegin(),
                                             config.activeWeekdays.cend(),
                                             [](qint64 weekday) { return weekday >= 1 && weekday <= 7; });
    readiness.emergencyReady = !config.emergencyCodeHash.isEmpty();
    readiness.trialPassed = state.trialPassed;
    readiness.writesSaved = !pendingWrites;
    readiness.active = config.enabled || (engagement && engagement->isActive(now));
    readiness.loginAgentLoaded = loginAgentLoaded;
    readiness.nextMorning = MorningSchedule::next(now, config, state, engagement, calendar);
    return readiness;
}

bool RitualReadiness::preparationComplete() const
{
    return ritualValid && scheduleValid && emergencyReady && trialPassed && writesSaved;
}

bool RitualReadiness::readyFromKnownChecks() const
{
    // An empty optional does not equal true, so an unknown login agent state counts as not ready.
    return preparationComplete() && active && loginAgentLoaded == true && nextMorning.has_value();
}

std::vector<RitualReadiness::CheckState> RitualReadiness::checks() const
{
    // The login agent and the next morning are not listed, so a list with every entry ok does not
    // yet imply `readyFromKnownChecks`.
    return {
        {Check::stepsAndDays, ritualValid && scheduleValid},
        {Check::trial, trialPassed},
        {Check::code, emergencyReady},
        {Check::localSaves, writesSaved},
        {Check::activation, active},
    };
}

Page RitualReadiness::stepsAndDaysPage() const
{
    // When both the steps and the days are wrong, the steps come first.
    return ritualValid ? Page::schedule : Page::ritual;
}
