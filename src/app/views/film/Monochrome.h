#pragma once

class QWidget;

/// The black-and-white display option: this application's own windows drawn without colour, the rest of the
/// screen untouched.
namespace Monochrome {

/// Puts a grayscale effect on `window`'s content when `on`, removes it otherwise; nothing for null.
void apply(bool on, QWidget* window);

/// The same for every top-level window of the application.
void applyEverywhere(bool on);

/// True while `window`'s content carries the effect.
bool isApplied(const QWidget* window);

}  // namespace Monochrome
