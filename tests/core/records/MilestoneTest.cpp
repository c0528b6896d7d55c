/*
 * Checks the goals attached to a count of days and the moment of the next lock. The first test
 * runs each count through four lookups that must agree on the same thresholds, including the ends
 * of the int range. The second turns a local start time into an instant, with the clock changes of
 * Europe/Paris as the hard cases.
 */
#include "core/records/Milestone.h"

#include <limits>

#include <QTimeZone>

#include <gtest/gtest.h>

#include "support/TestTimes.h"

namespace {

// The largest count the functions can be given, used to show that the next goal does not overflow.
constexpr int kMax = std::numeric_limits<int>::max();

TEST(MilestoneTest, ThresholdsAndTheNextGoal)
{
    struct Case
    {
        int count;
        std::optional<int> reached;
        std::vector<int> earned;
        int next;
        const char* symbol;
    };

    // A goal is reached only on the exact count, while earned goals and the symbol stay until the
    // next change: 6 has earned 3 but reaches nothing. After 365 the next goal is 100 further each
    // time, yet 465 is neither reached nor earned as a milestone of its own. From kMax - 50
    // another 100 would overflow, so the goal stops at kMax.
    const Case cases[] = {
        {-5, std::nullopt, {}, 3, "flame.fill"},
        {0, std::nullopt, {}, 3, "flame.fill"},
        {2, std::nullopt, {}, 3, "flame.fill"},
        {3, 3, {3}, 7, "flame.fill"},
        {6, std::nullopt, {3}, 7, "flame.fill"},
        {7, 7, {3, 7}, 14, "star.fill"},
        {13, std::nullopt, {3, 7}, 14, "star.fill"},
        {14, 14, {3, 7, 14}, 30, "bolt.fill"},
        {29, std::nullopt, {3, 7, 14}, 30, "bolt.fill"},
        {30, 30, {3, 7, 14, 30}, 60, "medal.fill"},
        {59, std::nullopt, {3, 7, 14, 30}, 60, "medal.fill"},
        {60, 60, {3, 7, 14, 30, 60}, 100, "crown.fill"},
        {99, std::nullopt, {3, 7, 14, 30, 60}, 100, "crown.fill"},
        {100, 100, {3, 7, 14, 30, 60, 100}, 365, "trophy.fill"},
        {364, std::nullopt, {3, 7, 14, 30, 60, 100}, 365, "trophy.fill"},
        {365, 365, {3, 7, 14, 30, 60, 100, 365}, 465, "sun.max.fill"},
        {465, std::nullopt, {3, 7, 14, 30, 60, 100, 365}, 565, "sun.max.fill"},
        {kMax - 100, std::nullopt, {3, 7, 14, 30, 60, 100, 365}, kMax, "sun.max.fill"},
        {kMax - 50, std::nullopt, {3, 7, 14, 30, 60, 100, 365}, kMax, "sun.max.fill"},
        {kMax, std::nullopt, {3, 7, 14, 30, 60, 100, 365}, kMax, "sun.max.fill"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(Milestone::reached(c.count), c.reached);
        EXPECT_EQ(Milestone::earned(c.count), c.earned);
        EXPECT_EQ(Milestone::next(c.count), c.next);
        EXPECT_EQ(Milestone::symbol(c.count), QString::fromLatin1(c.symbol));
    }
}

TEST(MilestoneTest, NextLockTodayOrTomorrowInTheHomeZone)
{
    const Calendar calendar(QTimeZone("Europe/Paris"));

    struct Case
    {
        const char* what;
        QDateTime moment;
        int hour;
        int minute;
        bool doneToday;
        QDateTime expected;
    };

    // Today's start is used only if it is still strictly ahead and the day is not done; otherwise
    // tomorrow's is. Tomorrow means the same wall-clock time, not 24 hours more: 07:30 is 06:30
    // UTC on 28 March but 05:30 UTC on 29 March. An hour of 24 fits no day, so the answer is the
    // given moment plus one day, 05:00 UTC on the 8th.
    const Case cases[] = {
        {"before the start, not done", parisAt(2026, 3, 7, 6, 0), 7, 30, false, utcAt(2026, 3, 7, 6, 30)},
        {"before the start, done", parisAt(2026, 3, 7, 6, 0), 7, 30, true, utcAt(2026, 3, 8, 6, 30)},
        {"after the start, not done", parisAt(2026, 3, 7, 8, 0), 7, 30, false, utcAt(2026, 3, 8, 6, 30)},
        {"after the start, done", parisAt(2026, 3, 7, 8, 0), 7, 30, true, utcAt(2026, 3, 8, 6, 30)},
        {"at the start exactly", parisAt(2026, 3, 7, 7, 30), 7, 30, false, utcAt(2026, 3, 8, 6, 30)},
        {"moment given in UTC", utcAt(2026, 3, 7, 5, 0), 7, 30, false, utcAt(2026, 3, 7, 6, 30)},
        {"tomorrow is the spring change",
         parisAt(2026, 3, 28, 8, 0),
         7,
         30,
         false,
         utcAt(2026, 3, 29, 5, 30)},
        {"start inside the skipped hour: end of the gap",
         parisAt(2026, 3, 29, 1, 0),
         2,
         30,
         false,
         utcAt(2026, 3, 29, 1, 0)},
        {"after a skipped start: tomorrow at the chosen time",
         parisAt(2026, 3, 29, 4, 0),
         2,
         30,
         false,
         utcAt(2026, 3, 30, 0, 30)},
        {"the repeated hour: its first occurrence",
         parisAt(2026, 10, 25, 0, 30),
         2,
         30,
         false,
         utcAt(2026, 10, 25, 0, 30)},
        {"start at midnight, done", parisAt(2026, 3, 7, 0, 0), 0, 0, true, utcAt(2026, 3, 7, 23, 0)},
        {"unplaceable start: a day later", parisAt(2026, 3, 7, 6, 0), 24, 0, false, utcAt(2026, 3, 8, 5, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QDateTime lock = Milestone::nextLock(c.moment, c.hour, c.minute, c.doneToday, calendar);
        // Compared in UTC, so a result that has the right wall-clock time but the wrong offset is
        // caught, as in the repeated hour, where 02:30 happens at 00:30 and again at 01:30 UTC.
        EXPECT_EQ(lock.toUTC(), c.expected) << lock.toUTC().toString(Qt::ISODate).toStdString();
    }
    // An invalid moment gives an invalid result, so a caller can tell that there is no next lock.
    EXPECT_FALSE(Milestone::nextLock(QDateTime(), 7, 30, false, calendar).isValid());
}

}  // namespace
