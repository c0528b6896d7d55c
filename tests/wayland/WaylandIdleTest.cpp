// The session's idle time on a Wayland compositor that tells it through idle notices, standard or KDE's,
// against the stand-in compositor; and where nothing can tell it at all.

#include <QDBusConnection>
#include <QTest>

#include <gtest/gtest.h>

#include "StandInCompositor.h"
#include "StandInIdleNotifier.h"
#include "platform/linux/DesktopIdleTime.h"
#include "platform/linux/WaylandIdleNotice.h"

using namespace std::chrono_literals;

namespace {

/// No session bus: the desktop's D-Bus sources cannot answer, as on sway.
QDBusConnection noBus()
{
    return QDBusConnection(QStringLiteral("zelmar-idle-test-no-bus"));
}

class WaylandIdle : public ::testing::TestWithParam<StandInIdleNotifier::Protocol>
{};

TEST_P(WaylandIdle, TheCompositorsNoticesTellTheIdleTime)
{
    StandInCompositor compositor({{QSize(800, 600), 1}});
    ASSERT_FALSE(compositor.socket().isEmpty());
    StandInIdleNotifier notifier(compositor, GetParam());
    WaylandIdleNotice notice(compositor.socket());
    EXPECT_EQ(notice.milliseconds(), 0);
    EXPECT_EQ(notifier.notifications(), 1);

    notifier.setIdle(true);
    EXPECT_TRUE(QTest::qWaitFor([&notice] { return notice.milliseconds().value_or(0) >= 1000; }, 5000));
    notifier.setIdle(false);
    EXPECT_TRUE(QTest::qWaitFor([&notice] { return notice.milliseconds() == 0; }, 5000));

    // The desktop's idle time falls through the D-Bus sources to the compositor's.
    DesktopIdleTime idle(noBus(), 100ms, compositor.socket());
    notifier.setIdle(true);
    EXPECT_TRUE(QTest::qWaitFor([&idle] { return idle.idleSeconds().value_or(0) >= 1; }, 5000));
    EXPECT_TRUE(idle.canTell());
    EXPECT_TRUE(compositor.protocolErrors().isEmpty())
        << compositor.protocolErrors().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(BothProtocols,
                         WaylandIdle,
                         ::testing::Values(StandInIdleNotifier::Protocol::standard,
                                           StandInIdleNotifier::Protocol::kde));

TEST(WaylandNoIdle, NoSourceTellsWhereTheCompositorOffersNoNotices)
{
    StandInCompositor compositor({{QSize(800, 600), 1}});
    WaylandIdleNotice notice(compositor.socket());
    EXPECT_EQ(notice.milliseconds(), std::nullopt);

    DesktopIdleTime idle(noBus(), 100ms, compositor.socket());
    EXPECT_TRUE(idle.canTell());
    EXPECT_EQ(idle.idleSeconds(), std::nullopt);
    EXPECT_FALSE(idle.canTell());
}

}  // namespace
