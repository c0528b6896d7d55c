/*
 * Converts an Anomaly to and from a JSON object; both directions must use the same four keys and
 * the same date form to round-trip.
 */
#include "core/policy/Anomaly.h"

std::optional<Anomaly> Anomaly::fromJson(const QJsonValue& value, Json::DateForm form)
{
    Json::Reader reader(value, form);
    const Anomaly defaults;
    Anomaly anomaly;
    anomaly.date = reader.strict("date", defaults.date);
    anomaly.kind = reader.lenient("kind", defaults.kind);
    anomaly.minutes = reader.strict("minutes", defaults.minutes);
    anomaly.usedPass = reader.strict("usedPass", defaults.usedPass);
    // The reader remembers a failed strict read, so one check after all four is enough.
    if (!reader.ok()) {
        return std::nullopt;
    }
    return anomaly;
}

QJsonObject Anomaly::toJson(Json::DateForm form) const
{
    return Json::Writer(form)
        .put("date", date)
        .put("kind", kind)
        .put("minutes", minutes)
        .put("usedPass", usedPass)
        .object();
}
