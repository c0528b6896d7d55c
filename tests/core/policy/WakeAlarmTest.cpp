/*
 * Checks how a WakeAlarm is written to JSON and read back. Reading falls back to a default key by
 * key and then limits the interval and the length, so a damaged entry costs one setting and not
 * the whole alarm.
 */
#include "core/policy/WakeAlarm.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

#include "support/JsonMutations.h"

namespace {

// Text that does not parse gives an empty object, so a typo in a case reads as an alarm with all
// defaults.
QJsonObject alarmObject(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

}  // namespace

TEST(WakeAlarm, RoundTripsEveryFieldInItsOwnKey)
{
    // The four numbers differ, so swapped keys would show.
    const WakeAlarm alarm{true, 5, 45, 10, 120};
    const QJsonObject json = alarm.toJson();
    EXPECT_EQ(json,
              alarmObject(R"({"enabled":true,"hour":5,"minute":45,"intervalMinutes":10,"maxMinutes":120})"));
    EXPECT_EQ(WakeAlarm::fromJson(json), alarm);
}

TEST(WakeAlarm, ReadsEachKeyLenientlyThenClamps)
{
    struct Case
    {
        const char* json;
        WakeAlarm expected;
    };

    // A value of the wrong type counts as missing: "6" as text leaves the hour at 7, and 2.5
    // leaves the interval at 3. The interval is held to 1 to 30, the length to 0 to 180.
    const Case cases[] = {
        {"{}", WakeAlarm{false, 7, 0, 3, 60}},
        {R"({"enabled":true,"intervalMinutes":45})", WakeAlarm{true, 7, 0, 30, 60}},
        {R"({"maxMinutes":500})", WakeAlarm{false, 7, 0, 3, 180}},
        {R"({"hour":"6","minute":30,"enabled":true})", WakeAlarm{true, 7, 30, 3, 60}},
        {R"({"intervalMinutes":0,"maxMinutes":-2})", WakeAlarm{false, 7, 0, 1, 0}},
        {R"({"intervalMinutes":-9,"maxMinutes":0})", WakeAlarm{false, 7, 0, 1, 0}},
        {R"({"intervalMinutes":1,"maxMinutes":180})", WakeAlarm{false, 7, 0, 1, 180}},
        {R"({"intervalMinutes":2.5,"maxMinutes":null,"enabled":1})", WakeAlarm{false, 7, 0, 3, 60}},
        // Hour and minute are kept as stored: the alarm editor offers only valid ones.
        {R"({"hour":25,"minute":-1})", WakeAlarm{false, 25, -1, 3, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(WakeAlarm::fromJson(alarmObject(c.json)), c.expected);
    }
}

TEST(WakeAlarm, OnlyANonObjectFails)
{
    EXPECT_EQ(WakeAlarm::fromJson(QJsonValue(true)), std::nullopt);
    EXPECT_EQ(WakeAlarm::fromJson(QJsonValue(QJsonArray())), std::nullopt);
    EXPECT_EQ(WakeAlarm::fromJson(QJsonValue()), std::nullopt);
}

TEST(WakeAlarm, DamagedJsonNeverCrashes)
{
    JsonMutations::expectDamageHandled<WakeAlarm>(WakeAlarm{true, 6, 15, 5, 90}.toJson());
}
