/*
 * Checks the summary of a range of days: how many were completed and how many carry an emergency
 * pass. The counts come from two separate lists in the state, looked up for the days asked for, so
 * one day may appear in both. The summary is then written to JSON and read back strictly, with
 * missing, mistyped and damaged values.
 */
#include "core/records/PracticePeriod.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

#include "core/model/AppState.h"
#include "support/JsonFuzz.h"

namespace {

// The lock times are left unset because the count depends only on the day and the flag.
DayRecord periodRecord(const char* day, bool emergency)
{
    DayRecord result;
    result.day = QString::fromUtf8(day);
    result.emergency = emergency;
    return result;
}

TEST(PracticePeriod, CountsEachDistinctDayOnce)
{
    AppState state;
    state.completedDays = {QStringLiteral("2026-03-01"),
                           QStringLiteral("2026-03-02"),
                           QStringLiteral("2026-03-02"),
                           QStringLiteral("2026-03-09")};
    // Holds one of each trap: a pass recorded twice, a record that is no pass, and a pass on a day
    // outside the range. Only 03-02 and 03-03 are left to count.
    state.history = {periodRecord("2026-03-02", true),
                     periodRecord("2026-03-02", true),
                     periodRecord("2026-03-03", true),
                     periodRecord("2026-03-04", false),
                     periodRecord("2026-03-10", true)};

    // 03-02 is asked for twice. The list is kept as given, duplicate included, but the day still
    // adds only one to each count; 03-09 is complete yet not asked for.
    const QStringList days{QStringLiteral("2026-03-01"),
                           QStringLiteral("2026-03-02"),
                           QStringLiteral("2026-03-03"),
                           QStringLiteral("2026-03-04"),
                           QStringLiteral("2026-03-02")};
    const PracticePeriod period = PracticePeriod::make(days, state);
    EXPECT_EQ(period.days, days);
    // 03-02 is complete and also carries a pass: once in each count.
    EXPECT_EQ(period.completed, 2);
    EXPECT_EQ(period.emergency, 2);

    // Without days both counts are 0, whatever the state holds.
    EXPECT_EQ(PracticePeriod::make({}, state), (PracticePeriod{{}, 0, 0}));
}

TEST(PracticePeriod, JsonIsStrict)
{
    const PracticePeriod period{{QStringLiteral("2026-03-01")}, 1, 0};
    EXPECT_EQ(PracticePeriod::fromJson(period.toJson()), period);

    struct Case
    {
        const char* json;
        bool decodes;
    };

    // The three keys are all required, and the counts must be whole numbers: 1.5 is refused rather
    // than rounded, and "1" is not converted. A list of days with one number in it fails as a
    // whole.
    const Case cases[] = {
        {R"({"days": [], "completed": 0, "emergency": 0})", true},
        {R"({})", false},
        {R"({"completed": 0, "emergency": 0})", false},
        {R"({"days": [], "emergency": 0})", false},
        {R"({"days": [], "completed": 0})", false},
        {R"({"days": [1], "completed": 0, "emergency": 0})", false},
        {R"({"days": [], "completed": 1.5, "emergency": 0})", false},
        {R"({"days": [], "completed": "1", "emergency": 0})", false},
        {R"({"days": [], "completed": 0, "emergency": null})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(PracticePeriod::fromJson(QJsonDocument::fromJson(c.json).object()).has_value(), c.decodes);
    }
}

TEST(PracticePeriod, DamagedJsonNeverCrashes)
{
    // Filled lists and counts above zero give the damage something to hit in each field.
    const PracticePeriod period{{QStringLiteral("2026-03-01"), QStringLiteral("2026-03-02")}, 1, 1};
    JsonFuzz::forEachVariant(QJsonDocument(period.toJson()).toJson(),
                             [](const QJsonValue& value) { (void)PracticePeriod::fromJson(value); });
}

}  // namespace
