#include "app/views/shared/looks/LockLookPage.h"

#include <algorithm>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include "app/theme/AppPalette.h"
#include "app/viewmodels/lock/LockLookNames.h"
#include "app/viewmodels/window/MainModel.h"
#include "app/views/kit/FlowControls.h"
#include "app/views/kit/PageKit.h"
#include "app/views/kit/StageTabs.h"
#include "app/views/kit/WindowLayout.h"
#include "app/views/lock/LockHeader.h"
#include "app/views/lock/LockImage.h"
#include "app/views/lock/LockMiniatures.h"
#include "app/views/lock/LockPicture.h"
#include "app/views/lock/LockPictures.h"
#include "app/views/lock/LockPreview.h"
#include "app/views/lock/LockView.h"
#include "app/views/lock/ScaledLockScreen.h"
#include "app/views/shared/RitualPageFlow.h"
#include "app/views/shared/looks/LookSwatch.h"
#include "core/policy/Rituals.h"
#include "support/ReadableText.h"
#include "support/ViewState.h"
#include "support/WindowFixture.h"

using namespace Qt::StringLiterals;

namespace {

class LockLookPageTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        page = open<LockLookPage>(Page::lockScreen);
        ASSERT_NE(page, nullptr);
    }

    void stage(int flow, int detail = 0)
    {
        model->looks().setLockFlowStep(flow);
        model->looks().setLockDetailStep(detail);
        // Layouts settle over a few passes: a grid of tiles learns its width, then its rows its height.
        for (int pass = 0; pass < 3; ++pass) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
        }
        ASSERT_EQ(page->flow().stages().currentIndex(), flow);
    }

    QString picture(const QString& name, bool image) const
    {
        const QString path = root.path() + u'/' + name;
        if (image) {
            QImage shot(64, 48, QImage::Format_RGB32);
            shot.fill(Qt::darkCyan);
            shot.save(path, "PNG");
        } else {
            QFile text(path);
            EXPECT_TRUE(text.open(QIODevice::WriteOnly));
            text.write("pas une image");
        }
        return path;
    }

    QStringList storedPhotos() const
    {
        return QDir(store->directory()).entryList({u"lock-photo-*"_s}, QDir::Files);
    }

    LookBackgroundTile& tile(const QString& id) const
    {
        for (LookBackgroundTile* candidate : page->backgroundTiles()) {
            if (candidate->id() == id) {
                return *candidate;
            }
        }
        ADD_FAILURE() << "no tile " << id.toStdString();
        return *page->backgroundTiles().front();
    }

    /// What the tile's miniature shows, in device pixels.
    static QImage miniatureShot(LookBackgroundTile& shown)
    {
        QImage shot = shown.grab(shown.miniatureRect().toAlignedRect()).toImage();
        shot.setDevicePixelRatio(1);
        return shot.scaled(LookBackgroundTile::miniatureSize);
    }

    /// Waits until every miniature on screen shows its own look.
    bool miniaturesDrawn() const
    {
        return QTest::qWaitFor(
            [this] {
                std::vector<LockMiniature*> miniatures{&page->previewMiniature()};
                for (LookPresetTile* tile : page->presetTiles()) {
                    miniatures.push_back(&tile->miniature());
                }
                return std::ranges::all_of(miniatures, [](const LockMiniature* miniature) {
                    return miniature->visibleRegion().isEmpty() || miniature->current();
                });
            },
            5000);
    }

    /// Lets the shared pictures finish and the tiles take them.
    void settlePictures()
    {
        page->tilePictures().waitForWorker();
        QCoreApplication::processEvents();
        page->tilePictures().waitForWorker();
        QCoreApplication::processEvents();
    }

    LockLookPage* page = nullptr;
};

/// Red, green and blue apart, summed: small for colours that look alike.
int lookColorDistance(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

/// Mean difference per channel between two miniatures, left of the symbol and inside the corners.
double lookShotDifference(const QImage& a, const QImage& b)
{
    const QRect area(4, 8, 12, 28);
    double sum = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            sum += lookColorDistance(a.pixelColor(x, y), b.pixelColor(x, y));
        }
    }
    return sum / (3.0 * area.width() * area.height());
}

