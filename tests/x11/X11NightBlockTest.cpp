// The night-block screen on a real X server, composed by the program's own assembly (its colours, the lock
// session and the lock content): the test of it covers every screen, shows the card with its countdown and
// pause button readably on the first one, and the button ends the test.

#include <memory>
#include <utility>

#include <QApplication>
#include <QGuiApplication>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QWidget>

#include <gtest/gtest.h>

#include "XPatience.h"
#include "app/composition/LockAssembly.h"
#include "app/composition/ProgramAssembly.h"
#include "app/composition/ProgramBackends.h"
#include "app/lock/LockController.h"
#include "app/theme/AppPalette.h"
#include "app/views/lock/night/NightArea.h"
#include "core/Paths.h"
#include "core/policy/Blocks.h"
#include "core/store/Store.h"
#include "platform/fake/FakeHttpClient.h"
#include "platform/fake/FakeKeychain.h"
#include "platform/fake/FakePlatform.h"
#include "platform/fake/FakeSystemFacts.h"
#include "platform/linux/X11LockWindowHost.h"
#include "support/FakeDialogs.h"
#include "support/ReadableText.h"

namespace {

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
        AssemblyOptions options;
        options.storeDirectory = root.path() + QStringLiteral("/store");
        world = std::make_unique<ProgramAssembly>(AssemblyBackends{Paths::under(root.path()),
                                                                   fake->clock(),
                                                                   fake->preferences(),
                                                                   keychain,
                                                                   zone,
                                                                   dialogs,
                                                                   &fake->accessibility(),
                                                                   &http},
                                                  std::move(options));
        Config config = world->store().config();
        Program block = Blocks::make();
        block.name = QStringLiteral("Nuit de semaine");
        block.difficulty = QStringLiteral("souple");
        config.programs = {block};
        ASSERT_TRUE(world->store().update(config));
        colours = std::make_unique<AppColours>(config);

        lock = std::make_unique<LockAssembly>(
            ProgramBackends{Paths::under(root.path()), fake->platform(), zone, host, facts, http},
            *world,
            zone,
            nullptr);
        controller = &lock->controller();
        controller->lockBlockTrial();
        ASSERT_TRUE(controller->isLocked());
        ASSERT_TRUE(QTest::qWaitFor(
            [this] { return host.status().allExposed && host.status().keyboardGrabbed; }, xPatience));
        ASSERT_FALSE(host.windows().empty());
    }

    QTemporaryDir root;
    const std::unique_ptr<FakePlatform> fake = makeFakePlatform();
    QTimeZone zone{"Europe/Paris"};
    FakeKeychain keychain;
    FakeDialogs dialogs;
    FakeHttpClient http;
    FakeSystemFacts facts;
    std::unique_ptr<ProgramAssembly> world;
    std::unique_ptr<AppColours> colours;
    X11LockWindowHost host;
    std::unique_ptr<LockAssembly> lock;
    LockController* controller = nullptr;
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
    EXPECT_TRUE(world->store().state().nightPauses.empty());
}

TEST_F(X11NightBlockTest, TheNightCardReadsOnTheLockBackdrop)
{
    EXPECT_TRUE(readsCleanly(*host.windows().front(), QStringLiteral("x11-night-block")));
}

}  // namespace
