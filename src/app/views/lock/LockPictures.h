#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QHash>
#include <QImage>
#include <QObject>
#include <QThreadPool>

#include "app/views/lock/LockImage.h"
#include "app/views/lock/LockPicture.h"

struct LockLook;

/// The lock screen's pictures and their shared cache: every window and preview that shows the same picture
/// at the same settings gets the same `LockImage`. Decoding, blurring and measuring run on one worker
/// thread, one picture at a time in request order; the cache is used and the results published on the GUI
/// thread only.
class LockPictures final : public QObject
{
    Q_OBJECT

public:
    /// More distinct pictures than this empties the cache of all but the newest.
    static constexpr int cacheLimit = 12;

    /// How long a picture stays in the cache.
    enum class Keeping
    {
        /// Until the cache is emptied: the lock windows, made again at every raise, find it there.
        always,
        /// While a window or preview holds it: pages let go give their pictures back.
        whileUsed,
    };

    explicit LockPictures(QObject* parent = nullptr, Keeping keeping = Keeping::always);

    /// The cache that the main window's previews share, made on first use and deleted with the application:
    /// a page shows a dozen previews of the same pictures, which are then decoded and blurred once, and kept
    /// while previews show them.
    static LockPictures& forPreviews();
    /// How long the end waits for the picture being prepared.
    static constexpr int endWaitMilliseconds = 5000;

    /// Waits for the picture being prepared, at most `endWaitMilliseconds`; pictures still queued are dropped
    /// unpublished. A worker still busy then is left to end on its own: the program's end never waits on it.
    ~LockPictures() override;

    /// The cached picture for the path (or the demo picture), blur and size, whatever its state; otherwise a
    /// new one, cached and queued for loading. Without a path and without a demo picture the result ends as
    /// failed.
    std::shared_ptr<LockImage> shared(const std::optional<QString>& path,
                                      bool blur,
                                      int maxPixel,
                                      const std::optional<QImage>& demo = std::nullopt);

    /// The desktop picture and the photo a look asks for. `wallpaperFile` is the screen's desktop picture,
    /// `directory` the data folder holding imported photos; `demo` uses the demo pictures instead of files.
    /// Each is made no larger than `maxPixel` on its longest side.
    std::pair<std::shared_ptr<LockImage>, std::shared_ptr<LockImage>>
    forLook(const LockLook& look,
            const std::optional<QString>& wallpaperFile,
            const std::optional<QString>& directory,
            bool demo,
            int maxPixel = LockPicture::maxPixel);

    /// The demo pictures that previews and screenshots use; when unset, the drawn ones, made once for all.
    void setDemoPictures(std::optional<QImage> wallpaper, std::optional<QImage> photo);

    /// Whether the cache has an entry for `key`, held or not.
    bool cached(const QString& key) const { return m_cache.contains(key); }

    qsizetype cacheSize() const { return m_cache.size(); }

    /// Blocks until the worker is idle; the results are then waiting in the GUI thread's event queue.
    void waitForWorker();

private:
    void load(const std::shared_ptr<LockImage>& picture,
              const std::optional<QString>& path,
              bool blur,
              int maxPixel,
              const std::optional<QImage>& demo);

    QHash<QString, std::weak_ptr<LockImage>> m_cache;
    /// The pictures kept whether used or not.
    std::vector<std::shared_ptr<LockImage>> m_kept;
    Keeping m_keeping;
    std::optional<QImage> m_demoWallpaper;
    std::optional<QImage> m_demoPhoto;
    /// Owned, unless the end had to leave it busy.
    QThreadPool* m_worker;
};
