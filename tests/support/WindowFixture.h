#pragma once

#include <memory>
#include <vector>

#include <QListWidget>
#include <QTest>

#include "app/views/window/MainFrame.h"
#include "support/PageFixture.h"

/// A page in the running composition: the main window over the real store and models of `PageFixture`,
/// with the page context that the composition root gives it. `open` goes through the window's page list, as
/// the user does.
class WindowFixture : public PageFixture
{
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        // Every page listed, so that `open` reaches each of them through the list.
        configure([](Config& c) { c.advancedMode = true; });
        MainFrame::Hooks hooks;
        hooks.startTrial = [this] {
            ++trials;
        };
        hooks.now = [this] {
            return fakeClock.now();
        };
        hooks.zone = zone;
        hooks.previewEnvironment.clock = &fakeClock;
        hooks.pages = context;
        frame = std::make_unique<MainFrame>(*model, *store, hooks);
        frame->resize(MainFrame::maxWidth, MainFrame::maxHeight);
        frame->show();
    }

    void TearDown() override
    {
        frame.reset();
        PageFixture::TearDown();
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

    std::unique_ptr<MainFrame> frame;
};
