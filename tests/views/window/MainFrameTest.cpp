/*
 * Tests the main window around its pages: the page list, the title, the toolbar, the banners, the
 * tray notice, the preview sheet and the change of layout. Most tests change a model, then read
 * what the window shows, without opening any real page, since each slot holds an empty state. A
 * draft edit goes through the settings draft to the store, and its success or failure comes back
 * as the title or a banner. Tests that need another start let go of the window and its assembly,
 * then build them again.
 */
#include "app/views/window/MainFrame.h"

#include <algorithm>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "app/theme/FilmContrast.h"
#include "app/viewmodels/shared/SettingsSaveFailure.h"
#include "app/viewmodels/window/DraftSave.h"
#include "app/viewmodels/window/MainModel.h"
#include "app/viewmodels/window/SealNotice.h"
#include "app/views/film/FilmLayout.h"
#include "app/views/kit/EmptyStateView.h"
#include "app/views/window/PreviewSheet.h"
#include "app/views/window/TrayIcon.h"
#include "core/model/Engagement.h"
#include "core/policy/SimpleMode.h"
#include "core/store/Seal.h"
#include "support/DarkPalette.h"
#include "support/WindowFixture.h"

namespace {

/// The main window alone: no page is built, so that each shows its empty state.
class MainFrameTest : public FrameFixture
{
protected:
    // Each test starts with a window already on show; those that need other requests replace it.
    void SetUp() override
    {
        FrameFixture::SetUp();
        makeFrame();
    }

    // The requests for a window with a status line, but with no pages built and no onboarding
    // resumed, so that nothing covers the window under test.
    static FrameAssembly::Requests emptyPages()
    {
        FrameAssembly::Requests requests = pictureWindow();
        requests.statusLine = true;
        requests.resumeOnboarding = false;
        requests.pages = false;
        return requests;
    }

    // Builds and shows the window from the given requests. The new frame is constructed before the
    // assignment destroys a former one, so tests that rebuild it reset the old frame first.
    void makeFrame(FrameAssembly::Requests requests = emptyPages())
    {
        frame = std::make_unique<MainFrame>(*model, *store, frameHooks(std::move(requests)));
        frame->resize(980, 700);
        frame->show();
    }

