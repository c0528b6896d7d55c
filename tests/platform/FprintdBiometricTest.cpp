#include "platform/linux/FprintdBiometric.h"

#include <atomic>

#include <QDBusContext>
#include <QDBusObjectPath>
#include <QTest>

#include <gtest/gtest.h>

#include "support/PrivateBus.h"

namespace {

const QString fprint = QStringLiteral("net.reactivated.Fprint");
const QString fprintManagerPath = QStringLiteral("/net/reactivated/Fprint/Manager");
const QString devicePath = QStringLiteral("/net/reactivated/Fprint/Device/0");
const QString deviceInterface = QStringLiteral("net.reactivated.Fprint.Device");
const QString fprintUser = QStringLiteral("alice");

class StandInFprintManager : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "net.reactivated.Fprint.Manager")

public:
    // Atomic, so the test may change it even while a slot reads it from another thread.
    std::atomic<bool> hasDevice{true};

public slots:

    QDBusObjectPath GetDefaultDevice()
    {
        // The error goes out through sendErrorReply, which also suppresses the normal reply; the
        // empty path returned after it only satisfies the signature.
        if (!hasDevice) {
            sendErrorReply(QStringLiteral("net.reactivated.Fprint.Error.NoSuchDevice"),
                           QStringLiteral("none"));
            return {};
        }
        return QDBusObjectPath(devicePath);
    }
};

/// A reader whose enrolled fingers and claims the test sets; the verification's outcome is a signal the test
/// sends.
class StandInFprintDevice : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "net.reactivated.Fprint.Device")

public:
    std::atomic<bool> enrolled{true};
    std::atomic<bool> busy{false};
    std::atomic<int> claims{0};
    std::atomic<int> starts{0};
    std::atomic<int> stops{0};
    std::atomic<int> releases{0};
    // Set before `claims` goes up, so a test that has seen the new count reads the name given with
    // that claim.
    QString claimedFor;

public slots:

    QStringList ListEnrolledFingers(const QString& /*username*/)
    {
        if (!enrolled) {
            sendErrorReply(QStringLiteral("net.reactivated.Fprint.Error.NoEnrolledPrints"),
                           QStringLiteral("no"));
            return {};
        }
        return {QStringLiteral("right-index-finger")};
    }

    void Claim(const QString& username)
    {
        // A refused claim changes neither the count nor the name, so `claims` holds successful
        // claims alone.
        if (busy) {
            sendErrorReply(QStringLiteral("net.reactivated.Fprint.Error.AlreadyInUse"),
                           QStringLiteral("busy"));
            return;
        }
        claimedFor = username;
        ++claims;
    }

    void VerifyStart(const QString& /*finger*/) { ++starts; }

    void VerifyStop() { ++stops; }

    void Release() { ++releases; }
};

class FprintdBiometricTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ZELMAR_REQUIRE_BUS(bus);
        manager = bus.serve(std::make_unique<StandInFprintManager>(), fprint, fprintManagerPath);
        device = bus.serve(std::make_unique<StandInFprintDevice>(), fprint, devicePath);
        ASSERT_NE(manager, nullptr);
        ASSERT_NE(device, nullptr);
        reader = std::make_unique<FprintdBiometric>(bus.connect(QStringLiteral("system")), fprintUser);
    }

    // `done` false reports progress within a running check, true ends it. Call it after
    // evaluate(), once the check has started.
    void status(const QString& result, bool done)
    {
        ASSERT_TRUE(bus.emitSignal(
            fprint, devicePath, deviceInterface, QStringLiteral("VerifyStatus"), {result, done}));
    }

    /// Starts a check whose answer lands in `answer`.
    void evaluate()
    {
        // Without the reset, a wait in a second check would end at once on the answer of the
        // first.
        answer.reset();
        reader->evaluate([this](bool matched, int code) { answer = std::make_pair(matched, code); });
    }

    // Declared first and so destroyed last: the reader goes before the bus it is connected to.
    PrivateBus bus;
    StandInFprintManager* manager = nullptr;
    StandInFprintDevice* device = nullptr;
    std::unique_ptr<FprintdBiometric> reader;
    std::optional<std::pair<bool, int>> answer;
};

TEST_F(FprintdBiometricTest, AvailabilityFollowsTheServiceTheDeviceAndTheEnrolledFingers)
{
    EXPECT_TRUE(reader->availability().available);
    // The fingers stay missing when the device goes too, so the last expectation also shows that
    // an absent reader outranks absent prints.
    device->enrolled = false;
    EXPECT_EQ(reader->availability().code, Biometric::notEnrolled);
    manager->hasDevice = false;
    EXPECT_EQ(reader->availability().code, Biometric::notAvailable);

    PrivateBus empty;
    ZELMAR_REQUIRE_BUS(empty);
    FprintdBiometric noService(empty.connect(QStringLiteral("system")), fprintUser);
    const Biometric::Availability none = noService.availability();
    EXPECT_FALSE(none.available);
    EXPECT_EQ(none.code, Biometric::notAvailable);
}

TEST_F(FprintdBiometricTest, AVerificationClaimsWaitsThroughRetriesAndReleases)
{
    evaluate();
    // Checked without a wait: the claim and the start must have reached the device by the time
    // evaluate() returns.
    EXPECT_EQ(device->claims, 1);
    EXPECT_EQ(device->claimedFor, fprintUser);
    EXPECT_EQ(device->starts, 1);

    // The retry must not end the check; the verdict comes from the second signal, after which one
    // stop and one release are expected.
    status(QStringLiteral("verify-retry-scan"), false);
    status(QStringLiteral("verify-no-match"), true);
    ASSERT_TRUE(QTest::qWaitFor([this] { return answer.has_value(); }));
    EXPECT_EQ(*answer, std::make_pair(false, static_cast<int>(Biometric::failed)));
    EXPECT_EQ(device->stops, 1);
    EXPECT_EQ(device->releases, 1);

    // The same reader goes through a second full round, hence the release count of 2. A match
    // carries code 0.
    evaluate();
    status(QStringLiteral("verify-match"), true);
    ASSERT_TRUE(QTest::qWaitFor([this] { return answer.has_value(); }));
    EXPECT_EQ(*answer, std::make_pair(true, 0));
    EXPECT_EQ(device->releases, 2);
}

TEST_F(FprintdBiometricTest, ACancelledCheckFreesTheReaderAndNeverAnswers)
{
    evaluate();
    reader->cancel();
    EXPECT_EQ(device->stops, 1);
    EXPECT_EQ(device->releases, 1);
    // A match arriving after the cancel must be dropped. An absent answer cannot be waited for, so
    // the test gives the signal 100 ms to get through.
    status(QStringLiteral("verify-match"), true);
    QTest::qWait(100);
    EXPECT_FALSE(answer.has_value());
}

TEST_F(FprintdBiometricTest, AReaderInUseOrGoneGivesItsCode)
{
    // The claim itself fails here, so the answer comes from the error reply with no status signal
    // sent.
    device->busy = true;
    evaluate();
    ASSERT_TRUE(QTest::qWaitFor([this] { return answer.has_value(); }));
    EXPECT_EQ(answer->second, Biometric::systemCancel);

    device->busy = false;
    evaluate();
    status(QStringLiteral("verify-disconnected"), true);
    ASSERT_TRUE(QTest::qWaitFor([this] { return answer.has_value(); }));
    EXPECT_EQ(answer->second, Biometric::notAvailable);
}

}  // namespace

#include "FprintdBiometricTest.moc"
