/*
 * Paints one milestone as a gem, either earned and coloured or as a pale outline under a padlock.
 * The days, state and size are fixed at construction, which also sets the accessible texts and the
 * glow; painting derives its geometry and colours from them each time. Shapes and line widths come
 * from GemPaths and scale with the size, and later strokes and fills cover earlier ones, so their
 * order matters.
 */
#include "app/views/shared/MilestoneBadge.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include "app/theme/GemPaths.h"
#include "app/views/kit/symbols/Symbols.h"
#include "app/views/lock/LockCelebration.h"
#include "core/records/Milestone.h"

namespace {

// Replaces the colour's alpha instead of multiplying it, so a colour that was already translucent
// loses its former alpha.
QColor faded(QColor color, qreal alpha)
{
    color.setAlphaF(static_cast<float>(alpha));
    return color;
}

// Mitred joins keep the gem's corners pointed; the limit bevels those so sharp that their tip
// would run far out.
QPen stroke(const QColor& color, qreal width)
{
    QPen pen(color, width);
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setMiterLimit(10);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

}  // namespace

MilestoneBadge::MilestoneBadge(int days, bool earned, qreal size, QWidget* parent)
    : QWidget(parent)
    , m_days(days)
    , m_earned(earned)
    , m_size(size)
{
    // Rounded up so that a fractional size is not cut off: 40.5 gives a widget of 41 by 41, while
    // painting still uses 40.5.
    setFixedSize(qCeil(size), qCeil(size));
    setAccessibleName(Milestone::label(days));
    setAccessibleDescription(earned ? tr("Gagné") : tr("Pas encore"));
    if (earned) {
        // The gem floats on a soft glow of its own colour; an unearned badge casts none.
        auto* shadow = new QGraphicsDropShadowEffect(this);
        shadow->setColor(faded(LockMilestoneBadge::color(days), 0.35));
        // Blur and offset follow the size: a badge of 60 gets a blur radius of 10 and a shadow 3
        // lower.
        shadow->setBlurRadius(2 * size / 12);
        shadow->setOffset(0, size / 20);
        setGraphicsEffect(shadow);
    }
}

QSize MilestoneBadge::sizeHint() const
{
    return {qCeil(m_size), qCeil(m_size)};
}

// For a size of 100 the frame runs from y = 5 to y = 95, which leaves 5 free above and below.
QRectF MilestoneBadge::gemRect(qreal size)
{
    return {0, size * 0.05, size, size * 0.9};
}

void MilestoneBadge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF gem = gemRect(m_size);
    const QPainterPath outline = GemPaths::shape(gem);
    const QPainterPath facets = GemPaths::facets(gem);
    const qreal facetWidth = GemPaths::facetWidth(m_size);
    const qreal outlineWidth = GemPaths::outlineWidth(m_size);

    if (!m_earned) {
        const QColor primary = palette().color(QPalette::WindowText);
        painter.fillPath(outline, faded(primary, 0.06));
        painter.strokePath(facets, stroke(faded(primary, 0.12), facetWidth));
        painter.strokePath(outline, stroke(faded(primary, 0.18), outlineWidth));
        const qreal side = 0.26 * m_size;
        // The padlock sits a little below the middle: at size 100 its side is 26 and its centre
        // (50, 58), so it fills x 37 to 63 and y 45 to 71.
        const QPointF centre = QRectF(0, 0, m_size, m_size).center() + QPointF(0, 0.08 * m_size);
        Symbols::paint(painter,
                       u"lock.fill",
                       QRectF(centre - QPointF(side / 2, side / 2), QSizeF(side, side)),
                       palette().color(QPalette::PlaceholderText));
        return;
    }

    const QColor color = LockMilestoneBadge::color(m_days);
    QLinearGradient body(gem.topLeft(), QPointF(gem.center().x(), gem.bottom()));
    body.setColorAt(0, faded(color, 0.75));
    body.setColorAt(1, color);
    painter.fillPath(outline, body);
    // A second gradient over the body darkens it towards the bottom right, from clear to 30 %
    // black.
    QLinearGradient shade(QPointF(gem.center().x(), gem.top()), gem.bottomRight());
    shade.setColorAt(0, QColor(0, 0, 0, 0));
    shade.setColorAt(1, faded(Qt::black, 0.3));
    painter.fillPath(outline, shade);
    painter.strokePath(facets, stroke(faded(Qt::white, 0.45), facetWidth));
    painter.strokePath(outline, stroke(color, outlineWidth));
    // The same outline is stroked again in thin black, which gives the edge a darker shade of the
    // gem's own colour.
    painter.strokePath(outline, stroke(faded(Qt::black, 0.2), outlineWidth));
    painter.fillPath(GemPaths::table(gem), faded(Qt::white, 0.28));
}