    // Changes a copy of the current draft and hands it back whole, as the settings pages would.
    // The other values keep what earlier edits in the test gave them.
    void edit(const std::function<void(Config&)>& change)
    {
        Config draft = model->settingsDraft().draft();
        change(draft);
        model->settingsDraft().setDraft(draft);
    }
};

TEST_F(MainFrameTest, TheListTheDetailAndTheTitleFollowThePage)
{
    // With no page chosen the list has no selected row, yet the detail and the title fall back to
    // today.
    model->navigation().setPage(std::nullopt);
    EXPECT_EQ(frame->pages().currentRow(), -1);
    EXPECT_EQ(frame->detail().currentIndex(), 0);
    EXPECT_TRUE(frame->windowTitle().startsWith(QStringLiteral("Aujourd'hui")));

    model->ritualEditor().setFolderID(QStringLiteral("matin"));
    // Choosing a row must move the model too. The templates belong to the ritual pages, so the
    // folder set just before is kept.
    frame->pages().setCurrentRow(frame->rowOf(Page::templates));
    EXPECT_EQ(model->navigation().page(), Page::templates);
    EXPECT_EQ(model->ritualEditor().folderID(), QStringLiteral("matin"));
    // Leaving the ritual pages forgets the folder.
    QTest::mouseClick(frame->pages().viewport(),
                      Qt::LeftButton,
                      {},
                      frame->pages().visualItemRect(frame->pages().item(frame->rowOf(Page::guide))).center());
    EXPECT_EQ(model->navigation().page(), Page::guide);
    EXPECT_FALSE(model->ritualEditor().folderID().has_value());
    // The place in the detail stack, which differs from the row in the list because the list also
    // has rows for its section titles.
    EXPECT_EQ(frame->detail().currentIndex(), 9);
    EXPECT_TRUE(frame->windowTitle().startsWith(QStringLiteral("Guide")));

    // The section titles cannot be chosen.
    EXPECT_EQ(frame->pages().item(0)->flags(), Qt::NoItemFlags);

    frame->searchButton().click();
    EXPECT_TRUE(model->navigation().searchPresented());
    frame->trialButton().click();
    EXPECT_EQ(trials, 1);
}

TEST_F(MainFrameTest, PagesLeftAreLetGoAndBuiltAgainWhenShown)
{
    // Visiting two pages in turn leaves both built, with the first hidden behind the second.
    model->navigation().setPage(Page::templates);
    model->navigation().setPage(Page::journal);
    QWidget* journal = frame->pageWidget(Page::journal);
    ASSERT_NE(frame->pageWidget(Page::templates), nullptr);

    frame->releaseHiddenPages();
    EXPECT_EQ(frame->pageWidget(Page::templates), nullptr);
    EXPECT_EQ(frame->pageWidget(Page::journal), journal) << "the page on show stays";
    // Letting a page go must leave something in its place: the stack keeps one entry for each
    // page, so the positions of the others do not move.
    EXPECT_EQ(frame->detail().count(), static_cast<int>(Pages::all.size()));

    model->navigation().setPage(Page::templates);
    // Showing the page again builds it anew, and the stack must end up on the new widget.
    ASSERT_NE(frame->pageWidget(Page::templates), nullptr);
    EXPECT_EQ(frame->detail().currentWidget(), frame->pageWidget(Page::templates));
    EXPECT_EQ(frame->detail().currentIndex(), frame->detail().indexOf(frame->pageWidget(Page::templates)));
}

// Compares the window and the tray before and after the seal key becomes unreadable. The store has
// to be opened again in between, so that it meets the broken key as it would at a start.
TEST_F(MainFrameTest, WhileTheSealKeyCannotBeReadTheWindowAndTheTraySaySo)
{
    EXPECT_FALSE(frame->sealBanner().isVisible());
    TrayIcon tray(TrayIcon::Actions{});
    tray.setNotice(SealNotice::headline(*store));
    // Counted while there is no notice, to show later that the notice adds exactly one entry.
    const int items = int(tray.menu().actions().size());

    // A folder where the key's file was: the key exists and cannot be read.
    frame.reset();
    frameAssembly.reset();
    world.reset();
    const QString keyFile = paths.secretsDirectory() + QLatin1Char('/') + QLatin1String(Seal::keyService)
                            + QLatin1Char('/') + Seal::account(defaultDirectory());
    // Removing the file must succeed, which proves that the path built above is really the key's.
    ASSERT_TRUE(QFile::remove(keyFile));
    // A folder of the same name exists but cannot be read as a file, which gives "unreadable" and
    // not "absent", and does not depend on file permissions.
    ASSERT_TRUE(QDir().mkpath(keyFile));
    openWorld();
    ASSERT_TRUE(store->sealsOff());
    makeFrame();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    EXPECT_TRUE(frame->sealBanner().isVisible());
    const QList<QLabel*> texts = frame->sealBanner().findChildren<QLabel*>();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(
        texts[0]->text().startsWith(QStringLiteral("Sceaux désactivés : la clé de scellement existe mais ne "
                                                   "peut pas être lue.")));

    tray.setNotice(SealNotice::headline(*store));
    ASSERT_EQ(tray.menu().actions().size(), items + 1);
    // The notice comes first in the menu and is disabled: it informs and does nothing when chosen.
    QAction* notice = tray.menu().actions().first();
    EXPECT_EQ(notice->text(), QStringLiteral("Sceaux désactivés : clé de scellement illisible"));
    EXPECT_FALSE(notice->isEnabled());
}

TEST_F(MainFrameTest, SimpleModeListsTheSimplePagesThePageOnShowAndARunningCommitment)
{
    // Gathers the pages whose row is not hidden, in the order of Pages::all. The comparisons below
    // therefore also need SimpleMode::simplePages to follow that order.
    const auto listed = [&] {
        std::vector<Page> pages;
        for (const Page page : Pages::all) {
            if (!frame->pages().isRowHidden(frame->rowOf(page))) {
                pages.push_back(page);
            }
        }
        return pages;
    };
    const std::vector<Page> simple(SimpleMode::simplePages.begin(), SimpleMode::simplePages.end());
    model->navigation().setPage(Page::today);
    ASSERT_FALSE(model->settingsDraft().draft().advancedMode);
    EXPECT_EQ(listed(), simple);
    // "Données" has no page left: its title goes too.
    EXPECT_TRUE(frame->pages().isRowHidden(frame->rowOf(Page::stats) - 1));

    // The page on show stays listed, as long as it is shown.
    model->navigation().setPage(Page::journal);
    EXPECT_FALSE(frame->pages().isRowHidden(frame->rowOf(Page::journal)));
    model->navigation().setPage(Page::today);
    // Leaving the page hides its row again: being on show was its only reason to be listed.
    EXPECT_TRUE(frame->pages().isRowHidden(frame->rowOf(Page::journal)));

    Engagement running;
    // Counted from the fixture's clock, so the commitment is still running whatever the real date.
    running.until = fakeClock.now().addDays(3);
    model->commitment().setEngagement(running);
    EXPECT_FALSE(frame->pages().isRowHidden(frame->rowOf(Page::engagement)));
    // Ended before advanced mode is tried, so that the full list below owes nothing to the
    // commitment.
    model->commitment().setEngagement(std::nullopt);

    edit([](Config& c) { c.advancedMode = true; });
    EXPECT_EQ(listed(), std::vector<Page>(Pages::all.begin(), Pages::all.end()));
    EXPECT_FALSE(frame->pages().isRowHidden(frame->rowOf(Page::stats) - 1));
}

// The lightest opaque pixel of a symbol, -1 for none: its ink, as a symbol is drawn in one colour.
int symbolInk(const QIcon& icon)
{
    const QImage image = icon.pixmap(QSize(20, 20)).toImage();
    // Stays at -1 when the icon is empty, as there is then no pixel to look at.
    int lightest = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Leaves out the soft edges of the drawing, whose half-transparent pixels would blur
            // the measure.
            if (pixel.alpha() > 200) {
                lightest = std::max(lightest, pixel.lightness());
            }
        }
    }
    return lightest;
}

