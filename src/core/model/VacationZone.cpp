/*
 * Decides whether a location reading puts the machine outside the home circle, and converts the
 * zone to and from JSON. isAway runs the cheap checks first, then compares the distance with the
 * radius, and last applies the stricter rule for a running commitment; each failed check answers
 * "not away".
 */
#include "core/model/VacationZone.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr const char* enabledKey = "enabled";
constexpr const char* latitudeKey = "latitude";
constexpr const char* longitudeKey = "longitude";
constexpr const char* radiusKmKey = "radiusKm";
constexpr const char* labelKey = "label";
constexpr const char* changedAtKey = "changedAt";

constexpr double radiansPerDegree = 0.017453292519943295;
// Twice the Earth's mean radius.
constexpr double earthDiameterKm = 12742;

// QDateTime differences are in milliseconds, so limits are converted before comparing: 21600 s
// becomes 21600000.
qint64 milliseconds(std::chrono::seconds seconds)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(seconds).count();
}
}  // namespace

bool VacationZone::isSet() const
{
    return !label.isEmpty() || latitude != 0 || longitude != 0;
}

// Haversine formula: `a` is the squared sine of half the central angle, and atan2 gives back that
// half angle, hence the diameter as factor. One degree of latitude comes to about 111.2 km.
// Longitudes 179 and -179 need no wrapping, since the squared sine is the same for 358 degrees as
// for 2.
double VacationZone::distanceKm(const LocationFix& fix) const
{
    const double phi1 = latitude * radiansPerDegree;
    const double phi2 = fix.latitude * radiansPerDegree;
    const double deltaPhi = (fix.latitude - latitude) * radiansPerDegree;
    const double deltaLambda = (fix.longitude - longitude) * radiansPerDegree;
    const double sinHalfPhi = std::sin(deltaPhi / 2);
    const double sinHalfLambda = std::sin(deltaLambda / 2);
    // Rounding can push the term just past 1 for antipodal points, which would make the root of 1 − a
    // undefined.
    const double a = std::clamp(
        sinHalfPhi * sinHalfPhi + std::cos(phi1) * std::cos(phi2) * sinHalfLambda * sinHalfLambda, 0.0, 1.0);
    return earthDiameterKm * std::atan2(std::sqrt(a), std::sqrt(1 - a));
}

bool VacationZone::isAway(const std::optional<LocationFix>& fix, const QDateTime& now, bool engaged) const
{
    // Validity is tested before any subtraction because msecsTo returns 0 for an invalid date,
    // which would pass as a fresh fix.
    if (!enabled || !isSet() || !fix || !now.isValid() || !fix->date.isValid()) {
        return false;
    }
    if (fix->date.msecsTo(now) > milliseconds(maxFixAge)) {
        return false;
    }
    // A fix dated ahead of `now` has a negative age and passes the check above, so it needs its
    // own limit; exactly 60 seconds is still accepted.
    if (now.msecsTo(fix->date) > milliseconds(futureFixTolerance)) {
        return false;
    }
    // The reading's uncertainty is given in metres; the circle must be left by more than that.
    if (!(distanceKm(*fix) - fix->accuracy / 1000 > radiusKm)) {
        // With a radius of 100 km and an accuracy of 2000 m, 101.5 km counts as 99.5 and is not
        // away, while 103 km counts as 101 and is. The negated comparison also ends here when the
        // distance is NaN.
        return false;
    }
    if (engaged) {
        // A zone moved or switched on recently must not become a way out of a running commitment.
        if (!changedAt || !changedAt->isValid() || changedAt->msecsTo(now) < milliseconds(engagedZoneAge)) {
            return false;
        }
    }
    return true;
}

std::optional<VacationZone> VacationZone::fromJson(const QJsonValue& value, Json::DateForm form)
{
    Json::Reader reader(value, form);
    const std::optional<bool> enabled = reader.required<bool>(enabledKey);
    const std::optional<double> latitude = reader.required<double>(latitudeKey);
    const std::optional<double> longitude = reader.required<double>(longitudeKey);
    const std::optional<double> radiusKm = reader.required<double>(radiusKmKey);
    const std::optional<QString> label = reader.required<QString>(labelKey);
    const std::optional<QDateTime> changedAt = reader.strictOptional<QDateTime>(changedAtKey);
    if (!reader.ok() || !enabled || !latitude || !longitude || !radiusKm || !label) {
        return std::nullopt;
    }
    // Values follow the declaration order of the fields. Three neighbours are doubles, so a swap
    // would still compile.
    return VacationZone{*enabled, *latitude, *longitude, *radiusKm, *label, changedAt};
}

QJsonObject VacationZone::toJson(Json::DateForm form) const
{
    return Json::Writer(form)
        .put(enabledKey, enabled)
        .put(latitudeKey, latitude)
        .put(longitudeKey, longitude)
        .put(radiusKmKey, radiusKm)
        .put(labelKey, label)
        .put(changedAtKey, changedAt)
        .object();
}
