/*
 * Computes the length of a locked morning from its two instants and converts the record to and
 * from JSON, accepting it only when all its fields can be read.
 */
#include "core/records/DayRecord.h"

double DayRecord::minutes() const
{
    // Dividing as a double keeps parts of a minute: 90000 ms gives 1.5.
    return static_cast<double>(unlockedAt.toMSecsSinceEpoch() - lockedAt.toMSecsSinceEpoch()) / 60000.0;
}

std::optional<DayRecord> DayRecord::fromJson(const QJsonValue& value, Json::DateForm form)
{
    Json::Reader reader(value, form);
    std::optional<QString> day = reader.required<QString>("day");
    std::optional<QDateTime> lockedAt = reader.required<QDateTime>("lockedAt");
    std::optional<QDateTime> unlockedAt = reader.required<QDateTime>("unlockedAt");
    std::optional<bool> emergency = reader.required<bool>("emergency");
    if (!reader.ok() || !day || !lockedAt || !unlockedAt || !emergency) {
        return std::nullopt;
    }
    // Filled by position, so the order must follow the fields' declaration.
    return DayRecord{*day, *lockedAt, *unlockedAt, *emergency};
}

QJsonObject DayRecord::toJson(Json::DateForm form) const
{
    return Json::Writer(form)
        .put("day", day)
        .put("lockedAt", lockedAt)
        .put("unlockedAt", unlockedAt)
        .put("emergency", emergency)
        .object();
}
