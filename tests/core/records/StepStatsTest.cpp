/*
 * Checks how day keys turn into streaks, totals and a week grid. The expected days are built with
 * DayKey::format, the same formatter the keys come from elsewhere in the tests, so a comparison is
 * between equal strings. Streak cases go through one table loop, while the grid cases compare
 * either a text picture of the rows or each cell against plain QDate arithmetic. The last case
 * asks for far more weeks than the calendar can name.
 */
#include "core/records/StepStats.h"

#include <limits>

#include <QDate>

#include <gtest/gtest.h>

#include "core/time/DayKey.h"

namespace {

QString stepStatsDay(int year, int month, int day)
{
    return DayKey::format(QDate(year, month, day));
}

TEST(StepStatsTest, StreaksAndTotalOverTheStepsDays)
{
    const QString today = stepStatsDay(2026, 3, 10);

    struct Case
    {
        const char* what;
        QStringList days;
        int current;
        int best;
        int total;
    };

    // A single missed day does not break a run but is not counted either: 1, 2, 3 and 5 February
    // give a best of 4. The current run may end yesterday, so 9 March alone still gives 1 on the
    // 10th. Two missed days, the 8th and 9th, bring it to 0. Duplicate keys count once, and the
    // keys need not be sorted.
    const Case cases[] = {
        {"never done", {}, 0, 0, 0},
        {"done today and the two days before",
         {stepStatsDay(2026, 3, 8), stepStatsDay(2026, 3, 9), today},
         3,
         3,
         3},
        {"an older, longer run",
         {stepStatsDay(2026, 2, 1),
          stepStatsDay(2026, 2, 2),
          stepStatsDay(2026, 2, 3),
          stepStatsDay(2026, 2, 5),
          stepStatsDay(2026, 3, 9)},
         1,
         4,
         5},
        {"recorded twice on one day",
         {stepStatsDay(2026, 3, 9), stepStatsDay(2026, 3, 9), stepStatsDay(2026, 3, 7)},
         2,
         2,
         2},
        {"two missed days before today", {stepStatsDay(2026, 3, 6), stepStatsDay(2026, 3, 7)}, 0, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(StepStats::current(c.days, today), c.current);
        EXPECT_EQ(StepStats::best(c.days), c.best);
        EXPECT_EQ(StepStats::total(c.days), c.total);
    }
}

/// The grid as text: one line per week, "." for an empty cell, else the day of the month.
QStringList picture(const std::vector<StepStats::Week>& grid)
{
    QStringList lines;
    for (const StepStats::Week& week : grid) {
        QStringList cells;
        for (const std::optional<QString>& cell : week) {
            // The last two characters of a key are its zero-padded day, so the 9th shows as "09".
            cells << (cell ? cell->right(2) : QStringLiteral("."));
        }
        lines << cells.join(QLatin1Char(' '));
    }
    return lines;
}

TEST(StepStatsTest, YearGridRunsMondayToSundayUpToToday)
{
    struct Case
    {
        const char* what;
        QString today;
        int weeks;
        QStringList expected;
    };

    // The count includes the week that holds today, which comes last. Days after today stay empty
    // cells rather than shortening the row. A count of zero or less, or a key without full
    // padding, gives no rows.
    const Case cases[] = {
        {"Wednesday", stepStatsDay(2026, 3, 4), 1, {QStringLiteral("02 03 04 . . . .")}},
        {"Sunday", stepStatsDay(2026, 3, 8), 1, {QStringLiteral("02 03 04 05 06 07 08")}},
        {"Monday, two weeks",
         stepStatsDay(2026, 3, 9),
         2,
         {QStringLiteral("02 03 04 05 06 07 08"), QStringLiteral("09 . . . . . .")}},
        {"week of the spring clock change",
         stepStatsDay(2026, 3, 29),
         1,
         {QStringLiteral("23 24 25 26 27 28 29")}},
        {"over a month end", stepStatsDay(2026, 3, 1), 1, {QStringLiteral("23 24 25 26 27 28 01")}},
        {"no week", stepStatsDay(2026, 3, 4), 0, {}},
        {"negative weeks", stepStatsDay(2026, 3, 4), -1, {}},
        {"unreadable today", QStringLiteral("2026-03-4"), 53, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(picture(StepStats::yearGrid(c.today, c.weeks)), c.expected);
    }
}

TEST(StepStatsTest, YearGridOfFiftyThreeWeeksCoversTheYearDayByDay)
{
    const QDate today(2026, 3, 4);  // a Wednesday
    const std::vector<StepStats::Week> grid = StepStats::yearGrid(DayKey::format(today), 53);
    // Stops here on a wrong size, because the loops index seven cells in each row.
    ASSERT_EQ(grid.size(), 53u);
    // Two days back from Wednesday is Monday 2 March 2026, and 52 more weeks back is 3 March 2025,
    // the first cell of 53 rows.
    const QDate first = today.addDays(-2 - 7 * 52);
    for (std::size_t k = 0; k < grid.size(); ++k) {
        for (std::size_t d = 0; d < 7; ++d) {
            const QDate day = first.addDays(static_cast<qint64>(7 * k + d));
            if (day <= today) {
                EXPECT_EQ(grid[k][d], DayKey::format(day)) << k << ' ' << d;
            } else {
                EXPECT_EQ(grid[k][d], std::nullopt) << k << ' ' << d;
            }
        }
    }
}

// The row count must be bounded by the calendar before it is used: INT_MAX weeks are asked for and
// two rows come back.
TEST(StepStatsTest, HugeGridStopsAtTheFirstNameableWeek)
{
    // 0001-01-01 is a Monday; the 10th is the Wednesday of the second week.
    const std::vector<StepStats::Week> grid =
        StepStats::yearGrid(stepStatsDay(1, 1, 10), std::numeric_limits<int>::max());
    EXPECT_EQ(picture(grid),
              (QStringList{QStringLiteral("01 02 03 04 05 06 07"), QStringLiteral("08 09 10 . . . .")}));
}

}  // namespace
