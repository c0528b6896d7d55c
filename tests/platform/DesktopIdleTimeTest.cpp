#include "platform/linux/DesktopIdleTime.h"

#include <atomic>

#include "support/PrivateBus.h"

namespace {

class StandInMutterIdleMonitor : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.gnome.Mutter.IdleMonitor")

public:
    std::atomic<qulonglong> milliseconds{0};

public slots:

    qulonglong GetIdletime() { return milliseconds; }
};

class StandInIdleScreenSaver : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public:
    std::atomic<uint> milliseconds{0};

public slots:

    uint GetSessionIdleTime() { return milliseconds; }
};

/// A service that answers the call with something that is not a duration.
class StandInConfusedScreenSaver : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public slots:

    QString GetSessionIdleTime() { return QStringLiteral("a while"); }
};

const QString mutter = QStringLiteral("org.gnome.Mutter.IdleMonitor");
const QString mutterPath = QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core");
const QString screenSaver = QStringLiteral("org.freedesktop.ScreenSaver");
const QString screenSaverPath = QStringLiteral("/org/freedesktop/ScreenSaver");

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
    EXPECT_EQ(idle.idleSeconds(), 125);
}

TEST(DesktopIdleTime, FallsBackToTheScreenSaverInMilliseconds)
{
    PrivateBus bus;
    ZELMAR_REQUIRE_BUS(bus);
    auto* saver = bus.serve(std::make_unique<StandInIdleScreenSaver>(), screenSaver, screenSaverPath);
    ASSERT_NE(saver, nullptr);
    saver->milliseconds = 61500;

    DesktopIdleTime idle(bus.connect(QStringLiteral("client")));
    EXPECT_EQ(idle.idleSeconds(), 61);
}

TEST(DesktopIdleTime, UnknownWhenNoSourceAnswersSensibly)
{
    PrivateBus bus;
    ZELMAR_REQUIRE_BUS(bus);
    DesktopIdleTime empty(bus.connect(QStringLiteral("client")));
    EXPECT_EQ(empty.idleSeconds(), std::nullopt);

    ASSERT_NE(bus.serve(std::make_unique<StandInConfusedScreenSaver>(), screenSaver, screenSaverPath),
              nullptr);
    EXPECT_EQ(empty.idleSeconds(), std::nullopt);

    DesktopIdleTime noBus{QDBusConnection(QStringLiteral("no such bus"))};
    EXPECT_EQ(noBus.idleSeconds(), std::nullopt);
}

}  // namespace

#include "DesktopIdleTimeTest.moc"
