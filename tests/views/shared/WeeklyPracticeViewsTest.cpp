/*
 * Drives the weekly practice through its views: the cards of the today page, the review sheet, the
 * statistics week and the adjust and feedback sections, in film and classic style. The tests click
 * real buttons, then read the result in the store as well as in the widgets, so they cover the
 * whole path from view to model to saved data. They share one history, in which a step of 8
 * minutes is mostly skipped, and the proposal to halve it is applied and undone. Sheets close only
 * once events are handled, which is why their disappearance is waited for.
 */
#include "app/views/shared/practice/WeeklyPracticeViews.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "app/theme/AppPalette.h"
#include "app/viewmodels/pages/PageFlow.h"
#include "app/views/film/stats/StatsPage.h"
#include "app/views/film/today/TodayPage.h"
#include "app/views/kit/Disclosure.h"
#include "app/views/kit/PageKit.h"
#include "app/views/shared/PracticeAdjustSection.h"
#include "app/views/shared/PracticeFeedbackSection.h"
#include "app/views/shared/PracticeReportSection.h"
#include "app/views/shared/RitualPageFlow.h"
#include "core/json/Json.h"
#include "support/ReadableText.h"
#include "support/ViewState.h"
#include "support/WindowFixture.h"

using namespace Qt::StringLiterals;

namespace {

// Gives each test a window on the same ritual: a journal step kept up each morning and a breathing
// step mostly skipped, which is what the proposals are drawn from.
class WeeklyPracticeViewsTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        // Comes first, as configure() and progress() work on what the base class sets up.
        WindowFixture::SetUp();
        Step journal = Step::make(StepKind::write, u"Journal"_s);
        breathe = Step::make(StepKind::timer, u"Respirer"_s);
        // Halved, this gives the 4 minutes that the tests look for.
        breathe.minutes = 8;
        configure([&](Config& c) {
            c.enabled = true;
            // The order matters: the tests read the breathing step as steps[1].
            c.steps = {journal, breathe};
        });
        // Six mornings up to 2026-03-24, the breathing done on the first only, then two missed mornings.
        progress([&](AppState& s) {
            s.onboarded = true;
            for (int day = 19; day <= 24; ++day) {
                s.completedDays << u"2026-03-%1"_s.arg(day);
            }
            // The journal has a record for each of the six days, so only the breathing stands out
            // as skipped. Records are filed under the text of the step's id.
            s.stepDays[Json::uuidText(journal.id)] = s.completedDays;
            s.stepDays[Json::uuidText(breathe.id)] = {u"2026-03-19"_s};
        });
    }

    // Opens the today page at the stage that holds the summary and return cards. It gives null
    // when the page could not be opened, so callers assert on the result before using it. It can
    // be called again to come back to the page within one test.
    TodayPage* coaching()
    {
        auto* today = open<TodayPage>(Page::today);
        if (today != nullptr) {
            model->navigation().setPageFlow(Page::today, 3);
            // Lets the page settle on the chosen stage before its cards are read.
            QCoreApplication::processEvents();
        }
        return today;
    }

    Step breathe;
};

