/*
 * Runs a cloud restore from end to end on real files. SetUp writes the records of a second machine
 * and makes a snapshot of them; each test then opens a local store with different content, builds
 * a proposal from the snapshot and hands it to restoreCloud. The tests compare fingerprints of the
 * store folder before and after to show what changed, what was undone and what a refusal left
 * alone. The last two make one disk change after another fail, and check that the store settles on
 * a complete set of files.
 */
#include <QDir>
#include <QFile>

#include "core/cloud/CloudBackup.h"
#include "core/cloud/CloudRestore.h"
#include "core/store/RestoreTransaction.h"
#include "core/store/Seal.h"
#include "core/store/StoreFiles.h"
#include "support/StoreFixture.h"

namespace {

// A file that cannot be opened reads as empty, just like an empty one. Two absent files would
// compare equal, so the seals are also checked for not being empty.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Holds two sets of records that can be told apart: the snapshot uses "Là-bas" and 2026-03-01, the
// local store "Ici" and 2026-03-05. Any value found after a restore or an undo thus shows which
// side it came from.
class RestoreCloudTest : public StoreFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        // Another machine's store, and its snapshot.
        const QString phone = root.path() + QStringLiteral("/phone");
        ASSERT_TRUE(QDir().mkpath(phone));
        AppState state;
        state.completedDays = {QStringLiteral("2026-03-01")};
        UsageLog usage;
        usage.add(300, QStringLiteral("firefox"), QStringLiteral("Firefox"), QStringLiteral("2026-03-01"));
        // The records go to disk through the store's own encoder, so the backup reads them as it
        // would the files of a real store.
        ASSERT_TRUE(
            FileMode::writeFile(phone + QStringLiteral("/state.json"), *StoreFiles::encode(state.toJson())));
        ASSERT_TRUE(
            FileMode::writeFile(phone + QStringLiteral("/usage.json"), *StoreFiles::encode(usage.toJson())));
        ASSERT_TRUE(
            FileMode::writeFile(phone + QStringLiteral("/journal.md"), "## 2026-03-01 — Là-bas\nLoin.\n"));
        ASSERT_TRUE(FileMode::writeFile(phone + QStringLiteral("/secours.log"), "2026-03-01 code\n"));
        Config settings;
        settings.enabled = false;
        settings.morningName = QStringLiteral("Là-bas");
        // The settings are passed in as an object, while the other records are read from the
        // folder. A failed assertion in SetUp keeps the test body from running.
        const auto made = CloudBackup::create(phone, settings, root.path() + QStringLiteral("/cloud"), clock);
        ASSERT_TRUE(made.has_value());
        snapshot = *made;
    }

    /// A store with the ritual switched off and something of its own in every record.
    std::unique_ptr<Store> quietStore(const QString& directory = QString())
    {
        Store::Setup sealed = setup(directory);
        sealed.sealed = true;
        auto store = open(std::move(sealed));
        Config config = store->config();
        config.enabled = false;
        config.morningName = QStringLiteral("Ici");
        EXPECT_TRUE(store->update(config));
        AppState state = store->state();
        state.completedDays = {QStringLiteral("2026-03-05")};
        EXPECT_TRUE(store->update(state));
        EXPECT_TRUE(store->appendJournal(QStringLiteral("Note"), QStringLiteral("Ici."), clock));
        EXPECT_TRUE(store->logEmergency(clock));
        return store;
    }

    // Ties the proposal to the store's settings and folder as they are now. Call it after the last
    // change a test makes, because a store that has changed since then refuses the restore. On
    // failure it records an error and returns an empty proposal, so the test can go on.
    CloudRestore proposalFor(const Store& store) const
    {
        auto proposal = CloudRestore::make(snapshot, store.config(), store.directory());
        EXPECT_TRUE(proposal.has_value());
        return proposal.value_or(CloudRestore());
    }

    // The commitment starts seven days before `until`. With the clock plus 3 days it began 4 days
    // ago and still runs; with the clock minus 1 day it began 8 days ago and is over. Every
    // weekday is active, so the day the clock falls on makes no difference.
    void commitUntil(const QDateTime& until)
    {
        Engagement engagement;
        engagement.since = until.addDays(-7);
        engagement.until = until;
        engagement.resetHour = 6;
        engagement.activeWeekdays = {1, 2, 3, 4, 5, 6, 7};
        commit(engagement);
    }

    // A failure yields an empty fingerprint instead of stopping the test. Take it when the files
    // are in the state to be compared, as later writes are not reflected in it.
    static RestoreTransaction::Fingerprint fingerprintOf(const Store& store)
    {
        return RestoreTransaction::fingerprint(store.directory()).value_or(RestoreTransaction::Fingerprint());
    }

    // Result of the backup made in SetUp, from which the proposals of each test are built.
    QString snapshot;
};

