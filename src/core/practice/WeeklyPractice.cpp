/*
 * Narrows the saved progress to the seven days ending today, looks for steps that keep being
 * skipped, picks one step to lighten and detects a return after a break. The weekly count and the
 * reduced state share one window of day keys, while the proposal builds on the skipped steps and
 * falls back on measured ritual length. Day keys are compared as text, so the date order relies on
 * their year-first form. The state and settings passed in are only read; results are new values.
 */
#include "core/practice/WeeklyPractice.h"

#include <algorithm>

#include <QSet>

#include "core/model/Config.h"
#include "core/policy/DayClock.h"
#include "core/records/RitualLength.h"
#include "core/records/Statistics.h"
#include "core/time/DayKey.h"

namespace {

// A reset time no clock shows cannot be placed on a day; -1 makes the calendar say so, and the ritual day
// then starts at midnight.
QSet<QString> lastWeek(const QString& today)
{
    const QStringList days = Stats::lastDays(7, today);
    return QSet<QString>(days.begin(), days.end());
}

}  // namespace

namespace WeeklyPractice {

int completed(const AppState& state, const QString& today)
{
    // The set makes a day stored twice count once, because the walk below goes over the window and
    // not over the stored list.
    const QSet<QString> done(state.completedDays.begin(), state.completedDays.end());
    const QStringList days = Stats::lastDays(7, today);
    return static_cast<int>(
        std::count_if(days.begin(), days.end(), [&done](const QString& day) { return done.contains(day); }));
}

AppState
recentState(const AppState& state, const Config& config, const QString& today, const Calendar& calendar)
{
    const QSet<QString> week = lastWeek(today);
    AppState recent = state;
    recent.completedDays.clear();
    for (const QString& day : state.completedDays) {
        if (week.contains(day)) {
            recent.completedDays.append(day);
        }
    }
    // Text order is date order for these keys, so the earliest day comes first.
    std::sort(recent.completedDays.begin(), recent.completedDays.end());
    recent.history.clear();
    // The records kept stay in their stored order, unlike the completed days, which are sorted.
    for (const DayRecord& record : state.history) {
        const QString day = DayClock::dayKey(record.lockedAt,
                                             DayClock::resetField(config.resetHour, 24),
                                             DayClock::resetField(config.resetMinute, 60),
                                             calendar);
        if (week.contains(day)) {
            recent.history.push_back(record);
        }
    }
    return recent;
}

std::vector<RitualInsights::Skipped> recentlySkipped(const Config& config, const AppState& state)
{
    // Without this return, the minimum below would be read from an empty list.
    if (state.completedDays.isEmpty()) {
        return {};
    }
    const QString first = *std::min_element(state.completedDays.begin(), state.completedDays.end());
    std::vector<RitualInsights::Skipped> result;
    for (RitualInsights::Skipped& skipped : RitualInsights::oftenSkipped(config.steps, state, 7)) {
        const QStringList done = state.daysOf(skipped.step.id);
        // If the first completed day is the 1st, a step first done on the 1st stays and one first
        // done on the 5th is left out. A step with no done day is left out too, and that test must
        // come first because the minimum needs a day to read.
        if (!done.isEmpty() && *std::min_element(done.begin(), done.end()) <= first) {
            result.push_back(std::move(skipped));
        }
    }
    return result;
}

std::optional<Step> shorterStep(const Config& config, const AppState& state, bool engaged)
{
    if (engaged) {
        return std::nullopt;
    }
    const std::vector<RitualInsights::Skipped> skipped = recentlySkipped(config, state);
    // Only the first skipped step is tried. When it cannot be shortened, the choice moves on to
    // the measured length, not to the second skipped step.
    if (!skipped.empty()) {
        if (std::optional<Step> lighter = RitualInsights::shortened(skipped.front().step)) {
            return lighter;
        }
    }

    // Mornings ended by an emergency pass are left out, since their length does not show how long
    // a finished ritual takes.
    std::vector<DayRecord> completedRecords;
    std::copy_if(state.history.begin(),
                 state.history.end(),
                 std::back_inserter(completedRecords),
                 [](const DayRecord& record) { return !record.emergency; });
    if (completedRecords.size() < 3) {
        return std::nullopt;
    }
    const std::optional<int> typical = RitualInsights::typicalMinutes(completedRecords, 14);
    // With 10 minutes planned the limit is 2 * 10 + 2 = 22, so a typical 21 proposes nothing and
    // 22 goes on. Widening to 64 bits keeps the doubling from overflowing an int.
    if (!typical || *typical < 2 * qint64{RitualLength::minutes(config.steps)} + 2) {
        return std::nullopt;
    }

    // The pointers refer to the steps inside `config`, so sorting them neither copies a step nor
    // disturbs the settings' order.
    std::vector<const Step*> longestFirst;
    for (const Step& step : config.steps) {
        longestFirst.push_back(&step);
    }
    // Steps of equal length keep their order in the settings, so the same input gives the same
    // proposal.
    std::stable_sort(longestFirst.begin(), longestFirst.end(), [](const Step* a, const Step* b) {
        return RitualLength::minutes({*a}) > RitualLength::minutes({*b});
    });
    for (const Step* step : longestFirst) {
        if (std::optional<Step> lighter = RitualInsights::shortened(*step)) {
            return lighter;
        }
    }
    return std::nullopt;
}

}  // namespace WeeklyPractice

namespace PracticeReturn {

bool isReturning(const Config& config, const AppState& state, const QString& today)
{
    // Starts empty, which sorts before any real key. Keys that do not parse are skipped, as one of
    // them could otherwise win the text comparison.
    QString last;
    for (const QString& day : state.completedDays) {
        if (day < today && DayKey::parse(day) && day > last) {
            last = day;
        }
    }
    if (last.isEmpty() || state.completedDays.contains(today)) {
        return false;
    }
    if (!config.enabled || config.activeWeekdays.empty()) {
        return false;
    }

    int missed = 0;
    // The days strictly between `last` and today need no lookup among the completed ones, since
    // `last` is the latest of those. If it is older than the window, only the window's days count.
    for (const QString& day : Stats::lastDays(32, today)) {
        if (day <= last || day >= today) {
            continue;
        }
        const std::optional<QDate> date = DayKey::parse(day);
        if (!date) {
            continue;
        }
        const qint64 weekday = Calendar::weekday(*date);
        const bool active = std::find(config.activeWeekdays.begin(), config.activeWeekdays.end(), weekday)
                            != config.activeWeekdays.end();
        const bool paused = std::any_of(config.pauses.begin(),
                                        config.pauses.end(),
                                        [&day](const Pause& pause) { return pause.covers(day); });
        // With every weekday active and no pause, a last completed Monday gives two missed days on
        // Thursday and three on Friday, when the answer becomes true.
        if (active && !paused) {
            ++missed;
        }
    }
    return missed >= 3;
}

}  // namespace PracticeReturn