TEST_F(LockLookPageTest, ReachableAndEveryControlSavesTheLookWhichTheMiniatureFollows)
{
    EXPECT_EQ(frame->pageWidget(Page::lockScreen), page);
    ASSERT_EQ(page->presetTiles().size(), 12U);
    EXPECT_EQ(page->presetTiles()[0]->accessibleName(), u"Verre"_s);

    QTest::mouseClick(page->presetTiles()[3], Qt::LeftButton);
    EXPECT_EQ(store->config().lockLook, LockLook::preset(u"nuit"_s));
    EXPECT_TRUE(page->presetTiles()[3]->selected());
    EXPECT_FALSE(page->presetTiles()[0]->selected());

    page->flow().forward().click();
    EXPECT_EQ(page->details().currentIndex(), 0);
    // "Couleur unie": the colour swatches follow, and a swatch keeps the kind.
    page->backgroundTiles()[6]->click();
    EXPECT_EQ(store->config().lockLook.background, u"color"_s);
    ASSERT_EQ(page->swatches().size(), 8U);
    page->swatches()[3]->click();
    EXPECT_EQ(store->config().lockLook.color, u"vert"_s);
    EXPECT_TRUE(page->swatches()[3]->selected());
    page->backgroundTiles()[4]->click();
    ASSERT_NE(page->dimSlider(), nullptr);
    page->dimSlider()->setValue(35);
    EXPECT_DOUBLE_EQ(store->config().lockLook.dim, 0.35);
    EXPECT_EQ(page->dimSlider()->accessibleDescription(), u"35 %"_s);

    page->detailTabs()[1]->click();
    EXPECT_EQ(page->details().currentIndex(), 1);
    page->positionMenu().activated(page->positionMenu().findData(u"split-right"_s));
    EXPECT_EQ(store->config().lockLook.cardPosition, u"split-right"_s);
    page->weightMenu().activated(0);
    EXPECT_EQ(store->config().lockLook.clockWeight, u"light"_s);

    page->detailTabs()[2]->click();
    const bool streak = store->config().lockLook.showStreak;
    page->informationSwitches()[3]->click();
    EXPECT_EQ(store->config().lockLook.showStreak, !streak);

    page->flow().forward().click();
    EXPECT_EQ(page->previewMiniature().inputs().look, store->config().lockLook.effective());
    EXPECT_EQ(page->previewMiniature().inputs().look.cardPosition, u"split-right"_s);
    page->fullPreviewButton().click();
    EXPECT_EQ(model->looks().previewTitle(), u"Écran verrouillé"_s);
    EXPECT_NE(model->sheets().preview(), nullptr);
}

TEST_F(LockLookPageTest, BackgroundTilesShowTheDraftLookWithTheirOwnBackground)
{
    page->model().edit([](LockLook& l) {
        l.background = u"color"_s;
        l.color = u"indigo"_s;
        l.gradient = u"foret"_s;
        l.dim = 0.2;
    });
    stage(LockLookModel::customise, LockLookModel::backgroundStep);
    const LockLook draft = store->config().lockLook;
    ASSERT_EQ(page->backgroundTiles().size(), LockLookModel::backgrounds().size());
    for (LookBackgroundTile* shown : page->backgroundTiles()) {
        LockLook expected = draft;
        expected.background = shown->id();
        EXPECT_EQ(shown->miniature().look, expected) << shown->id().toStdString();
        EXPECT_TRUE(shown->miniature().paused()) << shown->id().toStdString();
        EXPECT_EQ(shown->accessibleName(), LockLookNames::backgroundName(shown->id()));
        EXPECT_EQ(shown->selected(), shown->id() == u"color"_s) << shown->id().toStdString();
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(shown);
        ASSERT_NE(access, nullptr);
        EXPECT_TRUE(access->state().checkable);
        EXPECT_EQ(bool(access->state().checked), shown->selected()) << shown->id().toStdString();
    }

    // Clicking the chosen tile again leaves it chosen.
    tile(u"color"_s).click();
    EXPECT_TRUE(tile(u"color"_s).selected());

    // Left of the symbol, the colour tile shows the chosen colour, and the next one as soon as it is picked.
    const QPoint beside(6, 22);
    const QColor indigo = miniatureShot(tile(u"color"_s)).pixelColor(beside);
    ASSERT_EQ(page->swatches().size(), 8U);
    page->swatches()[4]->click();
    ASSERT_EQ(store->config().lockLook.color, u"orange"_s);
    const QColor orange = miniatureShot(tile(u"color"_s)).pixelColor(beside);
    EXPECT_LT(lookColorDistance(orange, LockLookNames::systemColor(u"orange"_s)),
              lookColorDistance(orange, LockLookNames::systemColor(u"indigo"_s)))
        << orange.name().toStdString();
    EXPECT_GT(lookColorDistance(indigo, orange), 100);

    // The miniature's corners are cut round: the tile shows there, not the black backdrop.
    const QImage dark = miniatureShot(tile(u"dark"_s));
    EXPECT_EQ(dark.pixelColor(20, 5), QColor(Qt::black));
    EXPECT_GT(dark.pixelColor(0, 0).lightness(), 100);

    // The symbol reads dark on the light backdrop and white on every other one.
    const struct
    {
        QString id;
        bool darkSymbol;
    } symbols[] = {{u"light"_s, true}, {u"dark"_s, false}, {u"color"_s, false}};

    for (const auto& symbol : symbols) {
        const QImage shot = miniatureShot(tile(symbol.id));
        int darkest = 255;
        int lightest = 0;
        for (int y = 12; y < 32; ++y) {
            for (int x = 20; x < 40; ++x) {
                darkest = std::min(darkest, shot.pixelColor(x, y).lightness());
                lightest = std::max(lightest, shot.pixelColor(x, y).lightness());
            }
        }
        if (symbol.darkSymbol) {
            EXPECT_LT(darkest, 110) << symbol.id.toStdString();
        } else {
            EXPECT_GT(lightest, 220) << symbol.id.toStdString();
        }
    }
}

