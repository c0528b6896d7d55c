/*
 * Reduces a list of day keys and the application state to two counts of distinct days, and carries
 * them through JSON. Both counts are taken once in `make`; later changes to the state do not reach
 * them.
 */
#include "core/records/PracticePeriod.h"

#include <set>

#include "core/model/AppState.h"

PracticePeriod PracticePeriod::make(const QStringList& days, const AppState& state)
{
    const std::set<QString> wanted(days.begin(), days.end());
    // A set, so a day the state lists twice counts once. The same day may also enter the emergency
    // set, so the two counts can overlap.
    std::set<QString> completedDays;
    for (const QString& day : state.completedDays) {
        if (wanted.count(day) != 0) {
            completedDays.insert(day);
        }
    }
    std::set<QString> emergencyDays;
    for (const auto& record : state.history) {
        if (record.emergency && wanted.count(record.day) != 0) {
            emergencyDays.insert(record.day);
        }
    }
    // `days` is kept as given: for a completed day passed twice, `days` holds 2 keys while
    // `completed` is 1.
    return PracticePeriod{
        days, static_cast<qint64>(completedDays.size()), static_cast<qint64>(emergencyDays.size())};
}

std::optional<PracticePeriod> PracticePeriod::fromJson(const QJsonValue& value, Json::DateForm form)
{
    Json::Reader read(value, form);
    std::optional<QStringList> days = read.required<QStringList>("days");
    const std::optional<qint64> completed = read.required<qint64>("completed");
    const std::optional<qint64> emergency = read.required<qint64>("emergency");
    if (!read.ok() || !days || !completed || !emergency) {
        return std::nullopt;
    }
    return PracticePeriod{std::move(*days), *completed, *emergency};
}

QJsonObject PracticePeriod::toJson(Json::DateForm form) const
{
    return Json::Writer(form)
        .put("days", days)
        .put("completed", completed)
        .put("emergency", emergency)
        .object();
}
