/*
 * Checks the figures computed from past rituals: the window of recent days, the longest streak,
 * the share of days completed and the average finishing time. The first three work on day keys,
 * which are calendar dates as text, so clock changes cannot shift them. The average works on real
 * moments and needs a calendar to turn them into home clock times. One test joins the two sides by
 * deriving today's key from a moment and a reset time before measuring the window.
 */
#include "core/records/Statistics.h"

#include <algorithm>
#include <limits>
#include <random>
#include <vector>

#include <QDate>
#include <QTimeZone>

#include <gtest/gtest.h>

#include "core/policy/DayClock.h"
#include "core/time/DayKey.h"
#include "support/TestTimes.h"

namespace {

QString statisticsDay(int year, int month, int day)
{
    return DayKey::format(QDate(year, month, day));
}

/// Keys of `today` minus each offset.
QStringList daysAgo(const QString& today, const std::vector<int>& offsets)
{
    // The key must be readable, because the parsed date is dereferenced without a check. Negative
    // offsets give later days, and repeats and order are kept, which the streak and rate tests
    // rely on.
    const QDate day = *DayKey::parse(today);
    QStringList keys;
    for (const int offset : offsets) {
        keys << DayKey::format(day.addDays(-offset));
    }
    return keys;
}

// The day key is taken from the date of the moment as passed in, not from the home zone under
// test. The ritual is given a start 20 minutes before its end.
DayRecord finishedAt(const QDateTime& unlockedAt, bool emergency = false)
{
    return DayRecord{DayKey::format(unlockedAt.date()), unlockedAt.addSecs(-20 * 60), unlockedAt, emergency};
}

TEST(StatisticsTest, LastDaysEndWithTodayOldestFirst)
{
    struct Case
    {
        const char* what;
        int count;
        QString today;
        QStringList expected;
    };

    // The window includes today, so 7 days ending on 3 March 2024 start on 26 February, with the
    // leap day among them. A count of zero or less, or a today that is not a real date in the
    // padded form, gives an empty list. Near the start of the calendar the list is shorter than
    // asked for.
    const Case cases[] = {
        {"leap February",
         7,
         statisticsDay(2024, 3, 3),
         {statisticsDay(2024, 2, 26),
          statisticsDay(2024, 2, 27),
          statisticsDay(2024, 2, 28),
          statisticsDay(2024, 2, 29),
          statisticsDay(2024, 3, 1),
          statisticsDay(2024, 3, 2),
          statisticsDay(2024, 3, 3)}},
        {"over the spring clock change",
         3,
         statisticsDay(2026, 3, 30),
         {statisticsDay(2026, 3, 28), statisticsDay(2026, 3, 29), statisticsDay(2026, 3, 30)}},
        {"over the autumn clock change",
         2,
         statisticsDay(2026, 10, 26),
         {statisticsDay(2026, 10, 25), statisticsDay(2026, 10, 26)}},
        {"over a year end",
         2,
         statisticsDay(2026, 1, 1),
         {statisticsDay(2025, 12, 31), statisticsDay(2026, 1, 1)}},
        {"today alone", 1, statisticsDay(2026, 3, 7), {statisticsDay(2026, 3, 7)}},
        {"no day", 0, statisticsDay(2026, 3, 7), {}},
        {"negative count", -4, statisticsDay(2026, 3, 7), {}},
        {"unreadable today", 7, QStringLiteral("2026-3-7"), {}},
        {"impossible today", 7, QStringLiteral("2026-02-30"), {}},
        {"empty today", 7, QString(), {}},
        {"stops at the first nameable day",
         7,
         statisticsDay(1, 1, 3),
         {statisticsDay(1, 1, 1), statisticsDay(1, 1, 2), statisticsDay(1, 1, 3)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Stats::lastDays(c.count, c.today), c.expected);
    }
}

TEST(StatisticsTest, HugeWindowIsBoundedByTheFirstNameableDay)
{
    // Year 1 contributes 365 days and year 2 its first two, hence 367. The huge count must neither
    // overflow the date arithmetic nor fix the size of the list.
    const QStringList days = Stats::lastDays(std::numeric_limits<int>::max(), statisticsDay(2, 1, 2));
    ASSERT_EQ(days.size(), 367);
    EXPECT_EQ(days.first(), QStringLiteral("0001-01-01"));
    EXPECT_EQ(days.last(), QStringLiteral("0002-01-02"));
}

TEST(StatisticsTest, BestStreakToleratesOneMissedDay)
{
    const QString d = statisticsDay(2026, 2, 26);

    struct Case
    {
        const char* what;
        QStringList days;
        int expected;
    };

    // Two completed days belong to one run when at most one day lies between them, and only
    // completed days are counted. Offsets 0, -1, -3, -4 skip one day and give 4, while 0 and -3
    // skip two and give 1. The unpadded "2026-2-27" would be the day after d, so reading it
    // leniently would give 2 instead of 1.
    const Case cases[] = {
        {"nothing", {}, 0},
        {"one day", {d}, 1},
        {"single gap tolerated, not counted", daysAgo(d, {0, -1, -3, -4}), 4},
        {"double gap breaks", daysAgo(d, {0, -3}), 1},
        {"duplicates once, any order", daysAgo(d, {-2, 0, -1, 0, -2}), 3},
        {"longest of two runs", daysAgo(d, {0, -1, -5, -6, -7, -8, -12}), 4},
        {"over the leap day and a month end", daysAgo(statisticsDay(2024, 2, 27), {0, -1, -2, -3, -5}), 5},
        {"over a year end",
         {statisticsDay(2025, 12, 30), statisticsDay(2025, 12, 31), statisticsDay(2026, 1, 2)},
         3},
        {"unreadable keys ignored", {d, QStringLiteral("2026-2-27"), QStringLiteral("x"), QString()}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Stats::bestStreak(c.days), c.expected);
    }
}

TEST(StatisticsTest, BestStreakOverCenturiesOfShuffledKeys)
{
    // 100,000 days in a row with one double gap after the first 60,000, shuffled, with repeats.
    const QDate first(1800, 1, 1);
    QStringList days;
    for (int i = 0; i < 100'000; ++i) {
        // Two days in a row must be missing, since a single one would be tolerated and join both
        // sides. The runs are then 60,000 days and 39,998 days.
        if (i == 60'000 || i == 60'001) {
            continue;
        }
        days << DayKey::format(first.addDays(i));
        if (i % 7 == 0) {
            days << DayKey::format(first.addDays(i));
        }
    }
    // The fixed seed gives the same sequence of random numbers on every run, so a failure can be
    // repeated.
    std::mt19937 random(7);
    std::shuffle(days.begin(), days.end(), random);
    EXPECT_EQ(Stats::bestStreak(days), 60'000);
}

TEST(StatisticsTest, CompletionRateIsTheShareOfTheWindow)
{
    const QString today = statisticsDay(2026, 3, 7);

    struct Case
    {
        const char* what;
        QStringList completed;
        int window;
        QString today;
        double expected;
    };

    // An empty window gives 0 instead of dividing by zero. A window of 7 covers offsets 0 to 6, so
    // of 0, 0, 1, 7, 8 and -1 only today and yesterday count, once each: 2/7. Offset -1 is
    // tomorrow and falls outside as well.
    const Case cases[] = {
        {"empty window", daysAgo(today, {0}), 0, today, 0},
        {"unreadable today", daysAgo(today, {0}), 7, QStringLiteral("today"), 0},
        {"nothing completed", {}, 30, today, 0},
        {"half of thirty",
         daysAgo(today, {0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28}),
         30,
         today,
         0.5},
        {"days outside the window and repeats do not count",
         daysAgo(today, {0, 0, 1, 7, 8, -1}),
         7,
         today,
         2.0 / 7},
        {"every day", daysAgo(today, {0, 1, 2, 3}), 4, today, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(Stats::completionRate(c.completed, c.window, c.today), c.expected);
    }
}

TEST(StatisticsTest, WindowFollowsTheRitualDayOfTheResetTime)
{
    // The spring clock change in Paris: before the 05:30 reset the ritual day is still Saturday.
    const QStringList completed = daysAgo(statisticsDay(2026, 3, 28), {0, 1, 2, 3, 4, 5, 6});
    const QDateTime beforeReset = utcAt(2026, 3, 29, 0, 30);  // 01:30 CET
    const QDateTime afterReset = utcAt(2026, 3, 29, 4, 0);    // 06:00 CEST
    const QString before = DayClock::dayKey(beforeReset, 5, 30, parisCalendar());
    const QString after = DayClock::dayKey(afterReset, 5, 30, parisCalendar());
    // The keys are asserted first because the rates below mean nothing if the moments fall on
    // other ritual days.
    ASSERT_EQ(before, statisticsDay(2026, 3, 28));
    ASSERT_EQ(after, statisticsDay(2026, 3, 29));
    EXPECT_DOUBLE_EQ(Stats::completionRate(completed, 7, before), 1);
    EXPECT_DOUBLE_EQ(Stats::completionRate(completed, 7, after), 6.0 / 7);
    EXPECT_EQ(Stats::lastDays(7, after).first(), statisticsDay(2026, 3, 23));
}

TEST(StatisticsTest, AverageFinishReadsTheHomeClock)
{
    struct Case
    {
        const char* what;
        QTimeZone zone;
        std::vector<DayRecord> records;
        std::optional<int> expected;
    };

    // Results are minutes after midnight as the clock shows them, not time elapsed. At 01:30Z on
    // 25 October the clock reads 02:30, so 150 is expected although 210 minutes have passed since
    // midnight. The average is a plain mean: 23:50 and 00:10 give (1430 + 10) / 2 = 720, which is
    // noon. Without a regular finish there is no average, which differs from an average of
    // midnight.
    const Case cases[] = {
        {"no record", QTimeZone("Europe/Paris"), {}, std::nullopt},
        {"emergency passes only",
         QTimeZone("Europe/Paris"),
         {finishedAt(utcAt(2026, 3, 7, 6, 0), true), finishedAt(utcAt(2026, 3, 8, 6, 0), true)},
         std::nullopt},
        {"winter and summer time in Paris",
         QTimeZone("Europe/Paris"),
         {finishedAt(utcAt(2026, 3, 28, 6, 5)), finishedAt(utcAt(2026, 3, 29, 5, 5))},
         (7 * 60 + 5 + 7 * 60 + 5) / 2},
        {"the repeated hour of the autumn change reads as shown",
         QTimeZone("Europe/Paris"),
         {finishedAt(utcAt(2026, 10, 25, 1, 30))},
         2 * 60 + 30},
        {"emergency passes left out",
         QTimeZone("Europe/Paris"),
         {finishedAt(utcAt(2026, 3, 7, 6, 0)), finishedAt(utcAt(2026, 3, 8, 20, 0), true)},
         7 * 60},
        {"fraction dropped",
         QTimeZone("Europe/Paris"),
         {finishedAt(utcAt(2026, 3, 7, 6, 0)), finishedAt(utcAt(2026, 3, 8, 6, 1))},
         7 * 60},
        {"no wrap around midnight",
         QTimeZone("Europe/Paris"),
         {finishedAt(utcAt(2026, 3, 7, 22, 50)), finishedAt(utcAt(2026, 3, 8, 23, 10))},
         12 * 60},
        {"fourteen hours ahead of UTC",
         QTimeZone("Pacific/Kiritimati"),
         {finishedAt(utcAt(2026, 3, 6, 17, 30))},
         7 * 60 + 30},
        {"eleven hours behind UTC",
         QTimeZone("Pacific/Pago_Pago"),
         {finishedAt(utcAt(2026, 3, 7, 18, 45))},
         7 * 60 + 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Stats::averageFinish(c.records, Calendar(c.zone)), c.expected);
    }
}

TEST(StatisticsTest, AverageFinishCountsAnUnplaceableMomentAsMidnight)
{
    // The second record has no valid moment but still counts in the divisor: 08:00 in Paris is
    // 480, and (480 + 0) / 2 = 240. Leaving it out would give 480.
    const std::vector<DayRecord> records = {
        finishedAt(utcAt(2026, 3, 7, 7, 0)),
        DayRecord{statisticsDay(2026, 3, 8), QDateTime(), QDateTime(), false}};
    EXPECT_EQ(Stats::averageFinish(records, parisCalendar()), 4 * 60);
}

}  // namespace