TEST_F(LockLookPageTest, BackgroundTilesRedrawForPicturesDimAndReducedTransparency)
{
    // Pictures of this test's own, which no earlier preview has prepared in the previews' shared cache.
    const QString desktop = store->directory() + u"/bureau.png"_s;
    ASSERT_TRUE(LockPicture::drawDemo(false, QSize(800, 500)).save(desktop, "PNG"));
    ASSERT_TRUE(LockPicture::drawDemo(true, QSize(800, 500))
                    .save(store->directory() + u"/lock-photo-redraw.png"_s, "PNG"));
    context->desktopPicture = [desktop] {
        return std::optional<QString>(desktop);
    };
    // Only the draft's blur has been asked for: the other one is prepared when the switch is turned.
    const bool firstBlur = store->config().lockLook.blur;
    page->model().edit([&](LockLook& l) {
        l.background = u"photo"_s;
        l.photo = u"lock-photo-redraw.png"_s;
        l.blur = firstBlur;
        l.dim = 0;
    });
    stage(LockLookModel::customise, LockLookModel::backgroundStep);
    settlePictures();
    LookBackgroundTile& photo = tile(u"photo"_s);
    ASSERT_TRUE(photo.miniature().photo && photo.miniature().photo->settled());
    const QImage before = miniatureShot(photo);

    // While the other picture is being prepared the tile shows the stand-in, then the picture itself.
    ASSERT_NE(page->blurSwitch(), nullptr);
    page->blurSwitch()->click();
    ASSERT_EQ(store->config().lockLook.blur, !firstBlur);
    EXPECT_EQ(photo.miniature().look.blur, !firstBlur);
    ASSERT_TRUE(photo.miniature().photo && !photo.miniature().photo->settled());
    LockBackdropState standIn = photo.miniature();
    standIn.photo.reset();
    QImage expectedStandIn(LookBackgroundTile::miniatureSize, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&expectedStandIn);
        LockBackdropPaint::paint(painter, QRectF(expectedStandIn.rect()), standIn, 0);
    }
    EXPECT_LT(lookShotDifference(miniatureShot(photo), expectedStandIn), 2.0);
    settlePictures();
    const QImage blurred = miniatureShot(photo);
    EXPECT_GT(lookShotDifference(blurred, expectedStandIn), 8.0);
    EXPECT_GT(lookShotDifference(blurred, before), 1.0);

    // Dimming past the picture's own veil darkens it.
    const auto lightness = [](const QImage& shot) {
        double sum = 0;
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                sum += shot.pixelColor(x, y).lightness();
            }
        }
        return sum / (shot.width() * shot.height());
    };
    LookBackgroundTile& wallpaper = tile(u"wallpaper"_s);
    ASSERT_TRUE(wallpaper.miniature().wallpaper && wallpaper.miniature().wallpaper->scrim() < 0.65);
    const double clearer = lightness(miniatureShot(wallpaper));
    ASSERT_NE(page->dimSlider(), nullptr);
    page->dimSlider()->setValue(70);
    EXPECT_DOUBLE_EQ(wallpaper.miniature().look.dim, 0.7);
    EXPECT_LT(lightness(miniatureShot(wallpaper)), clearer * 0.9);

    // With less transparency the glass tile turns flat.
    LookBackgroundTile& glass = tile(u"glass"_s);
    const QImage clear = miniatureShot(glass);
    EXPECT_NE(clear.pixelColor(6, 6), clear.pixelColor(54, 38));
    accessibility.setReduceTransparency(true);
    glass.update();
    const QImage flat = miniatureShot(glass);
    EXPECT_EQ(flat.pixelColor(6, 6), flat.pixelColor(54, 38));
    EXPECT_TRUE(glass.miniature().reduceTransparency);
    accessibility.setReduceTransparency(false);
}

