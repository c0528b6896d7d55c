/*
 * Checks the miniature of the lock screen through the inputs a page gives it. Inputs go in by
 * setInputs(), which fills a model and shows a real lock screen scaled down; once that is drawn, a
 * still image takes its place until the next inputs. The tests follow this path from the model to
 * the pixels, and compare the still with drawnAt(), which draws the same inputs without being on
 * screen. Loading and drawing finish later, so the tests wait on conditions before they read any
 * pixel.
 */
#include "app/views/lock/LockPreview.h"

#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "app/views/lock/LockBackdrop.h"
#include "app/views/lock/LockImage.h"
#include "app/views/lock/LockScreenView.h"
#include "app/views/lock/ScaledLockScreen.h"
#include "support/PageFixture.h"
#include "support/ReadableText.h"

using namespace Qt::StringLiterals;

namespace {

class LockPreviewTest : public PageFixture
{
protected:
    /// A miniature `width` wide in a window of its own, laid out.
    LockPreview* shown(int width)
    {
        // A second call replaces the window and so deletes the miniature in it. Pointers from an
        // earlier call must not be used after that, which is why the loops below ask for a new one
        // each time.
        window = std::make_unique<QWidget>();
        auto* column = new QVBoxLayout(window.get());
        column->setContentsMargins(0, 0, 0, 0);
        LockPreview* miniature = LockPreview::forPage(*context, window.get());
        // Aligned to the top with a stretch below, the miniature keeps the height that suits its
        // width and is not pulled to the 1200 of the window.
        column->addWidget(miniature, 0, Qt::AlignTop);
        column->addStretch(1);
        window->resize(width, 1200);
        window->show();
        // Lets the layout run, so that callers read the final size.
        QCoreApplication::processEvents();
        return miniature;
    }

