#pragma once

#include <memory>
#include <vector>

#include <QListWidget>
#include <QTest>

#include "app/composition/FrameAssembly.h"
#include "app/composition/ProgramBackends.h"
#include "app/views/window/MainFrame.h"
#include "support/PageFixture.h"
#include "support/StandInWindowBackends.h"

/// The world of `PageFixture` with what the main window is made with, as the program's window assembly
/// makes it over stand-in backends: no lock, no network, nothing installed. A test run of the lock counts in
/// `trials`.
class FrameFixture : public PageFixture
{
protected:
    void TearDown() override
    {
        frame.reset();
        frameAssembly.reset();
        PageFixture::TearDown();
    }

    /// The hooks of the window `requests` asks for, made once per test; the status bar stays empty unless
    /// asked.
    const MainFrame::Hooks& frameHooks(FrameAssembly::Requests requests = pictureWindow())
    {
        if (!frameAssembly) {
            if (!requests.trial) {
                requests.trial = [this] {
                    ++trials;
                };
            }
            frameAssembly = std::make_unique<FrameAssembly>(
                standInBackends, *world, nullptr, nullptr, std::move(requests));
            // The pictures stay the same from one release to the next: the version is unknown.
            context->versionLabel = QStringLiteral("?");
        }
        return frameAssembly->hooks();
    }

    /// The window of the pictures: no status bar, the lock screen's previews on the demo pictures.
    static FrameAssembly::Requests pictureWindow()
    {
        FrameAssembly::Requests requests;
        requests.statusLine = false;
        requests.demoPictures = true;
        return requests;
    }

    StandInWindowBackends standIns;
    ProgramBackends standInBackends = standIns.over(paths, fakes.platform(), zone);
    std::unique_ptr<FrameAssembly> frameAssembly;
    std::unique_ptr<MainFrame> frame;
};

/// A page in the running composition: the main window over the real store and models of `PageFixture`,
/// with the page context and hooks that the program's window assembly gives it. `open` goes through the
/// window's page list, as the user does.
class WindowFixture : public FrameFixture
{
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        // Every page listed, so that `open` reaches each of them through the list.
        configure([](Config& c) { c.advancedMode = true; });
        FrameAssembly::Requests requests = pictureWindow();
        // The pages themselves are looked at: no setup comes over them.
        requests.resumeOnboarding = false;
        frame = std::make_unique<MainFrame>(*model, *store, frameHooks(std::move(requests)));
        frame->resize(MainFrame::maxWidth, MainFrame::maxHeight);
        frame->show();
    }

    /// The window sizes every page is looked at: the opening size and a large screen's; with `tallHeight`,
    /// also the opening width that tall, where a long page shows (and the check reads) every text at once.
    static std::vector<QSize> windowSizes(int tallHeight = 0)
    {
        std::vector<QSize> sizes{QSize(MainFrame::maxWidth, MainFrame::maxHeight), QSize(1920, 1080)};
        if (tallHeight > 0) {
            sizes.emplace_back(MainFrame::maxWidth, tallHeight);
        }
        return sizes;
    }

    /// The screenshot `name` taken at `size`: "980x700/general/0-light".
    static QString atSize(const QSize& size, const QString& name)
    {
        return QStringLiteral("%1x%2/").arg(size.width()).arg(size.height()) + name;
    }

    /// Gives the window `size` and lets every layout settle; the window must take it (a page asking for more
    /// room than the window has would make it grow past the screen).
    void resizeWindow(const QSize& size)
    {
        frame->resize(size);
        for (int pass = 0; pass < 3; ++pass) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(frame->size(), size);
    }

    /// Clicks `page` in the window's list and returns its widget.
    template <typename Widget>
    Widget* open(Page page)
    {
        QListWidget& list = frame->pages();
        QTest::mouseClick(
            list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(frame->rowOf(page))).center());
        return qobject_cast<Widget*>(frame->pageWidget(page));
    }
};
