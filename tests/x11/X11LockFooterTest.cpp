// The way out of the lock on a real X server: on a small primary monitor, a ritual of four steps scrolls its
// content and keeps the footer with the emergency code inside the screen.

#include <QGuiApplication>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include "X11ShownLockScreen.h"
#include "app/views/lock/LockScreenView.h"
#include "app/views/lock/LockView.h"
#include "support/Screenshots.h"

namespace {

int xrandr(const QStringList& arguments)
{
    return QProcess::execute(QStringLiteral("xrandr"), arguments);
}

/// The first monitor at 1366×768 for the test, back at the size start-xorg gave it afterwards.
class SmallPrimaryMonitor
{
public:
    SmallPrimaryMonitor()
    {
        // The server may know the mode from an earlier run already: only the last call must succeed.
        xrandr({QStringLiteral("--newmode"),
                QStringLiteral("1366x768"),
                QStringLiteral("85.25"),
                QStringLiteral("1366"),
                QStringLiteral("1440"),
                QStringLiteral("1576"),
                QStringLiteral("1784"),
                QStringLiteral("768"),
                QStringLiteral("771"),
                QStringLiteral("781"),
                QStringLiteral("798"),
                QStringLiteral("-hsync"),
                QStringLiteral("+vsync")});
        xrandr({QStringLiteral("--addmode"), QStringLiteral("DUMMY0"), QStringLiteral("1366x768")});
        set = xrandr({QStringLiteral("--output"),
                      QStringLiteral("DUMMY0"),
                      QStringLiteral("--mode"),
                      QStringLiteral("1366x768"),
                      QStringLiteral("--pos"),
                      QStringLiteral("0x0")})
              == 0;
    }

    ~SmallPrimaryMonitor()
    {
        xrandr({QStringLiteral("--output"),
                QStringLiteral("DUMMY0"),
                QStringLiteral("--mode"),
                QStringLiteral("1920x1080"),
                QStringLiteral("--pos"),
                QStringLiteral("0x0")});
        EXPECT_TRUE(QTest::qWaitFor(
            [] { return QGuiApplication::primaryScreen()->geometry().width() == 1920; }, 5000));
    }

    bool set = false;
};

TEST(X11LockFooterTest, TheEmergencyCodeStaysInsideASmallPrimaryScreenWithFourSteps)
{
    SmallPrimaryMonitor monitor;
    ASSERT_TRUE(monitor.set);
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return QGuiApplication::primaryScreen()->geometry() == QRect(0, 0, 1366, 768); }, 5000));

    LockViewFixture fixture;
    fixture.model.setSteps(
        LockViewFixture::steps({StepKind::write, StepKind::checklist, StepKind::bullets, StepKind::timer}));
    fixture.model.setRequired(4);
    fixture.model.setRemaining(3);
    fixture.model.setWhy(QStringLiteral("Commencer la journée les idées claires"));
    X11ShownLockScreen shown(fixture);
    ASSERT_TRUE(shown.waitExposed());
    QWidget* window = shown.window();
    LockScreenView* screen = shown.screen();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->geometry() == QRect(0, 0, 1366, 768); }, 5000));

    auto* toggle = screen->findChild<QPushButton*>(QStringLiteral("emergencyToggle"));
    ASSERT_NE(toggle, nullptr);
    toggle->click();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto* field = screen->findChild<QWidget*>(QStringLiteral("emergencyField"));
            return field != nullptr && field->isVisible();
        },
        5000));

    const QRect onScreen = window->rect();
    for (const char* name : {"emergencyToggle", "emergencyField", "emergencySubmit"}) {
        SCOPED_TRACE(name);
        const auto* widget = screen->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(widget, nullptr);
        const QRect box(widget->mapTo(window, QPoint(0, 0)), widget->size());
        EXPECT_TRUE(onScreen.contains(box)) << box.y() << "+" << box.height();
    }
    EXPECT_TRUE(screen->grab().toImage().save(screenshotFolder() + QStringLiteral("/x11-lock-1366x768.png")));
}

}  // namespace
