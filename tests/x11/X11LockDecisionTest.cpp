// The whole road on a real X server: a due morning ritual raises the lock on every screen, and ending the
// session records it in the store and gives the screens and the input back.

#include <memory>

#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "app/lock/LockController.h"
#include "core/Paths.h"
#include "core/store/Store.h"
#include "platform/fake/FakeKeychain.h"
#include "platform/fake/FakePlatform.h"
#include "platform/linux/X11LockWindowHost.h"

// Xlib last: its macros clash with Qt's headers.
#include <X11/Xlib.h>

#include "XConnection.h"

namespace {

int ignoreXErrors(Display*, XErrorEvent*)
{
    return 0;
}

TEST(X11LockDecisionTest, ADueMorningRitualCoversEveryScreenAndItsEndIsRecorded)
{
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const std::unique_ptr<FakePlatform> fake = makeFakePlatform();
    const QTimeZone zone("Europe/Paris");
    FakeKeychain keychain;
    Store::Setup setup;
    setup.paths = Paths::under(root.path());
    setup.directory = root.path() + QStringLiteral("/store");
    setup.now = [&fake] {
        return fake->clock().now();
    };
    setup.homeZone = [&zone] {
        return zone;
    };
    Store store(setup, keychain);
    Config config = store.config();
    config.enabled = true;
    config.emergencyCodeHash = QStringLiteral("pbkdf2-sha256$1$00");
    ASSERT_TRUE(store.update(config));

    X11LockWindowHost host;
    LockController controller(
        store, fake->clock(), fake->idle(), fake->displayAwake(), fake->account(), fake->sound(), host, zone);
    controller.setContent([](int) { return new QWidget; });

    controller.checkAndLock();
    ASSERT_TRUE(controller.isLocked());
    ASSERT_TRUE(QTest::qWaitFor([&host] { return host.status().allExposed && host.status().keyboardGrabbed; },
                                xPatience));
    EXPECT_EQ(host.status().windows, 2);
    std::vector<QRect> covered;
    for (const QWidget* window : host.windows()) {
        covered.push_back(window->frameGeometry());
    }
    EXPECT_EQ(covered, (std::vector<QRect>{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1600, 1200)}));

    Display* other = openXConnection();
    ASSERT_NE(other, nullptr);
    XSetErrorHandler(ignoreXErrors);
    const ::Window otherRoot = DefaultRootWindow(other);
    EXPECT_EQ(XGrabKeyboard(other, otherRoot, False, GrabModeAsync, GrabModeAsync, CurrentTime),
              AlreadyGrabbed);

    const QString day = controller.todayKey();
    controller.unlock(LockController::Outcome::completed);
    EXPECT_FALSE(controller.isLocked());
    EXPECT_TRUE(host.windows().empty());
    EXPECT_EQ(store.state().lastUnlockedDay, day);
    EXPECT_TRUE(store.state().completedDays.contains(day));
    EXPECT_EQ(XGrabKeyboard(other, otherRoot, False, GrabModeAsync, GrabModeAsync, CurrentTime), GrabSuccess);
    XUngrabKeyboard(other, CurrentTime);
    XCloseDisplay(other);
}

}  // namespace
