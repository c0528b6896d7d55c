/*
 * Drives the footer under the lock screen's steps, the list of steps and the shake curve. A test
 * puts its state in the fixture's LockModel, hosts the widget in the window, then either changes
 * the model and reads the widgets, or sends keys and clicks and reads the model and the recorded
 * calls. Nothing answers those calls, so whatever a session would do next, such as emptying a
 * code, the test does by hand on the model. Time comes from the fake clock, which sets the hour of
 * the night offer and has to be moved for the delayed focus to arrive.
 */
#include "app/views/lock/steps/StepFooter.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "StepFixture.h"
#include "app/views/lock/steps/Shake.h"
#include "app/views/lock/steps/StepsList.h"

namespace {

class StepFooterTest : public StepFixture
{
protected:
    // The null parent is fine because the window's layout reparents the widget, and the window
    // then owns it. A second call adds a second footer beside the first, so a test that needs
    // several must delete the old one before looking children up by name.
    StepFooter* footer() { return host(new StepFooter(model, &actions, context(), nullptr)); }

    // Searches the whole window by object name and gives null when nothing matches, so footer()
    // has to run first.
    QPushButton* button(const char* name) { return find<QPushButton>(QString::fromLatin1(name)); }

    /// Puts the fake clock at that wall time in the home zone.
    void at(int hour, int minute)
    {
        // The zone is far from UTC on purpose of the hour checks: on this date it is 13:45 ahead,
        // so 4:59 there is 15:14 UTC the day before. A footer reading the hour in UTC would see 15
        // instead of 4 and fail.
        platform.clock().setNow(QDateTime(QDate(2026, 3, 2), QTime(hour, minute), zone).toUTC());
    }
};

TEST_F(StepFooterTest, EmergencyLabelSaysThePassesLeftInTheRightNumber)
{
    // Zero and below share one text, so a negative count never reaches the label as a number. From
    // there the French agreement matters: 1 gives "restant", 2 gives "restants".
    EXPECT_EQ(StepFooter::emergencyLabel(0), QStringLiteral("Plus de passage de secours ce mois"));
    EXPECT_EQ(StepFooter::emergencyLabel(-1), QStringLiteral("Plus de passage de secours ce mois"));
    EXPECT_EQ(StepFooter::emergencyLabel(1), QStringLiteral("Code de secours · 1 restant ce mois"));
    EXPECT_EQ(StepFooter::emergencyLabel(2), QStringLiteral("Code de secours · 2 restants ce mois"));
}

TEST_F(StepFooterTest, CtrlShiftEShowsTheCodeFieldWhichSubmitsOnReturnAndKeepsWhatWasTyped)
{
    model.setRemaining(2);
    footer();
    auto* field = find<QLineEdit>(QStringLiteral("emergencyField"));
    EXPECT_FALSE(field->isVisible());

    // The key goes to the window and not to the field, which is still hidden and cannot have the
    // focus. The shortcut needs an active window, which host() has waited for.
    QTest::keyClick(&window, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(model.showEmergency());
    EXPECT_TRUE(field->isVisible());
    EXPECT_EQ(field->echoMode(), QLineEdit::Password);
    // The focus request waits on the fake clock, so real waiting would not bring it; 150 ms of
    // fake time has to be enough.
    settle(std::chrono::milliseconds(150));
    ASSERT_EQ(QApplication::focusWidget(), field) << "the field takes the focus a moment after it shows";

    QTest::keyClicks(field, QStringLiteral("1234"));
    EXPECT_EQ(model.code(), QStringLiteral("1234"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(actions.calls, QStringList{QStringLiteral("submitEmergency")});
    button("emergencySubmit")->click();
    // The click adds one call to the one from Return. Neither way of sending goes through the
    // other twice, or the count would pass 2.
    EXPECT_EQ(actions.calls.size(), 2);

    // A wrong code is emptied by the session: the field follows.
    model.setCode(QString());
    EXPECT_TRUE(field->text().isEmpty());

    // Hiding the field keeps what was typed.
    QTest::keyClicks(field, QStringLiteral("98"));
    // The same shortcut closes the field again. The code lives in the model, so hiding the widget
    // must not write an empty text back to it.
    QTest::keyClick(&window, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(model.showEmergency());
    EXPECT_FALSE(field->isVisible());
    EXPECT_EQ(model.code(), QStringLiteral("98"));
}

TEST_F(StepFooterTest, WithoutPassesTheButtonIsDisabledExceptInATestRun)
{
    model.setRemaining(0);
    footer();
    QPushButton* toggle = button("emergencyToggle");
    EXPECT_EQ(toggle->text(), QStringLiteral("Plus de passage de secours ce mois"));
    EXPECT_FALSE(toggle->isEnabled());
    // The shortcut has to obey the same condition as the button; otherwise it would open the field
    // with no pass left.
    QTest::keyClick(&window, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(model.showEmergency());

    // Changed on a footer that already exists: the button must follow the model without being
    // rebuilt, even though the count is still 0.
    model.setIsTest(true);
    EXPECT_TRUE(toggle->isEnabled());
    toggle->click();
    EXPECT_TRUE(model.showEmergency());
}

TEST_F(StepFooterTest, ATrialSaysBesideTheCodeFieldThatAnyCodeEndsIt)
{
    model.setRemaining(2);
    footer();
    auto* note = find<QLabel>(QStringLiteral("trialCode"));
    model.setShowEmergency(true);
    EXPECT_FALSE(note->isVisible()) << "a real lock takes only the right code";

    model.setIsTest(true);
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->text(), QStringLiteral("Essai : n'importe quel code termine l'essai."));
    // The whole sentence shows: on one line where the footer is wide enough, wrapped whole where it is not.
    for (const int width : {1280, 240}) {
        SCOPED_TRACE(width);
        window.resize(width, 1000);
        // The new size reaches the label through the layout, so events are handled before anything
        // is measured.
        QApplication::processEvents();
        // heightForWidth gives the height the wrapped text needs at the width the label got; a
        // lower label would cut the sentence. At 1280 the next check also asks for a width that
        // holds the text unwrapped.
        EXPECT_GE(note->height(), note->heightForWidth(note->width()));
        if (width > 1000) {
            EXPECT_GE(note->width(), note->fontMetrics().horizontalAdvance(note->text()));
        }
    }
    model.setShowEmergency(false);
    EXPECT_FALSE(note->isVisible());

    // A dry run takes no code at all.
    model.setShowEmergency(true);
    // The test flag is still on and the field was asked for again just above, so the preview flag
    // alone accounts for the hidden note.
    model.setIsPreview(true);
    EXPECT_FALSE(note->isVisible());
}

TEST_F(StepFooterTest, ThePasswordPromptHidesTheEmergencyButtonAndField)
{
    model.setRemaining(3);
    model.setShowEmergency(true);
    footer();
    EXPECT_TRUE(find<QLineEdit>(QStringLiteral("emergencyField"))->isVisible());
    // showEmergency stays true here, so the prompt has to win over it and not merely start from a
    // closed field.
    model.setAskPassword(true);
    EXPECT_FALSE(find<QLineEdit>(QStringLiteral("emergencyField"))->isVisible());
    EXPECT_FALSE(button("emergencyToggle")->isVisible());
}

TEST_F(StepFooterTest, TheNightOfferShowsBeforeFiveForTheMorningAndAlwaysForAProgram)
{
    struct Case
    {
        int hour;
        int minute;
        bool program;
        bool test;
        bool preview;
        bool shown;
    };

    // 4:59 and 5:00 sit on either side of the limit, and 14:00 shows the offer on account of the
    // program alone. The last two rows would show it by hour or by program, but a test run or a
    // preview takes it away.
    const Case cases[] = {
        {4, 59, false, false, false, true},
        {5, 0, false, false, false, false},
        {0, 0, false, false, false, true},
        {14, 0, true, false, false, true},
        {4, 0, false, true, false, false},
        {4, 0, true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1:%2 program %3 test %4 preview %5")
                         .arg(c.hour)
                         .arg(c.minute)
                         .arg(c.program)
                         .arg(c.test)
                         .arg(c.preview)
                         .toStdString());
        at(c.hour, c.minute);
        // One model serves all the cases, so each case writes every input again, including nullopt
        // to clear the program left by an earlier one.
        model.setProgramName(c.program ? std::optional<QString>(QStringLiteral("Soir")) : std::nullopt);
        model.setIsTest(c.test);
        model.setIsPreview(c.preview);
        auto* shown = footer();
        EXPECT_EQ(button("sleep")->isVisible(), c.shown);
        // Deleted at once so that the next lookup of "sleep" cannot find the button of this case's
        // footer.
        delete shown;
    }
}

TEST_F(StepFooterTest, LinksEndATestRunOrShutDownAndThePauseMessageShowsWhileInterrupted)
{
    footer();
    EXPECT_FALSE(find<QLabel>(QStringLiteral("interrupted"))->isVisible());
    model.setInterrupted(true);
    EXPECT_TRUE(find<QLabel>(QStringLiteral("interrupted"))->isVisible());
    // The lock is still interrupted at this point; celebrating takes precedence and hides the
    // message.
    model.setCelebrating(true);
    EXPECT_FALSE(find<QLabel>(QStringLiteral("interrupted"))->isVisible());

    button("shutDown")->click();
    EXPECT_FALSE(button("quitTest")->isVisible());
    model.setIsTest(true);
    EXPECT_FALSE(button("shutDown")->isVisible());
    button("quitTest")->click();
    EXPECT_EQ(actions.calls, (QStringList{QStringLiteral("shutDown"), QStringLiteral("endTestRun")}));
}

TEST_F(StepFooterTest, StepsListMarksDoneAndCurrentRowsAndAStaticPreviewCountsEarlierStepsDone)
{
    std::vector<Step> steps{
        Step::make(StepKind::write), Step::make(StepKind::timer), Step::make(StepKind::checklist)};
    // Done steps are known by id and not by row, so the id is kept to mark row 0 done.
    const QUuid first = steps[0].id;
    setSteps(steps, 1);
    model.setDoneIDs({first});
    auto* list = host(new StepsList(model, context(), nullptr));
    EXPECT_TRUE(list->rowDone(0));
    EXPECT_TRUE(list->rowCurrent(1));
    EXPECT_FALSE(list->rowDone(1));
    EXPECT_EQ(list->row(1)->accessibleDescription(), QStringLiteral("En cours"));
    EXPECT_EQ(list->row(0)->accessibleDescription(), QStringLiteral("Faite"));
    EXPECT_EQ(list->row(2)->accessibleDescription(), QStringLiteral("À faire"));

    // With no id marked done, the preview can go by position alone: at index 2, rows 0 and 1 count
    // as done and row 2 does not.
    model.setDoneIDs({});
    model.setIsPreview(true);
    model.setIndex(2);
    EXPECT_TRUE(list->rowDone(0));
    EXPECT_TRUE(list->rowDone(1));
    EXPECT_FALSE(list->rowDone(2));
}

}  // namespace

namespace {

TEST(StepShakeTest, TheFieldSwingsNinePointsEachWayAndRestsAtEveryWholeCount)
{
    // The expected values fit 9·sin(6π·amount): 1/12 gives sin(π/2), so +9, and 3/12 gives
    // sin(3π/2), so −9. A whole count lands on a multiple of 6π, so a field animated from one
    // count to the next starts and ends in place.
    for (const double amount : {0.0, 1.0, 2.0, 5.0}) {
        EXPECT_NEAR(Shake::offset(amount), 0, 1e-9) << amount;
    }
    EXPECT_NEAR(Shake::offset(1.0 / 12), 9, 1e-9);
    EXPECT_NEAR(Shake::offset(3.0 / 12), -9, 1e-9);
}

}  // namespace
