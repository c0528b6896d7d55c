/*
 * Checks how the store keeps a ritual's draft, the text journal and the emergency log on disk.
 * Most tests write through the fixture's store and then compare the raw bytes, modes or a snapshot
 * of the files. Where it matters what a later launch would find, they reopen the store and load
 * the draft again. The draft is sealed and has a backup copy, while the journal is plain text that
 * the user may edit, so refusals are tested as closely as successes. Tests that block writes must
 * unblock them before a later write can succeed.
 */
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "core/journal/JournalText.h"
#include "support/SealedStoreFixture.h"

namespace {

class StoreJournalTest : public SealedStoreFixture
{
protected:
    /// A morning run interrupted at its second step, two writings already done.
    static RitualDraft interrupted()
    {
        // Held in a variable because its id is needed again below, for the finished steps and for
        // the memory entry.
        Step write = Step::make(StepKind::write, QStringLiteral("Intention"));
        Step bullets = Step::make(StepKind::bullets, QStringLiteral("Trois choses"));
        RitualDraft draft =
            RitualDraft::make(QStringLiteral("2026-03-07"),
                              QStringLiteral("morning"),
                              {write, Step::make(StepKind::write, QStringLiteral("Gratitude")), bullets},
                              2,
                              QDateTime(QDate(2026, 3, 7), QTime(5, 31, 2), Qt::UTC));
        // Counted from 0, so the run stands at the bullets, with both writings behind it.
        draft.index = 2;
        draft.completed = 2;
        // The second writing was made inside the list, so its id can only be fetched from the
        // draft's own steps.
        draft.doneIDs = {write.id, draft.steps[1].id};
        // The blank entry in the middle matters: the journal is later expected to list the two
        // filled lines and nothing for this one.
        draft.lines = {QStringLiteral("Appeler Léa"), QString(), QStringLiteral("Courir 🏃")};
        draft.checked = {0};
        draft.memory = {MorningMemory::Entry::make(write.id, StepKind::write, QStringLiteral("Calme"), {})};
        // Finished pieces only, numbered like the first two steps. The bullets have no piece here;
        // unfinished() builds theirs from the lines.
        draft.journal = {{0, QStringLiteral("Intention"), QStringLiteral("Rester calme.\n")},
                         {1, QStringLiteral("Gratitude"), QStringLiteral("  Le café, le soleil.  ")}};
        return draft;
    }

    /// The same run one keystroke later.
    static RitualDraft typedOn(RitualDraft draft, const QString& line)
    {
        // A changed draft needs a new revision, since tests rely on the store telling it apart
        // from the one on disk. The draft is taken by value, so the caller's copy keeps its old
        // revision.
        draft.revision = QUuid::createUuid();
        draft.lines.append(line);
        return draft;
    }

    // Gives the journal's bytes undecoded, so that line ends, a byte-order mark or invalid text
    // show up in comparisons.
    QByteArray journal() const { return FileMode::readFile(at(Store::journalFile)); }

    // Opens a second store on the same folder whose restore recovery always fails. The fixture's
    // own store is left as it is, so a test can first write with one and then see the other
    // refuse.
    std::unique_ptr<Store> openWithFailedRecovery()
    {
        Store::Setup blocked = setup(directory());
        blocked.sealed = true;
        blocked.recoverRestore = [](const QString&) -> Result<void, CloudBackup::Failure> {
            return make_unexpected(CloudBackup::Failure::changed);
        };
        return open(std::move(blocked));
    }

