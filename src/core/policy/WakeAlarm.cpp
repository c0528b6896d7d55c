#include "core/policy/WakeAlarm.h"

#include <algorithm>

std::optional<WakeAlarm> WakeAlarm::fromJson(const QJsonValue& value, Json::DateForm form)
{
    if (!value.isObject()) {
        return std::nullopt;
    }
    const Json::Reader reader(value, form);
    const WakeAlarm defaults;
    WakeAlarm alarm;
    alarm.enabled = reader.lenient("enabled", defaults.enabled);
    alarm.hour = reader.lenient("hour", defaults.hour);
    alarm.minute = reader.lenient("minute", defaults.minute);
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
