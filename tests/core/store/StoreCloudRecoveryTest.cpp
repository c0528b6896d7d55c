/*
 * Follows a store that opens while an interrupted cloud restore is unsettled, and what a later
 * retry does about it. The shared helper saves records straight to disk, then opens a store whose
 * recovery hook fails, so it starts out blocked. The tests then place or remove the marker file,
 * retry, and look at the blocked flag, the reloaded records and the revision counter.
 */
#include "core/store/Seal.h"
#include "core/store/StoreFiles.h"
#include "support/StoreFixture.h"

namespace {

class StoreCloudRecoveryTest : public StoreFixture
{
protected:
    /// A store whose settings (switched on) and progress were saved, then opened while an interrupted
    /// restore could not be settled.
    std::unique_ptr<Store> blockedStore(const std::shared_ptr<FakeVault>& vault)
    {
        {
            // Opened and closed at once, so the store returned at the end is a second opening of a
            // folder already in use.
            const auto store = open();
        }
        const std::optional<SealKey> key =
            Seal::key(LocalSecret(paths.secretsDirectory(), keychain), defaultDirectory(), false);
        EXPECT_TRUE(key);
        Config config;
        config.enabled = true;
        config.why = QStringLiteral("Écrire chaque matin");
        config.lifeOSDestinationID = QStringLiteral("3F2504E0-4F89-11D3-9A0C-0305E82C3301");
        AppState state;
        state.completedDays = {QStringLiteral("2026-03-06")};
        UsageLog usage;
        usage.add(120, QStringLiteral("firefox"), QStringLiteral("Firefox"), QStringLiteral("2026-03-06"));
        EXPECT_TRUE(StoreFiles::write(config, file(Store::configFile), key));
        EXPECT_TRUE(StoreFiles::write(state, file(Store::stateFile), key));
        // The usage log is written without a key, so unlike the settings and the progress it gets
        // no seal.
        EXPECT_TRUE(StoreFiles::write(usage, file(Store::usageFile), std::nullopt));

        Store::Setup with = setup();
        with.credentialVault = vault;
        // The hook fails on every call, yet a retry is expected to succeed once the marker is
        // gone: the retry's outcome hangs on the marker file, not on this hook.
        with.recoverRestore = [](const QString&) -> Result<void, CloudBackup::Failure> {
            return make_unexpected(CloudBackup::Failure::changed);
        };
        auto store = open(std::move(with));
        EXPECT_TRUE(store->cloudRecoveryBlocked());
        // The file on disk says enabled, so false here shows that a blocked store does not present
        // the saved settings.
        EXPECT_FALSE(store->config().enabled);
        return store;
    }
};

TEST_F(StoreCloudRecoveryTest, NothingBlockedIsNothingToDo)
{
    const auto store = open();
    int revisions = 0;
    QObject::connect(store.get(), &Store::cloudRestoreRevisionChanged, [&revisions] { ++revisions; });
    EXPECT_TRUE(store->retryCloudRecovery());
    EXPECT_EQ(store->cloudRestoreRevision(), 0);
    EXPECT_EQ(revisions, 0);
}

TEST_F(StoreCloudRecoveryTest, ARetrySettlesTheRestoreAndReloads)
{
    auto vault = std::make_shared<FakeVault>();
    const auto store = blockedStore(vault);

    // A marker that names no usable backup cannot be settled: the store stays blocked.
    ASSERT_TRUE(FileMode::writeFile(file(StoreFiles::pendingRestoreName), "{}"));
    EXPECT_FALSE(store->retryCloudRecovery());
    EXPECT_TRUE(store->cloudRecoveryBlocked());
    EXPECT_EQ(store->cloudRestoreRevision(), 0);
    EXPECT_FALSE(store->config().enabled);

    // With the marker gone nothing is left to settle, so the retry unblocks the store, loads the
    // records the helper saved and moves the revision from 0 to 1.
    ASSERT_TRUE(QFile::remove(file(StoreFiles::pendingRestoreName)));
    EXPECT_TRUE(store->retryCloudRecovery());
    EXPECT_FALSE(store->cloudRecoveryBlocked());
    EXPECT_EQ(store->cloudRestoreRevision(), 1);
    EXPECT_TRUE(store->config().enabled);
    EXPECT_EQ(store->config().why, QStringLiteral("Écrire chaque matin"));
    EXPECT_EQ(store->state().completedDays, QStringList{QStringLiteral("2026-03-06")});
    EXPECT_EQ(store->usage().days.size(), 1U);
    EXPECT_FALSE(store->credentialError());

    // Settled once: a second retry has nothing to do.
    EXPECT_TRUE(store->retryCloudRecovery());
    EXPECT_EQ(store->cloudRestoreRevision(), 1);
}

TEST_F(StoreCloudRecoveryTest, AVaultFailureIsReportedOnceSettled)
{
    auto vault = std::make_shared<FakeVault>();
    vault->loadFailure = CredentialVault::Failure::unreadable;
    const auto store = blockedStore(vault);
    // False does not always mean still blocked: here the restore is settled and the revision moves
    // on, and the result reports only the vault that could not be read.
    EXPECT_FALSE(store->retryCloudRecovery());
    EXPECT_FALSE(store->cloudRecoveryBlocked());
    EXPECT_TRUE(store->credentialError());
    EXPECT_EQ(store->cloudRestoreRevision(), 1);
}

}  // namespace
