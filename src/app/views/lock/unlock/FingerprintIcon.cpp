/*
 * Paints the "touchid" symbol on a 44 × 44 canvas, shrunk by one factor for both axes until it
 * fits the widget.
 */
#include "app/views/lock/unlock/FingerprintIcon.h"

#include <algorithm>

#include <QPainter>

#include "app/views/kit/symbols/Symbols.h"

FingerprintIcon::Fit FingerprintIcon::fit(const QSizeF& bounds, const QSizeF& natural)
{
    Fit result;
    // A side below 1 would make the divisions below meaningless, hence the fallback.
    result.size = natural.width() < 1 || natural.height() < 1 ? QSizeF(naturalSide, naturalSide) : natural;
    // A 16 × 16 frame gives 16 / 44, about 0.36; the 1.0 in the list holds a larger frame at its
    // natural scale.
    result.scale =
        std::min({bounds.width() / result.size.width(), bounds.height() / result.size.height(), 1.0});
    return result;
}

FingerprintIcon::FingerprintIcon(QWidget* parent)
    : QWidget(parent)
{
    setAccessibleName(tr("Empreinte : pose ton doigt sur le capteur"));
}

QSize FingerprintIcon::sizeHint() const
{
    return QSize(static_cast<int>(naturalSide), static_cast<int>(naturalSide));
}

void FingerprintIcon::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setClipRect(rect());
    const Fit drawn = fit(QSizeF(size()), QSizeF(naturalSide, naturalSide));
    painter.scale(drawn.scale, drawn.scale);

    Symbols::paint(
        painter, u"touchid", QRectF(0, 0, naturalSide, naturalSide), palette().color(QPalette::WindowText));
}
