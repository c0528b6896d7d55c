#include <QGuiApplication>
#include <QRect>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "XPatience.h"
#include "platform/linux/X11LockWindowHost.h"

namespace {

// Without an X server (a Wayland session here stands in as Qt's offscreen platform with two screens) the
// windows still cover every screen, but nothing is grabbed and the status says the lock can be got around.
TEST(OffscreenLockWindowHostTest, CoversEveryScreenWithoutGrabsAndSaysTheLockIsNotGuaranteed)
{
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    X11LockWindowHost host;
    EXPECT_FALSE(host.status().guaranteed);

    host.show([](int) { return new QWidget; });
    ASSERT_TRUE(QTest::qWaitFor([&host] { return host.status().allExposed; }, xPatience));
    host.raiseAll();
    std::vector<QRect> rects;
    for (QWidget* window : host.windows()) {
        rects.push_back(window->geometry());
    }
    EXPECT_EQ(rects, (std::vector<QRect>{QRect(0, 0, 1440, 900), QRect(1440, 0, 1280, 1024)}));
    const LockWindowStatus status = host.status();
    EXPECT_EQ(status.windows, 2);
    EXPECT_FALSE(status.guaranteed);
    EXPECT_FALSE(status.keyboardGrabbed);
    EXPECT_FALSE(status.pointerGrabbed);
    EXPECT_FALSE(status.unsafe);

    host.hide();
    EXPECT_TRUE(host.windows().empty());
    EXPECT_EQ(host.status().windows, 0);
}

}  // namespace
