#pragma once

#include <QPointF>

#include "core/geo/Coordinate.h"

/// The spherical Mercator projection of web maps: the world is a square of `tileSize` × 2^zoom pixels, x
/// growing eastwards from longitude −180 and y southwards from latitude +85.05. Zooms may be fractional.
namespace WebMercator {

constexpr double tileSize = 256;
/// The latitude at which the projected world becomes square; points beyond it are drawn at the edge.
constexpr double maxLatitude = 85.0511287798066;
/// The sphere of the projection (the WGS 84 equatorial radius), in metres.
constexpr double earthRadius = 6378137.0;

/// The side of the whole world in pixels at `zoom`.
double worldSize(double zoom);

/// Where `point` falls in the world image at `zoom`; latitudes beyond ±`maxLatitude` are clamped, longitudes
/// are not wrapped.
QPointF project(Coordinate point, double zoom);

/// The point under `pixel` of the world image at `zoom`; latitudes within ±`maxLatitude`.
Coordinate unproject(QPointF pixel, double zoom);

/// Metres of ground that one pixel covers at `latitude` (the scale grows towards the poles).
double metresPerPixel(double latitude, double zoom);

/// The length in pixels of `metres` of ground at `latitude`: the radius of a circle drawn around a point.
double pixels(double metres, double latitude, double zoom);

/// The zoom at which `metres` of ground at `latitude` span `pixels`; nothing sensible for non-positive
/// arguments, which give zoom 0.
double zoomToFit(double metres, double pixels, double latitude);

}  // namespace WebMercator
