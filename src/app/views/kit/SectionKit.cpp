/*
 * Makes the small widgets of a section, choosing at each call between plain desktop widgets and
 * the film look's wrapped labels. The functions hold no state, so a caller passes its look every
 * time and gets back a new widget. `paintSymbol` works on widgets that exist already and has to be
 * called again when the owner's palette changes, because it resolves colours at the moment of the
 * call.
 */
#include "app/views/kit/SectionKit.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "app/theme/FilmTheme.h"
#include "app/views/kit/ClassicNoticeLine.h"
#include "app/views/kit/PageKit.h"
#include "app/views/kit/symbols/Symbols.h"

QLabel*
SectionKit::text(WindowStyle look, const QString& text, const AccessibilityPrefs* prefs, QWidget* parent)
{
    if (look == WindowStyle::classic) {
        auto* label = new QLabel(text, parent);
        label->setWordWrap(true);
        return label;
    }
    return PageKit::wrapped(text, 14, FilmTone::primary, prefs, parent);
}

QLabel*
SectionKit::note(WindowStyle look, const QString& text, const AccessibilityPrefs* prefs, QWidget* parent)
{
    if (look == WindowStyle::classic) {
        return new ClassicNoteLabel(text, parent);
    }
    return PageKit::wrapped(text, 14, FilmTone::muted, prefs, parent);
}

QLabel*
SectionKit::caption(WindowStyle look, const QString& text, const AccessibilityPrefs* prefs, QWidget* parent)
{
    if (look == WindowStyle::classic) {
        auto* label = new ClassicNoteLabel(text, parent);
        QFont font = label->font();
        // Scales the note's own font, so a 10 point desktop font gives a 9 point caption.
        font.setPointSizeF(font.pointSizeF() * 0.9);
        label->setFont(font);
        return label;
    }
    return PageKit::wrapped(text, 12, FilmTone::muted, prefs, parent);
}

QColor SectionKit::classicSecondary(const QPalette& palette, QPalette::ColorRole background)
{
    return ClassicNoteLabel::secondaryColor(palette, background);
}

QPushButton* SectionKit::link(WindowStyle look, const QString& text, QWidget* parent)
{
    QPushButton* link = PageKit::linkButton(text, parent);
    if (look == WindowStyle::classic) {
        // The form's own font, underlined: the desktop has no link button of its own.
        QFont font = parent != nullptr ? parent->font() : QFont();
        font.setUnderline(true);
        link->setFont(font);
    }
    return link;
}

void SectionKit::paintSymbol(ToneSymbol* film,
                             QLabel* classic,
                             const QString& name,
                             std::optional<StatusInk> ink,
                             QPalette::ColorRole fallback,
                             const QWidget& owner)
{
    // Stays invalid when no ink is given. The film symbol receives it in that state, while the
    // classic branch replaces it with the palette's `fallback` colour, since a pixmap needs a real
    // one.
    QColor colour;
    if (ink) {
        colour = PageKit::ink(*ink, FilmTheme::appearanceOf(owner.palette()));
    }
    if (film != nullptr) {
        film->setSymbol(name);
        film->setColor(colour);
        return;
    }
    if (!colour.isValid()) {
        colour = owner.palette().color(fallback);
    }
    // The owner's pixel ratio keeps the symbol sharp on a scaled screen. The colour is fixed in
    // the pixmap, so a later palette change does not reach it by itself.
    classic->setPixmap(Symbols::pixmap(name, 16, colour, owner.devicePixelRatioF()));
}
