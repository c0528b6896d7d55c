#include <QFile>

#include "core/journal/JournalText.h"
#include "core/json/Json.h"
#include "core/store/Store.h"
#include "core/store/StoreFiles.h"
#include "core/store/TextFile.h"
#include "core/time/Calendar.h"

// The ritual in progress, the journal and the emergency log.

std::optional<RitualDraft> Store::loadRitualDraft() const
{
    waitForDraftWriter();
    return readRitualDraft();
}

std::optional<RitualDraft> Store::readRitualDraft() const
{
    StoreFiles::Read<RitualDraft> read =
        StoreFiles::read<RitualDraft>(filePath(ritualDraftFile), m_sealKey, unsealedSaves(ritualDraftFile));
    // A draft edited by hand must not resume a ritual: it could skip steps.
    if (read.tampered) {
        return std::nullopt;
    }
    return std::move(read.value);
}

bool Store::saveRitualDraft(const RitualDraft& draft)
{
    waitForDraftWriter();
    return writeRitualDraft(draft);
}

bool Store::writeRitualDraft(const RitualDraft& draft)
{
    // The write's own result is not enough: a refused write still counts when the disk already holds this
    // very state, and a write that failed half-way may have left it readable or not.
    static_cast<void>(writeSealed(StoreFiles::encode(Json::encode(draft)), ritualDraftFile));
    const std::optional<RitualDraft> back = readRitualDraft();
    return back && back->revision == draft.revision;
}

std::optional<RitualDraft> Store::restarting(const RitualDraft& draft, const QDateTime& at)
{
    const std::optional<RitualDraft> onDisk = loadRitualDraft();
    if (!onDisk || onDisk->revision != draft.revision) {
        return std::nullopt;
    }
    if (!journalDraft(draft, true)) {
        return std::nullopt;
    }
    RitualDraft restarted = RitualDraft::make(draft.day, draft.scope, draft.steps, draft.required, at);
    if (!saveRitualDraft(restarted)) {
        return std::nullopt;
    }
    return restarted;
}

bool Store::journalDraft(const RitualDraft& draft, bool includeUnfinished)
{
    // The writer's journal results come first: this one is newer.
    collectCheckpoints(true);
    const std::optional<bool> written = writeDraftJournal(draft, includeUnfinished);
    if (written) {
        setJournalWriteFailed(!*written);
    }
    return written.value_or(true);
}

std::optional<bool> Store::writeDraftJournal(const RitualDraft& draft, bool includeUnfinished)
{
    std::vector<DraftJournalPiece> pieces = draft.journal;
    if (includeUnfinished) {
        if (std::optional<DraftJournalPiece> unfinished = draft.unfinished()) {
            pieces.push_back(std::move(*unfinished));
        }
    }
    const QString path = journalPath();
    const Result<QString, TextFile::ReadError> current = TextFile::read(path);
    if (!current && current.error() != TextFile::ReadError::missing) {
        // A journal that cannot be read is never overwritten; the caller keeps the draft.
        return false;
    }
    const QString text = current.value_or(JournalText::header());
    const QString next = JournalText::journalText(text, draft.session, draft.day, pieces);
    if (next == text) {
        return std::nullopt;
    }
    // The journal is one of the files a cloud restore replaces; a change made meanwhile would be undone by
    // its recovery.
    return !StoreFiles::restorePending(m_directory) && TextFile::replace(path, next.toUtf8());
}

void Store::checkpointLater(DraftCheckpoint checkpoint)
{
    if (!m_draftWriter) {
        m_draftWriter = std::make_unique<DraftWriter>(
            [this](const DraftCheckpoint& given) { return writeCheckpoint(given); });
        connect(m_draftWriter.get(), &DraftWriter::finished, this, [this] {
            collectCheckpoints(false);
            tellCheckpoints();
        });
    }
    m_draftWriter->submit(std::move(checkpoint));
}

void Store::waitForCheckpoints()
{
    collectCheckpoints(true);
    tellCheckpoints();
}

void Store::waitForDraftWriter() const
{
    if (m_draftWriter && !m_draftWriter->onWriterThread()) {
        m_draftWriter->waitUntilIdle();
    }
}

void Store::collectCheckpoints(bool wait)
{
    if (!m_draftWriter || m_draftWriter->onWriterThread()) {
        return;
    }
    if (wait) {
        m_draftWriter->waitUntilIdle();
    }
    for (DraftCheckpoint::Outcome& outcome : m_draftWriter->takeOutcomes()) {
        if (outcome.journalWritten) {
            setJournalWriteFailed(!*outcome.journalWritten);
        }
        m_untoldCheckpoints.push_back(std::move(outcome));
    }
}

void Store::tellCheckpoints()
{
    for (const DraftCheckpoint::Outcome& outcome : std::exchange(m_untoldCheckpoints, {})) {
        emit draftCheckpointed(outcome);
    }
}

DraftCheckpoint::Outcome Store::writeCheckpoint(const DraftCheckpoint& checkpoint)
{
    if (m_beforeCheckpointWrite) {
        m_beforeCheckpointWrite();
    }
    DraftCheckpoint::Outcome outcome;
    outcome.draft = checkpoint.draft;
    const auto journal = [&](const RitualDraft& draft, bool includeUnfinished) {
        const std::optional<bool> written = writeDraftJournal(draft, includeUnfinished);
        if (written) {
            outcome.journalWritten = written;
        }
        return written.value_or(true);
    };
    if (checkpoint.archiveFirst) {
        outcome.archived = journal(*checkpoint.archiveFirst, true);
        if (!outcome.archived) {
            return outcome;
        }
    }
    outcome.saved = writeRitualDraft(checkpoint.draft);
    if (!outcome.saved) {
        return outcome;
    }
    if (checkpoint.journal) {
        outcome.journaled = journal(checkpoint.draft, false);
        if (!outcome.journaled) {
            return outcome;
        }
    }
    outcome.complete = true;
    return outcome;
}

void Store::clearRitualDraft()
{
    waitForDraftWriter();
    if (pendingLocalWrites()) {
        return;
    }
    const QString main = filePath(ritualDraftFile);
    const QString backup = StoreFiles::backupPath(main);
    for (const QString& path : {main, StoreFiles::sealPath(main), backup, StoreFiles::sealPath(backup)}) {
        QFile::remove(path);
    }
}

QString Store::journalPath() const
{
    return filePath(journalFile);
}

QString Store::emergencyLogPath() const
{
    return filePath(emergencyLogFile);
}

bool Store::appendJournal(const QString& title, const QString& text, const QDateTime& at)
{
    collectCheckpoints(true);
    const bool added = append(JournalText::noteSection(title, text, at, Calendar(homeZone())), journalPath());
    setJournalWriteFailed(!added);
    return added;
}

bool Store::logEmergency(const QDateTime& at)
{
    return append(tr("%1 code de secours utilisé").arg(Json::isoDate(at)) + QLatin1Char('\n'),
                  emergencyLogPath());
}

bool Store::append(const QString& text, const QString& path)
{
    if (m_cloudRecoveryBlocked || StoreFiles::restorePending(m_directory)) {
        return false;
    }
    // A file that is not text (cut off inside a character, say) would swallow the new line into its
    // broken end: nothing is added to it, and the failure is told at once.
    const Result<QString, TextFile::ReadError> current = TextFile::read(path);
    if (!current && current.error() != TextFile::ReadError::missing) {
        return false;
    }
    return TextFile::append(path, text.toUtf8());
}
