/*
 * Paints a share as a rounded bar over a track, with `set` storing the share and colour that the
 * next paint reads.
 */
#include "app/views/shared/ProgressCapsule.h"

#include <algorithm>

#include <QPainter>

ProgressCapsule::ProgressCapsule(double share, QColor color, int height, QWidget* parent)
    : QWidget(parent)
{
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    set(share, color);
}

void ProgressCapsule::set(double share, const QColor& color)
{
    m_share = std::clamp(share, 0.0, 1.0);
    m_color = color;
    update();
}

void ProgressCapsule::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const qreal radius = height() / 2.0;
    QColor track = palette().color(QPalette::WindowText);
    track.setAlphaF(0.08F);
    painter.setBrush(track);
    painter.drawRoundedRect(rect(), radius, radius);
    QRectF filled = rect();
    // At 200 px wide, a share of 0.25 fills 50 px. The track takes its tint from the palette's
    // text colour, so it follows a change of theme.
    filled.setWidth(width() * m_share);
    painter.setBrush(m_color);
    painter.drawRoundedRect(filled, radius, radius);
}
