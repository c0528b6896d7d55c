/*
 * Puts the today page through its life in a real main window: settings and progress are stored,
 * the page is opened, and its widgets are clicked, typed into and read. The fixture stores a known
 * morning before opening the page, so each test starts from the same state and changes it through
 * configure, progress or the navigation model. Time comes from a fake clock, so countdowns and
 * delays need no real waiting. A stage's widgets do not exist before the flow first moves to it,
 * so tests of a later stage set the flow, process events, and then look for widgets.
 */
#include "app/views/film/today/TodayPage.h"

#include <functional>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "app/viewmodels/pages/PageFlow.h"
#include "app/viewmodels/pages/activation/ActivationReview.h"
#include "app/viewmodels/pages/today/ReadinessModel.h"
#include "app/views/film/FilmDashboard.h"
#include "app/views/film/activation/ActivationReviewSheet.h"
#include "app/views/film/today/WeekCard.h"
#include "app/views/kit/Disclosure.h"
#include "app/views/kit/EmptyStateView.h"
#include "app/views/kit/FlowControls.h"
#include "app/views/kit/PageKit.h"
#include "app/views/shared/RitualPageFlow.h"
#include "app/views/shared/StepBadges.h"
#include "app/views/shared/StreakRing.h"
#include "app/views/shared/practice/WeeklyPracticeViews.h"
#include "app/views/shared/today/TodayStatusCard.h"
#include "core/policy/Rituals.h"
#include "support/DarkPalette.h"
#include "support/ReadableText.h"
#include "support/ViewState.h"
#include "support/WindowFixture.h"

using namespace std::chrono_literals;

namespace {

// SetUp stores only the salted hash of this code; the test that switches the lock off types the
// code itself. Both must use this constant, or the code typed there would no longer match the
// stored hash.
const QString emergencyCode = QStringLiteral("lune-9");

class TodayPageTest : public WindowFixture
{
protected:
    // Stores the settings and progress before opening the page, so the page is first built from
    // them rather than from defaults.
    void SetUp() override
    {
        WindowFixture::SetUp();
        // 07:40 lies after the 06:30 reset stored below, so the current day is 28 March and not
        // still the 27th.
        at(QDateTime(QDate(2026, 3, 28), QTime(7, 40)));
        configure([](Config& c) {
            c.enabled = false;
            c.resetHour = 6;
            c.resetMinute = 30;
            c.emergencySalt = QStringLiteral("SEL");
            // The hash takes in the salt, so the salt has to be assigned on the line before;
            // hashing first would use the old one.
            c.emergencyCodeHash = quickHash(emergencyCode, c.emergencySalt);
            Step lines = Step::make(StepKind::bullets, QStringLiteral("Trois intentions"));
            lines.items = {QStringLiteral("un"), QStringLiteral("deux"), QStringLiteral("trois")};
            Step breathe = Step::make(StepKind::timer, QStringLiteral("Respirer"));
            breathe.minutes = 3;
            // Three steps of different kinds. The test of the morning moved later counts three
            // progress rows, so a step added here changes that number.
            c.steps = {Step::defaultWrite(), lines, breathe};
        });
        // The trial has passed and the 25th and 26th are done, which leaves the 27th and today
        // open. Tests that need a first run or a longer gap overwrite these fields.
        progress([&](AppState& s) {
            s.trialPassed = true;
            s.firstLaunch = QDateTime(QDate(2026, 3, 20), QTime(9, 0), zone);
            s.completedDays = {QStringLiteral("2026-03-25"), QStringLiteral("2026-03-26")};
        });
        page = open<TodayPage>(Page::today);
        // A fatal failure in SetUp keeps the test body from running, so the tests use the page
        // without checking it again.
        ASSERT_NE(page, nullptr);
    }

