// The whole road on a real X server, through the program's own lock assembly: a due morning ritual raises the
// lock on every screen, and ending the session records it in the store and gives the screens and the input
// back.

#include <memory>
#include <utility>

#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QWidget>

#include <gtest/gtest.h>

#include "app/composition/LockAssembly.h"
#include "app/composition/ProgramAssembly.h"
#include "app/composition/ProgramBackends.h"
#include "app/lock/LockController.h"
#include "core/Paths.h"
#include "core/store/Store.h"
#include "platform/fake/FakeHttpClient.h"
#include "platform/fake/FakeKeychain.h"
#include "platform/fake/FakePlatform.h"
#include "platform/fake/FakeSystemFacts.h"
#include "platform/linux/X11LockWindowHost.h"
#include "support/FakeDialogs.h"

// Xlib last: its macros clash with Qt's headers.
#include <X11/Xlib.h>

#include "XConnection.h"

namespace {

// Xlib's default handler prints the error and ends the process, which would take the whole test
// run with it. With this one the run goes on, and Xlib ignores the returned value.
int ignoreXErrors(Display*, XErrorEvent*)
{
    return 0;
}

TEST(X11LockDecisionTest, ADueMorningRitualCoversEveryScreenAndItsEndIsRecorded)
{
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    // Declared first, so destroyed last: the store's directory lies below it and has to be there
    // until the assemblies are gone.
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const std::unique_ptr<FakePlatform> fake = makeFakePlatform();
    QTimeZone zone("Europe/Paris");
    FakeKeychain keychain;
    FakeDialogs dialogs;
    FakeHttpClient http;
    FakeSystemFacts facts;
    AssemblyOptions options;
    options.storeDirectory = root.path() + QStringLiteral("/store");
    ProgramAssembly world(AssemblyBackends{Paths::under(root.path()),
                                           fake->clock(),
                                           fake->preferences(),
                                           keychain,
                                           zone,
                                           dialogs,
                                           nullptr,
                                           &http},
                          std::move(options));
    Store& store = world.store();
    // A copy is changed and handed back through update(), which can refuse it; a refusal stops the
    // test before it tries to lock.
    Config config = store.config();
    config.enabled = true;
    config.emergencyCodeHash = QStringLiteral("pbkdf2-sha256$1$00");
    ASSERT_TRUE(store.update(config));

    X11LockWindowHost host;
    LockAssembly lock(ProgramBackends{Paths::under(root.path()), fake->platform(), zone, host, facts, http},
                      world,
                      zone,
                      nullptr);
    LockController& controller = lock.controller();

    controller.checkAndLock();
    ASSERT_TRUE(controller.isLocked());
    // isLocked() is already true when checkAndLock() returns, but exposure and the grab depend on
    // the X server, so the wait keeps Qt's event loop running until both are reported.
    ASSERT_TRUE(QTest::qWaitFor([&host] { return host.status().allExposed && host.status().keyboardGrabbed; },
                                xPatience));
    EXPECT_EQ(host.status().windows, 2);
    std::vector<QRect> covered;
    for (const QWidget* window : host.windows()) {
        covered.push_back(window->frameGeometry());
    }
    EXPECT_EQ(covered, (std::vector<QRect>{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1600, 1200)}));

    // The second connection is needed: to X it is a different client, while a client that already
    // holds the keyboard would get GrabSuccess for a new grab.
    Display* other = openXConnection();
    ASSERT_NE(other, nullptr);
    // Xlib keeps one error handler for the whole process, so this covers more than the `other`
    // connection.
    XSetErrorHandler(ignoreXErrors);
    const ::Window otherRoot = DefaultRootWindow(other);
    EXPECT_EQ(XGrabKeyboard(other, otherRoot, False, GrabModeAsync, GrabModeAsync, CurrentTime),
              AlreadyGrabbed);

    // Read before the session ends, so that both store checks below compare with one and the same
    // key.
    const QString day = controller.todayKey();
    controller.unlock(LockController::Outcome::completed);
    EXPECT_FALSE(controller.isLocked());
    EXPECT_TRUE(host.windows().empty());
    EXPECT_EQ(store.state().lastUnlockedDay, day);
    EXPECT_TRUE(store.state().completedDays.contains(day));
    // The test runs no event loop after unlock(), so unlock() itself has to have given the
    // keyboard back to the server by now.
    EXPECT_EQ(XGrabKeyboard(other, otherRoot, False, GrabModeAsync, GrabModeAsync, CurrentTime), GrabSuccess);
    XUngrabKeyboard(other, CurrentTime);
    XCloseDisplay(other);
}

}  // namespace
