/*
 * Measures colour contrast and turns the measurements into named pass or fail results. The check
 * asks a Source for each colour, reduces it to a luminance, and compares pairs of luminances as
 * ratios. A colour that cannot be measured travels through as -1, which falls below every
 * threshold instead of raising an error. The luminance, ratio and readableOn functions hold no
 * state and also serve callers outside the check.
 */
#include "app/theme/FilmContrast.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace FilmContrast {

namespace {

struct Look
{
    const char* name;
    Appearance appearance;
    bool increased;
};

// The names become the endings of the result keys. The order matters too: the border check takes
// the normal light look from index 0 and the normal dark one from index 1.
constexpr std::array<Look, 4> looks = {{{"light", Appearance::light, false},
                                        {"dark", Appearance::dark, false},
                                        {"high_light", Appearance::light, true},
                                        {"high_dark", Appearance::dark, true}}};

constexpr std::array<FilmTone, 2> textTones = {FilmTone::primary, FilmTone::muted};
constexpr std::array<FilmTone, 4> backgroundTones = {
    FilmTone::canvas, FilmTone::surface, FilmTone::elevated, FilmTone::sidebar};

// Undoes the sRGB gamma for one channel between 0 and 1: a straight line near black, a power curve
// above it. For example, 0.52 becomes about 0.23.
double linear(double c)
{
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Tries both text tones on all four backgrounds, eight pairs, and stops at the first pair that
// falls short.
bool textPasses(const Source& source, const Look& look)
{
    for (const FilmTone text : textTones) {
        const QColor foreground = source.resolve(text, look.appearance, look.increased);
        for (const FilmTone background : backgroundTones) {
            const QColor back = source.resolve(background, look.appearance, look.increased);
            const double contrast = ratio(luminance(foreground), luminance(back));
            if (contrast < 4.5) {
                return false;
            }
        }
    }
    return true;
}

// An invalid colour fails here as well as a translucent one, since text contrast is worked out
// without regard to alpha.
bool surfacesOpaque(const Source& source, const Look& look)
{
    return std::all_of(backgroundTones.begin(), backgroundTones.end(), [&](FilmTone tone) {
        const QColor color = source.resolve(tone, look.appearance, look.increased);
        return color.isValid() && color.alpha() == 255;
    });
}

/// The border against the canvas; an unmeasurable colour counts as no contrast at all.
double borderRatio(const Source& source, Appearance appearance, bool increased)
{
    const double value = ratio(luminance(source.resolve(FilmTone::border, appearance, increased)),
                               luminance(source.resolve(FilmTone::canvas, appearance, increased)));
    return std::max(0.0, value);
}

}  // namespace

// The contrast flag passed here only chooses which canvas colours the appearance comparison reads;
// the other results ask for both contrast settings explicitly.
Source themeSource(bool increasedContrastNow)
{
    return Source{[](Appearance) { return true; },
                  [](FilmTone tone, Appearance appearance, bool increased) {
                      return FilmTheme::resolvedColor(tone, appearance, increased);
                  },
                  increasedContrastNow};
}

double luminance(const QColor& color)
{
    if (!color.isValid()) {
        return -1;
    }
    // Colours given in another model, such as HSV, are converted before their channels are read.
    const QColor rgb = color.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

double ratio(double first, double second)
{
    if (first < 0 || second < 0) {
        return -1;
    }
    // The order of the arguments does not matter. The result runs from 1 for equal luminances to
    // 21 for black against white.
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor readableOn(const QColor& color, const QColor& background, double minimum)
{
    const double behind = luminance(background);
    if (behind < 0 || luminance(color) < 0) {
        return color;
    }
    // Towards black over a light background, towards white over a dark one.
    const QColor target = behind > 0.18 ? QColor(Qt::black) : QColor(Qt::white);
    // Mixes in 5% more of the target at each step, starting from none. Grey 0.52 on white begins
    // near 3.7:1, reaches about 4.46 at step 2 and 4.9 at step 3, so the 15% mix is returned.
    for (int step = 0; step <= 20; ++step) {
        const float share = static_cast<float>(step) / 20.0F;
        const QColor mixed = QColor::fromRgbF(color.redF() + (target.redF() - color.redF()) * share,
                                              color.greenF() + (target.greenF() - color.greenF()) * share,
                                              color.blueF() + (target.blueF() - color.blueF()) * share);
        if (ratio(luminance(mixed), behind) >= minimum) {
            return mixed;
        }
    }
    // Reached when even the pure target misses `minimum`. The default 4.5 is always attainable: at
    // the 0.18 switch point black gives 4.6:1 and white nearly 4.57:1.
    return target;
}

Results check(const Source& source)
{
    Results results;
    for (const Look& look : looks) {
        const QString name = QString::fromLatin1(look.name);
        // A missing appearance leaves one failed result in place of the look's two, so it cannot
        // pass unnoticed.
        if (!source.available(look.appearance)) {
            results[QStringLiteral("film_appearance_") + name] = false;
            continue;
        }
        results[QStringLiteral("film_text_contrast_") + name] = textPasses(source, look);
        results[QStringLiteral("film_opaque_surfaces_") + name] = surfacesOpaque(source, look);
    }

    if (source.available(Appearance::dark) && source.available(Appearance::light)) {
        const QColor dark = source.resolve(FilmTone::canvas, Appearance::dark, source.increasedContrastNow);
        const QColor light = source.resolve(FilmTone::canvas, Appearance::light, source.increasedContrastNow);
        // The dark canvas must be measurable; the light one only has to differ from it when it is
        // valid.
        results[QStringLiteral("film_background_adapts_to_appearance")] =
            dark.isValid() && (!light.isValid() || dark.rgb() != light.rgb());
    }

    const std::array<Look, 2> borderLooks = {looks[1], looks[0]};
    for (const Look& look : borderLooks) {
        const QString key =
            QStringLiteral("film_increased_border_contrast_") + QString::fromLatin1(look.name);
        if (!source.available(look.appearance)) {
            results[key] = false;
            continue;
        }
        const double normal = borderRatio(source, look.appearance, false);
        const double increased = borderRatio(source, look.appearance, true);
        // Increased contrast must reach 3:1 and also beat the normal border. The theme's light
        // look goes from about 1.5 to about 5.7.
        results[key] = increased >= 3 && normal < increased;
    }
    return results;
}

}  // namespace FilmContrast