TEST_F(MainFrameTest, ThePageListSymbolsFollowTheAppearance)
{
    // A symbol left in the former colour disappears on the new background.
    const auto ink = [this](Page page) {
        return symbolInk(frame->pages().item(frame->rowOf(page))->icon());
    };
    const int light = ink(Page::stats);
    // Without this, a missing symbol would pass the next check, since -1 is below 80 too.
    EXPECT_GE(light, 0);
    EXPECT_LT(light, 80);
    frame->setPalette(darkPalette());
    EXPECT_GT(ink(Page::stats), 200);
    // A second page, from another part of the list, shows that more than the row read before was
    // redrawn.
    EXPECT_GT(ink(Page::general), 200);
}

TEST_F(MainFrameTest, TheToolbarButtonsShowTheirSymbolBesideTheirTextInEachAppearanceAndLayout)
{
    for (const bool classic : {false, true}) {
        edit([classic](Config& c) {
            c.appStyle = classic ? QStringLiteral("macos") : QStringLiteral("film");
        });
        // The former turn ended in the dark palette; each layout must start from the light one
        // again.
        frame->setPalette(QPalette());
        // The buttons are asked for again in each turn, since a change of style changes the layout
        // that holds them.
        for (QToolButton* button : {&frame->searchButton(), &frame->trialButton()}) {
            SCOPED_TRACE(button->text().toStdString());
            EXPECT_TRUE(button->isVisible());
            EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
            EXPECT_GE(symbolInk(button->icon()), 0);
            EXPECT_LT(symbolInk(button->icon()), 80);
        }
        frame->setPalette(darkPalette());
        EXPECT_GT(symbolInk(frame->searchButton().icon()), 200);
        EXPECT_GT(symbolInk(frame->trialButton().icon()), 200);
    }
}

// Gives the window a palette whose disabled text is nearly lost on its background, once light and
// once dark, and measures the contrast that the section titles still reach.
TEST_F(MainFrameTest, ThePageListSectionTitlesAreReadableWhateverTheDesktopsDisabledGrey)
{
    for (const QPalette& colours : {QPalette(QColor(0xEF, 0xEF, 0xEF)), darkPalette()}) {
        QPalette faint = colours;
        // A desktop grey of about 1.9:1 on white, and as faint on the dark list.
        faint.setColor(QPalette::Disabled,
                       QPalette::Text,
                       colours.color(QPalette::Window).lightness() > 128 ? QColor(0xBE, 0xBE, 0xBE)
                                                                         : QColor(0x40, 0x40, 0x44));
        frame->setPalette(faint);
        // Without a brush of its own the title would fall back to the faint grey set above, and
        // the colour read next would mean nothing.
        ASSERT_NE(frame->pages().item(0)->foreground().style(), Qt::NoBrush);
        const QColor title = frame->pages().item(0)->foreground().color();
        // 4.5 to 1 is the least contrast that WCAG asks for text of normal size.
        EXPECT_GE(FilmContrast::ratio(FilmContrast::luminance(title),
                                      FilmContrast::luminance(faint.color(QPalette::Window))),
                  4.5)
            << title.name().toStdString();
    }
}

