/*
 * Runs restore transactions against a real store folder in a temporary directory and checks what
 * is on disk once they complete, fail or are cut short. apply copies the tracked files into a
 * backup folder, has a marker in place before it changes any of them, and removes that marker
 * last. undo puts the backup of the last transaction back, and recover does the same for a marker
 * left behind. The loops rely on Interruption numbering the changes on disk from 0: they stop at
 * 0, 1, 2 and so on until the call completes. The fixture supplies the old files, the incoming
 * ones and an untracked draft that must survive.
 */
#include "core/store/RestoreTransaction.h"

#include <functional>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/store/StoreFiles.h"
#include "support/FileMode.h"

using namespace Qt::StringLiterals;

namespace {

using CloudBackup::Failure;
using RestoreTransaction::Contents;
using RestoreTransaction::Error;
using RestoreTransaction::Fingerprint;
using RestoreTransaction::Interruption;
using Files = std::map<QString, QByteArray>;

// GoogleTest builds a new fixture for each test, so no store, marker or undo record carries over.
// Loops inside one test have to call resetStore themselves.
class RestoreTransactionTest : public ::testing::Test
{
protected:
    // Only the empty folder is made here; a test that needs the old files calls putOld or
    // resetStore, because some start from an empty store.
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(store())); }

    QString store() const { return root.path() + u"/Zelmar"_s; }

    QString path(const QString& name) const { return store() + QLatin1Char('/') + name; }

    QString markerPath() const { return path(QLatin1String(StoreFiles::pendingRestoreName)); }

    QString lastPath() const { return path(QLatin1String(RestoreTransaction::lastName)); }

    QString historyPath() const { return path(QLatin1String(RestoreTransaction::historyName)); }

    // A mode of -1 means that nothing is at the path. The marker counts by being there, whatever
    // its content.
    bool pending() const { return FileMode::of(markerPath()) != -1; }

    // The tracked files that exist, with their bytes.
    Files tracked() const
    {
        // QFileInfo::exists follows links, so a dangling link is left out of the map, while a link
        // to a readable file appears with the bytes of its target.
        Files files;
        for (const QLatin1String name : RestoreTransaction::names) {
            if (QFileInfo::exists(path(name))) {
                files[name] = FileMode::readFile(path(name));
            }
        }
        return files;
    }

    QStringList backups() const
    {
        // Sorted by name, not by age, so front() identifies a particular transaction only while
        // there is a single folder.
        return QDir(historyPath()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    }

    // A store as a restore finds it, with one file that no transaction may touch.
    void putOld()
    {
        // A failed ASSERT returns from this helper only; the calling test carries on with the
        // failure recorded.
        for (const auto& [name, bytes] : old) {
            ASSERT_TRUE(FileMode::writeFile(path(name), bytes));
        }
        ASSERT_TRUE(FileMode::writeFile(path(u"ritual-draft.json"_s), draft));
    }

    // A fresh store holding the old files.
    void resetStore()
    {
        // Removing the whole folder also drops the history, the marker and the undo record, which
        // would otherwise influence the next round of a loop.
        ASSERT_TRUE(QDir(store()).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(store()));
        putOld();
    }

    // What a completed transaction of `incoming` leaves.
    Files expectedNew() const
    {
        // With the data below this gives seven files: the six old ones, three of them with new
        // bytes, plus usage.json. Files that `incoming` doesn't name keep their old content.
        Files files = old;
        for (const auto& [name, bytes] : incoming) {
            files[name] = bytes;
        }
        return files;
    }

    bool draftUntouched() const { return FileMode::readFile(path(u"ritual-draft.json"_s)) == draft; }

    // How many changes on disk a complete transaction of `incoming` makes on a fresh store.
    int changesOfApply()
    {
        // Observing lets the transaction run to its end. Changes are numbered from 0, so if the
        // last one reported is 14 the count is 15.
        int changes = 0;
        const Interruption count = Interruption::observing([&](int change) { changes = change + 1; });
        // EXPECT rather than ASSERT, because ASSERT can't be used in a function that returns a
        // value.
        EXPECT_TRUE(RestoreTransaction::apply(incoming, store(), {}, count));
        // Takes away the results of the counting run, so the caller can repeat the same
        // transaction from the same files and get the same number of changes.
        resetStore();
        return changes;
    }

    // Leaves the store as a crash just before the marker's removal does: every new file written, the undo
    // record too, the marker still there.
    void crashBeforeTheEnd()
    {
        // The store must already hold the old files, since the count depends on how many there are
        // to copy. With 15 changes the crash is set at number 14, the last one. The counting run's
        // backup is wiped, so exactly one folder is left in the history.
        const int changes = changesOfApply();
        ASSERT_FALSE(RestoreTransaction::apply(incoming, store(), {}, Interruption::crashAt(changes - 1)));
        ASSERT_TRUE(pending());
        ASSERT_EQ(tracked(), expectedNew());
    }

    // The store is a subfolder of this directory, which leaves room beside it for files and links
    // that lie outside the store. The directory is deleted with the fixture.
    QTemporaryDir root;
    // config.json.sig, state.json and secours.log have no counterpart in `incoming`, so they show
    // that apply leaves unnamed tracked files alone.
    const Files old = {
        {u"config.json"_s, "{\n    \"v\": 1\n}\n"},
        {u"config.backup.json"_s, "{\n    \"v\": 1\n}\n"},
        {u"config.json.sig"_s, "1111"},
        {u"state.json"_s, "{\n    \"jour\": \"2026-03-07\"\n}\n"},
        {u"journal.md"_s, "## 7 mars\n\nCalme.\n"},
        {u"secours.log"_s, "2026-03-01T06:00:00Z\n"},
    };
    // Three entries overwrite old files and usage.json is new, so going back means deleting a file
    // as well as rewriting some.
    const Contents incoming = {
        {u"config.json"_s, "{\n    \"v\": 2\n}\n"},
        {u"config.backup.json"_s, "{\n    \"v\": 2\n}\n"},
        {u"journal.md"_s, "## 7 mars\n\nCalme.\n\n## 8 mars\n\nVent.\n"},
        {u"usage.json"_s, "{\n}\n"},
    };
    const QByteArray draft = "{\"step\": 2}";
};