    TodayPage* page = nullptr;
};

TEST_F(TodayPageTest, TodayIsReachableFromThePageListAndFollowsChangesMadeElsewhere)
{
    EXPECT_EQ(frame->detail().currentWidget(), page);
    ASSERT_NE(page->card().lockTime(), nullptr);
    // The label is the stored 6 and 30, each padded to two digits.
    EXPECT_EQ(page->card().lockTime()->text(), QStringLiteral("06:30"));
    EXPECT_EQ(page->card().ritualName().text(), QStringLiteral("Zelmar du matin"));
    ASSERT_NE(page->card().steps(), nullptr);
    EXPECT_TRUE(page->card().steps()->isVisible());

    // Away and back through the list: the same page, on its first stage.
    page->model().flow().forward();
    ASSERT_NE(open<QWidget>(Page::stats), nullptr);
    EXPECT_EQ(open<TodayPage>(Page::today), page);
    // The forward() call above had moved the flow on; reopening the page from the list puts it
    // back at index 0.
    EXPECT_EQ(page->flow().stages().currentIndex(), 0);

    // The tray or a second window changes the stored settings: the page shows it without a restart.
    Config elsewhere = store->config();
    // Only the hour changes, so the stored minute 30 stays and the card must read 13:30.
    elsewhere.resetHour = 13;
    elsewhere.steps.clear();
    ASSERT_TRUE(store->update(elsewhere));
    EXPECT_EQ(page->card().lockTime()->text(), QStringLiteral("13:30"));
    // With its steps gone the ritual also loses its name on the card: the title falls back from
    // the morning wording to a general one.
    EXPECT_EQ(page->card().ritualName().text(), QStringLiteral("Ton zelmar"));
    // steps() returns either the list of rows or an empty state, so the type of the widget tells
    // which one is shown. It is asked for again here because the widget read before the change
    // need not be the current one.
    EXPECT_NE(qobject_cast<EmptyStateView*>(page->card().steps()), nullptr);
}

// Done at 07:05, then the morning moved to 11:00: until then the moment lies in the day before under the new
// time, yet the card says the day is unlocked, and its steps show what that morning did.
TEST_F(TodayPageTest, AMorningDoneThenMovedLaterKeepsItsStepsDone)
{
    const QString day = QStringLiteral("2026-03-28");
    configure([](Config& c) { c.enabled = true; });
    progress([&](AppState& s) {
        s.lastUnlockedDay = day;
        s.unlockedAt = QDateTime(QDate(2026, 3, 28), QTime(7, 5), zone);
        s.completedDays.append(day);
        // Step ids are read back from the store, so the recorded steps are those of the ritual the
        // page shows.
        for (const Step& step : store->config().steps) {
            s.recordStep(step.id, day);
        }
    });
    // The clock stands at 07:40, before the new 11:00. Counted from 11:00 to 11:00, both now and
    // the unlock at 07:05 belong to 27 March, while the progress was recorded under the 28th.
    configure([](Config& c) {
        c.resetHour = 11;
        c.resetMinute = 0;
    });
    EXPECT_TRUE(page->model().cardState().unlocked);
    ASSERT_NE(page->card().steps(), nullptr);
    // The rows are collected after the time has moved, so they are the ones drawn under the new
    // setting.
    const QList<StepProgressRow*> rows = page->card().steps()->findChildren<StepProgressRow*>();
    ASSERT_EQ(rows.size(), 3);
    for (const StepProgressRow* row : rows) {
        // The done state is read from the accessible description, so this also covers what a
        // screen reader is given. The row's name is added to the failure message to tell which
        // step is wrong.
        EXPECT_EQ(row->accessibleDescription(), QStringLiteral("Fait"))
            << row->accessibleName().toStdString();
    }
}

TEST_F(TodayPageTest, TheCountdownMovesEveryThirtySecondsOfTheClock)
{
    configure([](Config& c) { c.enabled = true; });
    progress([&](AppState& s) {
        s.lastUnlockedDay = QStringLiteral("2026-03-28");
        s.unlockedAt = fakeClock.now();
    });
    // From 07:40 to 06:30 the next day is 22 h 50 min by the wall clock. One hour less is expected
    // because European summer time begins in the night to 29 March 2026 and skips an hour; a plain
    // difference of clock times would fail here.
    EXPECT_EQ(page->card().remaining().text(), QStringLiteral("21 h 50 min"));
    fakeClock.advance(29s);
    EXPECT_EQ(page->card().remaining().text(), QStringLiteral("21 h 50 min"));
    // 29 s and 31 s make one full minute, so the text drops from 50 to 49. The check after 29 s
    // shows that it does not change early.
    fakeClock.advance(31s);
    EXPECT_EQ(page->card().remaining().text(), QStringLiteral("21 h 49 min"));
    EXPECT_GT(page->card().progress(), 0.0);
    EXPECT_TRUE(page->card().relockButton().isVisible());
}

// Follows the switch both ways. Going on must pass through the review sheet, going off through the
// code panel, and in both directions the stored setting decides what the switch shows.
TEST_F(TodayPageTest, TheSwitchGoesOnThroughTheReviewAndOffWithTheCode)
{
    TodayStatusCard& card = page->card();
    EXPECT_FALSE(card.switchButton().isChecked());
    QTest::mouseClick(&card.switchButton(), Qt::LeftButton);
    ActivationReviewSheet* sheet = frame->activationSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->time().text(), QStringLiteral("06:30"));
    EXPECT_TRUE(sheet->confirmButton().isEnabled());
    QTest::mouseClick(&sheet->confirmButton(), Qt::LeftButton);
    EXPECT_TRUE(store->config().enabled);
    EXPECT_FALSE(model->commitment().activationReview());
    // The window no longer hands out a sheet once it is confirmed, so the local sheet pointer must
    // not be used from here on.
    EXPECT_EQ(frame->activationSheet(), nullptr);
    EXPECT_TRUE(card.switchButton().isChecked());

