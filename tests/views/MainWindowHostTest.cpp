/*
 * Runs the shell with a real main window host and checks when the window may appear, what it shows
 * and when it is released. Requests reach the shell as start arguments, messages from a second
 * start or addresses; the shell changes the model and asks the host to show the window through its
 * hooks. The model outlives the window, so a page or preview chosen while there is no window is
 * picked up when one opens. The last test stands apart and checks only the first size of the
 * frame.
 */
#include "app/views/shell/MainWindowHost.h"

#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "app/ShellFixture.h"
#include "app/views/main/MainFrame.h"
#include "core/shell/Page.h"

namespace {

/// The shell with the real main window behind its hooks, as the program wires them.
class MainWindowHostTest : public ShellFixture
{
protected:
    // The host is made before the shell because `start` may already ask for the window through the
    // hooks, which use `host` without a check.
    void startWindowShell(const QStringList& arguments = {})
    {
        host = std::make_unique<MainWindowHost>(*mainModel, lock, *store, MainFrame::Hooks{});
        Shell::Hooks hooks;
        hooks.showMainWindow = [this] {
            host->show();
        };
        hooks.hideMainWindow = [this] {
            host->hide();
        };
        windowShell = std::make_unique<Shell>(
            *store, lock, *mainModel, fakes->platform(), foreground, std::move(hooks));
        // The program's name comes first, as in a real argument list, and the given arguments
        // follow it.
        windowShell->start(LaunchOptions::fromArguments(QStringList{QStringLiteral("zelmar")} + arguments));
    }

    void TearDown() override
    {
        // The shell goes first because its hooks call the host. Both go while the fixture's lock,
        // store and model, which they were built on, are still there.
        windowShell.reset();
        host.reset();
    }

    std::unique_ptr<MainWindowHost> host;
    std::unique_ptr<Shell> windowShell;
};

TEST_F(MainWindowHostTest, NothingShowsTheWindowWhileTheLockIsUpButTheModelFollows)
{
    // The second step is there for the stats address below: `etape=2` counts from one, so it means
    // `steps[1]`.
    armRitual([](Config& c) { c.steps.push_back(Step()); });
    startWindowShell({QStringLiteral("--background")});
    ASSERT_FALSE(host->isVisible());
    lock.locked = true;

    // The entries run in order and the model is read only after the loop. The two requests that
    // follow the stats address must therefore leave its page and step in place.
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
             // Goes round the shell, so the host itself has to refuse while the lock is up.
             host->show();
         }},
    };

    for (const auto& request : requests) {
        SCOPED_TRACE(request.name);
        request.ask();
        EXPECT_FALSE(host->isVisible());
    }
    EXPECT_EQ(mainModel->page(), Page::stats);
    EXPECT_EQ(mainModel->statsStepID(), store->config().steps[1].id);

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
    EXPECT_EQ(mainModel->page(), Page::templates);
    mainModel->setPage(Page::journal);
    EXPECT_EQ(pages.currentItem()->text(), Pages::title(Page::journal));
}

TEST_F(MainWindowHostTest, APreviewAskedBeforeTheWindowExistedOpensWithIt)
{
    // A background start with a code shows no window; the address is the first thing to ask for one.
    armRitual();
    startWindowShell({QStringLiteral("--background"), QStringLiteral("zelmar://apercu")});
    ASSERT_TRUE(host->isVisible());
    ASSERT_NE(mainModel->preview(), nullptr);
    ASSERT_NE(host->window()->previewSheet(), nullptr);
    EXPECT_TRUE(host->window()->previewSheet()->isVisible());
}

TEST_F(MainWindowHostTest, AWindowLeftClosedIsLetGoAndComesBackOnTheSamePage)
{
    startWindowShell();
    // With no delay the release is due as soon as the event loop runs, and the test need not sit
    // out the usual one.
    host->setReleaseDelay(std::chrono::milliseconds(0));
    ASSERT_TRUE(host->isVisible());
    mainModel->setPage(Page::journal);

    host->window()->close();
    ASSERT_TRUE(QTest::qWaitFor([this] { return host->window() == nullptr; }, 5000));
    EXPECT_FALSE(host->isVisible());

    host->show();
    ASSERT_NE(host->window(), nullptr);
    EXPECT_TRUE(host->isVisible());
    EXPECT_EQ(host->window()->pages().currentItem()->text(), Pages::title(Page::journal));
    // Shown again in time, the window is kept.
    host->hide();
    host->show();
    // The release would be due by now. That the window is still there shows that showing it again
    // called the release off.
    QCoreApplication::processEvents();
    EXPECT_NE(host->window(), nullptr);
}

TEST(MainFrame, TheFirstSizeLeavesAMarginAndIsCapped)
{
    // The first screen leaves 60 pixels free across and 70 down. On the large one both sides stop
    // at the cap of 980 by 700, and an invalid size, which is what an empty QSize holds, gives
    // that cap too.
    EXPECT_EQ(MainFrame::initialSize(QSize(1000, 700)), QSize(940, 630));
    EXPECT_EQ(MainFrame::initialSize(QSize(2560, 1440)), QSize(980, 700));
    EXPECT_EQ(MainFrame::initialSize(QSize()), QSize(980, 700));
}

}  // namespace
