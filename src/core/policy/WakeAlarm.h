#pragma once

#include <optional>

#include "core/json/Json.h"

struct Config;

/// The wake-alarm settings: the first ring of the morning and how the chain of rings repeats.
struct WakeAlarm
{
    bool enabled = false;
    int hour = 7;
    int minute = 0;
    int intervalMinutes = 3;
    int maxMinutes = 60;

    bool operator==(const WakeAlarm&) const = default;

    /// A switched-off alarm at the start of the ritual day (07:00 when the day starts at midnight), ringing
    /// every 3 minutes for an hour.
    static WakeAlarm defaultFor(const Config& config);

    /// Reads each key leniently, then keeps the interval within 1…30 and the chain length within 0…180.
    /// Returns nothing only when `value` is not an object.
    static std::optional<WakeAlarm> fromJson(const QJsonValue& value,
                                             Json::DateForm form = Json::DateForm::iso8601);
    QJsonObject toJson(Json::DateForm form = Json::DateForm::iso8601) const;
};
