#include "platform/linux/ScreenSaverDisplayAwake.h"

#include <atomic>

#include "support/PrivateBus.h"

namespace {

class StandInInhibitingScreenSaver : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public:
    std::atomic<int> inhibits{0};
    std::atomic<int> uninhibits{0};
    std::atomic<uint> lastReleased{0};

public slots:

    uint Inhibit(const QString& /*application*/, const QString& /*reason*/)
    {
        ++inhibits;
        // The count is raised first, so the cookies are 41, 42 and so on: a different one per
        // request, which tells a fresh cookie from a stale one on release.
        return 40 + static_cast<uint>(inhibits.load());
    }

    void UnInhibit(uint cookie)
    {
        ++uninhibits;
        lastReleased = cookie;
    }
};

TEST(ScreenSaverDisplayAwake, HoldsOnceAndReleasesTheCookieItWasGivenOnce)
{
    PrivateBus bus;
    ZELMAR_REQUIRE_BUS(bus);
    auto* saver = bus.serve(std::make_unique<StandInInhibitingScreenSaver>(),
                            QStringLiteral("org.freedesktop.ScreenSaver"),
                            QStringLiteral("/org/freedesktop/ScreenSaver"));
    ASSERT_NE(saver, nullptr);
    {
        ScreenSaverDisplayAwake awake(bus.connect(QStringLiteral("client")));
        EXPECT_TRUE(awake.isAvailable());
        EXPECT_TRUE(awake.hold(QStringLiteral("Zelmar du matin")));
        EXPECT_TRUE(awake.hold(QStringLiteral("Zelmar du matin")));
        EXPECT_TRUE(awake.isHeld());
        // The second hold succeeds without a second request, so a single release is enough to end
        // it.
        EXPECT_EQ(saver->inhibits, 1);

        awake.release();
        awake.release();
        EXPECT_FALSE(awake.isHeld());
        EXPECT_EQ(saver->uninhibits, 1);
        EXPECT_EQ(saver->lastReleased, 41u);

        EXPECT_TRUE(awake.hold(QStringLiteral("Zelmar du matin")));
    }
    // Destroyed while holding: the request is given back.
    EXPECT_EQ(saver->uninhibits, 2);
    // The cookie of the second request, not the 41 released before.
    EXPECT_EQ(saver->lastReleased, 42u);
}

TEST(ScreenSaverDisplayAwake, WithoutTheServiceHoldsNothing)
{
    PrivateBus bus;
    ZELMAR_REQUIRE_BUS(bus);
    ScreenSaverDisplayAwake awake(bus.connect(QStringLiteral("client")));
    EXPECT_FALSE(awake.isAvailable());
    EXPECT_FALSE(awake.hold(QStringLiteral("Zelmar du matin")));
    EXPECT_FALSE(awake.isHeld());
    // Releasing with nothing held and no service to call must simply return.
    awake.release();
}

}  // namespace

#include "ScreenSaverDisplayAwakeTest.moc"
