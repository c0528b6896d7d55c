/*
 * Gives a single step's streaks and total from its day keys, and lays out a calendar grid of
 * weeks. The streaks are handed to the shared rules; the grid depends on today's date and not on
 * the completed days.
 */
#include "core/records/StepStats.h"

#include <algorithm>

#include <QSet>

#include "core/policy/Streak.h"
#include "core/records/Statistics.h"
#include "core/time/Calendar.h"
#include "core/time/DayKey.h"

namespace StepStats {

int current(const QStringList& days, const QString& today)
{
    return Streak::current(days, today);
}

int best(const QStringList& days)
{
    return Stats::bestStreak(days);
}

int total(const QStringList& days)
{
    return static_cast<int>(QSet<QString>(days.begin(), days.end()).size());
}

std::vector<Week> yearGrid(const QString& today, int weeks)
{
    const std::optional<QDate> last = DayKey::parse(today);
    if (!last || weeks <= 0) {
        return {};
    }
    // Goes back to the week's Monday, with weekdays numbered from Sunday as 1: Monday, 2, gives 0
    // days and Sunday gives 6.
    const QDate monday = last->addDays(-((Calendar::weekday(*last) + 5) % 7));
    const QDate firstKeyDay(1, 1, 1);
    // Weeks whose Sunday comes before the first nameable day would be wholly empty.
    const qint64 nameable = (firstKeyDay.daysTo(monday) + 6) / 7 + 1;
    const qint64 count = std::min<qint64>(weeks, std::max<qint64>(nameable, 1));
    const QDate first = monday.addDays(-7 * (count - 1));

    std::vector<Week> grid(static_cast<std::size_t>(count));
    for (qint64 k = 0; k < count; ++k) {
        for (int d = 0; d < 7; ++d) {
            const QDate day = first.addDays(7 * k + d);
            // Skipped cells stay empty: when today is a Wednesday, the last week fills three of
            // its seven.
            if (day.isValid() && day >= firstKeyDay && day <= *last) {
                grid[static_cast<std::size_t>(k)][static_cast<std::size_t>(d)] = DayKey::format(day);
            }
        }
    }
    return grid;
}

}  // namespace StepStats
