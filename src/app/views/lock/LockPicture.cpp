#include "app/views/lock/LockPicture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include <QBuffer>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "core/model/LockContrast.h"
#include "core/store/RegularFile.h"

namespace {

/// One pass of a normalised Gaussian along rows (`horizontal`) or columns, edges clamped. Works on
/// premultiplied ARGB so that transparent borders do not bleed colour.
void gaussianPass(QImage& image, double sigma, bool horizontal)
{
    const int radius = std::max(1, static_cast<int>(std::ceil(3 * sigma)));
    std::vector<quint32> weights(static_cast<size_t>(2 * radius + 1));
    std::vector<double> raw(weights.size());
    double total = 0;
    for (int i = -radius; i <= radius; ++i) {
        const double w = std::exp(-(i * i) / (2 * sigma * sigma));
        raw[static_cast<size_t>(i + radius)] = w;
        total += w;
    }
    // Fixed-point weights summing to 2^16 keep the inner loop in integers.
    quint32 sum = 0;
    for (size_t i = 0; i < raw.size(); ++i) {
        weights[i] = static_cast<quint32>(std::lround(raw[i] / total * 65536.0));
        sum += weights[i];
    }
    weights[static_cast<size_t>(radius)] += 65536 - sum;

    const int width = image.width();
    const int height = image.height();
    const int length = horizontal ? width : height;
    const int lines = horizontal ? height : width;
    std::vector<QRgb> line(static_cast<size_t>(length));
    auto* bits = reinterpret_cast<QRgb*>(image.bits());
    const qsizetype stride = image.bytesPerLine() / 4;
    for (int l = 0; l < lines; ++l) {
        const auto at = [&](int i) -> QRgb& {
            return horizontal ? bits[l * stride + i] : bits[i * stride + l];
        };
        for (int i = 0; i < length; ++i) {
            line[static_cast<size_t>(i)] = at(i);
        }
        for (int i = 0; i < length; ++i) {
            quint64 a = 0;
            quint64 r = 0;
            quint64 g = 0;
            quint64 b = 0;
            for (int k = -radius; k <= radius; ++k) {
                const QRgb p = line[static_cast<size_t>(std::clamp(i + k, 0, length - 1))];
                const quint64 w = weights[static_cast<size_t>(k + radius)];
                a += w * qAlpha(p);
                r += w * qRed(p);
                g += w * qGreen(p);
                b += w * qBlue(p);
            }
            const auto channel = [](quint64 v) {
                return static_cast<int>(std::min<quint64>((v + 32768) >> 16, 255));
            };
            at(i) = qRgba(channel(r), channel(g), channel(b), channel(a));
        }
    }
}

}  // namespace

