/*
 * Supplies the lock views with fonts, colours, control styling and card surfaces, and answers
 * their questions about accessibility and time. Text colours start from the model's scheme: the
 * strong colour is picked first, and the secondary one is that colour faded. Callers hand such a
 * colour on to the styling of controls and to the mixing of tints. No state is kept here between
 * calls; the one trace left behind is a mark on the buttons already dressed, which lets a later
 * call dress them again in another colour.
 */
#include "app/views/lock/LockViewKit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtMath>

#include "app/theme/StepPalette.h"
#include "app/theme/SystemColors.h"
#include "app/viewmodels/lock/LockModel.h"
#include "platform/AccessibilityPrefs.h"
#include "platform/Clock.h"

bool LockViewEnvironment::reduceMotion() const
{
    // Without preferences the answer is no, so a view built with a bare environment moves and
    // draws in the ordinary way.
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
    // The frozen moment wins even when a clock is set. With neither, the result is an invalid
    // QDateTime, which the caller has to expect.
    if (fixedTime) {
        return *fixedTime;
    }
    return clock != nullptr ? clock->now() : QDateTime();
}

namespace LockViewKit {

QFont font(int pixels, QFont::Weight weight)
{
    QFont result;
    // Pixels rather than points, so these sizes do not follow the point size of the application's
    // font.
    result.setPixelSize(pixels);
    result.setWeight(weight);
    return result;
}

QFont font(LockTextStyle style, QFont::Weight weight, bool italic)
{
    // Stands only for a value outside the enumeration, as the cases below set their own size.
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
        // Raises a lighter weight and leaves a heavier one: Normal becomes DemiBold, Bold stays
        // Bold.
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
    // Markup inside a text is shown as typed instead of being interpreted.
    result->setTextFormat(Qt::PlainText);
    return result;
}

void setLineText(QLabel* label, const QString& text)
{
    label->setText(text);
    // A pixel to spare: a width rounded down would push the last word onto a line of its own.
    label->setMaximumWidth(qCeil(label->fontMetrics().horizontalAdvance(text)) + 2);
}

void setColor(QWidget* widget, const QColor& color)
{
    // Works on a copy of the widget's palette, so the roles not named here keep their colours.
    // Labels draw with WindowText, text fields with Text.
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
    color.setAlphaF(secondaryAlpha);
    return color;
}

QColor orange()
{
    return SystemColors::named(u"orange").value_or(QColor(255, 149, 0));
}

void styleControls(QWidget* root, const QColor& text)
{
    // Takes only red, green and blue from the text colour; its own alpha plays no part in the
    // sheet.
    const auto rgba = [&text](double alpha) {
        return QStringLiteral("rgba(%1, %2, %3, %4)")
            .arg(text.red())
            .arg(text.green())
            .arg(text.blue())
            .arg(alpha);
    };
    // One colour at rising strength carries the states of a button: 0.14 at rest, 0.22 under the
    // pointer, 0.30 when pressed.
    const QString sheet =
        QStringLiteral("QPushButton { color: %1; background: %2; border: 1px solid %3; border-radius: 8px;"
                       " padding: 6px 14px; }"
                       "QPushButton:hover { background: %4; }"
                       "QPushButton:pressed { background: %3; }"
                       "QPushButton:disabled { color: %5; }"
                       "QPushButton:flat { color: %6; background: transparent; border: none;"
                       " padding: 6px 8px; }"
                       "QPushButton:flat:hover { background: %2; }"
                       "QToolButton { color: %1; background: %2; border: 1px solid %3; border-radius: 8px; }"
                       "QToolButton:hover { background: %4; }"
                       "QToolButton:disabled { color: %5; }")
            .arg(text.name(), rgba(0.14), rgba(0.30), rgba(0.22), rgba(0.45), rgba(secondaryAlpha));
    // Tells a sheet set here from a control's own. Without the mark, a second call after a change
    // of scheme would take its earlier sheet for a foreign one and leave the old colour.
    static const char* const styled = "lockStyled";
    const auto dress = [&](QWidget* control) {
        if (!control->styleSheet().isEmpty() && !control->property(styled).toBool()) {
            return;
        }
        control->setProperty(styled, true);
        // Setting a sheet makes Qt polish the control again, so an equal one is not set twice.
        if (control->styleSheet() != sheet) {
            control->setStyleSheet(sheet);
        }
    };
    // The search covers all levels below the root but not the root itself. Check boxes and radio
    // buttons are abstract buttons too, and are passed over.
    for (QAbstractButton* button : root->findChildren<QAbstractButton*>()) {
        if (qobject_cast<QPushButton*>(button) != nullptr || qobject_cast<QToolButton*>(button) != nullptr) {
            dress(button);
        }
    }
    for (QLineEdit* field : root->findChildren<QLineEdit*>()) {
        if (!field->hasFrame()) {
            continue;
        }
        QPalette colors = field->palette();
        // A veil of the opposite tone, so that the placeholder reads over the light parts of a backdrop too.
        QColor base = text.lightness() > 127 ? QColor(Qt::black) : QColor(Qt::white);
        base.setAlphaF(0.28F);
        QColor placeholder = text;
        placeholder.setAlphaF(secondaryAlpha);
        colors.setColor(QPalette::Base, base);
        colors.setColor(QPalette::Text, text);
        colors.setColor(QPalette::PlaceholderText, placeholder);
        // Fields are coloured through their palette, so a style sheet of their own is neither read
        // nor replaced.
        field->setPalette(colors);
    }
}

QColor towards(const QColor& tint, const QColor& text)
{
    // Each channel keeps 70 % of the tint and takes 30 % of the text colour: orange (255, 149, 0)
    // towards white gives about (255, 181, 77). The result is opaque whatever the alpha of the
    // two.
    constexpr float share = 0.3F;
    return QColor::fromRgbF(tint.redF() * (1 - share) + text.redF() * share,
                            tint.greenF() * (1 - share) + text.greenF() * share,
                            tint.blueF() * (1 - share) + text.blueF() * share);
}

LockSurfaceStyle
surface(const LockModel& model, const LockViewEnvironment& environment, double radius, bool prominent)
{
    LockSurfaceStyle style;
    style.background = model.look().background;
    style.radius = radius;
    style.prominent = prominent;
    // The accessibility settings are read at the moment of the call; a style that is kept has to
    // be built again once they change.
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