// Follows one proposal from the summary card to the review sheet, through its preview, into the
// store and back, then answers the feedback question and leaves by a page button. Each part needs
// the state left by the one before.
TEST_F(WeeklyPracticeViewsTest, TheTodaySummaryOpensTheReviewWhereAProposalIsAppliedAndUndone)
{
    TodayPage* today = coaching();
    ASSERT_NE(today, nullptr);
    EXPECT_TRUE(today->summaryCard().isVisible());
    EXPECT_FALSE(today->returnCard().isVisible());
    // The week's summary waits behind its title until the user opens it.
    EXPECT_FALSE(today->summaryCard().open().isVisible());
    QTest::mouseClick(&today->summaryCard().disclosure()->header(), Qt::LeftButton);
    EXPECT_TRUE(today->summaryCard().open().isVisible());
    EXPECT_EQ(today->summaryCard().open().shortcut(), QKeySequence(u"Ctrl+Shift+R"_s));
    QTest::mouseClick(&today->summaryCard().open(), Qt::LeftButton);
    EXPECT_TRUE(model->practice().practiceReview());
    PracticeReviewSheet* sheet = frame->practiceSheet();
    ASSERT_NE(sheet, nullptr);
    WeeklyPracticeSection& section = sheet->practice();
    EXPECT_EQ(
        section.nextText().text(),
        u"Essaie une semaine avec « Respirer » plus courte, puis regarde si tu reviens plus souvent."_s);
    // The first button opens the preview of the change and the last one opens a page; the tests
    // rely on these two positions.
    ASSERT_EQ(section.nextButtons().size(), 3);
    QTest::mouseClick(section.nextButtons()[0], Qt::LeftButton);
    AdjustmentPreviewSheet* preview = section.preview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->now().text(), u"8 minutes"_s);
    EXPECT_EQ(preview->next().text(), u"4 minutes"_s);
    QTest::mouseClick(&preview->applyButton(), Qt::LeftButton);
    // The preview goes once events are handled, so it is waited for before the store is read.
    EXPECT_TRUE(QTest::qWaitFor([&] { return section.preview() == nullptr; }));
    EXPECT_EQ(store->config().steps[1].minutes, 4);
    EXPECT_TRUE(section.experiment().isVisible());

    ASSERT_TRUE(section.undoButton().isVisible());
    EXPECT_TRUE(section.undoButton().isEnabled());
    QTest::mouseClick(&section.undoButton(), Qt::LeftButton);
    // Undoing puts the former 8 minutes back in the store, and the section then shows the restore
    // in place of the undo button.
    EXPECT_EQ(store->config().steps[1].minutes, 8);
    EXPECT_TRUE(section.restored().isVisible());
    EXPECT_FALSE(section.undoButton().isVisible());

    // An answer is kept in the progress and suggests its page.
    PracticeFeedbackSection& feedback = sheet->feedback();
    ASSERT_TRUE(feedback.isVisible());
    EXPECT_FALSE(feedback.nextStep().isVisible());
    // QComboBox emits activated for a user's choice and not for setCurrentIndex(), so the signal
    // is emitted by hand. The index is looked up from the data, which keeps the test free of the
    // order of the answers.
    feedback.friction().activated(feedback.friction().findData(u"duration"_s));
    EXPECT_EQ(store->state().betaFriction, u"duration"_s);
    ASSERT_TRUE(feedback.nextStep().isVisible());
    EXPECT_EQ(feedback.nextButton().text(), u"Revoir mon zelmar"_s);

    // A page button closes the sheet and opens the page.
    ASSERT_FALSE(section.nextButtons().isEmpty());
    QTest::mouseClick(section.nextButtons().last(), Qt::LeftButton);
    // The model drops the review at once, while the sheet itself takes a few events to go.
    EXPECT_FALSE(model->practice().practiceReview());
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame->practiceSheet() == nullptr; }));
}

// Makes and undoes a change in the statistics week, leaves that stage and returns. The restored
// message must then be gone, and the page must look as if it had just been built.
TEST_F(WeeklyPracticeViewsTest, TheStatisticsWeekSaysARestoreOnlyInTheViewOfTheStageWhereItWasMade)
{
    auto* stats = open<StatsPage>(Page::stats);
    ASSERT_NE(stats, nullptr);
    // Chooses a stage and returns the practice section in its content. The lookup gives null where
    // the stage has none, and the section must be asked for again after each change of stage.
    const auto showWeek = [&](int stage) {
        stats->model().flow().choose(stage);
        QCoreApplication::processEvents();
        return stats->flow().currentContent()->findChild<WeeklyPracticeSection*>();
    };
    WeeklyPracticeSection* section = showWeek(StatsModel::week);
    ASSERT_NE(section, nullptr);
    ASSERT_FALSE(section->nextButtons().isEmpty());
    QTest::mouseClick(section->nextButtons()[0], Qt::LeftButton);
    ASSERT_NE(section->preview(), nullptr);
    QTest::mouseClick(&section->preview()->applyButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return section->preview() == nullptr; }));
    QTest::mouseClick(&section->undoButton(), Qt::LeftButton);
    ASSERT_TRUE(section->restored().isVisible());

    showWeek(StatsModel::landmarks);
    section = showWeek(StatsModel::week);
    ASSERT_NE(section, nullptr);
    // isVisibleTo() asks whether the message would show if the page were shown, so a page hidden
    // for another reason cannot make this pass.
    EXPECT_FALSE(section->restored().isVisibleTo(stats));
    // A second page on the same context reads the same data but has no past of its own. Comparing
    // the two catches anything the first page kept from the earlier visit, not just the restored
    // message.
    StatsPage fresh(*context);
    fresh.model().flow().choose(StatsModel::week);
    QCoreApplication::processEvents();
    EXPECT_EQ(viewState(*stats->flow().currentContent()), viewState(*fresh.flow().currentContent()));
}

TEST_F(WeeklyPracticeViewsTest, AReturnAfterMissedMorningsShowsItsCardUntilLater)
{
    // Leaves a single completed morning, 2026-03-20, in place of the six: the gap after it is what
    // calls for the return card.
    progress([](AppState& s) { s.completedDays = {u"2026-03-20"_s}; });
    TodayPage* today = coaching();
    ASSERT_NE(today, nullptr);
    ASSERT_TRUE(today->returnCard().isVisible());
    EXPECT_TRUE(today->returnCard().lighter().isVisible());
    QTest::mouseClick(&today->returnCard().later(), Qt::LeftButton);
    EXPECT_FALSE(today->returnCard().isVisible());
    // "Plus tard" holds for this visit only: the next visit of the page asks again.
    ASSERT_NE(open<QWidget>(Page::journal), nullptr);
    // The page is the same object as before, so the card comes back because of the new visit and
    // not because the page was rebuilt.
    ASSERT_EQ(coaching(), today);
    EXPECT_TRUE(today->returnCard().isVisible());
}

