#include "app/views/lock/LockViewKit.h"

#include <QLabel>

#include "app/theme/StepPalette.h"
#include "app/viewmodels/LockModel.h"
#include "app/viewmodels/SystemColors.h"
#include "platform/AccessibilityPrefs.h"
#include "platform/Clock.h"

bool LockViewEnvironment::reduceMotion() const
{
    return prefs != nullptr && prefs->reduceMotion();
}

bool LockViewEnvironment::reduceTransparency() const
{
    return prefs != nullptr && prefs->reduceTransparency();
}

bool LockViewEnvironment::increasedContrast() const
{
    return prefs != nullptr && prefs->increasedContrast();
}

QDateTime LockViewEnvironment::shownTime() const
{
    if (fixedTime) {
        return *fixedTime;
    }
    return clock != nullptr ? clock->now() : QDateTime();
}

namespace LockViewKit {

QFont font(int pixels, QFont::Weight weight)
{
    QFont result;
    result.setPixelSize(pixels);
    result.setWeight(weight);
    return result;
}

QFont font(LockTextStyle style, QFont::Weight weight, bool italic)
{
    int pixels = 13;
    switch (style) {
    case LockTextStyle::largeTitle:
        pixels = 30;
        break;
    case LockTextStyle::title:
        pixels = 24;
        break;
    case LockTextStyle::title2:
        pixels = 19;
        break;
    case LockTextStyle::title3:
        pixels = 17;
        break;
    case LockTextStyle::headline:
        pixels = 14;
        weight = std::max(weight, QFont::DemiBold);
        break;
    case LockTextStyle::body:
        pixels = 14;
        break;
    case LockTextStyle::callout:
        pixels = 13;
        break;
    case LockTextStyle::subheadline:
        pixels = 12;
        break;
    case LockTextStyle::footnote:
        pixels = 11;
        break;
    case LockTextStyle::caption:
        pixels = 11;
        break;
    }
    QFont result = font(pixels, weight);
    result.setItalic(italic);
    return result;
}

QLabel* label(QWidget* parent, LockTextStyle style, QFont::Weight weight, bool wraps)
{
    auto* result = new QLabel(parent);
    result->setFont(font(style, weight));
    result->setWordWrap(wraps);
    result->setTextFormat(Qt::PlainText);
    return result;
}

void setColor(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    widget->setPalette(palette);
}

QColor primary(const LockModel& model)
{
    return model.scheme() == LockModel::ColorScheme::dark ? QColor(Qt::white) : QColor(20, 20, 22);
}

QColor secondary(const LockModel& model)
{
    QColor color = primary(model);
    color.setAlphaF(0.62F);
    return color;
}

QColor orange()
{
    return SystemColors::named(u"orange").value_or(QColor(255, 149, 0));
}

LockSurfaceStyle
surface(const LockModel& model, const LockViewEnvironment& environment, double radius, bool prominent)
{
    LockSurfaceStyle style;
    style.background = model.look().background;
    style.radius = radius;
    style.prominent = prominent;
    style.reduceTransparency = environment.reduceTransparency();
    style.increasedContrast = environment.increasedContrast();
    style.appearance = model.scheme() == LockModel::ColorScheme::dark ? Appearance::dark : Appearance::light;
    style.forceGlassFallback = environment.forceGlassFallback;
    return style;
}

QColor stepColor(const QString& id, const QColor& accent)
{
    StepPalette palette;
    palette.accent = accent;
    return palette.color(id);
}

}  // namespace LockViewKit