TEST_F(RestoreTransactionTest, FingerprintHashesTheTrackedFilesThatExist)
{
    ASSERT_EQ(RestoreTransaction::names.size(), 12U);
    EXPECT_EQ(RestoreTransaction::names.front(), "config.json"_L1);
    EXPECT_EQ(RestoreTransaction::names.back(), "secours.log"_L1);
    EXPECT_EQ(RestoreTransaction::hash(""),
              u"e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"_s);

    // An empty store and a missing one both give an empty fingerprint, not an error.
    EXPECT_EQ(RestoreTransaction::fingerprint(store()), Fingerprint{});
    EXPECT_EQ(RestoreTransaction::fingerprint(root.path() + u"/absent"_s), Fingerprint{});
    putOld();
    const Result<Fingerprint, Error> before = RestoreTransaction::fingerprint(store());
    ASSERT_TRUE(before);
    Fingerprint expected;
    for (const auto& [name, bytes] : old) {
        // Computed from the bytes in memory, so the expectation doesn't depend on the fingerprint
        // code reading the disk.
        expected[name] = RestoreTransaction::hash(bytes);
    }
    EXPECT_EQ(*before, expected);

    // One byte more in the journal changes its entry and only that one.
    ASSERT_TRUE(FileMode::writeFile(path(u"journal.md"_s), old.at(u"journal.md"_s) + '\n'));
    const Result<Fingerprint, Error> after = RestoreTransaction::fingerprint(store());
    ASSERT_TRUE(after);
    EXPECT_NE(after->at(u"journal.md"_s), before->at(u"journal.md"_s));
    // Only the journal's entry is taken over from the new result; the comparison that follows
    // therefore fails if another entry moved.
    expected[u"journal.md"_s] = after->at(u"journal.md"_s);
    EXPECT_EQ(*after, expected);

    // A link that stays in the store directory is followed, and so is a link to the directory itself.
    ASSERT_TRUE(FileMode::writeFile(path(u"usage-real"_s), "x"));
    ASSERT_TRUE(FileMode::link(u"usage-real"_s, path(u"usage.json"_s)));
    expected[u"usage.json"_s] = RestoreTransaction::hash("x");
    EXPECT_EQ(RestoreTransaction::fingerprint(store()), expected);
    ASSERT_TRUE(FileMode::link(store(), root.path() + u"/Linked"_s));
    EXPECT_EQ(RestoreTransaction::fingerprint(root.path() + u"/Linked"_s), expected);
}

