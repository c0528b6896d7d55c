#include "app/views/window/MainWindowHost.h"

#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QThreadPool>
#include <QTimer>

#include <gtest/gtest.h>

#include "app/ShellFixture.h"
#include "app/composition/FrameAssembly.h"
#include "app/composition/ProgramBackends.h"
#include "app/views/window/MainFrame.h"
#include "core/shell/Page.h"
#include "support/StandInWindowBackends.h"

namespace {

/// The shell with the real main window behind its hooks, as the program wires them: the window is made
/// with what the program's window assembly gives it, over stand-in backends (no lock, no network).
class MainWindowHostTest : public ShellFixture
{
protected:
    void startWindowShell(const QStringList& arguments = {})
    {
        FrameAssembly::Requests requests;
        requests.trial = [this] {
            lock.lock(true);
        };
        frameAssembly.reset();
        frameAssembly =
            std::make_unique<FrameAssembly>(standInBackends(), *world, nullptr, nullptr, std::move(requests));
        host = std::make_unique<MainWindowHost>(*mainModel, lock, *store, frameAssembly->hooks());
        host->keepPlaceIn(fakes->preferences());
        Shell::Hooks hooks;
        hooks.showMainWindow = [this] {
            host->show();
        };
        hooks.hideMainWindow = [this] {
            host->hide();
        };
        windowShell = std::make_unique<Shell>(
            *store, lock, *mainModel, fakes->platform(), foreground, std::move(hooks));
        windowShell->start(LaunchOptions::fromArguments(QStringList{QStringLiteral("zelmar")} + arguments));
    }

    /// Starts the shell with its window on `page`, closes the window and waits until it is let go.
    void showThenLetGo(Page page)
    {
        startWindowShell();
        host->setReleaseDelay(std::chrono::milliseconds(0));
        ASSERT_TRUE(host->isVisible());
        mainModel->navigation().setPage(page);
        host->window()->close();
        ASSERT_TRUE(QTest::qWaitFor([this] { return host->window() == nullptr; }, 5000));
    }

    void TearDown() override
    {
        windowShell.reset();
        host.reset();
        frameAssembly.reset();
        // The window reads the shortcut names off its thread, through the fakes that go with the fixture.
        QThreadPool::globalInstance()->waitForDone();
        ShellFixture::TearDown();
    }

    /// The fakes of the current platform, and nothing installed, running or reachable.
    ProgramBackends& standInBackends()
    {
        m_backends.emplace(standIns.over(paths, fakes->platform(), zone));
        return *m_backends;
    }