    // Off: the panel asks for the code; Return confirms.
    QTest::mouseClick(&card.switchButton(), Qt::LeftButton);
    EXPECT_TRUE(card.disablePanel().isVisible());
    // The click has only opened the panel. The lock is still on in the store, so the switch must
    // stay checked until a correct code is given.
    EXPECT_TRUE(card.switchButton().isChecked());
    QTest::keyClicks(&card.codeField(), QStringLiteral("faux"));
    QTest::keyClick(&card.codeField(), Qt::Key_Return);
    EXPECT_EQ(card.disableLine().text(), QStringLiteral("Code incorrect."));
    // The field is emptied after a wrong code. The right code typed below therefore stands alone
    // instead of being appended to the wrong one.
    EXPECT_EQ(card.codeField().text(), QString());
    fakeClock.advance(10s);
    QTest::keyClicks(&card.codeField(), emergencyCode);
    // The wrong code was confirmed with Return and this one with the button, so both ways of
    // confirming are exercised.
    QTest::mouseClick(&card.disableButton(), Qt::LeftButton);
    EXPECT_FALSE(store->config().enabled);
    EXPECT_FALSE(card.disablePanel().isVisible());
    EXPECT_FALSE(card.switchButton().isChecked());
}

// Opens the review twice, once by the switch and once by the seven o'clock shortcut, and leaves it
// each time without confirming: the stored setting must stay off.
TEST_F(TodayPageTest, TheReviewClosesWithoutStoringAndItsButtonsLeadAway)
{
    QTest::mouseClick(&page->card().switchButton(), Qt::LeftButton);
    ActivationReviewSheet* sheet = frame->activationSheet();
    ASSERT_NE(sheet, nullptr);
    QTest::keyClick(sheet, Qt::Key_Escape);
    EXPECT_FALSE(model->commitment().activationReview());
    EXPECT_FALSE(store->config().enabled);

    page->model().prepareAtSeven();
    ASSERT_NE(frame->activationSheet(), nullptr);
    // The sheet shows the proposed 07:00 although the stored time is 06:30: a proposal lives in
    // the review until it is confirmed.
    EXPECT_EQ(frame->activationSheet()->time().text(), QStringLiteral("07:00"));
    QPushButton* review = frame->activationSheet()->button(QStringLiteral("Revoir mes réglages"));
    ASSERT_NE(review, nullptr);
    QTest::mouseClick(review, Qt::LeftButton);
    EXPECT_EQ(model->navigation().page(), Page::schedule);
    EXPECT_FALSE(store->config().enabled);
}

TEST_F(TodayPageTest, TheCardLeadsToTheEditorTheTemplatesAndThePreview)
{
    QTest::mouseClick(&page->card().previewButton(), Qt::LeftButton);
    ASSERT_NE(model->sheets().preview(), nullptr);
    EXPECT_EQ(model->looks().previewTitle(), QStringLiteral("Mon zelmar"));
    // The preview is taken down again before the next click, so the edit button is tried from the
    // plain page.
    model->sheets().setPreview(nullptr);
    QTest::mouseClick(&page->card().editButton(), Qt::LeftButton);
    EXPECT_EQ(model->navigation().page(), Page::ritual);
    // The edit button has led to another page; the today page must be current again before its
    // templates button is clicked.
    open<TodayPage>(Page::today);
    QTest::mouseClick(&page->card().templatesButton(), Qt::LeftButton);
    EXPECT_EQ(model->navigation().page(), Page::templates);
}

