/*
 * Checks three things about seals: the text a signature takes, how two texts are compared, and how
 * a folder path becomes an account name. The tests share no state and touch no files; the home
 * paths are only strings, and every expected signature is a fixed value.
 */
#include "core/store/Seal.h"

#include <gtest/gtest.h>

namespace {

TEST(Seal, SignatureIsLowerCaseHexOfTheHmac)
{
    // Published HMAC-SHA256 test vectors, the short key again after the long one: a seal never carries
    // over anything of the key used before it.
    const SealKey shortKey(QByteArrayLiteral("Jefe"));
    // 131 bytes is longer than the 64-byte block of SHA-256, so HMAC hashes this key down before
    // using it; the 4-byte key above is padded instead.
    const SealKey longKey(QByteArray(131, '\xaa'));
    const QString shortSeal =
        QStringLiteral("5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    EXPECT_EQ(Seal::signature(QByteArrayLiteral("what do ya want for nothing?"), shortKey), shortSeal);
    EXPECT_EQ(
        Seal::signature(QByteArrayLiteral("Test Using Larger Than Block-Size Key - Hash Key First"), longKey),
        QStringLiteral("60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"));
    EXPECT_EQ(Seal::signature(QByteArrayLiteral("what do ya want for nothing?"), shortKey), shortSeal);
}

TEST(Seal, MatchesComparesUtf8Bytes)
{
    struct Case
    {
        const char16_t* first;
        const char16_t* second;
        bool equal;
    };

    const Case cases[] = {
        {u"", u"", true},
        {u"abc", u"abc", true},
        {u"abc", u"abd", false},
        {u"abc", u"abc ", false},
        {u"abc", u"ABC", false},
        {u"é", u"é", true},
        // Same number of UTF-16 units, different UTF-8 lengths.
        {u"é", u"e", false},
        {u"éa", u"ée", false},
    };
    // The trace prints both texts, since a failing row would otherwise show only two booleans.
    for (const Case& test : cases) {
        SCOPED_TRACE(QString::fromUtf16(test.first).toStdString() + " / "
                     + QString::fromUtf16(test.second).toStdString());
        EXPECT_EQ(Seal::matches(QStringView(test.first), QStringView(test.second)), test.equal);
    }
}

TEST(Seal, AccountDependsOnTheStandardizedPath)
{
    const QString account = Seal::account(QStringLiteral("/home/ana/.local/share/Zelmar"));
    EXPECT_EQ(account.size(), 24);
    EXPECT_EQ(account, account.toLower());
    EXPECT_EQ(Seal::account(QStringLiteral("/home/ana/.local/share/Zelmar/")), account);
    // Here "./" drops out and "x/.." cancels itself, which leaves the same path as the first call.
    EXPECT_EQ(Seal::account(QStringLiteral("/home/ana/.local/./share/x/../Zelmar")), account);
    EXPECT_NE(Seal::account(QStringLiteral("/home/ana/.local/share/Zelmar2")), account);
}

}  // namespace
