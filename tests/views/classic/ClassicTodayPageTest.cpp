/*
 * Checks the today page of the classic layout from stored state to what is read and clicked. The
 * fixture stops the clock on a March morning and stores a paused ritual with a code, three steps
 * and two completed days; each test changes config or progress, or clicks, then reads the page,
 * the models and the store. Switching on passes through a review sheet, switching off through a
 * code form if a code exists, and a failed save leaves the ritual on. The last test walks a table
 * of states to check pictures in each size and palette.
 */
#include "app/views/classic/ClassicTodayPage.h"

#include <functional>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "app/theme/FilmTheme.h"
#include "app/viewmodels/shared/SettingsSaveFailure.h"
#include "app/views/classic/ClassicForm.h"
#include "app/views/classic/ClassicLayout.h"
#include "app/views/film/activation/ActivationReviewSheet.h"
#include "app/views/kit/EmptyStateView.h"
#include "app/views/kit/PageKit.h"
#include "app/views/kit/symbols/SymbolView.h"
#include "app/views/shared/StreakRing.h"
#include "app/views/shared/practice/WeeklyPracticeViews.h"
#include "app/views/shared/today/TodayStatusCard.h"
#include "core/policy/Rituals.h"
#include "support/DarkPalette.h"
#include "support/ReadableText.h"
#include "support/WindowFixture.h"

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

const QString classicCode = u"lune-9"_s;

class ClassicTodayPageTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // The expected times hang on this moment: 7:40 is past the 6:30 start, and the clocks go
        // forward the following night.
        at(QDateTime(QDate(2026, 3, 28), QTime(7, 40)));
        configure([](Config& c) {
            c.appStyle = u"macos"_s;
            c.enabled = false;
            c.resetHour = 6;
            c.resetMinute = 30;
            // Must come before the next line, which hashes the code with this salt; in the other
            // order the stored hash would not match it.
            c.emergencySalt = u"SEL"_s;
            c.emergencyCodeHash = quickHash(classicCode, c.emergencySalt);
            Step lines = Step::make(StepKind::bullets, u"Trois intentions"_s);
            lines.items = {u"un"_s, u"deux"_s, u"trois"_s};
            Step breathe = Step::make(StepKind::timer, u"Respirer"_s);
            breathe.minutes = 3;
            c.steps = {Step::defaultWrite(), lines, breathe};
        });
        // The 25th and 26th are done, the 27th is missing and today is the 28th, which gives both
        // a streak of two days and the missed-day warning. Counted from the 20th, today is day 9,
        // past the first week.
        progress([&](AppState& s) {
            s.trialPassed = true;
            s.firstLaunch = QDateTime(QDate(2026, 3, 20), QTime(9, 0), zone);
            s.completedDays = {u"2026-03-25"_s, u"2026-03-26"_s};
        });
        // The layout swapped in shows once the window's events are handled.
        QCoreApplication::processEvents();
        ASSERT_NE(qobject_cast<ClassicLayout*>(&frame->layoutWidget()), nullptr);
        page = open<ClassicTodayPage>(Page::today);
        ASSERT_NE(page, nullptr);
    }

    /// Unlocked this morning at 7:10, with the relock `minutes` after.
    void unlocked(qint64 minutes)
    {
        // The relock falls this many minutes after 7:10: 90 gives 8:40. Zero means no relock for
        // the rest of the day.
        configure([minutes](Config& c) {
            c.enabled = true;
            c.relockAfterMinutes = minutes;
        });
        progress([&](AppState& s) {
            s.lastUnlockedDay = u"2026-03-28"_s;
            s.unlockedAt = QDateTime(QDate(2026, 3, 28), QTime(7, 10), zone);
        });
    }

    TodayStatusCard& card() { return page->card(); }

    ClassicTodayPage* page = nullptr;
};

