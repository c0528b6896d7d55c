#pragma once

#include <optional>

#include <QColor>
#include <QPalette>
#include <QString>

#include "app/viewmodels/shared/StatusInk.h"
#include "app/viewmodels/window/WindowStyle.h"

class AccessibilityPrefs;
class QLabel;
class QPushButton;
class QWidget;
class ToneSymbol;

/// The small texts a section is made of, each drawn in the look of the window layout the section stands in:
/// the film look's tones and pixel sizes, or the desktop's own style and palette in the classic layout.
namespace SectionKit {

/// A wrapped line of text in the primary colour.
QLabel* text(WindowStyle look, const QString& text, const AccessibilityPrefs* prefs, QWidget* parent);

/// A wrapped note in the secondary colour, at the size of the section's text.
QLabel* note(WindowStyle look, const QString& text, const AccessibilityPrefs* prefs, QWidget* parent);

/// A wrapped caption in the secondary colour, smaller than the section's text.
QLabel* caption(WindowStyle look, const QString& text, const AccessibilityPrefs* prefs, QWidget* parent);

/// The classic look's secondary colour, readable on the palette's `background`: what its notes are drawn in.
QColor classicSecondary(const QPalette& palette, QPalette::ColorRole background = QPalette::Window);

/// A flat button that reads as a link: the secondary actions of a row.
QPushButton* link(WindowStyle look, const QString& text, QWidget* parent);

/// Draws the symbol `name` in whichever of the two symbol widgets the look built (the other is null): in
/// `ink`, or without one in the film tone's own colour and in the classic palette's `fallback` role.
void paintSymbol(ToneSymbol* film,
                 QLabel* classic,
                 const QString& name,
                 std::optional<StatusInk> ink,
                 QPalette::ColorRole fallback,
                 const QWidget& owner);

}  // namespace SectionKit
