/*
 * Checks the JSON form of a TaskExportRoute: three switches and three target ids, written in full
 * and read back strictly. Reading ignores keys it does not know but gives no route when one of its
 * own is missing or has the wrong type.
 */
#include "core/connections/TaskExportRoute.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

#include "support/JsonMutations.h"

namespace {

// The three switches are not alike and one target is empty, so the round trip also covers false
// and empty values.
const TaskExportRoute kRoute{
    true, false, true, QStringLiteral("2203306141"), QString(), QStringLiteral("x-apple-1")};

TEST(TaskExportRoute, DefaultIsEverySwitchOffAndNoDestination)
{
    const TaskExportRoute route;
    EXPECT_FALSE(route.todoist || route.things || route.reminders);
    EXPECT_TRUE(route.todoistProjectID.isEmpty() && route.thingsListID.isEmpty()
                && route.remindersCalendarID.isEmpty());
}

TEST(TaskExportRoute, RoundTripsWithExactlySixKeys)
{
    const QJsonObject json = kRoute.toJson();
    // The empty list id is written as an empty string, not left out, because reading requires the
    // key.
    EXPECT_EQ(json,
              QJsonDocument::fromJson(R"({"todoist":true,"things":false,"reminders":true,
                                          "todoistProjectID":"2203306141","thingsListID":"",
                                          "remindersCalendarID":"x-apple-1"})")
                  .object());
    EXPECT_EQ(TaskExportRoute::fromJson(json), kRoute);
    QJsonObject extra = json;
    // An unknown key is ignored, so a file with additional fields can still be read.
    extra.insert(QStringLiteral("later"), 1);
    EXPECT_EQ(TaskExportRoute::fromJson(extra), kRoute);
}

TEST(TaskExportRoute, EveryKeyIsRequiredWithItsType)
{
    EXPECT_EQ(TaskExportRoute::fromJson(QJsonObject()), std::nullopt);
    for (const char* key :
         {"todoist", "things", "reminders", "todoistProjectID", "thingsListID", "remindersCalendarID"}) {
        SCOPED_TRACE(key);
        // Four kinds of damage on six keys give 24 cases. The number 1 must not pass for true, nor
        // for a text.
        for (const QJsonValue& replacement : {QJsonValue(QJsonValue::Undefined),
                                              QJsonValue(QJsonValue::Null),
                                              QJsonValue(1),
                                              QJsonValue(QJsonArray())}) {
            QJsonObject damaged = kRoute.toJson();
            // Undefined stands for a missing key, so the key is removed rather than given a value.
            if (replacement.isUndefined()) {
                damaged.remove(QLatin1String(key));
            } else {
                damaged.insert(QLatin1String(key), replacement);
            }
            EXPECT_EQ(TaskExportRoute::fromJson(damaged), std::nullopt);
        }
    }
}

TEST(TaskExportRoute, DamagedJsonNeverCrashes)
{
    JsonMutations::expectDamageHandled<TaskExportRoute>(kRoute.toJson());
}

}  // namespace