TEST_F(WeeklyPracticeViewsTest, TheAdjustSectionHalvesASkippedStepInOneClick)
{
    // The section stands alone here, without page or sheet, on a model of its own. The model is
    // declared first so that it outlives the section that uses it.
    WeeklyPracticeModel practice(*context);
    PracticeAdjustSection section(practice, WindowStyle::film);
    section.resize(600, 400);
    section.show();
    ASSERT_TRUE(section.isVisible());
    // One button for two steps: the journal was done each morning, so only the breathing can be
    // halved.
    ASSERT_EQ(section.halveButtons().size(), 1);
    QTest::mouseClick(section.halveButtons()[0], Qt::LeftButton);
    // The condition is tried at once and then again as events are handled, so the test does not
    // depend on when the save reaches the store.
    EXPECT_TRUE(QTest::qWaitFor([&] { return store->config().steps[1].minutes == 4; }));
}

TEST_F(WeeklyPracticeViewsTest, TheClassicFeedbackSectionKeepsAnAnswerAndShowsItsSuggestion)
{
    WeeklyPracticeModel practice(*context);
    PracticeFeedbackSection section(practice, WindowStyle::classic);
    section.resize(600, 400);
    section.show();
    ASSERT_TRUE(section.isVisible());
    // The classic style draws the section in a group box, which tells it from the film style and
    // carries the title.
    ASSERT_NE(section.findChild<QGroupBox*>(), nullptr);
    EXPECT_EQ(section.findChild<QGroupBox*>()->title(), u"Ton expérience avec Zelmar"_s);
    EXPECT_FALSE(section.nextStep().isVisible());
    // Same way in as for the review sheet: the signal stands for the user's choice, and the answer
    // must reach the saved progress.
    section.friction().activated(section.friction().findData(u"duration"_s));
    EXPECT_EQ(store->state().betaFriction, u"duration"_s);
    ASSERT_TRUE(section.nextStep().isVisible());
    EXPECT_EQ(section.nextButton().text(), u"Revoir mon zelmar"_s);
}

TEST_F(WeeklyPracticeViewsTest, TheClassicAdjustSectionShowsItsTextsAndHalvesThroughTheSameModel)
{
    WeeklyPracticeModel practice(*context);
    PracticeAdjustSection section(practice, WindowStyle::classic);
    section.resize(600, 400);
    section.show();
    ASSERT_TRUE(section.isVisible());
    ASSERT_NE(section.findChild<QGroupBox*>(), nullptr);
    EXPECT_EQ(section.findChild<QGroupBox*>()->title(), u"Pour ajuster"_s);
    // The label is held against the model's own text rather than a fixed sentence; when the model
    // has none, the label must be empty.
    EXPECT_EQ(section.realLength().text(), practice.realLengthText().value_or(QString()));
    ASSERT_EQ(section.halveButtons().size(), 1);
    EXPECT_EQ(section.halveButtons()[0]->text(), u"La raccourcir de moitié"_s);
    QTest::mouseClick(section.halveButtons()[0], Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return store->config().steps[1].minutes == 4; }));
}

