/*
 * Draws small symbols from lines, curves and ellipses placed as fractions of a box, so they stay
 * sharp at any size. The setters store a value and ask for a repaint; paintEvent() then settles
 * the colour and the scaled box and hands both to the static paint(), which needs no widget and
 * can draw with another painter.
 */
#include "app/views/lock/LockGlyph.h"

#include <QPainter>
#include <QPainterPath>

LockGlyph::LockGlyph(QString symbol, int size, QWidget* parent)
    : QWidget(parent)
    , m_symbol(std::move(symbol))
{
    // The widget keeps this square whatever the scale, so scaling moves nothing around it, and a
    // scale above 1 is cut off at its edges.
    setFixedSize(size, size);
    setAttribute(Qt::WA_TranslucentBackground);
}

void LockGlyph::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void LockGlyph::setScale(double scale)
{
    m_scale = scale;
    update();
}

void LockGlyph::paintEvent(QPaintEvent* event)
{
    (void)event;
    QPainter painter(this);
    // Resolved at each paint, so a glyph without its own colour follows later palette changes.
    const QColor color = m_color.isValid() ? m_color : palette().color(foregroundRole());
    const double side = width() * m_scale;
    // Shrinks around the centre: a 20-pixel widget at scale 0.5 gets a 10-pixel box starting at 5,
    // 5.
    const QRectF box(QPointF(width() / 2.0 - side / 2, height() / 2.0 - side / 2), QSizeF(side, side));
    paint(painter, box, m_symbol, color);
}

// Expects a square box: points and stroke are measured from its width alone, while the ring also
// follows its height.
void LockGlyph::paint(QPainter& painter, const QRectF& box, const QString& symbol, const QColor& color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const double s = box.width();
    // A twelfth of the side, but at least 1.2 so small glyphs keep a visible line: 24 gives 2,
    // while 12 would give 1 and is raised to 1.2.
    const double stroke = std::max(1.2, s / 12);
    QPen pen(color, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // Half of the pen's width falls outside the path, so an inset of one full stroke keeps the
    // ring within the box.
    const QRectF ring = box.adjusted(stroke, stroke, -stroke, -stroke);
    const auto at = [&](double x, double y) {
        return QPointF(box.left() + x * s, box.top() + y * s);
    };
    // The suffix is cut off to find the shape. Only the flame and the check mark draw differently
    // when filled; "info.circle.fill" looks like "info.circle".
    const bool filled = symbol.endsWith(QLatin1String(".fill"));
    const QString base = filled ? symbol.chopped(5) : symbol;

    if (base == QLatin1String("flame")) {
        // The last curve ends where the first begins, which closes the outline for filling.
        QPainterPath flame(at(0.5, 0.08));
        flame.cubicTo(at(0.62, 0.32), at(0.85, 0.45), at(0.82, 0.66));
        flame.cubicTo(at(0.8, 0.86), at(0.65, 0.94), at(0.5, 0.94));
        flame.cubicTo(at(0.35, 0.94), at(0.2, 0.86), at(0.18, 0.66));
        flame.cubicTo(at(0.16, 0.5), at(0.3, 0.42), at(0.36, 0.3));
        flame.cubicTo(at(0.42, 0.42), at(0.46, 0.3), at(0.5, 0.08));
        if (filled) {
            painter.setBrush(color);
        }
        painter.drawPath(flame);
    } else if (base == QLatin1String("checkmark.circle")) {
        // The disc goes down first, then a white, thicker tick over it: at a side of 24 the stroke
        // grows from 2 to 2.8.
        if (filled) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(color);
            painter.drawEllipse(ring);
            pen.setColor(Qt::white);
            pen.setWidthF(stroke * 1.4);
        }
        painter.setPen(pen);
        if (!filled) {
            painter.drawEllipse(ring);
        }
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(QPolygonF({at(0.3, 0.52), at(0.44, 0.66), at(0.71, 0.36)}));
    } else if (base == QLatin1String("info.circle") || base == QLatin1String("exclamationmark.circle")) {
        painter.drawEllipse(ring);
        const bool info = base == QLatin1String("info.circle");
        painter.drawLine(at(0.5, info ? 0.45 : 0.27), at(0.5, info ? 0.73 : 0.56));
        // Set after the ring is drawn, which would otherwise be filled and hide the mark.
        painter.setBrush(color);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(at(0.5, info ? 0.3 : 0.72), stroke * 0.75, stroke * 0.75);
    } else if (base == QLatin1String("exclamationmark.triangle")) {
        painter.drawPolygon(QPolygonF({at(0.5, 0.1), at(0.92, 0.88), at(0.08, 0.88)}));
        painter.drawLine(at(0.5, 0.38), at(0.5, 0.62));
        painter.setBrush(color);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(at(0.5, 0.76), stroke * 0.7, stroke * 0.7);
    } else if (base == QLatin1String("pencil")) {
        painter.drawPolygon(
            QPolygonF({at(0.72, 0.12), at(0.88, 0.28), at(0.34, 0.82), at(0.14, 0.86), at(0.18, 0.66)}));
    } else if (base == QLatin1String("arrow.clockwise")) {
        // Angles are in sixteenths of a degree, counter-clockwise from three o'clock: the arc runs
        // from 60° round to 360°, leaving the gap at the upper right where the arrowhead starts.
        painter.drawArc(ring, 60 * 16, 300 * 16);
        painter.drawPolyline(QPolygonF({at(0.58, 0.1), at(0.74, 0.16), at(0.66, 0.32)}));
    } else if (base == QLatin1String("pause.circle")) {
        painter.drawEllipse(ring);
        painter.drawLine(at(0.41, 0.34), at(0.41, 0.66));
        painter.drawLine(at(0.59, 0.34), at(0.59, 0.66));
    } else {
        // The pen is still on, so the dot reaches half a stroke beyond s / 5.
        painter.setBrush(color);
        painter.drawEllipse(box.center(), s / 5, s / 5);
    }
    // Gives the caller back its own pen, brush and render hints.
    painter.restore();
}
