/*
 * Exercises the emergency code from hashing to the monthly count of uses. Known digests pin the
 * derivation, and `verify` and `upgraded` are then run on stored hashes built from those digests
 * or from `legacyHash`. The later tests follow the allowance: `allowance` picks and limits the
 * number, `usesThisMonth` counts uses in the home zone's month, and `remaining` combines the two.
 * Times are passed in as arguments, so these results don't depend on the machine's clock.
 */
#include "core/policy/Emergency.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

#include "core/json/Json.h"
#include "support/TestTimes.h"

namespace {

// PBKDF2-HMAC-SHA256 of "passwd" with salt "salt" and one round (first 32 bytes of the published vector).
const QString passwdDigest =
    QStringLiteral("55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc");

// A round count of zero or less comes back as `invalidRounds` rather than a digest. In the
// successful cases `value_or` turns an unexpected error into a plain mismatch, without reading a
// value that isn't there.
TEST(EmergencyTest, DerivesPublishedVectorsOverUtf8)
{
    EXPECT_EQ(Emergency::pbkdf2(QStringLiteral("passwd"), QStringLiteral("salt"), 1).value_or(QString()),
              passwdDigest);
    EXPECT_EQ(Emergency::pbkdf2(QStringLiteral("password"), QStringLiteral("salt"), 4096).value_or(QString()),
              QStringLiteral("c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a"));
    // Accented letters pin the encoding: "é" is two bytes in UTF-8 but one in Latin-1, so another
    // encoding would change the digest.
    EXPECT_EQ(Emergency::pbkdf2(QStringLiteral("café"), QStringLiteral("sël"), 2).value_or(QString()),
              QStringLiteral("521973a3906b43bb746ee8440d3db1c745d1935ea111a7cc40e5d37207b64ebf"));
    // The stored form joins scheme, round count and digest with "$", which lets `verify` read the
    // rounds back from the hash itself.
    EXPECT_EQ(Emergency::hash(QStringLiteral("passwd"), QStringLiteral("salt"), 1).value_or(QString()),
              QStringLiteral("pbkdf2-sha256$1$") + passwdDigest);
    EXPECT_EQ(Emergency::pbkdf2(QStringLiteral("passwd"), QStringLiteral("salt"), 0).error(),
              Emergency::HashError::invalidRounds);
    EXPECT_EQ(Emergency::hash(QStringLiteral("passwd"), QStringLiteral("salt"), -3).error(),
              Emergency::HashError::invalidRounds);
}

TEST(EmergencyTest, LegacyHashIsSaltThenCode)
{
    EXPECT_EQ(Emergency::legacyHash(QStringLiteral("1234"), QStringLiteral("salt")),
              QStringLiteral("ea32961dbd579ef5697c367f9267921ee07f14d77fb2d4fb9500d4221d615695"));
    EXPECT_EQ(Emergency::legacyHash(QStringLiteral("café"), QStringLiteral("sël")),
              QStringLiteral("0a1e1a32c241e9d319f1b017d6b5e4d17bffd79b7f41c9c531cd5b3b04c19df1"));
    // A legacy hash is the bare digest with no scheme or round count, and that is how the two
    // stored forms can be told apart.
    EXPECT_TRUE(Emergency::isLegacy(Emergency::legacyHash(QStringLiteral("1234"), QStringLiteral("salt"))));
    EXPECT_FALSE(Emergency::isLegacy(QStringLiteral("pbkdf2-sha256$1$") + passwdDigest));
}

// Anything that isn't a match gives plain false, whether the code is wrong or the stored hash
// can't be read. Codes are compared as typed, with no trimming or case folding.
TEST(EmergencyTest, VerifiesOnlyTheExactCodeAgainstAWellFormedHash)
{
    const QString good = QStringLiteral("pbkdf2-sha256$1$") + passwdDigest;
    const QString legacy = QStringLiteral("ea32961dbd579ef5697c367f9267921ee07f14d77fb2d4fb9500d4221d615695");

    struct Case
    {
        const char* what;
        QString code;
        QString hash;
        QString salt;
        bool expected;
    };

    // Most malformed rows keep the digest that is right for one round, so a lenient parser would
    // accept them. "+1" and "01" both read as 1, and 4294967297 wraps to 1 in 32 bits. Dropping
    // empty pieces would also make "1$$" look well formed. Hex digits have to be lower case in
    // both the legacy and the current form.
    const Case cases[] = {
        {"right code", QStringLiteral("passwd"), good, QStringLiteral("salt"), true},
        {"wrong code", QStringLiteral("passwe"), good, QStringLiteral("salt"), false},
        {"other case", QStringLiteral("PASSWD"), good, QStringLiteral("salt"), false},
        {"not trimmed", QStringLiteral("passwd "), good, QStringLiteral("salt"), false},
        {"wrong salt", QStringLiteral("passwd"), good, QStringLiteral("sal"), false},
        {"empty hash", QStringLiteral(""), QString(), QStringLiteral("salt"), false},
        {"empty hash, empty salt", QString(), QString(), QString(), false},
        {"legacy, right code", QStringLiteral("1234"), legacy, QStringLiteral("salt"), true},
        {"legacy, wrong code", QStringLiteral("1235"), legacy, QStringLiteral("salt"), false},
        {"legacy in upper case", QStringLiteral("1234"), legacy.toUpper(), QStringLiteral("salt"), false},
        {"zero rounds",
         QStringLiteral("passwd"),
         QStringLiteral("pbkdf2-sha256$0$") + passwdDigest,
         QStringLiteral("salt"),
         false},
        {"negative rounds",
         QStringLiteral("passwd"),
         QStringLiteral("pbkdf2-sha256$-1$") + passwdDigest,
         QStringLiteral("salt"),
         false},
        {"signed rounds",
         QStringLiteral("passwd"),
         QStringLiteral("pbkdf2-sha256$+1$") + passwdDigest,
         QStringLiteral("salt"),
         false},
        {"leading zero",
         QStringLiteral("passwd"),
         QStringLiteral("pbkdf2-sha256$01$") + passwdDigest,
         QStringLiteral("salt"),
         false},
        {"rounds not a number",
         QStringLiteral("passwd"),
         QStringLiteral("pbkdf2-sha256$one$") + passwdDigest,
         QStringLiteral("salt"),
         false},
        {"rounds beyond int",
         QStringLiteral("passwd"),
         QStringLiteral("pbkdf2-sha256$2147483648$") + passwdDigest,
         QStringLiteral("salt"),
         false},
        {"rounds beyond 32 bits",
         QStringLiteral("passwd"),
         QStringLiteral("pbkdf2-sha256$4294967297$") + passwdDigest,
         QStringLiteral("salt"),
         false},
        {"rounds beyond 64 bits",
         QStringLiteral("passwd"),
         QStringLiteral("pbkdf2-sha256$99999999999999999999999$") + passwdDigest,
         QStringLiteral("salt"),
         false},
        {"two pieces",
         QStringLiteral("passwd"),
         QStringLiteral("pbkdf2-sha256$") + passwdDigest,
         QStringLiteral("salt"),
         false},
        {"four pieces",
         QStringLiteral("passwd"),
         good + QStringLiteral("$00"),
         QStringLiteral("salt"),
         false},
        {"doubled separator",
         QStringLiteral("passwd"),
         QStringLiteral("pbkdf2-sha256$1$$") + passwdDigest,
         QStringLiteral("salt"),
         false},
        {"prefix only",
         QStringLiteral("passwd"),
         QStringLiteral("pbkdf2-sha256$"),
         QStringLiteral("salt"),
         false},
        {"digest in upper case",
         QStringLiteral("passwd"),
         QStringLiteral("pbkdf2-sha256$1$") + passwdDigest.toUpper(),
         QStringLiteral("salt"),
         false},
        {"digest truncated", QStringLiteral("passwd"), good.chopped(2), QStringLiteral("salt"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Emergency::verify(c.code, {c.hash, c.salt}), c.expected);
    }
}

// `upgraded` gives a new hash and salt when the code matches a legacy hash, and nothing otherwise.
// A caller can therefore replace the stored pair whenever a value comes back; hash and salt must
// be replaced together, since the new hash was derived with the new salt.
TEST(EmergencyTest, UpgradesOnlyAVerifiedLegacyHash)
{
    const Emergency::StoredCode legacy{Emergency::legacyHash(QStringLiteral("4821"), QStringLiteral("S-1")),
                                       QStringLiteral("S-1")};

    // The one derivation at full size: the upgrade's hash and its check.
    const std::optional<Emergency::StoredCode> fresh = Emergency::upgraded(QStringLiteral("4821"), legacy);
    // Has to be an ASSERT, because the lines below dereference `fresh`.
    ASSERT_TRUE(fresh.has_value());
    EXPECT_TRUE(fresh->hash.startsWith(QStringLiteral("pbkdf2-sha256$600000$")));
    // 64 hex digits are the 32 bytes of a SHA-256 sized key.
    EXPECT_EQ(fresh->hash.size(), QStringLiteral("pbkdf2-sha256$600000$").size() + 64);
    EXPECT_NE(fresh->salt, legacy.salt);
    EXPECT_TRUE(Emergency::verify(QStringLiteral("4821"), *fresh));

    EXPECT_FALSE(Emergency::upgraded(QStringLiteral("4822"), legacy).has_value());
    // The code is right here, but the hash is already in the current form. Its single round is far
    // below 600000 and still doesn't trigger an upgrade.
    EXPECT_FALSE(
        Emergency::upgraded(QStringLiteral("passwd"),
                            {QStringLiteral("pbkdf2-sha256$1$") + passwdDigest, QStringLiteral("salt")})
            .has_value());
    EXPECT_FALSE(Emergency::upgraded(QString(), {}).has_value());
    EXPECT_FALSE(
        Emergency::upgraded(QStringLiteral("passwd"),
                            {QStringLiteral("pbkdf2-sha256$0$") + passwdDigest, QStringLiteral("salt")})
            .has_value());
}

TEST(EmergencyTest, SaltsAreFreshUpperCaseUuids)
{
    const QString first = Emergency::makeSalt();
    const QString second = Emergency::makeSalt();
    // 36 characters are 32 hex digits and 4 hyphens, which rules out the 38-character form with
    // braces that `QUuid::toString()` gives by default.
    EXPECT_EQ(first.size(), 36);
    EXPECT_EQ(first, first.toUpper());
    EXPECT_TRUE(Json::parseUuid(first).has_value());
    EXPECT_NE(first, second);
}

// A commitment that ends after `now` overrides the settings, with 5 standing in when it holds no
// count. The chosen number is then limited to 1 to 31. With 9 configured and 2 frozen the result
// is 2; a commitment ending exactly at `now` no longer counts, so the configured 3 applies.
TEST(EmergencyTest, AllowanceFollowsARunningCommitment)
{
    const QDateTime now = isoMoment("2026-03-07T08:00:00Z");
    const QDateTime later = isoMoment("2026-04-01T00:00:00Z");

    struct Case
    {
        const char* what;
        int configured;
        std::optional<Emergency::Commitment> commitment;
        int expected;
    };

    const Case cases[] = {
        {"settings", 3, std::nullopt, 3},
        {"settings at 0", 0, std::nullopt, 1},
        {"settings above the maximum", 45, std::nullopt, 31},
        {"commitment without a count", 3, Emergency::Commitment{later, std::nullopt}, 5},
        {"commitment frozen at 0", 3, Emergency::Commitment{later, 0}, 1},
        {"commitment frozen at 40", 3, Emergency::Commitment{later, 40}, 31},
        {"commitment frozen at 2", 9, Emergency::Commitment{later, 2}, 2},
        {"commitment ending now", 3, Emergency::Commitment{now, 2}, 3},
        {"expired commitment", 3, Emergency::Commitment{isoMoment("2026-03-01T00:00:00Z"), 2}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Emergency::allowance(c.configured, now, c.commitment), c.expected);
    }
    EXPECT_EQ(Emergency::clamped(1), 1);
    EXPECT_EQ(Emergency::clamped(30), 30);
    EXPECT_EQ(Emergency::clamped(31), 31);
    EXPECT_EQ(Emergency::clamped(-4), 1);
}

// Both year and month must match in the calendar's zone, and an invalid moment is skipped. `now`
// is 23:10 UTC on 28 February, so the use at 23:30 UTC lies after it and is still counted: the
// month decides, not the order.
TEST(EmergencyTest, UsesCountByCalendarMonthInTheHomeZone)
{
    const Calendar paris(QTimeZone("Europe/Paris"));
    const QDateTime now = isoMoment("2026-03-01T00:10:00+01:00");
    const std::vector<QDateTime> uses = {
        isoMoment("2026-02-28T23:59:00+01:00"),  // last minute of February in Paris
        isoMoment("2026-02-28T23:30:00Z"),       // already 1 March in Paris
        isoMoment("2026-03-01T00:05:00+01:00"),  // before any morning reset, still March
        isoMoment("2025-03-15T09:00:00+01:00"),  // same month a year earlier
        QDateTime(),
    };
    EXPECT_EQ(Emergency::usesThisMonth(uses, now, paris), 2);
    // In UTC the same moment is still February, with three uses.
    EXPECT_EQ(Emergency::usesThisMonth(uses, now, Calendar(QTimeZone("UTC"))), 3);
    EXPECT_EQ(Emergency::usesThisMonth({}, now, paris), 0);

    const Calendar auckland(QTimeZone("Pacific/Auckland"));
    // Auckland is at UTC+13 here: 11:30 UTC is 00:30 on 1 January, while 10:30 UTC is 23:30 on 31
    // December and belongs to the old year.
    const std::vector<QDateTime> yearEnd = {isoMoment("2026-12-31T11:30:00Z"),
                                            isoMoment("2026-12-31T10:30:00Z")};
    EXPECT_EQ(Emergency::usesThisMonth(yearEnd, isoMoment("2027-01-01T09:00:00+13:00"), auckland), 1);
}

TEST(EmergencyTest, RemainingNeverGoesBelowZero)
{
    const Calendar paris(QTimeZone("Europe/Paris"));
    const QDateTime now = isoMoment("2026-03-20T08:00:00+01:00");
    // Seven identical moments count as seven uses. Against an allowance of 5 that would be -2,
    // which is held at 0.
    std::vector<QDateTime> uses(7, isoMoment("2026-03-02T07:00:00+01:00"));
    EXPECT_EQ(Emergency::remaining(5, uses, now, paris, std::nullopt), 0);
    uses.resize(2);
    EXPECT_EQ(Emergency::remaining(5, uses, now, paris, std::nullopt), 3);
    // The commitment's 3 replaces the configured 5, and two uses leave 1.
    EXPECT_EQ(Emergency::remaining(
                  5, uses, now, paris, Emergency::Commitment{isoMoment("2026-06-01T00:00:00Z"), 3}),
              1);
}

}  // namespace
