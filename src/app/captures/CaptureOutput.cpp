#include "app/captures/CaptureOutput.h"

#include <algorithm>
#include <cmath>

#include <QAbstractScrollArea>
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>

#include "app/captures/CaptureFolder.h"
#include "app/captures/CaptureWindow.h"

namespace {

/// The mode always speaks French, the pictures' language: its messages are not translated.
QString captureOutputText(const char* text)
{
    return QString::fromUtf8(text);
}

/// The scroll areas of the tree under `root`, a scroll area taken whole and not searched further.
void collectScrollAreas(QWidget* root, std::vector<QAbstractScrollArea*>& found)
{
    for (QObject* child : root->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget == nullptr || !widget->isVisible()) {
            continue;
        }
        if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) {
            found.push_back(area);
        } else {
            collectScrollAreas(widget, found);
        }
    }
}

void settleScroll(int milliseconds)
{
    QElapsedTimer elapsed;
    elapsed.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    } while (elapsed.elapsed() < milliseconds);
}

}  // namespace

namespace CaptureOutput {

QImage render(QWidget& widget, QSize pixels, double cornerRadius)
{
    const QSize size = widget.size();
    if (pixels.isEmpty() || size.isEmpty()) {
        return {};
    }
    // Drawn at the picture's density, as on a screen of that scale: a scaled painter would leave the
    // widgets that paint through a picture of their own (shadows) at the wrong place. Widgets draw at no
    // density below 1, so a smaller picture is drawn at twice the size and reduced.
    const double across = double(pixels.width()) / size.width();
    const double down = double(pixels.height()) / size.height();
    // Proportions that differ by a rounding are the same: the larger scale leaves no pixel unpainted.
    const bool alike = std::abs(across - down) < 0.01 * std::max(across, down);
    const double scale = alike ? std::max(across, down) : std::min(across, down);
    const double density = scale >= 1 ? scale : 2;
    QImage image((QSizeF(size) * density).toSize(), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        return image;
    }
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(density);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform
                           | QPainter::TextAntialiasing);
    widget.render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    if (cornerRadius > 0) {
        // The corners are cleared once drawn: under a clip path of the painter, the text of a scrolled view
        // escapes its scroll area, which the window on screen never shows.
        QPainterPath corners;
        corners.addRect(QRectF(QPointF(0, 0), QSizeF(size)));
        QPainterPath rounded;
        rounded.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), cornerRadius, cornerRadius);
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
        painter.fillPath(corners.subtracted(rounded), Qt::transparent);
    }
    painter.end();
    image.setDevicePixelRatio(1);
    // A pixel of rounding is cut off rather than blurring the whole picture. A picture of other proportions
    // than its widget's (a compact window asked at the regular picture size) shows the widget whole and
    // undistorted in its middle, the rest left clear.
    const QSize off = image.size() - pixels;
    if (std::abs(off.width()) <= 1 && std::abs(off.height()) <= 1) {
        return image.copy(QRect(QPoint(0, 0), pixels));
    }
    if (alike) {
        return image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    const QImage fitted = image.scaled(pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QImage picture(pixels, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter centred(&picture);
    centred.drawImage(QPoint((pixels.width() - fitted.width()) / 2, (pixels.height() - fitted.height()) / 2),
                      fitted);
    centred.end();
    return picture;
}

Outcome write(const QImage& image, const CaptureFolder& folder, const QString& file)
{
    if (image.isNull()) {
        return make_unexpected(captureOutputText("l’image %1 n’a pas pu être dessinée.").arg(file));
    }
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
        return make_unexpected(captureOutputText("l’image %1 n’a pas pu être encodée.").arg(file));
    }
    if (const Result<void, QString> written = folder.write(file, png); !written) {
        return make_unexpected(captureOutputText("écriture de %1 impossible (%2).")
                                   .arg(QDir::toNativeSeparators(folder.filePath(file)), written.error()));
    }
    return {};
}

QSize windowPixels(QSize frame, QSize requested, bool wide)
{
    if (!wide || frame.width() <= 0) {
        return requested;
    }
    return {1320, int(std::lround(double(frame.height()) * 1320.0 / frame.width()))};
}

Outcome saveWindow(CaptureWindow& window, const CaptureFolder& folder, const QString& file, QSize pixels)
{
    return write(render(window, pixels, window.titled() ? 12 : 0), folder, file);
}

Outcome saveView(QWidget& view, const CaptureFolder& folder, const QString& file, QSize pixels)
{
    return write(render(view, pixels, 0), folder, file);
}

Outcome saveRemainingPages(CaptureWindow& window,
                           const QString& name,
                           const CaptureFolder& folder,
                           QSize pixels,
                           bool wide,
                           QStringList& written)
{
    QWidget* content = window.content();
    if (content == nullptr) {
        return {};
    }
    std::vector<QAbstractScrollArea*> areas;
    collectScrollAreas(content, areas);
    QAbstractScrollArea* picked = nullptr;
    qint64 largest = -1;
    for (QAbstractScrollArea* area : areas) {
        const QSize shown = area->viewport()->size();
        if (shown.width() <= 0.4 * content->width()) {
            continue;
        }
        const qint64 surface = qint64(shown.width()) * shown.height();
        if (surface > largest) {
            largest = surface;
            picked = area;
        }
    }
    if (picked == nullptr) {
        return {};
    }
    QScrollBar* bar = picked->verticalScrollBar();
    const int start = bar->value();
    Outcome outcome;
    for (int page = 2; page <= 20; ++page) {
        const int current = bar->value();
        const int next =
            std::clamp(current + int(0.8 * picked->viewport()->height()), bar->minimum(), bar->maximum());
        if (std::abs(next - current) <= 2) {
            break;
        }
        bar->setValue(next);
        settleScroll(100);
        if (std::abs(bar->value() - current) <= 2) {
            break;
        }
        const QString shot = name + QStringLiteral("-suite-") + QString::number(page);
        outcome = saveWindow(
            window, folder, shot + QStringLiteral(".png"), windowPixels(window.size(), pixels, wide));
        if (!outcome) {
            return outcome;
        }
        written.append(shot);
    }
    bar->setValue(start);
    settleScroll(50);
    return outcome;
}

Outcome contactSheet(const std::vector<std::pair<QString, QString>>& labelledFiles,
                     int columns,
                     const CaptureFolder& folder,
                     const QString& file)
{
    constexpr double tileWidth = 600;
    double tileHeight = 600.0 * 793 / 1000;
    if (!labelledFiles.empty()) {
        const QImage first(labelledFiles.front().second);
        if (!first.isNull()) {
            tileHeight = 600.0 * first.height() / std::max(first.width(), 1);
        }
    }
    const int count = int(labelledFiles.size());
    const int rows = (count + columns - 1) / columns;
    const double cellHeight = 44 + tileHeight + 28;
    const QSize sheet(columns * 628 + 28, int(rows * cellHeight + 28));
    QImage image(sheet, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        return make_unexpected(captureOutputText("la planche %1 n’a pas pu être dessinée.").arg(file));
    }
    image.fill(QColor::fromRgbF(0.09F, 0.09F, 0.09F));
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform
                           | QPainter::TextAntialiasing);
    QFont label = painter.font();
    label.setPixelSize(24);
    label.setWeight(QFont::DemiBold);
    painter.setFont(label);
    for (int i = 0; i < count; ++i) {
        const QImage picture(labelledFiles[size_t(i)].second);
        if (picture.isNull()) {
            continue;
        }
        const double x = (i % columns) * 628 + 28;
        // Rows run from the top; the label sits in the band below its tile.
        const double y = 28 + (i / columns) * cellHeight;
        const QRectF tile(x, y, tileWidth, tileHeight);
        QPainterPath rounded;
        rounded.addRoundedRect(tile, 14, 14);
        painter.save();
        painter.setClipPath(rounded);
        painter.drawImage(tile, picture);
        painter.restore();
        painter.setPen(Qt::white);
        // The label's line ends 34 points under the tile; drawText places the baseline, above the descent.
        painter.drawText(QPointF(x + 4, y + tileHeight + 34 - painter.fontMetrics().descent()),
                         labelledFiles[size_t(i)].first);
    }
    painter.end();
    return write(image, folder, file);
}

}  // namespace CaptureOutput
