#pragma once

#include <optional>

#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include "core/json/Json.h"

/// One night-block pause that was granted: when, and the reason the user gave.
struct NightPause
{
    QDateTime date = QDateTime::fromSecsSinceEpoch(0, QTimeZone::utc());
    QString reason;

    bool operator==(const NightPause&) const = default;

    /// Both keys are required; nothing when one is missing or of the wrong type.
    static std::optional<NightPause> fromJson(const QJsonValue& value,
                                              Json::DateForm form = Json::DateForm::iso8601);
    QJsonObject toJson(Json::DateForm form = Json::DateForm::iso8601) const;
};
