#pragma once

#include <optional>
#include <set>

#include <QJsonObject>
#include <QJsonValue>

#include "core/json/Json.h"

struct Program;

/// A night block's schedule change parked until its day comes: hours, weekdays, switch, or its removal.
struct BlockSchedule
{
    /// Stored integers are 64-bit; values out of range give the schedule no occurrence.
    qint64 startHour = 0;
    qint64 startMinute = 0;
    qint64 endHour = 0;
    qint64 endMinute = 0;
    /// 1 = Sunday … 7 = Saturday.
    std::set<int> weekdays;
    bool enabled = true;
    bool remove = false;

    bool operator==(const BlockSchedule&) const = default;

    /// The schedule `program` runs now, marked as a removal when `remove` is true.
    static BlockSchedule of(const Program& program, bool remove);

    /// `program` under this schedule: its hours, weekdays and switch (off for a removal), nothing left
    /// pending.
    Program apply(const Program& program) const;

    /// Every key is required: a missing key or a value of the wrong type gives nothing.
    static std::optional<BlockSchedule> fromJson(const QJsonValue& value,
                                                 Json::DateForm form = Json::DateForm::iso8601);
    QJsonObject toJson(Json::DateForm form = Json::DateForm::iso8601) const;
};