TEST_F(TodayPageTest, TheDayShowsTheNextActionCardOnlyWhileTheApplicationHasOne)
{
    // The checks below compare x positions, so the window is made wide enough for the two cards to
    // stand side by side. In one column both would have x 0.
    frame->resize(MainFrame::maxWidth, 900);
    model->navigation().setPageFlow(Page::today, 2);
    QCoreApplication::processEvents();
    EXPECT_FALSE(page->nextAction().isVisible());
    // The week card takes the first cell rather than leaving an empty one.
    EXPECT_EQ(page->week().x(), 0);

    // The next action is handed to the window once the page is built.
    QObject nextAction;
    // A bare QObject will do: the test only needs the application to have a next action, not one
    // that does anything.
    model->setNextAction(&nextAction);
    QCoreApplication::processEvents();
    EXPECT_TRUE(page->nextAction().isVisible());
    EXPECT_EQ(page->nextAction().x(), 0);
    EXPECT_GT(page->week().x(), 0);
    // The object is local and dies before the fixture does, so the model has to let go of it
    // first.
    model->setNextAction(nullptr);
}

TEST_F(TodayPageTest, TheTrialOfTheLockSaysWhereTheLockIsNotGuaranteed)
{
    // The caveat label belongs to stage 1 and is created with it; without this move findChild
    // would return null.
    model->navigation().setPageFlow(Page::today, 1);
    QCoreApplication::processEvents();
    progress([](AppState& s) { s.trialPassed = false; });
    auto* caveat = page->findChild<QLabel*>(QStringLiteral("trialCaveat"));
    ASSERT_NE(caveat, nullptr);
    // isHidden() asks about the label's own flag and not about its ancestors, so the result does
    // not depend on whether the stage around it is on screen.
    EXPECT_TRUE(caveat->isHidden());
    context->lockGuaranteed = [] {
        return false;
    };
    // Replacing the function above announces nothing by itself. A change of progress makes the
    // page ask it again, and only then can the caveat appear.
    progress([](AppState& s) { s.completedDays.clear(); });
    EXPECT_FALSE(caveat->isHidden());
    EXPECT_EQ(caveat->text(), ReadinessModel::lockNotGuaranteed());
}

TEST_F(TodayPageTest, AStageIsBuiltWhenTheFlowFirstMovesToItAndShowsTheStateOfThatMoment)
{
    ASSERT_EQ(page->flow().stages().currentIndex(), 0);
    EXPECT_TRUE(page->built(0));
    for (const int stage : {1, 2, 3}) {
        EXPECT_FALSE(page->built(stage)) << stage;
    }
    // Looking for the widgets themselves confirms what built() reports: nothing of the later
    // stages exists yet.
    EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("trialCaveat")), nullptr);
    EXPECT_EQ(page->findChild<WeekCard*>(), nullptr);

    // Changes while the stages are not built yet: the page follows them without the stages' widgets.
    context->lockGuaranteed = [] {
        return false;
    };
    // These changes reach the page while stages 1 and 2 have no widgets. They must neither fail
    // nor build a stage, and must show once the stage is built.
    progress([](AppState& s) { s.trialPassed = false; });
    QObject nextAction;
    model->setNextAction(&nextAction);
    QCoreApplication::processEvents();
    EXPECT_FALSE(page->built(1));
    EXPECT_FALSE(page->built(2));

    model->navigation().setPageFlow(Page::today, 1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(page->built(1));
    // A move builds the stage it goes to and no other, so stage 2 is still waiting.
    EXPECT_FALSE(page->built(2));
    auto* caveat = page->findChild<QLabel*>(QStringLiteral("trialCaveat"));
    ASSERT_NE(caveat, nullptr);
    EXPECT_TRUE(caveat->isVisible());
    EXPECT_EQ(caveat->text(), ReadinessModel::lockNotGuaranteed());

    model->navigation().setPageFlow(Page::today, 2);
    QCoreApplication::processEvents();
    ASSERT_TRUE(page->built(2));
    auto* next = page->findChild<FilmNextActionCard*>();
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->isVisible());
    model->setNextAction(nullptr);
    QCoreApplication::processEvents();
    EXPECT_FALSE(next->isVisible());
}

