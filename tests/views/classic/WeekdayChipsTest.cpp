#include "app/views/classic/WeekdayChips.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

TEST(WeekdayChipsTest, ChipsRunFromMondayAndASwitchedDayIsAppendedOrRemoved)
{
    WeekdayChips chips;
    chips.setDays({2, 6});
    EXPECT_TRUE(chips.chip(2)->isChecked());
    EXPECT_FALSE(chips.chip(1)->isChecked());
    const auto order = chips.findChildren<DayToggle*>();
    ASSERT_EQ(order.size(), 7);
    EXPECT_EQ(order.front()->text(), QStringLiteral("Lun"));
    EXPECT_EQ(order.back()->text(), QStringLiteral("Dim"));

    QSignalSpy changed(&chips, &WeekdayChips::daysChanged);
    chips.chip(1)->click();
    chips.chip(2)->click();
    ASSERT_EQ(changed.size(), 2);
    EXPECT_EQ(chips.days(), (std::vector<int>{6, 1}));

    // Showing a list is not a change by the user.
    chips.setDays({3});
    EXPECT_EQ(changed.size(), 2);
    EXPECT_TRUE(chips.chip(3)->isChecked());
    EXPECT_FALSE(chips.chip(6)->isChecked());
}
