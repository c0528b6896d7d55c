/*
 * Builds the gem's outline, inner lines and highlight from fractions of the caller's rectangle, so
 * the three paths meet at the same corners when they are given the same rectangle. The stroke
 * widths are derived apart, from the badge's side.
 */
#include "app/theme/GemPaths.h"

#include <algorithm>

namespace GemPaths {

namespace {

// Fraction 0 is the left or top edge and 1 the right or bottom one: in a 100 by 50 rectangle at
// (10, 20), fractions (0.24, 0.32) give (34, 36).
QPointF at(const QRectF& rect, qreal a, qreal b)
{
    return {rect.left() + a * rect.width(), rect.top() + b * rect.height()};
}

}  // namespace

QPainterPath shape(const QRectF& rect)
{
    QPainterPath path;
    path.moveTo(at(rect, 0.24, 0));
    path.lineTo(at(rect, 0.76, 0));
    path.lineTo(at(rect, 1, 0.32));
    path.lineTo(at(rect, 0.5, 1));
    path.lineTo(at(rect, 0, 0.32));
    path.closeSubpath();
    return path;
}

QPainterPath facets(const QRectF& rect)
{
    QPainterPath path;
    path.moveTo(at(rect, 0, 0.32));
    path.lineTo(at(rect, 1, 0.32));
    // A new subpath starts here, so that no line joins the girdle's right end to the crown.
    path.moveTo(at(rect, 0.24, 0));
    path.lineTo(at(rect, 0.36, 0.32));
    path.lineTo(at(rect, 0.5, 0));
    path.lineTo(at(rect, 0.64, 0.32));
    path.lineTo(at(rect, 0.76, 0));
    path.moveTo(at(rect, 0.36, 0.32));
    path.lineTo(at(rect, 0.5, 1));
    path.moveTo(at(rect, 0.64, 0.32));
    path.lineTo(at(rect, 0.5, 1));
    return path;
}

QPainterPath table(const QRectF& rect)
{
    QPainterPath path;
    path.moveTo(at(rect, 0.24, 0));
    path.lineTo(at(rect, 0.5, 0));
    path.lineTo(at(rect, 0.36, 0.32));
    path.lineTo(at(rect, 0, 0.32));
    path.closeSubpath();
    return path;
}

qreal facetWidth(qreal size)
{
    // The floor takes over below a size of 27: at 90 the line is 2 wide, at 18 it stays at 0.6.
    return std::max<qreal>(0.6, size / 45);
}

qreal outlineWidth(qreal size)
{
    return std::max<qreal>(0.8, size / 34);
}

}  // namespace GemPaths
