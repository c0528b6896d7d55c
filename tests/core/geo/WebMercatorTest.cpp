#include "core/geo/WebMercator.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

TEST(WebMercatorTest, KnownPointsOfTheWorldSquare)
{
    // The world at zoom 0 is one 256-pixel tile: the origin in its middle, the date line at its edges.
    EXPECT_NEAR(WebMercator::project({0, 0}, 0).x(), 128, 1e-9);
    EXPECT_NEAR(WebMercator::project({0, 0}, 0).y(), 128, 1e-9);
    EXPECT_NEAR(WebMercator::project({0, -180}, 3).x(), 0, 1e-9);
    EXPECT_NEAR(WebMercator::project({WebMercator::maxLatitude, 0}, 3).y(), 0, 1e-6);
    EXPECT_NEAR(WebMercator::project({-WebMercator::maxLatitude, 0}, 3).y(), 2048, 1e-6);
    // Beyond the square's latitude the point is drawn on its edge, not off the map.
    EXPECT_NEAR(WebMercator::project({89.9, 0}, 3).y(), 0, 1e-6);
}

TEST(WebMercatorTest, CoordinatesSurviveARoundTripThroughPixels)
{
    const double zooms[] = {0, 3, 7.5, 12, 18};
    const Coordinate points[] = {
        {0, 0},
        {48.8566, 2.3522},
        {-33.8688, 151.2093},
        {64.1466, -21.9426},
        {84.9, -179.9},
    };
    for (double zoom : zooms) {
        for (const Coordinate& point : points) {
            SCOPED_TRACE(testing::Message()
                         << "zoom " << zoom << " at " << point.latitude << ", " << point.longitude);
            const Coordinate back = WebMercator::unproject(WebMercator::project(point, zoom), zoom);
            EXPECT_NEAR(back.latitude, point.latitude, 1e-9);
            EXPECT_NEAR(back.longitude, point.longitude, 1e-9);
        }
    }
}

TEST(WebMercatorTest, CircleRadiusInPixelsGrowsWithLatitudeAndZoom)
{
    struct Case
    {
        double metres;
        double latitude;
        double zoom;
        double pixels;
    };

    // At the equator one pixel of zoom 10 covers 40075016.69 / 262144 = 152.87 m.
    const Case cases[] = {
        {10'000, 0, 10, 65.41},
        {10'000, 60, 10, 130.83},  // cos 60° = 0.5: twice as many pixels
        {10'000, 0, 11, 130.83},   // one zoom step doubles the scale
        {100'000, 48.8566, 8, 248.55},
        {500'000, -45, 5, 144.54},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.metres << " m at " << c.latitude << "°, zoom " << c.zoom);
        EXPECT_NEAR(WebMercator::pixels(c.metres, c.latitude, c.zoom), c.pixels, 0.01);
    }
}

TEST(WebMercatorTest, ZoomToFitShowsTheGivenWidthOnTheGivenPixels)
{
    // The zone sheet shows 2600 m per km of radius across the map's shorter side.
    for (double latitude : {0.0, 45.0, 70.0}) {
        const double zoom = WebMercator::zoomToFit(260'000, 330, latitude);
        EXPECT_NEAR(WebMercator::pixels(260'000, latitude, zoom), 330, 1e-6);
    }
    EXPECT_EQ(WebMercator::zoomToFit(0, 330, 0), 0);
    EXPECT_EQ(WebMercator::zoomToFit(1000, 0, 0), 0);
}

}  // namespace
