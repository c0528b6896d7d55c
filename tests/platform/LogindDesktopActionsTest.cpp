#include "platform/linux/LogindDesktopActions.h"

#include <atomic>

#include <QTest>

#include <gtest/gtest.h>

#include "support/PrivateBus.h"

namespace {

/// logind's manager, counting power orders and whether they asked to be interactive.
class StandInPowerManager : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")

public:
    // Atomic, so the counts can be read even if the slots run on another thread.
    std::atomic<int> reboots{0};
    std::atomic<int> powerOffs{0};
    std::atomic<int> interactive{0};

public slots:

    void Reboot(bool asks)
    {
        ++reboots;
        interactive += asks ? 1 : 0;
    }

    void PowerOff(bool asks)
    {
        ++powerOffs;
        interactive += asks ? 1 : 0;
    }
};

TEST(LogindDesktopActionsTest, PowerOrdersGoToLogindWithoutAskingForAPassword)
{
    PrivateBus bus;
    ZELMAR_REQUIRE_BUS(bus);
    auto* manager = bus.serve(std::make_unique<StandInPowerManager>(),
                              QStringLiteral("org.freedesktop.login1"),
                              QStringLiteral("/org/freedesktop/login1"));
    ASSERT_NE(manager, nullptr);
    LogindDesktopActions actions(bus.connect(QStringLiteral("system")), ProgramRunner(QStringList()));
    actions.reboot();
    actions.powerOff();
    // Both calls must have arrived before the check below, since a zero would prove nothing
    // earlier.
    EXPECT_TRUE(QTest::qWaitFor([manager] { return manager->reboots == 1 && manager->powerOffs == 1; }));
    EXPECT_EQ(manager->interactive, 0);
}

}  // namespace

#include "LogindDesktopActionsTest.moc"
