/*
 * Checks that a location fix is read from JSON only when its four keys are present with the right
 * type, and that it survives a round trip in both date forms.
 */
#include "core/model/LocationFix.h"

#include <QJsonDocument>
#include <QTimeZone>

#include <gtest/gtest.h>

#include "support/JsonFuzz.h"

namespace {

const QByteArray validFix =
    R"({"latitude": 48.85, "longitude": -2.35, "accuracy": 65, "date": "2025-07-01T06:00:00Z"})";

TEST(LocationFix, JsonNeedsAllFourKeysAndRoundTrips)
{
    const QJsonObject object = QJsonDocument::fromJson(validFix).object();
    const std::optional<LocationFix> fix = LocationFix::fromJson(object);
    ASSERT_TRUE(fix);
    EXPECT_EQ(*fix, (LocationFix{48.85, -2.35, 65, QDateTime(QDate(2025, 7, 1), QTime(6, 0), Qt::UTC)}));
    EXPECT_EQ(fix->toJson(), object);
    // Both calls name the same date form, since the number written for the date has to be read as
    // one.
    EXPECT_EQ(LocationFix::fromJson(fix->toJson(Json::DateForm::secondsSince2001),
                                    Json::DateForm::secondsSince2001),
              fix);

    for (const char* key : {"latitude", "longitude", "accuracy", "date"}) {
        SCOPED_TRACE(key);
        QJsonObject missing = object;
        missing.remove(QLatin1String(key));
        EXPECT_FALSE(LocationFix::fromJson(missing));
        QJsonObject wrong = object;
        // The text "12" is refused for the numeric keys instead of being converted, and it is no
        // valid date either.
        wrong.insert(QLatin1String(key), QStringLiteral("12"));
        EXPECT_FALSE(LocationFix::fromJson(wrong));
    }
    EXPECT_FALSE(LocationFix::fromJson(QJsonObject()));
}

TEST(LocationFix, DamagedJsonNeverCrashes)
{
    JsonFuzz::forEachVariant(validFix, [](const QJsonValue& value) { (void)LocationFix::fromJson(value); });
}

}  // namespace
