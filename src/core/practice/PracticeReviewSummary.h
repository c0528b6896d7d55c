#pragma once

#include <optional>
#include <set>
#include <vector>

#include <QDateTime>
#include <QStringList>

#include "core/model/Engagement.h"
#include "core/model/Program.h"
#include "core/policy/NightPause.h"
#include "core/time/Calendar.h"

struct AppState;
struct Config;

/// The calm summary of the last seven ritual days: mornings completed, outcomes recorded, passes used, night
/// pauses taken, and per ritual the days on which it was done.
struct PracticeReviewSummary
{
    /// The seven ritual days, oldest first, ending with today's.
    QStringList days;
    int completedMorningDays = 0;
    /// Days with a day record whose lock and end both lie at or before now.
    int morningDaysWithRecordedOutcome = 0;
    /// Distinct pass moments at or before now that fall on the seven days.
    int emergencyPasses = 0;
    /// Most recent first.
    std::vector<NightPause> recentNightPauses;

    bool operator==(const PracticeReviewSummary&) const = default;

    /// The summary at `now`, ritual days following the reset time in force: the running commitment's, else
    /// the settings' (the lock names the days it completes that way).
    static PracticeReviewSummary make(const AppState& state,
                                      const Config& config,
                                      const std::optional<Engagement>& engagement,
                                      const QDateTime& now,
                                      const Calendar& calendar);

    /// The keys of `days` on which a ritual was done. `program` is the folder's program, absent for the
    /// morning ritual. A night block is never "done"; a timed ritual's occurrence left with a pass is not a
    /// completion.
    static std::set<QString>
    completedDays(const std::optional<Program>& program, const QStringList& days, const AppState& state);

    /// One mark per key of `days`, in order: true when the ritual was done that day, absent otherwise.
    static std::vector<std::optional<bool>>
    completionMarks(const std::optional<Program>& program, const QStringList& days, const AppState& state);

    /// How many distinct keys of `days` are completed morning days.
    static int recordedMorningDays(const AppState& state, const QStringList& days);
};