// Follows one restore and its undo through memory and disk. Settings are replaced by those of the
// snapshot, while days, usage, journal and emergency log are merged with the local ones.
TEST_F(RestoreCloudTest, RestoresMergedRecordsAndUndoesThem)
{
    const auto store = quietStore();
    // Everything is captured before the restore, both the files and the values in memory, because
    // the undo has to bring back both.
    const RestoreTransaction::Fingerprint before = fingerprintOf(*store);
    const Config config = store->config();
    const AppState state = store->state();
    const UsageLog usage = store->usage();
    const QString journal = QString::fromUtf8(bytesOf(store->journalPath()));
    const QString emergencyLog = QString::fromUtf8(bytesOf(store->emergencyLogPath()));

    ASSERT_TRUE(store->restoreCloud(proposalFor(*store)));
    EXPECT_EQ(store->cloudRestoreRevision(), 1);
    EXPECT_EQ(store->config().morningName, QStringLiteral("Là-bas"));
    // The days of both sides, in date order, with the snapshot's earlier day first.
    EXPECT_EQ(store->state().completedDays,
              (QStringList{QStringLiteral("2026-03-01"), QStringLiteral("2026-03-05")}));
    EXPECT_EQ(store->usage().days.at(QStringLiteral("2026-03-01")).at(QStringLiteral("firefox")), 300);
    // The local journal stays as the unchanged beginning and the snapshot's entry follows it, so
    // no local line is rewritten.
    EXPECT_TRUE(QString::fromUtf8(bytesOf(store->journalPath())).startsWith(journal));
    EXPECT_TRUE(QString::fromUtf8(bytesOf(store->journalPath()))
                    .endsWith(QStringLiteral("## 2026-03-01 — Là-bas\nLoin.\n")));
    EXPECT_EQ(QString::fromUtf8(bytesOf(store->emergencyLogPath())),
              emergencyLog + QStringLiteral("2026-03-01 code\n"));
    // A sealed store: both copies of each record and of its seal hold the same bytes.
    for (const char* name : {Store::configFile, Store::stateFile}) {
        const QString main = file(name);
        EXPECT_EQ(bytesOf(main), bytesOf(StoreFiles::backupPath(main))) << name;
        EXPECT_FALSE(bytesOf(StoreFiles::sealPath(main)).isEmpty()) << name;
        EXPECT_EQ(bytesOf(StoreFiles::sealPath(main)),
                  bytesOf(StoreFiles::sealPath(StoreFiles::backupPath(main))))
            << name;
    }
    // The pending file marks a restore that has not settled; if it were left after a success, the
    // store would count as in need of recovery.
    EXPECT_FALSE(QFile::exists(file(StoreFiles::pendingRestoreName)));

    // What was written reads back sealed, as the next opening will read it.
    const std::optional<SealKey> key =
        Seal::key(LocalSecret(paths.secretsDirectory(), keychain), defaultDirectory(), false);
    ASSERT_TRUE(key.has_value());
    const StoreFiles::Read<Config> settings = StoreFiles::read<Config>(file(Store::configFile), key);
    EXPECT_FALSE(settings.tampered);
    EXPECT_EQ(settings.value->morningName, QStringLiteral("Là-bas"));
    const StoreFiles::Read<AppState> progress = StoreFiles::read<AppState>(file(Store::stateFile), key);
    EXPECT_FALSE(progress.tampered);
    EXPECT_EQ(progress.value, store->state());

    ASSERT_TRUE(store->undoCloudRestore());
    EXPECT_EQ(fingerprintOf(*store), before);
    EXPECT_EQ(store->config(), config);
    EXPECT_EQ(store->state(), state);
    EXPECT_EQ(store->usage(), usage);
    // The revision goes up on the undo as well, from 1 to 2, and does not return to 0. The refused
    // second undo leaves it at 2, because a restore can be undone only once.
    EXPECT_EQ(store->cloudRestoreRevision(), 2);
    EXPECT_FALSE(store->undoCloudRestore());
    EXPECT_EQ(store->cloudRestoreRevision(), 2);
}

