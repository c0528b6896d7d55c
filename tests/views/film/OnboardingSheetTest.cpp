/*
 * Walks the onboarding sheet through its three stages with real clicks and keys, then reads the
 * result from the store, the model and the window. The fixture's frame serves the tests about the
 * stages and leaving for later; the tests about closing and locking drop it and use a
 * MainWindowHost over the same model and store. The sheet opens and closes some time after the
 * action that causes it, so the tests wait on onboardingSheet() before going on. Progress lives in
 * the store and in the onboarding model, which is how a new window can resume at the stage that
 * was left.
 */
#include "app/views/film/onboarding/OnboardingSheet.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimeEdit>

#include <gtest/gtest.h>

#include "app/ShellFixture.h"
#include "app/theme/AppPalette.h"
#include "app/viewmodels/pages/today/ReadinessModel.h"
#include "app/views/kit/FlowControls.h"
#include "app/views/kit/PageKit.h"
#include "app/views/window/MainFrame.h"
#include "app/views/window/MainWindowHost.h"
#include "support/ReadableText.h"
#include "support/WindowFixture.h"

using namespace Qt::StringLiterals;

namespace {

/// The main window as the program starts it: an unfinished onboarding opens over it when it shows.
class OnboardingSheetTest : public FrameFixture
{
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        // The frame is built but not shown, so a test can still replace it or change the store
        // before the sheet opens.
        frame = std::make_unique<MainFrame>(*model, *store, frameHooks());
        frame->resize(MainFrame::maxWidth, MainFrame::maxHeight);
    }

    OnboardingSheet* showWindow()
    {
        frame->show();
        // The sheet is not expected to exist as soon as show() returns. On a timeout the result is
        // null, which callers must check before using it.
        if (!QTest::qWaitFor([this] { return frame->onboardingSheet() != nullptr; })) {
            return nullptr;
        }
        QCoreApplication::processEvents();
        return frame->onboardingSheet();
    }

    static void click(QAbstractButton& button) { QTest::mouseClick(&button, Qt::LeftButton); }

    // Clicks the button of the question that carries exactly this text. If there is none, the
    // failure is recorded and the test goes on, to stop at its next wait.
    static void answer(QMessageBox* question, const QString& title)
    {
        for (QAbstractButton* button : question->buttons()) {
            if (button->text() == title) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        }
        ADD_FAILURE() << "no button " << title.toStdString();
    }
};

