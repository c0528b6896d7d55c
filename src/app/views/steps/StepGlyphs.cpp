/*
 * Turns a symbol name into a small drawing painted directly with QPainter. The name is looked up
 * in a fixed table that yields a glyph, and the drawing routine switches on that glyph. Strokes
 * are placed by fractions of a square centred in the box, so the same numbers serve at every size.
 * A name outside the table falls to the dot, which is also how the code tells that a name has no
 * drawing of its own. Nothing is kept between calls.
 */
#include "app/views/steps/StepGlyphs.h"

#include <cmath>

#include <QPainter>
#include <QPainterPath>

namespace {

// The dot has no row in the name table: it is the answer for "not found", and known() relies on
// that.
enum class Glyph
{
    pencil,
    numberedList,
    checklist,
    app,
    globe,
    stack,
    seal,
    wind,
    checkCircleFill,
    circle,
    xmark,
    moon,
    pauseCircle,
    dot,
};

Glyph glyphOf(QStringView symbol)
{
    struct Name
    {
        const char* name;
        Glyph glyph;
    };

    // Whole names are compared, case included, so "pencil" does not catch "pencil.line" and the
    // order of the rows is free. Several names may share a glyph. A row leading to the dot would
    // be drawn but reported as unknown.
    static constexpr Name names[] = {
        {"pencil.line", Glyph::pencil},
        {"pencil", Glyph::pencil},
        {"list.number", Glyph::numberedList},
        {"list.bullet", Glyph::numberedList},
        {"checklist", Glyph::checklist},
        {"app", Glyph::app},
        {"globe", Glyph::globe},
        {"square.stack.3d.up", Glyph::stack},
        {"checkmark.seal", Glyph::seal},
        {"wind", Glyph::wind},
        {"checkmark.circle.fill", Glyph::checkCircleFill},
        {"circle", Glyph::circle},
        {"xmark", Glyph::xmark},
        {"moon.zzz.fill", Glyph::moon},
        {"pause.circle", Glyph::pauseCircle},
    };
    for (const Name& entry : names) {
        if (symbol == QLatin1StringView(entry.name)) {
            return entry.glyph;
        }
    }
    return Glyph::dot;
}

// In a square of side 100 at the origin the tick runs from (22, 52) down to (42, 72) and up to
// (78, 30). The path is open, so it has to be stroked without a brush, which would fill the
// triangle it spans.
QPainterPath check(const QRectF& r)
{
    QPainterPath path;
    path.moveTo(r.left() + r.width() * 0.22, r.top() + r.height() * 0.52);
    path.lineTo(r.left() + r.width() * 0.42, r.top() + r.height() * 0.72);
    path.lineTo(r.left() + r.width() * 0.78, r.top() + r.height() * 0.30);
    return path;
}

}  // namespace

