/*
 * Drives a preview journey by hand and checks the lock model it writes to. Three fixtures share
 * the work: one walks plainly through three writing steps, one answers a dry run of five steps on
 * a fake clock, and one plays a preview opened from the main model and compares the store before
 * and after. In the first two, a test puts the model into a state, calls the journey and reads
 * index, completed count, done IDs, message and drafts back from that same model. Time moves only
 * when a test advances the clock, so timer deadlines are exact.
 */
#include "app/viewmodels/lock/PreviewJourney.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QObject>

#include <gtest/gtest.h>

#include "app/viewmodels/lock/LockModel.h"
#include "app/viewmodels/window/MainModel.h"
#include "platform/fake/FakeClock.h"
#include "support/PageFixture.h"

using namespace std::chrono_literals;

namespace {

// Plain walk-through: the journey is built with false, and the steps carry only a number as title,
// because these tests look at movement and not at answers.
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
        // The IDs, the count and the index have to agree. For a count of 2 the set holds the IDs
        // of steps 0 and 1, completed is 2 and the index is 2, the third step.
        std::set<QUuid> done;
        for (int i = 0; i < count; ++i) {
            done.insert(steps[static_cast<size_t>(i)].id);
        }
        model.setDoneIDs(done);
        model.setCompleted(count);
        // A count of 3 puts the index one past the last of the three steps, which is how the
        // finished state looks.
        model.setIndex(count);
        // A draft and a message are left behind on purpose, so that a test can see whether a move
        // clears them.
        model.setText(QStringLiteral("brouillon"));
        model.setMessage(QStringLiteral("Encore 2 mots."));
    }

    // Members are built in the order they are declared: the clock has to come before the model and
    // the journey, which both receive it, and the model before the journey.
    FakeClock clock;
    LockModel model{clock, QTimeZone("Europe/Paris"), {}};
    std::vector<Step> steps;
    PreviewJourney journey{model, clock, false};
};

TEST_F(PreviewJourneyTest, PreviousUndoesTheStepReturnedToAndEveryLaterOne)
{
    // On the first step there is nothing to return to, so the index stays at 0 instead of going
    // negative.
    journey.previous();
    EXPECT_EQ(model.index(), 0);

    completeFirst(2);
    // From index 2 with steps 0 and 1 done, going back lands on step 1 and undoes it: only the ID
    // of step 0 remains and the count falls from 2 to 1.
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
    // The finished state is already past the last step, so next must leave the index at 3.
    journey.next();
    EXPECT_EQ(model.index(), 3);
    journey.previous();
    EXPECT_EQ(model.index(), 2);
    EXPECT_FALSE(model.celebrating());
    EXPECT_EQ(model.completed(), 2);
}

TEST_F(PreviewJourneyTest, NextLeavesTheStepUncompletedAndStopsAtTheLast)
{
    // Three calls over three steps go 0, 1, 2 and then stay at 2: moving on by hand never reaches
    // the finished state and counts no step.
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
    // The value of the deadline does not matter here, only that startOver removes it.
    model.setTimerEnd(clock.now());
    journey.startOver();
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
    // Two ways of not being a preview the journey may drive: the preview flag is off with no
    // controller, or the flag is on but a controller is set. Either one alone must be enough to
    // stop it.
    for (const bool withController : {false, true}) {
        SCOPED_TRACE(withController);
        model.setIsPreview(withController);
        model.setController(withController ? &controller : nullptr);
        // Index 2 and count 2 make a wrong move visible: if startOver acted, both would drop to 0.
        completeFirst(2);
        journey.previous();
        journey.next();
        journey.startOver();
        EXPECT_EQ(journey.activeModel(), nullptr);
        EXPECT_EQ(model.index(), 2);
        EXPECT_EQ(model.completed(), 2);
    }
}

/// A dry run over steps of every kind, four of them required.
class DryRunTest : public testing::Test
{
protected:
    DryRunTest()
    {
        Step write = Step::make(StepKind::write, QStringLiteral("Écrire"));
        write.minWords = 3;
        Step bullets = Step::make(StepKind::bullets, QStringLiteral("Priorités"));
        bullets.items = {QStringLiteral("un"), QStringLiteral("deux"), QStringLiteral("trois")};
        Step checklist = Step::make(StepKind::checklist, QStringLiteral("Cocher"));
        checklist.items = {QStringLiteral("eau"), QStringLiteral("air")};
        Step timer = Step::make(StepKind::timer, QStringLiteral("Respirer"));
        timer.minutes = 10;
        steps = {write, bullets, checklist, timer, Step::make(StepKind::openURL, QStringLiteral("Page"))};
        model.setSteps(steps);
        // All five steps are required, so none is optional until a test lowers the number.
        model.setRequired(static_cast<int>(steps.size()));
        model.setIsPreview(true);
        model.setIsTest(true);
    }

