#pragma once

#include <optional>
#include <vector>

#include <QString>

#include "core/model/AppState.h"
#include "core/model/Step.h"
#include "core/practice/RitualInsights.h"
#include "core/time/Calendar.h"

struct Config;

/// The last seven days of practice as the coaching sections see them, and the one step worth lightening.
namespace WeeklyPractice {

/// How many of today and the six days before it are completed.
int completed(const AppState& state, const QString& today);

/// The progress cut down to today and the six days before it: the completed days among them, sorted, and
/// the day records whose lock fell on one of them (as ritual days with the settings' reset time, whatever
/// day the record names). Every other field is kept.
AppState
recentState(const AppState& state, const Config& config, const QString& today, const Calendar& calendar);

/// The steps skipped on at least half of the last seven completed days, leaving out those first done after
/// the first completed day (added later, they could not have been done before).
std::vector<RitualInsights::Skipped> recentlySkipped(const Config& config, const AppState& state);

/// A lighter copy of one step, proposed as an adjustment: the first recently skipped step when it can be
/// lightened, otherwise, when the ritual takes far longer than planned, the longest step that can. Nothing
/// while a commitment runs.
std::optional<Step> shorterStep(const Config& config, const AppState& state, bool engaged);

}  // namespace WeeklyPractice

/// Whether the user comes back after a break.
namespace PracticeReturn {

/// True when, since the last completed day before today, at least three scheduled mornings of the last 32
/// days were missed (active weekdays not covered by a pause), today is not completed yet and the ritual is
/// on.
bool isReturning(const Config& config, const AppState& state, const QString& today);

}  // namespace PracticeReturn