TEST_F(RestoreTransactionTest, TrackedFileLeadingOutOfTheStoreIsRefused)
{
    putOld();
    const QString outside = root.path() + u"/outside.json"_s;
    ASSERT_TRUE(FileMode::writeFile(outside, "dehors"));
    // Leaves an undo record behind. Without one, undo would be refused with Failure::changed and
    // the link would not be what is tested.
    ASSERT_TRUE(RestoreTransaction::apply({{u"secours.log"_s, "x\n"}}, store()));

    struct Case
    {
        const char* name;
        QString target;
    };

    // A relative target is resolved from the folder that holds the link, so ../outside.json also
    // ends at the outside file. The dangling link has no target to read, yet must be refused as
    // well.
    const Case cases[] = {
        {"absolute link", outside},
        {"relative link climbing out", u"../outside.json"_s},
        {"dangling link", root.path() + u"/missing.json"_s},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Removes the link of the previous round, not its target. In the first round there is
        // nothing to remove, so the result is ignored.
        QFile::remove(path(u"usage.backup.json"_s));
        ASSERT_TRUE(FileMode::link(test.target, path(u"usage.backup.json"_s)));
        const Files before = tracked();

        EXPECT_EQ(RestoreTransaction::fingerprint(store()).error(), Error{Failure::unsafePath});
        EXPECT_EQ(RestoreTransaction::apply(incoming, store()).error(), Error{Failure::unsafePath});
        EXPECT_FALSE(RestoreTransaction::canUndo(store()));
        // undo gives the reason, whereas canUndo only answers false for the same store.
        EXPECT_EQ(RestoreTransaction::undo(store()).error(), Error{Failure::unsafePath});
        // The refusal comes before the marker is written, so the store isn't left blocked.
        EXPECT_FALSE(pending());
        EXPECT_EQ(tracked(), before);
        EXPECT_EQ(FileMode::readFile(outside), "dehors");
    }
}

TEST_F(RestoreTransactionTest, ApplyReplacesTheGivenFilesAndUndoPutsBackEveryTrackedFile)
{
    // With a mask of 0 the system strips no permission bits, so the 0600 and 0700 checked below
    // must come from the modes the code asks for.
    const FileMode::Umask mask(0);
    putOld();
    const Files before = tracked();

    const Result<QString, Error> folder = RestoreTransaction::apply(incoming, store());
    ASSERT_TRUE(folder);
    EXPECT_EQ(tracked(), expectedNew());
    EXPECT_FALSE(pending());
    EXPECT_TRUE(draftUntouched());
    ASSERT_EQ(backups().size(), 1);
    // apply returns the full path of the backup folder, while the undo record checked below holds
    // just its name.
    EXPECT_EQ(*folder, historyPath() + QLatin1Char('/') + backups().front());
    EXPECT_EQ(backups().front(), backups().front().toUpper());

    // The backup holds every tracked file that existed, byte for byte, and its inventory lists them.
    Fingerprint listed;
    // `before` was read ahead of the transaction, so a copy made after the new files were written
    // would show up here.
    for (const auto& [name, bytes] : before) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(FileMode::readFile(*folder + QLatin1Char('/') + name), bytes);
        EXPECT_EQ(FileMode::of(*folder + QLatin1Char('/') + name), 0600);
        listed[name] = RestoreTransaction::hash(bytes);
    }
    const QJsonObject inventory =
        QJsonDocument::fromJson(FileMode::readFile(*folder + u"/inventory.json"_s)).object();
    EXPECT_EQ(Json::decode<Fingerprint>(inventory.value("hashes"_L1)), listed);
    const QJsonObject record = QJsonDocument::fromJson(FileMode::readFile(lastPath())).object();
    EXPECT_EQ(record.value("backup"_L1).toString(), backups().front());
    EXPECT_EQ(FileMode::of(historyPath()), 0700);
    EXPECT_EQ(FileMode::of(*folder), 0700);
    EXPECT_EQ(FileMode::of(path(u"usage.json"_s)), 0600);
    EXPECT_EQ(FileMode::of(lastPath()), 0600);

    EXPECT_TRUE(RestoreTransaction::canUndo(store()));
    ASSERT_TRUE(RestoreTransaction::undo(store()));
    EXPECT_EQ(tracked(), before);
    // usage.json did not exist before the restore, so undo has to delete it rather than write it.
    EXPECT_FALSE(QFile::exists(path(u"usage.json"_s)));
    EXPECT_FALSE(QFile::exists(lastPath()));
    EXPECT_FALSE(pending());
    EXPECT_TRUE(draftUntouched());
    EXPECT_FALSE(RestoreTransaction::canUndo(store()));
    // The first undo removed its record, and a missing record is reported as changed.
    EXPECT_EQ(RestoreTransaction::undo(store()).error(), Error{Failure::changed});
    EXPECT_EQ(tracked(), before);
}

