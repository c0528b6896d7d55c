#pragma once

#include <optional>

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QUuid>

#include "core/json/Json.h"

class Calendar;

/// A vacation or sick-leave pause declared in advance: the morning ritual does not lock on the days it
/// covers.
struct Pause
{
    /// The notice a pause needs to count during a commitment, counted to the midnight that begins its first
    /// day.
    static constexpr double noticeHours = 48;
    /// The longest pause in days, first and last day included.
    static constexpr int maxDays = 21;

    QUuid id = QUuid::createUuid();
    /// Day key "yyyy-MM-dd" of the first day.
    QString start;
    /// Day key "yyyy-MM-dd" of the last day, included.
    QString end;
    /// When the pause was declared.
    QDateTime createdAt;

    bool operator==(const Pause&) const = default;

    /// A new pause with a fresh random id.
    static Pause make(QString start, QString end, QDateTime createdAt);

    /// True when `start` ≤ `dayKey` ≤ `end` as texts, which orders day keys by date.
    bool covers(QStringView dayKey) const;

    /// True when the pause was declared at least 48 hours before the midnight that begins its first day in
    /// the calendar's zone; false when `start` is not a day key.
    bool isHonored(const Calendar& calendar) const;

    /// All four keys are required; a missing key or a value of the wrong type gives nothing.
    static std::optional<Pause> fromJson(const QJsonValue& value,
                                         Json::DateForm form = Json::DateForm::iso8601);
    QJsonObject toJson(Json::DateForm form = Json::DateForm::iso8601) const;
};
