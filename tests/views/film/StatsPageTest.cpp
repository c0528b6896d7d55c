/*
 * Checks the statistics page with an empty store and with two years of records: what its stages
 * show, where its flow leads, and how its rows and chart follow the shared models. Tests open the
 * page through the fixture and move it with show(), which goes through the page's own flow model.
 * Choosing a step or a bar writes to the ritual editor or to the navigation, and the sheet or the
 * fading of the bars follows from there. Other tests check that rows survive an update and that a
 * revisited stage matches a fresh page.
 */
#include "app/views/film/stats/StatsPage.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "app/theme/AppPalette.h"
#include "app/viewmodels/pages/PageFlow.h"
#include "app/views/kit/Disclosure.h"
#include "app/views/kit/EmptyStateView.h"
#include "app/views/kit/PageKit.h"
#include "app/views/shared/PracticeFeedbackSection.h"
#include "app/views/shared/PracticeReportSection.h"
#include "app/views/shared/RitualPageFlow.h"
#include "app/views/shared/stats/StatsViews.h"
#include "support/ReadableText.h"
#include "support/ViewState.h"
#include "views/shared/StatsFixture.h"

using namespace Qt::StringLiterals;

namespace {

class StatsPageTest : public StatsFixture
{
protected:
    // Takes the page as an argument because tests open it more than once. The stage number is also
    // the index in the stacked widget. A failed assertion ends this helper but not the calling
    // test.
    void show(StatsPage& page, int stage)
    {
        page.model().flow().choose(stage);
        QCoreApplication::processEvents();
        ASSERT_EQ(page.flow().stages().currentIndex(), stage);
    }
};

TEST_F(StatsPageTest, AnEmptyStoreShowsTheEmptyRowsAndTheFlowEndsOnToday)
{
    StatsPage* page = open<StatsPage>(Page::stats);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->flow().stages().currentIndex(), 0);
    // isVisibleTo() asks whether the widget would show if the page did, so the answer does not
    // depend on the window being on screen.
    EXPECT_TRUE(page->emptyState().isVisibleTo(page));
    show(*page, StatsModel::adjust);
    EXPECT_TRUE(page->noAdjustment().isVisibleTo(page));
    show(*page, StatsModel::report);
    EXPECT_TRUE(page->reportGuard().isVisibleTo(page));
    show(*page, StatsModel::nights);
    EXPECT_TRUE(page->noNights().isVisibleTo(page));
    EXPECT_FALSE(page->nights().isVisibleTo(page));
    show(*page, StatsModel::steps);
    // The step rows come from the configuration, not from records, so an empty store still lists
    // one button for each configured step.
    EXPECT_EQ(page->stepButtons().size(), static_cast<qsizetype>(store->config().steps.size()));
    show(*page, StatsModel::screenTime);
    EXPECT_TRUE(page->noUsage().isVisibleTo(page));
    EXPECT_EQ(page->appRows(), 0);
    EXPECT_EQ(page->todayDuration().text(), u"0 min"_s);

    // Screen time is the last stage: going forward from it leaves for today's page and puts this
    // page's flow back to its start.
    QTest::mouseClick(&page->flow().forward(), Qt::LeftButton);
    EXPECT_EQ(model->navigation().page(), Page::today);
    EXPECT_EQ(model->navigation().pageFlow(Page::stats), 0);

    page = open<StatsPage>(Page::stats);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->flow().stages().currentIndex(), 0);
    // The empty state's button leads to the ritual page, where there is something to begin.
    QTest::mouseClick(&page->emptyState().button(), Qt::LeftButton);
    EXPECT_EQ(model->navigation().page(), Page::ritual);
}

TEST_F(StatsPageTest, TheReportStageAsksAboutTheExperienceBeforeOfferingTheReport)
{
    // Written before the page opens, so the report stage is built for a person already past the
    // introduction.
    progress([](AppState& s) { s.onboarded = true; });
    StatsPage* page = open<StatsPage>(Page::stats);
    ASSERT_NE(page, nullptr);
    show(*page, StatsModel::report);
    // Looked up in the current stage's content alone, so sections placed on another stage would
    // not be found.
    auto* feedback = page->flow().currentContent()->findChild<PracticeFeedbackSection*>();
    auto* report = page->flow().currentContent()->findChild<PracticeReportSection*>();
    ASSERT_NE(feedback, nullptr);
    ASSERT_NE(report, nullptr);
    ASSERT_TRUE(feedback->isVisible());
    // Both positions are mapped into the page to share one origin. The smaller y is the higher
    // one, so the question stands above the report.
    EXPECT_LT(feedback->mapTo(page, QPoint()).y(), report->mapTo(page, QPoint()).y());

    // An answer is kept in the progress, as from the review sheet.
    feedback->friction().activated(feedback->friction().findData(u"duration"_s));
    // The state holds the choice's key, not the text the box displays for it.
    EXPECT_EQ(store->state().betaFriction, u"duration"_s);
}

