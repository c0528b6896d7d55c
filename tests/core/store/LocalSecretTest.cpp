/*
 * Exercises LocalSecret, which keeps a secret as a file at base/service/account, against a real
 * temporary folder tree and a fake keychain. The write tests check the modes left on disk and the
 * refusal to go through links, plain files or folders of another owner. The read tests lay out
 * such obstacles by hand and tell a secret that is missing from one that is present but
 * unreadable. Tests that run several cases on one fixture wipe and rebuild the root before each,
 * since the paths stay the same throughout.
 */
#include "core/store/LocalSecret.h"

#include <functional>
#include <vector>

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/fake/FakeKeychain.h"
#include "support/FileMode.h"

namespace {

const QString secretService = QStringLiteral("com.example.service");
const QString kSecretAccount = QStringLiteral("0123abcd");

class LocalSecretTest : public ::testing::Test
{
protected:
    // The "data" level does not exist at the start, so a first write has to create the parent of
    // the base as well as the base and the service folder.
    QString base() const { return root.path() + QStringLiteral("/data/Zelmar Secrets"); }

    QString folder() const { return base() + QLatin1Char('/') + secretService; }

    QString file() const { return folder() + QLatin1Char('/') + kSecretAccount; }

    // Declared before `secrets`, whose initializer calls base() and so needs the temporary path,
    // and takes `keychain` too. Members are built in declaration order, so moving `secrets` up
    // would use both before they exist.
    QTemporaryDir root;
    FakeKeychain keychain;
    LocalSecret secrets{base(), keychain};
};

// Covers a first write into an empty root and then an overwrite. A usual umask would hide a mode
// that is too wide: 0666 under a umask of 077 still comes out as 0600.
TEST_F(LocalSecretTest, WriteCreatesPrivateFoldersAndFile)
{
    // With no umask at all, nothing may come out wider than 0600 / 0700.
    const FileMode::Umask mask(0);
    ASSERT_TRUE(secrets.write(QByteArrayLiteral("first"), secretService, kSecretAccount));
    EXPECT_EQ(FileMode::of(root.path() + QStringLiteral("/data")), 0700);
    EXPECT_EQ(FileMode::of(base()), 0700);
    EXPECT_EQ(FileMode::of(folder()), 0700);
    EXPECT_EQ(FileMode::of(file()), 0600);
    EXPECT_EQ(secrets.read(secretService, kSecretAccount).value_or(QByteArray()), QByteArrayLiteral("first"));

    ASSERT_TRUE(secrets.write(QByteArrayLiteral("second"), secretService, kSecretAccount));
    EXPECT_EQ(FileMode::of(file()), 0600);
    // Reads the file directly instead of through read(), so the check does not depend on the rules
    // that read() applies.
    EXPECT_EQ(FileMode::readFile(file()), QByteArrayLiteral("second"));
    // Only the secret itself: no temporary file is left behind.
    EXPECT_EQ(QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{kSecretAccount});
}

// Starts from folders and a file that already exist with wider modes. Setting a mode only on
// creation would leave the 0777 folder and the 0644 file as they were.
TEST_F(LocalSecretTest, WriteNarrowsExistingFoldersAndFiles)
{
    ASSERT_TRUE(QDir().mkpath(folder()));
    ASSERT_TRUE(FileMode::set(base(), 0755));
    ASSERT_TRUE(FileMode::set(folder(), 0777));
    ASSERT_TRUE(FileMode::writeFile(file(), QByteArrayLiteral("old")));
    ASSERT_TRUE(FileMode::set(file(), 0644));

    ASSERT_TRUE(secrets.write(QByteArrayLiteral("new"), secretService, kSecretAccount));
    EXPECT_EQ(FileMode::of(base()), 0700);
    EXPECT_EQ(FileMode::of(folder()), 0700);
    EXPECT_EQ(FileMode::of(file()), 0600);
}

TEST_F(LocalSecretTest, WriteFailsWhereFoldersCannotBeMadePrivate)
{
    // A separate temporary folder, because each case deletes the whole of `root` while the link
    // target has to outlive it.
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.path() + QStringLiteral("/outside");
    ASSERT_TRUE(QDir().mkpath(outside));

    struct Case
    {
        const char* name;
        // Builds the obstacle and returns whether that worked, so that a failed setup is not taken
        // for a refused write.
        std::function<bool()> arrange;
    };

    const Case cases[] = {
        {"base is a symbolic link",
         [&] {
             return QDir().mkpath(root.path() + QStringLiteral("/data")) && FileMode::link(outside, base());
         }},
        {"service folder is a symbolic link",
         [&] {
             return QDir().mkpath(base()) && FileMode::link(outside, folder());
         }},
        {"parent of the base is a file",
         [&] {
             return FileMode::writeFile(root.path() + QStringLiteral("/data"), QByteArrayLiteral("x"));
         }},
        {"service folder is a file",
         [&] {
             return QDir().mkpath(base()) && FileMode::writeFile(folder(), QByteArrayLiteral("x"));
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Clears what the last case built, then recreates the root under the same path, which
        // base() and folder() go on using. removeRecursively() deletes a link itself and not what
        // it points to.
        ASSERT_TRUE(QDir(root.path()).removeRecursively() && QDir().mkpath(root.path()));
        // Starts wider than 0700, so narrowing the folder through the link would show up in the
        // mode check below.
        ASSERT_TRUE(FileMode::set(outside, 0755));
        ASSERT_TRUE(test.arrange());
        EXPECT_FALSE(secrets.write(QByteArrayLiteral("secret"), secretService, kSecretAccount));
        // Nothing went through the link: neither a file nor a change of permissions.
        EXPECT_TRUE(QDir(outside).isEmpty());
        EXPECT_EQ(FileMode::of(outside), 0755);
    }
}

TEST_F(LocalSecretTest, WriteRefusesAFolderOfAnotherUser)
{
    ASSERT_TRUE(QDir().mkpath(base()));
    // Only root can give a folder away; elsewhere the case cannot be arranged.
    if (::chown(QFile::encodeName(base()).constData(), 65534, 65534) != 0) {
        GTEST_SKIP() << "cannot change the owner of a folder here";
    }
    // A process that may change owners can usually write into the folder anyway, so the refusal
    // has to come from looking at the owner and not from a failed file operation.
    EXPECT_FALSE(secrets.write(QByteArrayLiteral("secret"), secretService, kSecretAccount));
    EXPECT_EQ(FileMode::of(file()), -1);
}

TEST_F(LocalSecretTest, ReadTellsMissingFromUnreadable)
{
    // Nothing has been written yet, so even the base folder is absent, and that counts as missing.
    EXPECT_EQ(secrets.read(secretService, kSecretAccount).error(), LocalSecret::ReadFailure::missing);

    // A folder where the file should be exists but cannot be read as a file.
    ASSERT_TRUE(QDir().mkpath(file()));
    EXPECT_EQ(secrets.read(secretService, kSecretAccount).error(), LocalSecret::ReadFailure::unreadable);

    // Here a plain file stands where the service folder should be. The secret cannot exist below
    // it, yet the answer must still be unreadable and not missing.
    ASSERT_TRUE(QDir(root.path()).removeRecursively() && QDir().mkpath(base()));
    ASSERT_TRUE(FileMode::writeFile(folder(), QByteArrayLiteral("x")));
    EXPECT_EQ(secrets.read(secretService, kSecretAccount).error(), LocalSecret::ReadFailure::unreadable);
}

TEST_F(LocalSecretTest, ReadTakesOnlyTheUsersRegularFileInsideCheckedFolders)
{
    const QString elsewhere = root.path() + QStringLiteral("/elsewhere");
    // Bears the account's own name, so a service folder that links to `elsewhere` leads to a
    // readable file at exactly the path that read() would build.
    const QString copy = elsewhere + QLatin1Char('/') + kSecretAccount;

    struct Case
    {
        const char* name;
        std::function<bool()> arrange;  // false: the case cannot be set up here
    };

    const std::vector<Case> cases = {
        {"a link in place of the file",
         [&] {
             return FileMode::link(copy, file());
         }},
        {"a link in place of the service folder",
         [&] {
             // rmdir() removes only an empty folder, which holds here because the loop has just
             // created it.
             return QDir().rmdir(folder()) && FileMode::link(elsewhere, folder());
         }},
        {"a link in place of the base folder",
         [&] {
             // The moved tree holds an empty service folder. Following the link would therefore
             // report missing, so expecting unreadable proves that the link itself was noticed.
             const QString moved = root.path() + QStringLiteral("/moved");
             return QDir().rename(base(), moved) && FileMode::link(moved, base());
         }},
        {"a file of another user",
         [&] {
             // write() gives the file the proper mode and place first, which leaves the owner as
             // the one thing wrong with it.
             return secrets.write(QByteArrayLiteral("secret"), secretService, kSecretAccount)
                    && ::chown(QFile::encodeName(file()).constData(), 65534, 65534) == 0;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(QDir(root.path()).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(folder()) && QDir().mkpath(elsewhere));
        // Readable content behind the links: following one of the first two would give a value
        // instead of an error.
        ASSERT_TRUE(FileMode::writeFile(copy, QByteArrayLiteral("planted")));
        if (!c.arrange()) {
            continue;  // giving a file away needs root
        }
        EXPECT_EQ(secrets.read(secretService, kSecretAccount).error(), LocalSecret::ReadFailure::unreadable);
    }
}

TEST_F(LocalSecretTest, RemoveAndKeychainItemNeverFail)
{
    // Removing a secret that was never written must be harmless. The call returns nothing to
    // check, so the write and read after it show that the object still works.
    secrets.remove(secretService, kSecretAccount);
    ASSERT_TRUE(secrets.write(QByteArrayLiteral("secret"), secretService, kSecretAccount));
    secrets.remove(secretService, kSecretAccount);
    EXPECT_EQ(secrets.read(secretService, kSecretAccount).error(), LocalSecret::ReadFailure::missing);

    keychain.put(secretService, kSecretAccount, QByteArrayLiteral("kept"));
    EXPECT_EQ(secrets.keychainItem(secretService, kSecretAccount), QByteArrayLiteral("kept"));
    // The item is still stored, but a denied request and then an unavailable keychain must both
    // give an empty optional instead of an error.
    keychain.setFailure(Keychain::Failure::denied);
    EXPECT_EQ(secrets.keychainItem(secretService, kSecretAccount), std::nullopt);
    keychain.setAvailable(false);
    EXPECT_EQ(secrets.keychainItem(secretService, kSecretAccount), std::nullopt);
}

}  // namespace