    StandInWindowBackends standIns;
    std::unique_ptr<FrameAssembly> frameAssembly;
    std::unique_ptr<MainWindowHost> host;
    std::unique_ptr<Shell> windowShell;

private:
    std::optional<ProgramBackends> m_backends;
};

TEST_F(MainWindowHostTest, NothingShowsTheWindowWhileTheLockIsUpButTheModelFollows)
{
    armRitual([](Config& c) { c.steps.push_back(Step()); });
    startWindowShell({QStringLiteral("--background")});
    ASSERT_FALSE(host->isVisible());
    lock.locked = true;

    const struct
    {
        const char* name;
        std::function<void()> ask;
    } requests[] = {
        {"a second start",
         [this] {
             fakes->instance().receive(QStringLiteral("show"));
         }},
        {"the tray",
         [this] {
             windowShell->reopen();
         }},
        {"an address",
         [this] {
             fakes->instance().receive(QStringLiteral("zelmar://ouvrir/stats?etape=2"));
         }},
        {"a preview address",
         [this] {
             windowShell->openAddresses({QStringLiteral("zelmar://apercu")});
         }},
        {"the window itself",
         [this] {
             host->show();
         }},
    };

    for (const auto& request : requests) {
        SCOPED_TRACE(request.name);
        request.ask();
        EXPECT_FALSE(host->isVisible());
    }
    EXPECT_EQ(mainModel->navigation().page(), Page::stats);
    EXPECT_EQ(mainModel->ritualEditor().statsStepID(), store->config().steps[1].id);

    // Once the lock is down a second start brings the window up, on the page the model holds.
    lock.locked = false;
    fakes->instance().receive(QStringLiteral("show"));
    ASSERT_TRUE(host->isVisible());
    EXPECT_EQ(host->window()->pages().currentItem()->text(), Pages::title(Page::stats));
}

TEST_F(MainWindowHostTest, ThePageListAndTheModelFollowEachOther)
{
    startWindowShell();
    ASSERT_TRUE(host->isVisible());
    QListWidget& pages = host->window()->pages();
    // Every page, under the four section titles.
    EXPECT_EQ(pages.count(), static_cast<int>(Pages::all.size() + Pages::sections().size()));

    pages.setCurrentRow(host->window()->rowOf(Page::templates));
    EXPECT_EQ(mainModel->navigation().page(), Page::templates);
    mainModel->navigation().setPage(Page::journal);
    EXPECT_EQ(pages.currentItem()->text(), Pages::title(Page::journal));
}

TEST_F(MainWindowHostTest, APreviewAskedBeforeTheWindowExistedOpensWithIt)
{
    // A background start with a code shows no window; the address is the first thing to ask for one.
    armRitual();
    startWindowShell({QStringLiteral("--background"), QStringLiteral("zelmar://apercu")});
    ASSERT_TRUE(host->isVisible());
    ASSERT_NE(mainModel->sheets().preview(), nullptr);
    ASSERT_NE(host->window()->previewSheet(), nullptr);
    EXPECT_TRUE(host->window()->previewSheet()->isVisible());
}

TEST_F(MainWindowHostTest, AWindowLeftClosedIsLetGoAndComesBackOnTheSamePage)
{
    ASSERT_NO_FATAL_FAILURE(showThenLetGo(Page::journal));
    EXPECT_FALSE(host->isVisible());

    host->show();
    ASSERT_NE(host->window(), nullptr);
    EXPECT_TRUE(host->isVisible());
    EXPECT_EQ(host->window()->pages().currentItem()->text(), Pages::title(Page::journal));
    // Shown again in time, the window is kept.
    host->hide();
    host->show();
    QCoreApplication::processEvents();
    EXPECT_NE(host->window(), nullptr);
}

TEST_F(MainWindowHostTest, EachShowingOfTheWindowReadsTheShortcutNamesAgain)
{
    fakes->shortcuts().setNames({QStringLiteral("Avant")});
    startWindowShell();
    ASSERT_TRUE(host->isVisible());
    const auto names = [this] {
        return mainModel->ritualEditor().shortcutNames();
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return names() == QStringList{QStringLiteral("Avant")}; }, 5000));

    // A shortcut made while the window was closed is offered once it is opened again, in the same window.
    fakes->shortcuts().setNames({QStringLiteral("Avant"), QStringLiteral("Ensuite")});
    const QPointer<QWidget> kept = host->window();
    host->hide();
    host->show();
    EXPECT_EQ(host->window(), kept.data());
    EXPECT_TRUE(QTest::qWaitFor([&] { return names().size() == 2; }, 5000))
        << names().join(u',').toStdString();
}

// The window opens where it last stood: in the next run of the program, and once a window let go is made
// again; a place left on a monitor that is gone comes back onto the screen.
TEST_F(MainWindowHostTest, TheWindowOpensWhereItLastStood)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    startWindowShell();
    ASSERT_TRUE(host->isVisible());
    // Inside the screen, away from where a window opens.
    const QRect moved(screen.topLeft() + QPoint(37, 41), host->window()->size() - QSize(40, 30));
    host->window()->setGeometry(moved);
    QCoreApplication::processEvents();
    ASSERT_EQ(host->window()->geometry(), moved);

    // The program ends with the window on screen, and starts again.
    host.reset();
    windowShell.reset();
    startWindowShell();
    EXPECT_EQ(host->window()->geometry(), moved) << "after a restart";

    host->setReleaseDelay(std::chrono::milliseconds(0));
    host->window()->close();
    ASSERT_TRUE(QTest::qWaitFor([this] { return host->window() == nullptr; }, 5000));
    host->show();
    EXPECT_EQ(host->window()->geometry(), moved) << "made again after it was let go";

    // Far off to the right, where a second monitor stood.
    host->window()->setGeometry(moved.translated(screen.width() * 3, 0));
    host->hide();
    host.reset();
    windowShell.reset();
    startWindowShell();
    EXPECT_TRUE(screen.contains(host->window()->frameGeometry())) << "brought back onto the screen";
}