TEST_F(StatsPageTest, TwoYearsOfRecordsFillTheStagesTheChartAndTheStepSheet)
{
    twoYears();
    StatsPage* page = open<StatsPage>(Page::stats);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->emptyState().isVisibleTo(page));
    show(*page, StatsModel::rituals);
    EXPECT_TRUE(page->folders().isVisibleTo(page));
    show(*page, StatsModel::nights);
    EXPECT_TRUE(page->nights().isVisibleTo(page));
    show(*page, StatsModel::progress);
    // Twelve weeks of seven days make 84 cells, and the last of them is today.
    EXPECT_EQ(page->calendar().cells().size(), 84U);
    EXPECT_EQ(page->calendar().cells().back()->toolTip(), page->model().ritualToday());
    // The twelve weeks span most of their card, not a corner of it.
    const QWidget* last = page->calendar().cells().back();
    // The right edge of the last cell, in the calendar's coordinates. In a calendar 600 pixels
    // wide it must lie beyond 450.
    const int spanned = last->mapTo(&page->calendar(), QPoint(last->width(), 0)).x();
    EXPECT_GT(spanned, page->calendar().width() * 3 / 4) << spanned << " of " << page->calendar().width();

    show(*page, StatsModel::steps);
    ASSERT_EQ(page->stepButtons().size(), 3);
    // The click stores the step's id in the ritual editor, and the sheet is shown for that id.
    QTest::mouseClick(page->stepButtons()[0], Qt::LeftButton);
    ASSERT_TRUE(model->ritualEditor().statsStepID().has_value());
    EXPECT_EQ(*model->ritualEditor().statsStepID(), store->config().steps[0].id);
    QDialog* sheet = page->stepSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(sheet));
    // Dismissing the sheet must also clear the id, or the model would still name a step with no
    // sheet open.
    sheet->reject();
    EXPECT_FALSE(model->ritualEditor().statsStepID().has_value());
    // The other direction: setting the id in the model opens the sheet without a click, and
    // clearing it closes it. Both take effect through the event loop, hence the waits, and the
    // sheet is fetched anew on each try because it may not exist yet.
    model->ritualEditor().setStatsStepID(store->config().steps[1].id);
    EXPECT_TRUE(QTest::qWaitFor([&] {
        QDialog* reopened = page->stepSheet();
        return reopened != nullptr && reopened->isVisible();
    }));
    model->ritualEditor().setStatsStepID(std::nullopt);
    EXPECT_TRUE(QTest::qWaitFor([&] { return page->stepSheet() == nullptr; }));

    show(*page, StatsModel::screenTime);
    EXPECT_EQ(page->appRows(), 6);
    EXPECT_FALSE(page->noUsage().isVisibleTo(page));
    // A click on a bar selects its day in the navigation. The other bars fade and the note
    // appears; a second click on the same bar undoes it.
    page->chart().clickBar(3);
    ASSERT_TRUE(model->navigation().selectedDay().has_value());
    QCoreApplication::processEvents();
    EXPECT_TRUE(page->chart().barFaded(0));  // faded
    EXPECT_FALSE(page->chart().barFaded(3));
    EXPECT_TRUE(page->chart().annotation().isVisibleTo(page));
    page->chart().clickBar(3);
    EXPECT_FALSE(model->navigation().selectedDay().has_value());
    EXPECT_FALSE(page->chart().barFaded(0));
}

