/*
 * Measures a day's progress by testing the configured steps one by one against the recorded days
 * and dividing the number done by the number required.
 */
#include "app/theme/StepShare.h"

#include <algorithm>

#include "core/policy/Unlock.h"

namespace StepShare {

bool stepDoneToday(const AppState& state, const Step& step, const QString& today)
{
    // The keys of stepDays are looked up as upper-case ids without braces; another spelling would
    // find nothing.
    const auto own = state.stepDays.find(step.id.toString(QUuid::WithoutBraces).toUpper());
    if (own != state.stepDays.end() && own->second.contains(today)) {
        return true;
    }
    if (!state.completedDays.contains(today)) {
        return false;
    }
    // One step recorded today is enough to turn this fallback off; the other steps then need their
    // own record.
    return std::none_of(state.stepDays.begin(), state.stepDays.end(), [&today](const auto& entry) {
        return entry.second.contains(today);
    });
}

double share(const Config& config, const AppState& state, const QString& today)
{
    const int count = static_cast<int>(config.steps.size());
    if (count == 0) {
        return 0;
    }
    const int required = Unlock::required(config.requiredSteps, count);
    const auto done = std::count_if(config.steps.begin(), config.steps.end(), [&](const Step& step) {
        return stepDoneToday(state, step, today);
    });
    // With 3 required, 2 done give about 0.67 and 5 done are capped at 1.
    return std::min(1.0, static_cast<double>(done) / static_cast<double>(required));
}

}  // namespace StepShare