TEST_F(LockLookPageTest, PerFolderPickersFollowTheirPrograms)
{
    stage(LockLookModel::customise, LockLookModel::perFolderStep);
    EXPECT_TRUE(page->folderPickers().empty());

    Program night = Rituals::make(u"blocage"_s);
    configure([&](Config& c) { c.programs = {Rituals::make(u"midi"_s), night}; });
    ASSERT_EQ(page->folderPickers().size(), 2U);
    const QPointer<QComboBox> picker = page->folderPickers()[1].second;
    EXPECT_EQ(picker->currentText(), u"Nuit (par défaut)"_s);
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    picker->setFocus(Qt::TabFocusReason);
    picker->activated(picker->findData(u"ocean"_s));
    ASSERT_TRUE(store->config().programs[1].look);
    EXPECT_EQ(store->config().programs[1].look->presetID(), u"ocean"_s);
    // The folders' rows are kept: the picker just used keeps the keyboard.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(picker) << "the picker was rebuilt";
    EXPECT_EQ(page->folderPickers()[1].second, picker.data());
    EXPECT_EQ(picker->currentText(), u"Océan"_s);
    EXPECT_EQ(QApplication::focusWidget(), picker.data());

    // A folder renamed elsewhere is named again in its same row.
    configure([](Config& c) { c.programs[1].name = u"Nuit calme"_s; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return picker && picker->accessibleName() == u"Nuit calme"_s; }));
    ASSERT_TRUE(picker) << "the picker was rebuilt";
    EXPECT_EQ(page->folderPickers()[1].second, picker.data());
}

TEST_F(LockLookPageTest, PhotoImportRefusesLinksAndNonImagesAndKeepsThePreviousPhoto)
{
    stage(LockLookModel::customise, LockLookModel::backgroundStep);
    dialogs.fileNow = picture(u"Plage.PNG"_s, true);
    page->backgroundTiles()[7]->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !store->config().lockLook.photo.isEmpty(); }));
    ASSERT_EQ(storedPhotos().size(), 1U);
    const QString first = store->config().lockLook.photo;
    EXPECT_TRUE(first.startsWith(u"lock-photo-"_s) && first.endsWith(u".png"_s)) << first.toStdString();
    EXPECT_EQ(store->config().lockLook.background, u"photo"_s);
    ASSERT_NE(page->photoButton(), nullptr);

    const QString link = root.path() + u"/lien.png"_s;
    ASSERT_TRUE(QFile::link(picture(u"autre.png"_s, true), link));

    const struct
    {
        QString source;
        const char* why;
    } refused[] = {
        {link, "a link"},
        {picture(u"notes.png"_s, false), "no picture"},
        {root.path(), "a folder"},
    };

    for (const auto& r : refused) {
        dialogs.fileNow = r.source;
        page->photoButton()->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return model->looks().lookMessage().has_value(); })) << r.why;
        EXPECT_TRUE(page->detailMessage().isVisible()) << r.why;
        EXPECT_TRUE(page->detailMessage().label().text().startsWith(u"Photo impossible à copier : "_s))
            << r.why;
        EXPECT_EQ(store->config().lockLook.photo, first) << r.why;
        EXPECT_EQ(storedPhotos(), QStringList{first}) << r.why;
        model->looks().setLookMessage(std::nullopt);
    }

    dialogs.fileNow = picture(u"montagne.jpeg"_s, true);
    page->photoButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return store->config().lockLook.photo != first; }));
    // The photo it replaced, which no look names any more, is gone.
    EXPECT_EQ(storedPhotos(), QStringList{store->config().lockLook.photo});
}

