/*
 * Checks the set of service keys as it moves between three forms: the Credentials value, the JSON
 * bytes kept in the vault, and the fields of a Config. Encoding has a fixed byte layout and
 * decoding is strict about types, so what one writes the other reads back equal. Merging decides
 * which side wins when keys exist both in the settings and in the vault, and the last test follows
 * keys out of a Config and back without loss.
 */
#include "core/connections/Credentials.h"

#include <gtest/gtest.h>

#include "core/model/Config.h"
#include "support/JsonFuzz.h"

namespace {

// The five values differ, so two swapped fields would show up in a comparison. The slash in the
// first one makes the encoder's escaping visible.
Credentials full()
{
    return {QStringLiteral("todo/1"),
            QStringLiteral("zel_api"),
            QStringLiteral("sk-ant"),
            QStringLiteral("lifeos"),
            QStringLiteral("D1")};
}

TEST(Credentials, VaultBytesKeepTheFieldOrder)
{
    EXPECT_EQ(full().vaultBytes(),
              QByteArrayLiteral(R"({"todoistKey":"todo\/1","apiKey":"zel_api","anthropicKey":"sk-ant",)"
                                R"("lifeOSKey":"lifeos","lifeOSDestinationID":"D1"})"));
    // Absent optional fields are left out, while the three plain strings are written even when
    // empty, because decoding requires them.
    EXPECT_EQ(Credentials{}.vaultBytes(),
              QByteArrayLiteral(R"({"apiKey":"","anthropicKey":"","lifeOSKey":""})"));
    EXPECT_EQ(Credentials::fromVaultBytes(full().vaultBytes()), full());
    EXPECT_EQ(Credentials::fromJson(full().toJson()), full());
}

TEST(Credentials, DecodingIsStrict)
{
    struct Case
    {
        const char* json;
        bool decodes;
    };

    // The three plain keys must be present as strings, and null does not count as one. For the two
    // optional keys null means the same as absent, but a number or a boolean makes the whole
    // decoding fail. Key order and unknown keys do not matter.
    const Case cases[] = {
        {R"({"apiKey":"a","anthropicKey":"b","lifeOSKey":"c"})", true},
        {R"({"lifeOSKey":"c","anthropicKey":"b","apiKey":"a","todoistKey":null,"lifeOSDestinationID":null})",
         true},
        {R"({"apiKey":"a","anthropicKey":"b","lifeOSKey":"c","other":1})", true},
        {R"({"apiKey":"a","anthropicKey":"b"})", false},
        {R"({"apiKey":"a","anthropicKey":"b","lifeOSKey":null})", false},
        {R"({"apiKey":"a","anthropicKey":"b","lifeOSKey":"c","todoistKey":5})", false},
        {R"({"apiKey":"a","anthropicKey":"b","lifeOSKey":"c","lifeOSDestinationID":true})", false},
        {"{}", false},
        {"[]", false},
        {"", false},
        {"not json", false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.json);
        const std::optional<Credentials> decoded = Credentials::fromVaultBytes(QByteArray(test.json));
        EXPECT_EQ(decoded.has_value(), test.decodes);
        if (decoded) {
            // None of the rows that decode gives these two a value, so a null must come out as
            // absent and not as an empty string.
            EXPECT_FALSE(decoded->todoistKey);
            EXPECT_FALSE(decoded->lifeOSDestinationID);
        }
    }
    // The result is dropped on purpose: the check is that decoding returns for whatever value it
    // is handed.
    JsonFuzz::forEachVariant(full().vaultBytes(),
                             [](const QJsonValue& value) { Credentials::fromJson(value); });
}

TEST(Credentials, IsEmptyIgnoresTheDestination)
{
    EXPECT_TRUE(Credentials{}.isEmpty());
    // A token that is present but empty counts as no key. The extra parentheses keep the commas
    // inside the braces from splitting the macro's arguments.
    EXPECT_TRUE((Credentials{QString(), {}, {}, {}, QStringLiteral("D1")}.isEmpty()));
    EXPECT_FALSE((Credentials{QStringLiteral("t"), {}, {}, {}, {}}.isEmpty()));
    EXPECT_FALSE((Credentials{{}, {}, {}, QStringLiteral("k"), {}}.isEmpty()));
}

TEST(Credentials, MergingLegacyPrefersKeysStillInTheSettings)
{
    const Credentials vault{QStringLiteral("T1"),
                            QStringLiteral("A1"),
                            QStringLiteral("C1"),
                            QStringLiteral("K1"),
                            QStringLiteral("D1")};

    // A new LifeOS key comes with its own destination, even an absent one.
    const Credentials newKey = vault.mergingLegacy({QString(), {}, {}, QStringLiteral("K2"), std::nullopt});
    // The settings token is present but empty, so T1 stays. K2 replaces K1 and takes D1 away with
    // it, since a destination belongs to its key.
    EXPECT_EQ(newKey,
              (Credentials{QStringLiteral("T1"),
                           QStringLiteral("A1"),
                           QStringLiteral("C1"),
                           QStringLiteral("K2"),
                           std::nullopt}));

    // Empty settings keys leave the vault's, destination included.
    EXPECT_EQ(vault.mergingLegacy({std::nullopt, {}, {}, {}, QStringLiteral("D9")}), vault);

    // The reverse case: three keys are replaced, but the LifeOS key is empty, so K1 keeps D1 and
    // the settings' D9 is ignored.
    const Credentials all = vault.mergingLegacy(
        {QStringLiteral("T2"), QStringLiteral("A2"), QStringLiteral("C2"), QString(), QStringLiteral("D9")});
    EXPECT_EQ(all,
              (Credentials{QStringLiteral("T2"),
                           QStringLiteral("A2"),
                           QStringLiteral("C2"),
                           QStringLiteral("K1"),
                           QStringLiteral("D1")}));
}

TEST(Credentials, TravelBetweenSettingsAndVault)
{
    // The why field has no part in the credentials and is there to show that applyingTo leaves
    // other settings alone.
    Config config;
    config.why = QStringLiteral("garder");
    config.lifeOSDestinationID = QStringLiteral("D0");

    // A settings record always holds a Todoist token, empty or not.
    EXPECT_EQ(Credentials::of(config), (Credentials{QString(), {}, {}, {}, QStringLiteral("D0")}));

    const Config withKeys = full().applyingTo(config);
    EXPECT_EQ(Credentials::of(withKeys), full());
    EXPECT_EQ(withKeys.why, config.why);

    // An absent token and destination are written as such.
    const Config cleared = Credentials{}.applyingTo(withKeys);
    EXPECT_TRUE(cleared.todoistKey.isEmpty());
    EXPECT_FALSE(cleared.lifeOSDestinationID.has_value());

    // The settings file keeps the destination and nothing else of the vault.
    const Config onDisk = Credentials::removingFrom(withKeys);
    EXPECT_EQ(Credentials::of(onDisk), (Credentials{QString(), {}, {}, {}, QStringLiteral("D1")}));
    // Putting the vault's keys back on the stripped settings gives the same Config, so the split
    // between file and vault loses nothing.
    EXPECT_EQ(full().applyingTo(onDisk), withKeys);
}

}  // namespace
