#pragma once

#include <functional>
#include <map>
#include <optional>

#include <QColor>
#include <QString>

#include "app/theme/FilmTheme.h"

/// The film theme's promise of readable text and solid surfaces, checked with the WCAG 2 contrast formula
/// for the light and dark appearances, with and without increased contrast. The command-line self-check
/// merges these named results into its report.
namespace FilmContrast {

/// Named pass/fail results ("film_text_contrast_light"…).
using Results = std::map<QString, bool>;

/// Where the check takes its colours from. A colour that cannot be measured is an invalid `QColor`; an
/// appearance that cannot be loaded makes every lookup under it skipped.
struct Source
{
    std::function<bool(Appearance)> available;
    std::function<QColor(FilmTone, Appearance, bool increaseContrast)> resolve;
    /// The desktop's contrast setting at the moment of the check; the live canvas colour follows it.
    bool increasedContrastNow = false;
};

/// The theme's own colour table, every appearance available.
Source themeSource(bool increasedContrastNow = false);

/// Relative luminance of an sRGB colour; -1 for a colour that cannot be measured.
double luminance(const QColor& color);

/// (lighter + 0.05) / (darker + 0.05); -1 when either luminance is negative.
double ratio(double first, double second);

/// `color`, darkened over a light `background` or lightened over a dark one, by the least step that gives
/// `minimum`:1 against it; unchanged when it already does.
QColor readableOn(const QColor& color, const QColor& background, double minimum = 4.5);

/// The eleven results of the check (fewer when an appearance is missing).
Results check(const Source& source);

}  // namespace FilmContrast
