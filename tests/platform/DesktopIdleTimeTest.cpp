#include "platform/linux/DesktopIdleTime.h"

#include <atomic>
#include <utility>

#include <QDBusContext>
#include <QTest>

#include "support/PrivateBus.h"

namespace {

/// GNOME's idle monitor; it can be told to fail, and counts the calls it gets.
class StandInMutterIdleMonitor : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.gnome.Mutter.IdleMonitor")

public:
    std::atomic<qulonglong> milliseconds{0};
    std::atomic<bool> failing{false};
    std::atomic<int> calls{0};

public slots:

    qulonglong GetIdletime()
    {
        ++calls;
        if (failing) {
            sendErrorReply(QDBusError::Failed, QStringLiteral("no idle time"));
        }
        return milliseconds;
    }
};

/// GNOME's idle monitor that keeps every call unanswered until the test answers them, if ever.
class StandInHeldIdleMonitor : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.gnome.Mutter.IdleMonitor")

public:
    std::atomic<int> calls{0};

    /// Answers the calls held so far, from the stand-in's own thread.
    void answer(qulonglong milliseconds)
    {
        QMetaObject::invokeMethod(this, [this, milliseconds] {
            for (const auto& [bus, call] : std::exchange(m_held, {})) {
                QDBusConnection(bus).send(call.createReply(QVariant::fromValue(milliseconds)));
            }
        });
    }

public slots:

    qulonglong GetIdletime()
    {
        setDelayedReply(true);
        m_held.emplace_back(connection(), message());
        ++calls;
        return 0;
    }

private:
    std::vector<std::pair<QDBusConnection, QDBusMessage>> m_held;
};

/// The freedesktop screen saver, answering in milliseconds; it can be told to fail, and counts its calls.
class StandInIdleScreenSaver : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public:
    std::atomic<uint> milliseconds{0};
    std::atomic<bool> failing{false};
    std::atomic<int> calls{0};

public slots:

    uint GetSessionIdleTime()
    {
        ++calls;
        if (failing) {
            sendErrorReply(QDBusError::Failed, QStringLiteral("no idle time"));
        }
        return milliseconds;
    }
};

/// A service that answers the call with something that is not a duration.
class StandInConfusedScreenSaver : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public:
    std::atomic<int> calls{0};

public slots:

    QString GetSessionIdleTime()
    {
        ++calls;
        return QStringLiteral("a while");
    }
};

const QString mutter = QStringLiteral("org.gnome.Mutter.IdleMonitor");
const QString mutterPath = QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core");
const QString screenSaver = QStringLiteral("org.freedesktop.ScreenSaver");
const QString screenSaverPath = QStringLiteral("/org/freedesktop/ScreenSaver");

/// Reads the idle time and waits until the question it started is settled; false when it never is.
[[nodiscard]] bool askAndSettle(DesktopIdleTime& idle)
{
    static_cast<void>(idle.idleSeconds());
    return QTest::qWaitFor([&] { return !idle.waiting(); }, 20000);
}

TEST(DesktopIdleTime, AsksGnomeFirst)
{
    PrivateBus bus;
    ZELMAR_REQUIRE_BUS(bus);
    auto* monitor = bus.serve(std::make_unique<StandInMutterIdleMonitor>(), mutter, mutterPath);
    auto* saver = bus.serve(std::make_unique<StandInIdleScreenSaver>(), screenSaver, screenSaverPath);
    ASSERT_TRUE(monitor != nullptr && saver != nullptr);
    monitor->milliseconds = 125999;
    saver->milliseconds = 5000;

    DesktopIdleTime idle(bus.connect(QStringLiteral("client")));
    ASSERT_TRUE(askAndSettle(idle));
    EXPECT_EQ(idle.idleSeconds(), 125);
    EXPECT_EQ(saver->calls, 0);
}

TEST(DesktopIdleTime, FallsBackToTheScreenSaverInMilliseconds)
{
    PrivateBus bus;
    ZELMAR_REQUIRE_BUS(bus);
    auto* saver = bus.serve(std::make_unique<StandInIdleScreenSaver>(), screenSaver, screenSaverPath);
    ASSERT_NE(saver, nullptr);
    saver->milliseconds = 61500;

    DesktopIdleTime idle(bus.connect(QStringLiteral("client")));
    ASSERT_TRUE(askAndSettle(idle));
    EXPECT_EQ(idle.idleSeconds(), 61);
}

