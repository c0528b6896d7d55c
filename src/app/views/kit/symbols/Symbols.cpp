#include "app/views/kit/symbols/Symbols.h"

#include <cmath>

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

namespace {

struct Table
{
    QStringList names;
    QHash<QString, QString> files;
    QString neutral;
};

// The table is read once from the resources the build made of it.
const Table& table()
{
    static const Table loaded = [] {
        Table result;
        QFile source(QStringLiteral(":/symbols/symbols.txt"));
        if (!source.open(QIODevice::ReadOnly | QIODevice::Text)) {
            return result;
        }
        while (!source.atEnd()) {
            const QString line = QString::fromUtf8(source.readLine()).simplified();
            const QStringList columns = line.split(QLatin1Char(' '));
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || columns.size() != 2) {
                continue;
            }
            const QString path = QStringLiteral(":/symbols/%1.svg").arg(columns[1]);
            if (columns[0] == QLatin1String("*")) {
                result.neutral = path;
            } else {
                result.names.push_back(columns[0]);
                result.files.insert(columns[0], path);
            }
        }
        return result;
    }();
    return loaded;
}

/// A symbol's icon drawn at the size asked, when asked: an icon made of every size up front holds a third of
/// a megabyte of pixels, most of them never shown.
class SymbolIconEngine final : public QIconEngine
{
public:
    SymbolIconEngine(QString name, QColor color)
        : m_name(std::move(name))
        , m_color(color)
    {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        (void)state;
        QPixmap drawn = Symbols::pixmap(m_name, std::max(1, std::min(size.width(), size.height())), m_color);
        if (mode != QIcon::Normal && qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) {
            // The disabled and selected forms come from the style, as for any other icon.
            QStyleOption option;
            option.palette = QApplication::palette();
            const QPixmap generated = QApplication::style()->generatedIconPixmap(mode, drawn, &option);
            if (!generated.isNull()) {
                drawn = generated;
            }
        }
        return drawn;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap drawn = pixmap(rect.size() * ratio, mode, state);
        drawn.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, drawn);
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        (void)mode;
        (void)state;
        const int side = std::min(size.width(), size.height());
        return {side, side};
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        (void)mode;
        (void)state;
        // What a window manager or a tray takes from the window icon; larger ones are drawn when asked.
        return {{16, 16}, {22, 22}, {24, 24}, {32, 32}, {48, 48}, {64, 64}};
    }

    QIconEngine* clone() const override { return new SymbolIconEngine(m_name, m_color); }

    QString key() const override { return QStringLiteral("zelmar-symbol"); }

private:
    QString m_name;
    QColor m_color;
};

}  // namespace

namespace Symbols {

bool known(QStringView name)
{
    return table().files.contains(name.toString());
}

QStringList names()
{
    return table().names;
}

QString file(QStringView name)
{
    return table().files.value(name.toString(), table().neutral);
}

QPixmap pixmap(QStringView name, int size, const QColor& color, qreal ratio)
{
    const int pixels = std::max(1, static_cast<int>(std::ceil(size * ratio)));
    const QString path = file(name);
    const QString key = QStringLiteral("symbol:%1:%2:%3").arg(path).arg(pixels).arg(color.rgba(), 8, 16);
    QPixmap result;
    if (QPixmapCache::find(key, &result)) {
        return result;
    }
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QSvgRenderer(path).render(&painter, QRectF(0, 0, pixels, pixels));
    // The set's files are drawn in one colour: keep their shape, take the caller's colour.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), color);
    painter.end();
    result = QPixmap::fromImage(std::move(image));
    result.setDevicePixelRatio(ratio);
    QPixmapCache::insert(key, result);
    return result;
}

void paint(QPainter& painter, QStringView name, const QRectF& box, const QColor& color)
{
    const qreal side = std::min(box.width(), box.height());
    if (side <= 0) {
        return;
    }
    const QRectF square(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
    // Rendered at the pixels it will cover, so that it stays sharp on dense screens and under scaling.
    const qreal scale = std::sqrt(std::abs(painter.transform().determinant()))
                        * (painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0);
    const QPixmap drawn = pixmap(name, static_cast<int>(std::ceil(side)), color, std::max<qreal>(scale, 1));
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(square, drawn, QRectF(drawn.rect()));
    painter.restore();
}

QIcon icon(QStringView name, const QColor& color)
{
    return QIcon(new SymbolIconEngine(name.toString(), color));
}

}  // namespace Symbols
