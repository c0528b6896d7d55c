/*
 * Works out how dark a black veil has to be for white text to stay readable over a backdrop.
 * Colours are turned into a luminance between 0 and 1, and both ways of asking for a veil end in
 * the same formula and the same upper limit. For a look, the brighter of the first two gradient
 * stops decides.
 */
#include "core/model/LockContrast.h"

#include <algorithm>
#include <cmath>

namespace LockContrast {

namespace {

double linear(double component)
{
    return component <= 0.03928 ? component / 12.92 : std::pow((component + 0.055) / 1.055, 2.4);
}

double veil(double luminance, double brightestAllowed)
{
    if (std::isnan(luminance) || luminance <= brightestAllowed) {
        return 0;
    }
    // A veil of opacity a leaves 1 - a of the luminance. With a target of 4.5 the brightest
    // allowed is 1.05 / 4.5 - 0.05, about 0.183, so a luminance of 0.5 needs about 0.63, while
    // white would need 0.82 and gets 0.75.
    return std::clamp(1 - brightestAllowed / luminance, 0.0, maxScrim);
}

}  // namespace

double luminance(const LockLook::RGB& color)
{
    return 0.2126 * linear(color.r) + 0.7152 * linear(color.g) + 0.0722 * linear(color.b);
}

double ratio(double first, double second)
{
    const double larger = std::max(first, second);
    const double smaller = std::min(first, second);
    return (larger + 0.05) / (smaller + 0.05);
}

double scrim(double luminance, double target)
{
    return veil(luminance, 1.05 / target - 0.05);
}

double scrim(const LockLook& look)
{
    double brightest = 0;
    if (look.background == QLatin1String("gradient") || look.background == QLatin1String("animated")) {
        const std::vector<LockLook::RGB> stops = LockLook::stops(look.gradient);
        const size_t used = std::min<size_t>(stops.size(), 2);
        if (used == 0) {
            return 0;
        }
        for (size_t i = 0; i < used; ++i) {
            brightest = std::max(brightest, luminance(stops[i]));
        }
    } else if (look.background == QLatin1String("color")) {
        brightest = luminance(LockLook::rgb(look.color));
    } else {
        return 0;
    }
    return veil(brightest, 1.05 / textTarget - 0.05);
}

double percentile(std::vector<double> values, double fraction)
{
    if (values.empty()) {
        return 0;
    }
    // A strict weak order even with NaN among the samples: sorting must never run off the end.
    std::sort(values.begin(), values.end(), [](double a, double b) {
        return std::isnan(b) ? !std::isnan(a) : a < b;
    });
    const double last = static_cast<double>(values.size() - 1);
    double position = std::round(fraction * last);
    // Written as a negation so that a NaN position also lands on 0 and is never cast to an index.
    if (!(position >= 0)) {
        position = 0;
    } else if (position > last) {
        position = last;
    }
    return values[static_cast<size_t>(position)];
}

}  // namespace LockContrast