// Neither stray line is valid UTF-8: 0xE9 opens a sequence that the newline breaks off, and 0xFF
// does not occur in UTF-8. Decoding and rewriting such a file would replace those bytes, so the
// restore must leave the whole file alone and report its name.
TEST_F(RestoreCloudTest, ALocalFileThatIsNotTextKeepsItsBytes)
{
    const struct
    {
        const char* name;
        const char* file;
        QByteArray stray;
    } cases[] = {
        {"journal with a stray Latin-1 line", Store::journalFile, QByteArray("caf\xe9\n")},
        {"emergency log with a stray byte", Store::emergencyLogFile, QByteArray("\xff\n")},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases use the default folder, so the second must not find the first one's records.
        // The earlier store was already closed at the end of its loop pass.
        QDir(defaultDirectory()).removeRecursively();
        const auto store = quietStore();
        QFile local(file(c.file));
        ASSERT_TRUE(local.open(QIODevice::Append));
        ASSERT_EQ(local.write(c.stray), c.stray.size());
        local.close();
        // Taken after the stray bytes are added and before the proposal is made, so the odd file
        // is part of the state that the proposal covers.
        const QByteArray before = bytesOf(file(c.file));

        ASSERT_TRUE(store->restoreCloud(proposalFor(*store)));
        EXPECT_EQ(bytesOf(file(c.file)), before);
        EXPECT_EQ(store->cloudRestoreKept(), QStringList({QLatin1String(c.file)}));
        // The rest of the snapshot is merged all the same.
        EXPECT_EQ(store->config().morningName, QStringLiteral("Là-bas"));
        // Picks the other of the two text files, which is valid and must still receive the
        // snapshot's line. Wrapping the names compares their text and not the pointers.
        const char* other = QLatin1String(c.file) == QLatin1String(Store::journalFile)
                                ? Store::emergencyLogFile
                                : Store::journalFile;
        EXPECT_TRUE(bytesOf(file(other)).contains("2026-03-01")) << other;
    }
}

// With a credential vault the keys live in the configuration in memory and must not reach the
// settings file. This store is opened without seals.
TEST_F(RestoreCloudTest, KeysStayInMemoryBesideAVault)
{
    auto vault = std::make_shared<FakeVault>();
    Store::Setup with = setup(otherDirectory());
    with.credentialVault = vault;
    auto store = open(std::move(with));
    Config config = store->config();
    config.enabled = false;
    config.anthropicKey = QStringLiteral("clé-locale");
    ASSERT_TRUE(store->update(config));

    CloudRestore proposal = proposalFor(*store);
    // The keys are put into the proposal by hand. The restore still accepts it, since the store
    // itself has not changed since the preview.
    proposal.settings.anthropicKey = QStringLiteral("clé-du-nuage");
    proposal.settings.apiKey = QStringLiteral("jeton");
    ASSERT_TRUE(store->restoreCloud(proposal));
    EXPECT_EQ(store->config().anthropicKey, QStringLiteral("clé-du-nuage"));
    const QString onDisk = QString::fromUtf8(bytesOf(file(otherDirectory(), Store::configFile)));
    // One search covers both the old and the new key, as each begins with "clé".
    EXPECT_FALSE(onDisk.contains(QStringLiteral("clé")));
    EXPECT_FALSE(onDisk.contains(QStringLiteral("jeton")));
    // No seal key on this store: no seal is written.
    EXPECT_FALSE(QFile::exists(file(otherDirectory(), "config.json.sig")));

    ASSERT_TRUE(store->undoCloudRestore());
    // The undo brings back the settings from before, such as the morning name, but the key that
    // came with the restore stays in place.
    EXPECT_EQ(store->config().anthropicKey, QStringLiteral("clé-du-nuage"));
    EXPECT_EQ(store->config().morningName, config.morningName);
}

