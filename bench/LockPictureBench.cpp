#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "app/views/lock/LockPicture.h"

namespace {

/// A 6000 × 4000 photo-like JPEG (gradients and shapes, so that it compresses like a real one), written once.
const QString& photoPath()
{
    static const QTemporaryDir dir;
    static const QString path = [] {
        QImage image(6000, 4000, QImage::Format_RGB32);
        QPainter painter(&image);
        QLinearGradient sky(0, 0, 0, 4000);
        sky.setColorAt(0, QColor(140, 190, 240));
        sky.setColorAt(1, QColor(40, 60, 120));
        painter.fillRect(image.rect(), sky);
        for (int i = 0; i < 400; ++i) {
            painter.setBrush(QColor::fromHsv((i * 37) % 360, 120, 90 + (i * 13) % 160));
            painter.drawEllipse(QPoint((i * 7919) % 6000, (i * 104729) % 4000), 60 + i % 200, 40 + i % 150);
        }
        painter.end();
        const QString file = dir.filePath(QStringLiteral("photo.jpg"));
        QImageWriter writer(file, "jpeg");
        writer.setQuality(90);
        (void)writer.write(image);
        return file;
    }();
    return path;
}

/// What the lock does off the GUI thread: bounded decoding, blur, brightness and veil.
void BM_LockPicturePrepare(benchmark::State& state)
{
    const QString& path = photoPath();
    for (auto _ : state) {
        const QImage image = LockPicture::blurred(LockPicture::decode(path, LockPicture::maxPixel));
        benchmark::DoNotOptimize(LockPicture::veil(LockPicture::brightLuminance(image)));
    }
}

/// The reference: decoding and scaling alone with the image reader.
void BM_LockPictureDecodeOnly(benchmark::State& state)
{
    const QString& path = photoPath();
    for (auto _ : state) {
        QImageReader reader(path);
        reader.setAutoTransform(true);
        reader.setScaledSize(
            reader.size().scaled(LockPicture::maxPixel, LockPicture::maxPixel, Qt::KeepAspectRatio));
        benchmark::DoNotOptimize(reader.read());
    }
}

}  // namespace

BENCHMARK(BM_LockPictureDecodeOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LockPicturePrepare)->Unit(benchmark::kMillisecond);
