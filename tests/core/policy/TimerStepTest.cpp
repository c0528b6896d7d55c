/*
 * Checks the arithmetic behind a timed step, from the minutes chosen to what the countdown shows.
 * A minute setting is forced into range, the seconds left come from an end moment and the current
 * one, and seconds become clock text or a breathing phase. Each test walks a table of inputs, with
 * the input in the failure message.
 */
#include "core/policy/TimerStep.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

TEST(TimerStepTest, ClampKeepsMinutesWithinOneHour)
{
    const std::pair<int, int> cases[] = {
        {-4, 1}, {0, 1}, {1, 1}, {2, 2}, {59, 59}, {60, 60}, {61, 60}, {900, 60}};
    for (const auto& [minutes, clamped] : cases) {
        EXPECT_EQ(TimerStep::clamp(minutes), clamped) << minutes;
    }
}

TEST(TimerStepTest, RemainingRoundsUpAndNeverGoesBelowZero)
{
    const QDateTime end(QDate(2026, 3, 29), QTime(1, 59, 30), QTimeZone::utc());

    struct Case
    {
        qint64 millisBeforeEnd;
        qint64 seconds;
    };

    // Part seconds round up: 89'001 ms gives 90 and 1 ms still gives 1, so 0 comes only once the
    // end is reached.
    const Case cases[] = {
        {90'000, 90},
        {89'001, 90},
        {1'000, 1},
        {200, 1},
        {1, 1},
        {0, 0},
        {-200, 0},
        {-60'000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.millisBeforeEnd);
        EXPECT_EQ(TimerStep::remaining(end, end.addMSecs(-c.millisBeforeEnd)), c.seconds);
    }
    // An invalid end counts as no time left.
    EXPECT_EQ(TimerStep::remaining(QDateTime(), end), 0);
}

TEST(TimerStepTest, ClockShowsMinutesAndPaddedSeconds)
{
    // Minutes never carry into hours, so 3600 reads 60:00.
    const std::pair<qint64, const char*> cases[] = {
        {0, "0:00"},
        {5, "0:05"},
        {59, "0:59"},
        {60, "1:00"},
        {125, "2:05"},
        {3600, "60:00"},
        {-3, "0:00"},
    };
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(TimerStep::clock(seconds), QString::fromLatin1(text)) << seconds;
    }
}

TEST(TimerStepTest, BreathRisesOverFourSecondsAndFallsOverSix)
{
    struct Case
    {
        double elapsed;
        bool inhaling;
        double fill;
    };

    // The cycle repeats every ten seconds: 607 lands on 7, three seconds into the fall, so the
    // fill is 1 - 3/6 = 0.5. Negative time wraps too, -3 to 7.
    const Case cases[] = {
        {0, true, 0},
        {2, true, 0.5},
        {3.999999, true, 1},
        {4, false, 1},
        {7, false, 0.5},
        {9.999999, false, 0},
        {10, true, 0},
        {12, true, 0.5},
        {607, false, 0.5},
        {-3, false, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elapsed);
        const TimerStep::Breath breath = TimerStep::breath(c.elapsed);
        EXPECT_EQ(breath.inhaling, c.inhaling);
        EXPECT_NEAR(breath.fill, c.fill, 1e-6);
    }
}

}  // namespace
