/*
 * Builds the alarm settings from the app configuration or from stored JSON, and writes them back
 * as JSON. Reading is tolerant key by key, while the object as a whole must exist.
 */
#include "core/policy/WakeAlarm.h"

#include <algorithm>
#include <limits>

#include "core/model/Config.h"

WakeAlarm WakeAlarm::defaultFor(const Config& config)
{
    // A stored value no `int` can hold must not wrap into a plausible hour.
    const auto narrowed = [](qint64 value) {
        return static_cast<int>(
            std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    };
    const int hour = narrowed(config.resetHour);
    // Only 0:00 exactly is swapped for 07:00; a reset at 0:30 keeps its hour and gives an alarm at
    // 00:30.
    const int minute = narrowed(config.resetMinute);
    // Nobody wants to be woken at midnight: a day that starts then gets the usual 07:00.
    return WakeAlarm{false, hour == 0 && minute == 0 ? 7 : hour, minute, 3, 60};
}

std::optional<WakeAlarm> WakeAlarm::fromJson(const QJsonValue& value, Json::DateForm form)
{
    if (!value.isObject()) {
        return std::nullopt;
    }
    const Json::Reader reader(value, form);
    // The fallbacks are the header's member initialisers, not `defaultFor`, so a missing hour
    // reads as 7 whatever the reset time.
    const WakeAlarm defaults;
    WakeAlarm alarm;
    alarm.enabled = reader.lenient("enabled", defaults.enabled);
    alarm.hour = reader.lenient("hour", defaults.hour);
    alarm.minute = reader.lenient("minute", defaults.minute);
    // The lower bound of 1 keeps the rings apart: a stored 0 becomes 1, and 45 becomes 30.
    alarm.intervalMinutes = std::clamp(reader.lenient("intervalMinutes", defaults.intervalMinutes), 1, 30);
    alarm.maxMinutes = std::clamp(reader.lenient("maxMinutes", defaults.maxMinutes), 0, 180);
    return alarm;
}

QJsonObject WakeAlarm::toJson(Json::DateForm form) const
{
    return Json::Writer(form)
        .put("enabled", enabled)
        .put("hour", hour)
        .put("minute", minute)
        .put("intervalMinutes", intervalMinutes)
        .put("maxMinutes", maxMinutes)
        .object();
}
