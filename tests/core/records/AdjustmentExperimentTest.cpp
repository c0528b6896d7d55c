/*
 * Checks the comparison made around a changed step: seven days before the ritual day of the change
 * against seven days after it, with that day in neither. Creating an experiment fixes both lists
 * of days and measures the first period at once. The second is measured later, from whatever state
 * and date are passed in, so the stored experiment itself does not change. Further tests cover
 * when the comparison stops being valid because the step or the reset time has moved, and that
 * reading it back from JSON rejects incomplete data instead of filling in defaults.
 */
#include "core/records/AdjustmentExperiment.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

#include "core/model/AppState.h"
#include "core/model/Config.h"
#include "core/practice/PracticeBuilders.h"
#include "core/time/Calendar.h"
#include "support/JsonFuzz.h"
#include "support/TestTimes.h"

namespace {

using PracticeBuilders::dayKeys;

// Builds a change that raises a step's minutes to 10. The applied step is a copy of the original,
// so both stand for the same step, and the moment is the one thing the tests vary.
StepAdjustment changeAt(const QDateTime& moment)
{
    const Step original = Step::make(StepKind::timer, QStringLiteral("Respirer"));
    Step applied = original;
    applied.minutes = 10;
    return StepAdjustment{original, applied, moment};
}

TEST(AdjustmentExperiment, PeriodsSurroundTheRitualDayOfTheChange)
{
    const Calendar calendar(parisZone());

    struct Case
    {
        const char* name;
        QDateTime createdAt;
        // Wide integers let the table pass values that no clock shows, up to 2 to the power of 40,
        // without narrowing them first.
        qint64 resetHour;
        qint64 resetMinute;
        const char* firstBaseline;
        const char* lastBaseline;
        const char* firstFollowup;
        const char* lastFollowup;
    };

    // A ritual day starts at the reset time. At 06:00 on 10 March, with a reset at 07:30, it is
    // still the 9th, so the periods are 2 to 8 and 10 to 16 March; at 07:30 sharp it is the 10th
    // and both move on by a day. In spring, 01:00 UTC is 03:00 in Paris, just at the shifted
    // reset, while 00:59 UTC is 01:59 and belongs to the 28th. In autumn, 00:45 UTC is 02:45 on
    // the first pass, already after the first 02:30.
    const Case cases[] = {
        {"before the reset: the previous day",
         parisAt(2026, 3, 10, 6, 0),
         7,
         30,
         "2026-03-02",
         "2026-03-08",
         "2026-03-10",
         "2026-03-16"},
        {"at the reset sharp: its own day",
         parisAt(2026, 3, 10, 7, 30),
         7,
         30,
         "2026-03-03",
         "2026-03-09",
         "2026-03-11",
         "2026-03-17"},
        {"reset at midnight: the calendar day",
         parisAt(2026, 3, 10, 0, 0),
         0,
         0,
         "2026-03-03",
         "2026-03-09",
         "2026-03-11",
         "2026-03-17"},
        // The home zone decides the day, not UTC: 23:30 UTC is already 00:30 the next day in Paris.
        {"home zone",
         utcAt(2026, 3, 9, 23, 30),
         0,
         0,
         "2026-03-03",
         "2026-03-09",
         "2026-03-11",
         "2026-03-17"},
        {"across a year end",
         parisAt(2026, 1, 1, 3, 0),
         5,
         30,
         "2025-12-24",
         "2025-12-30",
         "2026-01-01",
         "2026-01-07"},
        // 02:30 does not exist on 29 March 2026: the reset falls at 03:00, the end of the gap.
        {"spring forward, after the gap",
         utcAt(2026, 3, 29, 1, 0),
         2,
         30,
         "2026-03-22",
         "2026-03-28",
         "2026-03-30",
         "2026-04-05"},
        {"spring forward, before the gap",
         utcAt(2026, 3, 29, 0, 59),
         2,
         30,
         "2026-03-21",
         "2026-03-27",
         "2026-03-29",
         "2026-04-04"},
        // 02:30 happens twice on 25 October 2026: the first one (00:30 UTC) starts the day.
        {"fall back, first pass",
         utcAt(2026, 10, 25, 0, 45),
         2,
         30,
         "2026-10-18",
         "2026-10-24",
         "2026-10-26",
         "2026-11-01"},
        {"fall back, before the first pass",
         utcAt(2026, 10, 25, 0, 15),
         2,
         30,
         "2026-10-17",
         "2026-10-23",
         "2026-10-25",
         "2026-10-31"},
        // A reset time no clock shows falls back to midnight.
        {"impossible reset",
         parisAt(2026, 3, 10, 0, 10),
         25,
         0,
         "2026-03-03",
         "2026-03-09",
         "2026-03-11",
         "2026-03-17"},
        {"huge reset",
         parisAt(2026, 3, 10, 0, 10),
         7,
         qint64(1) << 40,
         "2026-03-03",
         "2026-03-09",
         "2026-03-11",
         "2026-03-17"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StepAdjustment change = changeAt(c.createdAt);
        const AdjustmentExperiment experiment =
            AdjustmentExperiment::make(change, AppState(), calendar, c.resetHour, c.resetMinute);
        // The sizes must be checked with ASSERT, because first() and last() below need lists that
        // are not empty.
        ASSERT_EQ(experiment.baseline.days.size(), 7);
        ASSERT_EQ(experiment.followupDays.size(), 7);
        EXPECT_EQ(experiment.baseline.days.first(), QString::fromUtf8(c.firstBaseline));
        EXPECT_EQ(experiment.baseline.days.last(), QString::fromUtf8(c.lastBaseline));
        EXPECT_EQ(experiment.followupDays.first(), QString::fromUtf8(c.firstFollowup));
        EXPECT_EQ(experiment.followupDays.last(), QString::fromUtf8(c.lastFollowup));
        // The reset time is kept as it was given, even an impossible one whose periods were worked
        // out from midnight. It is later compared with the configuration, so replacing it here
        // would lose the match.
        EXPECT_EQ(experiment.resetHour, c.resetHour);
        EXPECT_EQ(experiment.resetMinute, c.resetMinute);
        EXPECT_EQ(experiment.change, change);
    }
}

TEST(AdjustmentExperiment, BaselineIsMeasuredFromTheProgressAtTheChange)
{
    AppState state;
    // The change at 06:00 belongs to 9 March, so the baseline is 2 to 8 March. Three of these keys
    // fall inside it; the 10th is already a follow-up day and must not count.
    state.completedDays = dayKeys({"2026-03-02", "2026-03-03", "2026-03-08", "2026-03-10"});
    // The record gets a day and the emergency flag but no moments, so it is found through its
    // stored day.
    DayRecord pass;
    pass.day = QStringLiteral("2026-03-04");
    pass.emergency = true;
    state.history = {pass};

    const AdjustmentExperiment experiment =
        AdjustmentExperiment::make(changeAt(parisAt(2026, 3, 10, 6, 0)), state, Calendar(parisZone()), 7, 30);
    EXPECT_EQ(experiment.baseline.days,
              dayKeys({"2026-03-02",
                       "2026-03-03",
                       "2026-03-04",
                       "2026-03-05",
                       "2026-03-06",
                       "2026-03-07",
                       "2026-03-08"}));
    EXPECT_EQ(experiment.baseline.completed, 3);
    EXPECT_EQ(experiment.baseline.emergency, 1);
    // The change's own ritual day (9 March) is in neither period.
    EXPECT_FALSE(experiment.followupDays.contains(QStringLiteral("2026-03-09")));
}

TEST(AdjustmentExperiment, IsCurrentWhileStepAndResetTimeAreUnchanged)
{
    const AdjustmentExperiment experiment = AdjustmentExperiment::make(
        changeAt(parisAt(2026, 3, 10, 8, 0)), AppState(), Calendar(parisZone()), 7, 0);
    const Step applied = experiment.change.applied;
    // A copy of the applied step with one unrelated setting changed: any edit ends the comparison,
    // not just one to the minutes.
    Step edited = applied;
    edited.autoStart = true;

    struct Case
    {
        const char* name;
        std::vector<Step> steps;
        qint64 resetHour;
        qint64 resetMinute;
        bool expected;
    };

    // The applied step may stand anywhere in the list, as the first row shows, but it must be
    // equal in every compared field. In the last row an edited copy comes before an intact one,
    // and the first copy decides, so the intact one does not rescue the result. Putting the
    // original back also counts as a change.
    const Case cases[] = {
        {"unchanged", {Step::make(StepKind::write), applied}, 7, 0, true},
        {"reset moved by a quarter", {applied}, 7, 15, false},
        {"reset hour moved", {applied}, 8, 0, false},
        {"step edited", {edited}, 7, 0, false},
        {"step put back", {experiment.change.original}, 7, 0, false},
        {"step deleted", {}, 7, 0, false},
        {"first copy edited", {edited, applied}, 7, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Config config;
        config.steps = c.steps;
        config.resetHour = c.resetHour;
        config.resetMinute = c.resetMinute;
        EXPECT_EQ(experiment.isCurrent(config), c.expected);
    }
}

TEST(AdjustmentExperiment, JsonRoundTripAndStrictKeys)
{
    const AdjustmentExperiment experiment = AdjustmentExperiment::make(
        changeAt(parisAt(2026, 3, 10, 8, 0)), AppState(), Calendar(parisZone()), 7, 30);
    const QJsonObject valid = experiment.toJson();
    // QJsonObject returns its keys in sorted order, so the expected list is alphabetical whatever
    // order they were written in.
    EXPECT_EQ(valid.keys(),
              (QStringList{QStringLiteral("baseline"),
                           QStringLiteral("change"),
                           QStringLiteral("followupDays"),
                           QStringLiteral("resetHour"),
                           QStringLiteral("resetMinute")}));
    EXPECT_EQ(AdjustmentExperiment::fromJson(valid), experiment);

    struct Case
    {
        const char* name;
        const char* key;
        QJsonValue value;  // undefined removes the key
    };

    // Each row damages a single key of a valid object, so a rejection can be traced to that key.
    // All five are required, 30.5 is refused instead of rounded, and a day key has to be a string.
    // The last two rows check that a fault inside a nested object rejects the whole experiment.
    const Case failing[] = {
        {"no change", "change", QJsonValue(QJsonValue::Undefined)},
        {"no baseline", "baseline", QJsonValue(QJsonValue::Undefined)},
        {"no follow-up days", "followupDays", QJsonValue(QJsonValue::Undefined)},
        {"no reset hour", "resetHour", QJsonValue(QJsonValue::Undefined)},
        {"no reset minute", "resetMinute", QJsonValue(QJsonValue::Undefined)},
        {"null reset hour", "resetHour", QJsonValue(QJsonValue::Null)},
        {"fractional reset minute", "resetMinute", 30.5},
        {"day keys as numbers", "followupDays", QJsonArray{20260311}},
        {"baseline without counts", "baseline", QJsonObject{{QStringLiteral("days"), QJsonArray{}}}},
        {"change without a date",
         "change",
         QJsonObject{{QStringLiteral("original"), QJsonObject{}},
                     {QStringLiteral("applied"), QJsonObject{}}}},
    };
    for (const Case& c : failing) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each row keeps one row's damage from hiding the next.
        QJsonObject json = valid;
        if (c.value.isUndefined()) {
            json.remove(QLatin1String(c.key));
        } else {
            json.insert(QLatin1String(c.key), c.value);
        }
        EXPECT_FALSE(AdjustmentExperiment::fromJson(json));
    }
    EXPECT_FALSE(AdjustmentExperiment::fromJson(QJsonObject{}));
}

TEST(AdjustmentExperiment, DamagedJsonNeverCrashes)
{
    const AdjustmentExperiment experiment = AdjustmentExperiment::make(
        changeAt(parisAt(2026, 3, 10, 8, 0)), AppState(), Calendar(parisZone()), 7, 30);
    // The results are thrown away because a damaged variant may be either rejected or still
    // readable. The test passes if each call returns. The callback receives a QJsonValue, so input
    // that is not an object has to be handled too.
    JsonFuzz::forEachVariant(QJsonDocument(experiment.toJson()).toJson(),
                             [](const QJsonValue& value) { (void)AdjustmentExperiment::fromJson(value); });
}

TEST(AdjustmentExperiment, ObservedCountsTheFollowupDaysAlreadyOver)
{
    // Ritual day of the change: 2026-03-10; follow-up days 2026-03-11 … 2026-03-17.
    AppState state;
    // The 11th is listed twice and counts once, and 9 March lies before the follow-up period and
    // does not count.
    state.completedDays = dayKeys({"2026-03-11", "2026-03-11", "2026-03-12", "2026-03-13", "2026-03-09"});
    // Two emergencies on the 12th count as one day. That day is also completed, so it adds to both
    // numbers.
    state.history = {
        DayRecord{QStringLiteral("2026-03-12"), utcAt(2026, 3, 12, 6, 0), utcAt(2026, 3, 12, 6, 0), true},
        DayRecord{QStringLiteral("2026-03-12"), utcAt(2026, 3, 12, 7, 0), utcAt(2026, 3, 12, 7, 0), true},
        DayRecord{QStringLiteral("2026-03-14"), utcAt(2026, 3, 14, 6, 0), utcAt(2026, 3, 14, 6, 0), true}};
    // Made from an empty state, so the numbers below can come only from the state handed to
    // observed().
    const AdjustmentExperiment experiment = AdjustmentExperiment::make(
        changeAt(parisAt(2026, 3, 10, 9, 0)), AppState(), Calendar(parisZone()), 7, 30);

    struct Case
    {
        const char* today;
        PracticePeriod observed;
    };

    // Today itself is not over and is left out: on 11 March the period is still empty, and on the
    // 13th it holds the 11th and 12th, with 2 completed and 1 emergency. From the 18th on all
    // seven days are in, with 3 completed and 2 emergency days, and a much later date adds
    // nothing.
    const Case cases[] = {
        {"2026-03-11", PracticePeriod{{}, 0, 0}},
        {"2026-03-13", PracticePeriod{dayKeys({"2026-03-11", "2026-03-12"}), 2, 1}},
        {"2026-03-18",
         PracticePeriod{dayKeys({"2026-03-11",
                                 "2026-03-12",
                                 "2026-03-13",
                                 "2026-03-14",
                                 "2026-03-15",
                                 "2026-03-16",
                                 "2026-03-17"}),
                        3,
                        2}},
        {"2027-01-01", PracticePeriod{experiment.followupDays, 3, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.today);
        EXPECT_EQ(experiment.observed(state, QString::fromUtf8(c.today)), c.observed);
    }
}

}  // namespace