TEST_F(RestoreTransactionTest, EachTransactionKeepsItsOwnBackupFolder)
{
    // From an empty store: nothing to copy, and an undo removes every file the transaction made.
    ASSERT_TRUE(RestoreTransaction::apply(incoming, store()));
    const QJsonObject inventory =
        QJsonDocument::fromJson(
            FileMode::readFile(historyPath() + QLatin1Char('/') + backups().front() + u"/inventory.json"_s))
            .object();
    // An empty inventory must still be written as an object; the next check alone would also pass
    // if the key were missing, because toObject() then gives an empty object.
    EXPECT_TRUE(inventory.value("hashes"_L1).isObject());
    EXPECT_TRUE(inventory.value("hashes"_L1).toObject().isEmpty());
    ASSERT_TRUE(RestoreTransaction::undo(store()));
    EXPECT_EQ(tracked(), Files{});

    ASSERT_TRUE(RestoreTransaction::apply(incoming, store()));
    const Result<QString, Error> second = RestoreTransaction::apply({{u"secours.log"_s, "x\n"}}, store());
    ASSERT_TRUE(second);
    // Three applies and one undo leave three folders: undo neither deletes the backup it used nor
    // adds one.
    EXPECT_EQ(backups().size(), 3);
    const QJsonObject record = QJsonDocument::fromJson(FileMode::readFile(lastPath())).object();
    EXPECT_EQ(record.value("backup"_L1).toString(), QFileInfo(*second).fileName());

    // Only the last transaction can be undone.
    ASSERT_TRUE(RestoreTransaction::undo(store()));
    // The store was empty before the first restore, so the result is `incoming` alone and not
    // expectedNew(). Undoing the second transaction removes the secours.log it created.
    Files afterFirst(incoming.begin(), incoming.end());
    EXPECT_EQ(tracked(), afterFirst);
    // There is no second step back: the undo record of the first transaction was replaced by that
    // of the second.
    EXPECT_FALSE(RestoreTransaction::canUndo(store()));
}

TEST_F(RestoreTransactionTest, ApplyRefusesUntrackedNamesAndAPendingTransaction)
{
    putOld();
    const Files before = tracked();

    EXPECT_EQ(RestoreTransaction::apply({{u"ritual-draft.json"_s, "{}"}}, store()).error(),
              Error{Failure::invalid});
    // One bad name refuses the whole set, even beside a valid one. Names are checked before
    // anything is made, hence no history folder.
    EXPECT_EQ(
        RestoreTransaction::apply({{u"config.json"_s, "{}"}, {u"../config.json"_s, "{}"}}, store()).error(),
        Error{Failure::invalid});
    EXPECT_FALSE(QFileInfo::exists(historyPath()));

    // The content names no backup; the marker's presence alone is enough to refuse.
    ASSERT_TRUE(FileMode::writeFile(markerPath(), "{}"));
    EXPECT_EQ(RestoreTransaction::apply(incoming, store()).error(), Error{Failure::invalid});
    EXPECT_FALSE(QFileInfo::exists(historyPath()));
    EXPECT_EQ(tracked(), before);
    EXPECT_TRUE(draftUntouched());
}

