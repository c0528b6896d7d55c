/*
 * Checks what a Store finds, repairs and reports when it is opened on real files: a fresh folder,
 * damaged or hand-edited records, moved or unreadable keys, a restore that did not finish. A test
 * prepares the disk through StoreFiles or FileMode, opens a store, then compares its answers with
 * what is left on disk. Opening itself writes files, so several tests open twice to tell a lasting
 * change from a repeated finding. A finding comes back at each opening until
 * openingReportRecorded() is called. Stores on the default directory are sealed; those on the
 * other directory are not, unless Setup::sealed asks for it.
 */
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

#include "core/connections/LocalCredentials.h"
#include "core/model/SettingsBackup.h"
#include "core/store/Seal.h"
#include "core/store/StoreFiles.h"
#include "support/BoundedChild.h"
#include "support/StoreFixture.h"

namespace {

// Adds to the fixture the two kinds of record these tests need: one whose seal matches its bytes,
// made by seed(), and one whose seal no longer does, made by calling editByHand() after seed().
class StoreOpeningTest : public StoreFixture
{
protected:
    // Looks up the key the store seals with. Keys are filed under the store's directory, so the
    // argument must be the path the store was opened with; an empty one stands for the default
    // directory. A store has to have been opened there first, since that is what creates the key.
    std::optional<SealKey> sealKey(const QString& directory = QString())
    {
        return Seal::key(LocalSecret(paths.secretsDirectory(), keychain),
                         directory.isEmpty() ? defaultDirectory() : directory,
                         false);
    }

    /// A store whose settings and progress were saved once, sealed.
    void seed(const Config& config, const AppState& state)
    {
        {
            // What an earlier opening found is replaced below.
            const auto store = open();
            // A finding left unrecorded would be reported again by the next opening. Tests that
            // seed inside a loop would then see the tampering of the previous case in the current
            // one.
            static_cast<void>(store->openingReportRecorded());
        }
        // Fetched only after the opening above, which makes the key in a fresh directory. The
        // check matters as much as the lookup: writing with an empty key leaves the record
        // unsealed, and the test would start from the wrong state.
        const std::optional<SealKey> key = sealKey();
        ASSERT_TRUE(key);
        ASSERT_TRUE(StoreFiles::write(config, file(Store::configFile), key));
        ASSERT_TRUE(StoreFiles::write(state, file(Store::stateFile), key));
    }

    /// Rewrites both copies of a record by hand, leaving their seals as they were.
    template <typename T>
    void editByHand(const char* name, const T& value)
    {
        // Both copies get the same bytes, so no copy with the saved value remains for an opening
        // to fall back on. The bytes still decode, which makes this an edit and not damage.
        const QByteArray bytes = *StoreFiles::encode(Json::encode(value));
        ASSERT_TRUE(FileMode::writeFile(file(name), bytes));
        ASSERT_TRUE(FileMode::writeFile(StoreFiles::backupPath(file(name)), bytes));
    }

    // The LifeOS destination is filled in so that an opening has no reason to save the settings
    // just to give them one; tests that compare file bytes rely on that. emergencyPerMonth keeps
    // its default, which is 5.
    static Config savedConfig()
    {
        Config config;
        config.why = QStringLiteral("Écrire chaque matin");
        config.emergencyCodeHash = QStringLiteral("hash");
        config.emergencySalt = QStringLiteral("salt");
        config.lifeOSDestinationID = QStringLiteral("3F2504E0-4F89-11D3-9A0C-0305E82C3301");
        return config;
    }

