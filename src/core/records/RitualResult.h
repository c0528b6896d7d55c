#pragma once

#include <optional>
#include <vector>

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTimeZone>

#include "core/json/Json.h"
#include "core/model/Step.h"

class Calendar;

/// What the user produced during one morning ritual, built when it ends and handed to the deliveries (the
/// webhook payload and the daily-note block); never stored.
struct RitualResult
{
    /// One finished step.
    struct Entry
    {
        QString title;
        StepKind kind = StepKind::write;
        /// The text of a writing step.
        std::optional<QString> text;
        /// The lines of a list step or the items of a ticked checklist.
        std::optional<QStringList> items;

        bool operator==(const Entry&) const = default;

        /// `title` and `kind` are required; `text` and `items` may be missing.
        static std::optional<Entry> fromJson(const QJsonValue& value,
                                             Json::DateForm form = Json::DateForm::iso8601);
        QJsonObject toJson(Json::DateForm form = Json::DateForm::iso8601) const;
    };

    QString day;
    QDateTime completedAt = QDateTime::fromSecsSinceEpoch(0, QTimeZone::utc());
    bool emergency = false;
    int streak = 0;
    std::vector<Entry> entries;

    bool operator==(const RitualResult&) const = default;

    /// Every key is required; nothing when one is missing or of the wrong type.
    static std::optional<RitualResult> fromJson(const QJsonValue& value,
                                                Json::DateForm form = Json::DateForm::iso8601);
    QJsonObject toJson(Json::DateForm form = Json::DateForm::iso8601) const;

    /// The webhook payload: pretty-printed JSON with sorted keys and the moment in UTC to the second.
    /// Nothing when the result cannot be encoded (a moment that is not valid), so nothing partial is sent.
    std::optional<QByteArray> json() const;

    /// The block appended to the daily note; the heading's clock time is read in `calendar`'s zone.
    QString markdown(const Calendar& calendar) const;
};
