/*
 * Checks the state object behind the lock screen: its initial values, the current step, the rule
 * for skipping, and its change signals. LockModel takes its day from a clock and a time zone given
 * at construction. Callers then set the steps, index and counts, from which current() and
 * canSkip() are worked out.
 */
#include "app/viewmodels/lock/LockModel.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include "platform/fake/FakeClock.h"

namespace {

// Far enough from UTC for the local date to differ from the UTC date, which exposes a day key
// computed in the wrong zone.
const QTimeZone chatham("Pacific/Chatham");

std::vector<Step> stepsOf(int count)
{
    std::vector<Step> steps;
    for (int i = 0; i < count; ++i) {
        // The number passed to each step tells them apart, so a test can see which one is current.
        steps.push_back(Step::make(StepKind::write, QString::number(i)));
    }
    return steps;
}

TEST(LockModelTest, StartsWithEveryFieldAtItsInitialValue)
{
    // 12:00 UTC is already the next day in the home zone (UTC+13:45): the key follows the zone, reset 00:00.
    const FakeClock clock(QDateTime(QDate(2026, 3, 2), QTime(12, 0), Qt::UTC));
    const LockModel model(clock, chatham, QStringLiteral("Camille Durand"));

    EXPECT_EQ(model.dayKey(), QStringLiteral("2026-03-03"));
    EXPECT_EQ(model.fullName(), QStringLiteral("Camille Durand"));
    EXPECT_EQ(model.look(), LockLook::withBackground(QStringLiteral("traditional")));
    EXPECT_EQ(model.scheme(), LockModel::ColorScheme::dark);
    EXPECT_EQ(model.blockDifficulty(), BlockDifficulty::stricte);
    EXPECT_TRUE(model.visible());
    EXPECT_TRUE(model.steps().empty());
    EXPECT_EQ(model.index(), 0);
    EXPECT_EQ(model.required(), 0);
    EXPECT_FALSE(model.message());
    EXPECT_FALSE(model.programName());
    EXPECT_FALSE(model.timerEnd());
    EXPECT_FALSE(model.isPreview());
    EXPECT_FALSE(model.isTest());
    EXPECT_TRUE(model.avatar().isNull());
    EXPECT_EQ(model.controller(), nullptr);
    EXPECT_EQ(model.previewJourney(), nullptr);
    EXPECT_FALSE(model.current());
}

TEST(LockModelTest, CurrentIsTheStepAtIndexWhileThereIsOne)
{
    const FakeClock clock;
    LockModel model(clock, chatham, {});
    const std::vector<Step> steps = stepsOf(2);
    model.setSteps(steps);
    EXPECT_EQ(model.current(), steps[0]);
    model.setIndex(1);
    EXPECT_EQ(model.current(), steps[1]);
    // With two steps, 2 is just past the end and -1 just before the start; both have to give no
    // step instead of reading outside the list.
    model.setIndex(2);
    EXPECT_FALSE(model.current());
    model.setIndex(-1);
    EXPECT_FALSE(model.current());
}

// A skip needs a missing completion and enough steps after the current one to make up for it. With
// 4 steps at index 1, two steps follow; 1 of 3 done leaves two missing, so skipping is allowed,
// but 1 of 4 leaves three missing and it is refused.
TEST(LockModelTest, CanSkipOnlyWhileTheStepsLeftStillReachTheRequiredCount)
{
    struct Case
    {
        int steps;
        int index;
        int completed;
        int required;
        bool canSkip;
    };

    const Case cases[] = {
        {4, 1, 1, 3, true},   // two steps after the current one, two completions missing
        {4, 1, 1, 4, false},  // three missing, only two left after the current one
        {4, 0, 2, 2, false},  // already complete, steps left or not
        {4, 4, 0, 1, false},  // past the last step
        {0, 0, 0, 0, false},  // a night block has no step
        {3, 2, 2, 3, false},  // the last step is the one missing
        {3, 0, 0, 1, true},
    };
    const FakeClock clock;
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.steps << " steps, index " << test.index << ", "
                                        << test.completed << "/" << test.required);
        // A new model for each case, so no count is carried over from the row before.
        LockModel model(clock, chatham, {});
        model.setSteps(stepsOf(test.steps));
        model.setIndex(test.index);
        model.setCompleted(test.completed);
        model.setRequired(test.required);
        EXPECT_EQ(model.canSkip(), test.canSkip);
    }
}

TEST(LockModelTest, FieldsNotifyOnlyWhenTheyChange)
{
    const FakeClock clock;
    LockModel model(clock, chatham, {});
    QSignalSpy text(&model, &LockModel::textChanged);
    QSignalSpy checked(&model, &LockModel::checkedChanged);
    QSignalSpy look(&model, &LockModel::lookChanged);
    QSignalSpy message(&model, &LockModel::messageChanged);

    model.setText(QStringLiteral("Bonjour"));
    model.setText(QStringLiteral("Bonjour"));
    model.setChecked({0, 2});
    // The same steps in another order are the same selection, so this call stays silent.
    model.setChecked({2, 0});
    // Equal to the look the model starts with, so no signal is expected even on this first call.
    model.setLook(LockLook::withBackground(QStringLiteral("traditional")));
    // Of the three message calls two notify: none to empty, then empty to none. The repeated empty
    // message in between does not.
    model.setMessage(QString());
    model.setMessage(QString());
    model.setMessage(std::nullopt);

    EXPECT_EQ(text.count(), 1);
    EXPECT_EQ(checked.count(), 1);
    EXPECT_EQ(look.count(), 0);
    // An empty message is not the same as no message.
    EXPECT_EQ(message.count(), 2);
}

}  // namespace
