/*
 * Takes one journal path through a fixed series of states and asks the given reader what it sees
 * after each change. The path is first absent, then holds a text, invalid bytes, a directory and a
 * text again. The order matters, because each state is made from the one before. The entry point
 * supplies a fresh folder, adds whether the series was completed, and removes the folder.
 */
#include "app/selfcheck/JourneyDataChecks.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QUuid>

using namespace Qt::Literals::StringLiterals;

namespace {

using JournalOutcome = JournalSource::Reading::Outcome;

// `QSaveFile` replaces the target only on `commit()`. A failed open or short write stops the chain
// before that, leaving the previous file in place.
bool writeJournalFixture(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

bool readsText(const JournalSource::Reading& reading, const QString& text)
{
    return reading.outcome == JournalOutcome::text && reading.text == text;
}

/// The checks in order; false as soon as a fixture step failed.
bool runJournalReads(const QString& folder,
                     const JourneyDataChecks::Reader& read,
                     std::map<QString, bool>& results)
{
    const QString journal = QDir(folder).filePath(u"journal.md"_s);
    results[u"journal_missing_is_first_use"_s] = read(journal).outcome == JournalOutcome::missing;

    if (!writeJournalFixture(journal, u"Écrit conservé"_s.toUtf8())) {
        return false;
    }
    // The accented letters take two bytes each in UTF-8, so a reader that took bytes for
    // characters would fail here.
    results[u"journal_reads_exact_content"_s] = readsText(read(journal), u"Écrit conservé"_s);

    // None of these three bytes can occur in valid UTF-8.
    if (!writeJournalFixture(journal, QByteArray("\xFF\xFE\xFD"))) {
        return false;
    }
    results[u"journal_invalid_encoding_is_not_empty"_s] = read(journal).outcome == JournalOutcome::unreadable;

    // The file must go first, since a directory cannot be made under a name in use.
    if (!QFile::remove(journal) || !QDir().mkdir(journal)) {
        return false;
    }
    results[u"journal_directory_is_not_empty_content"_s] =
        read(journal).outcome == JournalOutcome::unreadable;

    // `rmdir` removes only an empty directory, which this one is unless the reader put something
    // in it.
    if (!QDir().rmdir(journal) || !writeJournalFixture(journal, u"Écrit récupéré"_s.toUtf8())) {
        return false;
    }
    results[u"journal_retry_reads_recovered_content"_s] = readsText(read(journal), u"Écrit récupéré"_s);
    return true;
}

}  // namespace

namespace JourneyDataChecks {

std::map<QString, bool> check(const QString& temporaryRoot, const Reader& reader)
{
    const QString folder = QDir(temporaryRoot)
                               .filePath(QLatin1String(folderPrefix)
                                         + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
    if (!QDir().mkpath(folder)) {
        return {{u"journal_read_fixture_completed"_s, false}};
    }
    std::map<QString, bool> results;
    // Results stored before a failed step stay in the map.
    const bool completed = runJournalReads(folder, reader, results);
    results[u"journal_read_fixture_completed"_s] = completed;
    QDir(folder).removeRecursively();
    return results;
}

}  // namespace JourneyDataChecks