TEST_F(TodayPageTest, ARitualOfTheDayKeepsItsRowAndTheKeyboardWhenItChanges)
{
    configure([](Config& c) {
        Program reading = Rituals::make(QStringLiteral("lecture"));
        reading.enabled = true;
        c.programs = {reading};
    });
    model->navigation().setPageFlow(Page::today, 2);
    QCoreApplication::processEvents();
    // Finds a row by the start of its accessible name. The comma and space are part of the prefix,
    // so a ritual whose name merely begins with the same letters does not match. Gives null when
    // no row fits, which the wait below relies on.
    const auto row = [&](const QString& name) -> ClickableRow* {
        for (ClickableRow* line : page->findChildren<ClickableRow*>()) {
            if (line->accessibleName().startsWith(name + QStringLiteral(", "))) {
                return line;
            }
        }
        return nullptr;
    };
    // A QPointer turns null when the row is deleted, so a rebuilt row shows up as a failed
    // assertion rather than as a dangling pointer.
    const QPointer<ClickableRow> reading = row(QStringLiteral("Lecture"));
    ASSERT_TRUE(reading);
    frame->activateWindow();
    // Qt reports a focus widget only for an active window, so the focus check at the end would
    // mean nothing without this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    reading->setFocus(Qt::TabFocusReason);

    // Only the name changes; the program keeps its identity, which is what should let its row live
    // on.
    configure([](Config& c) { c.programs[0].name = QStringLiteral("Lire"); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return row(QStringLiteral("Lire")) != nullptr; }));
    // processEvents does not carry out deleteLater() here. Forcing these deletions makes sure that
    // a replaced row is really gone before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(reading) << "the ritual's row was rebuilt";
    EXPECT_EQ(row(QStringLiteral("Lire")), reading.data());
    EXPECT_EQ(QApplication::focusWidget(), reading.data());
}

TEST_F(TodayPageTest, EachStageIsShownAnewWhenTheFlowComesBackToIt)
{
    // Once set up, the coaching stage has the week's summary to open.
    progress([](AppState& s) { s.onboarded = true; });
    model->navigation().setPageFlow(Page::today, 3);
    QCoreApplication::processEvents();
    // Gathers the disclosures that are visible in the current stage. It is called afresh after
    // each move, because the stage's content may have changed in between.
    const auto shownGroups = [this] {
        std::vector<Disclosure*> groups;
        for (Disclosure* group : page->flow().currentContent()->findChildren<Disclosure*>()) {
            if (group->isVisible()) {
                groups.push_back(group);
            }
        }
        return groups;
    };
    ASSERT_FALSE(shownGroups().empty());
    Disclosure* group = shownGroups().front();
    QTest::mouseClick(&group->header(), Qt::LeftButton);
    ASSERT_TRUE(group->expanded());

    // The flow has to leave the stage and come back; the group opened above must then be closed,
    // as expansion belongs to one view of the stage.
    model->navigation().setPageFlow(Page::today, 0);
    QCoreApplication::processEvents();
    model->navigation().setPageFlow(Page::today, 3);
    QCoreApplication::processEvents();
    for (Disclosure* shown : shownGroups()) {
        EXPECT_FALSE(shown->expanded()) << shown->header().accessibleName().toStdString();
    }
}

