/*
 * Condenses the stored progress into a summary of the last seven ritual days and tells on which
 * days a given ritual was done. `make` fixes the week first, then filters history, passes and
 * night pauses against it, ignoring entries later than `now`. `completedDays` and
 * `completionMarks` stand apart from that and work on whatever day keys the caller supplies.
 */
#include "core/practice/PracticeReviewSummary.h"

#include <algorithm>

#include <QSet>

#include "core/json/Json.h"
#include "core/model/AppState.h"
#include "core/model/Config.h"
#include "core/policy/DayClock.h"
#include "core/policy/Policy.h"
#include "core/records/Statistics.h"

PracticeReviewSummary PracticeReviewSummary::make(const AppState& state,
                                                  const Config& config,
                                                  const std::optional<Engagement>& engagement,
                                                  const QDateTime& now,
                                                  const Calendar& calendar)
{
    const Policy::Schedule schedule = Policy::scheduleInForce(now, config, engagement);
    // The schedule in force at `now` names every moment, past ones included, so passes and pauses
    // are sorted into days by the same reset time that built the week.
    const auto dayOf = [&](const QDateTime& moment) {
        return DayClock::dayKey(moment, schedule.resetHour, schedule.resetMinute, calendar);
    };

    PracticeReviewSummary summary;
    summary.days = Stats::lastDays(7, dayOf(now));
    const QSet<QString> week(summary.days.begin(), summary.days.end());

    summary.completedMorningDays = recordedMorningDays(state, summary.days);

    QSet<QString> recorded;
    for (const DayRecord& record : state.history) {
        // The set counts a day once however many records it has. Records ended by a pass count as
        // well, because an outcome is not necessarily a completion.
        if (week.contains(record.day) && record.lockedAt <= now && record.unlockedAt <= now) {
            recorded.insert(record.day);
        }
    }
    summary.morningDaysWithRecordedOutcome = static_cast<int>(recorded.size());

    // The same moment stored twice is one pass; two passes on one day are two.
    std::set<qint64> passes;
    for (const QDateTime& use : state.emergencyUses) {
        if (use <= now && week.contains(dayOf(use))) {
            // Milliseconds since the epoch identify the moment itself, so equal instants collapse
            // even if they are expressed in different time zones.
            passes.insert(use.toMSecsSinceEpoch());
        }
    }
    summary.emergencyPasses = static_cast<int>(passes.size());

    for (const NightPause& pause : state.nightPauses) {
        if (pause.date <= now && week.contains(dayOf(pause.date))) {
            summary.recentNightPauses.push_back(pause);
        }
    }
    // Stable, so pauses with the same date keep their stored order.
    std::stable_sort(summary.recentNightPauses.begin(),
                     summary.recentNightPauses.end(),
                     [](const NightPause& a, const NightPause& b) { return a.date > b.date; });
    return summary;
}

std::set<QString> PracticeReviewSummary::completedDays(const std::optional<Program>& program,
                                                       const QStringList& days,
                                                       const AppState& state)
{
    const QSet<QString> wanted(days.begin(), days.end());
    std::set<QString> result;
    if (!program) {
        for (const QString& day : state.completedDays) {
            if (wanted.contains(day)) {
                result.insert(day);
            }
        }
        return result;
    }
    if (program->isBlock()) {
        return result;
    }
    // A done key is read as the program's id, a colon and the day. The colon belongs to the prefix
    // so that what remains can be compared directly with the keys in `days`.
    const QString prefix = Json::uuidText(program->id) + QLatin1Char(':');
    const QSet<QString> passed(state.programPasses.begin(), state.programPasses.end());
    for (const QString& key : state.programsDone) {
        // `PhoneRitual::usePass` writes the same key to both lists, so being in `programsDone`
        // alone does not prove a completion.
        if (key.startsWith(prefix) && !passed.contains(key)) {
            const QString day = key.mid(prefix.size());
            if (wanted.contains(day)) {
                result.insert(day);
            }
        }
    }
    return result;
}

std::vector<std::optional<bool>> PracticeReviewSummary::completionMarks(const std::optional<Program>& program,
                                                                        const QStringList& days,
                                                                        const AppState& state)
{
    const std::set<QString> done = completedDays(program, days, state);
    std::vector<std::optional<bool>> marks;
    marks.reserve(days.size());
    for (const QString& day : days) {
        // False is never produced: a missing record yields no mark rather than a statement that
        // the ritual was missed.
        marks.push_back(done.count(day) != 0 ? std::optional<bool>(true) : std::nullopt);
    }
    return marks;
}

int PracticeReviewSummary::recordedMorningDays(const AppState& state, const QStringList& days)
{
    const QSet<QString> done(state.completedDays.begin(), state.completedDays.end());
    // Counting over a set makes a key repeated in `days` count once.
    const QSet<QString> wanted(days.begin(), days.end());
    return static_cast<int>(std::count_if(
        wanted.begin(), wanted.end(), [&done](const QString& day) { return done.contains(day); }));
}
