#pragma once

#include <array>

#include <QColor>
#include <QLinearGradient>
#include <QPalette>
#include <QRectF>

/// The eight neutral colour roles of the film look, in their fixed order.
enum class FilmTone
{
    canvas,    ///< window and page background
    sidebar,   ///< background of the main window's sidebar
    surface,   ///< fill of cards
    elevated,  ///< sheen on cards, raised panels
    primary,   ///< strong foreground; card outline under increased contrast
    muted,     ///< secondary text
    border,    ///< card outline
    selected,  ///< background of a selected item
};

/// Whether a surface is drawn light or dark.
enum class Appearance
{
    light,
    dark,
};

/// The film look's colour table: one sRGB value per tone for each appearance, with and without increased
/// contrast.
namespace FilmTheme {

inline constexpr std::array<FilmTone, 8> allTones = {FilmTone::canvas,
                                                     FilmTone::sidebar,
                                                     FilmTone::surface,
                                                     FilmTone::elevated,
                                                     FilmTone::primary,
                                                     FilmTone::muted,
                                                     FilmTone::border,
                                                     FilmTone::selected};

/// The tone's colour for that appearance; always opaque.
QColor resolvedColor(FilmTone tone, Appearance appearance, bool increaseContrast);

/// The appearance a palette is drawn in: dark when its window colour is dark.
Appearance appearanceOf(const QPalette& palette);

/// The three stops of the hero gradient of each appearance.
std::array<QColor, 3> heroStops(Appearance appearance);

/// The hero gradient across `rect`, from the top-left corner to the bottom-right one.
QLinearGradient hero(Appearance appearance, const QRectF& rect);

}  // namespace FilmTheme
