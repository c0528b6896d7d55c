#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QObject>
#include <QString>

#include "core/geo/Coordinate.h"
#include "core/geo/Geocoding.h"

/// Place search and place names: typed text to places with their coordinates, a coordinate to the name of
/// its town.
class Geocoder
{
public:
    virtual ~Geocoder() = default;

    /// Calls `done` once, later, unless `context` goes first: with the places found for `text` (most
    /// relevant first, possibly none), or nothing when the search failed.
    virtual void search(const QString& text,
                        QObject* context,
                        std::function<void(std::optional<std::vector<Geocoding::Place>>)> done) = 0;

    /// Calls `done` once, later, unless `context` goes first: with a short name of the place at `point`, or
    /// nothing when there is none or the look-up failed.
    virtual void
    placeName(Coordinate point, QObject* context, std::function<void(std::optional<QString>)> done) = 0;

protected:
    Geocoder() = default;
    Geocoder(const Geocoder&) = default;
    Geocoder& operator=(const Geocoder&) = default;
};