    // The draft, its backup and the seal of each. Three names are spelled out, so a change to the
    // names on disk makes the tests using this list fail.
    QStringList draftFiles() const
    {
        return {at(Store::ritualDraftFile),
                at("ritual-draft.json.sig"),
                at("ritual-draft.backup.json"),
                at("ritual-draft.backup.json.sig")};
    }
};

TEST_F(StoreJournalTest, ADraftSurvivesTheProcessAndAHalfWrittenFile)
{
    RitualDraft draft = interrupted();
    // A long writing is kept whole.
    draft.text = QString(200000, QLatin1Char('x')) + QStringLiteral(" fin");
    ASSERT_TRUE(store->saveRitualDraft(draft));
    for (const QString& path : draftFiles()) {
        EXPECT_EQ(FileMode::of(path), 0600) << path.toStdString();
    }

    // What the next launch finds, as a crash leaves it.
    EXPECT_EQ(reopen()->loadRitualDraft(), draft);

    // A crash while the next keystroke was written leaves a torn file: the other copy still holds a state.
    const RitualDraft next = typedOn(draft, QStringLiteral("Lire"));
    // This save has to bring both copies up to date. The main file is then cut in half, and the
    // reopened store must still give the new draft, not the one before it.
    ASSERT_TRUE(store->saveRitualDraft(next));
    const QByteArray bytes = FileMode::readFile(at(Store::ritualDraftFile));
    ASSERT_TRUE(FileMode::writeFile(at(Store::ritualDraftFile), bytes.left(bytes.size() / 2)));
    EXPECT_EQ(reopen()->loadRitualDraft(), next);
}

// A well-formed draft put in place without its seal must not let anyone skip steps. Both copies
// are replaced, since an untouched backup would otherwise still supply the real draft.
TEST_F(StoreJournalTest, ADraftEditedByHandIsNotResumed)
{
    const RitualDraft draft = interrupted();
    ASSERT_TRUE(store->saveRitualDraft(draft));
    RitualDraft skipped = draft;
    // With three steps counted from 0, index 3 lies past the last one: the forged draft claims a
    // finished run.
    skipped.index = 3;
    skipped.completed = 3;
    const QByteArray bytes = *StoreFiles::encode(Json::encode(skipped));
    ASSERT_TRUE(FileMode::writeFile(at(Store::ritualDraftFile), bytes));
    ASSERT_TRUE(FileMode::writeFile(at("ritual-draft.backup.json"), bytes));

    EXPECT_FALSE(reopen()->loadRitualDraft());
    // Saving the same revision again cannot count on that file; it rewrites it.
    EXPECT_TRUE(store->saveRitualDraft(draft));
    EXPECT_EQ(store->loadRitualDraft(), draft);

    // A file that is not a draft at all reads as none.
    ASSERT_TRUE(FileMode::writeFile(at(Store::ritualDraftFile), "{\"day\": 3}"));
    // The backup is spoiled too, this time as an empty file, so neither copy can be read as a
    // draft.
    ASSERT_TRUE(FileMode::writeFile(at("ritual-draft.backup.json"), ""));
    EXPECT_FALSE(store->loadRitualDraft());
}

// Saving during a pending restore succeeds only if there is nothing to write. A draft with a new
// revision is refused without touching a file, while the one already on disk counts as saved.
TEST_F(StoreJournalTest, WhileARestoreIsPendingOnlyTheDraftOnDiskCounts)
{
    const RitualDraft draft = interrupted();
    ASSERT_TRUE(store->saveRitualDraft(draft));
    blockWrites();
    const auto before = snapshot();

    EXPECT_FALSE(store->saveRitualDraft(typedOn(draft, QStringLiteral("Lire"))));
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(store->saveRitualDraft(draft));
}

TEST_F(StoreJournalTest, RestartingJournalsTheRunAndStartsItAgain)
{
    const RitualDraft draft = interrupted();
    ASSERT_TRUE(store->saveRitualDraft(draft));
    // The 800 milliseconds check that the start time is cut to whole seconds: 06:30:12.800 becomes
    // 06:30:12, not 06:30:13. This variable hides the fixture's at() for the rest of the test, so
    // the journal is read through journal().
    const QDateTime at = QDateTime(QDate(2026, 3, 7), QTime(6, 30, 12, 800), Qt::UTC);

    const std::optional<RitualDraft> restarted = store->restarting(draft, at);
    ASSERT_TRUE(restarted);
    EXPECT_EQ(restarted->startedAt, QDateTime(QDate(2026, 3, 7), QTime(6, 30, 12), Qt::UTC));
    // The new run gets its own session and revision, while its day, scope, steps and required
    // count carry over and all progress is emptied.
    EXPECT_NE(restarted->session, draft.session);
    EXPECT_NE(restarted->revision, draft.revision);
    EXPECT_EQ(restarted->day, draft.day);
    EXPECT_EQ(restarted->scope, draft.scope);
    EXPECT_EQ(restarted->steps, draft.steps);
    EXPECT_EQ(restarted->required, draft.required);
    EXPECT_EQ(restarted->index, 0);
    EXPECT_EQ(restarted->completed, 0);
    EXPECT_TRUE(restarted->doneIDs.empty());
    EXPECT_TRUE(restarted->lines.isEmpty());
    EXPECT_TRUE(restarted->checked.empty());
    EXPECT_TRUE(restarted->memory.empty());
    EXPECT_TRUE(restarted->journal.empty());
    // The fresh draft has already replaced the old one on disk when restarting() returns.
    EXPECT_EQ(store->loadRitualDraft(), restarted);

    // Everything written so far, the interrupted list included, is in the journal.
    std::vector<DraftJournalPiece> pieces = draft.journal;
    // The unfinished piece goes last, because the journal takes the finished pieces first and the
    // comparison is byte for byte.
    pieces.push_back(*draft.unfinished());
    EXPECT_EQ(journal(),
              JournalText::journalText(JournalText::header(), draft.session, draft.day, pieces).toUtf8());
}

TEST_F(StoreJournalTest, OnlyTheDraftOnDiskCanBeRestarted)
{
    const RitualDraft draft = interrupted();
    ASSERT_TRUE(store->saveRitualDraft(draft));
    const auto before = snapshot();
    // This version was never saved, so its revision is not the one on disk. The refusal must come
    // before anything is written, to the journal or to the draft.
    EXPECT_FALSE(store->restarting(typedOn(draft, QStringLiteral("Lire")), clock));
    EXPECT_EQ(snapshot(), before);

    // Nor can a run whose writing cannot reach the journal.
    ASSERT_TRUE(QDir().mkpath(at(Store::journalFile)));
    EXPECT_FALSE(store->restarting(draft, clock));
    // The old draft must outlive the failed journal write, as it still holds the only copy of the
    // writings.
    EXPECT_EQ(store->loadRitualDraft(), draft);
}

TEST_F(StoreJournalTest, TheJournalGetsEachPieceOnceWithTheExactTextOfItsWriter)
{
    // With no finished pieces and the unfinished step not asked for, the call succeeds but makes
    // no file, not even one holding just the header.
    RitualDraft empty = interrupted();
    empty.journal.clear();
    ASSERT_TRUE(store->journalDraft(empty, false));
    EXPECT_FALSE(QFile::exists(at(Store::journalFile)));

    // With the process mask at 0, nothing is taken away from the mode of a new file, so the 0600
    // checked below must come from the store itself.
    const FileMode::Umask mask(0);
    const RitualDraft draft = interrupted();
    ASSERT_TRUE(store->journalDraft(draft, false));
    const QByteArray first = journal();
    EXPECT_TRUE(first.startsWith("# Zelmar\n"));
    EXPECT_EQ(
        first,
        JournalText::journalText(JournalText::header(), draft.session, draft.day, draft.journal).toUtf8());
    EXPECT_EQ(FileMode::of(at(Store::journalFile)), 0600);

    // Repeating the call with the same draft adds nothing, so a caller may retry without doubling
    // the text.
    ASSERT_TRUE(store->journalDraft(draft, false));
    EXPECT_EQ(journal(), first);

    // The interrupted step's writing comes after the finished pieces, and only when asked for.
    ASSERT_TRUE(store->journalDraft(draft, true));
    // The earlier bytes must remain as a prefix: the new piece is added behind them and nothing is
    // rewritten. The blank middle line of the draft gives no bullet.
    const QByteArray second = journal();
    ASSERT_TRUE(second.startsWith(first));
    EXPECT_TRUE(second.mid(first.size()).contains("- Appeler Léa\n- Courir 🏃\n"));
    ASSERT_TRUE(store->journalDraft(draft, true));
    EXPECT_EQ(journal(), second);
    EXPECT_FALSE(store->journalWriteFailed());
}

// The expected text is built with an empty header, since a journal that already exists gets none.
// In the literal, the letters e and c after the accented character are written as escapes too,
// because a hex escape would otherwise swallow them as further digits.
TEST_F(StoreJournalTest, AJournalEditedByHandKeepsEveryByte)
{
    // A byte-order mark, Windows line ends, a section the user rewrote and no final line end.
    const QByteArray edited =
        QByteArrayLiteral("\xEF\xBB\xBF# Mon journal\r\n\r\n## 2026-03-06 \xE2\x80\x94 Note\r\n\r\n"
                          "R\xC3\xA9\x65\x63rit \xC3\xA0 la main");
    ASSERT_TRUE(FileMode::writeFile(at(Store::journalFile), edited));
    const RitualDraft draft = interrupted();

    ASSERT_TRUE(store->journalDraft(draft, false));
    EXPECT_EQ(journal(),
              edited + JournalText::journalText(QString(), draft.session, draft.day, draft.journal).toUtf8());
}

// The byte E9 is an accented e in Latin-1, but in UTF-8 it must be followed by two continuation
// bytes. Here a line end follows, so the file cannot be decoded and has to stay as it is.
TEST_F(StoreJournalTest, AJournalThatIsNotTextIsNeverOverwritten)
{
    const QByteArray latin1 = QByteArrayLiteral("# Zelmar\n\n## 2026-03-06 - Caf\xE9\n");
    ASSERT_TRUE(FileMode::writeFile(at(Store::journalFile), latin1));
    SignalCount failed(*store, &Store::journalWriteFailedChanged);

    EXPECT_FALSE(store->journalDraft(interrupted(), true));
    EXPECT_EQ(journal(), latin1);
    EXPECT_TRUE(store->journalWriteFailed());
    // One failed write raises the flag once and so signals once.
    EXPECT_EQ(failed.count(), 1);

    // Once the file is text again, the pieces go in and the flag is cleared.
    ASSERT_TRUE(QFile::remove(at(Store::journalFile)));
    EXPECT_TRUE(store->journalDraft(interrupted(), true));
    EXPECT_FALSE(store->journalWriteFailed());
}

TEST_F(StoreJournalTest, TheJournalIsNotChangedWhileARestoreIsPending)
{
    const RitualDraft draft = interrupted();
    blockWrites();
    EXPECT_FALSE(store->journalDraft(draft, false));
    EXPECT_FALSE(QFile::exists(at(Store::journalFile)));
    EXPECT_TRUE(store->journalWriteFailed());

    // The refused call left nothing behind. The same draft is handed over again and its pieces
    // then arrive, so a retry is up to the caller.
    unblockWrites();
    EXPECT_TRUE(store->journalDraft(draft, false));
    EXPECT_TRUE(journal().contains("Rester calme."));
}

TEST_F(StoreJournalTest, LargeWritingsReachTheJournalWhole)
{
    RitualDraft draft = interrupted();
    // Each of these characters takes two bytes in UTF-8, so 3 Mi characters become 6 MiB in the
    // file.
    const QString body = QString(3 * 1024 * 1024, QChar(0x00E9));
    draft.journal = {{0, QStringLiteral("Long"), body}};
    ASSERT_TRUE(store->journalDraft(draft, false));
    EXPECT_EQ(
        journal(),
        JournalText::journalText(JournalText::header(), draft.session, draft.day, draft.journal).toUtf8());
    // Even a piece this large must be recognised as already present; a second copy would show in
    // the size.
    ASSERT_TRUE(store->journalDraft(draft, false));
    EXPECT_EQ(journal().size(),
              JournalText::journalText(JournalText::header(), draft.session, draft.day, draft.journal)
                  .toUtf8()
                  .size());
}

TEST_F(StoreJournalTest, ClearingTheDraftWaitsForOwedSaves)
{
    ASSERT_TRUE(store->saveRitualDraft(interrupted()));
    blockWrites();
    // The refused update leaves a save owed. Lifting the block does not write it, so the draft
    // must stay until retryLocalWrites() has succeeded.
    ASSERT_FALSE(store->update(AppState()));
    unblockWrites();

    store->clearRitualDraft();
    for (const QString& path : draftFiles()) {
        EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
    }

    ASSERT_TRUE(store->retryLocalWrites());
    store->clearRitualDraft();
    for (const QString& path : draftFiles()) {
        EXPECT_FALSE(QFile::exists(path)) << path.toStdString();
    }
    EXPECT_FALSE(store->loadRitualDraft());
    // Clearing again, with the files already gone, must be harmless.
    store->clearRitualDraft();
}

// The date in a note's heading follows the home time zone, not UTC or the machine's. For example,
// 23:30 UTC on 28 March is 00:30 on the 29th at home, one hour ahead. On 29 March, 22:30 UTC is
// 00:30 on the 30th, two hours ahead; with the winter offset it would still be the 29th.
TEST_F(StoreJournalTest, NotesAreDatedOnTheHomeCalendar)
{
    struct Case
    {
        // Shown in the trace when a case fails.
        const char* name;
        // Given in UTC, so the case does not depend on where the test runs.
        QDateTime moment;
        // The date expected in the heading.
        const char* day;
    };

    // Paris moves to summer time on 2026-03-29 at 01:00 UTC.
    const Case cases[] = {
        {"already the next day in the machine's zone",
         QDateTime(QDate(2026, 3, 28), QTime(11, 30), Qt::UTC),
         "2026-03-28"},
        {"before midnight in UTC, after it at home",
         QDateTime(QDate(2026, 3, 28), QTime(23, 30), Qt::UTC),
         "2026-03-29"},
        {"the night of the change", QDateTime(QDate(2026, 3, 29), QTime(1, 30), Qt::UTC), "2026-03-29"},
        {"the first summer midnight", QDateTime(QDate(2026, 3, 29), QTime(22, 30), Qt::UTC), "2026-03-30"},
        {"the last hour of winter", QDateTime(QDate(2026, 10, 24), QTime(23, 30), Qt::UTC), "2026-10-25"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs an empty start, as it compares the whole file. The second half of the
        // condition lets the first case pass, when there is no journal to remove.
        ASSERT_TRUE(QFile::remove(at(Store::journalFile)) || !QFile::exists(at(Store::journalFile)));
        ASSERT_TRUE(
            store->appendJournal(QStringLiteral("Pause de nuit"), QStringLiteral("Fièvre"), c.moment));
        EXPECT_EQ(journal(),
                  QStringLiteral("\n## %1 — Pause de nuit\n\nFièvre\n").arg(QLatin1String(c.day)).toUtf8());
    }
}

TEST_F(StoreJournalTest, NotesAreAppendedTrimmedAfterWhateverIsThere)
{
    const FileMode::Umask mask(0);
    // A note on a missing journal makes it, without the header a ritual's writing would start with.
    ASSERT_TRUE(
        store->appendJournal(QStringLiteral("Pause de nuit"), QStringLiteral("  \tMalade\n \n"), clock));
    EXPECT_EQ(journal(), QByteArrayLiteral("\n## 2026-03-07 — Pause de nuit\n\nMalade\n"));
    EXPECT_EQ(FileMode::of(at(Store::journalFile)), 0600);

    // A last line without its line end does not run into the note.
    const QByteArray edited = journal() + "Ajouté à la main";
    ASSERT_TRUE(FileMode::writeFile(at(Store::journalFile), edited));
    // An empty title and a text of blanks still make a note: the heading with nothing after its
    // dash, an empty line and an empty text. The line break that opens each note is what ends the
    // user's unfinished line.
    ASSERT_TRUE(store->appendJournal(QString(), QStringLiteral(" \n "), clock));
    EXPECT_EQ(journal(), edited + QByteArrayLiteral("\n## 2026-03-07 — \n\n\n"));

    const QString large = QString(1024 * 1024, QLatin1Char('z'));
    ASSERT_TRUE(store->appendJournal(QStringLiteral("Long"), large, clock));
    EXPECT_TRUE(journal().endsWith(QByteArray(large.toUtf8() + '\n')));
    EXPECT_FALSE(store->journalWriteFailed());
}

TEST_F(StoreJournalTest, AJournalThatCannotBeOpenedIsNeverReplacedByANote)
{
    // Something that exists but cannot be opened for appending: a folder holding the user's files.
    ASSERT_TRUE(QDir().mkpath(at(Store::journalFile)));
    // A file inside the folder shows that the failed note neither removed nor emptied it.
    ASSERT_TRUE(FileMode::writeFile(at("journal.md/2025.md"), "# Zelmar\n"));

    EXPECT_FALSE(store->appendJournal(QStringLiteral("Pause de nuit"), QStringLiteral("Malade"), clock));
    EXPECT_TRUE(store->journalWriteFailed());
    EXPECT_TRUE(QFileInfo(at(Store::journalFile)).isDir());
    EXPECT_EQ(FileMode::readFile(at("journal.md/2025.md")), QByteArrayLiteral("# Zelmar\n"));

    // Nor a journal that is a pipe nobody reads: no file takes its place.
    ASSERT_TRUE(QDir(at(Store::journalFile)).removeRecursively());
    ASSERT_EQ(::mkfifo(QFile::encodeName(at(Store::journalFile)).constData(), 0600), 0);
    // A plain open for writing on a pipe waits until someone reads from it. The call must come
    // back with a refusal, so a test that hangs here means the store is waiting on the pipe.
    EXPECT_FALSE(store->appendJournal(QStringLiteral("Pause de nuit"), QStringLiteral("Malade"), clock));
    EXPECT_FALSE(QFileInfo(at(Store::journalFile)).isFile());
    EXPECT_FALSE(store->journalDraft(interrupted(), false));

    ASSERT_TRUE(QFile::remove(at(Store::journalFile)));
    EXPECT_TRUE(store->appendJournal(QStringLiteral("Pause de nuit"), QStringLiteral("Malade"), clock));
    EXPECT_FALSE(store->journalWriteFailed());
}

// Neither a link in place of a file nor a link in place of the whole folder may lead a write
// elsewhere. The linked file must keep both its content and its mode, as setting the journal's
// 0600 through the link would change it as well.
TEST_F(StoreJournalTest, NotesAreNeverWrittenThroughALinkOrIntoAFolderTheStoreRefuses)
{
    const QString other = root.path() + QStringLiteral("/other.txt");
    ASSERT_TRUE(FileMode::writeFile(other, "someone else's\n"));
    ASSERT_TRUE(FileMode::set(other, 0644));
    for (const char* name : {Store::journalFile, Store::emergencyLogFile}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(FileMode::link(other, at(name)));
    }
    EXPECT_FALSE(store->appendJournal(QStringLiteral("Pause de nuit"), QStringLiteral("Malade"), clock));
    EXPECT_TRUE(store->journalWriteFailed());
    EXPECT_FALSE(store->logEmergency(clock));
    EXPECT_EQ(FileMode::readFile(other), QByteArrayLiteral("someone else's\n"));
    EXPECT_EQ(FileMode::of(other), 0644);

    // The store folder itself as a link: settings are refused there, and so are notes.
    const QString moved = root.path() + QStringLiteral("/moved");
    ASSERT_TRUE(QFile::rename(directory(), moved));
    ASSERT_TRUE(FileMode::link(moved, directory()));
    // Removes the links made above, not the file they point to. If they stayed, the last two
    // checks would follow them and find an existing file.
    QFile::remove(moved + QLatin1Char('/') + QLatin1String(Store::journalFile));
    QFile::remove(moved + QLatin1Char('/') + QLatin1String(Store::emergencyLogFile));
    EXPECT_FALSE(store->update(store->config()));
    EXPECT_FALSE(store->appendJournal(QStringLiteral("Pause de nuit"), QStringLiteral("Malade"), clock));
    EXPECT_TRUE(store->journalWriteFailed());
    EXPECT_FALSE(store->logEmergency(clock));
    EXPECT_FALSE(QFileInfo::exists(moved + QLatin1Char('/') + QLatin1String(Store::journalFile)));
    EXPECT_FALSE(QFileInfo::exists(moved + QLatin1Char('/') + QLatin1String(Store::emergencyLogFile)));
}

// The byte C3 opens a two-byte UTF-8 character whose second byte is absent. Adding a note would
// bury that broken character in the middle of the file, so both ways of writing refuse. A missing
// line end alone is no reason to refuse.
TEST_F(StoreJournalTest, AJournalCutOffInsideACharacterTakesNoNote)
{
    const QByteArray cut = QByteArrayLiteral("# Zelmar\nL\xC3");
    ASSERT_TRUE(FileMode::writeFile(at(Store::journalFile), cut));
    EXPECT_FALSE(store->journalDraft(interrupted(), true));
    EXPECT_TRUE(store->journalWriteFailed());
    EXPECT_FALSE(store->appendJournal(QStringLiteral("Pause de nuit"), QStringLiteral("Malade"), clock));
    EXPECT_TRUE(store->journalWriteFailed());
    EXPECT_EQ(FileMode::readFile(at(Store::journalFile)), cut);
}

TEST_F(StoreJournalTest, EmergencyUsesAreLoggedOneLineEach)
{
    const FileMode::Umask mask(0);
    // The extra 900 milliseconds must not move the logged time: 06:30:15.900 is written as
    // 06:30:15.
    ASSERT_TRUE(store->logEmergency(clock.addMSecs(900)));
    EXPECT_EQ(FileMode::readFile(at(Store::emergencyLogFile)),
              QByteArrayLiteral("2026-03-07T06:30:15Z code de secours utilisé\n"));
    EXPECT_EQ(FileMode::of(at(Store::emergencyLogFile)), 0600);

    ASSERT_TRUE(store->logEmergency(clock.addDays(1)));
    EXPECT_EQ(FileMode::readFile(at(Store::emergencyLogFile)),
              QByteArrayLiteral("2026-03-07T06:30:15Z code de secours utilisé\n"
                                "2026-03-08T06:30:15Z code de secours utilisé\n"));
}

TEST_F(StoreJournalTest, NothingIsAppendedWhileARestoreIsPendingOrUnsettled)
{
    // Both files exist before the snapshot is taken, so it would reveal an added line as well as a
    // new file.
    ASSERT_TRUE(store->appendJournal(QStringLiteral("Avant"), QStringLiteral("texte"), clock));
    ASSERT_TRUE(store->logEmergency(clock));
    blockWrites();
    const auto before = snapshot();
    EXPECT_FALSE(store->appendJournal(QStringLiteral("Pendant"), QStringLiteral("texte"), clock));
    EXPECT_FALSE(store->logEmergency(clock));
    EXPECT_EQ(snapshot(), before);
    unblockWrites();

    // The first block is lifted by now, so only the failed recovery can make this second store
    // refuse.
    const auto blocked = openWithFailedRecovery();
    ASSERT_TRUE(blocked->cloudRecoveryBlocked());
    const auto unchanged = snapshot();
    EXPECT_FALSE(blocked->appendJournal(QStringLiteral("Pendant"), QStringLiteral("texte"), clock));
    EXPECT_FALSE(blocked->logEmergency(clock));
    EXPECT_TRUE(blocked->journalWriteFailed());
    EXPECT_EQ(snapshot(), unchanged);
}

}  // namespace