TEST_F(LockLookPageTest, ScreenshotsOfTheGalleryEachStageAndThePreview)
{
    configure([](Config& c) {
        c.why = u"Être présente pour ma journée"_s;
        c.programs = {Rituals::make(u"midi"_s), Rituals::make(u"blocage"_s)};
    });

    const struct
    {
        int flow;
        int detail;
        QString background;
        QString name;
    } shots[] = {
        {0, 0, u"traditional"_s, u"gallery"_s},
        {1, 0, u"gradient"_s, u"background-gradient"_s},
        {1, 0, u"photo"_s, u"background-photo"_s},
        {1, 0, u"animated"_s, u"background-animated"_s},
        {1, 1, u"traditional"_s, u"layout"_s},
        {1, 2, u"traditional"_s, u"information"_s},
        {1, 3, u"traditional"_s, u"folders"_s},
        {2, 0, u"traditional"_s, u"preview"_s},
    };

    for (const QSize& size : windowSizes(1000)) {
        resizeWindow(size);
        for (const bool dark : {false, true}) {
            const QString look = dark ? u"dark"_s : u"light"_s;
            frame->setPalette(AppPalette::make(look, u"system"_s, QPalette()));
            for (const auto& shot : shots) {
                page->model().edit([&](LockLook& l) { l.background = shot.background; });
                model->looks().setLookMessage(shot.name == u"background-photo"_s ? std::optional(
                                                  u"Photo impossible à copier : la copie a échoué."_s)
                                                                                 : std::nullopt);
                stage(shot.flow, shot.detail);
                ASSERT_TRUE(miniaturesDrawn());
                const QString name = u"lockscreen/%1-%2"_s.arg(shot.name, look);
                EXPECT_TRUE(readsCleanly(*page, atSize(size, name))) << name.toStdString();
                if (shot.name == u"information"_s) {
                    // Each switch's name reads on one line beside it, not folded into a narrow column.
                    for (const SwitchButton* toggle : page->informationSwitches()) {
                        const auto* label = toggle->parentWidget()->findChild<QLabel*>();
                        ASSERT_NE(label, nullptr);
                        EXPECT_LT(label->height(), 2 * label->fontMetrics().lineSpacing())
                            << label->text().toStdString();
                    }
                }
                if (shot.name == u"background-gradient"_s) {
                    // Every name shows whole: a swatch is at least as wide as its name needs.
                    for (const LookSwatch* swatch : page->findChildren<LookSwatch*>()) {
                        if (swatch->isVisible()) {
                            EXPECT_GE(swatch->width(), swatch->sizeHint().width())
                                << swatch->text().toStdString();
                        }
                    }
                }
                if (shot.flow == 1) {
                    // The sub-step and the stack that shows it keep the sub-step's own height: stretched, it
                    // pushes its footer away from its content; a taller stack leaves an empty band under it.
                    const QStackedWidget& stack = page->details();
                    const QWidget& shown = *stack.currentWidget();
                    EXPECT_EQ(shown.height(), shown.heightForWidth(shown.width())) << name.toStdString();
                    EXPECT_EQ(stack.height(), shown.height()) << name.toStdString();
                }
                if (shot.flow == 2) {
                    // The miniature opens the stage at its own size, the lines below right under it.
                    const LockMiniature& miniature = page->previewMiniature();
                    EXPECT_EQ(miniature.width(), 320);
                    EXPECT_EQ(miniature.height(), miniature.heightForWidth(320));
                    EXPECT_LE(miniature.y(), 24);
                }
            }
        }
    }
    frame->setPalette(QPalette());
}

