/*
 * Computes in one call the figures that several stages of the statistics page share, without
 * changing the state or the usage log it reads. Screen time takes two loops because the chart's
 * unit depends on the largest day, known only once the days have been read; the axis step then
 * comes from the largest converted value. The streak figures are independent of this and follow
 * the ritual day.
 */
#include "app/viewmodels/pages/stats/StatsPageData.h"

#include <algorithm>
#include <cmath>

#include "core/model/AppState.h"
#include "core/policy/DayClock.h"
#include "core/policy/Streak.h"
#include "core/records/Milestone.h"
#include "core/records/Statistics.h"

StatsPageData StatsPageData::make(const AppState& state,
                                  const UsageLog& usage,
                                  const QString& ritualToday,
                                  const QDateTime& now,
                                  const Calendar& calendar)
{
    StatsPageData data;
    data.completedDays = state.completedDays;
    data.history = state.history;
    std::copy_if(state.history.begin(),
                 state.history.end(),
                 std::back_inserter(data.completedRecords),
                 [](const DayRecord& record) { return !record.emergency; });

    // Screen time is counted per calendar day: the ritual reset time does not move it.
    const QString calendarToday = DayClock::dayKey(now, 0, 0, calendar);
    double largest = 0;
    for (const QString& day : Stats::lastDays(7, calendarToday)) {
        const double seconds = usage.total(day);
        largest = std::max(largest, seconds);
        data.screenTimeDays.push_back({day, seconds, 0});
    }
    data.inHours = largest >= 7200;
    const double unit = data.inHours ? 3600.0 : 60.0;
    double largestValue = 0;
    for (ScreenDay& point : data.screenTimeDays) {
        point.value = point.seconds / unit;
        largestValue = std::max(largestValue, point.value);
    }
    // A quarter of the largest value, rounded up, so that four steps cover it: 5.5 h gives 1.375,
    // hence a step of 2 and an axis up to 8. The minimum of 1 keeps a usable axis when no time was
    // recorded.
    data.axisStep = std::max(1, static_cast<int>(std::ceil(largestValue * 0.25)));
    data.topApps = usage.top(calendarToday, 6);
    for (UsageLog::Entry& app : data.topApps) {
        // A blank recorded name would leave the row without a name.
        if (app.name.trimmed().isEmpty()) {
            app.name = app.bundleID;
        }
    }
    // A first entry of no time would make every row's share a division by zero.
    data.topSeconds =
        data.topApps.empty() || data.topApps.front().seconds <= 0 ? 1.0 : data.topApps.front().seconds;

    data.maxStreak =
        std::max(Stats::bestStreak(state.completedDays), Streak::current(state.completedDays, ritualToday));
    for (const int milestone : Milestone::earned(data.maxStreak)) {
        data.earnedMilestones.insert(milestone);
    }
    return data;
}
