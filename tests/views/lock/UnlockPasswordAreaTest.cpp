/*
 * Checks the password prompt of the lock screen and the fingerprint glyph's scaling. The area is
 * built from a LockModel and an action target that counts calls: typing writes to the model,
 * buttons reach the counters, and model changes must come back to the widgets. The tests play the
 * session's part by setting the model themselves. Most of them never show the area, so they ask
 * isHidden(), which tells what the code decided, where isVisible() would be false for every child
 * of a window not yet shown.
 */
#include <algorithm>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "app/viewmodels/lock/LockActions.h"
#include "app/viewmodels/lock/LockModel.h"
#include "app/views/lock/unlock/FingerprintIcon.h"
#include "app/views/lock/unlock/PasswordArea.h"
#include "platform/fake/FakeClock.h"

namespace {

// Counts the requests these tests expect from the area. The other actions can be left out because
// LockActions gives them a body of its own.
struct UnlockRecordingActions final : LockActions
{
    int submits = 0;
    int touchIDs = 0;
    int biometryStarts = 0;
    int restarts = 0;

    void submitPassword() override { ++submits; }

    void useTouchID() override { ++touchIDs; }

    void startBiometry() override { ++biometryStarts; }

    void restart() override { ++restarts; }
};

class UnlockPasswordAreaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Set before the area is built, so it starts out in the state where the password is being
        // asked for.
        model.setAskPassword(true);
        // The factory returns a more general type and the cast is not checked at run time, so it
        // must keep building a LoginScreen.
        area.reset(static_cast<LoginScreen*>(makePasswordArea(model, &actions, nullptr)));
    }

    template <typename T>
    T* child(const char* name)
    {
        // Reports a missing child with EXPECT, because ASSERT returns without a value and cannot
        // be used in a function that returns one. The caller still receives the null pointer.
        T* found = area->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    QString status() { return child<QLabel>("status")->text(); }

    FakeClock clock;
    QTimeZone zone{QByteArrayLiteral("Europe/Paris")};
    LockModel model{clock, zone, QStringLiteral("Camille Martin")};
    UnlockRecordingActions actions;
    // Declared last so that it is destroyed first, while the model and the actions it was given
    // still exist.
    std::unique_ptr<LoginScreen> area;
};

