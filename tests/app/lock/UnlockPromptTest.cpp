/*
 * Checks the prompt that stands between a raised lock and its first step, opened by a password or
 * a fingerprint. Each test locks through the controller, types into the model or triggers the
 * reader, then looks at whether the prompt closed, which message is shown and whether a step
 * started. Fakes hold back the verifier's and the reader's replies, so late answers can be
 * delivered at a chosen moment. Pauses, polls and delayed starts all follow the fake clock, and
 * many of the expected values depend on the exact time elapsed.
 */
#include "app/lock/UnlockPrompt.h"

#include <QLoggingCategory>

#include <gtest/gtest.h>

#include "platform/fake/FakeBiometric.h"
#include "platform/fake/FakeDesktopActions.h"
#include "platform/fake/FakePasswordVerifier.h"
#include "support/LockSessionFixture.h"

using namespace std::chrono_literals;

namespace {

struct PromptRecordingSteps final : LockStepRunner
{
    int started = 0;

    // Counting is enough: the tests need to know whether and how often the steps were opened, not
    // what they do.
    void startCurrent() override { ++started; }
};

const QString rightPassword = QStringLiteral("correct horse");
const QString wrongMessage = QStringLiteral("Mot de passe incorrect.");
const QString waitMessage = QStringLiteral("Patiente quelques secondes avant de réessayer.");

/// The lines the fingerprint log receives while it lives.
class LogCapture
{
public:
    LogCapture()
    {
        // The list is static and keeps the lines of an earlier capture, so it is emptied before
        // the handler goes in.
        lines().clear();
        m_previous = qInstallMessageHandler(&LogCapture::handle);
    }

    ~LogCapture() { qInstallMessageHandler(m_previous); }

    // A copy would put the previous handler back a second time when destroyed, perhaps while the
    // original is still capturing.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    static QStringList& lines()
    {
        // The handler is a plain function: the test's lines live here for the handler to reach.
        static QStringList captured;
        return captured;
    }

private:
    static void handle(QtMsgType, const QMessageLogContext& context, const QString& message)
    {
        // The category may be null and is tested before it is read. Messages of other categories
        // are dropped for as long as the capture lives.
        if (context.category != nullptr
            && QString::fromLatin1(context.category) == QLatin1String("zelmar.touchid")) {
            lines().append(message);
        }
    }

    QtMessageHandler m_previous = nullptr;
};

/// A lock session on fakes that asks for the password first; its one step starts by itself.
class UnlockPromptTest : public LockSessionFixture
{
protected:
    void SetUp() override
    {
        // The prompt is built on the fixture's controller and clock, so the base has to be set up
        // first.
        LockSessionFixture::SetUp();
        prompt = std::make_unique<UnlockPrompt>(*controller, fake->clock(), verifier, biometric, desktop);
        // The focus is read through the member at each question, so a test can take it away or
        // give it back by changing the flag.
        prompt->setFocus({[this] { return active; },
                          [] {
                          }});
        // The prompt and the counting steps are hooked in; the other hooks stay null.
        controller->setHooks({&steps, nullptr, prompt.get(), nullptr, nullptr, nullptr, nullptr});
        verifier.setPassword(rightPassword);
        Step open = Step::make(StepKind::openApp, QStringLiteral("Ouvrir"));
        // A step that starts by itself makes the counter show when the prompt really gave way.
        open.autoStart = true;
        Config config = store->config();
        config.enabled = true;
        config.requireDevicePassword = true;
        config.steps = {open, Step::make(StepKind::write, QStringLiteral("Note"))};
        ASSERT_TRUE(store->update(config));
    }

    void type(const QString& text) { model().setPassword(text); }

    void advance(std::chrono::milliseconds span) { fake->clock().advance(span); }

