/*
 * Checks that a NightPause survives the trip to JSON and back, and that its reader refuses
 * incomplete or wrongly typed objects instead of filling gaps.
 */
#include "core/policy/NightPause.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

#include "support/JsonMutations.h"

namespace {

std::optional<NightPause> decodeNightPause(const char* json)
{
    // Text that does not parse yields an empty object, which then fails on the missing keys.
    return NightPause::fromJson(QJsonDocument::fromJson(QByteArray(json)).object());
}

TEST(NightPause, RoundTripsWithBothKeys)
{
    // The curly apostrophe and the accent check that text beyond ASCII is kept.
    const NightPause pause{QDateTime::fromString(QStringLiteral("2026-03-29T01:10:00Z"), Qt::ISODate),
                           QStringLiteral("Un appel de l’hôpital")};
    const QJsonObject json = pause.toJson();
    EXPECT_EQ(json.value(QStringLiteral("date")), QJsonValue(QStringLiteral("2026-03-29T01:10:00Z")));
    EXPECT_EQ(json.value(QStringLiteral("reason")), QJsonValue(pause.reason));
    EXPECT_EQ(json.size(), 2);
    EXPECT_EQ(NightPause::fromJson(json), pause);
}

TEST(NightPause, BothKeysAreRequired)
{
    struct Case
    {
        const char* json;
        bool decodes;
    };

    // An empty reason is accepted and unknown keys are ignored, but a null or numeric reason and a
    // date in another format are refused.
    const Case cases[] = {
        {R"({"date":"2026-03-29T01:10:00Z","reason":""})", true},
        {R"({"date":"2026-03-29T01:10:00Z","reason":"x","extra":1})", true},
        {R"({})", false},
        {R"({"date":"2026-03-29T01:10:00Z"})", false},
        {R"({"reason":"x"})", false},
        {R"({"date":"2026-03-29T01:10:00Z","reason":null})", false},
        {R"({"date":"29/03/2026","reason":"x"})", false},
        {R"({"date":"2026-03-29T01:10:00Z","reason":5})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(decodeNightPause(c.json).has_value(), c.decodes);
    }
}

TEST(NightPause, DamagedJsonNeverCrashes)
{
    // The seconds stand for 2026-03-29T01:10:00Z, the same moment as above.
    JsonMutations::expectDamageHandled<NightPause>(
        NightPause{QDateTime::fromSecsSinceEpoch(1774746600, QTimeZone::utc()), QStringLiteral("raison")}
            .toJson());
}

}  // namespace
