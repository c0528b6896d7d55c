/*
 * Paints a rounded, bordered surface behind its children, taking the colours from the palette at
 * each paint so that they follow an appearance change.
 */
#include "app/views/window/nextaction/NextActionFilmCard.h"

#include <QPainter>

#include "app/theme/FilmTheme.h"

NextActionFilmCard::NextActionFilmCard(int cornerRadius, int padding, QWidget* parent)
    : QFrame(parent)
    , m_radius(cornerRadius)
{
    setContentsMargins(padding, padding, padding, padding);
}

void NextActionFilmCard::paintEvent(QPaintEvent* event)
{
    const Appearance appearance = FilmTheme::appearanceOf(palette());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(FilmTheme::resolvedColor(FilmTone::border, appearance, false), 1));
    painter.setBrush(FilmTheme::resolvedColor(FilmTone::surface, appearance, false));
    // A 1 pixel pen is centred on its path, so the half-pixel inset keeps the outline inside the
    // widget: at 100 wide it runs from 0.5 to 99.5.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
    QFrame::paintEvent(event);
}