TEST_F(RestoreTransactionTest, ApplyStoppedAtAnyPointIsSettledToTheOldFiles)
{
    putOld();
    const Files before = tracked();
    int stops = 0;
    bool sawNewFilesWhilePending = false;
    // If a transaction makes n changes, the rounds 0 to n - 1 stop it and round n completes,
    // because its crash point is never reached. The limit of 100 keeps a transaction that never
    // completes from looping forever.
    for (int at = 0;; ++at) {
        ASSERT_LT(at, 100) << "the transaction never completed";
        SCOPED_TRACE(at);
        resetStore();
        const Result<QString, Error> result =
            RestoreTransaction::apply(incoming, store(), {}, Interruption::crashAt(at));
        if (result) {
            EXPECT_EQ(tracked(), expectedNew());
            break;
        }
        ++stops;
        if (pending()) {
            sawNewFilesWhilePending = sawNewFilesWhilePending || tracked() != before;
            // Nothing but a recovery may touch the store while the marker is there.
            EXPECT_FALSE(StoreFiles::writeBytes("{}", path(u"state.json"_s), std::nullopt));
        } else {
            // Without a marker nothing would be put back later, so up to that point the tracked
            // files must still be the old ones.
            EXPECT_EQ(tracked(), before);
        }

        // Must also succeed where the crash came before the marker, when there is nothing to
        // recover.
        ASSERT_TRUE(RestoreTransaction::recover(store()));
        EXPECT_FALSE(pending());
        EXPECT_EQ(tracked(), before);
        EXPECT_TRUE(draftUntouched());
        EXPECT_FALSE(RestoreTransaction::canUndo(store()));
        // A second recovery finds no marker and succeeds without changing anything.
        EXPECT_TRUE(RestoreTransaction::recover(store()));
        EXPECT_EQ(tracked(), before);
    }
    // There are six old files to copy and four new ones to write. Fewer stops than that would mean
    // that changes slip past the interruption and go untested.
    EXPECT_GE(stops, 10);
    EXPECT_TRUE(sawNewFilesWhilePending);
}

TEST_F(RestoreTransactionTest, ApplyWhoseWriteFailsRollsBackAtOnce)
{
    putOld();
    const Files before = tracked();
    for (int at = 0;; ++at) {
        ASSERT_LT(at, 100) << "the transaction never completed";
        SCOPED_TRACE(at);
        resetStore();
        // Unlike crashAt, failAt lets apply carry on after the failed change, so it must clean up
        // by itself; recover is not called here.
        const Result<QString, Error> result =
            RestoreTransaction::apply(incoming, store(), {}, Interruption::failAt(at));
        if (result) {
            break;
        }
        EXPECT_EQ(result.error(), Error::fileSystem());
        EXPECT_FALSE(pending());
        EXPECT_EQ(tracked(), before);
        EXPECT_TRUE(draftUntouched());
    }
}