TEST_F(ClassicTodayPageTest, TheClassicLayoutShowsTodayFromItsListAndTheSectionsFollowTheStoredSettings)
{
    EXPECT_EQ(frame->pageWidget(Page::today), page);
    EXPECT_TRUE(WindowLayout::inClassicLayout(*page));
    EXPECT_EQ(card().ritualName().text(), u"Zelmar du matin"_s);
    ASSERT_NE(card().subtitle(), nullptr);
    EXPECT_EQ(card().subtitle()->text(), u"06:30"_s);
    ASSERT_NE(card().steps(), nullptr);
    // The empty view can stand in the same place as the list, so a non-null widget alone would not
    // prove that steps are shown.
    EXPECT_EQ(qobject_cast<EmptyStateView*>(card().steps()), nullptr);
    EXPECT_FALSE(card().switchButton().isChecked());
    EXPECT_EQ(card().headline().text(), u"En pause"_s);
    EXPECT_FALSE(page->atSeven().isVisible()) << "the start time is not midnight";
    EXPECT_FALSE(page->firstSteps().isVisible()) << "a code and a passed trial";
    EXPECT_FALSE(page->rituals().isVisible()) << "the morning ritual alone";
    EXPECT_EQ(page->streakText().text(), u"2 jours d'affilée"_s);

    // Midnight start, no code, no trial: no subtitle, the first steps, and no quick activation.
    configure([](Config& c) {
        c.resetHour = 0;
        c.resetMinute = 0;
        c.emergencyCodeHash.clear();
        Program reading = Rituals::make(u"lecture"_s);
        reading.enabled = true;
        c.programs = {reading};
    });
    progress([&](AppState& s) {
        s.trialPassed = false;
        s.firstLaunch = QDateTime(QDate(2026, 3, 26), QTime(9, 0), zone);
    });
    EXPECT_FALSE(card().subtitle()->isVisible());
    EXPECT_EQ(card().headline().text(), u"Pas encore actif"_s);
    EXPECT_TRUE(page->firstSteps().isVisible());
    EXPECT_FALSE(page->atSeven().isVisible());
    // By the new first launch today is in the first week, yet its card stays hidden until the code
    // is back.
    EXPECT_FALSE(page->firstWeek().isVisible());
    ASSERT_TRUE(page->rituals().isVisible());

    // With the code back, the quick activation offers 7:00; a ritual row opens its folder.
    configure([](Config& c) { c.emergencyCodeHash = quickHash(classicCode, c.emergencySalt); });
    // Only the hash was cleared, so the salt is still stored and the same code matches again. The
    // trial is still not passed: the missing code alone held the quick activation back.
    EXPECT_TRUE(page->atSeven().isVisible());
    EXPECT_TRUE(page->firstWeek().isVisible());
    // The day of the first launch counts as 1, so the 26th, 27th and 28th make 3.
    EXPECT_EQ(page->firstWeek().title(), u"Jour 3 sur 7"_s);
    // Takes the first button found, whichever ritual it stands for; hence the last check asks only
    // that some folder is chosen.
    auto* row = page->rituals().findChild<QAbstractButton*>();
    ASSERT_NE(row, nullptr);
    QTest::mouseClick(row, Qt::LeftButton);
    EXPECT_EQ(model->navigation().page(), Page::ritual);
    EXPECT_TRUE(model->ritualEditor().folderID().has_value());
}

