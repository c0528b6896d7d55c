#pragma once

#include <optional>

#include <QDateTime>
#include <QString>

#include "core/model/LocationFix.h"
#include "core/model/VacationZone.h"

/// The one-line status beside the vacation zone: whether location works and where the machine stands
/// against the zone.
namespace ZoneStatus {

enum class Tone
{
    /// Orange: something for the user to do.
    warning,
    /// Green: away, no morning lock.
    away,
    secondary,
};

struct Line
{
    QString text;
    Tone tone = Tone::secondary;

    bool operator==(const Line&) const = default;
};

/// Nothing for a zone switched off. The away test ignores any running commitment on purpose: during one the
/// lock waits 48 hours after a change of the zone, while this line already says what the zone would do.
std::optional<Line>
line(const VacationZone& zone, const std::optional<LocationFix>& fix, bool denied, const QDateTime& now);

}  // namespace ZoneStatus