TEST_F(RestoreTransactionTest, HookErrorOnTheThirdFileRollsBackTheFirstTwo)
{
    putOld();
    // Gives the store an undo record from an earlier restore, which the failed one must not lose.
    ASSERT_TRUE(RestoreTransaction::apply({{u"secours.log"_s, "x\n"}}, store()));
    const Files before = tracked();
    const QByteArray record = FileMode::readFile(lastPath());

    QStringList seen;
    Files whenThird;
    // Runs before each file is written. The first two calls let the write go ahead; the third
    // notes the files as they are and returns an error.
    const RestoreTransaction::BeforeWrite hook = [&](const QString& name) -> Result<void, Error> {
        seen.append(name);
        if (seen.size() < 3) {
            return {};
        }
        whenThird = tracked();
        return make_unexpected(Error{Failure::invalid});
    };
    // The hook's own error comes back to the caller unchanged.
    EXPECT_EQ(RestoreTransaction::apply(incoming, store(), hook).error(), Error{Failure::invalid});

    // Files are written in name order, with config.backup.json ahead of config.json because b
    // sorts before j. usage.json would be fourth and is never reached.
    EXPECT_EQ(seen, (QStringList{u"config.backup.json"_s, u"config.json"_s, u"journal.md"_s}));
    EXPECT_EQ(whenThird.at(u"config.backup.json"_s), incoming.at(u"config.backup.json"_s));
    EXPECT_EQ(whenThird.at(u"config.json"_s), incoming.at(u"config.json"_s));
    EXPECT_EQ(whenThird.at(u"journal.md"_s), before.at(u"journal.md"_s));
    EXPECT_EQ(tracked(), before);
    EXPECT_FALSE(pending());
    // The earlier restore can still be undone, because its record and the files it left are both
    // back.
    EXPECT_EQ(FileMode::readFile(lastPath()), record);
    EXPECT_TRUE(RestoreTransaction::canUndo(store()));
}

TEST_F(RestoreTransactionTest, FilesChangingDuringTheCopyStopTheTransaction)
{
    putOld();
    // The first change after the backup folder is the first copy: the journal grows while copies are made.
    const Interruption edit = Interruption::observing([&](int change) {
        if (change == 1) {
            FileMode::writeFile(path(u"journal.md"_s), "plus tard\n");
        }
    });
    EXPECT_EQ(RestoreTransaction::apply(incoming, store(), {}, edit).error(), Error{Failure::changed});
    EXPECT_FALSE(pending());
    // The edit made during the copy stays: apply gives up without putting the old journal back
    // over it.
    Files expected = old;
    expected[u"journal.md"_s] = "plus tard\n";
    EXPECT_EQ(tracked(), expected);
    EXPECT_FALSE(QFileInfo::exists(lastPath()));
}

TEST_F(RestoreTransactionTest, UndoStoppedAtAnyPointEndsWithTheOldOrTheNewFiles)
{
    int stops = 0;
    bool sawOld = false;
    bool sawNew = false;
    for (int at = 0;; ++at) {
        ASSERT_LT(at, 100) << "the undo never completed";
        SCOPED_TRACE(at);
        resetStore();
        const Files before = tracked();
        // This apply runs to its end, so the crash points below count the changes of the undo
        // alone.
        ASSERT_TRUE(RestoreTransaction::apply(incoming, store()));
        if (RestoreTransaction::undo(store(), Interruption::crashAt(at))) {
            EXPECT_EQ(tracked(), before);
            break;
        }
        ++stops;
        // The result depends on how far the undo got: it is either finished back to the old files
        // or has not begun, never a mixture.
        ASSERT_TRUE(RestoreTransaction::recover(store()));
        EXPECT_FALSE(pending());
        const Files now = tracked();
        const bool isOld = now == before;
        const bool isNew = now == expectedNew();
        EXPECT_TRUE(isOld || isNew);
        // The undo stays possible only where nothing was undone; once undone, it cannot be done twice.
        EXPECT_EQ(RestoreTransaction::canUndo(store()), isNew);
        sawOld = sawOld || isOld;
        sawNew = sawNew || isNew;
    }
    EXPECT_GE(stops, 3);
    // Both outcomes must occur over the rounds; otherwise the loop would have missed one side of
    // the point where the undo takes hold.
    EXPECT_TRUE(sawOld);
    EXPECT_TRUE(sawNew);
}

TEST_F(RestoreTransactionTest, RecoveryStoppedAtAnyPointCanBeRunAgain)
{
    // The store is still empty here, so the expected files come from the fixture and not from
    // disk.
    const Files before = old;
    for (int at = 0;; ++at) {
        ASSERT_LT(at, 100) << "the recovery never completed";
        SCOPED_TRACE(at);
        resetStore();
        // Needs the reset just above, as it counts the changes from the old files. Each round then
        // starts with a marker and a full backup.
        crashBeforeTheEnd();
        // Stops the recovery itself, which must therefore be able to start over on files it has
        // already partly put back.
        if (RestoreTransaction::recover(store(), Interruption::crashAt(at))) {
            break;
        }
        // The marker goes last, so the store stays blocked until a recovery completes.
        EXPECT_TRUE(pending());
        EXPECT_FALSE(StoreFiles::writeBytes("{}", path(u"state.json"_s), std::nullopt));
        ASSERT_TRUE(RestoreTransaction::recover(store()));
        EXPECT_FALSE(pending());
        EXPECT_EQ(tracked(), before);
    }
    EXPECT_EQ(tracked(), before);
    EXPECT_TRUE(StoreFiles::writeBytes("{}", path(u"state.json"_s), std::nullopt));
}

