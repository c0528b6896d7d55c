#pragma once

#include <chrono>
#include <optional>

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include "core/json/Json.h"
#include "core/model/LocationFix.h"

/// The user's home zone, a circle on the map: a fresh fix clearly outside it means the machine is away.
struct VacationZone
{
    /// A closed range of radii in kilometres.
    struct RadiusRange
    {
        double lower = 0;
        double upper = 0;

        constexpr bool contains(double km) const { return km >= lower && km <= upper; }
    };

    /// The radii the zone editor offers.
    static constexpr RadiusRange radiusRange{10.0, 500.0};
    /// A fix older than this is not used.
    static constexpr std::chrono::seconds maxFixAge{21600};
    /// During a commitment a zone counts only once it has stayed unchanged this long.
    static constexpr std::chrono::seconds engagedZoneAge{172800};
    /// How far in the future a fix may be dated (clocks of the reading and of the machine differ a little).
    static constexpr std::chrono::seconds futureFixTolerance{60};

    bool enabled = false;
    /// Degrees.
    double latitude = 0;
    /// Degrees.
    double longitude = 0;
    double radiusKm = 100;
    QString label;
    /// When the zone was last set or switched on.
    std::optional<QDateTime> changedAt;

    bool operator==(const VacationZone&) const = default;

    /// A zone at exactly 0°, 0° without a label counts as not set.
    bool isSet() const;

    /// Great-circle distance from the centre to the fix, in kilometres.
    double distanceKm(const LocationFix& fix) const;

    /// True only when the zone is on and set, the fix is fresh and lies outside the circle by more than its
    /// uncertainty, and, during a commitment, the zone has been unchanged for 48 hours. Anything it cannot
    /// decide is not away.
    bool isAway(const std::optional<LocationFix>& fix, const QDateTime& now, bool engaged) const;

    /// "enabled", "latitude", "longitude", "radiusKm" and "label" are required; "changedAt" may be missing.
    static std::optional<VacationZone> fromJson(const QJsonValue& value,
                                                Json::DateForm form = Json::DateForm::iso8601);
    QJsonObject toJson(Json::DateForm form = Json::DateForm::iso8601) const;
};
