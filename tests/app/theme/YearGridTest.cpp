/*
 * Checks the rules that label and mark a year grid, whose columns are weeks running from Monday to
 * Sunday with dates as text keys. Hand-made columns test the month labels and the miss marks one
 * case at a time. Grids from StepStats::yearGrid then show that the rules hold together over real
 * weeks, including a leap day, a new year and a last week cut short at today.
 */
#include <gtest/gtest.h>

#include "app/theme/YearGridRules.h"

using namespace Qt::Literals::StringLiterals;

namespace {

/// A column from its keys, Monday first; an empty key is a day not shown.
StepStats::Week week(std::initializer_list<QString> days)
{
    StepStats::Week column;
    std::size_t row = 0;
    for (const QString& day : days) {
        if (!day.isEmpty()) {
            // Rows are not bounds-checked here, so a caller may give at most seven keys. Rows
            // beyond a shorter list stay without a value.
            column[row] = day;
        }
        // Moves on for an empty key too; otherwise the days after a gap would slide up to the
        // wrong weekday.
        ++row;
    }
    return column;
}

// A fixed locale keeps the expected names independent of the machine running the tests.
const QLocale english(QLocale::English, QLocale::UnitedStates);

}  // namespace

TEST(YearGrid, WeekdayLabelsNameMondayWednesdayAndFriday)
{
    using Labels = std::array<QString, 7>;
    // Every other row is blank, and so is Sunday. The French names are expected with a capital
    // although the language writes them in lower case.
    EXPECT_EQ(YearGridRules::weekdayLabels(english),
              (Labels{u"Mon"_s, u""_s, u"Wed"_s, u""_s, u"Fri"_s, u""_s, u""_s}));
    EXPECT_EQ(YearGridRules::weekdayLabels(QLocale(QLocale::French, QLocale::France)),
              (Labels{u"Lun."_s, u""_s, u"Mer."_s, u""_s, u"Ven."_s, u""_s, u""_s}));
    // The symbols come Sunday first, as the list shows, while the rows start on Monday. Row 0
    // therefore takes "lun", at index 1, and not "dim".
    EXPECT_EQ(YearGridRules::weekdayLabels(
                  QStringList{u"dim"_s, u"lun"_s, u"mar"_s, u"mer"_s, u"jeu"_s, u"ven"_s, u"sam"_s}),
              (Labels{u"Lun"_s, u""_s, u"Mer"_s, u""_s, u"Ven"_s, u""_s, u""_s}));
    // Anything but seven symbols leaves the column blank.
    EXPECT_EQ(YearGridRules::weekdayLabels(QStringList{u"a"_s, u"b"_s}), Labels{});
    EXPECT_EQ(YearGridRules::weekdayLabels(QStringList{}), Labels{});
}

