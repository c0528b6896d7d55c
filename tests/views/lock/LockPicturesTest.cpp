/*
 * Checks how lock pictures are decoded, measured, blurred and cached. The LockPicture tests call
 * functions that give their result at once, while the LockPictures tests go through a cache whose
 * shared() returns a LockImage that is filled in later by a worker. Such a picture must be waited
 * for, mostly with settle(), before its image, failure or scrim is read. The files are small ones
 * written to a temporary folder that is removed with each test.
 */
#include "app/views/lock/LockPictures.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/views/lock/LockBackdrop.h"
#include "app/views/lock/LockPicture.h"
#include "core/model/LockLook.h"

namespace {

/// A JPEG whose pixels are stored landscape and whose EXIF orientation (6) says to turn it a quarter turn
/// clockwise for display.
QByteArray rotatedJpeg(QSize stored)
{
    QImage image(stored, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The block ends the painter, so that the drawing is finished before the image is encoded.
        QPainter painter(&image);
        // A dark left edge: after the turn it lies along the top.
        painter.fillRect(QRect(0, 0, stored.width() / 4, stored.height()), Qt::black);
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    // A high quality keeps compression noise far below the grey limits checked later.
    writer.setQuality(95);
    EXPECT_TRUE(writer.write(image));

    // APP1 "Exif": a big-endian TIFF header and one IFD entry, Orientation (0x0112), SHORT, 1, value 6.
    const QByteArray tiff = QByteArray("MM\x00\x2a\x00\x00\x00\x08", 8) + QByteArray("\x00\x01", 2)
                            + QByteArray("\x01\x12\x00\x03\x00\x00\x00\x01\x00\x06\x00\x00", 12)
                            + QByteArray("\x00\x00\x00\x00", 4);
    // Sizes are passed with these literals because they contain zero bytes, at which a plain C
    // string would end.
    const QByteArray payload = QByteArray("Exif\x00\x00", 6) + tiff;
    // A JPEG segment's length counts its own two bytes but not the marker. Here the TIFF part has
    // 8 + 2 + 12 + 4 = 26 bytes, the payload 32, and the length is 34, written high byte first as
    // 0x00 0x22.
    const int length = static_cast<int>(payload.size()) + 2;
    QByteArray segment("\xff\xe1", 2);
    segment.append(static_cast<char>(length >> 8));
    segment.append(static_cast<char>(length & 0xff));
    segment.append(payload);
    // The first two bytes are the start-of-image marker, which must stay in front; the Exif
    // segment goes right behind it, ahead of what the encoder wrote.
    return jpeg.left(2) + segment + jpeg.mid(2);
}

QString write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // The file is flushed and closed as the function returns, so the bytes are in place when the
    // caller uses the path.
    return path;
}

QString writeImage(const QTemporaryDir& dir, const QString& name, const QImage& image)
{
    const QString path = dir.filePath(name);
    // PNG is lossless, so pure black and white come back exactly and the brightness can be
    // compared closely.
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
}

/// White over the given rows of a black picture.
QImage whiteBand(double from, double to)
{
    // The bounds are shares of the height: 0 to 0.5 whitens rows 0 to 47 of 96, and two equal
    // bounds paint nothing and leave the picture black.
    QImage image(96, 96, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.fillRect(QRectF(0, from * 96, 96, (to - from) * 96), Qt::white);
    return image;
}

void settle(LockPictures& pictures, const std::shared_ptr<LockImage>& picture)
{
    // The worker is waited for first, then events run until the picture reports that it has
    // settled, for up to 5 seconds.
    pictures.waitForWorker();
    ASSERT_TRUE(QTest::qWaitFor([&] { return picture->settled(); }, 5000));
}

}  // namespace

TEST(LockPicture, CacheKeysNameThePathOrTheDemoThenBlurAndSize)
{
    // With a path, the number in the second argument does not appear in the key; without one, it
    // becomes the demo's number.
    EXPECT_EQ(LockPicture::cacheKey(QStringLiteral("/home/a/Images/plage.jpg"), 0, true, 2600),
              QStringLiteral("/home/a/Images/plage.jpg|true|2600"));
    EXPECT_EQ(LockPicture::cacheKey(std::nullopt, 0, false, 2600), QStringLiteral("demo-0|false|2600"));
    EXPECT_EQ(LockPicture::cacheKey(std::nullopt, 42, true, 1200), QStringLiteral("demo-42|true|1200"));
}

TEST(LockPicture, DecodingAppliesTheOrientationAndBoundsTheLongestSide)
{
    QTemporaryDir dir;
    const QString path = write(dir, QStringLiteral("turned.jpg"), rotatedJpeg(QSize(80, 40)));

    // The limit is far above the picture's sides, so this decodes it without any scaling.
    const QImage full = LockPicture::decode(path, 2600);
    ASSERT_FALSE(full.isNull());
    EXPECT_EQ(full.size(), QSize(40, 80)) << "shown upright, not as stored";
    // The stored left edge is dark; turned clockwise it becomes the top.
    EXPECT_LT(qGray(full.pixel(20, 5)), 60);
    // A quarter of the 80 stored columns is dark, which makes rows 0 to 19 dark once upright: row
    // 5 lies inside the band and row 70 far into the white.
    EXPECT_GT(qGray(full.pixel(20, 70)), 200);

    // The longest side goes from 80 to 20, a quarter, and the other follows from 40 to 10.
    const QImage bounded = LockPicture::decode(path, 20);
    EXPECT_EQ(bounded.size(), QSize(10, 20));
    EXPECT_EQ(LockPicture::decode(path, 500).size(), QSize(40, 80)) << "never enlarged";
}

TEST(LockPicture, BrightnessMeasuresTheTopTwoThirdsAndGivesTheVeil)
{
    struct Case
    {
        const char* name;
        QImage image;
        double veil;
    };

    // The top two thirds of 96 rows are the first 64. A band from 0.70 starts at about row 67,
    // just beneath them, so that picture must measure like the black one.
    const Case cases[] = {
        {"all black", whiteBand(0, 0), 0.0},
        {"white top", whiteBand(0, 0.5), 0.75},
        {"bright only in the lower third", whiteBand(0.70, 1), 0.0},
        {"all white", whiteBand(0, 1), 0.75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(LockPicture::veil(LockPicture::brightLuminance(c.image)), c.veil, 1e-9);
    }
    // The contrast of white on a background of luminance L is 1.05 / (L + 0.05). Setting it to 4.5
    // gives L = 1.05 / 4.5 - 0.05, about 0.183, the point up to which white text is readable
    // without a veil.
    EXPECT_DOUBLE_EQ(LockPicture::veil(1.05 / 4.5 - 0.05), 0.0) << "the threshold itself needs no veil";
    // A null image has no pixels to measure and gives a middle value.
    EXPECT_DOUBLE_EQ(LockPicture::brightLuminance(QImage()), 0.5);
}

TEST(LockPicture, BlurKeepsTheSizeAndSoftensEdges)
{
    QImage image(600, 300, QImage::Format_RGB32);
    image.fill(Qt::black);
    // The painter is a temporary that ends with this statement, so the image is no longer being
    // painted when it is blurred.
    QPainter(&image).fillRect(QRect(300, 0, 300, 300), Qt::white);

    const QImage soft = LockPicture::blurred(image);
    ASSERT_EQ(soft.size(), image.size());
    // Radius 10 px: a ramp across the edge, flat far from it, and the edges clamped (no dark border).
    EXPECT_LT(qGray(soft.pixel(250, 150)), 20);
    // The edge is at x = 300. Column 250 is five radii away and stays dark, column 300 falls in
    // the middle of the ramp, and the corner at column 599 stays white.
    EXPECT_GT(qGray(soft.pixel(300, 150)), 60);
    EXPECT_LT(qGray(soft.pixel(300, 150)), 200);
    EXPECT_GT(qGray(soft.pixel(599, 0)), 235);
    EXPECT_TRUE(LockPicture::blurred(QImage()).isNull());
}

TEST(LockPictures, SamePictureIsSharedAndLoadsOffTheGuiThread)
{
    QTemporaryDir dir;
    const QString path = writeImage(dir, QStringLiteral("white.png"), whiteBand(0, 1));
    LockPictures pictures;

    const std::shared_ptr<LockImage> first = pictures.shared(path, true, 2600);
    const std::shared_ptr<LockImage> second = pictures.shared(path, true, 2600);
    // Compares the pointers: both callers hold the same LockImage, even though nothing has waited
    // for it to load yet.
    EXPECT_EQ(first, second);
    EXPECT_NE(pictures.shared(path, false, 2600), first) << "blur is part of the key";
    EXPECT_TRUE(pictures.cached(path + QStringLiteral("|true|2600")));

    settle(pictures, first);
    EXPECT_FALSE(first->failed());
    EXPECT_EQ(first->image().size(), QSize(96, 96));
    // Blurring an all-white picture leaves it white, so the veil is the one the brightness test
    // expects for white.
    EXPECT_DOUBLE_EQ(first->scrim(), 0.75);
}

TEST(LockPictures, AThirteenthPictureEmptiesTheCacheButHandedOutPicturesKeepWorking)
{
    QTemporaryDir dir;
    const QString path = writeImage(dir, QStringLiteral("white.png"), whiteBand(0, 1));
    LockPictures pictures;
    const std::shared_ptr<LockImage> kept = pictures.shared(path, true, 100);
    // Sizes 100 to 111 make twelve different keys for one file, which fills the cache without
    // emptying it.
    for (int size = 101; size < 112; ++size) {
        (void)pictures.shared(path, true, size);
    }
    EXPECT_EQ(pictures.cacheSize(), 12);

    (void)pictures.shared(path, true, 112);
    // The thirteenth key drops the twelve before it and is then stored itself, which leaves one
    // entry.
    EXPECT_EQ(pictures.cacheSize(), 1);
    EXPECT_TRUE(pictures.cached(path + QStringLiteral("|true|112")));
    // This picture has left the cache, perhaps before it was loaded; the pointer held here keeps
    // it alive, and its result must still arrive.
    settle(pictures, kept);
    EXPECT_FALSE(kept->image().isNull());
    EXPECT_NE(pictures.shared(path, true, 100), kept) << "a dropped entry is loaded anew";
}

TEST(LockPictures, APreviewCacheKeepsAPictureOnlyWhileItIsHeld)
{
    QTemporaryDir dir;
    const QString path = writeImage(dir, QStringLiteral("white.png"), whiteBand(0, 1));
    for (const auto keeping : {LockPictures::Keeping::always, LockPictures::Keeping::whileUsed}) {
        LockPictures pictures(nullptr, keeping);
        // A weak pointer watches the picture without keeping it alive, so that only the cache can
        // do so once the block below ends.
        std::weak_ptr<LockImage> first;
        {
            const std::shared_ptr<LockImage> shown = pictures.shared(path, true, 100);
            settle(pictures, shown);
            first = shown;
        }
        const bool kept = !first.expired();
        EXPECT_EQ(kept, keeping == LockPictures::Keeping::always);
        const std::shared_ptr<LockImage> held = pictures.shared(path, true, 100);
        // When the first picture is gone, lock() gives null, which differs from the picture held,
        // so the comparison is false just as kept is.
        EXPECT_EQ(held == first.lock(), kept) << "a picture let go is loaded anew";
        EXPECT_EQ(pictures.shared(path, true, 100), held) << "a held picture is shared";
    }
}

TEST(LockPictures, AnUndecodablePictureFailsAndTheBackdropKeepsItsGradient)
{
    QTemporaryDir dir;
    const QString path = write(dir, QStringLiteral("lock-photo-broken.jpg"), QByteArray("not a picture"));
    LockPictures pictures;
    LockLook look = LockLook::withBackground(QStringLiteral("photo"));
    look.photo = QStringLiteral("lock-photo-broken.jpg");
    look.dim = 0.2;
    // No desktop picture is given, so the only file this look can lead to is the broken photo in
    // the folder.
    auto [wallpaper, photo] = pictures.forLook(look, std::nullopt, dir.path(), false);
    settle(pictures, photo);
    EXPECT_TRUE(photo->failed());
    EXPECT_TRUE(photo->image().isNull());
    EXPECT_EQ(photo->scrim(), 0);
    settle(pictures, wallpaper);
    EXPECT_TRUE(wallpaper->failed()) << "a photo look asks for no desktop picture";

    LockBackdropState state;
    state.look = look;
    state.photo = photo;
    // The failed photo adds a scrim of 0, which leaves the look's own dim of 0.2.
    EXPECT_DOUBLE_EQ(state.scrim(), 0.2);
    QImage drawn(64, 64, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&drawn);
    LockBackdropPaint::paint(painter, QRectF(0, 0, 64, 64), state, 0);
    // The painter must be ended before the pixels are read back.
    painter.end();
    // The "aube" gradient under a 20 % veil: warm in the top-left corner, never black or grey.
    const QColor corner = drawn.pixelColor(1, 1);
    // Black and grey have equal red and blue, so a lead of 40 levels for red can only come from
    // the warm gradient.
    EXPECT_GT(corner.red(), corner.blue() + 40);
}

TEST(LockPictures, APipeInThePhotosPlaceFailsAtOnceAndNeverHoldsTheEnd)
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("lock-photo-pipe.jpg"));
    // Opening a pipe for reading normally blocks until a writer comes, and none does while the
    // photo is awaited.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    {
        LockPictures pictures;
        const std::shared_ptr<LockImage> photo = pictures.shared(pipe, false, 100);
        // settle() is not used here because it waits for the worker first, and a worker stuck on
        // the pipe would hold the test there. This wait gives up after a while instead.
        EXPECT_TRUE(QTest::qWaitFor([&] { return photo->settled(); }));
        EXPECT_TRUE(photo->failed());
        // A worker that opened the pipe would wait for a writer for good; one comes and goes, so that the
        // test ends either way.
        const int writer = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
        // With O_NONBLOCK, opening a pipe for writing while nobody reads it fails at once. A
        // negative result is therefore the expected one, and there is nothing to close.
        if (writer >= 0) {
            ::close(writer);
        }
    }
}

TEST(LockPictures, PhotoNamesThatLeaveTheFolderAreNeverOpened)
{
    QTemporaryDir dir;
    LockPictures pictures;
    LockLook look = LockLook::withBackground(QStringLiteral("photo"));
    look.photo = QStringLiteral("../secret.jpg");
    auto [wallpaper, photo] = pictures.forLook(look, std::nullopt, dir.path(), false);
    // This key has the form used for a request without a path: demo number 0, blurred, at a size
    // of 2600.
    EXPECT_TRUE(pictures.cached(QStringLiteral("demo-0|true|2600")));
    settle(pictures, photo);
    EXPECT_TRUE(photo->failed());
}