TEST_F(OnboardingSheetTest, ANewUserGoesFromNothingToTheirRitualTimeDaysAndCode)
{
    OnboardingSheet* sheet = showWindow();
    ASSERT_NE(sheet, nullptr) << "the first start opens the onboarding";
    EXPECT_TRUE(sheet->isModal());
    EXPECT_EQ(sheet->stageLabel().text(), u"Étape 1 sur 3"_s);
    EXPECT_FALSE(sheet->backButton().isVisible());
    EXPECT_TRUE(sheet->starterCard(StarterMoment::begin).selected()) << "the first starter is suggested";

    QTest::keyClicks(&sheet->whyField(), u"Etre present"_s);
    click(sheet->starterCard(StarterMoment::resume));
    // The choice of another starter takes effect after the question is answered, so the test waits
    // first for the question, then for the card to become selected.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet->replaceQuestion() != nullptr; }));
    answer(sheet->replaceQuestion(), u"Utiliser ce départ"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet->starterCard(StarterMoment::resume).selected(); }));
    sheet->questionField().setFocus();
    // The cursor goes to the end first, so that the typed words follow the starter's own question;
    // the stored prompt is checked as the two joined.
    QTest::keyClick(&sheet->questionField(), Qt::Key_End);
    QTest::keyClicks(&sheet->questionField(), u" Vite."_s);
    QTest::keyClick(&sheet->questionField(), Qt::Key_Return);
    ASSERT_EQ(sheet->stages().currentIndex(), 1) << "Return continues";

    EXPECT_EQ(sheet->stageLabel().text(), u"Étape 2 sur 3"_s);
    EXPECT_FALSE(sheet->midnightNote().isVisible());
    EXPECT_EQ(sheet->timeField().time(), QTime(7, 0));
    click(sheet->preset(1));
    EXPECT_EQ(sheet->timeField().time(), QTime(8, 0));
    // Monday first, Sunday last; Sunday switched off.
    EXPECT_EQ(sheet->weekdaysInOrder().front(), &sheet->weekday(2));
    EXPECT_EQ(sheet->weekdaysInOrder().back(), &sheet->weekday(1));
    // Day numbers run from 1 for Sunday to 7 for Saturday. Taking out 1 leaves 2 to 7, the list
    // checked in the store at the end.
    click(sheet->weekday(1));
    click(sheet->primaryButton());
    ASSERT_EQ(sheet->stages().currentIndex(), 2);

    EXPECT_EQ(sheet->primaryButton().text(), u"Terminer sans activer"_s);
    EXPECT_FALSE(sheet->primaryButton().isEnabled());
    EXPECT_EQ(sheet->trialLine().label().text(), u"1. Essaie le verrou"_s);
    EXPECT_FALSE(sheet->trialCaveat().isVisible());
    // The click just raises the fixture's counter. The pass itself is played by the change of
    // state below.
    click(sheet->trialButton());
    EXPECT_EQ(trials, 1);
    // On a session where the lock is not guaranteed, the trial says what it cannot show.
    context->lockGuaranteed = [] {
        return false;
    };
    progress([](AppState& s) { s.trialPassed = true; });  // the lock saw the test run through
    EXPECT_EQ(sheet->trialLine().label().text(), u"Essai réussi"_s);
    EXPECT_TRUE(sheet->trialCaveat().isVisible());
    EXPECT_EQ(sheet->trialCaveat().text(), ReadinessModel::lockNotGuaranteed());
    // Five characters, one short of the minimum of six, so the code is refused with a notice.
    QTest::keyClicks(&sheet->newCode(), u"cinq5"_s);
    QTest::keyClicks(&sheet->confirmCode(), u"cinq5"_s);
    click(sheet->codeButton());
    EXPECT_EQ(sheet->codeNotice().text(), u"6 caractères minimum."_s);
    // The refused text is still in both fields, so one more character in each makes six and the
    // code is accepted.
    QTest::keyClicks(&sheet->newCode(), u"!"_s);
    QTest::keyClicks(&sheet->confirmCode(), u"!"_s);
    click(sheet->codeButton());
    EXPECT_TRUE(sheet->codeChosen().isVisible());
    EXPECT_FALSE(sheet->codeRows().isVisible());
    click(sheet->passwordSwitch());
    // The button was disabled on arrival at this stage; with the trial passed and a code chosen it
    // can be clicked.
    ASSERT_TRUE(sheet->primaryButton().isEnabled());
    click(sheet->primaryButton());

    // Finishing closes the sheet, so from here on the checks read the store, the model and the
    // frame.
    ASSERT_TRUE(QTest::qWaitFor([this] { return frame->onboardingSheet() == nullptr; }));
    EXPECT_EQ(model->navigation().page(), Page::today);
    const Config& stored = store->config();
    EXPECT_EQ(stored.why, u"Etre present"_s);
    ASSERT_EQ(stored.steps.size(), 1U);
    EXPECT_EQ(stored.steps[0].prompt, u"Où en étais-je, et quelle action vais-je reprendre ? Vite."_s);
    EXPECT_EQ(stored.resetHour, 8);
    EXPECT_EQ(stored.resetMinute, 0);
    EXPECT_EQ(stored.activeWeekdays, (std::vector<qint64>{2, 3, 4, 5, 6, 7}));
    EXPECT_TRUE(stored.hasEmergencyCode());
    EXPECT_TRUE(stored.requireDevicePassword);
    EXPECT_FALSE(stored.enabled) << "finishing never switches the lock on";
    EXPECT_TRUE(store->state().onboarded);

    // Once finished, showing the window again opens nothing.
    frame->hide();
    frame->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(frame->onboardingSheet(), nullptr);
}

TEST_F(OnboardingSheetTest, LeavingForLaterResumesAtTheSameStageAndStarter)
{
    OnboardingSheet* sheet = showWindow();
    ASSERT_NE(sheet, nullptr);
    click(sheet->starterCard(StarterMoment::finish));
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet->replaceQuestion() != nullptr; }));
    answer(sheet->replaceQuestion(), u"Utiliser ce départ"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet->starterCard(StarterMoment::finish).selected(); }));
    click(sheet->primaryButton());
    ASSERT_EQ(sheet->stages().currentIndex(), 1);
    // A click toggles a day, so days already off are skipped; clicking them would switch them on.
    // With none left, the note shows and the stage cannot be continued.
    for (QPushButton* day : sheet->weekdaysInOrder()) {
        if (day->isChecked()) {
            click(*day);
        }
    }
    EXPECT_TRUE(sheet->noDayNote().isVisible());
    EXPECT_FALSE(sheet->primaryButton().isEnabled());
    // One day is put back before leaving, so the sheet is left with a valid choice of days on its
    // second stage.
    click(sheet->weekday(3));
    click(sheet->laterButton());
    ASSERT_TRUE(QTest::qWaitFor([this] { return frame->onboardingSheet() == nullptr; }));

    // A new start of the program: a new window over the same store.
    frame.reset();
    // Both windows share this model, so the starter it holds is cleared. The selection found in
    // the new sheet then has to come from the store.
    model->onboarding().setOnboardingTemplate(std::nullopt);
    frame = std::make_unique<MainFrame>(*model, *store, frameHooks());
    sheet = showWindow();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->stages().currentIndex(), 1);
    EXPECT_TRUE(sheet->starterCard(StarterMoment::finish).selected());
    EXPECT_TRUE(sheet->backButton().isVisible());
    click(sheet->backButton());
    // Going back is written to the store at once, without waiting for the sheet to close.
    EXPECT_EQ(store->state().onboardingStage, 0);
}