TEST(YearGrid, MonthLabelsOfSingleColumns)
{
    struct Case
    {
        QString what;
        StepStats::Week column;
        // Whether the column is the leftmost of the grid, which may take a label without holding
        // the first of a month.
        bool first;
        // No value means that the column must stay without a label, which is not the same as an
        // empty one.
        std::optional<QString> label;
    };

    // A later column is labelled only when it shows the first of a month: the week of 30 December
    // 2024 gets "Jan" from its Wednesday. The leftmost one may also be named after its opening
    // month, as on the 5th and the 10th but not on the 20th. A first inside it wins over the
    // opening day, so a week opening on 29 January reads "Feb". Days not shown do not count, and
    // 31 February gives no label because it is no date.
    const Case cases[] = {
        {u"a year boundary inside the week"_s,
         week({u"2024-12-30"_s,
               u"2024-12-31"_s,
               u"2025-01-01"_s,
               u"2025-01-02"_s,
               u"2025-01-03"_s,
               u"2025-01-04"_s,
               u"2025-01-05"_s}),
         false,
         u"Jan"_s},
        {u"the first of March of a leap year"_s,
         week({u"2024-02-26"_s,
               u"2024-02-27"_s,
               u"2024-02-28"_s,
               u"2024-02-29"_s,
               u"2024-03-01"_s,
               u"2024-03-02"_s,
               u"2024-03-03"_s}),
         false,
         u"Mar"_s},
        {u"no first day in a later column"_s,
         week({u"2024-02-05"_s,
               u"2024-02-06"_s,
               u"2024-02-07"_s,
               u"2024-02-08"_s,
               u"2024-02-09"_s,
               u"2024-02-10"_s,
               u"2024-02-11"_s}),
         false,
         std::nullopt},
        {u"first column opening on the 5th"_s,
         week({u"2024-02-05"_s,
               u"2024-02-06"_s,
               u"2024-02-07"_s,
               u"2024-02-08"_s,
               u"2024-02-09"_s,
               u"2024-02-10"_s,
               u"2024-02-11"_s}),
         true,
         u"Feb"_s},
        {u"first column opening on the 10th"_s,
         week({u"2025-03-10"_s,
               u"2025-03-11"_s,
               u"2025-03-12"_s,
               u"2025-03-13"_s,
               u"2025-03-14"_s,
               u"2025-03-15"_s,
               u"2025-03-16"_s}),
         true,
         u"Mar"_s},
        {u"first column opening on the 20th"_s,
         week({u"2025-01-20"_s,
               u"2025-01-21"_s,
               u"2025-01-22"_s,
               u"2025-01-23"_s,
               u"2025-01-24"_s,
               u"2025-01-25"_s,
               u"2025-01-26"_s}),
         true,
         std::nullopt},
        {u"first column opening late but holding a first"_s,
         week({u"2024-01-29"_s,
               u"2024-01-30"_s,
               u"2024-01-31"_s,
               u"2024-02-01"_s,
               u"2024-02-02"_s,
               u"2024-02-03"_s,
               u"2024-02-04"_s}),
         true,
         u"Feb"_s},
        {u"the current week before its first"_s,
         week(
             {u"2024-02-26"_s, u"2024-02-27"_s, u"2024-02-28"_s, QString(), QString(), QString(), QString()}),
         false,
         std::nullopt},
        {u"a column without days"_s, week({}), true, std::nullopt},
        {u"a key that is no date"_s, week({u"2024-02-31"_s}), true, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(YearGridRules::monthLabel(c.column, c.first, english), c.label) << c.what.toStdString();
    }
    // The same column in French shows that the name follows the locale passed in, with its capital
    // and its full stop.
    EXPECT_EQ(YearGridRules::monthLabel(cases[0].column, false, QLocale(QLocale::French, QLocale::France)),
              u"Janv."_s);
}

TEST(YearGrid, AYearEndingAcrossNewYearLabelsEachMonthOnce)
{
    // 2 January 2025 is a Thursday, so the last column opens on Monday 30 December 2024. The first
    // opens 52 weeks earlier, on Monday 1 January 2024. Both hold a 1 January, which is why "Jan"
    // appears at each end and there are thirteen labels.
    const std::vector<StepStats::Week> weeks = StepStats::yearGrid(u"2025-01-02"_s, 53);
    ASSERT_EQ(weeks.size(), 53U);
    QStringList labels;
    std::vector<std::size_t> columns;
    for (std::size_t index = 0; index < weeks.size(); ++index) {
        // Only index 0 is passed as the leftmost column; passing true for others would label weeks
        // that hold no first of a month.
        if (const auto label = YearGridRules::monthLabel(weeks[index], index == 0, english)) {
            labels << *label;
            columns.push_back(index);
        }
    }
    EXPECT_EQ(labels,
              QStringList({u"Jan"_s,
                           u"Feb"_s,
                           u"Mar"_s,
                           u"Apr"_s,
                           u"May"_s,
                           u"Jun"_s,
                           u"Jul"_s,
                           u"Aug"_s,
                           u"Sep"_s,
                           u"Oct"_s,
                           u"Nov"_s,
                           u"Dec"_s,
                           u"Jan"_s}));
    // 2024 is a leap year: the week of Monday 26 February holds the 29th and then the 1st of March.
    EXPECT_EQ(columns[2], 8U);
    // Column 8 opens 56 days after 1 January, on 26 February. Row 3 is then the 29th and row 4 the
    // 1st of March.
    EXPECT_EQ(weeks[8][3], u"2024-02-29"_s);
    EXPECT_EQ(weeks[8][4], u"2024-03-01"_s);
    // The last column stops at today, a Thursday.
    EXPECT_EQ(weeks[52][3], u"2025-01-02"_s);
    EXPECT_FALSE(weeks[52][4].has_value());
}

TEST(YearGrid, MissMarksLieBetweenTheFirstDoneDayAndToday)
{
    // Four days are shown, Monday to Thursday; the rest of the week has no value and must not be
    // marked in any of the cases.
    const StepStats::Week column = week({u"2024-12-30"_s,
                                         u"2024-12-31"_s,
                                         u"2025-01-01"_s,
                                         u"2025-01-02"_s,
                                         QString(),
                                         QString(),
                                         QString()});
    // Draws the column as seven characters, Monday first, with x for a missed day. The first done
    // day is worked out from the same set, as the rule needs both.
    const auto marks = [&column](const std::set<QString>& done, const QString& today, bool hide) {
        QString row;
        const QString first = YearGridRules::firstDone(done);
        for (const std::optional<QString>& day : column) {
            row += QLatin1Char(YearGridRules::missed(day, done, first, today, hide) ? 'x' : '.');
        }
        return row;
    };
    const std::set<QString> firstThreeDaysAgo = {u"2024-12-30"_s};
    // Monday is done, Tuesday and Wednesday are missed, and Thursday is today, which can still be
    // done and so is not a miss.
    EXPECT_EQ(marks(firstThreeDaysAgo, u"2025-01-02"_s, false), u".xx...."_s);
    // The first done day lies before this column, so Monday already counts as missed.
    EXPECT_EQ(marks({u"2024-12-29"_s, u"2024-12-31"_s}, u"2025-01-02"_s, false), u"x.x...."_s);
    // Without a today there is no upper limit, and Thursday is marked as well.
    EXPECT_EQ(marks(firstThreeDaysAgo, u""_s, false), u".xxx..."_s);
    EXPECT_EQ(marks(firstThreeDaysAgo, u"2025-01-02"_s, true), u"......."_s);
    // With nothing done there is no first day to count from, so no day is a miss.
    EXPECT_EQ(marks({}, u"2025-01-02"_s, false), u"......."_s);
}

TEST(YearGrid, DoneCountOnlyCountsShownDays)
{
    // 1 March 2024 is a Friday, so two weeks run from Monday 19 February to that day. Of the four
    // keys, 2 March is after the end and the one from 2023 before the start, which leaves two.
    const std::vector<StepStats::Week> weeks = StepStats::yearGrid(u"2024-03-01"_s, 2);
    EXPECT_EQ(
        YearGridRules::doneCount(weeks, {u"2024-02-29"_s, u"2024-03-01"_s, u"2024-03-02"_s, u"2023-01-01"_s}),
        2);
    EXPECT_EQ(YearGridRules::doneCount(weeks, {}), 0);
    // French uses the singular for zero as well as for one.
    EXPECT_EQ(YearGridRules::dayWord(0), u"jour"_s);
    EXPECT_EQ(YearGridRules::dayWord(1), u"jour"_s);
    EXPECT_EQ(YearGridRules::dayWord(2), u"jours"_s);
}
