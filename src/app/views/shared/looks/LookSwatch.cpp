/*
 * Draws a pickable swatch entirely by hand: box, filled circle, name, and a check symbol while
 * selected. The name is kept as the button's text, which sizeHint measures and paintEvent draws,
 * so both rely on the same font and the same fixed spacings. setSelected only flips a flag and
 * repaints; the size does not depend on it.
 */
#include "app/views/shared/looks/LookSwatch.h"

#include <QPainter>

#include "app/views/kit/FilmStyle.h"
#include "app/views/kit/PageKit.h"

LookSwatch::LookSwatch(const QString& name, QBrush fill, const AccessibilityPrefs* prefs, QWidget* parent)
    : QAbstractButton(parent)
    , m_fill(std::move(fill))
    , m_prefs(prefs)
{
    setText(name);
    setToolTip(name);
    setAccessibleName(name);
    setCursor(Qt::PointingHandCursor);
    setFont(PageKit::font(16, QFont::Medium));
    setMinimumHeight(56);
}

void LookSwatch::setSelected(bool selected)
{
    if (m_selected != selected) {
        m_selected = selected;
        update();
    }
}

QSize LookSwatch::sizeHint() const
{
    // Two margins of 12, the circle's 30, a gap of 12, and 32 for the mark, reserved even when it
    // is not shown so that picking never resizes the swatch. A name 80 wide gives 80 + 24 + 30 +
    // 12 + 32 = 178. Change these together with the positions in paintEvent.
    return {fontMetrics().horizontalAdvance(text()) + 12 * 2 + 30 + 12 + 32, 56};
}

QSize LookSwatch::minimumSizeHint() const
{
    return sizeHint();
}

void LookSwatch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const FilmLook look = FilmLook::of(*this, m_prefs);
    const QColor ink = look.tone(FilmTone::primary);
    const QRectF area = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.setPen(QPen(m_selected ? ink : look.tone(FilmTone::border), m_selected ? 2 : 1));
    painter.setBrush(look.tone(m_selected ? FilmTone::selected : FilmTone::surface));
    painter.drawRoundedRect(area, 12, 12);
    const QRectF circle(area.left() + 12, area.center().y() - 15, 30, 30);
    QBrush fill = m_fill;
    if (fill.gradient() != nullptr) {
        // The fill's own end points are replaced by the circle's corners, so the colours span the
        // circle wherever it lies. This works on a copy and leaves m_fill as given. A gradient
        // fill has to be a linear one.
        QLinearGradient gradient(*static_cast<const QLinearGradient*>(fill.gradient()));
        gradient.setStart(circle.topLeft());
        gradient.setFinalStop(circle.bottomRight());
        fill = QBrush(gradient);
    }
    painter.setPen(QPen(look.tone(FilmTone::border), 1));
    painter.setBrush(fill);
    painter.drawEllipse(circle);
    painter.setPen(ink);
    painter.setFont(font());
    const QRectF textBox(
        circle.right() + 12, area.top(), area.right() - circle.right() - 12 - 32, area.height());
    painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft, text());
    if (m_selected) {
        PageKit::paintSymbol(painter,
                             u"checkmark.circle.fill",
                             QRectF(area.right() - 12 - 20, area.center().y() - 10, 20, 20),
                             ink);
    }
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2, Qt::DotLine));
        // Without this the outline would be filled and cover the circle and the name.
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(area, 12, 12);
    }
}