// The setup closed with Escape stays closed when the window comes back after a trial of the lock; it comes
// back when the window is opened again, as from the tray.
TEST_F(OnboardingSheetTest, ASetupClosedWithEscapeStaysClosedAfterATrial)
{
    // The host makes its own window, so the fixture's frame goes first and does not open a second
    // sheet over the same model.
    frame.reset();
    FakeLockControl lock;
    MainWindowHost host(*model, lock, *store, frameHooks());
    host.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.window()->onboardingSheet() != nullptr; }));
    QCoreApplication::processEvents();
    QTest::keyClick(host.window()->onboardingSheet(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.window()->onboardingSheet() == nullptr; }));
    ASSERT_FALSE(store->state().onboarded);

    // The trial hides the window and its end brings it back.
    lock.locked = true;
    // The flag is set before this call, so that the host finds the new state of the lock when it
    // is told of a change.
    host.lockChanged();
    ASSERT_FALSE(host.isVisible());
    lock.locked = false;
    host.lockChanged();
    ASSERT_TRUE(host.isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.window()));
    QCoreApplication::processEvents();
    // Escape leaves the model without a current step although the user is not onboarded. The
    // return from the lock must not set a step again, while the hide and show below must.
    EXPECT_FALSE(model->onboarding().onboardingStep());
    EXPECT_EQ(host.window()->onboardingSheet(), nullptr);

    host.hide();
    host.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return host.window()->onboardingSheet() != nullptr; }))
        << "an opening resumes the setup";
}

// The setup sheet is part of its window: when the window leaves the screen, closed or hidden for a lock, the
// sheet goes with it instead of staying there alone, and comes back over it, at the same stage, when the
// window shows again.
TEST_F(OnboardingSheetTest, TheSetupGoesWithItsWindowAndComesBackWithIt)
{
    frame.reset();
    FakeLockControl lock;
    MainWindowHost host(*model, lock, *store, frameHooks());
    // With no delay, a release of the hidden window would already be due at the processEvents() in
    // the loop, where the test checks that the window is still there.
    host.setReleaseDelay(std::chrono::milliseconds(0));
    host.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.window()->onboardingSheet() != nullptr; }));
    QCoreApplication::processEvents();
    OnboardingSheet* sheet = host.window()->onboardingSheet();
    // On the second stage, a sheet that was kept or resumed can be told from one that starts over
    // at index 0.
    click(sheet->primaryButton());
    ASSERT_EQ(sheet->stages().currentIndex(), 1);

    // The window goes away once by being closed and once for a lock, and each time returns by the
    // matching way.
    for (const bool forLock : {false, true}) {
        SCOPED_TRACE(forLock ? "hidden for a lock" : "closed");
        if (forLock) {
            lock.locked = true;
            host.lockChanged();
        } else {
            host.window()->close();
        }
        ASSERT_FALSE(host.isVisible());
        EXPECT_FALSE(sheet->isVisible()) << "the sheet stays on screen alone";
        // Kept with its window: a window let go would take the sheet with it.
        QCoreApplication::processEvents();
        ASSERT_NE(host.window(), nullptr);

        if (forLock) {
            lock.locked = false;
            host.lockChanged();
        } else {
            host.show();
        }
        ASSERT_TRUE(host.isVisible());
        // The same pointer is expected, not just some sheet: it was hidden with its window and not
        // built again.
        EXPECT_EQ(host.window()->onboardingSheet(), sheet);
        EXPECT_TRUE(sheet->isVisible());
        EXPECT_EQ(sheet->stages().currentIndex(), 1);
        EXPECT_EQ(model->onboarding().onboardingStep(), 1);
    }

    // Minimised when the lock came, the window comes back minimised; its sheet comes back when it is
    // restored.
    host.window()->showMinimized();
    lock.locked = true;
    host.lockChanged();
    EXPECT_FALSE(sheet->isVisible());
    lock.locked = false;
    host.lockChanged();
    ASSERT_TRUE(host.window()->isMinimized());
    // After the lock the window is shown but still minimised, so the sheet is checked once the
    // window is back to its normal state.
    host.window()->showNormal();
    EXPECT_EQ(host.window()->onboardingSheet(), sheet);
    EXPECT_TRUE(sheet->isVisible()) << "the sheet never comes back";
}

TEST_F(OnboardingSheetTest, ScreenshotsOfEachStageInLightAndDark)
{
    OnboardingSheet* sheet = showWindow();
    ASSERT_NE(sheet, nullptr);
    // The notice is set beforehand so that a message about the code can take part in the
    // readability check.
    model->settingsDraft().setNotice(u"Les deux codes ne correspondent pas."_s);
    for (const bool dark : {false, true}) {
        const QString look = dark ? u"dark"_s : u"light"_s;
        frame->setPalette(AppPalette::make(look, u"system"_s, QPalette()));
        // The sheet is a window of its own, and Qt does not pass a parent's palette on to child
        // windows by default, so it is set here as well.
        sheet->setPalette(frame->palette());
        for (int stage = 0; stage < OnboardingModel::stageCount; ++stage) {
            model->onboarding().setOnboardingStep(stage);
            QCoreApplication::processEvents();
            const QString name = u"onboarding/%1-%2"_s.arg(stage).arg(look);
            EXPECT_TRUE(readsCleanly(*sheet, name)) << name.toStdString();
        }
    }
}

}  // namespace
