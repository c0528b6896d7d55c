#include "app/views/lock/LockPictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>

#include "app/views/lock/LockPicture.h"
#include "core/model/LockLook.h"

namespace {

/// The drawn demo pictures, made once: drawing them is slow, they never change, and one picture for every
/// preview lets each cache prepare it once.
const QImage& drawnLockDemo(bool photo)
{
    static const QSize size(1600, 1000);
    static const QImage wallpaper = LockPicture::drawDemo(false, size);
    static const QImage picture = LockPicture::drawDemo(true, size);
    return photo ? picture : wallpaper;
}

}  // namespace

LockPictures::LockPictures(QObject* parent, Keeping keeping)
    : QObject(parent)
    , m_keeping(keeping)
    , m_worker(new QThreadPool)
{
    // One thread keeps the pictures in request order and leaves the other cores to the lock itself.
    m_worker->setMaxThreadCount(1);
    m_worker->setObjectName(QStringLiteral("zelmar.lock-image"));
}

LockPictures& LockPictures::forPreviews()
{
    static QPointer<LockPictures> shared;
    if (!shared) {
        shared = new LockPictures(QCoreApplication::instance(), Keeping::whileUsed);
        // Qt scales a picture with threads of the application's own: a picture still in work when the program
        // ends is finished while the application is whole, or its scaling waits for ever for threads gone.
        qAddPostRoutine([] { delete shared.data(); });
    }
    return *shared;
}

LockPictures::~LockPictures()
{
    m_worker->clear();
    if (m_worker->waitForDone(endWaitMilliseconds)) {
        delete m_worker;
    }
    // Otherwise the pool is left to its work, which holds nothing of this object: deleting it would wait
    // without end.
}

std::shared_ptr<LockImage> LockPictures::shared(const std::optional<QString>& path,
                                                bool blur,
                                                int maxPixel,
                                                const std::optional<QImage>& demo)
{
    const qint64 demoID = demo ? demo->cacheKey() : 0;
    const QString key = LockPicture::cacheKey(path, demoID, blur, maxPixel);
    if (const auto found = m_cache.constFind(key); found != m_cache.constEnd()) {
        if (std::shared_ptr<LockImage> held = found.value().lock()) {
            return held;
        }
    }
    auto picture = std::make_shared<LockImage>();
    m_cache.insert(key, picture);
    if (m_cache.size() > cacheLimit) {
        // Windows and previews hold their own references: dropping entries never takes a picture away.
        m_cache.clear();
        m_kept.clear();
        m_cache.insert(key, picture);
    }
    if (m_keeping == Keeping::always) {
        m_kept.push_back(picture);
    }
    load(picture, path, blur, maxPixel, demo);
    return picture;
}

void LockPictures::load(const std::shared_ptr<LockImage>& picture,
                        const std::optional<QString>& path,
                        bool blur,
                        int maxPixel,
                        const std::optional<QImage>& demo)
{
    const std::weak_ptr<LockImage> target = picture;
    // The work never uses this object, which may be gone when it ends; its results reach the pictures
    // through the application's thread.
    QObject* const outlet = QCoreApplication::instance();
    m_worker->start([outlet, target, path, blur, maxPixel, demo] {
        QImage image = demo ? LockPicture::within(*demo, maxPixel)
                            : (path ? LockPicture::decode(*path, maxPixel) : QImage());
        if (image.isNull()) {
            QMetaObject::invokeMethod(
                outlet,
                [target] {
                    if (const auto missing = target.lock()) {
                        missing->fail();
                    }
                },
                Qt::QueuedConnection);
            return;
        }
        if (blur) {
            // A blur that fails leaves the picture sharp.
            if (QImage soft = LockPicture::blurred(image); !soft.isNull()) {
                image = std::move(soft);
            }
        }
        const double scrim = LockPicture::veil(LockPicture::brightLuminance(image));
        QMetaObject::invokeMethod(
            outlet,
            [target, image = std::move(image), scrim]() mutable {
                if (const auto ready = target.lock()) {
                    ready->publish(std::move(image), scrim);
                }
            },
            Qt::QueuedConnection);
    });
}

std::pair<std::shared_ptr<LockImage>, std::shared_ptr<LockImage>>
LockPictures::forLook(const LockLook& look,
                      const std::optional<QString>& wallpaperFile,
                      const std::optional<QString>& directory,
                      bool demo,
                      int maxPixel)
{
    const QString& kind = look.background;
    const bool wallpaperWanted = kind == QLatin1String("traditional") || kind == QLatin1String("glass")
                                 || kind == QLatin1String("wallpaper");
    // The desktop picture is blurred for every kind but "wallpaper", where the look decides.
    const bool wallpaperBlur = kind != QLatin1String("wallpaper") || look.blur;

    std::shared_ptr<LockImage> wallpaper;
    std::shared_ptr<LockImage> photo;
    if (demo) {
        wallpaper = shared(
            std::nullopt, wallpaperBlur, maxPixel, m_demoWallpaper ? *m_demoWallpaper : drawnLockDemo(false));
        photo = shared(std::nullopt, look.blur, maxPixel, m_demoPhoto ? *m_demoPhoto : drawnLockDemo(true));
        return {wallpaper, photo};
    }
    wallpaper = shared(wallpaperWanted ? wallpaperFile : std::nullopt, wallpaperBlur, maxPixel);
    std::optional<QString> photoFile;
    if (directory && LockLook::isSafePhotoName(look.photo) && kind == QLatin1String("photo")) {
        photoFile = QDir(*directory).filePath(look.photo);
    }
    photo = shared(photoFile, look.blur, maxPixel);
    return {wallpaper, photo};
}

void LockPictures::setDemoPictures(std::optional<QImage> wallpaper, std::optional<QImage> photo)
{
    m_demoWallpaper = std::move(wallpaper);
    m_demoPhoto = std::move(photo);
}

void LockPictures::waitForWorker()
{
    m_worker->waitForDone();
}
