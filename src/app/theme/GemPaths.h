#pragma once

#include <QPainterPath>
#include <QRectF>

/// The cut gem of a streak milestone: its outline, its facet lines and the highlight of its table, all
/// sharing one geometry inside the rectangle they are given.
namespace GemPaths {

/// The closed outline: a flat top, widening to the girdle at 32 % of the height, down to a point.
QPainterPath shape(const QRectF& rect);

/// The girdle, the crown's zigzag and the two lines down to the point; open lines, to be stroked.
QPainterPath facets(const QRectF& rect);

/// The highlight on the upper left of the crown.
QPainterPath table(const QRectF& rect);

/// Stroke widths for a badge of side `size`.
qreal facetWidth(qreal size);
qreal outlineWidth(qreal size);

}  // namespace GemPaths