namespace LockPicture {

QImage decode(const QString& path, int limit)
{
    // Only a regular file of a bounded size is read: a pipe in the picture's place would hold the worker,
    // and the program's end with it, for good; a device would never end.
    Result<QByteArray, RegularFile::ReadError> bytes = RegularFile::read(path, maxFileBytes);
    if (!bytes) {
        return {};
    }
    QBuffer buffer(&*bytes);
    if (!buffer.open(QIODevice::ReadOnly)) {
        return {};
    }
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (size.isValid() && limit > 0 && std::max(size.width(), size.height()) > limit) {
        // Scaled while decoding (a JPEG is decoded at a reduced scale), so a large photo never exists at
        // full size in memory.
        reader.setScaledSize(size.scaled(limit, limit, Qt::KeepAspectRatio));
    }
    QImage image = reader.read();
    if (image.isNull()) {
        return {};
    }
    return within(std::move(image), limit);
}

QImage within(QImage image, int limit)
{
    if (std::max(image.width(), image.height()) > limit && limit > 0) {
        return image.scaled(limit, limit, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    return image;
}

QImage blurred(const QImage& image)
{
    if (image.isNull()) {
        return {};
    }
    const int width = image.width();
    const int height = image.height();
    const double sigma = std::max(width, height) / 60.0;
    QImage work = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (sigma < 0.3) {
        return work;
    }
    // A wide kernel on the full picture costs hundreds of taps a pixel. The picture is blurred at a reduced
    // scale where the kernel is a few pixels wide, then brought back to its size: what a blur that strong
    // removes is exactly the detail the reduction loses.
    const int factor = std::max(1, static_cast<int>(sigma / 3));
    if (factor > 1) {
        work = work.scaled(std::max(1, width / factor),
                           std::max(1, height / factor),
                           Qt::IgnoreAspectRatio,
                           Qt::SmoothTransformation);
    }
    const double reducedSigma = sigma * work.width() / width;
    gaussianPass(work, reducedSigma, true);
    gaussianPass(work, reducedSigma, false);
    if (factor > 1) {
        work = work.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return work;
}

double brightLuminance(const QImage& image)
{
    constexpr int side = 48;
    constexpr int measuredRows = 32;
    QImage sample(side, side, QImage::Format_ARGB32_Premultiplied);
    if (sample.isNull() || image.isNull()) {
        return 0.5;
    }
    sample.fill(Qt::transparent);
    {
        QPainter painter(&sample);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(0, 0, side, side), image);
    }
    std::vector<double> values;
    values.reserve(side * measuredRows);
    for (int y = 0; y < measuredRows; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(sample.constScanLine(y));
        for (int x = 0; x < side; ++x) {
            // The stored (premultiplied) components, alpha ignored.
            values.push_back(LockContrast::luminance(
                {qRed(row[x]) / 255.0, qGreen(row[x]) / 255.0, qBlue(row[x]) / 255.0}));
        }
    }
    return LockContrast::percentile(std::move(values), 0.9);
}

double veil(double luminance)
{
    return LockContrast::scrim(luminance, LockContrast::textTarget);
}

QString cacheKey(const std::optional<QString>& path, qint64 demoID, bool blur, int limit)
{
    const QString source = path ? *path : QStringLiteral("demo-") + QString::number(demoID);
    return source + QLatin1Char('|') + (blur ? QStringLiteral("true") : QStringLiteral("false"))
           + QLatin1Char('|') + QString::number(limit);
}

QImage drawDemo(bool photo, QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        return image;
    }
    const double w = size.width();
    const double h = size.height();
    const auto rgb = [](double r, double g, double b) {
        return QColor::fromRgbF(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b));
    };
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Drawn in a y-up frame: the hills rise from the bottom edge.
    painter.translate(0, h);
    painter.scale(1, -1);

    QLinearGradient sky(0, h, 0, 0);
    if (photo) {
        sky.setStops({{0, rgb(0.98, 0.78, 0.55)}, {0.5, rgb(0.93, 0.56, 0.47)}, {1, rgb(0.44, 0.40, 0.62)}});
    } else {
        sky.setStops({{0, rgb(0.55, 0.74, 0.93)}, {0.5, rgb(0.36, 0.52, 0.82)}, {1, rgb(0.20, 0.24, 0.48)}});
    }
    painter.fillRect(QRectF(0, 0, w, h), sky);

    if (photo) {
        QColor sun = rgb(1.0, 0.93, 0.78);
        sun.setAlphaF(0.95F);
        painter.setPen(Qt::NoPen);
        painter.setBrush(sun);
        painter.drawEllipse(QRectF(0.62 * w, 0.42 * h, 0.11 * w, 0.11 * w));
    }

    struct Hill
    {
        double base;
        QColor color;
    };

    const std::array<Hill, 3> hills = photo ? std::array<Hill, 3>{{{0.46, rgb(0.47, 0.33, 0.47)},
                                                                   {0.34, rgb(0.32, 0.22, 0.36)},
                                                                   {0.20, rgb(0.17, 0.12, 0.22)}}}
                                            : std::array<Hill, 3>{{{0.44, rgb(0.33, 0.47, 0.62)},
                                                                   {0.32, rgb(0.20, 0.36, 0.40)},
                                                                   {0.18, rgb(0.10, 0.20, 0.22)}}};
    painter.setPen(Qt::NoPen);
    for (size_t i = 0; i < hills.size(); ++i) {
        QPainterPath path(QPointF(0, 0));
        for (int j = 0; j <= 8; ++j) {
            const double y = h
                             * (hills[i].base + 0.05 * std::sin(1.3 * j + 2.1 * static_cast<double>(i))
                                + 0.03 * std::cos(0.7 * j + static_cast<double>(i)));
            path.lineTo(w * j * 0.125, y);
        }
        path.lineTo(w, 0);
        path.closeSubpath();
        painter.fillPath(path, hills[i].color);
    }
    return image;
}

}  // namespace LockPicture
