#pragma once

#include <optional>

#include <QStringList>

#include "core/json/Json.h"

struct AppState;

/// A run of ritual days measured once: how many were complete and how many ended with an emergency pass.
struct PracticePeriod
{
    QStringList days;
    qint64 completed = 0;
    qint64 emergency = 0;

    /// Counts each distinct day of `days` once: complete when the progress lists it among the completed
    /// days, emergency when one of its day records ended by a pass.
    static PracticePeriod make(const QStringList& days, const AppState& state);

    /// Every key is required; nothing when one is missing or of the wrong type.
    static std::optional<PracticePeriod> fromJson(const QJsonValue& value,
                                                  Json::DateForm form = Json::DateForm::iso8601);
    QJsonObject toJson(Json::DateForm form = Json::DateForm::iso8601) const;

    bool operator==(const PracticePeriod&) const = default;
};
