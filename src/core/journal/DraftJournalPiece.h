#pragma once

#include <optional>

#include <QJsonObject>
#include <QString>

#include "core/json/Json.h"

/// One writing of a ritual run on its way to the journal: the step's position (-1 for the writing of an
/// interrupted step), the section's title and its text.
struct DraftJournalPiece
{
    int index = 0;
    QString title;
    QString body;

    /// Strict: `index`, `title` and `body` must all be present with their types.
    static std::optional<DraftJournalPiece> fromJson(const QJsonValue& value,
                                                     Json::DateForm form = Json::DateForm::iso8601);
    QJsonObject toJson(Json::DateForm form = Json::DateForm::iso8601) const;

    bool operator==(const DraftJournalPiece&) const = default;
};
