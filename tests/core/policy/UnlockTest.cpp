#include "core/policy/Unlock.h"

#include <limits>

#include <gtest/gtest.h>

namespace {

TEST(UnlockTest, RequiredIsTheCountWhenBelowTheTotalElseEveryStep)
{
    struct Case
    {
        qint64 required;
        int total;
        int expected;
    };

    const Case cases[] = {
        {0, 5, 5},
        {3, 5, 3},
        {1, 5, 1},
        {4, 5, 4},
        {5, 5, 5},
        {7, 5, 5},
        {-2, 5, 5},
        {0, 0, 0},
        {1, 1, 1},
        {std::numeric_limits<qint64>::max(), 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.required << " of " << c.total);
        EXPECT_EQ(Unlock::required(c.required, c.total), c.expected);
    }
}

TEST(UnlockTest, CanSkipWhenTheStepsAfterCoverWhatIsStillNeeded)
{
    struct Case
    {
        int index;
        int total;
        int completed;
        int required;
        bool canSkip;
    };

    const Case cases[] = {
        {1, 5, 1, 3, true},   // three steps remain for two needed
        {1, 5, 1, 5, false},  // every step is needed
        {2, 5, 1, 3, true},   // two remain for two needed
        {3, 5, 1, 3, false},  // one remains for two needed
        {4, 5, 2, 3, false},  // the last step, one still needed
        {4, 5, 3, 3, false},  // enough done: nothing left to skip
        {5, 5, 0, 3, false},  // no such step
        {0, 0, 0, 0, false},
        {0, 3, 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "index " << c.index << ", " << c.completed << " done of "
                                        << c.required << " required, " << c.total << " steps");
        EXPECT_EQ(Unlock::canSkip(c.index, c.total, c.completed, c.required), c.canSkip);
    }
}

}  // namespace
