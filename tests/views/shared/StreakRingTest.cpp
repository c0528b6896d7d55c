/*
 * Follows one ring through a series of changes to its streak and goal, reading the arc's progress
 * and whether it is still moving. The steps build on each other: each call to set() is judged
 * against the values of the one before.
 */
#include "app/views/shared/StreakRing.h"

#include <QTest>

#include <gtest/gtest.h>

#include "platform/fake/FakeAccessibilityPrefs.h"

namespace {

TEST(StreakRing, TheArcSpringsOnAStreakChangeAndJumpsOnAGoalChangeOrWithReducedMotion)
{
    // Declared before the ring, which is given its address, so that it is destroyed after it.
    FakeAccessibilityPrefs prefs;
    StreakRing ring(2, 7);
    ring.setMotionPrefs(&prefs);
    ring.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ring));
    EXPECT_DOUBLE_EQ(ring.shownProgress(), 2.0 / 7);
    EXPECT_EQ(ring.toolTip(), QStringLiteral("Série actuelle : 2 jours. Prochain palier : 7."));

    ring.set(5, 7);
    EXPECT_TRUE(ring.animating());
    ring.set(5, 7);  // the same values again leave the spring running
    EXPECT_TRUE(ring.animating());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ring.animating(); }, 3000));
    // The spring must end exactly on 5/7, not merely near it.
    EXPECT_DOUBLE_EQ(ring.shownProgress(), 5.0 / 7);

    ring.set(5, 14);  // the goal alone
    EXPECT_FALSE(ring.animating());
    EXPECT_DOUBLE_EQ(ring.shownProgress(), 5.0 / 14);

    ring.set(8, 0);  // no goal: no arc
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ring.animating(); }, 3000));
    EXPECT_DOUBLE_EQ(ring.shownProgress(), 0);

    prefs.setReduceMotion(true);
    // 9/7 is held at 1.
    ring.set(9, 7);  // above the goal: a full circle, at once
    EXPECT_FALSE(ring.animating());
    EXPECT_DOUBLE_EQ(ring.shownProgress(), 1);
    ring.set(1, 3);
    EXPECT_EQ(ring.accessibleName(), QStringLiteral("Série actuelle : 1 jour. Prochain palier : 3."));
}

}  // namespace