TEST_F(RestoreTransactionTest, RecoveryRefusesAnUnusableBackupAndKeepsTheMarker)
{
    struct Case
    {
        const char* name;
        // Receives the path of the only backup folder and spoils it, the marker or the history
        // folder after the crash.
        std::function<void(const QString& backup)> damage;
        Failure failure;
    };

    const Case cases[] = {
        {"marker is not JSON",
         [&](const QString&) { FileMode::writeFile(markerPath(), "{"); },
         Failure::invalid},
        {"backup name is not a UUID",
         [&](const QString&) { FileMode::writeFile(markerPath(), R"({"backup":"../../elsewhere"})"); },
         Failure::invalid},
        {"inventory lists an untracked file",
         [&](const QString& backup) {
             // The copies themselves are intact. The name alone must be refused, since
             // ritual-draft.json is not a file a transaction may touch.
             FileMode::writeFile(backup + u"/inventory.json"_s, R"({"hashes":{"ritual-draft.json":"00"}})");
         },
         Failure::invalid},
        {"a copy differs by one byte",
         [&](const QString& backup) {
             // The same length as the real copy, with only the full stop changed, so comparing
             // sizes would not notice it; the hash does.
             FileMode::writeFile(backup + u"/journal.md"_s, "## 7 mars\n\nCalme!\n");
         },
         Failure::changed},
        {"a copy is gone",
         [&](const QString& backup) { QFile::remove(backup + u"/state.json"_s); },
         Failure::changed},
        {"history folder leads elsewhere",
         [&](const QString&) {
             // The moved folder stays complete and readable through the link, so only the check on
             // where the path leads can refuse it.
             QDir().rename(historyPath(), root.path() + u"/elsewhere"_s);
             FileMode::link(root.path() + u"/elsewhere"_s, historyPath());
         },
         Failure::unsafePath},
        {"backup folder leads elsewhere",
         [&](const QString& backup) {
             QDir().rename(backup, root.path() + u"/elsewhere"_s);
             FileMode::link(root.path() + u"/elsewhere"_s, backup);
         },
         Failure::unsafePath},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Clears what an earlier round moved here, since a leftover folder would get in the way of
        // the next rename. It also succeeds when there is nothing to remove.
        ASSERT_TRUE(QDir(root.path() + u"/elsewhere"_s).removeRecursively());
        resetStore();
        crashBeforeTheEnd();
        test.damage(historyPath() + QLatin1Char('/') + backups().front());
        // Read after the damage, because two of the cases rewrite the marker itself.
        const QByteArray marker = FileMode::readFile(markerPath());

        const Result<void, Failure> recovered = RestoreTransaction::recover(store());
        ASSERT_FALSE(recovered);
        EXPECT_EQ(recovered.error(), test.failure);
        EXPECT_EQ(FileMode::readFile(markerPath()), marker);
        // The new files are all still in place, so the backup is checked in full before the first
        // file is put back.
        EXPECT_EQ(tracked(), expectedNew());
        EXPECT_FALSE(StoreFiles::writeBytes("{}", path(u"state.json"_s), std::nullopt));
    }
}

