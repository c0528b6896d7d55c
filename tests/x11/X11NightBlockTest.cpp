// The night-block screen on a real X server: the test of it covers every screen, shows the card with its
// countdown and pause button on the first one, and the button ends the test.

#include <memory>

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include "app/lock/LockActions.h"
#include "app/lock/LockController.h"
#include "app/lock/NightPauses.h"
#include "app/views/night/NightArea.h"
#include "core/Paths.h"
#include "core/policy/Blocks.h"
#include "core/store/Store.h"
#include "platform/NotificationPoster.h"
#include "platform/fake/FakeKeychain.h"
#include "platform/fake/FakePlatform.h"
#include "platform/linux/X11LockWindowHost.h"

namespace {

/// Forwards the card's pause button to the session, as the lock view's target does.
struct SessionActions final : LockActions
{
    LockController* controller = nullptr;

    void requestPause() override { controller->requestPause(); }
};

TEST(X11NightBlockTest, TheNightBlockTestCoversEveryScreenAndItsPauseButtonEndsIt)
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
    Program block = Blocks::make();
    block.name = QStringLiteral("Nuit de semaine");
    block.difficulty = QStringLiteral("souple");
    config.programs = {block};
    ASSERT_TRUE(store.update(config));

    X11LockWindowHost host;
    LockController controller(
        store, fake->clock(), fake->idle(), fake->displayAwake(), fake->account(), fake->sound(), host, zone);
    NotificationPoster poster(fake->notifications(), fake->clock());
    NightPauses pauses({controller, store, fake->clock(), zone, poster});
    LockController::Hooks hooks;
    hooks.pauses = &pauses;
    controller.setHooks(hooks);
    SessionActions actions;
    actions.controller = &controller;
    controller.setContent([&controller, &actions](int screen) -> QWidget* {
        auto* view = new QWidget;
        view->setAutoFillBackground(true);
        view->setPalette(QColor(0x1C, 0x1C, 0x2E));
        if (screen == 0) {
            auto* layout = new QVBoxLayout(view);
            QWidget* card = makeNightArea(controller.model(), &actions, view);
            card->setPalette(Qt::white);
            layout->addWidget(card, 0, Qt::AlignCenter);
        }
        return view;
    });

    controller.lockBlockTrial();
    ASSERT_TRUE(controller.isLocked());
    ASSERT_TRUE(QTest::qWaitFor([&host] { return host.status().allExposed && host.status().keyboardGrabbed; },
                                10000));
    EXPECT_EQ(host.status().windows, 2);
    ASSERT_FALSE(host.windows().empty());
    auto* card = host.windows().front()->findChild<NightArea*>();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->isVisible());

    QPushButton* pause = nullptr;
    for (QPushButton* button : card->findChildren<QPushButton*>()) {
        if (button->isVisible()) {
            pause = button;
        }
    }
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->text(), QStringLiteral("Pause de 15 min · 5 restantes cette semaine"));

    // A picture of the first screen, for a person to look at.
    if (const QString shot = qEnvironmentVariable("ZELMAR_NIGHT_SHOT"); !shot.isEmpty()) {
        QGuiApplication::screens().front()->grabWindow(0).save(shot);
    }

    QTest::mouseClick(pause, Qt::LeftButton);
    EXPECT_FALSE(controller.isLocked());
    EXPECT_TRUE(host.windows().empty());
    EXPECT_TRUE(store.state().nightPauses.empty());
}

}  // namespace
