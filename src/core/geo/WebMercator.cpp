/*
 * Converts between degrees and pixels on a square world map whose side doubles with each zoom
 * level. x runs east from longitude -180 and y runs south from the top edge. `project` and
 * `unproject` undo each other at the same zoom, within the latitude limit. The scale functions tie
 * ground distance to pixels at one latitude, because the projection stretches towards the poles.
 */
#include "core/geo/WebMercator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace WebMercator {

namespace {

constexpr double degrees = 180 / std::numbers::pi;

double clampLatitude(double latitude)
{
    // Near the poles the projected y grows without bound, so latitudes are held to the limit
    // before any tangent or cosine is taken.
    return std::clamp(latitude, -maxLatitude, maxLatitude);
}

}  // namespace

double worldSize(double zoom)
{
    return tileSize * std::exp2(zoom);
}

QPointF project(Coordinate point, double zoom)
{
    const double size = worldSize(zoom);
    const double phi = clampLatitude(point.latitude) / degrees;
    // Longitude is not wrapped: 190 gives an x beyond the right edge of the world.
    const double x = (point.longitude + 180) / 360 * size;
    // On the equator the logarithm is 0 and y is half the size; northern latitudes make it
    // positive and so move the point up.
    const double y = (1 - std::log(std::tan(phi) + 1 / std::cos(phi)) / std::numbers::pi) / 2 * size;
    return {x, y};
}

Coordinate unproject(QPointF pixel, double zoom)
{
    const double size = worldSize(zoom);
    const double longitude = pixel.x() / size * 360 - 180;
    const double n = std::numbers::pi * (1 - 2 * pixel.y() / size);
    const double latitude = std::atan(std::sinh(n)) * degrees;
    return {clampLatitude(latitude), longitude};
}

double metresPerPixel(double latitude, double zoom)
{
    const double circumference = 2 * std::numbers::pi * earthRadius;
    // A pixel covers less ground away from the equator: at latitude 60 the cosine is 0.5, so half
    // as much.
    return circumference * std::cos(clampLatitude(latitude) / degrees) / worldSize(zoom);
}

double pixels(double metres, double latitude, double zoom)
{
    return metres / metresPerPixel(latitude, zoom);
}

double zoomToFit(double metres, double pixels, double latitude)
{
    // Written as negated comparisons so that NaN is caught along with zero and negative values.
    // Otherwise the result may be fractional or below 0: ground an eighth as wide as the pixels
    // cover at zoom 0 gives 3, twice as wide gives -1.
    if (!(metres > 0) || !(pixels > 0)) {
        return 0;
    }
    // metresPerPixel(latitude, z) = metresPerPixel(latitude, 0) / 2^z.
    return std::log2(metresPerPixel(latitude, 0) * pixels / metres);
}

}  // namespace WebMercator
