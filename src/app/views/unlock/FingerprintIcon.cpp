/*
 * Paints a fingerprint in the palette's text colour, drawn at a fixed natural size and shrunk, but
 * not enlarged, to fit the widget.
 */
#include "app/views/unlock/FingerprintIcon.h"

#include <algorithm>

#include <QPainter>
#include <QPainterPath>

// A natural side below 1 falls back to the default square, which also keeps zero out of the
// divisions. With a natural size of 60 by 60, bounds of 30 by 90 give min(0.5, 1.5, 1) = 0.5.
FingerprintIcon::Fit FingerprintIcon::fit(const QSizeF& bounds, const QSizeF& natural)
{
    Fit result;
    result.size = natural.width() < 1 || natural.height() < 1 ? QSizeF(naturalSide, naturalSide) : natural;
    result.scale =
        std::min({bounds.width() / result.size.width(), bounds.height() / result.size.height(), 1.0});
    return result;
}

FingerprintIcon::FingerprintIcon(QWidget* parent)
    : QWidget(parent)
{
    setAccessibleName(tr("Touch ID : pose ton doigt sur le capteur"));
}

QSize FingerprintIcon::sizeHint() const
{
    return QSize(static_cast<int>(naturalSide), static_cast<int>(naturalSide));
}

void FingerprintIcon::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(rect());
    const Fit drawn = fit(QSizeF(size()), QSizeF(naturalSide, naturalSide));
    // Scaling starts from the top left corner; everything below is in natural units.
    painter.scale(drawn.scale, drawn.scale);

    // Ridges: concentric open arcs around the centre of the glyph, as a finger's print reads at a glance.
    QPen pen(palette().color(QPalette::WindowText), 2.2, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(pen);
    const QPointF centre(naturalSide / 2, naturalSide / 2 + 2);
    for (int ring = 0; ring < 4; ++ring) {
        // Radii are 5, 10, 15 and 20. Qt counts arc angles in sixteenths of a degree: the inner
        // ring starts at 20° and spans 230°, the outer starts at 44° and spans 194°.
        const double radius = 5 + ring * 5;
        const QRectF box(centre.x() - radius, centre.y() - radius, radius * 2, radius * 2);
        painter.drawArc(box, (20 + ring * 8) * 16, (230 - ring * 12) * 16);
    }
    painter.drawLine(centre, centre + QPointF(0, 6));
}