TEST_F(MainWindowHostTest, AWindowTheLockHidIsKeptAndComesBackWhenItEndsAndOneLetGoStaysClosed)
{
    startWindowShell();
    host->setReleaseDelay(std::chrono::milliseconds(0));
    ASSERT_TRUE(host->isVisible());
    mainModel->navigation().setPage(Page::journal);
    const MainFrame* before = host->window();

    lock.locked = true;
    host->lockChanged();
    EXPECT_FALSE(host->isVisible());
    // Once a closed window would have been let go, this one is still kept for the end of the lock.
    bool later = false;
    QTimer::singleShot(0, [&later] { later = true; });
    ASSERT_TRUE(QTest::qWaitFor([&later] { return later; }, 5000));
    EXPECT_EQ(host->window(), before);
    lock.locked = false;
    host->lockChanged();
    EXPECT_TRUE(host->isVisible());
    EXPECT_EQ(host->window(), before);

    // Let go while no lock is up, it is not brought back by the next lock's end.
    host->window()->close();
    ASSERT_TRUE(QTest::qWaitFor([this] { return host->window() == nullptr; }, 5000));
    lock.locked = true;
    host->lockChanged();
    lock.locked = false;
    host->lockChanged();
    EXPECT_EQ(host->window(), nullptr);
    host->show();
    EXPECT_EQ(host->window()->pages().currentItem()->text(), Pages::title(Page::journal));
}

TEST_F(MainWindowHostTest, AWindowLetGoLeavesTheOtherWindowsDrawingTheirTextAsBefore)
{
    // Letting the window go drops the fonts and the code it used: a window that stays, as the lock's do,
    // finds them again and draws the same picture.
    QLabel other(QStringLiteral("Réveil à 6 h 30 — déjà fait ?"));
    QFont font = other.font();
    font.setPointSize(31);
    font.setWeight(QFont::DemiBold);
    other.setFont(font);
    other.adjustSize();
    const QSize size = other.size();
    const QImage before = other.grab().toImage();

    ASSERT_NO_FATAL_FAILURE(showThenLetGo(Page::stats));

    other.adjustSize();
    EXPECT_EQ(other.size(), size);
    EXPECT_EQ(other.grab().toImage(), before);
}

TEST(MainFrame, TheFirstSizeLeavesAMarginAndIsCapped)
{
    EXPECT_EQ(MainFrame::initialSize(QSize(1000, 700)), QSize(940, 630));
    EXPECT_EQ(MainFrame::initialSize(QSize(2560, 1440)), QSize(980, 700));
    EXPECT_EQ(MainFrame::initialSize(QSize()), QSize(980, 700));
}

TEST(MainWindowHost, AWindowGoesBackWhereItStoodKeptOnAScreen)
{
    const QRect left(0, 0, 1920, 1050);
    const QRect right(1920, 0, 1600, 1200);

    const struct
    {
        const char* name;
        QRect frame;
        QList<QRect> areas;
        QRect expected;
    } cases[] = {
        {"on a screen", QRect(470, 164, 982, 725), {left, right}, QRect(470, 164, 982, 725)},
        {"past the right edge", QRect(1200, 100, 982, 725), {left}, QRect(938, 100, 982, 725)},
        {"past the foot and above the top", QRect(10, 500, 982, 725), {left}, QRect(10, 325, 982, 725)},
        {"mostly on the second screen",
         QRect(1800, 900, 982, 725),
         {left, right},
         QRect(1920, 475, 982, 725)},
        {"on a screen unplugged meanwhile", QRect(2400, 200, 982, 725), {left}, QRect(938, 200, 982, 725)},
        {"larger than the screen", QRect(-40, -30, 2000, 1100), {left}, QRect(0, 0, 2000, 1100)},
        {"no screen known", QRect(-40, -30, 982, 725), {}, QRect(-40, -30, 982, 725)},
    };

    for (const auto& c : cases) {
        EXPECT_EQ(MainWindowHost::placeOnScreens(c.frame, c.areas), c.expected) << c.name;
    }
}

}  // namespace
