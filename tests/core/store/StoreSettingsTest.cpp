#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "core/store/Seal.h"
#include "core/store/StoreFiles.h"
#include "support/StoreFixture.h"

namespace {

const QString kVaultDestination = QStringLiteral("3F2504E0-4F89-11D3-9A0C-0305E82C3301");

Credentials storedKeys()
{
    return {QStringLiteral("todo-secret"),
            QStringLiteral("zel_0123456789abcdef0123456789abcdef"),
            QStringLiteral("sk-ant-secret"),
            QStringLiteral("lifeos-secret"),
            kVaultDestination};
}

/// Counts the emissions of one signal.
class Emissions
{
public:
    template <typename Signal>
    Emissions(Store& store, Signal signal)
    {
        QObject::connect(&store, signal, &m_context, [this] { ++m_count; });
    }

    int count() const { return m_count; }

private:
    QObject m_context;
    int m_count = 0;
};

class StoreSettingsTest : public StoreFixture
{
protected:
    void SetUp() override
    {
        vault->stored = storedKeys();
        Config config;
        config.lifeOSDestinationID = kVaultDestination;
        config.why = QStringLiteral("départ");
        writeSettings(config);
        store = reopen(vault);
        ASSERT_FALSE(store->credentialError());
        vault->saves.clear();
    }

    /// A sealed store of its own with the fake vault (on the default directory, a retry would replace the
    /// vault by the file vault).
    QString directory() const { return otherDirectory(); }

    QString at(const char* name) const { return file(directory(), name); }

    std::unique_ptr<Store> reopen(const std::shared_ptr<FakeVault>& with)
    {
        Store::Setup sealed = setup(directory());
        sealed.sealed = true;
        sealed.credentialVault = with;
        return open(std::move(sealed));
    }

    std::optional<SealKey> sealKey(const QString& folder)
    {
        return Seal::key(LocalSecret(paths.secretsDirectory(), keychain), folder, true);
    }

    /// Writes "config.json" as an earlier run would have, before the store is opened.
    void writeSettings(const Config& config, const QString& folder = QString())
    {
        const QString target = folder.isEmpty() ? directory() : folder;
        ASSERT_TRUE(QDir().mkpath(target));
        ASSERT_TRUE(StoreFiles::write(config, file(target, Store::configFile), sealKey(target)));
    }

    QByteArray configBytes(const QString& folder = QString()) const
    {
        return FileMode::readFile(file(folder.isEmpty() ? directory() : folder, Store::configFile));
    }

    StoreFiles::Read<Config> configOnDisk()
    {
        return StoreFiles::read<Config>(at(Store::configFile), sealKey(directory()));
    }

    Config changed(const std::function<void(Config&)>& change) const
    {
        Config config = store->config();
        change(config);
        return config;
    }

    static ConnectionLog everyKindChecked(const QDateTime& at)
    {
        ConnectionLog log;
        log.record(ConnectionKind::lifeos, QStringLiteral("send"), true, QStringLiteral("ok"), at);
        log.record(ConnectionKind::claude, QStringLiteral("review"), true, QStringLiteral("ok"), at);
        log.record(ConnectionKind::webhook, QStringLiteral("send"), false, QStringLiteral("network"), at);
        log.record(ConnectionKind::obsidian, QStringLiteral("folder-test"), true, QStringLiteral("ok"), at);
        log.record(ConnectionKind::partner, QStringLiteral("handoff"), true, QStringLiteral("ok"), at);
        return log;
    }

    static QStringList kindsIn(const ConnectionLog& log)
    {
        QStringList kinds;
        for (const auto& [kind, record] : log.operationRecords) {
            kinds.append(kind);
        }
        return kinds;
    }