// Each case changes something between the preview and the restore, then states whether the restore
// may still run. A refused restore must leave both the files and the revision as they were.
TEST_F(RestoreCloudTest, RefusesUnlessTheStoreIsQuietAndUnchanged)
{
    struct Case
    {
        const char* name;
        // Runs once the proposal exists. The two commitment cases ignore the store, because a
        // commitment is kept in a file of its own.
        std::function<void(Store&)> afterPreview;
        bool restores;
    };

    const Case cases[] = {
        {"ritual switched on",
         [](Store& store) {
             Config config = store.config();
             config.enabled = true;
             ASSERT_TRUE(store.update(config));
         },
         false},
        {"settings changed since the preview",
         [](Store& store) {
             Config config = store.config();
             config.morningName = QStringLiteral("Autre chose");
             ASSERT_TRUE(store.update(config));
         },
         false},
        {"journal entry added since the preview",
         [this](Store& store) {
             ASSERT_TRUE(store.appendJournal(QStringLiteral("Plus"), QStringLiteral("x"), clock));
         },
         false},
        {"commitment running", [this](Store&) { commitUntil(clock.addDays(3)); }, false},
        {"commitment over", [this](Store&) { commitUntil(clock.addDays(-1)); }, true},
        {"ritual in progress",
         [this](Store& store) {
             ASSERT_TRUE(store.saveRitualDraft(RitualDraft::make(
                 QStringLiteral("2026-03-07"), QStringLiteral("morning"), {Step::defaultWrite()}, 1, clock)));
         },
         false},
        {"draft whose seal fails counts as none",
         [this](Store& store) {
             ASSERT_TRUE(store.saveRitualDraft(RitualDraft::make(
                 QStringLiteral("2026-03-07"), QStringLiteral("morning"), {Step::defaultWrite()}, 1, clock)));
             const QString draft = file(store.directory(), Store::ritualDraftFile);
             // The draft and its backup both get a wrong seal, so neither copy can count as a
             // ritual in progress.
             for (const QString& copy : {draft, StoreFiles::backupPath(draft)}) {
                 ASSERT_TRUE(FileMode::writeFile(StoreFiles::sealPath(copy), QByteArray(64, '0')));
             }
         },
         true},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The engagement file lies outside the store folders and outlives a case; a commitment
        // still running would make the later cases refuse for the wrong reason.
        QFile::remove(paths.engagementFile());
        // A folder for each case, from case-1 on, so every store starts at revision 0 and without
        // the records of the case before.
        auto store = quietStore(root.path() + QStringLiteral("/case-%1").arg(++number));
        const CloudRestore proposal = proposalFor(*store);
        c.afterPreview(*store);
        // Taken after the change made by the case, so it shows what the restore did and not what
        // the case did.
        const RestoreTransaction::Fingerprint before = fingerprintOf(*store);
        EXPECT_EQ(store->restoreCloud(proposal), c.restores);
        EXPECT_EQ(store->cloudRestoreRevision(), c.restores ? 1 : 0);
        if (!c.restores) {
            EXPECT_EQ(fingerprintOf(*store), before);
        }
    }
    QFile::remove(paths.engagementFile());

    // The undo is refused on the same grounds.
    auto store = quietStore(otherDirectory());
    ASSERT_TRUE(store->restoreCloud(proposalFor(*store)));
    Config config = store->config();
    config.enabled = true;
    ASSERT_TRUE(store->update(config));
    // Switching the ritual on blocks the undo just as it blocks a restore, and the revision stays
    // at 1.
    EXPECT_FALSE(store->undoCloudRestore());
    EXPECT_EQ(store->cloudRestoreRevision(), 1);
}

// Makes the seal key unreadable between two openings of one store, then puts it back. While the
// key cannot be read, both operations must refuse and touch nothing.
TEST_F(RestoreCloudTest, WhileTheSealsAreOffNeitherARestoreNorItsUndoRuns)
{
    const QString directory = otherDirectory();
    // Reopens the records as they are. quietStore would not do here, as it changes the settings
    // and adds entries.
    const auto openSealed = [&] {
        Store::Setup sealed = setup(directory);
        sealed.sealed = true;
        return open(std::move(sealed));
    };
    {
        // The inner block closes the store before the key is moved, so the next opening has to
        // look for the key on disk.
        const auto store = quietStore(directory);
        ASSERT_TRUE(store->restoreCloud(proposalFor(*store)));
    }
    // Follows the layout of LocalSecret: secrets folder, service, account.
    const QString keyFile = paths.secretsDirectory() + QLatin1Char('/') + QLatin1String(Seal::keyService)
                            + QLatin1Char('/') + Seal::account(directory);
    const QString keyAside = keyFile + QStringLiteral(".aside");
    // A folder in place of the key file makes the key unreadable and not merely missing, a
    // difference that LocalSecret reports.
    ASSERT_TRUE(QFile::rename(keyFile, keyAside) && QDir().mkpath(keyFile));
    {
        const auto store = openSealed();
        ASSERT_TRUE(store->sealsOff());
        const RestoreTransaction::Fingerprint before = fingerprintOf(*store);
        EXPECT_FALSE(store->restoreCloud(proposalFor(*store)));
        EXPECT_FALSE(store->undoCloudRestore());
        EXPECT_EQ(fingerprintOf(*store), before);
        EXPECT_FALSE(Store::sealsOffRestoreRefusal().isEmpty());
    }
    ASSERT_TRUE(QDir(keyFile).removeRecursively() && QFile::rename(keyAside, keyFile));
    const auto store = openSealed();
    // With the old key back, the seals written by the first store still match, so nothing was
    // altered or sealed anew in between. The undo is still on offer too, although the store has
    // been closed twice since the restore.
    EXPECT_TRUE(store->tampered().isEmpty());
    EXPECT_TRUE(store->undoCloudRestore());
}

