#pragma once

#include "core/geo/Coordinate.h"

/// What a map shows: a square of ground `metres` wide and high around `center`.
struct MapRegion
{
    Coordinate center;
    double metres = 0;

    bool operator==(const MapRegion&) const = default;
};
