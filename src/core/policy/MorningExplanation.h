#pragma once

#include <optional>
#include <vector>

#include <QDateTime>

#include "core/model/AppState.h"
#include "core/model/Config.h"
#include "core/model/Engagement.h"
#include "core/policy/MorningWeek.h"
#include "core/time/Calendar.h"

/// Why and when the morning ritual shows next, for the panel that explains the
/// schedule.
struct MorningExplanation
{
    /// What today's status adds to the explanation of a coming morning.
    enum class TodayNote
    {
        none,
        /// This morning is already unlocked.
        unlocked,
        /// A pause covers today.
        pause,
        /// Today is a rest day.
        rest,
    };

    std::optional<QDateTime> next;
    /// Today's status in the morning week.
    std::optional<MorningWeekDay::Status> todayStatus;
    /// Active weekdays in force, only 1 … 7, ascending (duplicates kept).
    std::vector<int> weekdays;
    /// Reset time in force.
    int hour = 0;
    int minute = 0;
    /// The commitment's schedule is the one in force.
    bool usesCommitment = false;
    /// The settings' `lockAtExactTime`.
    bool exactTime = false;
    /// The next showing is the relock after this morning's unlock.
    bool relock = false;
    /// The next showing comes at the end of a night block.
    bool afterNight = false;

    bool operator==(const MorningExplanation&) const = default;

    static MorningExplanation make(const QDateTime& now,
                                   const Config& config,
                                   const AppState& state,
                                   const std::optional<Engagement>& engagement,
                                   const Calendar& calendar);

    /// The note on today, only while the next morning lies after `now` (a due or missing morning needs
    /// none).
    TodayNote todayNote(const QDateTime& now) const;
};
