#pragma once

#include <optional>

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>

#include "core/json/Json.h"

/// One location reading: where the machine was, how precisely, and when the reading was taken.
struct LocationFix
{
    /// Degrees.
    double latitude = 0;
    /// Degrees.
    double longitude = 0;
    /// Horizontal uncertainty in metres.
    double accuracy = 0;
    /// When the reading was taken (not when it arrived).
    QDateTime date;

    bool operator==(const LocationFix&) const = default;

    /// All four keys are required; a missing key or a value of the wrong type gives nothing.
    static std::optional<LocationFix> fromJson(const QJsonValue& value,
                                               Json::DateForm form = Json::DateForm::iso8601);
    QJsonObject toJson(Json::DateForm form = Json::DateForm::iso8601) const;
};
