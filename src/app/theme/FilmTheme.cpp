/*
 * Keeps the film look's colours in constant tables and hands them out as opaque QColors. A tone
 * selects the row, and the appearance and contrast setting select the column. The hero gradient
 * has its own stops, which depend on the appearance alone.
 */
#include "app/theme/FilmTheme.h"

#include <cstddef>

namespace {

// The values are written as 0xRRGGBB with no alpha. The rows below are filled by position, so
// reordering these fields would swap colours silently.
struct Swatch
{
    QRgb dark;
    QRgb light;
    QRgb contrastDark;
    QRgb contrastLight;
};

// Indexed by `FilmTone`, in its order.
constexpr std::array<Swatch, 8> swatches = {{
    {0x101115, 0xF4F3F7, 0x10131B, 0xF2F4F8},  // canvas
    {0x191A20, 0xEEEAF3, 0x151A25, 0xE8EDF5},  // sidebar
    {0x191B23, 0xFFFFFF, 0x171C29, 0xFFFFFF},  // surface
    {0x23252F, 0xF0EDF6, 0x202738, 0xFFFFFF},  // elevated
    {0xF8F8FB, 0x25212F, 0xFFFFFF, 0x10131B},  // primary
    {0xBFC3CF, 0x5B5468, 0xE4E9F2, 0x283449},  // muted
    {0x343640, 0xCCC6D6, 0xA0AEC7, 0x52617A},  // border
    {0x41445E, 0xE5DDF4, 0x515775, 0xD5DAE8},  // selected
}};

constexpr std::array<QRgb, 3> darkHeroStops = {0x2D415C, 0x1E344A, 0x193C44};
constexpr std::array<QRgb, 3> lightHeroStops = {0xDBE7F5, 0xE5EDF8, 0xD8ECE9};

}  // namespace

namespace FilmTheme {

QColor resolvedColor(FilmTone tone, Appearance appearance, bool increaseContrast)
{
    // The enum value is the row index, so a new tone needs its row at the same position; `at`
    // throws for a value beyond the table.
    const Swatch& swatch = swatches.at(static_cast<std::size_t>(tone));
    QRgb value = 0;
    if (appearance == Appearance::dark) {
        value = increaseContrast ? swatch.contrastDark : swatch.dark;
    } else {
        value = increaseContrast ? swatch.contrastLight : swatch.light;
    }
    return QColor::fromRgb(value | 0xFF000000u);
}

Appearance appearanceOf(const QPalette& palette)
{
    // Lightness runs from 0 to 255. The application's dark window, 0x2B2B2E, gives about 44 and
    // its light one, 0xEFEFEF, gives 239.
    return palette.color(QPalette::Window).lightness() < 128 ? Appearance::dark : Appearance::light;
}

std::array<QColor, 3> heroStops(Appearance appearance)
{
    const auto& stops = appearance == Appearance::dark ? darkHeroStops : lightHeroStops;
    return {QColor::fromRgb(stops[0] | 0xFF000000u),
            QColor::fromRgb(stops[1] | 0xFF000000u),
            QColor::fromRgb(stops[2] | 0xFF000000u)};
}

QLinearGradient hero(Appearance appearance, const QRectF& rect)
{
    // The end points are in the coordinates of `rect`, so the gradient must be painted in that
    // same coordinate system.
    QLinearGradient gradient(rect.topLeft(), rect.bottomRight());
    const std::array<QColor, 3> stops = heroStops(appearance);
    gradient.setColorAt(0.0, stops[0]);
    gradient.setColorAt(0.5, stops[1]);
    gradient.setColorAt(1.0, stops[2]);
    return gradient;
}

}  // namespace FilmTheme
