/*
 * Derives the state of the first setup from Config and AppState alone; nothing is stored, so each
 * call reflects the values passed in.
 */
#include "core/onboarding/SetupJourney.h"

#include <algorithm>

#include "core/model/AppState.h"
#include "core/model/Config.h"
#include "core/policy/StepRules.h"

namespace SetupJourney {

Config proposingFirstHour(Config config, const AppState& state)
{
    // Midnight counts as not chosen only before onboarding has begun: at stage 1, a reset time of
    // 00:00 is kept.
    if (!state.onboarded && state.onboardingStage == 0 && state.onboardingTemplate.isEmpty()
        && config.resetHour == 0 && config.resetMinute == 0) {
        config.resetHour = 7;
    }
    return config;
}

bool canFinish(const Config& config, const AppState& state)
{
    if (config.steps.empty()) {
        return false;
    }
    // Disabled steps count too: switching one on later must not reveal an unfinished step.
    if (std::any_of(config.steps.begin(), config.steps.end(), [](const Step& step) {
            return StepRules::issue(step).has_value();
        })) {
        return false;
    }
    if (config.activeWeekdays.empty()
        || std::any_of(config.activeWeekdays.begin(), config.activeWeekdays.end(), [](qint64 day) {
               return day < 1 || day > 7;
           })) {
        return false;
    }
    return config.hasEmergencyCode() && state.trialPassed;
}

std::array<bool, 6> progress(const Config& config, const AppState& state)
{
    // The position in the list is the Point, so the order must follow that enum. Steps alone do
    // not complete the first point: with onboarding unfinished, at stage 0 and without a template,
    // it stays false.
    return {
        !config.steps.empty()
            && (state.onboarded || state.onboardingStage >= 1 || !state.onboardingTemplate.isEmpty()),
        state.onboarded || state.onboardingStage >= 2,
        config.hasEmergencyCode(),
        state.trialPassed,
        config.enabled,
        !state.completedDays.isEmpty(),
    };
}

}  // namespace SetupJourney
