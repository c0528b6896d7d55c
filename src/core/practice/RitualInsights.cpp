/*
 * Derives advice from past practice: steps often left out, a lighter version of a step and the
 * usual length of the ritual. The three functions are independent and change nothing. Those that
 * read the history return an empty result when it holds too little to judge.
 */
#include "core/practice/RitualInsights.h"

#include <algorithm>
#include <cmath>

#include <QSet>

#include "core/model/AppState.h"

namespace RitualInsights {

std::vector<Skipped> oftenSkipped(const std::vector<Step>& steps, const AppState& state, int lastDays)
{
    QStringList recent = state.completedDays;
    // Sorting puts the latest day keys at the end, where the window is cut.
    std::sort(recent.begin(), recent.end());
    // Asking for 14 days with 9 stored keeps 9, and a negative `lastDays` keeps none.
    const qsizetype kept = std::clamp<qsizetype>(lastDays, 0, recent.size());
    recent = recent.mid(recent.size() - kept);
    const int total = static_cast<int>(recent.size());
    if (total < 4) {
        return {};
    }

    std::vector<Skipped> result;
    for (const Step& step : steps) {
        const QStringList doneDays = state.daysOf(step.id);
        const QSet<QString> done(doneDays.begin(), doneDays.end());
        const auto missing = std::count_if(
            recent.begin(), recent.end(), [&done](const QString& day) { return !done.contains(day); });
        // Doubling avoids the rounding of an integer half: of 5 days, 3 missing qualifies (6 >= 5)
        // but 2 does not (4 < 5).
        if (2 * missing >= total) {
            result.push_back(Skipped{step, static_cast<int>(missing), total});
        }
    }
    return result;
}

std::optional<Step> shortened(const Step& step)
{
    Step copy = step;
    switch (step.kind) {
    case StepKind::write:
        if (step.minWords < 11) {
            return std::nullopt;
        }
        // The result never drops below 10 words: 15 and 21 both become 10, 30 becomes 15.
        copy.minWords = step.minWords < 21 ? 10 : step.minWords / 2;
        return copy;
    case StepKind::openApp:
    case StepKind::openURL:
    case StepKind::timer:
        if (step.minutes <= 1) {
            return std::nullopt;
        }
        // Rounds down, so 15 minutes become 7; the check above keeps the result at 1 or more.
        copy.minutes = step.minutes / 2;
        return copy;
    case StepKind::bullets:
    case StepKind::checklist:
    case StepKind::shortcut:
    case StepKind::signal:
        break;
    }
    return std::nullopt;
}

std::optional<int> typicalMinutes(const std::vector<DayRecord>& records, int count)
{
    std::vector<const DayRecord*> completed;
    for (const DayRecord& record : records) {
        if (!record.emergency) {
            completed.push_back(&record);
        }
    }
    const std::size_t kept = static_cast<std::size_t>(std::max(count, 0));
    // Tested before subtracting because the sizes are unsigned and would wrap around. The window
    // is cut before lengths are filtered, so a discarded length is not replaced by an older one.
    const std::size_t first = completed.size() > kept ? completed.size() - kept : 0;

    std::vector<double> lengths;
    for (std::size_t i = first; i < completed.size(); ++i) {
        const double minutes = completed[i]->minutes();
        if (minutes > 0 && minutes < 240) {
            lengths.push_back(minutes);
        }
    }
    if (lengths.size() < 3) {
        return std::nullopt;
    }
    std::sort(lengths.begin(), lengths.end());
    // Of an even count the upper middle value is taken; halves round away from zero.
    const double median = lengths[lengths.size() / 2];
    // A median of 12.5 gives 13, while 0.3 rounds to 0 and is raised to 1.
    return std::max(1, static_cast<int>(std::lround(median)));
}

}  // namespace RitualInsights
