/*
 * Copies the timing of a `Program` into a separate record and back. `of` takes the snapshot,
 * `apply` lays it over a copy of a program, and the JSON pair stores it under key constants shared
 * by reading and writing. Neither `of` nor `apply` changes the program passed in.
 */
#include "core/model/BlockSchedule.h"

#include "core/model/Program.h"

namespace {

// Every key is required when reading, so changing one of these texts makes records written earlier
// fail to decode.
constexpr const char* kStartHour = "startHour";
constexpr const char* kStartMinute = "startMinute";
constexpr const char* kEndHour = "endHour";
constexpr const char* kEndMinute = "endMinute";
constexpr const char* kWeekdays = "weekdays";
constexpr const char* kEnabled = "enabled";
constexpr const char* kRemove = "remove";

}  // namespace

BlockSchedule BlockSchedule::of(const Program& program, bool remove)
{
    BlockSchedule schedule;
    schedule.startHour = program.startHour;
    schedule.startMinute = program.startMinute;
    schedule.endHour = program.endHour;
    schedule.endMinute = program.endMinute;
    schedule.weekdays = program.weekdays;
    schedule.enabled = program.enabled;
    schedule.remove = remove;
    return schedule;
}

Program BlockSchedule::apply(const Program& program) const
{
    Program applied = program;
    applied.startHour = startHour;
    applied.startMinute = startMinute;
    applied.endHour = endHour;
    applied.endMinute = endMinute;
    applied.weekdays = weekdays;
    // Removal shows here only as a disabled program: `enabled` true with `remove` true gives
    // false.
    applied.enabled = enabled && !remove;
    // Both pending fields are emptied together, so the copy does not carry over the source
    // program's pending values.
    applied.pending.reset();
    applied.pendingFrom.clear();
    return applied;
}

std::optional<BlockSchedule> BlockSchedule::fromJson(const QJsonValue& value, Json::DateForm form)
{
    Json::Reader reader(value, form);
    const std::optional<qint64> startHour = reader.required<qint64>(kStartHour);
    const std::optional<qint64> startMinute = reader.required<qint64>(kStartMinute);
    const std::optional<qint64> endHour = reader.required<qint64>(kEndHour);
    const std::optional<qint64> endMinute = reader.required<qint64>(kEndMinute);
    // One element that is not a whole number fails the set; duplicates merge, so [3,1,3] becomes 1
    // and 3.
    std::optional<std::set<int>> weekdays = reader.required<std::set<int>>(kWeekdays);
    const std::optional<bool> enabled = reader.required<bool>(kEnabled);
    const std::optional<bool> remove = reader.required<bool>(kRemove);
    if (!reader.ok() || !startHour || !startMinute || !endHour || !endMinute || !weekdays || !enabled
        || !remove) {
        return std::nullopt;
    }
    // Filled by position: the four times share one type, so swapping two of them would still
    // compile.
    return BlockSchedule{
        *startHour, *startMinute, *endHour, *endMinute, std::move(*weekdays), *enabled, *remove};
}

QJsonObject BlockSchedule::toJson(Json::DateForm form) const
{
    return Json::Writer(form)
        .put(kStartHour, startHour)
        .put(kStartMinute, startMinute)
        .put(kEndHour, endHour)
        .put(kEndMinute, endMinute)
        .put(kWeekdays, weekdays)
        .put(kEnabled, enabled)
        .put(kRemove, remove)
        .object();
}
