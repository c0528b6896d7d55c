#pragma once

#include <optional>
#include <set>
#include <vector>

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <QUuid>

#include "core/journal/DraftJournalPiece.h"
#include "core/json/Json.h"
#include "core/model/Step.h"
#include "core/records/MorningMemory.h"
#include "core/records/RitualResult.h"

/// The ritual in progress, saved at every keystroke so that a crash or a restart continues the same run at
/// the same step with the same text.
struct RitualDraft
{
    QUuid session = QUuid::createUuid();
    QUuid revision = QUuid::createUuid();
    QDateTime startedAt = QDateTime::fromSecsSinceEpoch(0, QTimeZone::utc());
    QString day;
    QString scope;
    std::vector<Step> steps;
    qint64 required = 0;
    qint64 index = 0;
    qint64 completed = 0;
    std::set<QUuid> doneIDs;
    QString text;
    QStringList lines;
    std::set<qint64> checked;
    std::vector<RitualResult::Entry> entries;
    std::vector<MorningMemory::Entry> memory;
    std::vector<DraftJournalPiece> journal;

    /// A new run: fresh session and revision, nothing done yet, `startedAt` cut down to a whole second so
    /// that it reads back equal from the file.
    static RitualDraft make(const QString& day,
                            const QString& scope,
                            const std::vector<Step>& steps,
                            qint64 required,
                            const QDateTime& startedAt);

    /// Whether this stored draft may be continued by a run about to start with these values: the same day,
    /// scope, steps and required count, and a progress that holds together.
    bool canResume(const QString& runDay,
                   const QString& runScope,
                   const std::vector<Step>& runSteps,
                   qint64 runRequired) const;

    /// The writing of the current step, kept when the run is interrupted; nothing when nothing was written.
    std::optional<DraftJournalPiece> unfinished() const;

    /// Strict: all sixteen keys, and the three of every journal piece, present with the right type.
    static std::optional<RitualDraft> fromJson(const QJsonValue& value,
                                               Json::DateForm form = Json::DateForm::iso8601);
    /// Writes every key, empty values included.
    QJsonObject toJson(Json::DateForm form = Json::DateForm::iso8601) const;

    bool operator==(const RitualDraft&) const = default;
};
