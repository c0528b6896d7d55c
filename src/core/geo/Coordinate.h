#pragma once

/// A point on the Earth in degrees (WGS 84).
struct Coordinate
{
    double latitude = 0;
    double longitude = 0;

    bool operator==(const Coordinate&) const = default;

    /// Finite, latitude within ±90 and longitude within ±180.
    bool isValid() const;
};
