#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QStringList>
#include <QUuid>

#include "core/json/Json.h"
#include "core/model/Step.h"

/// The answers of the last completed morning ritual, offered beside the same steps on the following days.
struct MorningMemory
{
    /// One remembered answer: a writing step's text or a list step's lines.
    struct Entry
    {
        QUuid stepID;
        StepKind kind = StepKind::write;
        std::optional<QString> text;
        QStringList items;

        /// Keeps the first 4000 characters of the text and the first 30 lines, each cut to 600 characters.
        static Entry make(const QUuid& stepID,
                          StepKind kind,
                          const std::optional<QString>& text,
                          const QStringList& items);

        /// Every key but `text` is required; the limits of `make` are not applied to what a file holds.
        static std::optional<Entry> fromJson(const QJsonValue& value,
                                             Json::DateForm form = Json::DateForm::iso8601);
        QJsonObject toJson(Json::DateForm form = Json::DateForm::iso8601) const;

        bool operator==(const Entry&) const = default;
    };

    QString day;
    std::vector<Entry> entries;

    /// Keeps the first 30 entries.
    static MorningMemory make(const QString& day, std::vector<Entry> entries);

    /// The answer to show beside `step` on `today`: only on the seven days after the memory's own day, and
    /// only for the same step id and kind.
    std::optional<Entry> previous(const Step& step, const QString& today) const;

    /// Today's first `count` lines with `line` (trimmed) put in the first blank one; nothing when the line is
    /// shorter than 2 characters, already among them (case ignored), or no line is free.
    static std::optional<QStringList> inserting(const QString& line, const QStringList& lines, int count);

    /// Both keys are required; a wrong type anywhere fails the whole record.
    static std::optional<MorningMemory> fromJson(const QJsonValue& value,
                                                 Json::DateForm form = Json::DateForm::iso8601);
    QJsonObject toJson(Json::DateForm form = Json::DateForm::iso8601) const;

    bool operator==(const MorningMemory&) const = default;
};