    // Mixes fields that hardening clears from tampered progress (lastUnlockedDay, programsDone,
    // blockPauseUntil) with fields it keeps (completedDays, onboarded), so one comparison with
    // this state shows whether hardening took place.
    static AppState doneToday()
    {
        AppState state;
        state.lastUnlockedDay = QStringLiteral("2026-03-07");
        state.completedDays = {QStringLiteral("2026-03-06"), QStringLiteral("2026-03-07")};
        state.programsDone = {QStringLiteral("soir|2026-03-06")};
        state.blockPauseUntil = QDateTime(QDate(2026, 3, 7), QTime(7, 0), Qt::UTC);
        state.onboarded = true;
        return state;
    }
};

// Nothing is prepared here: the folder, the key and the first settings file must all come from the
// opening itself, and none of that may count as damage or tampering.
TEST_F(StoreOpeningTest, FirstOpeningOfTheDefaultDirectory)
{
    const auto store = open();

    EXPECT_TRUE(QFileInfo(defaultDirectory()).isDir());
    EXPECT_EQ(FileMode::of(defaultDirectory()), 0700);
    EXPECT_TRUE(sealKey().has_value());
    EXPECT_FALSE(store->config().enabled);
    EXPECT_TRUE(store->tampered().isEmpty());
    EXPECT_FALSE(store->recoveredFromDamage());
    EXPECT_FALSE(store->credentialError());
    EXPECT_FALSE(store->cloudRecoveryBlocked());
    EXPECT_FALSE(store->savedAt().has_value());
    EXPECT_EQ(store->state(), AppState());

    // The settings were saved once, to give the LifeOS connection its destination.
    ASSERT_TRUE(store->config().lifeOSDestinationID.has_value());
    // Read back with the key and not through the store, so that an untampered result proves the
    // opening sealed what it saved.
    const StoreFiles::Read<Config> onDisk = StoreFiles::read<Config>(file(Store::configFile), sealKey());
    ASSERT_TRUE(onDisk.value);
    EXPECT_FALSE(onDisk.tampered);
    EXPECT_EQ(onDisk.value->lifeOSDestinationID, store->config().lifeOSDestinationID);
    EXPECT_FALSE(onDisk.value->enabled);
    EXPECT_EQ(FileMode::of(file(Store::configFile)), 0600);

    // The next opening finds exactly these settings and saves nothing new.
    const QByteArray bytes = FileMode::readFile(file(Store::configFile));
    const auto again = open();
    EXPECT_EQ(again->config(), store->config());
    // Identical bytes also show that the destination was kept: an opening that drew a new one
    // would have to write the file again.
    EXPECT_EQ(FileMode::readFile(file(Store::configFile)), bytes);
}

// Settings count as recovered from damage when a main file exists, cannot be used, and no backup
// can stand in for it. The unusable copies are then renamed, not deleted, and the store goes on
// with defaults.
TEST_F(StoreOpeningTest, DamagedSettingsAreSetAsideAndReplacedByFreshOnes)
{
    struct Case
    {
        const char* name;
        std::optional<QByteArray> main;
        std::optional<QByteArray> backup;
        bool recovered;
    };

    // The two samples fail at different stages. This one is cut in the middle of a literal and
    // does not parse; the next parses as JSON but holds text where a boolean is expected, so it
    // fails only when decoded.
    const QByteArray notJson = "{\"enabled\": tr";
    const QByteArray wrongType = R"({"enabled": "oui"})";
    // The third row sets the limit of the rule: with no main file, an unusable backup alone is not
    // reported and stays where it is. The last row shows that an empty main file is damage, unlike
    // an absent one.
    const Case cases[] = {
        {"main not JSON, no backup", notJson, std::nullopt, true},
        {"both copies undecodable", wrongType, notJson, true},
        {"only the backup, not JSON", std::nullopt, notJson, false},
        {"main empty, no backup", QByteArray(), std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The names of set-aside files depend only on the clock's seconds, which are the same for
        // each case. Without this cleaning, the backup set aside by the second case would still be
        // there in the third, which expects none.
        QDir(otherDirectory()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(otherDirectory()));
        const QString main = file(otherDirectory(), Store::configFile);
        const QString backup = StoreFiles::backupPath(main);
        // No value means that the file is not created, while an empty QByteArray creates an empty
        // file. The two lead to different results, so they must not be merged into one check.
        if (c.main) {
            ASSERT_TRUE(FileMode::writeFile(main, *c.main));
        }
        if (c.backup) {
            ASSERT_TRUE(FileMode::writeFile(backup, *c.backup));
        }

        const auto store = open(otherDirectory());

        EXPECT_EQ(store->recoveredFromDamage(), c.recovered);
        EXPECT_FALSE(store->config().enabled);
        EXPECT_TRUE(store->tampered().isEmpty());
        const QString seconds = QString::number(clock.toSecsSinceEpoch());
        const QString mainAside =
            file(otherDirectory(), "config.corrupt-") + seconds + QStringLiteral(".json");
        const QString backupAside =
            file(otherDirectory(), "config.backup.corrupt-") + seconds + QStringLiteral(".json");
        // A row marked as recovered must have a main copy, because it is dereferenced here.
        // Comparing the bytes shows that the damaged content was kept as it was, for instance as
        // config.corrupt-1000.json if the clock stood at 1000 seconds.
        if (c.recovered) {
            EXPECT_EQ(FileMode::readFile(mainAside), *c.main);
            EXPECT_EQ(QFile::exists(backupAside), c.backup.has_value());
            if (c.backup) {
                EXPECT_EQ(FileMode::readFile(backupAside), *c.backup);
            }
        } else {
            EXPECT_FALSE(QFile::exists(mainAside));
            EXPECT_FALSE(QFile::exists(backupAside));
        }
    }
}

// Saving a record leaves a second, equal copy beside it. As long as that copy is good, losing the
// main one is neither tampering nor damage to report, and the settings come back complete.
TEST_F(StoreOpeningTest, TornOrDeletedMainFileFallsBackToTheBackupCopy)
{
    seed(savedConfig(), doneToday());
    const QByteArray bytes = FileMode::readFile(file(Store::configFile));

    struct Case
    {
        const char* name;
        std::function<void()> damage;
    };

    const Case cases[] = {
        {"truncated",
         [&] {
             // Half of a JSON object lacks its closing brace, so the main copy cannot parse and
             // the backup has to serve.
             FileMode::writeFile(file(Store::configFile), bytes.left(bytes.size() / 2));
         }},
        {"deleted",
         [&] {
             QFile::remove(file(Store::configFile));
         }},
        {"emptied",
         [&] {
             FileMode::writeFile(file(Store::configFile), QByteArray());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the main copy is put back between cases. The backup is not rewritten, so it must
        // also come through the opening of the case before.
        ASSERT_TRUE(FileMode::writeFile(file(Store::configFile), bytes));
        c.damage();

        const auto store = open();

        EXPECT_EQ(store->config().why, savedConfig().why);
        EXPECT_EQ(store->config().emergencyCodeHash, QStringLiteral("hash"));
        EXPECT_TRUE(store->tampered().isEmpty());
        EXPECT_FALSE(store->recoveredFromDamage());
        EXPECT_EQ(store->state(), doneToday());
    }
}

// A record that decodes but does not match its seal is neither refused nor replaced by the backup:
// the store uses it, names it in tampered(), and takes back what the edit could have gained.
TEST_F(StoreOpeningTest, TamperedRecordsAreUsedAndReported)
{
    AppState edited = doneToday();
    edited.completedDays.append(QStringLiteral("2026-03-08"));
    Config editedConfig = savedConfig();
    // Above the upper bound of 31 on purpose, so that hardening shows: edited settings come back
    // with 31, untouched ones with the default of 5.
    editedConfig.emergencyPerMonth = 40;

    struct Case
    {
        const char* name;
        bool config;
        bool state;
        QStringList tampered;
    };

    const Case cases[] = {
        {"progress only", false, true, {QStringLiteral("state")}},
        {"settings only", true, false, {QStringLiteral("config")}},
        {"both", true, true, {QStringLiteral("config"), QStringLiteral("state")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Seals both records afresh in each turn, so that the only mismatch is the one the case
        // makes below.
        seed(savedConfig(), doneToday());
        if (c.config) {
            editByHand(Store::configFile, editedConfig);
        }
        if (c.state) {
            editByHand(Store::stateFile, edited);
        }

        const auto store = open();

        EXPECT_EQ(store->tampered(), c.tampered);
        EXPECT_FALSE(store->recoveredFromDamage());
        // Tampered settings are still used, hardened.
        EXPECT_EQ(store->config().emergencyPerMonth, c.config ? 31 : 5);
        if (c.state) {
            // The day added by hand stays in completedDays. What goes is the day last unlocked,
            // the programs done and the running pause, so tampered progress cannot leave today
            // open.
            AppState expected = edited;
            expected.lastUnlockedDay.clear();
            expected.programsDone.clear();
            expected.blockPauseUntil.reset();
            EXPECT_EQ(store->state(), expected);
        } else {
            EXPECT_EQ(store->state(), doneToday());
        }
    }
}

// With its key gone, the store makes a new one at the next opening. The old seals cannot match it,
// so both records are reported although nobody edited them, and their content is still used.
TEST_F(StoreOpeningTest, ALostSealKeyReportsBothRecordsOnce)
{
    seed(savedConfig(), doneToday());
    Seal::forget(LocalSecret(paths.secretsDirectory(), keychain), defaultDirectory());

    const auto store = open();
    // The order is fixed, settings before progress, and the comparison depends on it.
    EXPECT_EQ(store->tampered(), QStringList({QStringLiteral("config"), QStringLiteral("state")}));
    EXPECT_EQ(store->config().why, savedConfig().why);
    // Until the program has recorded that report, every opening makes it again.
    EXPECT_EQ(open()->tampered(), store->tampered());
    ASSERT_TRUE(store->openingReportRecorded());

    // The settings were sealed again with the new key at that opening; the progress waits for its next save.
    const auto next = open();
    EXPECT_EQ(next->tampered(), QStringList({QStringLiteral("state")}));
}

// The settings must not be sealed again before the finding is recorded. If they were, a program
// that ended in between would leave an edit carrying a valid seal, and the next opening would have
// nothing to report.
TEST_F(StoreOpeningTest, WhatAnOpeningFoundStaysAsFoundUntilItIsRecorded)
{
    // Deleting the report, or putting a folder in its place, must not turn an edit into sealed settings.
    const struct
    {
        const char* name;
        std::function<void()> afterOpening;
    } cases[] = {
        {"report deleted",
         [&] {
             ASSERT_TRUE(QFile::remove(file(Store::openingReportFile)));
         }},
        {"report replaced by a folder",
         [&] {
             ASSERT_TRUE(QFile::remove(file(Store::openingReportFile)));
             ASSERT_TRUE(QDir().mkpath(file(Store::openingReportFile)));
         }},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        seed(savedConfig(), doneToday());
        Config edited = savedConfig();
        // Equal to the upper bound, so hardening leaves it alone. Reading 31 back later therefore
        // shows that the edit itself survived, not that a larger value was cut down.
        edited.emergencyPerMonth = 31;
        editByHand(Store::configFile, edited);
        const QByteArray editedBytes = FileMode::readFile(file(Store::configFile));
        {
            const auto store = open();
            ASSERT_EQ(store->tampered(), QStringList({QStringLiteral("config")}));
            EXPECT_TRUE(QFileInfo(file(Store::openingReportFile)).isFile());
            // Ended before the finding was recorded: nothing was sealed again.
            EXPECT_EQ(FileMode::readFile(file(Store::configFile)), editedBytes);
        }
        c.afterOpening();
        // A failed ASSERT inside the lambda leaves only the lambda. This check ends the test as
        // well, before it goes on with a half-prepared directory.
        if (HasFatalFailure()) {
            return;
        }
        const auto store = open();
        // The finding does not depend on the report file alone: the edited bytes are still on disk
        // under their old seal, so this opening finds the mismatch again by itself.
        EXPECT_EQ(store->tampered(), QStringList({QStringLiteral("config")}));
        EXPECT_EQ(store->config().emergencyPerMonth, 31);
        ASSERT_TRUE(store->openingReportRecorded());
        // In the second case a folder stood at this path, so recording has to clear that away too,
        // not just a plain file.
        EXPECT_FALSE(QFileInfo::exists(file(Store::openingReportFile)));
        // Recorded: the edit is now the store's own.
        EXPECT_TRUE(open()->tampered().isEmpty());
    }
}

// The records are intact here and only the report's place is taken. That must not be read as a
// sign of an edit: the folder is moved out of the way, mentioned once, and the next opening has
// nothing to say.
TEST_F(StoreOpeningTest, SomethingElseThanAFileAtTheReportIsSetAsideOnceNotTakenForAnEdit)
{
    seed(savedConfig(), doneToday());
    ASSERT_TRUE(QDir().mkpath(file(Store::openingReportFile)));
    {
        const auto store = open();
        EXPECT_TRUE(store->tampered().isEmpty());
        EXPECT_FALSE(store->recoveredFromDamage());
        // The list gives the usual name of the file, not the new name the folder received.
        EXPECT_EQ(store->setAside(), QStringList({QLatin1String(Store::openingReportFile)}));
    }
    const QString aside =
        file("opening-report.corrupt-") + QString::number(clock.toSecsSinceEpoch()) + QStringLiteral(".json");
    EXPECT_TRUE(QFileInfo(aside).isDir());
    EXPECT_FALSE(QFileInfo::exists(file(Store::openingReportFile)));
    const auto again = open();
    EXPECT_TRUE(again->setAside().isEmpty());
    EXPECT_TRUE(again->tampered().isEmpty());
}

// A step of an unknown kind must not cost the user the program or the settings around it. It
// leaves the list of usable steps but stays in the file as raw JSON.
TEST_F(StoreOpeningTest, AProgramStepThatDoesNotDecodeIsSetAsideAndKept)
{
    QJsonObject program = Program::make(QStringLiteral("Soir"),
                                        21,
                                        0,
                                        22,
                                        0,
                                        {Step::make(StepKind::write), Step::make(StepKind::timer)},
                                        QStringLiteral("moon"),
                                        QStringLiteral("indigo"))
                              .toJson();
    // Edited as JSON because the unknown kind is not one that Step::make can be asked for.
    // Inserted at index 1, it makes three steps: write, hologram, timer. The opening must keep the
    // first and last and count one set aside.
    QJsonArray steps = program.value(QStringLiteral("steps")).toArray();
    steps.insert(1, QJsonObject{{QStringLiteral("kind"), QStringLiteral("hologram")}});
    program.insert(QStringLiteral("steps"), steps);
    QJsonObject config = savedConfig().toJson();
    config.insert(QStringLiteral("programs"), QJsonArray{program});
    // The other directory has no seals, so a settings file written by hand is not reported as
    // tampered and the step is the only finding.
    ASSERT_TRUE(QDir().mkpath(otherDirectory()));
    ASSERT_TRUE(FileMode::writeFile(file(otherDirectory(), Store::configFile), *StoreFiles::encode(config)));

    {
        const auto store = open(otherDirectory());
        EXPECT_FALSE(store->recoveredFromDamage());
        EXPECT_EQ(store->stepsSetAside(), 1);
        ASSERT_EQ(store->config().programs.size(), 1U);
        EXPECT_EQ(store->config().programs[0].steps.size(), 2U);
    }
    // Saved at that opening: said once, and the step is still in the file.
    const auto again = open(otherDirectory());
    // The count covers what this opening set aside, not what is stored. It falls to 0 while the
    // step itself is still found in setAsideSteps below.
    EXPECT_EQ(again->stepsSetAside(), 0);
    ASSERT_EQ(again->config().programs.size(), 1U);
    EXPECT_EQ(again->config().programs[0].steps.size(), 2U);
    EXPECT_EQ(again->config().programs[0].setAsideSteps.steps,
              (QJsonArray{QJsonObject{{QStringLiteral("kind"), QStringLiteral("hologram")}}}));
}

// Keys are named after the path of their store, so after a move the name no longer leads to the
// key. The store must recognise its key by trying it on its own seals, and must not settle for
// another store's key.
TEST_F(StoreOpeningTest, AStoreMovedWithItsDataFolderKeepsItsKeys)
{
    seed(savedConfig(), doneToday());
    {
        const auto store = open();
        Config withKey = store->config();
        withKey.apiKey = QStringLiteral("zel_moved");
        ASSERT_TRUE(store->update(withKey));
    }
    // Another store's key beside it, which seals none of its files.
    {
        // Forces seals on the other directory so that a second key exists. With a single key in
        // the folder, a store that simply took whatever it found would pass the test as well.
        Store::Setup other = setup(otherDirectory());
        other.sealed = true;
        ASSERT_FALSE(open(std::move(other))->sealsOff());
    }
    const QString keys = paths.secretsDirectory() + QLatin1Char('/') + QLatin1String(Seal::keyService);
    ASSERT_EQ(QDir(keys).entryList(QDir::Files).size(), 2);

    // The keys are named after their store's path, which the move changes.
    const QString movedRoot = root.path() + QStringLiteral("/moved");
    ASSERT_TRUE(QDir().mkpath(movedRoot));
    ASSERT_TRUE(QDir().rename(root.path() + QStringLiteral("/data"), movedRoot + QStringLiteral("/data")));
    // From here on file(), defaultDirectory() and the secrets folder all point to the new place.
    // The rename has to come first, or an opening would find nothing there.
    paths = Paths::under(movedRoot);
    const QString movedKeys = paths.secretsDirectory() + QLatin1Char('/') + QLatin1String(Seal::keyService);
    {
        const auto store = open();
        EXPECT_TRUE(store->tampered().isEmpty()) << store->tampered().join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(store->state(), doneToday());
        // The service keys' vault, named the same way, is found by the store's LifeOS destination.
        EXPECT_EQ(store->config().apiKey, QStringLiteral("zel_moved"));
        EXPECT_FALSE(store->credentialError());
    }
    // Found again, the key now has the new path's name too.
    const QString movedKey = movedKeys + QLatin1Char('/') + Seal::account(defaultDirectory());
    // The recovered key is stored under the name for the new path with the same private mode as a
    // new one, so later lookups by name succeed directly.
    EXPECT_EQ(FileMode::of(movedKey), 0600);
    EXPECT_EQ(Seal::key(LocalSecret(paths.secretsDirectory(), keychain), defaultDirectory(), false),
              SealKey(FileMode::readFile(movedKey)));

    // Only a key its files were sealed with is taken: lost, it is not replaced by the other store's.
    for (const QString& name : QDir(movedKeys).entryList(QDir::Files)) {
        // Three keys are present: the store's under its old name, the same one under its new name,
        // and the other store's. The seal of the progress file tells them apart, so two are
        // removed and one remains.
        const QByteArray key = FileMode::readFile(movedKeys + QLatin1Char('/') + name);
        if (StoreFiles::sealMatches(
                file(Store::stateFile), FileMode::readFile(file(Store::stateFile)), SealKey(key))) {
            ASSERT_TRUE(QFile::remove(movedKeys + QLatin1Char('/') + name));
        }
    }
    ASSERT_EQ(QDir(movedKeys).entryList(QDir::Files).size(), 1);
    // The remaining key fits neither record. The store must behave as if its key were lost and
    // report both, not adopt the wrong key in silence.
    EXPECT_EQ(open()->tampered(), QStringList({QStringLiteral("config"), QStringLiteral("state")}));
}

// Two separate rules. The number of emergency passes is kept between 1 and 31 whatever else holds,
// and the frozen values of a commitment are put back only while it is running and not ignored.
TEST_F(StoreOpeningTest, HardeningBoundsPassesAndReimposesOnlyARunningCommitment)
{
    Config config = savedConfig();
    config.emergencyPerMonth = 0;
    EXPECT_EQ(Store::harden(config, std::nullopt, clock).emergencyPerMonth, 1);
    config.emergencyPerMonth = 40;
    EXPECT_EQ(Store::harden(config, std::nullopt, clock).emergencyPerMonth, 31);

    Config committed = savedConfig();
    committed.emergencyCodeHash = QStringLiteral("committed-hash");
    committed.emergencySalt = QStringLiteral("committed-salt");
    committed.emergencyPerMonth = 2;
    // freeze() takes the emergency code and the passes from the committed settings. They differ on
    // purpose from those written to disk below, so the result tells which side won.
    Engagement engagement;
    engagement.since = clock.addDays(-3);
    engagement.resetHour = 6;
    engagement.activeWeekdays = {2, 3, 4, 5, 6};
    engagement.freeze(committed);

    struct Case
    {
        const char* name;
        QDateTime until;
        bool ignoreFile;
        bool hardened;
    };

    // The end is compared with the fixture's clock: one second in the past is already over. The
    // last row has the same end as the first, so only the ignore flag can explain its different
    // result.
    const Case cases[] = {
        {"running", clock.addDays(2), false, true},
        {"ended", clock.addSecs(-1), false, false},
        {"running but ignored", clock.addDays(2), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engagement.until = c.until;
        commit(engagement);
        QDir(otherDirectory()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(otherDirectory()));
        Config onDisk = savedConfig();
        // Plays the user who removes the code and gives himself 9 passes. A running commitment
        // must bring back its own hash and 2 passes; otherwise the empty hash and the 9 stay,
        // since 9 lies within the bounds.
        onDisk.emergencyCodeHash.clear();
        onDisk.emergencyPerMonth = 9;
        ASSERT_TRUE(StoreFiles::write(onDisk, file(otherDirectory(), Store::configFile), std::nullopt));

        Store::Setup with = setup(otherDirectory());
        with.ignoreEngagementFile = c.ignoreFile;
        const auto store = open(std::move(with));

        EXPECT_EQ(store->config().emergencyCodeHash,
                  c.hardened ? QStringLiteral("committed-hash") : QString());
        EXPECT_EQ(store->config().emergencyPerMonth, c.hardened ? 2 : 9);
        EXPECT_EQ(store->activeCommitment().has_value(), c.hardened);
    }

    // A commitment file that does not decode means no commitment.
    ASSERT_TRUE(FileMode::writeFile(paths.engagementFile(), "{\"until\": 3}"));
    // The file is valid JSON, but its end is a number and not a date. This opening does not ignore
    // the file, so the absence of a commitment comes from the failed decoding.
    EXPECT_FALSE(open(otherDirectory())->activeCommitment().has_value());
}

// A store outside the default directory must leave nothing in the user's secrets folder: no
// sealing key and no saved service keys.
TEST_F(StoreOpeningTest, AThrowAwayStoreHasNoSealsAndNoVault)
{
    Config config = savedConfig();
    config.apiKey = QStringLiteral("zel_0123456789abcdef0123456789abcdef");
    ASSERT_TRUE(QDir().mkpath(otherDirectory()));
    ASSERT_TRUE(StoreFiles::write(config, file(otherDirectory(), Store::configFile), std::nullopt));

    const auto store = open(otherDirectory());
    // Saves once through the store itself, because the checks below are about what its own writing
    // leaves behind, not only about the file prepared by the test.
    EXPECT_TRUE(store->update(store->config()));

    for (const QString& name : QDir(otherDirectory()).entryList(QDir::Files)) {
        EXPECT_FALSE(name.endsWith(QStringLiteral(".sig"))) << name.toStdString();
    }
    EXPECT_FALSE(QDir(paths.secretsDirectory()).exists());
    // Without a vault the keys stay in the settings file.
    EXPECT_TRUE(
        FileMode::readFile(file(otherDirectory(), Store::configFile)).contains(config.apiKey.toUtf8()));

    // Sealing can be forced on such a store.
    Store::Setup sealed = setup(otherDirectory());
    // The choice by directory is only a default. With this set, the same directory gets a seal
    // file beside its settings.
    sealed.sealed = true;
    EXPECT_TRUE(open(std::move(sealed))->update(config));
    EXPECT_TRUE(QFile::exists(file(otherDirectory(), "config.json.sig")));
}

// A pending restore means that the files on disk may be half replaced. If settling it fails, the
// store opens for reading only, with the program disabled, and writes nothing until a later
// opening succeeds.
TEST_F(StoreOpeningTest, AFailedRestoreRecoveryBlocksTheStore)
{
    Config config = savedConfig();
    config.enabled = true;
    seed(config, doneToday());
    const QByteArray bytes = FileMode::readFile(file(Store::configFile));
    ASSERT_TRUE(FileMode::writeFile(file(StoreFiles::pendingRestoreName), "{}"));
    auto vault = std::make_shared<FakeVault>();

    Store::Setup with = setup();
    with.credentialVault = vault;
    // Stands in for the real recovery and always fails, which is the condition the whole test
    // depends on.
    with.recoverRestore = [](const QString&) -> Result<void, CloudBackup::Failure> {
        return make_unexpected(CloudBackup::Failure::changed);
    };
    const auto store = open(std::move(with));

    EXPECT_TRUE(store->cloudRecoveryBlocked());
    // The file on disk says enabled. The store answers false because it is blocked, not because
    // the settings were lost: the progress is still read normally.
    EXPECT_FALSE(store->config().enabled);
    EXPECT_EQ(store->state(), doneToday());
    // The vault is not touched until the restore is settled, and nothing is saved meanwhile.
    EXPECT_TRUE(vault->saves.empty());
    Config changed = store->config();
    changed.why = QStringLiteral("autre");
    EXPECT_FALSE(store->update(changed));
    // The refused update must leave no trace, so the bytes are compared with those seeded before
    // the opening.
    EXPECT_EQ(FileMode::readFile(file(Store::configFile)), bytes);

    // Damaged settings stay where the restore left them: only its recovery may move them.
    const QByteArray damaged = "{\"enabled\": ";
    ASSERT_TRUE(FileMode::writeFile(file(Store::configFile), damaged));
    // The backup is damaged too; otherwise it would stand in for the main copy and no damage would
    // be reported.
    ASSERT_TRUE(FileMode::writeFile(StoreFiles::backupPath(file(Store::configFile)), damaged));
    Store::Setup again = setup();
    again.recoverRestore = [](const QString&) -> Result<void, CloudBackup::Failure> {
        return make_unexpected(CloudBackup::Failure::invalid);
    };
    const auto reopened = open(std::move(again));
    EXPECT_TRUE(reopened->recoveredFromDamage());
    EXPECT_FALSE(reopened->config().enabled);
    EXPECT_EQ(FileMode::readFile(file(Store::configFile)), damaged);
    // The same damage without a pending restore has its files renamed. Here it is reported, yet no
    // file with a corrupt name may appear.
    EXPECT_EQ(QDir(defaultDirectory()).entryList({QStringLiteral("*corrupt*")}), QStringList());
}

// The smaller records are each read from their own file, and a bad one must not disturb the
// opening. The first opening is needed for the directory and for the key used to seal the
// adjustment.
TEST_F(StoreOpeningTest, SideRecordsAreRead)
{
    {
        const auto store = open();
    }
    UsageLog usage;
    usage.add(120, QStringLiteral("firefox"), QStringLiteral("Firefox"), QStringLiteral("2026-03-06"));
    ASSERT_TRUE(StoreFiles::write(usage, file(Store::usageFile), std::nullopt));
    MorningMemory memory;
    memory.day = QStringLiteral("2026-03-06");
    ASSERT_TRUE(StoreFiles::write(memory, file(Store::morningMemoryFile), std::nullopt));
    ConnectionLog log;
    log.record(
        ConnectionKind::webhook, QStringLiteral("send"), true, QStringLiteral("ok"), clock.addDays(-1));
    ASSERT_TRUE(StoreFiles::write(log, file(Store::connectionsFile), std::nullopt));
    StepAdjustment adjustment;
    adjustment.original = Step::defaultWrite();
    adjustment.applied = Step::defaultWrite();
    adjustment.createdAt = clock.addDays(-2);
    // This record is written with its seal, unlike the usage, the morning memory and the
    // connection log, which are written without one and still do not count as tampered.
    ASSERT_TRUE(StoreFiles::write(adjustment, file(Store::lastAdjustmentFile), sealKey()));
    AdjustmentExperiment experiment;
    experiment.change = adjustment;
    experiment.followupDays = {QStringLiteral("2026-03-08")};
    // An experiment file edited by hand is used all the same.
    ASSERT_TRUE(StoreFiles::write(experiment, file(Store::adjustmentExperimentFile), std::nullopt));
    Config previous = savedConfig();
    previous.morningName = QStringLiteral("Aube");
    const QDateTime restoredAt = clock.addDays(-4);
    // This file has the format of a settings export, not that of a plain record, so it carries the
    // time of the restore together with the settings. When it cannot be read, both answers
    // disappear together.
    ASSERT_TRUE(
        FileMode::writeFile(file(Store::previousSettingsRestoreFile),
                            *SettingsBackup::exportFile(previous, restoredAt, QStringLiteral("2.1"))));

    const auto store = open();

    EXPECT_EQ(store->usage(), usage);
    EXPECT_EQ(store->morningMemory(), memory);
    EXPECT_EQ(store->connectionLog(), log);
    EXPECT_EQ(store->lastAdjustment(), adjustment);
    ASSERT_TRUE(store->previousSettingsRestore());
    EXPECT_EQ(store->previousSettingsRestore()->morningName, QStringLiteral("Aube"));
    EXPECT_EQ(store->previousSettingsRestoredAt(), restoredAt);
    EXPECT_EQ(store->adjustmentExperiment(), experiment);
    EXPECT_TRUE(store->tampered().isEmpty());

    // Undecodable side records are simply absent.
    ASSERT_TRUE(FileMode::writeFile(file(Store::previousSettingsRestoreFile), "{\"format\": \"autre\"}"));
    // The main copy is removed and the backup broken, because a good copy of either would be
    // enough to bring the memory back.
    QFile::remove(file(Store::morningMemoryFile));
    ASSERT_TRUE(FileMode::writeFile(StoreFiles::backupPath(file(Store::morningMemoryFile)), "[1,"));
    const auto again = open();
    EXPECT_FALSE(again->previousSettingsRestore());
    EXPECT_FALSE(again->previousSettingsRestoredAt());
    EXPECT_FALSE(again->morningMemory());
}

// Opening narrows loose files in the store's folder to 0600 but leaves folders as they are. A
// folder set to 0600 would lose its execute bit, and its content could no longer be reached.
TEST_F(StoreOpeningTest, ThePermissionPassSparesLinksAndFolders)
{
    {
        const auto store = open();
    }
    const QString loose = file("next-action.json");
    ASSERT_TRUE(FileMode::writeFile(loose, "{}"));
    ASSERT_TRUE(FileMode::set(loose, 0644));
    ASSERT_TRUE(QDir().mkpath(file("settings-restore-history")));
    ASSERT_TRUE(FileMode::set(file("settings-restore-history"), 0755));

    const auto store = open();

    EXPECT_EQ(FileMode::of(loose), 0600);
    EXPECT_EQ(FileMode::of(file("settings-restore-history")), 0755);
}

// The first opening makes the key, which is then loosened by hand. The second must narrow it and
// still use it: loose permissions alone are no reason to turn the seals off.
TEST_F(StoreOpeningTest, ALooseSealKeyIsNarrowedAtOpening)
{
    {
        const auto store = open();
    }
    const QString keyFile = paths.secretsDirectory() + QLatin1Char('/') + QLatin1String(Seal::keyService)
                            + QLatin1Char('/') + Seal::account(defaultDirectory());
    ASSERT_TRUE(FileMode::set(keyFile, 0644));
    const auto store = open();
    EXPECT_FALSE(store->sealsOff());
    EXPECT_EQ(FileMode::of(keyFile), 0600);
}

// Opening a pipe for reading blocks until someone writes to it, so one pipe in the place of a
// record could hold the program at its start for ever. The list covers the records, the keys and
// the commitment file.
TEST_F(StoreOpeningTest, PipesAndDevicesInPlaceOfFilesAreNeverReadAndNeverHoldTheOpening)
{
    const QString account = Seal::account(defaultDirectory());
    const QString secrets = paths.secretsDirectory() + QLatin1Char('/');
    const std::vector<QString> places = {
        file(Store::configFile),
        file("config.backup.json"),
        file(Store::stateFile),
        file(Store::usageFile),
        file(Store::connectionsFile),
        file(Store::previousSettingsRestoreFile),
        file(StoreFiles::pendingRestoreName),
        secrets + QLatin1String(Seal::keyService) + QLatin1Char('/') + account,
        secrets + QLatin1String(LocalCredentials::service) + QLatin1Char('/')
            + LocalCredentials::account(defaultDirectory()),
        paths.engagementFile(),
    };
    for (const QString& place : places) {
        SCOPED_TRACE(place.toStdString());
        // Clears everything, including the pipe of the previous turn, so that each opening meets
        // exactly one pipe. The parent folder then has to be made again before the pipe can be
        // created in it.
        ASSERT_TRUE(QDir(root.path()).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(QFileInfo(place).path()));
        const FileMode::Fifo pipe(place);
        ASSERT_TRUE(pipe.made());
        const auto store = open();
        // Opening the pipe to read would have waited for a writer; the helper's rescue shows it happened.
        EXPECT_EQ(pipe.readers(), 0);
        EXPECT_FALSE(store->tampered().contains(QStringLiteral("config")));
    }

    // A device hands out endless bytes: it is no settings file either.
    ASSERT_TRUE(QDir(root.path()).removeRecursively());
    ASSERT_TRUE(QDir().mkpath(defaultDirectory()));
    // Reading this to its end would never finish. The link must be treated as if no settings
    // existed, which gives the defaults and no finding.
    ASSERT_TRUE(FileMode::link(QStringLiteral("/dev/zero"), file(Store::configFile)));
    const auto store = open();
    EXPECT_FALSE(store->config().enabled);
    EXPECT_TRUE(store->tampered().isEmpty());
}

// The size of a file has to be checked before its content is loaded. Each name gets the same
// check: an oversized file leaves the store as a fresh one would be, without tampering, draft or
// connection log.
TEST_F(StoreOpeningTest, HugeFilesAreUnreadableNeverACrash)
{
    for (const char* name :
         {Store::configFile, Store::connectionsFile, Store::ritualDraftFile, Store::unsealedSavesFile}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(QDir(root.path()).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(defaultDirectory()));
        // Sparse: no room on disk, 6 GiB for whoever reads it whole.
        ASSERT_TRUE(BoundedChild::sparseFile(file(name), qint64{6} << 30));
        EXPECT_TRUE(BoundedChild::runs([this] {
            const auto store = open();
            return !store->config().enabled && store->tampered().isEmpty() && !store->loadRitualDraft()
                   && store->connectionLog() == ConnectionLog();
        }));
    }
}

// A missing key is replaced by a new one, but a key that exists and cannot be read is not: a new
// one would make both records look edited. The store turns its seals off, says so, and remembers
// its own saves so that it can recognise them later.
TEST_F(StoreOpeningTest, AKeyThatExistsButCannotBeReadTurnsTheSealsOffOpenly)
{
    seed(savedConfig(), doneToday());
    EXPECT_FALSE(open()->sealsOff());
    const QString keyFile = paths.secretsDirectory() + QLatin1Char('/') + QLatin1String(Seal::keyService)
                            + QLatin1Char('/') + Seal::account(defaultDirectory());
    const QString keyAside = keyFile + QStringLiteral(".aside");

    // hide makes the key unreadable and bringBack undoes it exactly. Each case runs the pair
    // twice, so bringBack must leave the place ready for another hide.
    struct Case
    {
        const char* name;
        std::function<void()> hide;
        std::function<void()> bringBack;
    };

    const QString secretsAside = paths.secretsDirectory() + QStringLiteral(".aside");
    const std::vector<Case> cases = {
        {"a folder in place of the key file",
         [&] { ASSERT_TRUE(QFile::rename(keyFile, keyAside) && QDir().mkpath(keyFile)); },
         [&] {
             ASSERT_TRUE(QDir(keyFile).removeRecursively() && QFile::rename(keyAside, keyFile));
         }},
        {"the key file as a link",
         [&] { ASSERT_TRUE(QFile::rename(keyFile, keyAside) && FileMode::link(keyAside, keyFile)); },
         [&] {
             ASSERT_TRUE(QFile::remove(keyFile) && QFile::rename(keyAside, keyFile));
         }},
        {"the secrets folder as a link to an empty folder",
         [&] {
             // The whole folder is moved, so the link leads to a real but empty one. To a store
             // that followed the link, the key would look missing and a new one would be made.
             ASSERT_TRUE(QFile::rename(paths.secretsDirectory(), secretsAside));
             ASSERT_TRUE(QDir().mkpath(root.path() + QStringLiteral("/empty")));
             ASSERT_TRUE(FileMode::link(root.path() + QStringLiteral("/empty"), paths.secretsDirectory()));
         },
         [&] {
             ASSERT_TRUE(QFile::remove(paths.secretsDirectory()));
             ASSERT_TRUE(QFile::rename(secretsAside, paths.secretsDirectory()));
         }},
    };
    // The vault lives in the secrets folder too; here it stays out of the way.
    const auto vault = std::make_shared<FakeVault>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.hide();
        {
            const auto store = openWith(vault);
            EXPECT_TRUE(store->sealsOff());
            EXPECT_TRUE(store->tampered().isEmpty());
            // The store's own saves while its key is away.
            AppState state = store->state();
            // Adds a day so that the saved bytes differ from the seeded ones and the old seal
            // cannot cover them. Only the store's own note of the save can vouch for them once the
            // key is back.
            state.completedDays.push_back(QStringLiteral("2026-03-08"));
            ASSERT_TRUE(store->update(state));
            Config config = store->config();
            config.why = QStringLiteral("Sans sceau");
            ASSERT_TRUE(store->update(config));
        }
        c.bringBack();
        {
            // They are taken as the store's own, not reported, but shown, and sealed again once recorded.
            const auto store = openWith(vault);
            EXPECT_FALSE(store->sealsOff());
            EXPECT_TRUE(store->tampered().isEmpty())
                << store->tampered().join(QLatin1Char(' ')).toStdString();
            EXPECT_TRUE(store->adoptedUnsealedSaves());
            EXPECT_EQ(store->config().why, QStringLiteral("Sans sceau"));
            // Tampered progress would have lost this day to hardening. Finding it again shows that
            // the save was taken as the store's own.
            EXPECT_EQ(store->state().lastUnlockedDay, doneToday().lastUnlockedDay);
            // The progress that records the finding is saved before the store is told: it stays.
            AppState noted = store->state();
            noted.completedDays.push_back(QStringLiteral("2026-03-11"));
            ASSERT_TRUE(store->update(noted));
            EXPECT_TRUE(store->openingReportRecorded());
            EXPECT_FALSE(QFileInfo::exists(file(Store::unsealedSavesFile)));
        }
        const StoreFiles::Read<AppState> progress =
            StoreFiles::read<AppState>(file(Store::stateFile), sealKey());
        // Read directly with the returned key, which shows that the progress is sealed again. The
        // day 2026-03-11 proves that recording the finding did not put older progress over the
        // newer save.
        EXPECT_FALSE(progress.tampered);
        ASSERT_TRUE(progress.value);
        EXPECT_TRUE(progress.value->completedDays.contains(QStringLiteral("2026-03-11")));

        // A hand edit made while the key was away never passes once it is back.
        c.hide();
        {
            const auto store = openWith(vault);
            AppState state = store->state();
            state.completedDays.push_back(QStringLiteral("2026-03-09"));
            ASSERT_TRUE(store->update(state));
        }
        // Written after the store's own save, so these bytes match neither the old seal nor the
        // note of that save. They must be reported, and the unlocked day they claim must be
        // cleared.
        AppState edited = doneToday();
        edited.lastUnlockedDay = QStringLiteral("2026-03-10");
        editByHand(Store::stateFile, edited);
        c.bringBack();
        const auto store = openWith(vault);
        EXPECT_EQ(store->tampered(), QStringList({QStringLiteral("state")}));
        EXPECT_TRUE(store->state().lastUnlockedDay.isEmpty());
        EXPECT_TRUE(store->openingReportRecorded());
        // Leaves nothing of this round to vouch for bytes in the next one, then seals both records
        // again so that the next case starts from a matching state.
        QFile::remove(file(Store::unsealedSavesFile));
        seed(savedConfig(), doneToday());
    }
}

// Bytes listed in the record of unsealed saves are accepted without counting as tampered. What
// must hold is that such an acceptance shows once in adoptedUnsealedSaves(), and that the list is
// gone after it has been recorded.
TEST_F(StoreOpeningTest, NoEditPassesThroughTheUnsealedSavesRecordWithoutATrace)
{
    seed(savedConfig(), doneToday());
    const QString keyFile = paths.secretsDirectory() + QLatin1Char('/') + QLatin1String(Seal::keyService)
                            + QLatin1Char('/') + Seal::account(defaultDirectory());
    const QString keyAside = keyFile + QStringLiteral(".aside");

    // Both settings copies edited by hand while the key cannot be read: the opening rewrites the settings
    // (their key moves to the vault) and records the bytes as its own.
    Config edited = savedConfig();
    // Within the bounds, so it is still 31 after hardening. The service key set next gives the
    // opening its reason to rewrite the settings.
    edited.emergencyPerMonth = 31;
    edited.anthropicKey = QStringLiteral("sk-edit");
    ASSERT_TRUE(QFile::rename(keyFile, keyAside) && QDir().mkpath(keyFile));
    editByHand(Store::configFile, edited);
    ASSERT_TRUE(open()->sealsOff());
    ASSERT_TRUE(QFileInfo::exists(file(Store::unsealedSavesFile)));
    ASSERT_TRUE(QDir(keyFile).removeRecursively() && QFile::rename(keyAside, keyFile));
    {
        const auto store = open();
        EXPECT_TRUE(store->adoptedUnsealedSaves());
        EXPECT_EQ(store->config().emergencyPerMonth, 31);
        EXPECT_TRUE(store->openingReportRecorded());
    }
    // Shown once: the records carry their seals again.
    EXPECT_FALSE(open()->adoptedUnsealedSaves());

    // A record written by hand although the seals were never off; its entries that vouch for nothing on
    // disk are dropped.
    AppState state = doneToday();
    state.lastUnlockedDay = QStringLiteral("2026-03-10");
    editByHand(Store::stateFile, state);
    // Computed over the same encoding that editByHand() writes, so the entry matches the file byte
    // for byte. The text built below has the form {"state.json": ["<digest>"],
    // "ritual-draft.json": ["0a"]}.
    const QByteArray digest = StoreFiles::digest(*StoreFiles::encode(Json::encode(state)));
    ASSERT_TRUE(FileMode::writeFile(file(Store::unsealedSavesFile),
                                    R"({"state.json": [")" + digest + R"("], "ritual-draft.json": ["0a"]})"));
    {
        const auto store = open();
        // The digest vouches for the edited progress, so it is not called tampered; the flag
        // checked next is what makes the acceptance visible.
        EXPECT_TRUE(store->tampered().isEmpty());
        EXPECT_TRUE(store->adoptedUnsealedSaves());
        EXPECT_TRUE(store->openingReportRecorded());
    }
    EXPECT_FALSE(QFileInfo::exists(file(Store::unsealedSavesFile)));
    EXPECT_FALSE(open()->adoptedUnsealedSaves());
}

// Two flags are kept apart: one for settings that could not be written, the other for service keys
// that did not complete their move. The first can be raised alone, and both can be cleared without
// reopening the store.
TEST_F(StoreOpeningTest, SettingsThatCannotBeWrittenAtOpeningRaiseTheirOwnFlag)
{
    // A folder in place of the backup copy makes every settings write fail.
    const QString backup = StoreFiles::backupPath(file(Store::configFile));
    {
        // The first opening's save, which gives the settings their LifeOS destination.
        ASSERT_TRUE(QDir().mkpath(backup));
        const auto store = open();
        EXPECT_TRUE(store->configWriteFailed());
        // These fresh settings hold no service key, so nothing had to move and only the write can
        // have failed.
        EXPECT_FALSE(store->credentialError());
        // seed() below has to write the settings with their backup, which the folder would
        // prevent.
        ASSERT_TRUE(QDir(backup).removeRecursively());
    }
    // The save that moves keys out of the settings file into the vault: the vault took them, the file did
    // not.
    Config withKey = savedConfig();
    withKey.apiKey = QStringLiteral("zel_secret");
    seed(withKey, AppState());
    // seed() has just made a real backup file, so it must be removed before a folder can take its
    // name.
    ASSERT_TRUE(QFile::remove(backup) && QDir().mkpath(backup));
    const auto store = open();
    EXPECT_TRUE(store->configWriteFailed());
    EXPECT_TRUE(store->credentialError());

    ASSERT_TRUE(QDir(backup).removeRecursively());
    // With the folder gone, the same store tries again: the settings can now be written, which
    // completes the move and lowers both flags.
    store->retryCredentialAccess();
    EXPECT_FALSE(store->credentialError());
    EXPECT_FALSE(store->configWriteFailed());
}

TEST_F(StoreOpeningTest, MissingFoldersAreMadePrivate)
{
    // Under this mask a folder made with the usual 0777 would end up as 0755. Finding 0700
    // therefore shows that the store sets the mode itself. The walk goes up from the data folder
    // and stops before the fixture's root, which the store did not make.
    const FileMode::Umask mask(0022);
    const auto store = open();
    // Every folder the opening had to make, from the data folder down, is the user's alone.
    for (QString folder = defaultDirectory(); folder != root.path(); folder = QFileInfo(folder).path()) {
        SCOPED_TRACE(folder.toStdString());
        EXPECT_EQ(FileMode::of(folder), 0700);
    }
}

}  // namespace