TEST_F(MainFrameTest, ThePageListSitsInsetOnTheSidebar)
{
    QListWidget& list = frame->pages();
    // The titles and the rows keep clear of the window's edge, on the sidebar's own colour.
    for (const int row : {0, frame->rowOf(Page::today)}) {
        const QRect shown = list.visualItemRect(list.item(row));
        // The rectangle is in the viewport's coordinates and has to be mapped to the window before
        // its distance from the edge can be read.
        EXPECT_GE(list.viewport()->mapTo(frame.get(), shown.topLeft()).x(), 8) << row;
    }
    EXPECT_FALSE(list.viewport()->autoFillBackground());
}

// Takes one draft through a save, a refused save, two retries and a revert. The value "raté" stays
// in the draft throughout, and reaches the store only with the second retry.
TEST_F(MainFrameTest, EveryDraftChangeIsSavedAndAFailureShowsItsBannerUntilSolved)
{
    EXPECT_FALSE(frame->saveBanner().isVisible());
    edit([](Config& c) { c.why = QStringLiteral("pour moi"); });
    EXPECT_EQ(store->config().why, QStringLiteral("pour moi"));
    EXPECT_TRUE(frame->windowTitle().contains(QStringLiteral("Enregistré à ")));

    // Makes the vault refuse, so that the next edit cannot be saved.
    vault->loadFailure = CredentialVault::Failure::unreadable;
    edit([](Config& c) { c.why = QStringLiteral("raté"); });
    EXPECT_TRUE(frame->saveBanner().isVisible());
    EXPECT_TRUE(frame->retryButton().isVisible());
    // A failed save must not cost the user the edit: the draft keeps it for the retry.
    EXPECT_EQ(model->settingsDraft().draft().why, QStringLiteral("raté"));

    // Retrying while the store still refuses keeps the banner; once it accepts, the banner goes.
    frame->retryButton().click();
    EXPECT_TRUE(frame->saveBanner().isVisible());
    vault->loadFailure.reset();
    // Needed besides clearing the failure, as the store keeps the vault's first answer until it is
    // told to ask again.
    store->retryCredentialAccess();
    frame->retryButton().click();
    EXPECT_FALSE(frame->saveBanner().isVisible());
    EXPECT_EQ(store->config().why, QStringLiteral("raté"));

    // Reverting drops the edit and the banner, and saves nothing.
    // (The store keeps the vault's answer once it has read it, so the failure is set on the model here.)
    model->settingsDraft().setSaveError(SettingsSaveFailure::text());
    ASSERT_TRUE(frame->saveBanner().isVisible());
    frame->revertButton().click();
    EXPECT_FALSE(frame->saveBanner().isVisible());
    // The last retry had saved this value, so reverting to the stored settings gives the same text
    // and not the earlier "pour moi".
    EXPECT_EQ(model->settingsDraft().draft().why, QStringLiteral("raté"));
}

TEST_F(MainFrameTest, ThePreviewSheetStepsThroughTheRitualAndClosesWithEscape)
{
    // A ritual without steps still opens its sheet, with a text of its own and both buttons
    // disabled.
    model->showPreview({}, QStringLiteral("Vide"), LockLook(), 0);
    PreviewSheet* empty = frame->previewSheet();
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->isVisible());
    EXPECT_EQ(empty->status().text(), QStringLiteral("Aucune étape"));
    EXPECT_FALSE(empty->previous().isEnabled());
    EXPECT_FALSE(empty->next().isEnabled());

    std::vector<Step> steps(3);
    // Shown while the empty preview is still open, so the sheet is fetched from the window again
    // instead of reusing the former pointer.
    model->showPreview(steps, QStringLiteral("Matin"), LockLook(), 0);
    PreviewSheet* sheet = frame->previewSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->status().text(), QStringLiteral("Étape 1 sur 3"));
    EXPECT_FALSE(sheet->previous().isEnabled());
    // The index counts from 0 and the text from 1, so index 2 is the third and last step.
    model->sheets().preview()->setIndex(2);
    EXPECT_EQ(sheet->status().text(), QStringLiteral("Étape 3 sur 3"));
    EXPECT_FALSE(sheet->next().isEnabled());
    EXPECT_TRUE(sheet->previous().isEnabled());

    QTest::keyClick(sheet, Qt::Key_Escape);
    // The key closes the sheet, and the model must forget its preview too, or the two would
    // disagree on what is open.
    QTRY_VERIFY(model->sheets().preview() == nullptr);
    EXPECT_EQ(frame->previewSheet(), nullptr);
}

