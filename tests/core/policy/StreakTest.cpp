/*
 * Checks the length of a run of completed days and the warning that it is about to break. Days
 * travel as yyyy-MM-dd text, and the table describes them as distances from today, which daysBack
 * turns into dates. A single missed day inside a run is forgiven but not counted, two in a row end
 * it, and today doesn't count as missed while it is still open.
 */
#include "core/policy/Streak.h"

#include <vector>

#include <QDate>

#include <gtest/gtest.h>

namespace {

struct StreakCase
{
    const char* what;
    const char* today;
    std::vector<int> daysAgo;  // completed days, counted back from today
    int current;
    bool atRisk;
};

// Keeps the order and the duplicates of the input, since one row relies on both. QDate does the
// calendar arithmetic, so 3 days before 2024-03-01 is 2024-02-27.
QStringList daysBack(const char* today, const std::vector<int>& daysAgo)
{
    const QDate day = QDate::fromString(QString::fromLatin1(today), Qt::ISODate);
    QStringList result;
    for (const int ago : daysAgo) {
        result << day.addDays(-ago).toString(QStringLiteral("yyyy-MM-dd"));
    }
    return result;
}

// Distances {2, 3, 4, 5} leave yesterday missed and today open: the run of 4 stands, but missing
// today too would end it, hence the risk. With {3, 4} two full days are already missed, so the run
// is 0 and nothing is left to risk. With {0, 1, 4, 5, 6} the gap at 2 and 3 leaves only the last
// two days.
const StreakCase streakCases[] = {
    {"nothing completed", "2026-03-10", {}, 0, false},
    {"three days in a row", "2026-03-10", {0, 1, 2}, 3, false},
    {"yesterday forgiven, today open", "2026-03-10", {2, 3, 4, 5}, 4, true},
    {"single gap inside the run", "2026-03-10", {0, 2}, 2, false},
    {"double gap ends the run", "2026-03-10", {0, 1, 4, 5, 6}, 2, false},
    {"double gap right before today", "2026-03-10", {3, 4}, 0, false},
    {"single gaps back to the first day", "2026-03-10", {1, 3, 5, 7, 9, 11}, 6, false},
    {"duplicates count once, any order", "2026-03-10", {1, 0, 1, 0, 2}, 3, false},
    {"today only", "2026-03-10", {0}, 1, false},
    {"across a year end", "2026-01-01", {1, 2, 4}, 3, false},
    {"across a leap day", "2024-03-01", {1, 2, 3}, 3, false},
    {"run ending across a month end", "2026-03-01", {2, 4, 5}, 3, true},
};

TEST(StreakTest, CountsTheRunForgivingSingleMissedDays)
{
    for (const StreakCase& c : streakCases) {
        SCOPED_TRACE(c.what);
        const QStringList completed = daysBack(c.today, c.daysAgo);
        const QString today = QString::fromLatin1(c.today);
        EXPECT_EQ(Streak::current(completed, today), c.current);
        EXPECT_EQ(Streak::atRisk(completed, today), c.atRisk);
    }
}

TEST(StreakTest, UnreadableTodayGivesNoStreak)
{
    // These two days would make a run of 2 on a readable 2026-03-10, so the 0 comes from the text
    // of today: a month without its zero, a day that doesn't exist, and no text.
    const QStringList completed = {QStringLiteral("2026-03-08"), QStringLiteral("2026-03-09")};
    for (const QString& today : {QStringLiteral("2026-3-10"), QStringLiteral("2026-02-30"), QString()}) {
        SCOPED_TRACE(today.toStdString());
        EXPECT_EQ(Streak::current(completed, today), 0);
        EXPECT_FALSE(Streak::atRisk(completed, today));
    }
}

}  // namespace