    // Owns the miniature through its parent. As a member of the derived class it is destroyed
    // before the PageFixture base, whose context the miniature was made from.
    std::unique_ptr<QWidget> window;
};

TEST_F(LockPreviewTest, NoStepsShowTheDefaultWritingStepAndTheLookChoosesTheScheme)
{
    LockPreview* miniature = shown(320);
    // Nothing has been set yet: a miniature without inputs stands on one writing step of its own.
    ASSERT_EQ(miniature->model().steps().size(), 1U);
    EXPECT_EQ(miniature->model().steps().front().kind, StepKind::write);
    EXPECT_EQ(miniature->model().required(), 1);
    EXPECT_TRUE(miniature->model().isPreview());

    // A background name that is not known, "inconnu", falls back to the dark scheme.
    const std::pair<QString, LockModel::ColorScheme> cases[] = {
        {u"light"_s, LockModel::ColorScheme::light},
        {u"traditional"_s, LockModel::ColorScheme::dark},
        {u"inconnu"_s, LockModel::ColorScheme::dark},
    };
    for (const auto& [background, scheme] : cases) {
        LockLook look;
        look.background = background;
        LockPreview::Inputs inputs;
        inputs.steps = {Step::make(StepKind::timer), Step::make(StepKind::checklist)};
        inputs.look = look;
        miniature->setInputs(inputs);
        EXPECT_EQ(miniature->model().scheme(), scheme) << background.toStdString();
        EXPECT_EQ(miniature->model().steps().size(), 2U);
        // The inputs name no required number, so it follows the number of steps: 1 for the default
        // step, 2 here.
        EXPECT_EQ(miniature->model().required(), 2);
    }
}

TEST_F(LockPreviewTest, HalfTheCanvasWidthDrawsTheLockAtHalfSizeAndClicksDoNothing)
{
    // Half the width must give half the height and a scale of 0.5, while the lock screen inside
    // keeps the full canvas size: it is scaled when drawn, not laid out smaller.
    LockPreview* miniature = shown(LockPreview::canvas.width() / 2);
    EXPECT_EQ(miniature->size(), LockPreview::canvas / 2);
    EXPECT_DOUBLE_EQ(miniature->screen().scale(), 0.5);
    EXPECT_EQ(miniature->screen().screen().size(), LockPreview::canvas);

    Step write = Step::make(StepKind::write, u"Écrire"_s);
    write.minWords = 1;
    LockPreview::Inputs inputs;
    // A second step follows, so there is somewhere for the index to move if a click got through.
    inputs.steps = {write, Step::make(StepKind::timer)};
    miniature->setInputs(inputs);
    const QWidget* title = miniature->screen().screen().findChild<QWidget*>(u"stepTitle"_s);
    ASSERT_NE(title, nullptr);
    // The title is found in canvas coordinates, and the miniature's are half of them: a centre at
    // 400, 300 would be clicked at 200, 150.
    const QPoint onCanvas = title->mapTo(&miniature->screen().screen(), title->rect().center());
    QTest::mouseClick(miniature, Qt::LeftButton, {}, onCanvas / 2);
    // Sent straight to the viewport, past the miniature, to check that the inner view does not
    // react either.
    QTest::mouseClick(miniature->screen().viewport(), Qt::LeftButton, {}, onCanvas / 2);
    EXPECT_EQ(miniature->model().index(), 0);
    EXPECT_EQ(miniature->focusProxy(), nullptr);
    EXPECT_FALSE(miniature->screen().hasFocus());
    EXPECT_TRUE(miniature->screen().testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST_F(LockPreviewTest, TheMiniatureShowsAStillOfItsSizeAndDrawsAgainForNewInputs)
{
    LockPreview* miniature = shown(320);
    LockPreview::Inputs inputs;
    inputs.look.background = u"dark"_s;
    miniature->setInputs(inputs);
    // Two waits in order: a still exists, then the lock screen is hidden behind it. After new
    // inputs an old still could satisfy the first at once, so the second is the one that tells a
    // finished drawing. Each gives up after five seconds.
    const auto drawn = [miniature] {
        return QTest::qWaitFor([miniature] { return !miniature->still().isNull(); }, 5000)
               && QTest::qWaitFor([miniature] { return !miniature->screen().isVisible(); }, 5000);
    };
    ASSERT_TRUE(drawn());
    // The still is in device pixels: at a ratio of 2, a miniature 320 wide has a still 640 wide.
    EXPECT_EQ(miniature->still().size(), miniature->size() * miniature->devicePixelRatio());
    // Taken in the middle of the fifth row, near the top edge and away from the rounded corners,
    // so that the background decides the colour.
    const QRgb dark = miniature->still().pixel(miniature->still().width() / 2, 4);

    inputs.look.background = u"light"_s;
    miniature->setInputs(inputs);
    // Read before any event is processed, so setInputs() itself must bring the lock screen back.
    EXPECT_TRUE(miniature->screen().isVisible()) << "new inputs show the lock screen until drawn";
    ASSERT_TRUE(drawn());
    const QRgb light = miniature->still().pixel(miniature->still().width() / 2, 4);
    EXPECT_GT(qGray(light), qGray(dark) + 100);
    // grab() paints the widget as the user sees it, which proves that the new still is really on
    // show and not only stored.
    QImage shot = miniature->grab().toImage();
    EXPECT_EQ(shot.pixel(shot.width() / 2, 4), light);
}

TEST_F(LockPreviewTest, DrawnOutOfSightTheStillIsTheOneDrawnOnScreen)
{
    // Inputs that the lock screen answers by making pieces of its own: the chips of the coming rituals.
    LockPreview::Inputs inputs;
    inputs.look = LockLook::preset(u"aube"_s);
    inputs.look.showNext = true;
    inputs.look.showStreak = true;
    inputs.streak = 4;
    inputs.whyText = u"Pour moi"_s;
    // Times are counted from the fixture's clock, so both rituals are still to come at the moment
    // the lock screen believes it is.
    inputs.next = {{u"midi"_s, u"Midi"_s, fakeClock.now().addSecs(3600), u"sun.max"_s, u"orange"_s},
                   {u"soir"_s, u"Soir"_s, fakeClock.now().addSecs(7200), u"moon"_s, u"indigo"_s}};
    LockPreview* onScreen = shown(320);
    onScreen->setInputs(inputs);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !onScreen->still().isNull() && !onScreen->screen().isVisible(); }, 5000));

    // Never shown, and drawn for another look first, as the drawer of a page's miniatures is: the chips are
    // made again for the new look.
    std::unique_ptr<LockPreview> outOfSight(LockPreview::forPage(*context));
    LockPreview::Inputs before = inputs;
    before.look.background = u"dark"_s;
    outOfSight->setInputs(before);
    (void)outOfSight->drawnAt(onScreen->size(), onScreen->devicePixelRatioF());
    outOfSight->setInputs(inputs);
    // Size and pixel ratio come from the miniature on screen; with another ratio the two images
    // would differ in size and could not be compared.
    const QImage drawn = outOfSight->drawnAt(onScreen->size(), onScreen->devicePixelRatioF());
    const QImage& still = onScreen->still();
    ASSERT_EQ(drawn.size(), still.size());
    // Inside the rounded corners, pixel for pixel alike but for rounding: a piece missing shows as pixels
    // far apart.
    int apart = 0;
    // The rows at the height of the corners are left out at the top and bottom, because clear or
    // half-covered pixels there say nothing about missing pieces.
    for (int y = ScaledLockScreen::cornerRadius; y < still.height() - ScaledLockScreen::cornerRadius; ++y) {
        for (int x = 0; x < still.width(); ++x) {
            const QColor a = drawn.pixelColor(x, y);
            const QColor b = still.pixelColor(x, y);
            // The three channel differences are added up: 20 + 20 + 8 = 48 still passes as
            // rounding, 49 counts as apart.
            if (std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue())
                > 48) {
                ++apart;
            }
        }
    }
    EXPECT_EQ(apart, 0);
    // Clear outside the rounded frame, so that what lies behind the still shows there.
    EXPECT_EQ(qAlpha(drawn.pixel(0, 0)), 0);
    // The centre must be opaque, so the clear corner above is not just the sign of an empty image.
    EXPECT_EQ(qAlpha(drawn.pixel(drawn.width() / 2, drawn.height() / 2)), 255);
}