TEST_F(ClassicTodayPageTest, TheSwitchGoesOnThroughTheReviewAndOffWithTheCode)
{
    QTest::mouseClick(&card().switchButton(), Qt::LeftButton);
    // The flag checked below tells this road, by the switch, from the quick activation at seven.
    ActivationReviewSheet* sheet = frame->activationSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_FALSE(model->commitment().activationAtSeven());
    EXPECT_FALSE(store->config().enabled) << "switching on stores nothing by itself";
    QTest::mouseClick(&sheet->confirmButton(), Qt::LeftButton);
    EXPECT_TRUE(store->config().enabled);
    EXPECT_TRUE(card().switchButton().isChecked());

    // With a code stored this click only opens the form; the switch has to go on showing what the
    // store says.
    QTest::mouseClick(&card().switchButton(), Qt::LeftButton);
    EXPECT_TRUE(card().disablePanel().isVisible());
    EXPECT_TRUE(card().switchButton().isChecked());
    QTest::keyClicks(&card().codeField(), u"faux"_s);
    QTest::keyClick(&card().codeField(), Qt::Key_Return);
    EXPECT_EQ(card().disableLine().text(), u"Code incorrect."_s);
    // A refused code is wiped, so the next one typed is not added to it as "fauxlune-9".
    EXPECT_EQ(card().codeField().text(), QString());
    // "Annuler" hides the form and keeps the error; opening it again starts afresh.
    QTest::mouseClick(&card().cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(card().disablePanel().isVisible());
    EXPECT_EQ(model->commitment().disableError(), u"Code incorrect."_s);
    QTest::mouseClick(&card().switchButton(), Qt::LeftButton);
    EXPECT_EQ(card().disableLine().text(), u"Désactiver ne consomme pas de passage de secours."_s);

    // A wrong code brings a wait before the next try; the fake clock gets past it without real
    // waiting.
    fakeClock.advance(10s);
    QTest::keyClicks(&card().codeField(), classicCode);
    QTest::mouseClick(&card().disableButton(), Qt::LeftButton);
    EXPECT_FALSE(store->config().enabled);
    EXPECT_FALSE(model->settingsDraft().draft().enabled);
    EXPECT_FALSE(card().disablePanel().isVisible());
    EXPECT_FALSE(card().switchButton().isChecked());
}

TEST_F(ClassicTodayPageTest, AFailedSaveKeepsTheFormOpenAndTheRitualOnWhateverTheRoadToOff)
{
    configure([](Config& c) { c.enabled = true; });
    QTest::mouseClick(&card().switchButton(), Qt::LeftButton);
    ASSERT_TRUE(card().disablePanel().isVisible());
    // Writes are blocked only once the form is open, and the code typed is the right one, so the
    // save is the one thing that can fail.
    blockWrites();
    QTest::keyClicks(&card().codeField(), classicCode);
    QTest::mouseClick(&card().disableButton(), Qt::LeftButton);
    EXPECT_TRUE(store->config().enabled);
    EXPECT_TRUE(model->settingsDraft().draft().enabled)
        << "the draft does not say off while the lock stays on";
    EXPECT_TRUE(card().disablePanel().isVisible());
    EXPECT_EQ(card().disableLine().text(), SettingsSaveFailure::text());
    EXPECT_TRUE(card().switchButton().isChecked());

    // Without a code the switch goes off at once; a failure says so and the switch stays on.
    unblockWrites();
    // The failed save left the form open. It is closed here so that the later check for a hidden
    // form shows that a ritual without a code opens none.
    QTest::mouseClick(&card().cancelButton(), Qt::LeftButton);
    configure([](Config& c) { c.emergencyCodeHash.clear(); });
    blockWrites();
    QTest::mouseClick(&card().switchButton(), Qt::LeftButton);
    EXPECT_TRUE(store->config().enabled);
    EXPECT_TRUE(card().switchButton().isChecked());
    EXPECT_FALSE(card().disablePanel().isVisible());
    // With no form to carry the message, the failure shows in the draft's error and the frame's
    // banner.
    EXPECT_EQ(model->settingsDraft().saveError(), SettingsSaveFailure::text());
    EXPECT_TRUE(frame->saveBanner().isVisible());
    unblockWrites();
    QTest::mouseClick(&card().switchButton(), Qt::LeftButton);
    EXPECT_FALSE(store->config().enabled);
    EXPECT_FALSE(model->settingsDraft().draft().enabled);
}

TEST_F(ClassicTodayPageTest, TheCardCountsDownEveryThirtySecondsAndLeadsToThePreviewAndTheEditors)
{
    // Without a relock the card counts to the next start: from 7:40 to 6:30 is 22 h 50 min by the
    // clock face, less the hour skipped in the night, so 21 h 50 min.
    unlocked(0);
    EXPECT_EQ(card().headline().text().left(17), u"Prochain matin : "_s);
    EXPECT_EQ(card().detail().text(), u"Débloqué pour le reste de la journée."_s);
    // To 6:30 tomorrow, across the spring change of clocks.
    EXPECT_EQ(card().remaining().text(), u"21 h 50 min"_s);
    // After 29 s the text has not moved; 31 s more make a full minute, and it drops to 21 h 49
    // min.
    fakeClock.advance(29s);
    EXPECT_EQ(card().remaining().text(), u"21 h 50 min"_s);
    fakeClock.advance(31s);
    EXPECT_EQ(card().remaining().text(), u"21 h 49 min"_s);
    EXPECT_TRUE(card().relockButton().isVisible());

    // The clock now stands at 7:41, 31 minutes into the 90, so the progress has to be above zero.
    unlocked(90);
    EXPECT_EQ(card().detail().text(), u"Se reverrouille 1 h 30 min après la fin du zelmar."_s);
    EXPECT_GT(card().progress(), 0.0);

    QTest::mouseClick(&card().previewButton(), Qt::LeftButton);
    ASSERT_NE(model->sheets().preview(), nullptr);
    EXPECT_EQ(model->looks().previewTitle(), u"Mon zelmar"_s);
    model->sheets().setPreview(nullptr);
    QTest::mouseClick(&card().editButton(), Qt::LeftButton);
    EXPECT_EQ(model->navigation().page(), Page::ritual);
    // The edit button led away from the page, which must be on show again before the next click.
    // The pointer kept by the fixture still serves, so the result is not needed.
    open<ClassicTodayPage>(Page::today);
    QTest::mouseClick(&card().templatesButton(), Qt::LeftButton);
    EXPECT_EQ(model->navigation().page(), Page::templates);
}

TEST_F(ClassicTodayPageTest, TheWeekSummaryShowsOpenAndTheMissedDayWarnsInOrangeInEitherPalette)
{
    // Set up and back: the summary of the seven last days is there to read without a click.
    progress([](AppState& s) { s.onboarded = true; });
    QCoreApplication::processEvents();
    // Hidden labels are found by findChildren too, so the text alone would not prove that it can
    // be read.
    const auto shownLabel = [&](const QString& text) {
        for (QLabel* label : page->findChildren<QLabel*>()) {
            if (label->text() == text && label->isVisible()) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(shownLabel(u"Tes sept derniers jours"_s));
    EXPECT_TRUE(page->summaryCard().open().isVisible());
    QTest::mouseClick(&page->summaryCard().open(), Qt::LeftButton);
    EXPECT_TRUE(model->practice().practiceReview());
    model->practice().setPracticeReview(false);

    // The 27th was missed: the warning, orange and medium, its flame following a change of palette.
    ASSERT_TRUE(page->atRiskText().isVisible());
    // Light comes twice to test the way back: a flame that kept its dark shade would fail only on
    // the third pass.
    for (const bool dark : {false, true, false}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        frame->setPalette(dark ? darkPalette() : QPalette());
        QCoreApplication::processEvents();
        const QColor orange =
            PageKit::ink(PageKit::Ink::warning, dark ? Appearance::dark : Appearance::light);
        EXPECT_EQ(page->atRiskText().palette().color(QPalette::WindowText), orange);
        EXPECT_EQ(page->atRiskText().font().weight(), QFont::Medium);
        EXPECT_EQ(page->atRiskSymbol().color(), orange);
    }
}

TEST_F(ClassicTodayPageTest, ScreenshotsOfTheFrameAndEachStateInLightAndDark)
{
    // Runs from yesterday to twenty days ahead, so it is in force at the fake time, on all seven
    // weekdays. The scenario holds it by reference, so it has to outlive the table.
    Engagement commitment;
    commitment.since = fakeClock.now().addDays(-1);
    commitment.until = fakeClock.now().addDays(20);
    commitment.activeWeekdays = {1, 2, 3, 4, 5, 6, 7};
    commitment.resetHour = 6;
    commitment.resetMinute = 30;
    // Pairs a name for the picture with the changes that lead there from the common baseline;
    // "off" changes nothing and shows the baseline itself.
    const std::pair<QString, std::function<void()>> states[] = {
        {u"off"_s,
         [] {
         }},
        // Past the first steps: the return to practice and the week's summary show too.
        {u"countdown"_s,
         [&] {
             unlocked(0);
             progress([](AppState& s) { s.onboarded = true; });
         }},
        {u"engaged"_s,
         [&] {
             configure([](Config& c) { c.enabled = true; });
             model->commitment().setEngagement(commitment);
         }},
        {u"wrong-code"_s,
         [&] {
             configure([](Config& c) { c.enabled = true; });
             // What a wrong code leaves (typed for real above): the wait after wrong codes would grow here.
             model->commitment().setDisableError(u"Code incorrect."_s);
             model->commitment().setAskDisable(true);
         }},
        {u"relock"_s,
         [&] {
             unlocked(90);
         }},
        // The first days: the tip of the first morning, the day of the week, a new time zone, a ritual of the
        // day, the quick activation and the first steps.
        {u"first-days"_s,
         [&] {
             configure([](Config& c) {
                 c.resetHour = 0;
                 c.resetMinute = 0;
                 Program reading = Rituals::make(u"lecture"_s);
                 reading.enabled = true;
                 c.programs = {reading};
             });
             progress([&](AppState& s) {
                 s.trialPassed = false;
                 s.firstLaunch = QDateTime(QDate(2026, 3, 26), QTime(9, 0), zone);
                 s.completedDays = {u"2026-03-27"_s};
                 s.homeTimeZone = u"Europe/Paris"_s;
                 s.pendingTimeZone = u"America/Montreal"_s;
                 s.pendingTimeZoneSince = QDateTime(QDate(2026, 3, 27), QTime(22, 0), zone);
             });
             // isVisibleTo asks whether the widget would show if the page did, whatever the state
             // of the window. A failed ASSERT leaves only this lambda: the loop goes on and the
             // picture is still checked.
             ASSERT_TRUE(page->firstTip().isVisibleTo(page));
             ASSERT_TRUE(page->atSeven().isVisibleTo(page));
             ASSERT_TRUE(page->firstSteps().isVisibleTo(page));
             ASSERT_TRUE(page->rituals().isVisibleTo(page));
         }},
    };
    // The streak ring springs to each state's streak; with reduced motion it stands at once where it comes to
    // rest, so that the picture is the same from one run to the next. The spring the set-up started ends
    // first.
    accessibility.setReduceMotion(true);
    const auto* ring = page->findChild<StreakRing*>();
    ASSERT_NE(ring, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([ring] { return !ring->animating(); }, 5000));
    // Tall enough for the whole page to show, so every text of it is looked at.
    for (const QSize& size : windowSizes(1500)) {
        resizeWindow(size);
        for (const bool dark : {false, true}) {
            frame->setPalette(dark ? darkPalette() : QPalette());
            for (const auto& [name, scenario] : states) {
                // Goes back to the baseline before each scenario, as their changes would otherwise
                // add up: the engagement of "engaged" would last into "wrong-code", and the second
                // ritual of "first-days" into the next round's "off".
                model->commitment().setEngagement(std::nullopt);
                model->commitment().setAskDisable(false);
                configure([](Config& c) {
                    c.enabled = false;
                    c.relockAfterMinutes = 0;
                    c.resetHour = 6;
                    c.resetMinute = 30;
                    c.programs.clear();
                });
                progress([&](AppState& s) {
                    s.lastUnlockedDay.clear();
                    s.trialPassed = true;
                    s.firstLaunch = QDateTime(QDate(2026, 3, 20), QTime(9, 0), zone);
                    s.completedDays = {u"2026-03-25"_s, u"2026-03-26"_s};
                    s.pendingTimeZone.reset();
                    s.onboarded = false;
                });
                scenario();
                QCoreApplication::processEvents();
                // Gives names such as classic/today-first-days-dark, which also tell the failing
                // state in the message below.
                const QString shot =
                    QStringLiteral("classic/today-%1-%2").arg(name, dark ? u"dark"_s : u"light"_s);
                EXPECT_TRUE(readsCleanly(*frame, atSize(size, shot))) << shot.toStdString();
            }
        }
    }
    // The last pass was dark, so the frame gets its default palette back.
    frame->setPalette(QPalette());
}

}  // namespace
