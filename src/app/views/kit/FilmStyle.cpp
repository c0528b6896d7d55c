/*
 * Paints the backgrounds and outlines of pages and cards in either the film look or the desktop's
 * own. At each paint a widget asks `FilmLook::of` for a fresh snapshot of appearance,
 * accessibility preferences and layout, and hands it to the `FilmStyle` functions, which keep no
 * state. A change of look therefore needs no more than an `update()`. The system look takes its
 * colours from the palette, the film look from the theme's tones.
 */
#include "app/views/kit/FilmStyle.h"

#include <algorithm>
#include <array>

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QVBoxLayout>

#include "app/views/kit/WindowLayout.h"
#include "platform/AccessibilityPrefs.h"

namespace {

// One soft disc of colour behind a page. `centre` and `widthShare` are shares of the painted
// rectangle, so the glow scales with the page, while `minimumRadius` is in painter units and keeps
// it from shrinking away on a narrow one.
struct Glow
{
    QColor color;
    qreal darkOpacity;
    qreal lightOpacity;
    QPointF centre;
    qreal widthShare;
    qreal minimumRadius;
};

const std::array<Glow, 3>& glows()
{
    static const std::array<Glow, 3> layers = {{
        {QColor::fromRgbF(0.416F, 0.259F, 0.357F), 0.30, 0.08, {0.12, 0.05}, 0.65, 200},
        {QColor::fromRgbF(0.604F, 0.412F, 0.216F), 0.20, 0.06, {0.92, 0.04}, 0.58, 180},
        {QColor::fromRgbF(0.278F, 0.302F, 0.463F), 0.17, 0.05, {0.50, 0.55}, 0.70, 220},
    }};
    return layers;
}

QPainterPath rounded(const QRectF& rect, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

// Strokes a rounded rectangle without spilling over `rect`, where a widget would clip it.
void outline(QPainter& painter, const QRectF& rect, qreal radius, const QColor& color, qreal width)
{
    // Inside the edge: the stroke is centred on a rectangle inset by half its width.
    const QRectF inner = rect.adjusted(width / 2, width / 2, -width / 2, -width / 2);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(color, width));
    // The radius shrinks with the inset so the curve stays parallel to the card's edge: radius 20
    // with a width of 1.5 is drawn at 19.25. The floor of 0 covers corners smaller than half the
    // stroke.
    painter.drawPath(rounded(inner, std::max<qreal>(0, radius - width / 2)));
    painter.restore();
}

// Cards of the system look have these corners whatever the card asks for.
constexpr qreal systemCornerRadius = 10;

QColor withAlpha(QColor color, qreal alpha)
{
    color.setAlphaF(static_cast<float>(alpha));
    return color;
}

}  // namespace

// Missing preferences count as no increased contrast and no reduced transparency. The classic
// layout forces the system look even where the caller did not ask for it, and `system` is filled
// in just for that look, so read it only when `systemLook` is set.
FilmLook FilmLook::of(const QWidget& widget, const AccessibilityPrefs* prefs, bool systemLook)
{
    FilmLook look;
    look.appearance = FilmTheme::appearanceOf(widget.palette());
    look.increasedContrast = prefs != nullptr && prefs->increasedContrast();
    look.reduceTransparency = prefs != nullptr && prefs->reduceTransparency();
    look.systemLook = systemLook || WindowLayout::inClassicLayout(widget);
    if (look.systemLook) {
        look.system = widget.palette();
    }
    return look;
}

QColor FilmLook::tone(FilmTone which) const
{
    return FilmTheme::resolvedColor(which, appearance, increasedContrast);
}

namespace FilmStyle {

// `layer` must be 0, 1 or 2, since `at` throws beyond that. For layer 0, a width of 1000 gives
// 650, while a width of 200 would give 130 and is raised to 200.
qreal glowRadius(int layer, qreal width)
{
    const Glow& glow = glows().at(static_cast<std::size_t>(layer));
    return std::max(width * glow.widthShare, glow.minimumRadius);
}

void paintPageBackground(QPainter& painter, const QRectF& rect, const FilmLook& look)
{
    // The opaque canvas goes first, because the glows are translucent and need it under them; an
    // undecorated look stops at the plain canvas.
    painter.fillRect(rect, look.tone(FilmTone::canvas));
    if (!look.decorated()) {
        return;
    }
    for (int layer = 0; layer < 3; ++layer) {
        const Glow& glow = glows().at(static_cast<std::size_t>(layer));
        // The rectangle's own origin is added, so it need not start at zero. In a 1000 by 800 page
        // at the origin, the first glow is centred at (120, 40).
        const QPointF centre(rect.left() + glow.centre.x() * rect.width(),
                             rect.top() + glow.centre.y() * rect.height());
        QRadialGradient gradient(centre, glowRadius(layer, rect.width()));
        const qreal opacity = look.appearance == Appearance::dark ? glow.darkOpacity : glow.lightOpacity;
        gradient.setColorAt(0, withAlpha(glow.color, opacity));
        // The same colour at zero alpha, so the glow fades out without leaving a visible rim at
        // its radius.
        gradient.setColorAt(1, withAlpha(glow.color, 0));
        painter.fillRect(rect, gradient);
    }
}

void paintCardBackground(QPainter& painter, const QRectF& rect, qreal cornerRadius, const FilmLook& look)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The system look ignores `cornerRadius` and gets a flat fill. This branch returns early, so
    // it has to restore the painter itself.
    if (look.systemLook) {
        painter.setBrush(look.system.color(QPalette::Base));
        painter.drawPath(rounded(rect, systemCornerRadius));
        painter.restore();
        return;
    }
    const QPainterPath shape = rounded(rect, cornerRadius);
    painter.setBrush(look.tone(FilmTone::surface));
    painter.drawPath(shape);
    if (look.decorated()) {
        // The sheen runs from the top left corner to the bottom right and lies over the surface
        // fill, in the same shape so that it keeps within the rounded corners.
        QLinearGradient sheen(rect.topLeft(), rect.bottomRight());
        sheen.setColorAt(0, withAlpha(look.tone(FilmTone::elevated), 0.23));
        sheen.setColorAt(1, withAlpha(look.tone(FilmTone::elevated), 0));
        painter.setBrush(sheen);
        painter.drawPath(shape);
    }
    painter.restore();
}