TEST_F(LockPreviewTest, ScreenshotsOfTheMiniatureInLightAndDark)
{
    Step lines = Step::make(StepKind::checklist, u"Préparer la journée"_s);
    lines.items = {u"Eau"_s, u"Agenda"_s};
    // Light comes first, then dark, each in a new window.
    for (const bool dark : {false, true}) {
        LockPreview* miniature = shown(640);
        LockLook look;
        look.background = dark ? u"traditional"_s : u"light"_s;
        LockPreview::Inputs inputs;
        inputs.steps = {Step::defaultWrite(), lines};
        inputs.look = look;
        inputs.directory = store->directory();
        inputs.whyText = u"Pour moi"_s;
        inputs.streak = 3;
        miniature->setInputs(inputs);
        QCoreApplication::processEvents();
        const QString name = u"preview/miniature-%1"_s.arg(dark ? u"dark"_s : u"light"_s);
        // Read twice for each scheme, as the small miniature and as the lock screen at full canvas
        // size. The "-full" ending keeps the two results apart.
        EXPECT_TRUE(readsCleanly(*window, name)) << name.toStdString();
        EXPECT_TRUE(readsCleanly(miniature->screen().screen(), name + u"-full"_s)) << name.toStdString();
    }
}

TEST_F(LockPreviewTest, ThePreviewShowsTheDesktopPictureAndTheLooksOwnPhotoOnlyWhenTheDesktopPictureIsKnown)
{
    // A red desktop picture and a blue photo of the look, in the store's folder.
    const auto solid = [](const QString& path, Qt::GlobalColor color) {
        // PNG keeps colours without loss, so the centre pixel can be compared exactly further
        // down.
        QImage picture(64, 40, QImage::Format_RGB32);
        picture.fill(color);
        EXPECT_TRUE(picture.save(path, "PNG"));
    };
    const QString desktop = store->directory() + u"/desktop.png"_s;
    solid(desktop, Qt::red);
    // The look refers to this file by its bare name, which is looked up in the directory given
    // with the inputs.
    solid(store->directory() + u"/lock-photo-test.png"_s, Qt::blue);

    struct PreviewPictureCase
    {
        const char* background;
        bool desktopKnown;
        /// The colour the chosen picture shows; none: a demo picture.
        std::optional<QColor> shown;
    };

    // The last two cases have the same files in place. Without a known desktop picture, even the
    // look's own photo must not be shown.
    const PreviewPictureCase cases[] = {
        {"photo", true, QColor(Qt::blue)},
        {"wallpaper", true, QColor(Qt::red)},
        {"photo", false, std::nullopt},
        {"wallpaper", false, std::nullopt},
    };
    for (const PreviewPictureCase& test : cases) {
        // Emptied for each case, since the context outlives the loop, and set before the miniature
        // is made from it.
        context->desktopPicture = {};
        if (test.desktopKnown) {
            context->desktopPicture = [desktop] {
                return std::optional<QString>(desktop);
            };
        }
        LockPreview* miniature = shown(320);
        LockPreview::Inputs inputs;
        inputs.look.background = QString::fromLatin1(test.background);
        inputs.look.photo = u"lock-photo-test.png"_s;
        inputs.look.blur = false;
        inputs.directory = store->directory();
        miniature->setInputs(inputs);
        const LockBackdropState& state = miniature->screen().screen().backdrop()->state();
        // The backdrop keeps the photo and the desktop picture apart, so the background of the
        // case decides which of the two to read.
        const std::shared_ptr<LockImage> picture =
            inputs.look.background == u"photo" ? state.photo : state.wallpaper;
        ASSERT_NE(picture, nullptr) << test.background;
        // The picture loads in its own time. Being settled does not tell success from failure,
        // hence the separate check before its pixels are read.
        ASSERT_TRUE(QTest::qWaitFor([&] { return picture->settled(); }, 5000)) << test.background;
        ASSERT_FALSE(picture->failed()) << test.background;
        const QImage& image = picture->image();
        const QColor centre = image.pixelColor(image.width() / 2, image.height() / 2);
        if (test.shown) {
            EXPECT_EQ(centre, *test.shown) << test.background;
        } else {
            // Which demo picture stands in is left open; it must only be neither of the two real
            // ones.
            EXPECT_NE(centre, QColor(Qt::blue)) << test.background;
            EXPECT_NE(centre, QColor(Qt::red)) << test.background;
        }
    }
}

}  // namespace
