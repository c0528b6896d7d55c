/*
 * Draws the rounded card behind lock-screen content and gives it a matching drop shadow. A style
 * handed to the card is kept for painting, and its shadow is applied at once as a graphics effect;
 * each paint event then draws fill and border from the kept style. Both the shadow and the
 * painting test the accessibility flags before the background kind, so reduced transparency or
 * increased contrast turns even a glass card solid and shadowless.
 */
#include "app/views/lock/LockSurface.h"

#include <QGraphicsDropShadowEffect>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// Replaces the colour's alpha rather than multiplying it, so a colour that was already translucent
// does not get fainter.
QColor surfaceAlpha(QColor color, double alpha)
{
    color.setAlphaF(static_cast<float>(alpha));
    return color;
}

QColor white(double alpha)
{
    return surfaceAlpha(Qt::white, alpha);
}

QColor black(double alpha)
{
    return surfaceAlpha(Qt::black, alpha);
}

bool isGlass(const LockSurfaceStyle& style)
{
    return style.background == QLatin1String("glass");
}

bool isOpaque(const LockSurfaceStyle& style)
{
    return style.reduceTransparency || style.increasedContrast;
}

}  // namespace

QColor LockSurfaceStyle::primary() const
{
    return appearance == Appearance::dark ? QColor(Qt::white) : QColor(Qt::black);
}

LockSurfaceStyle::Shadow LockSurfaceStyle::shadow() const
{
    // Zero alpha is the signal on which `setStyle` removes the effect.
    if (isOpaque(*this)) {
        return {Qt::transparent, 0, 0};
    }
    if (!isGlass(*this)) {
        const bool light = background == QLatin1String("light");
        return {black(light ? 0.06 : 0.16), prominent ? 28.0 : 12.0, prominent ? 12.0 : 5.0};
    }
    // Glass ignores `prominent` here; only its fill layers change with it.
    return {black(forceGlassFallback ? 0.18 : 0.22), 18, 8};
}

void LockSurfaceStyle::paint(QPainter& painter, const QRectF& rect) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The light background stays near-white even in the dark appearance; other kinds take the
    // theme's surface tone. Translucent glass leaves this colour unused.
    const QColor fill = background == QLatin1String("light")
                            ? QColor::fromRgbF(0.99F, 0.99F, 0.99F)
                            : FilmTheme::resolvedColor(FilmTone::surface, appearance, increasedContrast);

    double borderWidth = 1;
    QBrush border;
    if (isOpaque(*this)) {
        borderWidth = increasedContrast ? 2 : 1;
        border = surfaceAlpha(primary(), increasedContrast ? 0.65 : 0.25);
    } else if (!isGlass(*this)) {
        QLinearGradient edge(rect.topLeft(), rect.bottomRight());
        edge.setColorAt(0, surfaceAlpha(primary(), 0.18));
        edge.setColorAt(0.5, surfaceAlpha(primary(), 0.05));
        edge.setColorAt(1, surfaceAlpha(primary(), 0.10));
        border = edge;
    } else {
        borderWidth = 1.2;
        QLinearGradient edge(rect.topLeft(), rect.bottomRight());
        edge.setColorAt(0, white(0.60));
        edge.setColorAt(0.5, white(0.08));
        edge.setColorAt(1, white(0.28));
        border = edge;
    }

    // Borders lie inside the card, as insets of half their width.
    const QRectF inner = rect.adjusted(borderWidth / 2, borderWidth / 2, -borderWidth / 2, -borderWidth / 2);
    // With the 1.2 glass border the path is inset by 0.6, so the centred pen ends exactly on the
    // edge of `rect` and is not clipped.
    QPainterPath shape;
    shape.addRoundedRect(inner, radius, radius);
    if (isGlass(*this) && !isOpaque(*this)) {
        // Without a compositor nothing behind the window can be blurred: the glass is the drawn layers alone.
        if (forceGlassFallback) {
            // Black goes down before white: a prominent card turns a white backdrop into 0.82 ×
            // 0.87 + 0.13, about 0.84, and a black one into 0.13, which narrows the contrast
            // behind the text.
            painter.fillPath(shape, black(prominent ? 0.18 : 0.06));
            painter.fillPath(shape, white(prominent ? 0.13 : 0.08));
        } else {
            painter.fillPath(shape, black(0.10));
            painter.fillPath(shape, white(prominent ? 0.16 : 0.06));
        }
    } else {
        painter.fillPath(shape, fill);
    }
    painter.setPen(QPen(border, borderWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);
    painter.restore();
}

LockCard::LockCard(QWidget* parent)
    : QFrame(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void LockCard::setStyle(const LockSurfaceStyle& style)
{
    m_style = style;
    const LockSurfaceStyle::Shadow shadow = style.shadow();
    // A lock screen drawn reduced (a preview) goes without: effects do not follow a scaled drawing.
    if (shadow.color.alpha() == 0 || window()->graphicsProxyWidget() != nullptr) {
        setGraphicsEffect(nullptr);
    } else {
        // An effect already installed is reused, so repeated style changes only update its values;
        // the widget owns it and deletes it when it is replaced or cleared.
        auto* effect = qobject_cast<QGraphicsDropShadowEffect*>(graphicsEffect());
        if (effect == nullptr) {
            effect = new QGraphicsDropShadowEffect(this);
            setGraphicsEffect(effect);
        }
        effect->setColor(shadow.color);
        effect->setBlurRadius(shadow.radius);
        effect->setOffset(0, shadow.offsetY);
    }
    // The effect covers only the shadow; a changed fill or border needs this repaint.
    update();
}

void LockCard::paintEvent(QPaintEvent* event)
{
    (void)event;
    QPainter painter(this);
    m_style.paint(painter, QRectF(rect()));
}
