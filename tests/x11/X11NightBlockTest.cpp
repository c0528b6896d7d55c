// The night-block screen on a real X server, composed as the application composes it (its colours, the lock
// session and the lock content): the test of it covers every screen, shows the card with its countdown and
// pause button readably on the first one, and the button ends the test.

#include <memory>

#include <QApplication>
#include <QGuiApplication>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "XPatience.h"
#include "app/lock/LockController.h"
#include "app/lock/LockServices.h"
#include "app/lock/LockSession.h"
#include "app/theme/AppPalette.h"
#include "app/views/LockScreenPieces.h"
#include "app/views/lock/LockPictures.h"
#include "app/views/lock/LockScreenView.h"
#include "app/views/night/NightArea.h"
#include "core/Paths.h"
#include "core/policy/Blocks.h"
#include "core/store/Store.h"
#include "platform/fake/FakeKeychain.h"
#include "platform/fake/FakePlatform.h"
#include "platform/linux/X11LockWindowHost.h"
#include "support/ReadableText.h"

namespace {

/// The block trial finishes no ritual: nothing goes out.
struct NoOutlets final : SessionOutlets
{};

/// The application's colours for the stored appearance, as the program sets them at start, until the test
/// ends.
class AppColours
{
public:
    explicit AppColours(const Config& config)
        : m_before(QApplication::palette())
    {
        QApplication::setPalette(AppPalette::make(config.appearance, config.accent, m_before));
    }

    AppColours(const AppColours&) = delete;
    AppColours& operator=(const AppColours&) = delete;

    ~AppColours() { QApplication::setPalette(m_before); }

private:
    const QPalette m_before;
};

/// The night-block test shown on both monitors, on the composition of the program.
class X11NightBlockTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::screens().size(), 2);
        ASSERT_TRUE(root.isValid());
        Store::Setup setup;
        setup.paths = Paths::under(root.path());
        setup.directory = root.path() + QStringLiteral("/store");
        setup.now = [this] {
            return fake->clock().now();
        };
        setup.homeZone = [this] {
            return zone;
        };
        store = std::make_unique<Store>(setup, keychain);
        Config config = store->config();
        Program block = Blocks::make();
        block.name = QStringLiteral("Nuit de semaine");
        block.difficulty = QStringLiteral("souple");
        config.programs = {block};
        ASSERT_TRUE(store->update(config));
        colours = std::make_unique<AppColours>(config);

        controller = std::make_unique<LockController>(*store,
                                                      fake->clock(),
                                                      fake->idle(),
                                                      fake->displayAwake(),
                                                      fake->account(),
                                                      fake->sound(),
                                                      host,
                                                      zone);
        session = std::make_unique<LockSession>(
            LockSession::Services{*controller, *store, fake->platform(), host, zone, outlets, nullptr});
        inputs.model = &controller->model();
        inputs.pictures = &pictures;
        inputs.environment.clock = &fake->clock();
        inputs.environment.actions = &session->actions();
        inputs.environment.prefs = &fake->accessibility();
        inputs.environment.accent = config.accent;
        inputs.environment.pieces = lockScreenPieces(controller->model(), &session->actions(), [this] {
            return StepAreaContext{fake->clock(), zone, StepPalette(), false, false};
        });
        controller->setContent(makeLockContent(inputs));

        controller->lockBlockTrial();
        ASSERT_TRUE(controller->isLocked());
        ASSERT_TRUE(QTest::qWaitFor(
            [this] { return host.status().allExposed && host.status().keyboardGrabbed; }, xPatience));
        ASSERT_FALSE(host.windows().empty());
    }

    QTemporaryDir root;
    const std::unique_ptr<FakePlatform> fake = makeFakePlatform();
    const QTimeZone zone{"Europe/Paris"};
    FakeKeychain keychain;
    std::unique_ptr<Store> store;
    std::unique_ptr<AppColours> colours;
    X11LockWindowHost host;
    std::unique_ptr<LockController> controller;
    NoOutlets outlets;
    std::unique_ptr<LockSession> session;
    LockPictures pictures;
    LockContentInputs inputs;
};

TEST_F(X11NightBlockTest, TheNightBlockTestCoversEveryScreenAndItsPauseButtonEndsIt)
{
    EXPECT_EQ(host.status().windows, 2);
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
    EXPECT_FALSE(controller->isLocked());
    EXPECT_TRUE(host.windows().empty());
    EXPECT_TRUE(store->state().nightPauses.empty());
}

TEST_F(X11NightBlockTest, TheNightCardReadsOnTheLockBackdrop)
{
    EXPECT_TRUE(readsCleanly(*host.windows().front(), QStringLiteral("x11-night-block")));
}

}  // namespace