    std::shared_ptr<FakeVault> vault = std::make_shared<FakeVault>();
    std::unique_ptr<Store> store;
};

TEST_F(StoreSettingsTest, KeysLiveInTheVaultAndOnlyInMemory)
{
    EXPECT_EQ(Credentials::of(store->config()), storedKeys());
    const Config next = changed([](Config& c) {
        c.why = QStringLiteral("nouveau");
        c.anthropicKey = QStringLiteral("sk-ant-other");
    });
    Emissions configSignals(*store, &Store::configChanged);

    ASSERT_TRUE(store->update(next));

    EXPECT_EQ(store->config(), next);
    EXPECT_EQ(configSignals.count(), 1);
    EXPECT_EQ(store->savedAt(), clock);
    EXPECT_EQ(vault->stored, Credentials::of(next));
    const QByteArray bytes = configBytes();
    for (const QString& key : {next.todoistKey, next.apiKey, next.anthropicKey, next.lifeOSKey}) {
        EXPECT_FALSE(bytes.contains(key.toUtf8())) << key.toStdString();
    }
    const StoreFiles::Read<Config> onDisk = configOnDisk();
    ASSERT_TRUE(onDisk.value);
    EXPECT_FALSE(onDisk.tampered);
    EXPECT_EQ(*onDisk.value, Credentials::removingFrom(next));
    EXPECT_EQ(onDisk.value->lifeOSDestinationID, kVaultDestination);
}

TEST_F(StoreSettingsTest, OldKeysInTheSettingsFileMoveIntoTheVaultAtOpening)
{
    struct Case
    {
        const char* name;
        std::optional<Credentials> vaulted;
        Credentials inFile;
        Credentials expected;
    };

    Credentials partial = storedKeys();
    partial.anthropicKey.clear();
    partial.todoistKey.reset();
    partial.lifeOSKey.clear();
    partial.lifeOSDestinationID.reset();
    Credentials older = storedKeys();
    older.apiKey = QStringLiteral("zel_old");
    older.anthropicKey = QStringLiteral("sk-ant-old");
    older.lifeOSDestinationID = QStringLiteral("AAAAAAAA-4F89-11D3-9A0C-0305E82C3301");
    Credentials mixed = older;
    mixed.apiKey = partial.apiKey;
    const Case cases[] = {
        {"vault empty", std::nullopt, storedKeys(), storedKeys()},
        // Non-empty values of the file win; the destination stays with the vault's LifeOS key.
        {"both", older, partial, mixed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto other = std::make_shared<FakeVault>();
        other->stored = c.vaulted;
        Config config;
        config.lifeOSDestinationID = kVaultDestination;
        writeSettings(c.inFile.applyingTo(config));

        const auto opened = reopen(other);

        EXPECT_FALSE(opened->credentialError());
        EXPECT_EQ(other->stored, c.expected);
        EXPECT_EQ(Credentials::of(opened->config()), c.expected);
        const StoreFiles::Read<Config> onDisk = configOnDisk();
        ASSERT_TRUE(onDisk.value);
        EXPECT_TRUE(onDisk.value->apiKey.isEmpty());
        EXPECT_TRUE(onDisk.value->anthropicKey.isEmpty());
        EXPECT_EQ(onDisk.value->lifeOSDestinationID, c.expected.lifeOSDestinationID);
    }
}

TEST_F(StoreSettingsTest, NothingToMoveWritesNothing)
{
    auto empty = std::make_shared<FakeVault>();
    Config config;
    config.lifeOSDestinationID = kVaultDestination;
    writeSettings(config);
    const QByteArray bytes = configBytes();

    const auto opened = reopen(empty);

    EXPECT_FALSE(opened->credentialError());
    EXPECT_TRUE(empty->saves.empty());
    EXPECT_EQ(configBytes(), bytes);
}

TEST_F(StoreSettingsTest, VaultFailuresLeaveEverythingAsItWas)
{
    struct Case
    {
        const char* name;
        std::function<void(FakeVault&)> breakVault;
    };

    const Case cases[] = {
        {"load fails",
         [](FakeVault& v) {
             v.loadFailure = CredentialVault::Failure::unreadable;
         }},
        {"save fails",
         [](FakeVault& v) {
             v.saveFailure = CredentialVault::Failure::unwritable;
         }},
        {"loads back something else",
         [](FakeVault& v) {
             v.loadAnswer = std::optional<Credentials>();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const Config before = store->config();
        const QByteArray bytes = configBytes();
        c.breakVault(*vault);
        Emissions errors(*store, &Store::credentialErrorChanged);

        EXPECT_FALSE(
            store->update(changed([](Config& config) { config.apiKey = QStringLiteral("zel_new"); })));

        EXPECT_TRUE(store->credentialError());
        EXPECT_EQ(errors.count(), 1);
        EXPECT_EQ(store->config(), before);
        EXPECT_FALSE(store->savedAt().has_value());
        EXPECT_EQ(configBytes(), bytes);

        // Nothing more is saved until access is retried, and nothing is touched meanwhile.
        *vault = FakeVault();
        vault->stored = storedKeys();
        EXPECT_FALSE(store->update(changed([](Config& config) { config.why = QStringLiteral("x"); })));
        EXPECT_TRUE(vault->saves.empty());
        EXPECT_EQ(configBytes(), bytes);

        store->retryCredentialAccess();
        EXPECT_FALSE(store->credentialError());
        EXPECT_TRUE(store->update(changed([](Config& config) { config.why = QStringLiteral("x"); })));
    }
}

TEST_F(StoreSettingsTest, AVaultThatLoadsBackOtherKeysIsRolledBack)
{
    vault->answerAfterSave = std::optional<Credentials>(Credentials());
    EXPECT_FALSE(store->update(changed([](Config& config) { config.apiKey = QStringLiteral("zel_new"); })));
    ASSERT_EQ(vault->saves.size(), 2U);
    EXPECT_EQ(vault->saves.back(), storedKeys());
    EXPECT_EQ(vault->stored, storedKeys());
}

TEST_F(StoreSettingsTest, ASettingsFileThatCannotBeWrittenRollsTheVaultBack)
{
    const QString backup = StoreFiles::backupPath(at(Store::configFile));
    ASSERT_TRUE(QFile::remove(backup));
    ASSERT_TRUE(QDir().mkpath(backup));
    const Config before = store->config();

    EXPECT_FALSE(store->update(changed([](Config& config) {
        config.apiKey = QStringLiteral("zel_new");
        config.why = QStringLiteral("jamais");
    })));

    EXPECT_EQ(store->config(), before);
    EXPECT_FALSE(store->savedAt().has_value());
    EXPECT_FALSE(store->credentialError());
    EXPECT_EQ(vault->stored, storedKeys());
    EXPECT_EQ(configOnDisk().value->why, QStringLiteral("départ"));

    // Once the disk takes it again, the same save works.
    ASSERT_TRUE(QDir(backup).removeRecursively());
    EXPECT_TRUE(store->update(changed([](Config& config) { config.why = QStringLiteral("enfin"); })));
}

TEST_F(StoreSettingsTest, APendingCloudRestoreRefusesEverySave)
{
    const QByteArray bytes = configBytes();
    ConnectionLog log;
    log.record(ConnectionKind::webhook, QStringLiteral("send"), true, QStringLiteral("ok"), clock);
    ASSERT_TRUE(StoreFiles::write(log, at(Store::connectionsFile), std::nullopt));
    const auto opened = reopen(vault);
    ASSERT_TRUE(FileMode::writeFile(at(StoreFiles::pendingRestoreName), "{}"));
    const QByteArray logBytes = FileMode::readFile(at(Store::connectionsFile));

    EXPECT_FALSE(opened->update(changed([](Config& config) { config.apiKey = QStringLiteral("zel_new"); })));

    EXPECT_EQ(FileMode::readFile(at(Store::connectionsFile)), logBytes);
    EXPECT_TRUE(opened->connectionLogWriteFailed());
    EXPECT_EQ(configBytes(), bytes);
    EXPECT_EQ(vault->stored, storedKeys());
}

TEST_F(StoreSettingsTest, TheLifeOSDestinationFollowsItsKey)
{
    const ConnectionLog log = everyKindChecked(clock.addSecs(-600));
    ASSERT_TRUE(StoreFiles::write(log, at(Store::connectionsFile), std::nullopt));
    store = reopen(vault);
    ASSERT_EQ(store->connectionLog(), log);

    // The caller's identifier is never kept while the key stays.
    ASSERT_TRUE(store->update(changed([](Config& c) { c.lifeOSDestinationID = QStringLiteral("caller"); })));
    EXPECT_EQ(store->config().lifeOSDestinationID, kVaultDestination);
    EXPECT_EQ(store->connectionLog(), log);

    ASSERT_TRUE(store->update(changed([](Config& c) { c.lifeOSKey = QStringLiteral("lifeos-other"); })));
    const std::optional<QString> fresh = store->config().lifeOSDestinationID;
    ASSERT_TRUE(fresh);
    EXPECT_NE(*fresh, kVaultDestination);
    EXPECT_TRUE(Json::parseUuid(*fresh).has_value());
    EXPECT_EQ(*fresh, fresh->toUpper());
    EXPECT_EQ(vault->stored->lifeOSDestinationID, fresh);
    EXPECT_FALSE(store->connectionLog().records.count(QStringLiteral("lifeos")));
    EXPECT_FALSE(store->connectionLog().operationRecords.count(QStringLiteral("lifeos")));
    // Both copies on disk forgot it too.
    for (const QString& copy :
         {at(Store::connectionsFile), StoreFiles::backupPath(at(Store::connectionsFile))}) {
        EXPECT_FALSE(FileMode::readFile(copy).contains("lifeos")) << copy.toStdString();
    }
}

TEST_F(StoreSettingsTest, ChangedConnectionsForgetTheirChecks)
{
    struct Case
    {
        const char* name;
        std::function<void(Config&)> change;
        QStringList forgotten;
    };

    const Case cases[] = {
        {"api key", [](Config& c) { c.apiKey = QStringLiteral("zel_new"); }, {QStringLiteral("webhook")}},
        {"webhook address",
         [](Config& c) { c.webhookURL = QStringLiteral("https://hook.example/new"); },
         {QStringLiteral("webhook")}},
        {"language-model key",
         [](Config& c) { c.anthropicKey = QStringLiteral("sk-other"); },
         {QStringLiteral("claude")}},
        {"daily-note folder",
         [](Config& c) { c.obsidianFolder = QStringLiteral("/notes"); },
         {QStringLiteral("obsidian")}},
        {"partner handle",
         [](Config& c) { c.partnerHandle = QStringLiteral("+33600000000"); },
         {QStringLiteral("partner")}},
        {"partner name", [](Config& c) { c.partnerName = QStringLiteral("Léa"); }, {}},
        {"todoist token", [](Config& c) { c.todoistKey = QStringLiteral("todo-2"); }, {}},
    };
    const QStringList all = kindsIn(everyKindChecked(clock));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ConnectionLog log = everyKindChecked(clock.addSecs(-60));
        ASSERT_TRUE(StoreFiles::write(log, at(Store::connectionsFile), std::nullopt));
        store = reopen(vault);
        const QByteArray before = FileMode::readFile(at(Store::connectionsFile));

        ASSERT_TRUE(store->update(changed(c.change)));

        QStringList expected = all;
        for (const QString& kind : c.forgotten) {
            expected.removeAll(kind);
        }
        EXPECT_EQ(kindsIn(store->connectionLog()), expected);
        EXPECT_FALSE(store->connectionLogWriteFailed());
        if (c.forgotten.isEmpty()) {
            EXPECT_EQ(FileMode::readFile(at(Store::connectionsFile)), before);
        } else {
            const StoreFiles::Read<ConnectionLog> onDisk =
                StoreFiles::read<ConnectionLog>(at(Store::connectionsFile), std::nullopt);
            ASSERT_TRUE(onDisk.value);
            EXPECT_EQ(kindsIn(*onDisk.value), expected);
        }
    }
}

TEST_F(StoreSettingsTest, AFailedLogRewriteIsRetriedByTheNextSave)
{
    ASSERT_TRUE(StoreFiles::write(everyKindChecked(clock), at(Store::connectionsFile), std::nullopt));
    store = reopen(vault);
    // A folder in place of the backup copy cannot be deleted as a file.
    const QString backup = StoreFiles::backupPath(at(Store::connectionsFile));
    ASSERT_TRUE(QFile::remove(backup));
    ASSERT_TRUE(QDir().mkpath(backup));
    const Config before = store->config();

    EXPECT_FALSE(store->update(changed([](Config& c) { c.apiKey = QStringLiteral("zel_new"); })));
    EXPECT_TRUE(store->connectionLogWriteFailed());
    EXPECT_EQ(store->config(), before);
    // The forgotten entry stays forgotten in memory.
    EXPECT_FALSE(store->connectionLog().records.count(QStringLiteral("webhook")));

    ASSERT_TRUE(QDir(backup).removeRecursively());
    ASSERT_TRUE(store->update(before));
    EXPECT_FALSE(store->connectionLogWriteFailed());
    EXPECT_FALSE(FileMode::readFile(backup).contains("webhook"));
}

TEST_F(StoreSettingsTest, ACommitmentKeepsTaskDeliveriesFromBeingSwitchedOn)
{
    TaskExportRoute route;
    route.todoist = true;
    route.todoistProjectID = QStringLiteral("p1");
    ASSERT_TRUE(store->update(changed([&](Config& c) {
        c.thingsEnabled = true;
        c.todoistProjectID = QStringLiteral("p1");
        c.taskExportRoutes[QStringLiteral("R1")] = route;
        c.emergencyCodeHash = QStringLiteral("hash");
        c.emergencySalt = QStringLiteral("salt");
    })));
    Engagement engagement;
    engagement.since = clock.addDays(-1);
    engagement.until = clock.addDays(6);
    engagement.activeWeekdays = {1, 2, 3, 4, 5, 6, 7};
    engagement.freeze(store->config());
    commit(engagement);

    ASSERT_TRUE(store->update(changed([](Config& c) {
        c.todoistEnabled = true;
        c.thingsEnabled = false;
        c.todoistProjectID = QStringLiteral("p2");
        c.taskExportRoutes.clear();
        c.emergencyCodeHash.clear();
        c.why = QStringLiteral("tenir");
    })));

    EXPECT_FALSE(store->config().todoistEnabled);
    EXPECT_FALSE(store->config().thingsEnabled);
    EXPECT_EQ(store->config().todoistProjectID, QStringLiteral("p1"));
    EXPECT_EQ(store->config().taskExportRoutes.size(), 1U);
    EXPECT_EQ(store->config().emergencyCodeHash, QStringLiteral("hash"));
    EXPECT_EQ(store->config().why, QStringLiteral("tenir"));
}

TEST_F(StoreSettingsTest, ModelListGoesWithItsKeyOnlyWhenTheSaveSucceeds)
{
    Emissions modelSignals(*store, &Store::anthropicModelsChanged);
    store->setAnthropicModels({QStringLiteral("claude-a")});
    store->setAnthropicModels({QStringLiteral("claude-a")});
    EXPECT_EQ(modelSignals.count(), 1);

    vault->saveFailure = CredentialVault::Failure::unwritable;
    EXPECT_FALSE(store->update(changed([](Config& c) { c.anthropicKey = QStringLiteral("sk-2"); })));
    EXPECT_EQ(store->anthropicModels(), QStringList({QStringLiteral("claude-a")}));

    vault->saveFailure.reset();
    store->retryCredentialAccess();
    ASSERT_TRUE(store->update(changed([](Config& c) { c.why = QStringLiteral("même clé"); })));
    EXPECT_EQ(store->anthropicModels(), QStringList({QStringLiteral("claude-a")}));
    ASSERT_TRUE(store->update(changed([](Config& c) { c.anthropicKey = QStringLiteral("sk-2"); })));
    EXPECT_TRUE(store->anthropicModels().isEmpty());
}

TEST_F(StoreSettingsTest, SavedSettingsAreHardenedAndReadBackAsSaved)
{
    Emissions configSignals(*store, &Store::configChanged);
    ASSERT_TRUE(store->update(changed([](Config& c) { c.emergencyPerMonth = 99; })));
    EXPECT_EQ(store->config().emergencyPerMonth, 31);

    // Unchanged settings publish nothing new but are saved all the same.
    clock = clock.addSecs(60);
    ASSERT_TRUE(store->update(store->config()));
    EXPECT_EQ(configSignals.count(), 1);
    EXPECT_EQ(store->savedAt(), clock);

    const auto reopened = reopen(vault);
    EXPECT_EQ(reopened->config(), store->config());
    EXPECT_TRUE(reopened->tampered().isEmpty());
}

TEST_F(StoreSettingsTest, TheDefaultStoreRetriesTheKeychainMove)
{
    // A default store without a given vault makes a file vault whose first load may move keys out of the
    // keychain; a refused keychain is retried only when the user asks.
    QDir(root.path()).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(root.path()));
    keychain.setFailure(Keychain::Failure::denied);
    Config config;
    config.lifeOSDestinationID = kVaultDestination;
    writeSettings(config, defaultDirectory());

    store = open();
    EXPECT_TRUE(store->credentialError());
    EXPECT_FALSE(store->update(store->config()));

    keychain.setFailure(std::nullopt);
    keychain.put(QLatin1String(LocalCredentials::service),
                 LocalCredentials::account(defaultDirectory()),
                 storedKeys().vaultBytes());
    store->retryCredentialAccess();

    EXPECT_FALSE(store->credentialError());
    EXPECT_EQ(Credentials::of(store->config()), storedKeys());
    EXPECT_FALSE(configBytes(defaultDirectory()).contains("lifeos-secret"));
    EXPECT_TRUE(store->update(store->config()));
}

TEST_F(StoreSettingsTest, EverySaveWritesTheWholeSettingsTextAndItsSeal)
{
    // Saves that change a list, a plain setting or nothing: each file is what encoding the settings anew
    // gives, and carries that text's seal, though the unchanged lists are not encoded again.
    const std::vector<std::pair<const char*, std::function<void(Config&)>>> saves = {
        {"rituals",
         [](Config& c) {
             c.programs.push_back(Program::make(
                 QStringLiteral("Soir"), 21, 0, 22, 0, {}, QStringLiteral("moon"), QStringLiteral("indigo")));
         }},
        {"a plain setting",
         [](Config& c) {
             c.why = QStringLiteral("Pour « moi »\n");
         }},
        {"steps",
         [](Config& c) {
             c.steps.push_back(Step::make(StepKind::write, QStringLiteral("Écrire")));
         }},
        {"nothing",
         [](Config&) {
         }},
        {"pauses",
         [](Config& c) {
             c.pauses.push_back(Pause::make(QStringLiteral("2026-01-01"),
                                            QStringLiteral("2026-01-03"),
                                            QDateTime(QDate(2026, 1, 1), QTime(9, 0), Qt::UTC)));
         }},
        {"the rituals back",
         [](Config& c) {
             c.programs.clear();
         }},
    };
    const std::optional<SealKey> key = sealKey(directory());
    ASSERT_TRUE(key);
    for (const auto& [name, change] : saves) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(store->update(changed(change)));
        const std::optional<QByteArray> expected =
            StoreFiles::encode(Json::encode(Credentials::removingFrom(store->config())));
        ASSERT_TRUE(expected);
        EXPECT_EQ(configBytes(), *expected);
        EXPECT_EQ(FileMode::readFile(StoreFiles::sealPath(at(Store::configFile))).trimmed(),
                  Seal::signature(*expected, *key).toUtf8());
    }
    const auto reopened = reopen(vault);
    EXPECT_EQ(reopened->config(), store->config());
    EXPECT_TRUE(reopened->tampered().isEmpty());
}

}  // namespace
