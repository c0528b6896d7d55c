/*
 * Checks how a sleep and a change of the clock are told apart by comparing two time spans between
 * ticks, one since boot and one on the wall clock. The judgement is first tested alone as a pure
 * function, then through a detector driven by a fake clock.
 */
#include "platform/ClockJumpDetector.h"

#include <QSignalSpy>

#include "platform/fake/FakeClock.h"

namespace {

using namespace std::chrono_literals;

TEST(ClockJumpDetector, JudgesGapsAgainstTheInterval)
{
    struct Case
    {
        const char* name;
        std::chrono::milliseconds bootGap;
        std::chrono::milliseconds wallGap;
        ClockJumpDetector::Jump expected;
    };

    // The first flag follows the boot gap: 19 s is less than two 10 s intervals and passes as a
    // late tick. The second follows the difference between the gaps in either direction: 4 s is
    // tolerated, 11 min is not. Both can be set at once, as with 2 h against 1 h.
    const Case cases[] = {
        {"an ordinary tick", 10s, 10s, {false, false}},
        {"a tick late by less than an interval", 19s, 19s, {false, false}},
        {"a night asleep", 8h, 8h, {true, false}},
        {"a slew within the tolerance", 10s, 14s, {false, false}},
        {"the clock set forward", 10s, 10s + 1h, {false, true}},
        {"the clock set back", 10s, 10s - 11min, {false, true}},
        {"asleep, then the clock set back", 2h, 1h, {true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ClockJumpDetector::judge(c.bootGap, c.wallGap, 10s), c.expected);
    }
}

TEST(ClockJumpDetector, ReportsAClockSetOnceAtTheNextTick)
{
    FakeClock clock;
    ClockJumpDetector detector(clock, 10s);
    QSignalSpy changed(&detector, &ClockJumpDetector::clockChanged);
    QSignalSpy slept(&detector, &ClockJumpDetector::slept);
    detector.start();

    clock.advance(30s);
    EXPECT_EQ(changed.count(), 0);

    clock.setNow(clock.now().addSecs(-3600));
    clock.advance(10s);
    EXPECT_EQ(changed.count(), 1);
    // Later ticks are measured from the new time, so one change is reported once.
    clock.advance(30s);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(slept.count(), 0);
}

}  // namespace