    // Nine o'clock UTC is ten in Paris on this day, as summer time starts only on the next one.
    FakeClock clock{QDateTime(QDate(2026, 3, 28), QTime(9, 0), Qt::UTC)};
    LockModel model{clock, QTimeZone("Europe/Paris"), {}};
    std::vector<Step> steps;
    PreviewJourney journey{model, clock, true};
};

TEST_F(DryRunTest, AnswersAreCheckedAsAtTheLock)
{
    struct Case
    {
        const char* name;
        int index;
        std::function<void()> fill;
        // The submit that fits the step, kept as a member pointer so that the loop can also call
        // the two others and tell them apart.
        void (PreviewJourney::*submit)();
        std::optional<QString> message;
    };

    // The order of the cases matters, because they share one model. Each kind ends with an
    // accepted answer, which completes its step. By the time the checklist is reached, two steps
    // are done, so the completed count equals the index in a refused case too; moving with
    // navigate counts nothing by itself.
    const Case cases[] = {
        {"two words of three",
         0,
         [&] { model.setText(QStringLiteral("bonjour toi")); },
         &PreviewJourney::submitWriting,
         QStringLiteral("Encore 1 mot.")},
        {"three words",
         0,
         [&] { model.setText(QStringLiteral("bonjour à toi")); },
         &PreviewJourney::submitWriting,
         std::nullopt},
        {"a line too short and one missing",
         1,
         [&] {
             // Three lines are wanted and two do not count: " a " has a single character once its
             // spaces are ignored, and the third line is missing. Only "bon" is accepted, hence
             // two lines left.
             model.setLines({QStringLiteral(" a "), QStringLiteral("bon")});
         },
         &PreviewJourney::submitBullets,
         QStringLiteral("Encore 2 lignes à écrire.")},
        {"three lines",
         1,
         [&] {
             // Two characters are enough for a line, as "ab" shows.
             model.setLines({QStringLiteral("ab"), QStringLiteral("bon"), QStringLiteral("oui")});
         },
         &PreviewJourney::submitBullets,
         std::nullopt},
        {"a tick outside the list counts for nothing",
         2,
         [&] {
             // The list has two boxes, 0 and 1. Tick 5 points at neither, so only box 1 counts and
             // one is left.
             model.setChecked({1, 5});
         },
         &PreviewJourney::submitChecklist,
         QStringLiteral("Encore 1 case à cocher.")},
        {"every box",
         2,
         [&] {
             model.setChecked({0, 1});
         },
         &PreviewJourney::submitChecklist,
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A refused case leaves its message behind, and the wrong submits below expect none, so
        // the message has to be gone once the next case has moved and filled in its answer.
        journey.navigate(c.index);
        c.fill();
        // A submit of another kind changes nothing.
        for (const auto submit : {&PreviewJourney::submitWriting,
                                  &PreviewJourney::submitBullets,
                                  &PreviewJourney::submitChecklist}) {
            if (submit != c.submit) {
                (journey.*submit)();
                EXPECT_EQ(model.index(), c.index);
                EXPECT_EQ(model.message(), std::nullopt);
            }
        }
        (journey.*c.submit)();
        if (c.message) {
            EXPECT_EQ(model.message(), c.message);
            EXPECT_EQ(model.index(), c.index);
            // A refusal keeps the step open: neither the index nor the count of earlier steps
            // changes.
            EXPECT_EQ(model.completed(), c.index);
        } else {
            EXPECT_EQ(model.message(), std::nullopt);
            EXPECT_EQ(model.index(), c.index + 1);
            EXPECT_EQ(model.completed(), c.index + 1);
            EXPECT_TRUE(model.doneIDs().contains(steps[static_cast<size_t>(c.index)].id));
            // An accepted answer empties all three kinds of draft, so nothing typed for one step
            // shows up in the next.
            EXPECT_TRUE(model.text().isEmpty() && model.lines().isEmpty() && model.checked().empty());
        }
    }
}

TEST_F(DryRunTest, ATimerLastsThreeSecondsOnTheClockAndAPageCompletesAtOnce)
{
    journey.navigate(3);
    journey.startCurrent();
    // The step asks for ten minutes, but a dry run waits three seconds whatever the step says.
    EXPECT_EQ(model.timerEnd(), clock.now().addSecs(3));
    clock.advance(1s);
    // Starting again keeps the deadline.
    journey.startCurrent();
    // One second has gone by, so the unchanged deadline is now two seconds away; a restarted timer
    // would be three away.
    EXPECT_EQ(model.timerEnd(), clock.now().addSecs(2));
    // This makes 2.9 seconds in total, just short of the deadline. The next 100 ms reach exactly
    // 3.0, and that instant already completes the step.
    clock.advance(1900ms);
    EXPECT_EQ(model.index(), 3);
    clock.advance(100ms);
    EXPECT_EQ(model.index(), 4);
    // Steps 0 to 2 were jumped over with navigate and are not counted; only the timer is.
    EXPECT_EQ(model.completed(), 1);
    EXPECT_FALSE(model.timerEnd());

    // Nothing is opened: the page step is done the moment it starts, and that ends the run.
    journey.startCurrent();
    EXPECT_TRUE(model.celebrating());
    EXPECT_EQ(model.completed(), 2);
    EXPECT_EQ(journey.activeModel(), nullptr);

    // A cancelled timer never completes.
    journey.navigate(3);
    journey.startCurrent();
    journey.cancel();
    // Ten seconds is well past the three-second deadline, so a timer that survived the cancel
    // would have moved the index to 4.
    clock.advance(10s);
    EXPECT_EQ(model.index(), 3);
    EXPECT_FALSE(model.timerEnd());
}

TEST_F(DryRunTest, EnoughStepsEndTheRunAndSkippingCountsNothing)
{
    // Two of five steps are now enough, which makes skipping possible.
    model.setRequired(2);
    // Optional steps: the first may be passed over without being counted.
    journey.skipCurrent();
    EXPECT_EQ(model.index(), 1);
    EXPECT_EQ(model.completed(), 0);
    EXPECT_TRUE(model.doneIDs().empty());
    journey.navigate(3);
    journey.startCurrent();
    clock.advance(3s);
    // The timer was the first completed step and the page is the second, which reaches the
    // required two.
    journey.startCurrent();
    EXPECT_TRUE(model.celebrating());
    EXPECT_EQ(model.completed(), 2);

    // Finished: a late answer changes nothing; starting over begins again with nothing done.
    model.setChecked({0, 1});
    journey.submitChecklist();
    journey.tick();
    journey.next();
    EXPECT_EQ(model.completed(), 2);
    journey.startOver();
    EXPECT_EQ(model.index(), 0);
    EXPECT_FALSE(model.celebrating());
    EXPECT_TRUE(model.checked().empty());

    // Every step required: none can be skipped.
    model.setRequired(5);
    journey.skipCurrent();
    EXPECT_EQ(model.index(), 0);
}

TEST_F(DryRunTest, ASessionModelOrAnEmptyPreviewIsNeverChanged)
{
    QObject controller;
    model.setController(&controller);
    // Three words satisfy the first step, so the controller is the only reason left for refusing
    // the answer.
    model.setText(QStringLiteral("un deux trois"));
    journey.submitWriting();
    journey.startCurrent();
    journey.advance(true);
    EXPECT_EQ(model.index(), 0);
    EXPECT_EQ(model.completed(), 0);

    model.setController(nullptr);
    // With no controller but no steps either, index 0 points at nothing. Each action has to notice
    // that before it reads a step.
    model.setSteps({});
    for (const auto& act : std::initializer_list<std::function<void()>>{[&] { journey.startCurrent(); },
                                                                        [&] { journey.advance(true); },
                                                                        [&] { journey.skipCurrent(); },
                                                                        [&] { journey.next(); },
                                                                        [&] { journey.previous(); },
                                                                        [&] {
                                                                            journey.tick();
                                                                        }}) {
        act();
    }
    EXPECT_EQ(model.index(), 0);
    EXPECT_EQ(model.completed(), 0);
    EXPECT_FALSE(model.celebrating());
}

// Uses the page fixture with its store on disk, since the point is to prove that playing a preview
// writes nothing there.
class DryRunStoreTest : public PageFixture
{
protected:
    /// Every file of the store folder with its bytes.
    std::map<QString, QByteArray> files() const
    {
        std::map<QString, QByteArray> found;
        // Hidden files are listed too, so a leftover whose name starts with a dot would also show
        // as a difference.
        QDirIterator it(store->directory(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            // This is an EXPECT because the ASSERT macros return without a value and cannot be
            // used in a function that returns a map.
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            found[it.filePath()] = file.readAll();
        }
        return found;
    }
};

TEST_F(DryRunStoreTest, APlayedRitualLeavesTheStoreAsItWas)
{
    Step write = Step::make(StepKind::write, QStringLiteral("Écrire"));
    write.minWords = 2;
    Step app = Step::make(StepKind::openApp, QStringLiteral("Ouvrir"));
    app.bundleID = QStringLiteral("firefox");
    const AppState before = store->state();
    const std::map<QString, QByteArray> stored = files();
    // Two empty maps would compare equal and prove nothing, so there must be files to begin with.
    ASSERT_FALSE(stored.empty());

    model->showPreview({write, app}, QStringLiteral("Matin"), LockLook(), 0);
    LockModel* preview = model->sheets().preview();
    ASSERT_NE(preview, nullptr);
    PreviewJourney* journey = preview->previewJourney();
    ASSERT_NE(journey, nullptr);
    // Two words meet the minimum of two, so the writing step is accepted and the run moves on to
    // the application step, its last.
    preview->setText(QStringLiteral("deux mots"));
    journey->submitWriting();
    journey->startCurrent();
    EXPECT_TRUE(preview->celebrating());
    // Gives anything scheduled for later, by clock or by event loop, the chance to run before the
    // files are compared.
    fakeClock.advance(1min);
    QCoreApplication::processEvents();

    EXPECT_EQ(files(), stored);
    EXPECT_EQ(store->state(), before);
}
}  // namespace
