#include "core/store/SealKey.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/store/LocalSecret.h"
#include "core/store/Seal.h"
#include "platform/fake/FakeKeychain.h"
#include "support/FileMode.h"

namespace {

class SealKeyTest : public ::testing::Test
{
protected:
    QString base() const { return root.path() + QStringLiteral("/Zelmar Secrets"); }

    QString store() const { return root.path() + QStringLiteral("/Zelmar"); }

    QString keyFile(const QString& directory) const
    {
        return secrets.path(QLatin1String(Seal::keyService), Seal::account(directory));
    }

    QTemporaryDir root;
    FakeKeychain keychain;
    LocalSecret secrets{base(), keychain};
};

TEST_F(SealKeyTest, NewKeyIsStoredAndReadBack)
{
    const std::optional<SealKey> made = Seal::key(secrets, store(), true);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->bytes().size(), 32);
    EXPECT_EQ(FileMode::readFile(keyFile(store())), made->bytes());
    EXPECT_EQ(FileMode::of(keyFile(store())), 0600);
    EXPECT_EQ(FileMode::of(base()), 0700);
    EXPECT_EQ(FileMode::of(base() + QStringLiteral("/com.daverlonix.zelmar.seal")), 0700);

    EXPECT_EQ(Seal::key(secrets, store() + QLatin1Char('/'), false), made);
    const std::optional<SealKey> other = Seal::key(secrets, store() + QStringLiteral("2"), true);
    ASSERT_TRUE(other);
    EXPECT_NE(other, made);
}

TEST_F(SealKeyTest, KeychainKeyIsCopiedIntoTheFile)
{
    const QByteArray kept = QByteArrayLiteral("an older key kept in the keychain");
    keychain.put(QLatin1String(Seal::keyService), Seal::account(store()), kept);

    EXPECT_EQ(Seal::key(secrets, store(), false), SealKey(kept));
    EXPECT_EQ(FileMode::readFile(keyFile(store())), kept);
    EXPECT_TRUE(keychain.item(QLatin1String(Seal::keyService), Seal::account(store())));

    // From now on the file wins.
    keychain.put(QLatin1String(Seal::keyService), Seal::account(store()), QByteArrayLiteral("changed"));
    EXPECT_EQ(Seal::key(secrets, store(), true), SealKey(kept));
}

TEST_F(SealKeyTest, NothingWithoutCreatingOrWhereTheKeyCannotBeStored)
{
    EXPECT_EQ(Seal::key(secrets, store(), false), std::nullopt);
    EXPECT_FALSE(QDir(base()).exists());

    // No keychain service at all is normal: the key is made all the same.
    keychain.setAvailable(false);
    EXPECT_TRUE(Seal::key(secrets, store(), true));

    ASSERT_TRUE(FileMode::writeFile(root.path() + QStringLiteral("/file"), QByteArrayLiteral("x")));
    const LocalSecret blocked(root.path() + QStringLiteral("/file/Zelmar Secrets"), keychain);
    EXPECT_EQ(Seal::key(blocked, store(), true), std::nullopt);
}

TEST_F(SealKeyTest, UnreadableKeyFileIsNeverReplaced)
{
    // A folder in place of the key file: it exists but cannot be read.
    ASSERT_TRUE(QDir().mkpath(keyFile(store())));
    EXPECT_EQ(Seal::key(secrets, store(), true), std::nullopt);
    EXPECT_TRUE(QFileInfo(keyFile(store())).isDir());

    // An older copy in the keychain may be used, but is not written over it either.
    const QByteArray kept = QByteArrayLiteral("kept");
    keychain.put(QLatin1String(Seal::keyService), Seal::account(store()), kept);
    EXPECT_EQ(Seal::key(secrets, store(), true), SealKey(kept));
    EXPECT_TRUE(QFileInfo(keyFile(store())).isDir());
}

TEST_F(SealKeyTest, ForgetDeletesFileAndKeychainItem)
{
    ASSERT_TRUE(Seal::key(secrets, store(), true));
    keychain.put(QLatin1String(Seal::keyService), Seal::account(store()), QByteArrayLiteral("kept"));

    Seal::forget(secrets, store());
    EXPECT_EQ(FileMode::of(keyFile(store())), -1);
    EXPECT_FALSE(keychain.item(QLatin1String(Seal::keyService), Seal::account(store())));
    EXPECT_EQ(Seal::key(secrets, store(), false), std::nullopt);
}

TEST_F(SealKeyTest, AMovedStoreFindsItsKeyBehindAnyNumberOfOtherFiles)
{
    // The store's key, under the name of the folder it had before the move.
    const QByteArray real = SealKey::generate().bytes();
    const QString old = keyFile(root.path() + QStringLiteral("/old home/Zelmar"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(old).path()));
    ASSERT_TRUE(FileMode::writeFile(old, real));
    // Ahead of it in name order: many key files of other folders, files far too large to be a key (never
    // read whole), and a folder.
    const QString folder = QFileInfo(old).path();
    for (int i = 0; i < 40; ++i) {
        ASSERT_TRUE(FileMode::writeFile(folder + QStringLiteral("/!other-%1").arg(i, 2, 10, QLatin1Char('0')),
                                        SealKey::generate().bytes()));
    }
    for (int i = 0; i < 4; ++i) {
        QFile large(folder + QStringLiteral("/!large-%1").arg(i));
        ASSERT_TRUE(large.open(QIODevice::WriteOnly));
        ASSERT_TRUE(large.resize(60 * 1024 * 1024));
    }
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/!folder")));

    int tried = 0;
    const auto seals = [&](const SealKey& key) {
        ++tried;
        return key.bytes() == real;
    };
    EXPECT_EQ(Seal::key(secrets, store(), false, seals), SealKey(real));
    EXPECT_EQ(FileMode::readFile(keyFile(store())), real);
    EXPECT_LE(tried, 41);
}

}  // namespace