TEST_F(RestoreTransactionTest, UndoRefusedWhenTheStoreOrItsBackupChanged)
{
    struct Case
    {
        const char* name;
        std::function<void(const QString& backup)> change;
        Error error;
        // Whether the tracked files still look undoable: a damaged backup only shows when it is read.
        bool undoable;
    };

    // The first four cases upset what canUndo looks at, the undo record and the tracked files. The
    // last two touch only the backup, so canUndo still says yes and undo finds out on reading it.
    // A damaged copy counts as changed, a missing inventory as a file system error.
    const Case cases[] = {
        {"journal edited",
         [&](const QString&) { FileMode::writeFile(path(u"journal.md"_s), "autre chose\n"); },
         Error{Failure::changed},
         false},
        {"a tracked file added",
         [&](const QString&) { FileMode::writeFile(path(u"state.json.sig"_s), "2222"); },
         Error{Failure::changed},
         false},
        {"undo record unreadable",
         [&](const QString&) { FileMode::writeFile(lastPath(), "pas du JSON"); },
         Error{Failure::changed},
         false},
        {"undo record gone",
         [&](const QString&) { QFile::remove(lastPath()); },
         Error{Failure::changed},
         false},
        {"backup copy damaged",
         [&](const QString& backup) { FileMode::writeFile(backup + u"/config.json"_s, "{}"); },
         Error{Failure::changed},
         true},
        {"backup inventory gone",
         [&](const QString& backup) { QFile::remove(backup + u"/inventory.json"_s); },
         Error::fileSystem(),
         true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        resetStore();
        ASSERT_TRUE(RestoreTransaction::apply(incoming, store()));
        test.change(historyPath() + QLatin1Char('/') + backups().front());
        // Taken after the change, so the check below shows that a refused undo also leaves the
        // user's own edits in place.
        const Files before = tracked();

        EXPECT_EQ(RestoreTransaction::canUndo(store()), test.undoable);
        const Result<void, Error> undone = RestoreTransaction::undo(store());
        ASSERT_FALSE(undone);
        EXPECT_EQ(undone.error(), test.error);
        // Nothing was undone and nothing blocks the store.
        EXPECT_EQ(tracked(), before);
        EXPECT_FALSE(pending());
    }
}

TEST_F(RestoreTransactionTest, FailingDiskLeavesTheMarkerUntilARecoverySucceeds)
{
    // A store folder below a plain file cannot be made: nothing happens, and there is nothing to recover.
    ASSERT_TRUE(FileMode::writeFile(root.path() + u"/file"_s, "x"));
    const QString impossible = root.path() + u"/file/Zelmar"_s;
    EXPECT_EQ(RestoreTransaction::apply(incoming, impossible).error(), Error::fileSystem());
    EXPECT_TRUE(RestoreTransaction::recover(impossible));
    EXPECT_EQ(RestoreTransaction::fingerprint(impossible), Fingerprint{});

    // A folder that appears where a new file goes stops the write, and the rollback cannot remove it.
    putOld();
    const Files before = tracked();
    // usage.json comes last in name order, so the other three files are already written when the
    // obstacle appears. The inner folder keeps usage.json from being empty, and a folder with
    // content can't be removed or replaced like a file.
    const RestoreTransaction::BeforeWrite obstacle = [&](const QString& name) -> Result<void, Error> {
        if (name == u"usage.json"_s) {
            EXPECT_TRUE(QDir().mkpath(path(u"usage.json/inner"_s)));
        }
        return {};
    };
    EXPECT_EQ(RestoreTransaction::apply(incoming, store(), obstacle).error(), Error::fileSystem());
    EXPECT_TRUE(pending());
    EXPECT_FALSE(StoreFiles::writeBytes("{}", path(u"state.json"_s), std::nullopt));
    // Trying again changes nothing while the obstacle is there, and the marker must outlast the
    // failed attempt.
    EXPECT_FALSE(RestoreTransaction::recover(store()));
    EXPECT_TRUE(pending());

    // Once the obstacle is gone the same marker and backup are enough to finish the rollback, and
    // normal writes are accepted again.
    ASSERT_TRUE(QDir(path(u"usage.json"_s)).removeRecursively());
    ASSERT_TRUE(RestoreTransaction::recover(store()));
    EXPECT_FALSE(pending());
    EXPECT_EQ(tracked(), before);
    EXPECT_TRUE(StoreFiles::writeBytes("{}", path(u"state.json"_s), std::nullopt));
}

}  // namespace
