#pragma once

#include <optional>
#include <vector>

#include "core/model/Step.h"
#include "core/records/DayRecord.h"

struct AppState;

/// Advice drawn from the practice history: the steps often left out, a lighter version of a step, and how
/// long the morning ritual really takes.
namespace RitualInsights {

/// A step left out on at least half of the recent completed days.
struct Skipped
{
    Step step;
    /// On how many of the recent completed days it was not done.
    int skipped = 0;
    /// How many recent completed days were looked at.
    int of = 0;

    bool operator==(const Skipped&) const = default;
};

/// The steps (as given, disabled ones included) missing on at least half of the last `lastDays` completed
/// days, in the order of `steps`. Empty while fewer than four completed days are looked at.
std::vector<Skipped> oftenSkipped(const std::vector<Step>& steps, const AppState& state, int lastDays);

/// A lighter copy of the step, id included: a writing step asks fewer words, an app, site or timer step
/// half the minutes. Nothing when the step is already as short as it goes, or is of another kind.
std::optional<Step> shortened(const Step& step);

/// The upper median of the lengths, in whole minutes (at least 1), of the last `count` rituals not ended by
/// a pass, leaving out lengths of 0 or less and of 240 minutes or more. Nothing below three lengths.
std::optional<int> typicalMinutes(const std::vector<DayRecord>& records, int count);

}  // namespace RitualInsights