TEST_F(UnlockPasswordAreaTest, TypingFillsTheModelAndEveryWayOfSendingReachesTheSession)
{
    area->show();
    EXPECT_EQ(actions.biometryStarts, 1) << "a check starts as soon as the prompt shows";

    auto* field = child<QLineEdit>("password");
    auto* arrow = child<QToolButton>("continue");
    EXPECT_EQ(field->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(arrow->isEnabled());
    // Return on an empty field still asks: the session decides what an empty password is.
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(actions.submits, 1);

    QTest::keyClicks(field, QStringLiteral("mot"));
    EXPECT_EQ(model.password(), QStringLiteral("mot"));
    EXPECT_TRUE(arrow->isEnabled());
    arrow->click();
    EXPECT_EQ(actions.submits, 2);

    // The session empties the text once it takes it.
    model.setPassword(QString());
    // Emptying the model has to reach both the field and the arrow, which goes off again as it
    // does for an untouched field.
    EXPECT_EQ(field->text(), QString());
    EXPECT_FALSE(arrow->isEnabled());
}

TEST_F(UnlockPasswordAreaTest, TheFingerprintLineFollowsTheCheck)
{
    QObject check;

    struct Case
    {
        bool running;
        bool available;
        bool hint;
        bool button;
    };

    // While a check runs the hint replaces the button. Once none runs, the button depends on
    // whether a check is available, and with neither the line shows nothing.
    const Case cases[] = {
        {true, true, true, false},
        {false, true, false, true},
        {false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.running << c.available);
        // The model takes any object as the sign of a running check, so a bare QObject is enough
        // and null means none.
        model.setBiometry(c.running ? &check : nullptr);
        model.setBiometryAvailable(c.available);
        const auto* icon = area->findChild<FingerprintIcon*>();
        ASSERT_NE(icon, nullptr);
        // The glyph is hidden together with its row, so its parent is asked; the icon itself would
        // not report being hidden.
        EXPECT_EQ(!icon->parentWidget()->isHidden(), c.hint);
        EXPECT_EQ(!child<QPushButton>("useTouchID")->isHidden(), c.button);
    }
    // The last case left the fingerprint unavailable, so the button has to be brought back before
    // it can be clicked.
    model.setBiometry(nullptr);
    model.setBiometryAvailable(true);
    EXPECT_FALSE(child<QPushButton>("useTouchID")->icon().isNull()) << "the fingerprint beside the text";
    child<QPushButton>("useTouchID")->click();
    EXPECT_EQ(actions.touchIDs, 1);
}

TEST_F(UnlockPasswordAreaTest, TheStatusLineShowsTheMessageElseTheStepsToCome)
{
    // A single step is announced without a number; three steps add the count.
    model.setSteps({Step::make(StepKind::write, QStringLiteral("Un"))});
    EXPECT_EQ(status(), QStringLiteral("Puis ton zelmar."));
    model.setSteps({Step::make(StepKind::write, QStringLiteral("Un")),
                    Step::make(StepKind::write, QStringLiteral("Deux")),
                    Step::make(StepKind::write, QStringLiteral("Trois"))});
    EXPECT_EQ(status(), QStringLiteral("Puis ton zelmar : 3 étapes."));
    // The colour of the ordinary line is kept for comparison, so the test asks that an error looks
    // different without fixing a particular colour.
    const QColor quiet = child<QLabel>("status")->palette().color(QPalette::WindowText);
    model.setMessage(QStringLiteral("Mot de passe incorrect."));
    EXPECT_EQ(status(), QStringLiteral("Mot de passe incorrect."));
    EXPECT_NE(child<QLabel>("status")->palette().color(QPalette::WindowText), quiet);
}

TEST_F(UnlockPasswordAreaTest, EachWrongPasswordShakesTheFieldOnce)
{
    // The count rises by one each time, as it would with real attempts, and every rise must add a
    // single shake.
    for (int wrong = 1; wrong <= 3; ++wrong) {
        model.setWrongPasswords(wrong);
    }
    EXPECT_EQ(area->shakes(), 3);
    // A change elsewhere in the model may refresh the area, but it must not replay the shake for
    // the old count.
    model.setMessage(QStringLiteral("autre chose"));
    EXPECT_EQ(area->shakes(), 3) << "an unchanged count never shakes";
}

TEST_F(UnlockPasswordAreaTest, TheHelpCardRestartsOrPlansThePasswordChange)
{
    auto* card = child<QFrame>("passwordHelp");
    EXPECT_TRUE(card->isHidden());
    child<QToolButton>("help")->click();
    EXPECT_TRUE(model.showPasswordHelp());
    EXPECT_FALSE(card->isHidden());

    // Planning the change only sets a flag in the model and swaps the buttons; cancelling clears
    // it. Neither asks for a restart, which is why the count further down is 1.
    child<QPushButton>("changeAfter")->click();
    EXPECT_TRUE(model.changePasswordAfter());
    EXPECT_TRUE(child<QPushButton>("changeAfter")->isHidden());
    child<QPushButton>("cancelChange")->click();
    EXPECT_FALSE(model.changePasswordAfter());

    // One click does two things: it closes the card through the model and asks for the restart.
    child<QPushButton>("restartToReset")->click();
    EXPECT_FALSE(model.showPasswordHelp());
    EXPECT_TRUE(card->isHidden());
    EXPECT_EQ(actions.restarts, 1);

    // A test run never restarts: both buttons are off, and the card says so.
    model.setIsTest(true);
    model.setShowPasswordHelp(true);
    EXPECT_FALSE(child<QPushButton>("restart")->isEnabled());
    EXPECT_FALSE(child<QPushButton>("restartToReset")->isEnabled());
    const QList<QLabel*> labels = card->findChildren<QLabel*>();
    // The label is found by its text and must also not be hidden, since a label that exists but
    // stays hidden would tell the user nothing.
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](const QLabel* label) {
        return label->text() == QStringLiteral("Essai : les boutons Redémarrer sont désactivés.")
               && !label->isHidden();
    }));
}

TEST(UnlockFingerprintIconTest, TheGlyphShrinksToItsFrameAndNeverGrows)
{
    struct Case
    {
        QSizeF bounds;
        QSizeF natural;
        QSizeF size;
        double scale;
    };

    // The scale is the smaller of the two side ratios, capped at 1. In the second row 80/44 would
    // enlarge the glyph, so 1 is used; in the last, 22/44 = 0.5 wins over 44/22 = 2. An empty
    // natural size falls back to 44 × 44.
    const Case cases[] = {
        {{16, 16}, {44, 44}, {44, 44}, 16.0 / 44},
        {{100, 80}, {44, 44}, {44, 44}, 1.0},
        {{16, 16}, {0, 0}, {44, 44}, 16.0 / 44},
        {{22, 44}, {44, 22}, {44, 22}, 0.5},
    };
    for (const Case& c : cases) {
        const FingerprintIcon::Fit fit = FingerprintIcon::fit(c.bounds, c.natural);
        EXPECT_EQ(fit.size, c.size);
        EXPECT_DOUBLE_EQ(fit.scale, c.scale);
    }
}

}  // namespace
