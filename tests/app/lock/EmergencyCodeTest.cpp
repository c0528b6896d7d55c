/*
 * Drives the emergency exit of a raised lock: a typed code goes from the model through the actions
 * to a check that answers later, and the result shows in the lock, the message, the store and the
 * preferences. Wrong codes build a wait that starts at 10 seconds, doubles at first and is 600
 * seconds at its longest. Its count and end are kept in the preferences, where a rebuilt session
 * finds them. Advancing the fake clock moves the date and the running time together, while setNow
 * moves the date alone. Tests that rebuild the session unlock first and raise again afterwards.
 */
#include <QSignalSpy>
#include <QTest>

#include "app/SessionFixture.h"
#include "app/lock/LockEmergency.h"

using namespace std::chrono_literals;
using namespace Qt::Literals::StringLiterals;

namespace {

const QString kStoredCode = u"lune-9"_s;
const QString salt = u"SALT-1"_s;

class EmergencyCodeTest : public SessionFixture
{
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        // One round keeps the check quick; the hash form is the current one.
        const Result<QString, Emergency::HashError> hash = Emergency::hash(kStoredCode, salt, 1);
        ASSERT_TRUE(hash.has_value());
        configure([&](Config& c) {
            c.emergencyCodeHash = *hash;
            c.emergencySalt = salt;
            // One successful exit leaves a pass over; two recorded uses exhaust the month.
            c.emergencyPerMonth = 2;
        });
        raise({writing(u"Intention"_s, 30)});
    }

    /// Types `typed` and submits it, then waits for the answer when a check began.
    void submit(const QString& typed)
    {
        model().setCode(typed);
        actions->submitEmergency();
        // A try turned away at once starts no check and gives no signal, so waiting for one would
        // run into the timeout. While checking() is true the answer is still to come, which is why
        // the spy can be made after the submit.
        if (emergency->checking()) {
            QSignalSpy answered(emergency.get(), &LockEmergency::answered);
            ASSERT_TRUE(answered.wait(60000));
        }
    }

    // Reads the stored end itself and not what the session remembers, so it shows what a restart
    // would find.
    QDateTime blockedUntil() const
    {
        return fake->preferences().value(QLatin1String(CodeBackoff::blockedUntilKey)).toDateTime();
    }

