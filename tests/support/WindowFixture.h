#pragma once

#include <memory>

#include <QListWidget>
#include <QTest>

#include "app/views/main/MainFrame.h"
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
        hooks.pages = context.get();
        frame = std::make_unique<MainFrame>(*model, *store, hooks);
        frame->resize(MainFrame::maxWidth, MainFrame::maxHeight);
        frame->show();
    }

    void TearDown() override
    {
        frame.reset();
        PageFixture::TearDown();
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
