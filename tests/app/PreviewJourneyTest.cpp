/*
 * Checks walking back and forth through a preview of the lock's steps, by setting the model's
 * state directly and reading it back after the journey's calls. Going back undoes steps, going
 * forward completes none, and restarting clears the run. A model that is no preview, or that has a
 * controller, must stay untouched.
 */
#include "app/viewmodels/PreviewJourney.h"

#include <QObject>

#include <gtest/gtest.h>

#include "app/viewmodels/LockModel.h"
#include "platform/fake/FakeClock.h"

namespace {

class PreviewJourneyTest : public testing::Test
{
protected:
    PreviewJourneyTest()
    {
        for (int i = 0; i < 3; ++i) {
            steps.push_back(Step::make(StepKind::write, QString::number(i)));
        }
        model.setSteps(steps);
        model.setRequired(3);
        model.setIsPreview(true);
    }

    /// The model as if the first `count` steps had been completed and the walk-through stood on the next.
    void completeFirst(int count)
    {
        std::set<QUuid> done;
        for (int i = 0; i < count; ++i) {
            done.insert(steps[static_cast<size_t>(i)].id);
        }
        model.setDoneIDs(done);
        model.setCompleted(count);
        // With all three steps done the index is 3, one past the last step, which is the finished
        // state.
        model.setIndex(count);
        model.setText(QStringLiteral("brouillon"));
        model.setMessage(QStringLiteral("Encore 2 mots."));
    }

    // Members are initialised in this order: the model is given the clock, and the journey is
    // given both.
    FakeClock clock;
    LockModel model{clock, QTimeZone("Europe/Paris"), {}};
    std::vector<Step> steps;
    PreviewJourney journey{model, clock, false};
};

TEST_F(PreviewJourneyTest, PreviousUndoesTheStepReturnedToAndEveryLaterOne)
{
    // At the first step there is nothing to go back to, so the index stays 0.
    journey.previous();
    EXPECT_EQ(model.index(), 0);

    // Steps 0 and 1 are done and the index is 2. Going back to 1 undoes step 1 and leaves only
    // step 0 done; the draft and the message go too.
    completeFirst(2);
    journey.previous();
    EXPECT_EQ(model.index(), 1);
    EXPECT_EQ(model.completed(), 1);
    EXPECT_EQ(model.doneIDs(), std::set<QUuid>{steps[0].id});
    EXPECT_TRUE(model.text().isEmpty());
    EXPECT_FALSE(model.message());
}

TEST_F(PreviewJourneyTest, PreviousFromTheFinishedStateReturnsToTheLastStep)
{
    completeFirst(3);
    model.setCelebrating(true);
    // From the finished state, next() must not pull the index back to the last step.
    journey.next();
    EXPECT_EQ(model.index(), 3);
    journey.previous();
    EXPECT_EQ(model.index(), 2);
    EXPECT_FALSE(model.celebrating());
    EXPECT_EQ(model.completed(), 2);
}

TEST_F(PreviewJourneyTest, NextLeavesTheStepUncompletedAndStopsAtTheLast)
{
    // The index goes 0, 1, 2, and the third call leaves it at 2: next() does not lead into the
    // finished state.
    journey.next();
    journey.next();
    journey.next();
    EXPECT_EQ(model.index(), 2);
    EXPECT_EQ(model.completed(), 0);
}

TEST_F(PreviewJourneyTest, RestartAndCancelClearTheRun)
{
    completeFirst(2);
    model.setCelebrating(true);
    model.setTimerEnd(clock.now());
    journey.restart();
    EXPECT_EQ(model.index(), 0);
    EXPECT_EQ(model.completed(), 0);
    EXPECT_TRUE(model.doneIDs().empty());
    EXPECT_FALSE(model.celebrating());
    EXPECT_FALSE(model.timerEnd());
    EXPECT_TRUE(model.text().isEmpty());
}

TEST_F(PreviewJourneyTest, NeverDrivesASessionModel)
{
    QObject controller;
    // Each round breaks one condition: first no preview and no controller, then a preview that has
    // a controller.
    for (const bool withController : {false, true}) {
        SCOPED_TRACE(withController);
        model.setIsPreview(withController);
        model.setController(withController ? &controller : nullptr);
        completeFirst(2);
        journey.previous();
        journey.next();
        journey.restart();
        EXPECT_EQ(journey.activeModel(), nullptr);
        EXPECT_EQ(model.index(), 2);
        EXPECT_EQ(model.completed(), 2);
    }
}

}  // namespace
