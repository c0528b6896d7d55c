/*
 * Reads and writes one granted pause as a JSON object with the keys "date" and "reason"; the
 * caller picks the date form for either direction.
 */
#include "core/policy/NightPause.h"

std::optional<NightPause> NightPause::fromJson(const QJsonValue& value, Json::DateForm form)
{
    Json::Reader reader(value, form);
    std::optional<QDateTime> date = reader.required<QDateTime>("date");
    std::optional<QString> reason = reader.required<QString>("reason");
    if (!reader.ok() || !date || !reason) {
        return std::nullopt;
    }
    return NightPause{*date, *reason};
}

QJsonObject NightPause::toJson(Json::DateForm form) const
{
    return Json::Writer(form).put("date", date).put("reason", reason).object();
}
