/*
 * Checks the main window while it changes between the film and the classic layout: what survives
 * the switch, which background is painted, and how the search shortcut, the notice line and the
 * banner of pending writes behave. A test changes the style through the settings draft and lets
 * events run, so the swap takes the path of an ordinary setting. The tests of failed saves stop
 * the store's writes with blockWrites() and call unblockWrites() before they expect a write to
 * succeed.
 */
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "app/viewmodels/shared/SettingsSaveFailure.h"
#include "app/viewmodels/window/DraftSave.h"
#include "app/viewmodels/window/MenuActions.h"
#include "app/views/classic/ClassicLayout.h"
#include "app/views/film/FilmLayout.h"
#include "app/views/kit/FilmStyle.h"
#include "app/views/window/PreviewSheet.h"
#include "support/WindowFixture.h"

using namespace Qt::StringLiterals;

namespace {

class ClassicFrameTest : public WindowFixture
{
protected:
    // The draft is copied, changed in one field and handed back whole, so other edits in it are
    // kept. Events are run so that the new layout is in place on return.
    void setStyle(const QString& style)
    {
        Config draft = model->settingsDraft().draft();
        draft.appStyle = style;
        model->settingsDraft().setDraft(draft);
        QCoreApplication::processEvents();
    }

    QColor filmCanvas() const { return FilmLook::of(*frame, &accessibility).tone(FilmTone::canvas); }