TEST(DesktopIdleTime, UnknownWhenNoSourceAnswersSensibly)
{
    PrivateBus bus;
    ZELMAR_REQUIRE_BUS(bus);
    DesktopIdleTime empty(bus.connect(QStringLiteral("client")));
    ASSERT_TRUE(askAndSettle(empty));
    EXPECT_EQ(empty.idleSeconds(), std::nullopt);

    auto* confused = bus.serve(std::make_unique<StandInConfusedScreenSaver>(), screenSaver, screenSaverPath);
    ASSERT_NE(confused, nullptr);
    ASSERT_TRUE(askAndSettle(empty));
    ASSERT_TRUE(askAndSettle(empty));
    EXPECT_GT(confused->calls, 0);
    EXPECT_EQ(empty.idleSeconds(), std::nullopt);

    DesktopIdleTime noBus{QDBusConnection(QStringLiteral("no such bus"))};
    EXPECT_EQ(noBus.idleSeconds(), std::nullopt);
    EXPECT_FALSE(noBus.waiting());
}

TEST(DesktopIdleTime, ReturnsBeforeTheServiceAnswersAndTakesTheAnswerLater)
{
    PrivateBus bus;
    ZELMAR_REQUIRE_BUS(bus);
    auto* monitor = bus.serve(std::make_unique<StandInHeldIdleMonitor>(), mutter, mutterPath);
    ASSERT_NE(monitor, nullptr);

    // A timeout far longer than the test, so that only the answer can settle the question.
    DesktopIdleTime idle(bus.connect(QStringLiteral("client")), std::chrono::minutes(10));
    EXPECT_EQ(idle.idleSeconds(), std::nullopt);
    ASSERT_TRUE(QTest::qWaitFor([&] { return monitor->calls == 1; }, 20000));
    EXPECT_TRUE(idle.waiting());
    // Reading again while the question is open asks nothing more.
    EXPECT_EQ(idle.idleSeconds(), std::nullopt);

    monitor->answer(125999);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !idle.waiting(); }, 20000));
    // Counted before reading: a read after the answer may send the next question at once.
    EXPECT_EQ(monitor->calls, 1);
    EXPECT_EQ(idle.idleSeconds(), 125);
}

TEST(DesktopIdleTime, AServiceThatNeverAnswersTimesOutAndTheNextSourceAnswers)
{
    PrivateBus bus;
    ZELMAR_REQUIRE_BUS(bus);
    auto* monitor = bus.serve(std::make_unique<StandInHeldIdleMonitor>(), mutter, mutterPath);
    auto* saver = bus.serve(std::make_unique<StandInIdleScreenSaver>(), screenSaver, screenSaverPath);
    ASSERT_TRUE(monitor != nullptr && saver != nullptr);
    saver->milliseconds = 61500;

    DesktopIdleTime idle(bus.connect(QStringLiteral("client")));
    EXPECT_EQ(idle.idleSeconds(), std::nullopt);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !idle.waiting(); }, 20000));
    EXPECT_EQ(idle.idleSeconds(), 61);
    EXPECT_EQ(monitor->calls, 1);
}

TEST(DesktopIdleTime, AsksTheSourceThatAnsweredAloneUntilItFails)
{
    PrivateBus bus;
    ZELMAR_REQUIRE_BUS(bus);
    auto* monitor = bus.serve(std::make_unique<StandInMutterIdleMonitor>(), mutter, mutterPath);
    auto* saver = bus.serve(std::make_unique<StandInIdleScreenSaver>(), screenSaver, screenSaverPath);
    ASSERT_TRUE(monitor != nullptr && saver != nullptr);
    monitor->failing = true;
    saver->milliseconds = 61500;

    DesktopIdleTime idle(bus.connect(QStringLiteral("client")));
    ASSERT_TRUE(askAndSettle(idle));
    EXPECT_EQ(idle.idleSeconds(), 61);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !idle.waiting(); }, 20000));
    const int saverCalls = saver->calls;
    ASSERT_TRUE(askAndSettle(idle));
    ASSERT_TRUE(askAndSettle(idle));
    EXPECT_EQ(monitor->calls, 1);
    EXPECT_EQ(saver->calls, saverCalls + 2);

    // Once the screen saver fails, the others are asked again.
    saver->failing = true;
    monitor->failing = false;
    monitor->milliseconds = 7000;
    ASSERT_TRUE(askAndSettle(idle));
    EXPECT_EQ(idle.idleSeconds(), 7);
}

}  // namespace

#include "DesktopIdleTimeTest.moc"
