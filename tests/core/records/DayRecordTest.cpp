/*
 * Checks the stored form of one day's lock and the duration computed from it. One constant record
 * is turned into JSON, damaged key by key and read back, so a reader that lets a missing or
 * mistyped value through fails here. The duration tests use the same record, copying it before
 * changing a time.
 */
#include "core/records/DayRecord.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

#include "support/JsonMutations.h"
#include "support/TestTimes.h"

namespace {

const DayRecord kRecord{QStringLiteral("2026-03-29"),
                        utcMoment("2026-03-29T05:00:00Z"),
                        utcMoment("2026-03-29T05:22:30Z"),
                        false};

TEST(DayRecord, RoundTripsWithEveryKey)
{
    const QJsonObject json = kRecord.toJson();
    EXPECT_EQ(json,
              QJsonDocument::fromJson(R"({"day":"2026-03-29","lockedAt":"2026-03-29T05:00:00Z",
                                          "unlockedAt":"2026-03-29T05:22:30Z","emergency":false})")
                  .object());
    EXPECT_EQ(DayRecord::fromJson(json), kRecord);
}

TEST(DayRecord, EveryKeyIsRequired)
{
    for (const char* key : {"day", "lockedAt", "unlockedAt", "emergency"}) {
        SCOPED_TRACE(key);
        QJsonObject missing = kRecord.toJson();
        missing.remove(QLatin1String(key));
        EXPECT_EQ(DayRecord::fromJson(missing), std::nullopt);
        QJsonObject wrong = kRecord.toJson();
        // An array is the wrong type for all four values, so one replacement serves for the
        // strings and the flag alike.
        wrong.insert(QLatin1String(key), QJsonArray());
        EXPECT_EQ(DayRecord::fromJson(wrong), std::nullopt);
    }
}

TEST(DayRecord, MinutesAreSignedAndFractional)
{
    EXPECT_DOUBLE_EQ(kRecord.minutes(), 22.5);
    DayRecord backwards = kRecord;
    // One minute before lockedAt: the difference keeps its sign instead of stopping at 0.
    backwards.unlockedAt = utcMoment("2026-03-29T04:59:00Z");
    EXPECT_DOUBLE_EQ(backwards.minutes(), -1.0);
}

TEST(DayRecord, DamagedJsonNeverCrashes)
{
    JsonMutations::expectDamageHandled<DayRecord>(kRecord.toJson());
}

}  // namespace
