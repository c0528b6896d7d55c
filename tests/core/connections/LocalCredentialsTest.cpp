/*
 * Checks the file vault for credentials and its single import from the keychain, using a temporary
 * folder and a fake keychain. load goes by the file if there is one; if it is missing, the
 * keychain is asked and a record found there is written to the file. KeychainMove remembers the
 * attempt, so later loads do not ask again until allowMoveAgain. The last test covers
 * KeychainCredentials, which keeps the record in the keychain itself.
 */
#include "core/connections/LocalCredentials.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/connections/KeychainCredentials.h"
#include "platform/fake/FakeKeychain.h"
#include "support/FileMode.h"

namespace {

using CredentialFailure = LocalCredentials::Failure;
using LoadedCredentials = Result<std::optional<Credentials>, CredentialFailure>;

// A success holding an empty optional: nothing is stored, which is not the same as a Failure.
const LoadedCredentials noCredentials = std::optional<Credentials>();

LoadedCredentials storedCredentials(const Credentials& credentials)
{
    return std::optional<Credentials>(credentials);
}

LoadedCredentials failed(CredentialFailure failure)
{
    return make_unexpected(failure);
}

class LocalCredentialsTest : public ::testing::Test
{
protected:
    QString base() const { return root.path() + QStringLiteral("/data/Zelmar Secrets"); }

    QString store() const { return root.path() + QStringLiteral("/data/Zelmar"); }

    QString vaultFile() const
    {
        return secrets.path(QLatin1String(LocalCredentials::service), vault.account());
    }

    void putInKeychain(const Credentials& credentials)
    {
        keychain.put(QLatin1String(LocalCredentials::service), vault.account(), credentials.vaultBytes());
    }