TEST_F(MainFrameTest, AChangeOfStyleSwapsTheLayoutAndKeepsThePageTheBannersAndTheOpenSheet)
{
    // Both styles drawn by a film layout made anew, as a second layout would be.
    std::vector<WindowStyle> made;
    // The layouts are chosen when the window is made, so the one from SetUp and its assembly go
    // before the new requests are used.
    frame.reset();
    frameAssembly.reset();
    FrameAssembly::Requests requests = emptyPages();
    requests.layouts = {WindowStyle::film, WindowStyle::classic};
    // Notes each style it is asked for, which shows below that a layout is made only when needed:
    // film at the start, classic after the change.
    requests.makeLayout =
        [&made](WindowStyle style, const WindowLayout::Environment& environment, QWidget* parent) {
            made.push_back(style);
            return new FilmLayout(environment, parent);
        };
    makeFrame(std::move(requests));
    // Three things that must outlive the layout: the chosen page, a notice on show and an open
    // sheet.
    model->navigation().setPage(Page::schedule);
    model->settingsDraft().setNotice(QStringLiteral("Modèle ajouté"));
    model->showPreview(std::vector<Step>(2), QStringLiteral("Matin"), LockLook(), 0);
    PreviewSheet* sheet = frame->previewSheet();
    ASSERT_NE(sheet, nullptr);
    // A QPointer turns null when its widget is destroyed, so the test can check that the old
    // layout is really gone and not just hidden.
    const QPointer<WindowLayout> first = &frame->layoutWidget();

    edit([](Config& c) { c.appStyle = QStringLiteral("macos"); });
    EXPECT_EQ(made, (std::vector<WindowStyle>{WindowStyle::film, WindowStyle::classic}));
    EXPECT_NE(&frame->layoutWidget(), first.data());
    QTRY_VERIFY(first.isNull());
    EXPECT_EQ(frame->pages().currentRow(), frame->rowOf(Page::schedule));
    // The very same sheet, so the user's place in the preview is not lost to a rebuild.
    EXPECT_EQ(frame->previewSheet(), sheet);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_TRUE(frame->noticeLine().isVisible());
    // Being visible is not enough: the notice has to sit in the new layout, as the old one is
    // destroyed.
    EXPECT_TRUE(frame->layoutWidget().isAncestorOf(&frame->noticeLine()));
    EXPECT_EQ(store->config().appStyle, QStringLiteral("macos"));
}

TEST_F(MainFrameTest, ScreenshotsOfEachPagesEmptyState)
{
    const QString folder =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("screenshots/main"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // A ritual due, which the status bar tells.
    configure([](Config& c) {
        // The salt is set before the hash, which is computed from it on the next line.
        c.emergencySalt = QStringLiteral("sel");
        c.emergencyCodeHash = quickHash(QStringLiteral("code"), c.emergencySalt);
        c.enabled = true;
    });
    // Asks for the status anew, so that it takes in the settings just changed.
    frame->refreshStatus();
    ASSERT_EQ(frameAssembly->statusLine(), QStringLiteral("Zelmar à faire (au prochain réveil)"));
    for (const Page page : Pages::all) {
        model->navigation().setPage(page);
        // Gives null if a real page were on show, so the assertion also checks that the window was
        // built without pages.
        auto* empty = qobject_cast<EmptyStateView*>(frame->detail().currentWidget());
        ASSERT_NE(empty, nullptr);
        EXPECT_TRUE(empty->text().text().startsWith(Pages::title(page)));
        EXPECT_TRUE(frame->grab().save(QDir(folder).filePath(Pages::id(page) + QStringLiteral(".png"))));
    }
    // The loop ended on the last page, whose empty state offers a button that must start a trial,
    // like the one in the toolbar.
    auto* empty = qobject_cast<EmptyStateView*>(frame->detail().currentWidget());
    empty->button().click();
    EXPECT_EQ(trials, 1);
}

}  // namespace
