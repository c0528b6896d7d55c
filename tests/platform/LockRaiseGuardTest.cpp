#include "platform/LockRaiseGuard.h"

#include <gtest/gtest.h>

namespace {

struct Poll
{
    bool firstOnTop;
    bool allOnTop;
    bool mayGrab;
    bool turnedUnsafe;
};

void play(LockRaiseGuard& guard, const std::vector<Poll>& polls)
{
    for (std::size_t index = 0; index < polls.size(); ++index) {
        SCOPED_TRACE(index);
        const LockRaiseGuard::Verdict verdict = guard.observe(polls[index].firstOnTop, polls[index].allOnTop);
        EXPECT_EQ(verdict.mayGrab, polls[index].mayGrab);
        EXPECT_EQ(verdict.turnedUnsafe, polls[index].turnedUnsafe);
    }
}

TEST(LockRaiseGuardTest, GrabsOnlyWhileTheFirstWindowIsSeenOnTop)
{
    LockRaiseGuard guard;
    play(guard,
         {
             {true, true, true, false},
             {false, false, false, false},  // covered: release at once
             {true, false, true, false},    // another screen's window covered: the first still holds
             {true, true, true, false},
         });
    EXPECT_FALSE(guard.isUnsafe());
}

TEST(LockRaiseGuardTest, TurnsUnsafeOnceAfterFailedPollsInARowAndRecoversWhenAllAreOnTop)
{
    LockRaiseGuard guard;
    std::vector<Poll> polls;
    for (int poll = 1; poll < LockRaiseGuard::failedPollsBeforeUnsafe; ++poll) {
        polls.push_back({true, false, true, false});
    }
    polls.push_back({true, false, false, true});   // the last failure in a row: no grab, report once
    polls.push_back({true, false, false, false});  // still failing: no second report
    polls.push_back({true, false, false, false});
    play(guard, polls);
    EXPECT_TRUE(guard.isUnsafe());
    EXPECT_FALSE(guard.mayGrab(true));

    play(guard, {{true, true, true, false}});
    EXPECT_FALSE(guard.isUnsafe());
}

TEST(LockRaiseGuardTest, AWindowSeenOnTopBetweenFailuresStartsTheCountAgain)
{
    LockRaiseGuard guard;
    for (int round = 0; round < 3; ++round) {
        for (int poll = 1; poll < LockRaiseGuard::failedPollsBeforeUnsafe; ++poll) {
            EXPECT_FALSE(guard.observe(false, false).turnedUnsafe);
        }
        guard.observe(true, true);
    }
    EXPECT_FALSE(guard.isUnsafe());

    for (int poll = 1; poll < LockRaiseGuard::failedPollsBeforeUnsafe; ++poll) {
        guard.observe(false, false);
    }
    guard.reset();
    EXPECT_FALSE(guard.observe(false, false).turnedUnsafe);
    EXPECT_TRUE(guard.mayGrab(true));
}

}  // namespace
