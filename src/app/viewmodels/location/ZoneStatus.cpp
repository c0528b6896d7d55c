/*
 * Turns a vacation zone and a position into at most one status line; the first matching case wins,
 * so the early returns must keep their order.
 */
#include "app/viewmodels/location/ZoneStatus.h"

#include <cmath>

#include <QCoreApplication>

#include "app/viewmodels/location/LocationTexts.h"

namespace ZoneStatus {

std::optional<Line>
line(const VacationZone& zone, const std::optional<LocationFix>& fix, bool denied, const QDateTime& now)
{
    if (!zone.enabled) {
        return std::nullopt;
    }
    if (denied) {
        return Line{LocationTexts::refused(), Tone::warning};
    }
    // Must come before the distance is computed, because that step dereferences fix.
    if (!fix || !zone.isSet()) {
        return Line{QCoreApplication::translate("ZoneStatus", "Position en cours de lecture…"),
                    Tone::secondary};
    }
    // Halves away from zero, written as a plain integer.
    const auto km = static_cast<qint64>(std::round(zone.distanceKm(*fix)));
    // isAway gets the fix itself rather than km, so the rounded figure is only for display: 49.6
    // is shown as 50.
    if (zone.isAway(fix, now, false)) {
        return Line{
            QCoreApplication::translate("ZoneStatus", "Ton ordinateur est à %1 km : mode vacances.").arg(km),
            Tone::away};
    }
    return Line{
        QCoreApplication::translate("ZoneStatus", "Ton ordinateur est à %1 km : le zelmar s'applique.")
            .arg(km),
        Tone::secondary};
}

}  // namespace ZoneStatus
