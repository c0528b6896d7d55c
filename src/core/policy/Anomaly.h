#pragma once

#include <optional>

#include <QDateTime>
#include <QTimeZone>

#include "core/json/Json.h"

/// One sign that the lock was dodged (clock set back, launches missed, files edited, lock windows kept
/// covered), found after the fact.
struct Anomaly
{
    enum class Kind
    {
        clockBack,
        dayBack,
        missedLaunch,
        fileEdited,
        stopped,
        /// Another window stayed above the lock until the lock gave the input back.
        lockCovered,
    };

    QDateTime date = QDateTime::fromSecsSinceEpoch(0, QTimeZone::utc());
    Kind kind = Kind::clockBack;
    int minutes = 0;
    bool usedPass = false;

    bool operator==(const Anomaly&) const = default;

    /// Missing keys take their defaults; a wrong type fails the anomaly, except `kind`, which reads any
    /// unknown value as `clockBack`.
    static std::optional<Anomaly> fromJson(const QJsonValue& value,
                                           Json::DateForm form = Json::DateForm::iso8601);
    QJsonObject toJson(Json::DateForm form = Json::DateForm::iso8601) const;
};

template <>
struct Json::EnumTable<Anomaly::Kind>
{
    static constexpr std::pair<Anomaly::Kind, const char*> entries[] = {
        {Anomaly::Kind::clockBack, "clockBack"},
        {Anomaly::Kind::dayBack, "dayBack"},
        {Anomaly::Kind::missedLaunch, "missedLaunch"},
        {Anomaly::Kind::fileEdited, "fileEdited"},
        {Anomaly::Kind::stopped, "stopped"},
        {Anomaly::Kind::lockCovered, "lockCovered"},
    };
};
