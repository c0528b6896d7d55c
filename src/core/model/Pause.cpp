/*
 * Builds vacation pauses, tests days against them and carries them to and from JSON. The bounds
 * stay text: `covers` compares them directly, and only `isHonored` parses one, because it needs a
 * real midnight. Reading and writing share the key constants above all functions, so a renamed key
 * changes both sides.
 */
#include "core/model/Pause.h"

#include <utility>

#include "core/time/Calendar.h"
#include "core/time/DayKey.h"

namespace {
constexpr const char* idKey = "id";
constexpr const char* startKey = "start";
constexpr const char* endKey = "end";
constexpr const char* createdAtKey = "createdAt";
}  // namespace

Pause Pause::make(QString start, QString end, QDateTime createdAt)
{
    return Pause{QUuid::createUuid(), std::move(start), std::move(end), std::move(createdAt)};
}

bool Pause::covers(QStringView dayKey) const
{
    // Both ends count, so a pause whose `start` equals its `end` covers that one day; with `end`
    // before `start` it covers none.
    return QStringView(start).compare(dayKey) <= 0 && dayKey.compare(QStringView(end)) <= 0;
}

bool Pause::isHonored(const Calendar& calendar) const
{
    const std::optional<QDate> firstDay = DayKey::parse(start);
    if (!firstDay || !createdAt.isValid()) {
        return false;
    }
    const QDateTime midnight = calendar.startOfDay(*firstDay);
    if (!midnight.isValid()) {
        return false;
    }
    const auto noticeMilliseconds = static_cast<qint64>(noticeHours * 3600 * 1000);
    // The threshold is 48 * 3600 * 1000 = 172,800,000 ms, and meeting it exactly is enough. A
    // pause declared after that midnight gives a negative distance and fails.
    return createdAt.msecsTo(midnight) >= noticeMilliseconds;
}

std::optional<Pause> Pause::fromJson(const QJsonValue& value, Json::DateForm form)
{
    Json::Reader reader(value, form);
    const std::optional<QUuid> id = reader.required<QUuid>(idKey);
    const std::optional<QString> start = reader.required<QString>(startKey);
    const std::optional<QString> end = reader.required<QString>(endKey);
    const std::optional<QDateTime> createdAt = reader.required<QDateTime>(createdAtKey);
    if (!reader.ok() || !id || !start || !end || !createdAt) {
        return std::nullopt;
    }
    return Pause{*id, *start, *end, *createdAt};
}

QJsonObject Pause::toJson(Json::DateForm form) const
{
    return Json::Writer(form)
        .put(idKey, id)
        .put(startKey, start)
        .put(endKey, end)
        .put(createdAtKey, createdAt)
        .object();
}