    FakePasswordVerifier verifier;
    FakeBiometric biometric;
    FakeDesktopActions desktop;
    PromptRecordingSteps steps;
    bool active = true;
    std::unique_ptr<UnlockPrompt> prompt;
};

TEST_F(UnlockPromptTest, AWrongPasswordCostsThreeSecondsThenTheRightOneOpensTheSteps)
{
    controller->lock(true, std::nullopt);
    ASSERT_TRUE(model().askPassword());
    // Longer than the 800 ms the automatic start takes at the end of this test, so a start that
    // ignored the prompt would show here.
    advance(2s);
    EXPECT_EQ(steps.started, 0) << "no step starts behind the prompt";

    type(QStringLiteral("faux"));
    prompt->submitPassword();
    EXPECT_EQ(model().password(), QString());
    EXPECT_EQ(model().wrongPasswords(), 1);
    EXPECT_EQ(model().message(), wrongMessage);

    // A second try within the pause is not checked and the field keeps what was typed.
    advance(2900ms);
    type(rightPassword);
    prompt->submitPassword();
    EXPECT_EQ(verifier.requests(), 1);
    EXPECT_EQ(model().password(), rightPassword);
    EXPECT_EQ(model().message(), waitMessage);
    EXPECT_TRUE(model().askPassword());

    // This completes the three seconds, from which point a try is checked again. The right
    // password is still in the field, so it is submitted without typing.
    advance(100ms);
    prompt->submitPassword();
    EXPECT_FALSE(model().askPassword());
    EXPECT_EQ(model().message(), std::nullopt);
    // The count of wrong passwords is kept after a success, and the refused early try did not add
    // to it.
    EXPECT_EQ(model().wrongPasswords(), 1);
    advance(800ms);
    EXPECT_EQ(steps.started, 1);
}

TEST_F(UnlockPromptTest, AnEmptyPasswordCountsAsAWrongOne)
{
    controller->lock(true, std::nullopt);
    prompt->submitPassword();
    EXPECT_EQ(model().wrongPasswords(), 1);
    EXPECT_EQ(model().message(), wrongMessage);
}

TEST_F(UnlockPromptTest, AnAnswerThatComesAfterItsSessionIsDropped)
{
    // Answers now wait until the test releases them, as with a slow system check.
    verifier.setImmediate(false);
    controller->lock(true, std::nullopt);
    type(rightPassword);
    prompt->submitPassword();
    // While the system checks, another try waits too.
    type(QStringLiteral("encore"));
    prompt->submitPassword();
    EXPECT_EQ(verifier.requests(), 1);
    EXPECT_EQ(model().message(), waitMessage);

    // The pending answer is the right one, yet it belongs to the session that just ended. It must
    // not open the prompt of the new one.
    controller->unlock(LockController::Outcome::none);
    controller->lock(true, std::nullopt);
    verifier.answerAll();
    EXPECT_TRUE(model().askPassword());

    // The new session checks its own password.
    type(QStringLiteral("faux"));
    // The check left over from the old session must not block this one, and the new count starts
    // from zero.
    prompt->submitPassword();
    verifier.answerAll();
    EXPECT_EQ(model().wrongPasswords(), 1);
}

TEST_F(UnlockPromptTest, ReasonsFollowTheCodeTable)
{
    // Codes -2, -4 and -9 share a sentence that also offers another try with the finger. Codes -3,
    // -5 and -10 share one that leaves the password alone as a way in. Both print the code.
    const std::pair<int, const char*> cases[] = {
        {-1, "Empreinte non reconnue : réessaie ou tape ton mot de passe."},
        {-2,
         "Lecture de l'empreinte interrompue (code -2) : clique sur Utiliser l'empreinte ou tape ton mot de passe."},
        {-4,
         "Lecture de l'empreinte interrompue (code -4) : clique sur Utiliser l'empreinte ou tape ton mot de passe."},
        {-9,
         "Lecture de l'empreinte interrompue (code -9) : clique sur Utiliser l'empreinte ou tape ton mot de passe."},
        {-6, "Lecteur d'empreinte indisponible (écran fermé ?) : tape ton mot de passe."},
        {-7, "Aucune empreinte enregistrée sur cet ordinateur : tape ton mot de passe."},
        {-8, "Trop d'essais d'empreinte : tape ton mot de passe ici."},
        {-3, "La lecture de l'empreinte a échoué (code -3) : tape ton mot de passe."},
        {-5, "La lecture de l'empreinte a échoué (code -5) : tape ton mot de passe."},
        {-10, "La lecture de l'empreinte a échoué (code -10) : tape ton mot de passe."},
    };
    for (const auto& [code, text] : cases) {
        SCOPED_TRACE(code);
        EXPECT_EQ(UnlockPrompt::touchIDReason(code), QString::fromUtf8(text));
    }
}

TEST_F(UnlockPromptTest, OnlyTheReadersOwnMessageIsReplaced)
{
    biometric.setAvailability(false, Biometric::notAvailable);
    controller->lock(true, std::nullopt);
    prompt->startBiometry();
    EXPECT_FALSE(model().biometryAvailable());
    EXPECT_EQ(model().message(), UnlockPrompt::touchIDReason(-6));

    // The reader comes back: its message goes and a check starts shortly after.
    biometric.setAvailability(true, Biometric::none);
    prompt->startBiometry();
    EXPECT_TRUE(model().biometryAvailable());
    EXPECT_EQ(model().message(), std::nullopt);
    // The check is visible in the model at once, but the reader is asked 200 ms later.
    EXPECT_NE(model().biometry(), nullptr);
    EXPECT_EQ(biometric.evaluations(), 0);
    advance(200ms);
    EXPECT_EQ(biometric.evaluations(), 1);

    // A refused finger, then a wrong password, then a locked-out reader: the password message stays.
    biometric.answer(false, Biometric::failed);
    // A refused finger ends the check and leaves the prompt open with its reason.
    EXPECT_EQ(model().biometry(), nullptr);
    EXPECT_EQ(model().message(), UnlockPrompt::touchIDReason(-1));
    // The wrong password replaces the reader's message with its own. When the reader then reports
    // a lockout, that text has to stay, as it does not come from the reader.
    type(QStringLiteral("faux"));
    prompt->submitPassword();
    biometric.setAvailability(false, Biometric::lockedOut);
    prompt->startBiometry();
    EXPECT_EQ(model().message(), wrongMessage);
}

TEST_F(UnlockPromptTest, AMatchingFingerOpensTheStepsAndALateReplyChangesNothing)
{
    biometric.setAvailability(true, Biometric::none);
    controller->lock(true, std::nullopt);
    prompt->startBiometry();
    advance(200ms);
    biometric.answer(true, Biometric::none);
    EXPECT_FALSE(model().askPassword());
    // A match closes the prompt and withdraws the fingerprint offer with it.
    EXPECT_FALSE(model().biometryAvailable());

    // Next session: the password wins while a check runs; the check's reply then comes too late.
    controller->unlock(LockController::Outcome::none);
    controller->lock(true, std::nullopt);
    prompt->startBiometry();
    advance(200ms);
    // Taking the reply out of the fake lets it be called after the password has already opened the
    // steps.
    std::function<void(bool, int)> reply = biometric.takeReply();
    ASSERT_TRUE(reply);
    type(rightPassword);
    prompt->submitPassword();
    EXPECT_EQ(model().biometry(), nullptr);
    // By now the check is gone from the model, so the refusal must neither show a reason nor bring
    // the prompt back.
    reply(false, Biometric::systemCancel);
    EXPECT_EQ(model().message(), std::nullopt);
    EXPECT_FALSE(model().askPassword());
}

TEST_F(UnlockPromptTest, TheFingerprintIsTriedAgainEveryTwoSecondsWhileRefused)
{
    biometric.setAvailability(false, Biometric::notAvailable);
    controller->lock(true, std::nullopt);
    // The first question comes half a second after the lock and the next ones every two seconds:
    // at 0.5, 2.5 and 4.5 seconds. At 2.0 there is still just the one.
    advance(500ms);
    EXPECT_EQ(biometric.questions(), 1);
    advance(1500ms);
    EXPECT_EQ(biometric.questions(), 1);
    advance(500ms);
    EXPECT_EQ(biometric.questions(), 2);

    // Once it is there the check runs and the poll stops asking.
    biometric.setAvailability(true, Biometric::none);
    advance(2s);
    EXPECT_EQ(biometric.questions(), 3);
    // The check is left unanswered, and two more polling periods pass without a question or a
    // second evaluation.
    advance(4s);
    EXPECT_EQ(biometric.questions(), 3);
    EXPECT_EQ(biometric.evaluations(), 1);
}

TEST_F(UnlockPromptTest, AskingForTheFingerWithoutTheFocusExplainsItself)
{
    biometric.setAvailability(true, Biometric::none);
    active = false;
    controller->lock(true, std::nullopt);
    // Without the focus the reader cannot be started, so the request waits. After 1.5 seconds the
    // prompt explains why and points to the password.
    prompt->useTouchID();
    advance(1500ms);
    EXPECT_EQ(model().message(),
              QStringLiteral("Le bureau n'a pas laissé Zelmar lire ton empreinte : tape ton mot de passe."));
    EXPECT_EQ(model().biometry(), nullptr);

    // The focus comes: the check starts; losing it again drops the check.
    active = true;
    prompt->applicationActivityChanged(true);
    EXPECT_NE(model().biometry(), nullptr);
    active = false;
    prompt->applicationActivityChanged(false);
    EXPECT_EQ(model().biometry(), nullptr);
    // Losing the focus has to stop the reader itself, not just clear the check from the model.
    EXPECT_FALSE(biometric.running());
}

TEST_F(UnlockPromptTest, TheFingerprintLogCarriesNothingTyped)
{
    const LogCapture log;
    biometric.setAvailability(true, Biometric::none);
    controller->lock(true, std::nullopt);
    type(QStringLiteral("s3cr3t-typed"));
    // The typed text goes through a real submission and leaves no line in the expected log below.
    prompt->submitPassword();
    biometric.setAvailability(false, Biometric::notAvailable);
    // One start with the reader away and one click with it back give the first three lines; the
    // answer gives the fourth. The lock adds none, since the clock has not reached the first
    // automatic question.
    prompt->startBiometry();
    biometric.setAvailability(true, Biometric::none);
    prompt->useTouchID();
    advance(200ms);
    biometric.answer(false, Biometric::failed);

    EXPECT_EQ(LogCapture::lines(),
              (QStringList{QStringLiteral("start available=false active=true code=-6"),
                           QStringLiteral("click active=true"),
                           QStringLiteral("start available=true active=true code=0"),
                           QStringLiteral("result ok=false code=-1 active=true")}));
    for (const QString& line : LogCapture::lines()) {
        // A search for the beginning of the typed text would also catch a line that carried it cut
        // short.
        EXPECT_FALSE(line.contains(QStringLiteral("s3cr3t")));
    }
}

TEST_F(UnlockPromptTest, TheUsersSettingsOpenAfterTheSessionWhenAsked)
{
    controller->lock(true, std::nullopt);
    // The wish is set during the session and carried out after it ends: the settings are opened
    // once, within a second of the unlock.
    model().setChangePasswordAfter(true);
    controller->unlock(LockController::Outcome::none);
    advance(1s);
    EXPECT_EQ(desktop.userSettings, 1);
}

}  // namespace