TEST_F(StatsPageTest, AStepRowKeepsTheKeyboardThroughItsSheetAndARename)
{
    twoYears();
    StatsPage* page = open<StatsPage>(Page::stats);
    ASSERT_NE(page, nullptr);
    show(*page, StatsModel::steps);
    ASSERT_EQ(page->stepButtons().size(), 3);
    // Qt reports a focused widget just for the active window, so the focus checks need the window
    // in front.
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    // A QPointer turns null when its button is destroyed, so a rebuilt row is caught instead of
    // leaving a dangling pointer.
    QPointer<QAbstractButton> second = page->stepButtons()[1];
    second->setFocus(Qt::TabFocusReason);

    // Opened from the keyboard: the row that opened the sheet is still there when it closes, with the focus.
    QTest::keyClick(second.data(), Qt::Key_Space);
    ASSERT_TRUE(model->ritualEditor().statsStepID().has_value());
    EXPECT_EQ(*model->ritualEditor().statsStepID(), store->config().steps[1].id);
    QDialog* sheet = page->stepSheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
    sheet->reject();
    // Checked before the address comparison below: the same button must have lived through the
    // sheet opening and closing.
    ASSERT_TRUE(second) << "the row was rebuilt";
    EXPECT_EQ(page->stepButtons()[1], second.data());
    // The window comes back to the front as a window manager would bring it.
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    EXPECT_EQ(QApplication::focusWidget(), second.data());

    // A step renamed: its row shows the new name in the same button, the focus still on it.
    configure([](Config& c) { c.steps[1].title = u"Souffler"_s; });
    // The accessible name goes on after the title, so the comma marks where the title ends.
    // Testing the pointer first lets the wait fail cleanly if the row is destroyed.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return second && second->accessibleName().startsWith(u"Souffler, "_s); }));
    ASSERT_TRUE(second);
    EXPECT_EQ(page->stepButtons()[1], second.data());
    EXPECT_EQ(QApplication::focusWidget(), second.data());
}

TEST_F(StatsPageTest, AFolderLineIsKeptThroughAnUpdate)
{
    twoYears();
    StatsPage* page = open<StatsPage>(Page::stats);
    ASSERT_NE(page, nullptr);
    show(*page, StatsModel::rituals);
    const KeptLines kept = keptLines(*page);
    // Makes sure there is a line to follow before the rename, so the check cannot pass on nothing.
    ASSERT_TRUE(kept.reading);
    expectKeptThroughARename(kept);
}

TEST_F(StatsPageTest, ScreenshotsOfEachStageEmptyAndWithTwoYearsInLightAndDark)
{
    // Empty has to come first: the two years stay in the store once written.
    for (const bool filled : {false, true}) {
        if (filled) {
            twoYears();
        }
        StatsPage* page = open<StatsPage>(Page::stats);
        ASSERT_NE(page, nullptr);
        for (const QSize& size : windowSizes()) {
            resizeWindow(size);
            for (const bool dark : {false, true}) {
                const QString look = dark ? u"dark"_s : u"light"_s;
                frame->setPalette(AppPalette::make(look, u"system"_s, QPalette()));
                for (int stage = StatsModel::landmarks; stage <= StatsModel::screenTime; ++stage) {
                    show(*page, stage);
                    if (stage == StatsModel::rituals) {
                        // Opens the folded part so that its text is checked for readability as
                        // well.
                        page->ritualDetails().setExpanded(true);
                    }
                    // Keeps the pictures apart by content, stage and appearance, as in
                    // "stats/years-2-dark".
                    const QString name =
                        u"stats/%1-%2-%3"_s.arg(filled ? u"years"_s : u"empty"_s).arg(stage).arg(look);
                    EXPECT_TRUE(readsCleanly(*page, atSize(size, name))) << name.toStdString();
                }
            }
        }
        frame->setPalette(QPalette());
    }
}

TEST_F(StatsPageTest, AStageTheFlowComesBackToShowsWhatAFreshPageShows)
{
    StatsPage* page = open<StatsPage>(Page::stats);
    ASSERT_NE(page, nullptr);
    for (int stage = StatsModel::landmarks; stage <= StatsModel::screenTime; ++stage) {
        SCOPED_TRACE(stage);
        show(*page, stage);
        putAwayAText(*page->flow().currentContent());
        // Leaves for a different stage in each case: landmarks goes by way of the last stage, the
        // others by way of landmarks.
        show(*page, stage == StatsModel::landmarks ? StatsModel::screenTime : StatsModel::landmarks);
        show(*page, stage);
        // A second page on the same context opens on the stage just shown and serves as the
        // reference. A difference means the revisited stage kept something from before.
        StatsPage fresh(*context);
        QCoreApplication::processEvents();
        ASSERT_EQ(fresh.flow().stages().currentIndex(), stage);
        EXPECT_EQ(viewState(*page->flow().currentContent()), viewState(*fresh.flow().currentContent()));
    }
}

}  // namespace
