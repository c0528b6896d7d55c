#pragma once

#include <set>
#include <vector>

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "core/records/DayRecord.h"
#include "core/records/UsageLog.h"
#include "core/time/Calendar.h"

struct AppState;

/// What the statistics page computes afresh on every build and hands to each of its stages: the practice as
/// stored, the streak figures, and the screen time of the last seven calendar days with today's top
/// applications. Nothing of it is kept between builds.
struct StatsPageData
{
    /// One bar of the screen-time chart.
    struct ScreenDay
    {
        QString day;
        double seconds = 0;
        /// `seconds` in the chart's unit (hours or minutes).
        double value = 0;

        bool operator==(const ScreenDay&) const = default;
    };

    QStringList completedDays;
    std::vector<DayRecord> history;
    /// The records not ended by an emergency pass, in stored order.
    std::vector<DayRecord> completedRecords;
    /// The larger of the best run and the current streak.
    int maxStreak = 0;
    std::set<int> earnedMilestones;
    /// The seven calendar days ending today, oldest first; empty when today's key does not read.
    std::vector<ScreenDay> screenTimeDays;
    /// The chart counts hours (from a largest day of two hours on), else minutes.
    bool inHours = false;
    /// The value axis runs from 0 to four of these steps; at least 1.
    int axisStep = 1;
    /// Today's applications, largest time first, at most six.
    std::vector<UsageLog::Entry> topApps;
    /// The full-bar amount of the application rows: the first entry's seconds, else 1.
    double topSeconds = 1.0;

    /// The figures at `now`: streaks follow `ritualToday` (the ritual day key, after the reset time), screen
    /// time follows plain calendar days in `calendar`.
    static StatsPageData make(const AppState& state,
                              const UsageLog& usage,
                              const QString& ritualToday,
                              const QDateTime& now,
                              const Calendar& calendar);
};