    // A log that cannot be opened, as when nothing was written yet, reads as empty.
    QString emergencyLog() const
    {
        QFile file(store->emergencyLogPath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
};

TEST_F(EmergencyCodeTest, TheRightCodeSpendsAPassAndEndsTheSession)
{
    submit(kStoredCode);
    EXPECT_FALSE(controller->isLocked());
    // The fake clock stands still while the check runs, so the recorded use can be compared
    // exactly.
    EXPECT_EQ(store->state().emergencyUses, std::vector<QDateTime>{now()});
    ASSERT_FALSE(store->state().history.empty());
    EXPECT_TRUE(store->state().history.back().emergency);
    EXPECT_EQ(emergency->codeFailures(), 0);
    EXPECT_TRUE(model().code().isEmpty());
    const QString log = emergencyLog();
    EXPECT_FALSE(log.isEmpty());
    EXPECT_FALSE(log.contains(kStoredCode));
}

TEST_F(EmergencyCodeTest, WrongCodesWaitLongerEachTimeAndTheCountOutlivesARestart)
{
    // One wrong code per round: the first failure waits 10 seconds, the second 20, the third 40.
    for (const qint64 wait : {10, 20, 40}) {
        SCOPED_TRACE(wait);
        submit(u"faux"_s);
        EXPECT_EQ(model().message(), u"Code incorrect."_s);
        EXPECT_TRUE(model().code().isEmpty());
        EXPECT_EQ(blockedUntil(), now().addSecs(wait));

        // A try during the wait is turned away without counting, and the field is cleared for the next try.
        const qint64 failures = emergency->codeFailures();
        // The right code is used on purpose: even that does not get past a running wait.
        submit(kStoredCode);
        EXPECT_EQ(model().message(), u"Patiente quelques secondes avant de réessayer."_s);
        EXPECT_TRUE(model().code().isEmpty());
        EXPECT_EQ(emergency->codeFailures(), failures);
        EXPECT_TRUE(controller->isLocked());
        // Exactly the wait has to pass, or the next wrong code would be turned away uncounted.
        fake->clock().advance(std::chrono::seconds(wait));
    }

    // The count belongs to the user: a new application start finds it.
    controller->unlock(LockController::Outcome::none);
    makeSession();
    EXPECT_EQ(emergency->codeFailures(), 3);
    // The next failure is the twelfth. Plain doubling from 10 seconds would give 20480 seconds;
    // the wait stops at 600.
    ASSERT_TRUE(fake->preferences().setValue(QLatin1String(CodeBackoff::failuresKey), qint64{11}));
    raise({writing(u"Intention"_s, 30)});
    submit(u"faux"_s);
    EXPECT_EQ(blockedUntil(), now().addSecs(600));

    // The right code starts the count over.
    fake->clock().advance(600s);
    submit(kStoredCode);
    EXPECT_FALSE(controller->isLocked());
    EXPECT_EQ(emergency->codeFailures(), 0);
    raise({writing(u"Intention"_s, 30)});
    submit(u"faux"_s);
    EXPECT_EQ(blockedUntil(), now().addSecs(10));
}

TEST_F(EmergencyCodeTest, TheWaitRunsOnTheBootClockWhateverTheDateSays)
{
    // Submits the right code and tells from the message whether it was turned away. Once the wait
    // is over the same call would end the session.
    const auto waiting = [this] {
        submit(kStoredCode);
        return model().message() == u"Patiente quelques secondes avant de réessayer."_s;
    };
    // The running session takes up the stored count: nine and this failure make ten, which gives
    // the longest wait.
    ASSERT_TRUE(fake->preferences().setValue(QLatin1String(CodeBackoff::failuresKey), qint64{9}));
    submit(u"faux"_s);
    ASSERT_EQ(emergency->remainingWait(), 600s);

    // Setting the date forward skips nothing.
    fake->clock().setNow(now().addSecs(601));
    // By the date the 600 seconds are over by one; on the running clock none has passed.
    EXPECT_TRUE(waiting());
    fake->clock().advance(599s);
    EXPECT_TRUE(waiting());

    // A wrong code while the date was a day ahead waits its own length once the date is set right.
    fake->clock().advance(1s);
    fake->clock().setNow(now().addDays(1));
    // The first wait has just ended, so this code is checked and starts a wait whose stored end
    // lies a day ahead.
    submit(u"faux"_s);
    ASSERT_EQ(emergency->remainingWait(), 600s);
    fake->clock().setNow(now().addDays(-1));
    fake->clock().advance(600s);
    EXPECT_EQ(emergency->remainingWait(), 0s);

    // Over a restart the stored end carries the wait, never for longer than the longest wait.
    controller->unlock(LockController::Outcome::none);
    ASSERT_TRUE(fake->preferences().setValue(QLatin1String(CodeBackoff::blockedUntilKey), now().addDays(1)));
    // The rebuilt session has only the stored end to go by. It lies a day away, yet 600 seconds
    // are enough to end the wait.
    makeSession();
    raise({writing(u"Intention"_s, 30)});
    EXPECT_TRUE(waiting());
    fake->clock().advance(600s);
    submit(kStoredCode);
    EXPECT_FALSE(controller->isLocked());
}

TEST_F(EmergencyCodeTest, TornValuesAndLostWritesNeverShortenTheWait)
{
    struct Case
    {
        const char* name;
        const char* key;
        QVariant stored;
        std::chrono::seconds waitAfterAWrongCode;
    };

    // A damaged count is taken as a high one, so the next failure waits 600 seconds and not 10. A
    // damaged end says nothing about the count, so the failure after it is the first and waits 10.
    const Case cases[] = {
        {"a count that is no number", CodeBackoff::failuresKey, u"abc"_s, 600s},
        {"a negative count", CodeBackoff::failuresKey, qint64{-3}, 600s},
        {"an end that is no date", CodeBackoff::blockedUntilKey, u"@DateTime(garbage"_s, 10s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller->unlock(LockController::Outcome::none);
        fake->clock().advance(600s);
        // Both keys are removed so that the new session finds just the one damaged value.
        ASSERT_TRUE(fake->preferences().remove(QLatin1String(CodeBackoff::failuresKey)));
        ASSERT_TRUE(fake->preferences().remove(QLatin1String(CodeBackoff::blockedUntilKey)));
        ASSERT_TRUE(fake->preferences().setValue(QLatin1String(c.key), c.stored));
        makeSession();
        raise({writing(u"Intention"_s, 30)});
        if (QLatin1String(c.key) == QLatin1String(CodeBackoff::blockedUntilKey)) {
            // A torn end reads as the longest wait, counted from its first reading.
            EXPECT_EQ(emergency->remainingWait(), 600s);
            // The torn end has to be waited out first, or the wrong code would be refused without
            // a check.
            fake->clock().advance(600s);
        }
        submit(u"faux"_s);
        EXPECT_EQ(model().message(), u"Code incorrect."_s);
        EXPECT_EQ(emergency->remainingWait(), c.waitAfterAWrongCode);
    }

    // Writes that do not reach the disk still hold the count and the wait for the session.
    controller->unlock(LockController::Outcome::none);
    fake->clock().advance(600s);
    ASSERT_TRUE(fake->preferences().setValue(QLatin1String(CodeBackoff::failuresKey), qint64{0}));
    // The stored count stays at zero from here, so the second wait of 20 seconds can come only
    // from the count the session holds itself.
    fake->preferences().setFailing(true);
    makeSession();
    raise({writing(u"Intention"_s, 30)});
    for (const std::chrono::seconds wait : {10s, 20s}) {
        submit(u"faux"_s);
        EXPECT_EQ(emergency->remainingWait(), wait);
        fake->clock().advance(wait);
    }
}

TEST_F(EmergencyCodeTest, WithNoPassLeftEvenTheRightCodeIsRefused)
{
    // Two uses within the last hour fill the two passes of the month.
    progress([&](AppState& s) { s.emergencyUses = {now().addSecs(-3600), now().addSecs(-60)}; });
    submit(kStoredCode);
    EXPECT_EQ(model().message(), u"Plus aucun passage de secours ce mois-ci."_s);
    // The code stays in the field here, whereas a wrong code or a running wait clears it.
    EXPECT_EQ(model().code(), kStoredCode);
    EXPECT_EQ(emergency->codeFailures(), 0);
    EXPECT_TRUE(controller->isLocked());

    // A running wait comes first.
    ASSERT_TRUE(fake->preferences().setValue(QLatin1String(CodeBackoff::blockedUntilKey), now().addSecs(30)));
    submit(kStoredCode);
    EXPECT_EQ(model().message(), u"Patiente quelques secondes avant de réessayer."_s);
}

TEST_F(EmergencyCodeTest, ATestRunEndsWithAnyTextAndThePasswordPromptBlocksIt)
{
    controller->unlock(LockController::Outcome::none);
    raise({writing(u"Intention"_s, 30)}, 0, true);
    model().setAskPassword(true);
    // Even the right code does nothing while the password is being asked for.
    submit(kStoredCode);
    EXPECT_TRUE(controller->isLocked());

    model().setAskPassword(false);
    // A test run compares no code, so empty text ends it and no pass, history or failure is
    // recorded.
    submit(QString());
    EXPECT_FALSE(controller->isLocked());
    EXPECT_TRUE(store->state().emergencyUses.empty());
    EXPECT_TRUE(store->state().history.empty());
    EXPECT_EQ(emergency->codeFailures(), 0);
}

TEST_F(EmergencyCodeTest, ARightCodeAgainstAnOldHashMovesItToTheCurrentForm)
{
    configure([&](Config& c) { c.emergencyCodeHash = Emergency::legacyHash(kStoredCode, salt); });
    submit(kStoredCode);
    EXPECT_FALSE(controller->isLocked());
    const Config config = store->config();
    // The code is in plain form only while it is being submitted, so a successful check is the
    // moment to hash it anew, with a new salt.
    EXPECT_TRUE(config.emergencyCodeHash.startsWith(u"pbkdf2-sha256$600000$"_s));
    EXPECT_NE(config.emergencySalt, salt);
    // Hash and salt have to be saved together; the new hash does not match with the old salt.
    EXPECT_TRUE(Emergency::verify(kStoredCode, {config.emergencyCodeHash, config.emergencySalt}));
}

TEST_F(EmergencyCodeTest, AnAnswerArrivingAfterTheSessionEndedIsDropped)
{
    for (const QString& typed : {kStoredCode, u"faux"_s}) {
        SCOPED_TRACE(typed.toStdString());
        model().setCode(typed);
        actions->submitEmergency();
        // Makes sure the check is still running when its session ends; otherwise the late answer
        // would not be tried.
        ASSERT_TRUE(emergency->checking());
        controller->unlock(LockController::Outcome::none);
        raise({writing(u"Intention"_s, 30)});

        QSignalSpy answered(emergency.get(), &LockEmergency::answered);
        ASSERT_TRUE(answered.wait(60000));
        // The late answer finds another session up. A right code must not end it, and a wrong one
        // must not count or leave a message there.
        EXPECT_TRUE(controller->isLocked());
        EXPECT_TRUE(store->state().emergencyUses.empty());
        EXPECT_EQ(emergency->codeFailures(), 0);
        EXPECT_EQ(model().message(), std::nullopt);
    }
    EXPECT_TRUE(emergencyLog().isEmpty());
}

}  // namespace
