/*
 * Draws a round, checkable colour button: a filled disc, a ring while checked and a dotted circle
 * while focused. The checked state itself is kept by QAbstractButton.
 */
#include "app/views/shared/AccentSwatch.h"

#include <QPainter>

AccentSwatch::AccentSwatch(const Brand::Entry& entry, QWidget* parent)
    : QAbstractButton(parent)
    , m_color(entry.color)
{
    setCheckable(true);
    setToolTip(entry.name);
    setAccessibleName(entry.name);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(34, 34);
}

void AccentSwatch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Going through QRectF gives the exact centre of the 34-pixel square, 17,17; QRect's integer
    // centre would be 16,16.
    const QPointF centre = QRectF(rect()).center();
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_color);
    painter.drawEllipse(centre, 9, 9);
    if (isChecked()) {
        QColor ring = palette().color(QPalette::WindowText);
        ring.setAlphaF(0.9F);
        painter.setPen(QPen(ring, 2));
        painter.setBrush(Qt::NoBrush);
        // A pen of 2 at radius 12 covers 11 to 13, clear of the disc's edge at 9 and the focus
        // circle at 15.
        painter.drawEllipse(centre, 12, 12);
    }
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(centre, 15, 15);
    }
}
