/*
 * Checks how an Anomaly is written to JSON and read back. One test encodes and decodes each listed
 * kind, one feeds hand-written text through decodeAnomaly to see which faults are tolerated, and
 * the last hands an encoded anomaly to the shared mutation helper.
 */
#include "core/policy/Anomaly.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

#include "support/JsonMutations.h"
#include "support/TestTimes.h"

namespace {

std::optional<Anomaly> decodeAnomaly(const char* json)
{
    // object() gives an empty object when the text is not a JSON object, so a mistyped literal in
    // a case would act like "{}" instead of failing to parse.
    return Anomaly::fromJson(QJsonDocument::fromJson(QByteArray(json)).object());
}

TEST(Anomaly, RoundTripsEveryKind)
{
    const std::pair<Anomaly::Kind, const char*> kinds[] = {
        {Anomaly::Kind::clockBack, "clockBack"},
        {Anomaly::Kind::dayBack, "dayBack"},
        {Anomaly::Kind::missedLaunch, "missedLaunch"},
        {Anomaly::Kind::fileEdited, "fileEdited"},
        {Anomaly::Kind::stopped, "stopped"},
        {Anomaly::Kind::lockCovered, "lockCovered"},
    };
    for (const auto& [kind, text] : kinds) {
        SCOPED_TRACE(text);
        const Anomaly anomaly{utcMoment("2026-10-25T01:30:00Z"), kind, 42, true};
        const QJsonObject json = anomaly.toJson();
        // The written text is checked as well as the round trip, because a misspelling shared by
        // toJson and fromJson would still round-trip.
        EXPECT_EQ(json.value(QStringLiteral("kind")), QJsonValue(QString::fromLatin1(text)));
        EXPECT_EQ(json.value(QStringLiteral("date")), QJsonValue(QStringLiteral("2026-10-25T01:30:00Z")));
        EXPECT_EQ(json.value(QStringLiteral("minutes")), QJsonValue(42));
        EXPECT_EQ(json.value(QStringLiteral("usedPass")), QJsonValue(true));
        EXPECT_EQ(Anomaly::fromJson(json), anomaly);
    }
}

TEST(Anomaly, MissingKeysTakeDefaultsAndOnlyKindIsLenient)
{
    const std::optional<Anomaly> empty = decodeAnomaly("{}");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->date, QDateTime::fromSecsSinceEpoch(0, QTimeZone::utc()));
    EXPECT_EQ(empty->kind, Anomaly::Kind::clockBack);
    EXPECT_EQ(empty->minutes, 0);
    EXPECT_FALSE(empty->usedPass);

    struct Case
    {
        const char* json;
        std::optional<Anomaly::Kind> kind;  // nothing: the anomaly does not decode
    };

    // An unknown, null or non-text kind falls back to clockBack and the rest still decodes. A
    // wrong type in another field rejects the whole anomaly: "3" and 1.5 are not whole-number
    // minutes, 0 is not a boolean, and a number is not a date.
    const Case cases[] = {
        {R"({"kind":"stopped"})", Anomaly::Kind::stopped},
        {R"({"kind":"Stopped"})", Anomaly::Kind::clockBack},
        {R"({"kind":7,"minutes":3})", Anomaly::Kind::clockBack},
        {R"({"kind":null})", Anomaly::Kind::clockBack},
        {R"({"kind":"dayBack","minutes":"3"})", std::nullopt},
        {R"({"kind":"dayBack","minutes":1.5})", std::nullopt},
        {R"({"kind":"dayBack","usedPass":0})", std::nullopt},
        {R"({"kind":"dayBack","date":1774746600})", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const std::optional<Anomaly> anomaly = decodeAnomaly(c.json);
        EXPECT_EQ(anomaly.has_value(), c.kind.has_value());
        if (anomaly && c.kind) {
            EXPECT_EQ(anomaly->kind, *c.kind);
        }
    }
}

TEST(Anomaly, DamagedJsonNeverCrashes)
{
    JsonMutations::expectDamageHandled<Anomaly>(
        Anomaly{utcMoment("2026-03-29T00:59:59Z"), Anomaly::Kind::missedLaunch, 75, false}.toJson());
}

}  // namespace
