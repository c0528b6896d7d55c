#pragma once

#include <optional>

#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include "core/json/Json.h"

/// The trace of one locked morning that ended completed or by an emergency pass.
struct DayRecord
{
    QString day;
    QDateTime lockedAt = QDateTime::fromSecsSinceEpoch(0, QTimeZone::utc());
    QDateTime unlockedAt = QDateTime::fromSecsSinceEpoch(0, QTimeZone::utc());
    bool emergency = false;

    bool operator==(const DayRecord&) const = default;

    /// Minutes from the lock to its end; negative when the clock went back in between.
    double minutes() const;

    /// Every key is required; nothing when one is missing or of the wrong type.
    static std::optional<DayRecord> fromJson(const QJsonValue& value,
                                             Json::DateForm form = Json::DateForm::iso8601);
    QJsonObject toJson(Json::DateForm form = Json::DateForm::iso8601) const;
};