TEST_F(LockLookPageTest, InTheClassicLayoutTheStagesAreSegmentsAndTheContentKeepsItsFilmLook)
{
    configure([](Config& c) { c.appStyle = u"macos"_s; });
    QCoreApplication::processEvents();
    page = open<LockLookPage>(Page::lockScreen);
    ASSERT_NE(page, nullptr);

    // The header follows where the page is placed: segments, no stepper and no navigation bar.
    RitualPageFlow& flow = page->flow();
    EXPECT_TRUE(flow.tabbed());
    ASSERT_TRUE(flow.tabs().isVisible());
    EXPECT_FALSE(flow.header().isVisible());
    EXPECT_FALSE(flow.forward().isVisible());
    EXPECT_FALSE(flow.back().isVisible());
    ASSERT_EQ(flow.tabs().count(), 3);
    EXPECT_EQ(flow.tabs().tabText(2), u"Aperçu"_s);
    QTest::mouseClick(flow.tabs().tab(1), Qt::LeftButton);
    EXPECT_EQ(model->looks().lockFlowStep(), 1);
    EXPECT_EQ(flow.stages().currentIndex(), 1);

    // Everything inside keeps the film look.
    EXPECT_FALSE(WindowLayout::inClassicLayout(*page->presetTiles().front()));
    EXPECT_FALSE(WindowLayout::inClassicLayout(*page->detailTabs().front()));

    for (const QSize& size : windowSizes()) {
        resizeWindow(size);
        for (const bool dark : {false, true}) {
            const QString look = dark ? u"dark"_s : u"light"_s;
            frame->setPalette(AppPalette::make(look, u"system"_s, QPalette()));
            for (int shown = 0; shown < 3; ++shown) {
                stage(shown);
                ASSERT_TRUE(miniaturesDrawn());
                const QString name = u"lockscreen/classic-%1-%2"_s.arg(shown).arg(look);
                EXPECT_TRUE(readsCleanly(*page, atSize(size, name))) << name.toStdString();
            }
        }
    }
    frame->setPalette(QPalette());
}

TEST_F(LockLookPageTest, GalleryMiniaturesOnScreenAreDrawnByOneLockScreenOutOfSight)
{
    // A window too short for the whole gallery: the looks below the fold wait until scrolled to.
    resizeWindow(QSize(MainFrame::maxWidth, MainFrame::maxHeight));
    stage(LockLookModel::gallery);
    ASSERT_TRUE(miniaturesDrawn());
    std::vector<LookPresetTile*> below;
    for (LookPresetTile* tile : page->presetTiles()) {
        const LockMiniature& miniature = tile->miniature();
        if (miniature.visibleRegion().isEmpty()) {
            below.push_back(tile);
            EXPECT_TRUE(miniature.still().isNull()) << tile->id().toStdString();
        } else {
            EXPECT_EQ(miniature.still().size(), miniature.size() * miniature.devicePixelRatio());
            EXPECT_EQ(miniature.inputs().look, LockLook::preset(tile->id())) << tile->id().toStdString();
        }
    }
    ASSERT_FALSE(below.empty());
    ASSERT_LT(below.size(), page->presetTiles().size());

    // Each still shows its own look: the dark one is black above its clock, the glass one is not.
    const QImage glass = page->presetTiles()[0]->miniature().still();
    const QImage dark = page->presetTiles()[1]->miniature().still();
    ASSERT_EQ(page->presetTiles()[1]->id(), u"minimal"_s);
    const QPoint top(glass.width() / 2, glass.height() / 12);
    EXPECT_EQ(dark.pixelColor(top), QColor(Qt::black));
    EXPECT_GT(lookColorDistance(glass.pixelColor(top), QColor(Qt::black)), 60);
    // Outside the rounded frame the still is clear, so the tile shows there.
    EXPECT_EQ(qAlpha(dark.pixel(0, 0)), 0);

    // No lock screen lives in the page, and the one drawing the stills is never shown: no clock ticks.
    EXPECT_TRUE(page->findChildren<ScaledLockScreen*>().isEmpty());
    const LockPreview& lock = page->miniatures().screen();
    EXPECT_FALSE(lock.isVisible());
    EXPECT_FALSE(const_cast<LockPreview&>(lock).screen().screen().view()->header()->ticking());

    // Nor does its backdrop move once an animated look was drawn: a still never needs it to.
    page->model().edit([](LockLook& l) { l.background = u"animated"_s; });
    stage(LockLookModel::preview);
    ASSERT_TRUE(miniaturesDrawn());
    ASSERT_EQ(page->miniatures().screen().inputs().look.background, u"animated"_s);
    for (const QTimer* timer : page->miniatures().screen().screen().screen().findChildren<QTimer*>()) {
        EXPECT_FALSE(timer->isActive()) << timer->parent()->metaObject()->className();
    }
    stage(LockLookModel::gallery);
    // The gallery is made anew on entry: its tiles are new ones.
    ASSERT_TRUE(miniaturesDrawn());
    below.clear();
    for (LookPresetTile* tile : page->presetTiles()) {
        if (tile->miniature().visibleRegion().isEmpty()) {
            below.push_back(tile);
        }
    }
    ASSERT_FALSE(below.empty());

    // Scrolled to, the rest are drawn.
    QWidget* scroller = below.back();
    while (scroller != nullptr && qobject_cast<QScrollArea*>(scroller) == nullptr) {
        scroller = scroller->parentWidget();
    }
    ASSERT_NE(scroller, nullptr);
    qobject_cast<QScrollArea*>(scroller)->ensureWidgetVisible(below.back());
    ASSERT_TRUE(miniaturesDrawn());
    EXPECT_FALSE(below.back()->miniature().still().isNull());
}

