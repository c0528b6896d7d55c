/*
 * Holds the progress of a ritual under way and decides whether a stored one can be taken up again.
 * `make` starts a run from its settings, and `unfinished` turns the writing of the step at `index`
 * into a journal piece. `fromJson` checks that keys are present and typed, while `canResume`
 * checks that the values agree with each other and with the run; a loaded draft needs both before
 * it is continued.
 */
#include "core/records/RitualDraft.h"

#include <QCoreApplication>

namespace {

// Rounds down for a positive divisor, where plain division rounds towards zero: -1500 by 1000
// gives -1 with a remainder, so the result is -2, while 1500 gives 1.
qint64 floorDiv(qint64 value, qint64 divisor)
{
    const qint64 quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

}  // namespace

RitualDraft RitualDraft::make(const QString& day,
                              const QString& scope,
                              const std::vector<Step>& steps,
                              qint64 required,
                              const QDateTime& startedAt)
{
    // The member initialisers draw the new session and revision and leave the progress fields
    // empty, so just the run's settings are filled in below.
    RitualDraft draft;
    draft.startedAt =
        QDateTime::fromSecsSinceEpoch(floorDiv(startedAt.toMSecsSinceEpoch(), 1000), QTimeZone::utc());
    draft.day = day;
    draft.scope = scope;
    draft.steps = steps;
    draft.required = required;
    return draft;
}

bool RitualDraft::canResume(const QString& runDay,
                            const QString& runScope,
                            const std::vector<Step>& runSteps,
                            qint64 runRequired) const
{
    const auto stepCount = static_cast<qint64>(runSteps.size());
    // Tested on the run's own values first; once the comparison below has passed, the same limits
    // hold for the stored draft.
    if (runRequired <= 0 || stepCount < runRequired) {
        return false;
    }
    // Steps must match in order as well as in content. This equality also makes `stepCount` the
    // size of the stored `steps`, which the loop below relies on.
    if (day != runDay || scope != runScope || steps != runSteps || required != runRequired) {
        return false;
    }
    // `index` may equal the number of steps: with 3 steps, 3 means that all are behind and none is
    // current.
    if (index < 0 || index > stepCount) {
        return false;
    }
    // With `index` 3 and `required` 2, a `completed` of 2 is accepted and 3 is refused.
    if (completed < 0 || completed > index || completed > required) {
        return false;
    }
    // Every step before `index` must be marked done. Further ids in `doneIDs` do not refuse the
    // draft.
    for (qint64 position = 0; position < index; ++position) {
        if (doneIDs.count(steps[static_cast<size_t>(position)].id) == 0) {
            return false;
        }
    }
    // A journal piece must come from a step already passed, so the -1 that `unfinished` gives its
    // piece would be refused here.
    for (const DraftJournalPiece& piece : journal) {
        if (piece.index < 0 || piece.index >= index) {
            return false;
        }
    }
    return true;
}

std::optional<DraftJournalPiece> RitualDraft::unfinished() const
{
    // Checked here as well because this method does not depend on `canResume` having been called.
    // An index just past the last step means there is no current writing.
    if (index < 0 || index >= static_cast<qint64>(steps.size())) {
        return std::nullopt;
    }
    const Step& step = steps[static_cast<size_t>(index)];
    QString body;
    // A list step is read from `lines`, any other kind from `text`. Empty lines are dropped before
    // the dash is added, so "", "pain", "" gives "- pain", and a list of empty lines gives an
    // empty body that the test below turns into nothing.
    if (step.kind == StepKind::bullets) {
        QStringList kept;
        for (const QString& line : lines) {
            if (!line.isEmpty()) {
                kept.append(QStringLiteral("- ") + line);
            }
        }
        body = kept.join(u'\n');
    } else {
        body = text;
    }
    // Trimming serves the test alone; the piece keeps the body with its outer spaces and line
    // breaks.
    if (body.trimmed().isEmpty()) {
        return std::nullopt;
    }
    DraftJournalPiece piece;
    piece.index = -1;
    piece.title = QCoreApplication::translate("RitualDraft", "Brouillon interrompu") + QStringLiteral(" — ")
                  + step.title;
    piece.body = body;
    return piece;
}

std::optional<RitualDraft> RitualDraft::fromJson(const QJsonValue& value, Json::DateForm form)
{
    Json::Reader read(value, form);
    std::optional<QUuid> session = read.required<QUuid>("session");
    std::optional<QUuid> revision = read.required<QUuid>("revision");
    std::optional<QDateTime> startedAt = read.required<QDateTime>("startedAt");
    std::optional<QString> day = read.required<QString>("day");
    std::optional<QString> scope = read.required<QString>("scope");
    std::optional<std::vector<Step>> steps = read.required<std::vector<Step>>("steps");
    std::optional<qint64> required = read.required<qint64>("required");
    std::optional<qint64> index = read.required<qint64>("index");
    std::optional<qint64> completed = read.required<qint64>("completed");
    std::optional<std::set<QUuid>> doneIDs = read.required<std::set<QUuid>>("doneIDs");
    std::optional<QString> text = read.required<QString>("text");
    std::optional<QStringList> lines = read.required<QStringList>("lines");
    std::optional<std::set<qint64>> checked = read.required<std::set<qint64>>("checked");
    std::optional<std::vector<RitualResult::Entry>> entries =
        read.required<std::vector<RitualResult::Entry>>("entries");
    std::optional<std::vector<MorningMemory::Entry>> memory =
        read.required<std::vector<MorningMemory::Entry>>("memory");
    std::optional<std::vector<DraftJournalPiece>> journal =
        read.required<std::vector<DraftJournalPiece>>("journal");
    // This one test covers every optional, which is what allows them to be dereferenced without a
    // check below.
    if (!read.ok() || !session || !revision || !startedAt || !day || !scope || !steps || !required || !index
        || !completed || !doneIDs || !text || !lines || !checked || !entries || !memory || !journal) {
        return std::nullopt;
    }
    // Values are matched to fields by position, so this order must follow the declaration in the
    // header. Swapping neighbours of one type, such as `day` and `scope` or `index` and
    // `completed`, would still compile and mix up their contents.
    return RitualDraft{*session,
                       *revision,
                       std::move(*startedAt),
                       std::move(*day),
                       std::move(*scope),
                       std::move(*steps),
                       *required,
                       *index,
                       *completed,
                       std::move(*doneIDs),
                       std::move(*text),
                       std::move(*lines),
                       std::move(*checked),
                       std::move(*entries),
                       std::move(*memory),
                       std::move(*journal)};
}

// The key names must stay the same as in `fromJson`, which refuses the whole draft when one of
// them is missing.
QJsonObject RitualDraft::toJson(Json::DateForm form) const
{
    return Json::Writer(form)
        .put("session", session)
        .put("revision", revision)
        .put("startedAt", startedAt)
        .put("day", day)
        .put("scope", scope)
        .put("steps", steps)
        .put("required", required)
        .put("index", index)
        .put("completed", completed)
        .put("doneIDs", doneIDs)
        .put("text", text)
        .put("lines", lines)
        .put("checked", checked)
        .put("entries", entries)
        .put("memory", memory)
        .put("journal", journal)
        .object();
}
