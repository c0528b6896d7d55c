#pragma once

#include <optional>

#include <QImage>
#include <QSize>
#include <QString>

/// The work done on a lock-screen picture before it is shown: bounded decoding, the backdrop blur and the
/// brightness that decides its veil. Pure functions, safe on any thread.
namespace LockPicture {

/// The largest side, in pixels, of every picture the lock decodes.
inline constexpr int maxPixel = 2600;

/// The largest picture file read, as large as the lock photo an import takes.
inline constexpr qint64 maxFileBytes = 100 * 1024 * 1024;

/// The picture at `path` with its orientation applied, its longest side at most `limit` (never enlarged);
/// a null image when the file cannot be opened or decoded, or is not a regular file of at most
/// `maxFileBytes`.
QImage decode(const QString& path, int limit);

/// The picture with its longest side at most `limit` (never enlarged).
QImage within(QImage image, int limit);

/// A Gaussian blur of radius max(width, height) / 60 with the edges clamped, at the picture's own size; a
/// null image when the picture is null.
QImage blurred(const QImage& image);

/// The brightness under which nine tenths of the top two thirds of the picture lie, measured on 48 × 48
/// samples; 0.5 when the sampling bitmap cannot be made.
double brightLuminance(const QImage& image);

/// The opacity of black that keeps white text readable over a picture of that brightness: 0 … 0.75.
double veil(double luminance);

/// The cache key: the file path, or "demo-" and the demo picture's number (0 for none), then the blur and
/// the size, separated by "|".
QString cacheKey(const std::optional<QString>& path, qint64 demoID, bool blur, int limit);

/// One of the two demo pictures (a desktop picture or a photo), drawn at `size`.
QImage drawDemo(bool photo, QSize size);

}  // namespace LockPicture