// Runs the same apply and undo as the film sheet, with the sheet opened from the model instead of
// from the today card. It also checks the boxes, their titles and how the sheet reads in light and
// dark.
TEST_F(WeeklyPracticeViewsTest, TheClassicReviewSheetAppliesAndUndoesThroughTheSameModel)
{
    Config draft = model->settingsDraft().draft();
    // The value that selects the classic layout. It is set before the review opens, so that the
    // sheet is made in that style.
    draft.appStyle = u"macos"_s;
    model->settingsDraft().setDraft(draft);
    QCoreApplication::processEvents();
    model->practice().setPracticeReview(true);
    PracticeReviewSheet* sheet = frame->practiceSheet();
    ASSERT_NE(sheet, nullptr);
    WeeklyPracticeSection& section = sheet->practice();
    // The cast gives null for anything but a group box, so the assertions below check the style as
    // well as the pointers.
    const auto* week = qobject_cast<QGroupBox*>(&section.week());
    const auto* undo = qobject_cast<QGroupBox*>(&section.undoSection());
    ASSERT_NE(week, nullptr) << "the classic layout's sheet draws its practice in boxes";
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(week->title(), u"Tes sept derniers jours"_s);
    EXPECT_EQ(undo->title(), u"Ton dernier ajustement"_s);
    ASSERT_NE(sheet->report().findChild<QGroupBox*>(), nullptr) << "the classic layout's sheet holds a box";
    EXPECT_EQ(sheet->report().findChild<QGroupBox*>()->title(), u"Aider Zelmar"_s);
    EXPECT_EQ(
        section.nextText().text(),
        u"Essaie une semaine avec « Respirer » plus courte, puis regarde si tu reviens plus souvent."_s);
    ASSERT_EQ(section.nextButtons().size(), 3);
    EXPECT_EQ(section.nextButtons()[0]->text(), u"Voir le changement proposé"_s);

    QTest::mouseClick(section.nextButtons()[0], Qt::LeftButton);
    AdjustmentPreviewSheet* preview = section.preview();
    ASSERT_NE(preview, nullptr);
    QTest::mouseClick(&preview->applyButton(), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return section.preview() == nullptr; }));
    EXPECT_EQ(store->config().steps[1].minutes, 4);
    // The week's box says what its proposals and its measure of the change can and cannot tell.
    const auto says = [&](const QString& start) {
        for (const QLabel* label : section.week().findChildren<QLabel*>()) {
            if (label->isVisible() && label->text().startsWith(start)) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(says(u"Les propositions utilisent les sept derniers jours."_s));
    EXPECT_TRUE(says(u"Ce sont des observations, pas une preuve de causalité."_s));
    ASSERT_TRUE(section.undoButton().isVisible());
    QTest::mouseClick(&section.undoButton(), Qt::LeftButton);
    EXPECT_EQ(store->config().steps[1].minutes, 8);
    EXPECT_TRUE(section.restored().isVisible());
    EXPECT_FALSE(section.undoButton().isVisible());

    for (const bool dark : {false, true}) {
        const QString look = dark ? u"dark"_s : u"light"_s;
        // The sheet is given its palette directly, so the window behind it keeps its own.
        sheet->setPalette(AppPalette::make(look, u"system"_s, QPalette()));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
        EXPECT_TRUE(readsCleanly(*sheet, u"practice/classic-review-%1"_s.arg(look)));
    }

    // A page button closes the sheet before the page changes.
    QTest::mouseClick(section.nextButtons().last(), Qt::LeftButton);
    EXPECT_FALSE(model->practice().practiceReview());
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame->practiceSheet() == nullptr; }));
}

// Looks at three surfaces in turn, the today page, the review and the preview, at each window size
// in light and dark. Each turn opens both sheets afresh and must close them again before the next.
TEST_F(WeeklyPracticeViewsTest, ScreenshotsOfTheTodayCardsTheReviewAndThePreviewInLightAndDark)
{
    TodayPage* today = coaching();
    ASSERT_NE(today, nullptr);
    // Opened, so that the week's summary is looked at too.
    today->summaryCard().disclosure()->setExpanded(true);
    for (const QSize& size : windowSizes()) {
        resizeWindow(size);
        for (const bool dark : {false, true}) {
            const QString look = dark ? u"dark"_s : u"light"_s;
            const QPalette palette = AppPalette::make(look, u"system"_s, QPalette());
            // The palette is set on the window, then on each sheet as it opens, so that all three
            // are looked at in the same colours.
            frame->setPalette(palette);
            EXPECT_TRUE(readsCleanly(*today, atSize(size, u"practice/today-%1"_s.arg(look))));

            model->practice().setPracticeReview(true);
            PracticeReviewSheet* sheet = frame->practiceSheet();
            ASSERT_NE(sheet, nullptr);
            sheet->setPalette(palette);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
            EXPECT_TRUE(readsCleanly(*sheet, atSize(size, u"practice/review-%1"_s.arg(look))));

            // Opened through the sheet's model instead of its button, since this test is about the
            // look and not the click.
            sheet->model().showProposal();
            AdjustmentPreviewSheet* preview = sheet->practice().preview();
            ASSERT_NE(preview, nullptr);
            preview->setPalette(palette);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(preview));
            EXPECT_TRUE(readsCleanly(*preview, atSize(size, u"practice/preview-%1"_s.arg(look))));
            // The preview is closed first and waited for, then the review under it. Otherwise the
            // next turn could find the sheets of this one, in the former size and colours.
            QTest::keyClick(preview, Qt::Key_Escape);
            EXPECT_TRUE(QTest::qWaitFor([&] { return sheet->practice().preview() == nullptr; }));
            model->practice().setPracticeReview(false);
            EXPECT_TRUE(QTest::qWaitFor([&] { return frame->practiceSheet() == nullptr; }));
        }
    }
    // Gives the window back its default palette after the last dark turn.
    frame->setPalette(QPalette());
}

}  // namespace
