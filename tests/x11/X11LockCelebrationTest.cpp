// The celebration card on a real X server with two monitors: centred in the lock window whichever monitor
// carries the lock's interface, the second one starting 1920 pixels to the right.

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include "X11ShownLockScreen.h"
#include "app/views/lock/LockCelebration.h"
#include "app/views/lock/LockScreenView.h"
#include "app/views/lock/LockSurface.h"
#include "app/views/lock/LockView.h"

namespace {

bool makePrimary(const QString& output)
{
    return QProcess::execute(QStringLiteral("xrandr"),
                             {QStringLiteral("--output"), output, QStringLiteral("--primary")})
               == 0
           && QTest::qWaitFor([&] { return QGuiApplication::primaryScreen()->name() == output; }, 5000);
}

/// The first monitor is primary again after the test, as start-xorg left it.
struct FirstMonitorPrimaryAfterwards
{
    ~FirstMonitorPrimaryAfterwards() { EXPECT_TRUE(makePrimary(QStringLiteral("DUMMY0"))); }
};

TEST(X11LockCelebrationTest, TheCelebrationCardIsCentredInTheLockWindowOnEitherMonitor)
{
    FirstMonitorPrimaryAfterwards restore;
    // The lock's interface goes on the primary monitor: the 1600×1200 one at x = 1920, then the first.
    for (const QString& primary : {QStringLiteral("DUMMY1"), QStringLiteral("DUMMY0")}) {
        SCOPED_TRACE(primary.toStdString());
        ASSERT_TRUE(makePrimary(primary));
        for (const bool celebratingFromTheStart : {false, true}) {
            for (const char* position : {"center", "bottom"}) {
                SCOPED_TRACE(std::string(position)
                             + (celebratingFromTheStart ? " from the start" : " later"));
                LockViewFixture fixture;
                fixture.model.setSteps(LockViewFixture::steps({StepKind::write, StepKind::timer}));
                fixture.model.setRequired(2);
                fixture.model.setStreakAfter(7);
                fixture.model.setWhy(QStringLiteral("Commencer la journée les idées claires"));
                LockLook look = fixture.model.look();
                look.cardPosition = QString::fromLatin1(position);
                fixture.model.setLook(look);
                fixture.model.setCelebrating(celebratingFromTheStart);
                X11ShownLockScreen shown(fixture);
                ASSERT_TRUE(shown.waitExposed());
                QWidget* window = shown.window();
                LockScreenView* screen = shown.screen();
                const QRect monitor = QGuiApplication::primaryScreen()->geometry();
                ASSERT_TRUE(QTest::qWaitFor([&] { return window->geometry() == monitor; }, 5000));

                fixture.model.setCelebrating(true);
                ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->view()->isMoving(); }, 5000));
                const auto* card = screen->view()->celebration()->findChild<LockCard*>();
                ASSERT_NE(card, nullptr);
                const QRect box(card->mapTo(window, QPoint(0, 0)), card->size());
                EXPECT_NEAR(box.center().x(), window->width() / 2, 3) << box.x() << "+" << box.width();
            }
        }
    }
}

}  // namespace
