/*
 * Keeps a ritual's answers on disk while it is in progress and hands its writings to the journal
 * at the end. start() either fills the model from the saved draft or makes a new one, save()
 * copies the model and the gathered lists into a checkpoint that the store writes later, and
 * onCheckpointed() learns what reached the disk. Writings that could not be journaled are carried
 * along until a checkpoint archives them. clear() must come before start() for a new session,
 * since a draft still held would prevent a new one from being made.
 */
#include "app/lock/RitualProgress.h"

#include <QTimeZone>
#include <QUuid>

#include "app/viewmodels/lock/LockModel.h"
#include "core/policy/StepRules.h"
#include "core/store/Store.h"

RitualProgress::RitualProgress(Store& store, LockModel& model, QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_model(model)
{
    connect(&m_store, &Store::draftCheckpointed, this, &RitualProgress::onCheckpointed);
}

void RitualProgress::clear()
{
    m_entries.clear();
    m_memoryEntries.clear();
    m_journalPieces.clear();
    m_journaledPieces.reset();
    m_draft.reset();
    m_archiveBeforeSaving.reset();
}

void RitualProgress::start(const QString& scope, const QDateTime& startedAt)
{
    LockModel& model = m_model;
    const QString day = model.dayKey();
    if (std::optional<RitualDraft> saved = m_store.loadRitualDraft()) {
        // Without a recorded unlock the epoch stands in, which is earlier than any real start. A
        // ritual with 3 of 3 steps done and no unlock since it began therefore still counts as
        // open.
        const QDateTime unlockedAt =
            m_store.state().unlockedAt.value_or(QDateTime::fromSecsSinceEpoch(0, QTimeZone::utc()));
        // A complete ritual whose session never ended is offered again, not archived.
        const bool open = saved->completed < saved->required || unlockedAt < saved->startedAt;
        if (open && saved->canResume(day, scope, model.steps(), model.required())) {
            model.setResumeChoice(true);
            // The index is set before the checklist marks, because checklistMarks() filters them
            // against the model's current step.
            model.setIndex(static_cast<int>(saved->index));
            model.setCompleted(static_cast<int>(saved->completed));
            model.setDoneIDs(saved->doneIDs);
            model.setText(saved->text);
            model.setLines(saved->lines);
            model.setChecked(checklistMarks(saved->checked));
            m_entries = saved->entries;
            m_memoryEntries = saved->memory;
            m_journalPieces = saved->journal;
            model.setResumeNotice(
                tr("Réponses reprises sur cet ordinateur. Les minuteurs et actions externes recommencent."));
            // Assigned last: save() does nothing while there is no draft, so a save set off while
            // the model is being filled cannot write a half-restored state.
            m_draft = std::move(saved);
        } else if (!m_store.journalDraft(*saved, true)) {
            // Its writings must reach the journal before its file is replaced.
            model.setCheckpointFailed(true);
            m_archiveBeforeSaving = std::move(saved);
        }
    }
    if (!m_draft) {
        m_draft = RitualDraft::make(day, scope, model.steps(), model.required(), startedAt);
        // This first save also carries the older draft, if one was kept above, so its writings are
        // archived with it.
        save(std::nullopt, std::nullopt, std::nullopt);
    }
}

void RitualProgress::save(const std::optional<QString>& text,
                          const std::optional<QStringList>& lines,
                          const std::optional<std::set<qint64>>& checked)
{
    const LockModel& model = m_model;
    if (model.isTest() || model.isPreview() || !m_draft) {
        return;
    }
    RitualDraft& draft = *m_draft;
    // A new value at each save, so two snapshots of the same session differ even when their
    // content is equal.
    draft.revision = QUuid::createUuid();
    draft.index = model.index();
    draft.completed = model.completed();
    draft.doneIDs = model.doneIDs();
    // The caller's value wins because it may be newer than what the model holds at that moment.
    draft.text = text.value_or(model.text());
    draft.lines = lines.value_or(model.lines());
    draft.checked = checked.value_or(model.checked());
    draft.entries = m_entries;
    draft.memory = m_memoryEntries;
    draft.journal = m_journalPieces;

    // Written on the store's own thread: typing never waits for the disk.
    DraftCheckpoint checkpoint;
    checkpoint.draft = draft;
    checkpoint.archiveFirst = m_archiveBeforeSaving;
    // The journal is written only when its pieces changed since the last confirmed write, or when
    // none was confirmed yet, so typing in a field alone does not rewrite it.
    checkpoint.journal = !m_journaledPieces || *m_journaledPieces != draft.journal;
    m_store.checkpointLater(std::move(checkpoint));
}

void RitualProgress::restart(RitualDraft restarted)
{
    m_draft = std::move(restarted);
    m_journalPieces.clear();
    // Present and empty: the archived pieces are not written to the journal a second time.
    m_journaledPieces = std::vector<DraftJournalPiece>();
    m_entries.clear();
    m_memoryEntries.clear();
}

// The draft file is cleared only once the journal has taken the writings; on failure it stays for
// the next start(). The draft in memory is dropped either way, so later saves do nothing.
void RitualProgress::moveToJournal(bool completed)
{
    if (m_archiveBeforeSaving && !m_store.journalDraft(*m_archiveBeforeSaving, true)) {
        // The older writings are not in the journal yet: the current draft file keeps everything.
        m_draft.reset();
        return;
    }
    if (m_draft && m_store.journalDraft(*m_draft, !completed)) {
        m_store.clearRitualDraft();
    }
    m_draft.reset();
}

void RitualProgress::onCheckpointed(const DraftCheckpoint::Outcome& outcome)
{
    // Saves finish later, so an outcome may belong to a session that has since been replaced.
    if (!m_draft || outcome.draft.session != m_draft->session) {
        return;  // another ritual's
    }
    if (outcome.archived) {
        m_archiveBeforeSaving.reset();
    }
    if (outcome.journaled) {
        // Taken from the draft that was written, not from the current list: pieces added in the
        // meantime must still count as unwritten.
        m_journaledPieces = outcome.draft.journal;
    }
    m_model.setCheckpointFailed(!outcome.complete);
}

std::set<qint64> RitualProgress::checklistMarks(const std::set<qint64>& marks) const
{
    const std::optional<Step> step = m_model.current();
    if (!step) {
        return {};
    }
    // Saved marks are positions, and the item count bounds them: with 4 items, marks -1, 0, 3 and
    // 4 come back as 0 and 3.
    const qint64 count = StepRules::checklistItems(*step).size();
    std::set<qint64> kept;
    for (const qint64 mark : marks) {
        if (mark >= 0 && mark < count) {
            kept.insert(mark);
        }
    }
    return kept;
}