// Each round uses a fresh store and moves the fault one change further. If a restore makes n
// changes, rounds 0 to n-1 are interrupted and round n meets no fault and finishes, which ends the
// loop.
TEST_F(RestoreCloudTest, AnInterruptedRestoreRecoversTheOldFiles)
{
    // Each change on disk fails in turn, once as a failing disk and once as a crash that also stops the
    // rollback; the store then settles at its next opening or on a retry.
    for (const bool crash : {false, true}) {
        bool finished = false;
        // The limit of 200 only keeps the loop from running on if no round finishes; the check
        // after the loop then fails.
        for (int change = 0; !finished && change < 200; ++change) {
            SCOPED_TRACE(testing::Message() << (crash ? "crash" : "failure") << " at change " << change);
            // The folder name joins the mode and the change, so "1-4" is the crash at change 4,
            // and leftovers of one round cannot reach another.
            const QString directory = root.path() + QStringLiteral("/%1-%2").arg(crash).arg(change);
            auto store = quietStore(directory);
            const RestoreTransaction::Fingerprint before = fingerprintOf(*store);
            const CloudRestore proposal = proposalFor(*store);
            const auto interruption = crash ? RestoreTransaction::Interruption::crashAt(change)
                                            : RestoreTransaction::Interruption::failAt(change);
            finished = store->restoreCloud(proposal, interruption);
            if (finished) {
                // Finishing at change 0 would mean that no fault was ever triggered and that the
                // recovery was not tested.
                EXPECT_GT(change, 0);
                EXPECT_NE(fingerprintOf(*store), before);
                break;
            }
            const bool pending = QFile::exists(file(directory, StoreFiles::pendingRestoreName));
            // A rollback that succeeds leaves no pending file and blocks nothing. If the file
            // remains, the store must say that recovery is still due.
            EXPECT_EQ(store->cloudRecoveryBlocked(), pending);
            EXPECT_EQ(store->cloudRestoreRevision(), 0);
            // The values in memory must stay the old ones as well, even before the files have been
            // recovered.
            EXPECT_EQ(store->config().morningName, QStringLiteral("Ici"));
            if (crash) {
                // Closes the store before opening it anew, as a restart after a crash would. The
                // recovery then happens during the opening, without a call to retryCloudRecovery.
                store.reset();
                Store::Setup sealed = setup(directory);
                sealed.sealed = true;
                store = open(std::move(sealed));
            } else if (pending) {
                EXPECT_TRUE(store->retryCloudRecovery());
            }
            EXPECT_FALSE(store->cloudRecoveryBlocked());
            EXPECT_EQ(fingerprintOf(*store), before);
            EXPECT_EQ(store->config().morningName, QStringLiteral("Ici"));
        }
        EXPECT_TRUE(finished);
    }
}

// An undo starts from the restored files, so a crash may settle on either side: the restored state
// or the one before it. A mixture of the two would match neither fingerprint.
TEST_F(RestoreCloudTest, AnInterruptedUndoEndsWithTheOldFilesOrTheNewOnes)
{
    bool finished = false;
    for (int change = 0; !finished && change < 200; ++change) {
        SCOPED_TRACE(testing::Message() << "crash at change " << change);
        const QString directory = root.path() + QStringLiteral("/undo-%1").arg(change);
        auto store = quietStore(directory);
        const RestoreTransaction::Fingerprint before = fingerprintOf(*store);
        ASSERT_TRUE(store->restoreCloud(proposalFor(*store)));
        const RestoreTransaction::Fingerprint restored = fingerprintOf(*store);
        // Succeeds only once `change` lies past the last change that the undo makes, so the fault
        // is not reached.
        finished = store->undoCloudRestore(RestoreTransaction::Interruption::crashAt(change));
        if (finished) {
            EXPECT_EQ(fingerprintOf(*store), before);
            break;
        }
        store.reset();
        Store::Setup sealed = setup(directory);
        sealed.sealed = true;
        // Opening the store settles the interrupted undo, so the fingerprint is taken only
        // afterwards.
        store = open(std::move(sealed));
        EXPECT_FALSE(store->cloudRecoveryBlocked());
        const RestoreTransaction::Fingerprint after = fingerprintOf(*store);
        EXPECT_TRUE(after == before || after == restored);
    }
    EXPECT_TRUE(finished);
}

}  // namespace
