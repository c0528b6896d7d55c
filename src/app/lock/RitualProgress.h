#pragma once

#include <optional>
#include <set>
#include <vector>

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

#include "core/journal/DraftJournalPiece.h"
#include "core/records/MorningMemory.h"
#include "core/records/RitualDraft.h"
#include "core/records/RitualResult.h"
#include "core/store/DraftWriter.h"

class LockModel;
class Store;

/// The ritual in progress and its draft on disk: what the steps gathered, the draft started or taken up when
/// a session is raised, each change written in the background, and the writings moved to the journal when
/// the session ends.
class RitualProgress final : public QObject
{
    Q_OBJECT

public:
    /// Reads the session's fields from `model` and tells it when a save failed; both must outlive it.
    RitualProgress(Store& store, LockModel& model, QObject* parent = nullptr);

    std::vector<RitualResult::Entry>& entries() { return m_entries; }

    std::vector<MorningMemory::Entry>& memoryEntries() { return m_memoryEntries; }

    std::vector<DraftJournalPiece>& journalPieces() { return m_journalPieces; }

    const std::optional<RitualDraft>& draft() const { return m_draft; }

    /// Forgets everything of the session before: a new one is being raised.
    void clear();

    /// Takes up the saved draft of the same run (`scope`, the model's day and steps) when it can go on, and
    /// fills the model and the gathered lists from it; otherwise starts a new draft, after the older one's
    /// writings are safe in the journal, and saves it.
    void start(const QString& scope, const QDateTime& startedAt);

    /// Saves the ritual in progress in the background; values given take precedence over the model's own.
    /// A test run, a preview or a session without a draft saves nothing.
    void save(const std::optional<QString>& text,
              const std::optional<QStringList>& lines,
              const std::optional<std::set<qint64>>& checked);

    /// The ritual starts again on `restarted`, whose writings are already in the journal: nothing gathered is
    /// kept, and the archived pieces are never written to the journal a second time.
    void restart(RitualDraft restarted);

    /// Replaces the draft without saving it (the throw-away recovery check).
    void setDraft(RitualDraft draft) { m_draft = std::move(draft); }

    /// The session ended with a record: its writings go to the journal (the unfinished one too unless the
    /// ritual was completed) and the draft file is removed once they are there.
    void moveToJournal(bool completed);

private:
    void onCheckpointed(const DraftCheckpoint::Outcome& outcome);
    /// The saved checklist marks that fall within the current step's items.
    std::set<qint64> checklistMarks(const std::set<qint64>& marks) const;

    Store& m_store;
    LockModel& m_model;
    std::vector<RitualResult::Entry> m_entries;
    std::vector<MorningMemory::Entry> m_memoryEntries;
    std::vector<DraftJournalPiece> m_journalPieces;
    std::optional<RitualDraft> m_draft;
    /// An older ritual's draft whose writings could not reach the journal yet: the next save does it first.
    std::optional<RitualDraft> m_archiveBeforeSaving;
    /// The pieces last written to the journal; none: the journal has not been written this session.
    std::optional<std::vector<DraftJournalPiece>> m_journaledPieces;
};