TEST_F(TodayPageTest, AStageTheFlowComesBackToShowsWhatAFreshPageShows)
{
    // Back after missed mornings: the coaching stage offers to pick up again.
    configure([](Config& c) { c.enabled = true; });
    // The last completed day is the 20th and the clock stands at the 28th, so the mornings from
    // the 21st to the 27th were missed.
    progress([](AppState& s) {
        s.onboarded = true;
        s.completedDays = {QStringLiteral("2026-03-20")};
    });
    model->navigation().setPageFlow(Page::today, 3);
    QCoreApplication::processEvents();
    ASSERT_TRUE(page->returnCard().isVisible());
    QTest::mouseClick(&page->returnCard().later(), Qt::LeftButton);
    ASSERT_FALSE(page->returnCard().isVisible());
    // A second trace of use besides the dismissed card: the summary's disclosure is toggled. Both
    // must be gone after the round trip.
    QTest::mouseClick(&page->summaryCard().disclosure()->header(), Qt::LeftButton);

    for (const int stage : {0, 2, 3}) {
        model->navigation().setPageFlow(Page::today, stage);
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(page->returnCard().isVisible()) << "\"Plus tard\" held for that view of the stage only";
    // A second page on the same context serves as the reference: it reads the same settings and
    // progress but has never been clicked.
    TodayPage fresh(*context);
    // The stage is kept in the shared navigation model, so the new page opens on stage 3 by
    // itself. Were it on another stage, the comparison below would compare different contents.
    ASSERT_EQ(fresh.flow().stages().currentIndex(), 3);
    EXPECT_EQ(viewState(*page->flow().currentContent()), viewState(*fresh.flow().currentContent()));
}

TEST_F(TodayPageTest, ScreenshotsOfEachStageInLightAndDark)
{
    // Two days of a user: an ordinary morning, unlocked with a relock to come (stages 0 and 2), and the first
    // week before the ritual is switched on (stages 1 and 3).
    const auto ordinary = [&] {
        configure([](Config& c) {
            c.enabled = true;
            c.resetHour = 6;
            c.resetMinute = 30;
            // Unlocked at 07:10 with 90 minutes allowed, the lock is due back at 08:40, an hour
            // after the clock's 07:40. That is what puts a coming relock on the card.
            c.relockAfterMinutes = 90;
            Program reading = Rituals::make(QStringLiteral("lecture"));
            reading.enabled = true;
            c.programs = {reading};
        });
        progress([&](AppState& s) {
            s.lastUnlockedDay = QStringLiteral("2026-03-28");
            s.unlockedAt = QDateTime(QDate(2026, 3, 28), QTime(7, 10), zone);
            s.completedDays = {
                QStringLiteral("2026-03-24"), QStringLiteral("2026-03-25"), QStringLiteral("2026-03-26")};
            s.homeTimeZone = QStringLiteral("Europe/Paris");
            s.pendingTimeZone = QStringLiteral("America/Montreal");
            s.pendingTimeZoneSince = QDateTime(QDate(2026, 3, 27), QTime(22, 0), zone);
        });
    };
    const auto firstWeek = [&] {
        // The scenarios take turns on one store, so each sets every setting that the other
        // changes; a leftover program or relock time would otherwise show up in the wrong picture.
        configure([](Config& c) {
            c.enabled = false;
            c.resetHour = 0;
            c.resetMinute = 0;
            c.relockAfterMinutes = 0;
            c.programs.clear();
        });
        progress([&](AppState& s) {
            // Starting from an empty state drops the unlock and the pending time zone left by the
            // ordinary day. It has to come before the fields set below.
            s = AppState();
            s.firstLaunch = QDateTime(QDate(2026, 3, 26), QTime(9, 0), zone);
            s.completedDays = {QStringLiteral("2026-03-27")};
        });
    };
    // Tall enough for each stage to show whole, so every text of it is looked at.
    const std::pair<int, std::function<void()>> stages[] = {
        {0, ordinary}, {1, firstWeek}, {2, ordinary}, {3, firstWeek}};
    for (const QSize& size : windowSizes(1500)) {
        resizeWindow(size);
        for (const bool dark : {false, true}) {
            frame->setPalette(dark ? darkPalette() : QPalette());
            for (const auto& [stage, scenario] : stages) {
                // The scenario is stored before the flow moves, so the stage is shown with the
                // right day from the start.
                scenario();
                model->navigation().setPageFlow(Page::today, stage);
                QCoreApplication::processEvents();
                ASSERT_EQ(page->flow().stages().currentIndex(), stage);
                // Stage 0 in the dark palette becomes today/0-dark, so no two pictures of one
                // window size share a name.
                const QString name = QStringLiteral("today/%1-%2")
                                         .arg(stage)
                                         .arg(dark ? QStringLiteral("dark") : QStringLiteral("light"));
                EXPECT_TRUE(readsCleanly(*page, atSize(size, name))) << name.toStdString();
            }
        }
    }
    // The loop ends on the dark palette; the default one is restored so that the review is
    // pictured in light, as its name says.
    frame->setPalette(QPalette());
    page->model().prepareAtSeven();
    ASSERT_NE(frame->activationSheet(), nullptr);
    QCoreApplication::processEvents();
    EXPECT_TRUE(readsCleanly(*frame->activationSheet(), QStringLiteral("today/review-light")));
}

}  // namespace