// The system look is tested first and so wins over increased contrast. The fixed radius must match
// the one in `paintCardBackground`, or the line would leave the edge of the fill.
void paintCardOutline(QPainter& painter, const QRectF& rect, qreal cornerRadius, const FilmLook& look)
{
    if (look.systemLook) {
        outline(painter, rect, systemCornerRadius, look.system.color(QPalette::Mid), 1);
    } else if (look.increasedContrast) {
        outline(painter, rect, cornerRadius, withAlpha(look.tone(FilmTone::primary), 0.7), 1.5);
    } else {
        outline(painter, rect, cornerRadius, withAlpha(look.tone(FilmTone::border), 0.65), 1);
    }
}

// Unlike the card outline, this one has no system variant: it uses the theme's tones and the
// caller's radius whatever `systemLook` says.
void paintPanelOutline(QPainter& painter, const QRectF& rect, qreal cornerRadius, const FilmLook& look)
{
    if (look.increasedContrast) {
        outline(painter, rect, cornerRadius, withAlpha(look.tone(FilmTone::primary), 0.65), 1.5);
    } else {
        outline(painter, rect, cornerRadius, look.tone(FilmTone::border), 1);
    }
}

}  // namespace FilmStyle

FilmPage::FilmPage(const AccessibilityPrefs* prefs, QWidget* parent)
    : QWidget(parent)
    , m_prefs(prefs)
{}

void FilmPage::setSystemLook(bool systemLook)
{
    m_systemLook = systemLook;
    update();
}

// Applies the same rule as `FilmLook::of`, so what callers are told agrees with what is painted.
bool FilmPage::systemLook() const
{
    return m_systemLook || WindowLayout::inClassicLayout(*this);
}

void FilmPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const FilmLook look = FilmLook::of(*this, m_prefs, m_systemLook);
    // In the system look the page is a plain fill in the window colour, with neither canvas nor
    // glows.
    if (look.systemLook) {
        painter.fillRect(rect(), look.system.color(QPalette::Window));
        return;
    }
    FilmStyle::paintPageBackground(painter, rect(), look);
}

void FilmPage::changeEvent(QEvent* event)
{
    // A layout switch moves the page to the other layout: it reads its look again.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange) {
        update();
    }
    QWidget::changeEvent(event);
}

// Installs the vertical layout that subclasses and owners fill; `WeekCard` relies on its type. The
// padding is rounded because layout margins are whole pixels.
FilmCard::FilmCard(qreal cornerRadius, qreal padding, const AccessibilityPrefs* prefs, QWidget* parent)
    : QWidget(parent)
    , m_cornerRadius(cornerRadius)
    , m_padding(padding)
    , m_prefs(prefs)
{
    auto* body = new QVBoxLayout(this);
    const int margin = qRound(padding);
    body->setContentsMargins(margin, margin, margin, margin);
}

void FilmCard::setSystemLook(bool systemLook)
{
    m_systemLook = systemLook;
    update();
}

FilmLook FilmCard::look() const
{
    return FilmLook::of(*this, m_prefs, m_systemLook);
}

void FilmCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const FilmLook current = look();
    // Fill before outline: the other way round, the fill would cover the line, which is drawn
    // inside the same rectangle.
    FilmStyle::paintCardBackground(painter, rect(), m_cornerRadius, current);
    FilmStyle::paintCardOutline(painter, rect(), m_cornerRadius, current);
}

void FilmCard::changeEvent(QEvent* event)
{
    // A new parent can mean another layout and so another look. Repainting is enough, as the look
    // is not cached.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange) {
        update();
    }
    QWidget::changeEvent(event);
}