TEST_F(LockLookPageTest, AMiniatureIsDrawnAgainForANewLookItsPictureAndTheLockColours)
{
    // A photo of this test's own, which no earlier miniature has prepared in the previews' shared cache.
    ASSERT_TRUE(LockPicture::drawDemo(true, QSize(800, 500))
                    .save(store->directory() + u"/lock-photo-miniature.png"_s, "PNG"));
    // A page made once no desktop picture is known, so that its miniatures draw the look's own photo.
    context->desktopPicture = [] {
        return std::optional<QString>();
    };
    const auto own = std::make_unique<LockLookPage>(*context);
    own->resize(900, 700);
    own->show();
    page = own.get();
    page->model().edit([](LockLook& l) { l.background = u"dark"_s; });
    stage(LockLookModel::preview);
    LockMiniature& preview = page->previewMiniature();
    ASSERT_TRUE(miniaturesDrawn());
    const QImage dark = preview.still();

    // The photo is still being prepared when the miniature is first drawn: it shows the stand-in, then the
    // photo once it is there.
    page->model().edit([](LockLook& l) {
        l.background = u"photo"_s;
        l.photo = u"lock-photo-miniature.png"_s;
        l.blur = false;
        l.dim = 0;
    });
    EXPECT_FALSE(preview.current());
    preview.repaint();
    page->miniatures().drawNow();
    ASSERT_TRUE(preview.current());
    const QImage standIn = preview.still();
    EXPECT_NE(standIn, dark);
    ASSERT_TRUE(QTest::qWaitFor([&] { return preview.current() && preview.still() != standIn; }, 5000));
    const QImage photo = preview.still();

    // The lock's colours are part of what the still shows: less transparency draws the glass flat.
    page->model().edit([](LockLook& l) { l.background = u"glass"_s; });
    ASSERT_TRUE(miniaturesDrawn());
    const QImage glass = preview.still();
    EXPECT_NE(glass, photo);
    accessibility.setReduceTransparency(true);
    preview.update();
    ASSERT_TRUE(QTest::qWaitFor([&] { return preview.current() && preview.still() != glass; }, 5000));
    accessibility.setReduceTransparency(false);
}

TEST_F(LockLookPageTest, AStageTheFlowComesBackToShowsWhatAFreshPageShows)
{
    for (const int flow : {LockLookModel::gallery, LockLookModel::customise, LockLookModel::preview}) {
        SCOPED_TRACE(flow);
        stage(flow);
        putAwayAText(*page->flow().currentContent());
        stage(flow == LockLookModel::gallery ? LockLookModel::preview : LockLookModel::gallery);
        stage(flow);
        LockLookPage fresh(*context);
        QCoreApplication::processEvents();
        ASSERT_EQ(fresh.flow().stages().currentIndex(), flow);
        EXPECT_EQ(viewState(*page->flow().currentContent()), viewState(*fresh.flow().currentContent()));
    }
}

}  // namespace
