/*
 * Rejects NaN and infinities but accepts the bounds themselves, so latitude 90 with longitude -180
 * is valid.
 */
#include "core/geo/Coordinate.h"

#include <cmath>

bool Coordinate::isValid() const
{
    return std::isfinite(latitude) && std::isfinite(longitude) && std::abs(latitude) <= 90
           && std::abs(longitude) <= 180;
}
