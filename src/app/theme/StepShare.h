#pragma once

#include <QString>

#include "core/model/AppState.h"
#include "core/model/Config.h"
#include "core/model/Step.h"

/// How much of the morning ritual a day holds, step by step.
namespace StepShare {

/// Whether `step` counts as done on `today`: recorded for it, or the ritual completed that day with no step
/// recorded at all (days kept before steps were tracked one by one).
bool stepDoneToday(const AppState& state, const Step& step, const QString& today);

/// The share of the ritual's required steps done on `today`, 0 … 1; every step counts, enabled or not.
double share(const Config& config, const AppState& state, const QString& today);

}  // namespace StepShare
