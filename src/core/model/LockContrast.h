#pragma once

#include <vector>

#include "core/model/LockLook.h"

/// The colour arithmetic that keeps white text readable over a lock backdrop (WCAG 2 relative luminance).
namespace LockContrast {

/// The contrast that the veil aims for against white text.
inline constexpr double textTarget = 4.5;
/// The darkest veil ever laid over a backdrop.
inline constexpr double maxScrim = 0.75;

double luminance(const LockLook::RGB& color);

/// (larger + 0.05) / (smaller + 0.05).
double ratio(double first, double second);

/// The opacity (0…0.75) of a black veil that brings a backdrop of `luminance` down to `target` against white.
double scrim(double luminance, double target);

/// The veil for a look's gradient, animated or colour backdrop; 0 for every other backdrop.
double scrim(const LockLook& look);

/// The value at `fraction` of the sorted values (nearest rank, halves away from zero); 0 for no values.
double percentile(std::vector<double> values, double fraction);

}  // namespace LockContrast
