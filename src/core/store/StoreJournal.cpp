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
    // The write's own result is not enough: a refused write still counts when the disk already holds this
    // very state, and a write that failed half-way may have left it readable or not.
    static_cast<void>(writeSealed(StoreFiles::encode(Json::encode(draft)), ritualDraftFile));
    const std::optional<RitualDraft> back = loadRitualDraft();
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
        setJournalWriteFailed(true);
        return false;
    }
    const QString text = current.value_or(JournalText::header());
    const QString next = JournalText::journalText(text, draft.session, draft.day, pieces);
    if (next == text) {
        return true;
    }
    // The journal is one of the files a cloud restore replaces; a change made meanwhile would be undone by
    // its recovery.
    const bool written = !StoreFiles::restorePending(m_directory) && TextFile::replace(path, next.toUtf8());
    setJournalWriteFailed(!written);
    return written;
}

void Store::clearRitualDraft()
{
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