    // The order of these members matters: base and store read root, secrets needs the keychain,
    // and vault needs secrets and move. root is destroyed last, after the objects that use its
    // folder.
    QTemporaryDir root;
    FakeKeychain keychain;
    LocalSecret secrets{base(), keychain};
    LocalCredentials::KeychainMove move;
    LocalCredentials vault{store(), secrets, move};
    const Credentials keys{QStringLiteral("todo"),
                           QStringLiteral("zel_1"),
                           QStringLiteral("sk"),
                           QStringLiteral("life"),
                           QStringLiteral("D1")};
};

TEST_F(LocalCredentialsTest, FirstLaunchAsksTheKeychainOnce)
{
    EXPECT_EQ(vault.load(), noCredentials);
    EXPECT_EQ(vault.load(), noCredentials);
    // Two loads, one question: finding nothing is remembered as well.
    EXPECT_EQ(keychain.readCount(), 1);
    EXPECT_EQ(FileMode::of(vaultFile()), -1);

    ASSERT_TRUE(vault.save(keys));
    EXPECT_EQ(vault.load(), storedCredentials(keys));
    EXPECT_EQ(FileMode::of(vaultFile()), 0600);
    EXPECT_EQ(FileMode::of(base() + QStringLiteral("/com.daverlonix.zelmar.credentials")), 0700);
    EXPECT_EQ(FileMode::readFile(vaultFile()), keys.vaultBytes());

    // The second call has no file left to delete and must still be accepted. Forgetting does not
    // reopen the move, or the next load would raise the read count to 2.
    vault.forget();
    vault.forget();
    EXPECT_EQ(vault.load(), noCredentials);
    EXPECT_EQ(keychain.readCount(), 1);
}

TEST_F(LocalCredentialsTest, KeychainItemMovesIntoTheFile)
{
    putInKeychain(keys);
    EXPECT_EQ(vault.load(), storedCredentials(keys));
    EXPECT_EQ(FileMode::readFile(vaultFile()), keys.vaultBytes());
    // The move is a copy: the keychain item stays.
    EXPECT_TRUE(keychain.item(QLatin1String(LocalCredentials::service), vault.account()));

    // Another vault of the same process does not move again.
    LocalCredentials other(store() + QStringLiteral("2"), secrets, move);
    EXPECT_EQ(other.load(), noCredentials);
    EXPECT_EQ(keychain.readCount(), 1);
}

TEST_F(LocalCredentialsTest, WithoutKeychainServiceTheFileVaultWorks)
{
    // A missing keychain service counts as an empty keychain, not as keychainRefused.
    keychain.setAvailable(false);
    EXPECT_EQ(vault.load(), noCredentials);
    ASSERT_TRUE(vault.save(keys));
    EXPECT_EQ(vault.load(), storedCredentials(keys));
}

TEST_F(LocalCredentialsTest, FailedMoveIsRememberedUntilAllowedAgain)
{
    struct Case
    {
        const char* name;
        std::function<void()> arrange;
        CredentialFailure failure;
    };

    const Case cases[] = {
        {"keychain refuses",
         [&] { keychain.setFailure(Keychain::Failure::denied); },
         CredentialFailure::keychainRefused},
        {"keychain item is not a record",
         [&] {
             keychain.put(QLatin1String(LocalCredentials::service), vault.account(), QByteArrayLiteral("{}"));
         },
         CredentialFailure::keychainInvalid},
        {"moved keys cannot be written",
         [&] {
             // The vault file is missing, and its folders cannot be made: a file lies where one should be.
             putInKeychain(keys);
             QDir(root.path() + QStringLiteral("/data")).removeRecursively();
             FileMode::writeFile(root.path() + QStringLiteral("/data"), "x");
         },
         CredentialFailure::unwritable},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ASSERT_TRUE(QDir(root.path()).removeRecursively()
                    && QDir().mkpath(root.path() + QStringLiteral("/data")));
        // Assigned in place because secrets was built with this very object. The read count starts
        // again at 0 and the previous row's item or failure is gone.
        keychain = FakeKeychain();
        // Without this, the outcome of the previous row would still be remembered.
        vault.allowMoveAgain();
        test.arrange();

        EXPECT_EQ(vault.load(), failed(test.failure));
        EXPECT_EQ(vault.load(), failed(test.failure));
        EXPECT_EQ(keychain.readCount(), 1);

        keychain.setFailure(std::nullopt);
        vault.allowMoveAgain();
        // The result is ignored because it differs by row: the bad record and the blocked folder
        // are still there. What counts is the second read.
        static_cast<void>(vault.load());
        EXPECT_EQ(keychain.readCount(), 2);
    }
}

TEST_F(LocalCredentialsTest, ExistingFileThatCannotBeReadIsAnError)
{
    // A load that turned to the keychain would find good keys and succeed, so the expected failure
    // also rules out that fallback.
    putInKeychain(keys);

    struct Case
    {
        const char* name;
        std::function<bool()> arrange;
    };

    // The first three rows save a sound file and then overwrite it; torn keeps its first 20 bytes.
    // The last two put a folder where the file belongs and a file where its folder belongs, which
    // must count as unreadable, not as missing.
    const Case cases[] = {
        {"empty object",
         [&] {
             return vault.save(keys) && FileMode::writeFile(vaultFile(), "{}");
         }},
        {"not JSON",
         [&] {
             return vault.save(keys) && FileMode::writeFile(vaultFile(), "\x01\x02");
         }},
        {"torn",
         [&] {
             return vault.save(keys) && FileMode::writeFile(vaultFile(), keys.vaultBytes().left(20));
         }},
        {"a folder in its place",
         [&] {
             return QDir().mkpath(vaultFile());
         }},
        {"its folder is a file",
         [&] {
             return QDir().mkpath(base())
                    && FileMode::writeFile(base() + QStringLiteral("/com.daverlonix.zelmar.credentials"),
                                           "x");
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Holds on the first pass too, as removing a folder that does not exist returns true.
        ASSERT_TRUE(QDir(base()).removeRecursively());
        ASSERT_TRUE(test.arrange());
        const QByteArray before = FileMode::readFile(vaultFile());
        EXPECT_EQ(vault.load(), failed(CredentialFailure::unreadable));
        // Neither the keychain is asked nor the file replaced.
        EXPECT_EQ(keychain.readCount(), 0);
        EXPECT_EQ(FileMode::readFile(vaultFile()), before);
    }
}

TEST_F(LocalCredentialsTest, SaveReportsAnUnwritableVault)
{
    // A plain file named data prevents the folders below it from being created.
    ASSERT_TRUE(FileMode::writeFile(root.path() + QStringLiteral("/data"), "a file"));
    EXPECT_EQ(vault.save(keys), make_unexpected(CredentialFailure::unwritable));
}

TEST_F(LocalCredentialsTest, AccountIgnoresTheSpellingOfTheDirectory)
{
    EXPECT_EQ(vault.account().size(), 64);
    // The test creates no folder x, so the path has to be cleaned as text rather than looked up on
    // disk.
    EXPECT_EQ(LocalCredentials::account(root.path() + QStringLiteral("/data/x/../Zelmar/")), vault.account());
    EXPECT_NE(LocalCredentials::account(root.path() + QStringLiteral("/data/Zelmar2")), vault.account());
}

TEST(KeychainCredentials, SavesAndLoadsOneItem)
{
    FakeKeychain keychain;
    KeychainCredentials vault(QStringLiteral("/home/ana/.local/share/Zelmar"), keychain);
    const Credentials keys{std::nullopt, QStringLiteral("zel_1"), QString(), QString(), std::nullopt};

    EXPECT_EQ(vault.load(), noCredentials);
    ASSERT_TRUE(vault.save(keys));
    EXPECT_EQ(vault.load(), storedCredentials(keys));
    EXPECT_EQ(keychain.label(QLatin1String(LocalCredentials::service), vault.account()),
              QStringLiteral("Zelmar : clés"));

    keychain.setFailure(Keychain::Failure::failed);
    EXPECT_EQ(vault.save(keys), make_unexpected(CredentialVault::Failure::keychainRefused));
    // The item saved above does not matter here: an absent service reads as nothing stored,
    // whereas a failing one made save report an error.
    keychain.setAvailable(false);
    EXPECT_EQ(vault.load(), noCredentials);
}

}  // namespace
