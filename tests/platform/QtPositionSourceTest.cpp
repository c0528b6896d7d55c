/*
 * Checks how a Qt position reading becomes a LocationFix, by calling the static conversion
 * directly, with no bus or plugin involved.
 */
#include "platform/linux/QtPositionSource.h"

#include <cmath>

#include <QGeoPositionInfo>

#include <gtest/gtest.h>

namespace {

TEST(QtPositionSourceTest, ReadingsKeepTheirPlaceAndTimeAndAnUnknownAccuracyIsZero)
{
    const QDateTime measured(QDate(2026, 3, 2), QTime(6, 0), Qt::UTC);
    const QDateTime fallback(QDate(2026, 3, 2), QTime(6, 5), Qt::UTC);
    QGeoPositionInfo info(QGeoCoordinate(45.76, 4.84), measured);

    struct Case
    {
        const char* name;
        std::optional<double> accuracy;
        double expected;
    };

    // The last case needs its own check in the conversion: NaN compares false with every number,
    // so a test for "below zero" alone lets it through.
    const Case cases[] = {
        {"known", 1200, 1200},
        {"not reported", std::nullopt, 0},
        {"reported invalid", -1, 0},
        {"not a number", std::nan(""), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share `info`: without this, "not reported" would still carry 1200.
        info.removeAttribute(QGeoPositionInfo::HorizontalAccuracy);
        if (c.accuracy) {
            info.setAttribute(QGeoPositionInfo::HorizontalAccuracy, *c.accuracy);
        }
        EXPECT_EQ(QtPositionSource::fix(info, fallback), (LocationFix{45.76, 4.84, c.expected, measured}));
    }

    info.setTimestamp(QDateTime());
    EXPECT_EQ(QtPositionSource::fix(info, fallback).date, fallback);
}

}  // namespace