namespace StepGlyphs {

bool known(QStringView symbol)
{
    return glyphOf(symbol) != Glyph::dot;
}

void draw(QPainter& painter, QStringView symbol, const QRectF& box, const QColor& color)
{
    // A box of 40 by 20 at the origin gives side 20 and a square from (10, 0) to (30, 20).
    const qreal side = std::min(box.width(), box.height());
    // An empty or inverted box draws nothing, and leaves before save() so that no restore() is
    // owed.
    if (side <= 0) {
        return;
    }
    const QRectF r(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
    // The stroke is 11 % of the side but at least 1: a side of 20 gives 2.2, a side of 8 would
    // give 0.88 and is raised to 1.
    const qreal w = std::max<qreal>(1.0, side * 0.11);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(color, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // Maps fractions of the square to painter coordinates: (0, 0) is its top left corner, (1, 1)
    // its bottom right.
    const auto at = [&r](qreal x, qreal y) {
        return QPointF(r.left() + r.width() * x, r.top() + r.height() * y);
    };

    switch (glyphOf(symbol)) {
    case Glyph::pencil:
        painter.drawLine(at(0.22, 0.70), at(0.70, 0.22));
        painter.drawLine(at(0.18, 0.76), at(0.22, 0.70));
        painter.drawLine(at(0.20, 0.90), at(0.85, 0.90));
        break;
    case Glyph::numberedList:
        for (int i = 0; i < 3; ++i) {
            const qreal y = 0.25 + 0.25 * i;
            // The round cap turns the point into a bullet as wide as the stroke.
            painter.drawPoint(at(0.18, y));
            painter.drawLine(at(0.36, y), at(0.86, y));
        }
        break;
    case Glyph::checklist:
        for (int i = 0; i < 2; ++i) {
            const qreal y = 0.32 + 0.38 * i;
            painter.drawPolyline(QPolygonF({at(0.12, y), at(0.20, y + 0.08), at(0.34, y - 0.08)}));
            painter.drawLine(at(0.46, y), at(0.88, y));
        }
        break;
    case Glyph::app:
        painter.drawRoundedRect(QRectF(at(0.18, 0.18), at(0.82, 0.82)), side * 0.16, side * 0.16);
        break;
    case Glyph::globe:
        painter.drawEllipse(QRectF(at(0.12, 0.12), at(0.88, 0.88)));
        painter.drawEllipse(QRectF(at(0.34, 0.12), at(0.66, 0.88)));
        painter.drawLine(at(0.12, 0.5), at(0.88, 0.5));
        break;
    case Glyph::stack:
        for (int i = 0; i < 2; ++i) {
            // The diamonds span 0.20 to 0.60 and 0.42 to 0.82, so they overlap as stacked sheets.
            const qreal y = 0.40 + 0.22 * i;
            painter.drawPolygon(QPolygonF({at(0.5, y - 0.2), at(0.88, y), at(0.5, y + 0.2), at(0.12, y)}));
        }
        break;
    case Glyph::seal:
        painter.drawEllipse(QRectF(at(0.12, 0.12), at(0.88, 0.88)));
        painter.drawPath(check(r));
        break;
    case Glyph::wind:
        for (int i = 0; i < 3; ++i) {
            const qreal y = 0.28 + 0.22 * i;
            QPainterPath path;
            path.moveTo(at(0.12, y));
            // Only the middle line has an odd index: it ends at 0.76, the outer two at 0.88.
            path.cubicTo(at(0.40, y - 0.08), at(0.60, y + 0.08), at(0.88 - 0.12 * (i % 2), y));
            painter.drawPath(path);
        }
        break;
    case Glyph::checkCircleFill:
        // The disc is filled without an outline, then the tick is stroked over it in white. The
        // brush has to be cleared again in between, or the open tick would be filled too.
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawEllipse(QRectF(at(0.06, 0.06), at(0.94, 0.94)));
        pen.setColor(Qt::white);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(check(r));
        break;
    case Glyph::circle:
        // The painter holds its own copy of the pen, so a new width counts only once the pen is
        // set again.
        pen.setWidthF(std::max<qreal>(1.0, side * 0.08));
        painter.setPen(pen);
        painter.drawEllipse(QRectF(at(0.08, 0.08), at(0.92, 0.92)));
        break;
    case Glyph::xmark:
        painter.drawLine(at(0.25, 0.25), at(0.75, 0.75));
        painter.drawLine(at(0.75, 0.25), at(0.25, 0.75));
        break;
    case Glyph::moon: {
        QPainterPath moon;
        moon.addEllipse(QRectF(at(0.10, 0.14), at(0.80, 0.84)));
        QPainterPath bite;
        bite.addEllipse(QRectF(at(0.32, 0.04), at(0.98, 0.70)));
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        // Taking the upper right disc out of the first leaves a crescent open on that side.
        painter.drawPath(moon.subtracted(bite));
        break;
    }
    case Glyph::pauseCircle:
        painter.drawEllipse(QRectF(at(0.10, 0.10), at(0.90, 0.90)));
        painter.drawLine(at(0.42, 0.34), at(0.42, 0.66));
        painter.drawLine(at(0.58, 0.34), at(0.58, 0.66));
        break;
    case Glyph::dot:
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawEllipse(QRectF(at(0.32, 0.32), at(0.68, 0.68)));
        break;
    }
    // Pen, brush and render hint go back to what the caller had, whichever case ran.
    painter.restore();
}

}  // namespace StepGlyphs