    QColor desktopWindow() const { return frame->palette().color(QPalette::Window); }
};

TEST_F(ClassicFrameTest, SwitchingTheStyleKeepsThePageTheDraftAndTheOpenSheetAndRepaintsTheBackgroundOnce)
{
    ASSERT_NE(qobject_cast<FilmLayout*>(&frame->layoutWidget()), nullptr);
    ASSERT_NE(filmCanvas(), desktopWindow()) << "the two backgrounds must differ for this test to tell them";
    EXPECT_EQ(frame->windowBackground(), filmCanvas());
    model->navigation().setPage(Page::schedule);
    // The style is chosen from a control of the layout left: the keys stay in the window.
    frame->activateWindow();
    // Qt reports a focus widget only while one of the application's windows is active, so the
    // focus check below depends on this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    // The film layout's page list takes the focus, so the switch has to move it to a widget of the
    // new layout.
    frame->pages().setFocus();
    setStyle(u"macos"_s);
    EXPECT_TRUE(frame->layoutWidget().isAncestorOf(QApplication::focusWidget()));
    setStyle(u"film"_s);

    Config draft = model->settingsDraft().draft();
    draft.why = u"pour moi"_s;
    model->settingsDraft().setDraft(draft);
    model->showPreview(std::vector<Step>(2), u"Matin"_s, LockLook(), 0);
    // Turns null if a switch destroys the sheet, where a plain pointer would dangle.
    const QPointer<PreviewSheet> sheet = frame->previewSheet();
    ASSERT_FALSE(sheet.isNull());
    setStyle(u"macos"_s);
    auto* classic = qobject_cast<ClassicLayout*>(&frame->layoutWidget());
    ASSERT_NE(classic, nullptr);
    EXPECT_TRUE(WindowLayout::inClassicLayout(*frame->pageWidget(Page::schedule)));
    EXPECT_EQ(classic->pages().currentRow(), classic->rowOf(Page::schedule));
    EXPECT_TRUE(frame->windowTitle().startsWith(Pages::title(Page::schedule)));
    EXPECT_EQ(model->settingsDraft().draft().why, u"pour moi"_s);
    EXPECT_EQ(store->config().appStyle, u"macos"_s);
    EXPECT_EQ(frame->previewSheet(), sheet.data());
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(frame->windowBackground(), desktopWindow());

    setStyle(u"film"_s);
    ASSERT_NE(qobject_cast<FilmLayout*>(&frame->layoutWidget()), nullptr);
    EXPECT_EQ(frame->pages().currentRow(), frame->rowOf(Page::schedule));
    EXPECT_EQ(frame->windowBackground(), filmCanvas());
    EXPECT_EQ(frame->previewSheet(), sheet.data());
}

TEST_F(ClassicFrameTest, AWindowOpenedInTheClassicStyleKeepsTheFilmCanvasUntilTheStyleChanges)
{
    // The fixture has already opened a window. It must go before the setting changes, so that the
    // new one starts in the classic style instead of switching to it.
    frame.reset();
    configure([](Config& c) { c.appStyle = u"macos"_s; });
    frame = std::make_unique<MainFrame>(*model, *store, frameHooks());
    frame->show();
    ASSERT_NE(qobject_cast<ClassicLayout*>(&frame->layoutWidget()), nullptr);
    EXPECT_EQ(frame->windowBackground(), filmCanvas());
    // The classic layout covers it with the desktop's own colours.
    EXPECT_TRUE(frame->layoutWidget().autoFillBackground());

    // No page chosen: Today, under its title, then the time of the last save.
    model->navigation().setPage(std::nullopt);
    // Moved before the edit, so the save named in the title falls three minutes after the earlier
    // ones.
    fakeClock.advance(std::chrono::minutes(3));
    Config draft = model->settingsDraft().draft();
    draft.why = u"pour moi"_s;
    model->settingsDraft().setDraft(draft);
    EXPECT_EQ(frame->windowTitle(), u"Aujourd'hui — "_s + DraftSave::savedLabel(store->savedAt(), zone));
    EXPECT_TRUE(frame->windowTitle().contains(u"Enregistré à "_s));

    // Going to film and back is a real change of style, and this time the window takes the
    // desktop's background.
    setStyle(u"film"_s);
    setStyle(u"macos"_s);
    EXPECT_EQ(frame->windowBackground(), desktopWindow());
}

TEST_F(ClassicFrameTest, ControlShiftFOpensTheSearchInEitherLayout)
{
    MenuActions menus(*model, *store, {});
    frame->installMenus(menus.menus());
    for (const QString& style : {u"macos"_s, u"film"_s}) {
        SCOPED_TRACE(style.toStdString());
        setStyle(style);
        // The first round leaves the search open; unless it is closed, the second would pass on
        // the first one's result.
        model->navigation().setSearchPresented(false);
        // The sheet closed, the window takes the keys again.
        QCoreApplication::processEvents();
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
        // Through the window system, as the desktop delivers a key.
        QTest::keyClick(frame->windowHandle(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_TRUE(model->navigation().searchPresented());
    }
    model->navigation().setSearchPresented(false);
}

TEST_F(ClassicFrameTest, AFailedSaveOfTheClassicLayoutIsSaidOnEveryPageAsAWarning)
{
    setStyle(u"macos"_s);
    model->navigation().setPage(Page::general);
    blockWrites();
    Config draft = model->settingsDraft().draft();
    draft.why = u"raté"_s;
    model->settingsDraft().setDraft(draft);
    ASSERT_EQ(model->settingsDraft().notice(), SettingsSaveFailure::text());
    EXPECT_TRUE(frame->noticeLine().isVisible());
    EXPECT_EQ(frame->noticeLine().text(), SettingsSaveFailure::text());
    EXPECT_TRUE(model->bannerNoticeIsFailure());

    // A change of page clears it; a notice of a change made keeps its tick and its two pages.
    unblockWrites();
    model->navigation().setPage(Page::today);
    EXPECT_FALSE(frame->noticeLine().isVisible());
    // The notice is set, but Today does not show an ordinary one, so the line stays hidden.
    model->settingsDraft().setNotice(u"Modèle ajouté"_s);
    EXPECT_FALSE(frame->noticeLine().isVisible());
    EXPECT_FALSE(model->bannerNoticeIsFailure());
}

TEST_F(ClassicFrameTest, TheBannerOfProgressNotYetWrittenSpeaksOfThisComputerAndRetries)
{
    setStyle(u"macos"_s);
    blockWrites();
    AppState state = store->state();
    // Flipped rather than set, so the state differs from the stored one whatever it was.
    state.trialPassed = !state.trialPassed;
    EXPECT_FALSE(store->update(state));
    // The store keeps the progress it could not write, and the banner shows while some is waiting.
    ASSERT_TRUE(store->pendingLocalWrites());
    EXPECT_TRUE(frame->pendingBanner().isVisible());
    const QList<QLabel*> labels = frame->pendingBanner().findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(labels.cbegin(), labels.cend(), [](const QLabel* label) {
        return label->text().startsWith(
            u"Certaines données ne sont pas encore enregistrées sur cet ordinateur."_s);
    }));

    // Writes must work again before the click, or the retry would fail too and the banner would
    // stay.
    unblockWrites();
    auto* retry = frame->pendingBanner().findChild<QPushButton*>();
    ASSERT_NE(retry, nullptr);
    QTest::mouseClick(retry, Qt::LeftButton);
    EXPECT_FALSE(store->pendingLocalWrites());
    EXPECT_FALSE(frame->pendingBanner().isVisible());
}

}  // namespace
