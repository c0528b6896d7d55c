#include "platform/linux/QtKeychainBackend.h"

#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

// The session bus is chosen once per process, at its first use: each test here runs in a process of its own.

void expectUnavailable(QtKeychainBackend& keychain)
{
    const QString service = QStringLiteral("com.daverlonix.zelmar.test");
    const QString account = QStringLiteral("account");
    EXPECT_FALSE(keychain.isAvailable());
    EXPECT_EQ(keychain.read(service, account), make_unexpected(Keychain::Failure::unavailable));
    EXPECT_EQ(keychain.write(service, account, QByteArrayLiteral("secret"), QStringLiteral("label")),
              make_unexpected(Keychain::Failure::unavailable));
    EXPECT_EQ(keychain.remove(service, account), make_unexpected(Keychain::Failure::unavailable));
}

TEST(QtKeychainBackend, NoSessionBusMeansUnavailable)
{
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/zelmar-test-bus");
    QtKeychainBackend keychain;
    expectUnavailable(keychain);
}

TEST(QtKeychainBackend, BusWithoutKeychainServiceMeansUnavailable)
{
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty()) {
        GTEST_SKIP() << "dbus-daemon is not installed";
    }
    // A private session bus on which no keychain service can run or be started.
    QProcess bus;
    bus.start(daemon,
              {QStringLiteral("--session"),
               QStringLiteral("--nofork"),
               QStringLiteral("--nopidfile"),
               QStringLiteral("--print-address=1")});
    ASSERT_TRUE(bus.waitForStarted());
    ASSERT_TRUE(bus.waitForReadyRead(10000));
    const QByteArray address = bus.readLine().trimmed();
    ASSERT_FALSE(address.isEmpty());
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);

    QtKeychainBackend keychain;
    expectUnavailable(keychain);

    bus.terminate();
    bus.waitForFinished();
}

}  // namespace
