/*
 * Feeds scripted polls to a guard and checks the verdict given for each one. The rows of a script
 * go in order to a single guard, so the run of failures carries over from row to row, and from one
 * play call to the next.
 */
#include "platform/LockRaiseGuard.h"

#include <gtest/gtest.h>

namespace {

struct Poll
{
    bool firstOnTop;
    bool mayGrab;
    bool turnedUnsafe;
};

void play(LockRaiseGuard& guard, const std::vector<Poll>& polls)
{
    for (std::size_t index = 0; index < polls.size(); ++index) {
        SCOPED_TRACE(index);
        const LockRaiseGuard::Verdict verdict = guard.observe(polls[index].firstOnTop);
        EXPECT_EQ(verdict.mayGrab, polls[index].mayGrab);
        EXPECT_EQ(verdict.turnedUnsafe, polls[index].turnedUnsafe);
    }
}

TEST(LockRaiseGuardTest, GrabsOnlyWhileTheFirstWindowIsSeenOnTop)
{
    LockRaiseGuard guard;
    play(guard,
         {
             {true, true, false},
             {false, false, false},  // covered: release at once
             {true, true, false},
         });
    EXPECT_FALSE(guard.isUnsafe());
}

TEST(LockRaiseGuardTest, TurnsUnsafeOnceAfterFailedPollsInARowAndRecoversWhenOnTopAgain)
{
    LockRaiseGuard guard;
    std::vector<Poll> polls;
    // Starts at 1 and so adds one failure fewer than the limit: with a limit of 3, two quiet rows,
    // then the reporting one.
    for (int poll = 1; poll < LockRaiseGuard::failedPollsBeforeUnsafe; ++poll) {
        polls.push_back({false, false, false});
    }
    polls.push_back({false, false, true});   // the last failure in a row: report once
    polls.push_back({false, false, false});  // still failing: no second report
    play(guard, polls);
    EXPECT_TRUE(guard.isUnsafe());
    // While unsafe, even a window on top gives no leave to grab; an observed poll has to clear the
    // state first.
    EXPECT_FALSE(guard.mayGrab(true));

    play(guard, {{true, true, false}});
    EXPECT_FALSE(guard.isUnsafe());
}

TEST(LockRaiseGuardTest, AWindowSeenOnTopBetweenFailuresStartsTheCountAgain)
{
    LockRaiseGuard guard;
    // With a limit of 3 this makes six failures in all, but no more than two in a row.
    for (int round = 0; round < 3; ++round) {
        for (int poll = 1; poll < LockRaiseGuard::failedPollsBeforeUnsafe; ++poll) {
            EXPECT_FALSE(guard.observe(false).turnedUnsafe);
        }
        guard.observe(true);
    }
    EXPECT_FALSE(guard.isUnsafe());

    for (int poll = 1; poll < LockRaiseGuard::failedPollsBeforeUnsafe; ++poll) {
        guard.observe(false);
    }
    // The count stands one short of the limit, so without the reset the next failure would report.
    guard.reset();
    EXPECT_FALSE(guard.observe(false).turnedUnsafe);
    EXPECT_TRUE(guard.mayGrab(true));
}

}  // namespace
