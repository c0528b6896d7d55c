/*
 * Checks the stored progress: its JSON form, what happens when a field is damaged, and the list of
 * days kept for each step. fullState supplies a progress with no field at its default, so a field
 * lost on the way through toJson and fromJson shows up as a difference. A damaged core field makes
 * fromJson refuse the whole record, while a damaged secondary field only returns to its default.
 * recordStep is the way days are added, and it also enforces the limit of 800.
 */
#include "core/model/AppState.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

#include "support/JsonMutations.h"
#include "support/TestTimes.h"

namespace {

QString stateText(const char* latin1)
{
    return QString::fromLatin1(latin1);
}

// Text that does not parse becomes an empty object and so decodes to the default progress, not to
// a refusal. A test expecting a refusal needs valid JSON with a wrong value.
std::optional<AppState> decodeState(const char* json)
{
    return AppState::fromJson(QJsonDocument::fromJson(QByteArray(json)).object());
}

// Written here in lower case, while the keys of stepDays use the upper-case form.
const QUuid kStep = QUuid::fromString(QStringLiteral("6ba7b810-9dad-11d1-80b4-00c04fd430c8"));

/// A progress with every field away from its default, dates in whole seconds.
AppState fullState()
{
    // A field added to AppState needs a value here as well. Left at its default, it could be
    // dropped by toJson or fromJson and the round trip would still compare equal.
    AppState state;
    state.lastUnlockedDay = stateText("2026-03-29");
    state.emergencyUses = {utcMoment("2026-03-02T06:00:00Z"), utcMoment("2026-03-29T01:30:00Z")};
    state.completedDays = {stateText("2026-03-28"), stateText("2026-03-29")};
    state.trialPassed = true;
    state.history = {DayRecord{stateText("2026-03-29"),
                               utcMoment("2026-03-29T05:00:00Z"),
                               utcMoment("2026-03-29T05:20:00Z"),
                               false}};
    state.firstLaunch = utcMoment("2026-03-01T08:00:00Z");
    state.firstWeekChoice = stateText("adjust");
    state.betaFriction = stateText("schedule");
    // 2 is the highest stage that survives reading, since larger values are clamped down to it.
    state.onboardingStage = 2;
    state.onboardingTemplate = stateText("calme");
    state.onboarded = true;
    state.programsDone = {stateText("A0A0A0A0-0000-4000-8000-000000000001:2026-03-28")};
    state.unlockedAt = utcMoment("2026-03-29T05:20:00Z");
    // Going through recordStep fills stepDays under the key form that the file uses.
    state.recordStep(kStep, stateText("2026-03-29"));
    state.lifeOSStatus = stateText("ancien");
    state.lifeOSFailed = true;
    state.lastSeenAt = utcMoment("2026-03-29T09:00:00Z");
    state.anomalies = {Anomaly{utcMoment("2026-03-29T01:00:00Z"), Anomaly::Kind::dayBack, 2, true}};
    state.programPasses = {stateText("A0A0A0A0-0000-4000-8000-000000000001:2026-03-27")};
    state.nightPauses = {NightPause{utcMoment("2026-03-29T00:10:00Z"), stateText("Bébé malade")}};
    state.blockPauseUntil = utcMoment("2026-03-29T00:25:00Z");
    state.homeTimeZone = stateText("Europe/Paris");
    state.pendingTimeZone = stateText("America/Montreal");
    state.pendingTimeZoneSince = utcMoment("2026-03-29T08:00:00Z");
    // The pending item has an error and no sending date. Its copy below gets a new id, drops the
    // error and gains a date and a receipt, so both shapes of an item go through the round trip.
    LifeOSItem pending;
    pending.id = QUuid::fromString(QStringLiteral("3f2504e0-4f89-41d3-9a0c-0305e82c3301"));
    pending.title = stateText("Appeler la banque");
    pending.day = stateText("2026-03-29");
    pending.error = QStringLiteral("Réseau indisponible");
    state.lifeOSPending = {pending};
    LifeOSItem sent = pending;
    sent.id = QUuid::fromString(QStringLiteral("3f2504e0-4f89-41d3-9a0c-0305e82c3302"));
    sent.error.reset();
    sent.sentAt = utcMoment("2026-03-28T06:00:00Z");
    sent.receipt = stateText("r-1");
    state.lifeOSSent = {sent};
    state.lifeOSCheckedAt = utcMoment("2026-03-29T07:00:00Z");
    state.lifeOSCheck = stateText("ok");
    state.lifeOSCheckedKey = stateText("ab12");
    state.lifeOSVerifiedAt = utcMoment("2026-03-29T07:00:00Z");
    state.lifeOSVerifiedKey = stateText("ab12");
    state.lifeOSCheckCode = 200;
    state.firstMorningTipDismissed = true;
    return state;
}

TEST(AppState, EmptyObjectIsTheEmptyProgress)
{
    EXPECT_EQ(decodeState("{}"), AppState());
    // Anything but an object is refused, even a string whose text is "{}".
    EXPECT_EQ(AppState::fromJson(QJsonValue(QJsonArray())), std::nullopt);
    EXPECT_EQ(AppState::fromJson(QJsonValue(stateText("{}"))), std::nullopt);
}

TEST(AppState, RoundTripsEveryField)
{
    const AppState state = fullState();
    const QJsonObject json = state.toJson();
    // 23 keys are written for any progress and 10 more only when their optional is set, which
    // makes 33 here.
    EXPECT_EQ(json.size(), 33);
    EXPECT_EQ(json.value(stateText("stepDays")),
              QJsonValue(QJsonObject{
                  {stateText("6BA7B810-9DAD-11D1-80B4-00C04FD430C8"), QJsonArray{stateText("2026-03-29")}}}));
    EXPECT_EQ(AppState::fromJson(json), state);
    // This second pass goes through real JSON text, so it also catches a value that survives only
    // as an in-memory QJsonValue.
    EXPECT_EQ(AppState::fromJson(QJsonDocument::fromJson(QJsonDocument(json).toJson()).object()), state);
}

TEST(AppState, AbsentOptionalsAreLeftOutAndEmptyTextsWritten)
{
    const QJsonObject json = AppState().toJson();
    EXPECT_EQ(json.size(), 23);
    // These ten are left out of the output when unset. The checks after the loop show the other
    // side: an empty text, object or list is still written under its key.
    for (const char* key : {"firstLaunch",
                            "unlockedAt",
                            "lastSeenAt",
                            "blockPauseUntil",
                            "homeTimeZone",
                            "pendingTimeZone",
                            "pendingTimeZoneSince",
                            "lifeOSCheckedAt",
                            "lifeOSVerifiedAt",
                            "lifeOSCheckCode"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(json.contains(QLatin1String(key)));
    }
    EXPECT_EQ(json.value(stateText("lifeOSCheck")), QJsonValue(QString()));
    EXPECT_EQ(json.value(stateText("stepDays")), QJsonValue(QJsonObject()));
    EXPECT_EQ(json.value(stateText("emergencyUses")), QJsonValue(QJsonArray()));
}

TEST(AppState, CoreFieldsFailTheRecordAndSecondaryOnesFallBack)
{
    struct Case
    {
        const char* key;
        QJsonValue wrong;
        bool fails;
    };

    // One row for each of the 33 keys of a full progress: the first 13 refuse the record, the
    // other 20 fall back. A list with a single bad element counts as wrong as a whole, and so does
    // an object missing a field it needs, such as the history day without its times. A new key
    // needs a row here.
    const Case cases[] = {
        {"lastUnlockedDay", 3, true},
        {"emergencyUses", QJsonArray{stateText("hier")}, true},
        {"completedDays", stateText("2026-03-29"), true},
        {"trialPassed", stateText("true"), true},
        {"history", QJsonArray{QJsonObject{{stateText("day"), stateText("2026-03-29")}}}, true},
        {"firstLaunch", 0, true},
        {"onboarded", 1, true},
        {"programsDone", QJsonArray{1}, true},
        {"unlockedAt", stateText("maintenant"), true},
        {"stepDays", QJsonObject{{stateText("X"), stateText("2026-03-29")}}, true},
        {"lifeOSStatus", false, true},
        {"lifeOSFailed", stateText("non"), true},
        {"lastSeenAt", QJsonArray(), true},
        {"firstWeekChoice", 1, false},
        {"betaFriction", QJsonObject(), false},
        {"onboardingStage", stateText("1"), false},
        {"onboardingTemplate", 5, false},
        {"anomalies", stateText("aucune"), false},
        {"programPasses", QJsonArray{1}, false},
        {"nightPauses", QJsonArray{QJsonObject()}, false},
        {"blockPauseUntil", 5, false},
        {"homeTimeZone", 5, false},
        {"pendingTimeZone", true, false},
        {"pendingTimeZoneSince", stateText("demain"), false},
        {"lifeOSPending", QJsonArray{QJsonObject{{stateText("title"), stateText("sans id")}}}, false},
        {"lifeOSSent", 1, false},
        {"lifeOSCheckedAt", 1, false},
        {"lifeOSCheck", 1, false},
        {"lifeOSCheckedKey", 1, false},
        {"lifeOSVerifiedAt", 1, false},
        {"lifeOSVerifiedKey", 1, false},
        {"lifeOSCheckCode", 4.5, false},
        {"firstMorningTipDismissed", stateText("oui"), false},
    };
    const AppState full = fullState();
    const QJsonObject valid = full.toJson();
    const AppState defaults;
    const QJsonObject defaultJson = defaults.toJson();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Each case starts again from the valid object, so only one field is ever damaged at a
        // time.
        QJsonObject damaged = valid;
        damaged.insert(QLatin1String(c.key), c.wrong);
        const std::optional<AppState> state = AppState::fromJson(damaged);
        EXPECT_EQ(state.has_value(), !c.fails);
        if (state) {
            // Only the damaged field falls back to its default; the rest is kept.
            QJsonObject expected = valid;
            expected.remove(QLatin1String(c.key));
            // The default JSON decides what to expect. A bad blockPauseUntil becomes unset and its
            // key disappears, while a bad lifeOSSent becomes the empty list that the defaults
            // write.
            if (defaultJson.contains(QLatin1String(c.key))) {
                expected.insert(QLatin1String(c.key), defaultJson.value(QLatin1String(c.key)));
            }
            EXPECT_EQ(state->toJson(), expected);
        }
    }
}

TEST(AppState, OnboardingStageIsClampedIntoItsThreePages)
{
    struct Case
    {
        const char* json;
        int stage;
    };

    // A whole number is clamped to the range 0 to 2, so 7 gives 2 and -3 gives 0. A text or a
    // fraction is not clamped or rounded: it counts as unreadable and gives the default 0, even
    // for "2".
    const Case cases[] = {
        {R"({"onboardingStage": 1})", 1},
        {R"({"onboardingStage": 7})", 2},
        {R"({"onboardingStage": -3})", 0},
        {R"({"onboardingStage": "2", "completedDays": ["2026-03-29"]})", 0},
        {R"({"onboardingStage": 1.5})", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const std::optional<AppState> state = decodeState(c.json);
        ASSERT_TRUE(state);
        EXPECT_EQ(state->onboardingStage, c.stage);
    }
    // The bad stage beside it costs nothing else: the completed day is still there.
    EXPECT_EQ(decodeState(R"({"onboardingStage": "2", "completedDays": ["2026-03-29"]})")->completedDays,
              QStringList{stateText("2026-03-29")});
}

TEST(AppState, ABadAnomalyListCostsOnlyTheAnomalies)
{
    const std::optional<AppState> state =
        decodeState(R"({"anomalies": "x", "completedDays": ["2026-03-29"]})");
    ASSERT_TRUE(state);
    EXPECT_TRUE(state->anomalies.empty());
    EXPECT_EQ(state->completedDays, QStringList{stateText("2026-03-29")});
    // The contrast to the case above: a text in place of the list of completed days refuses the
    // whole record.
    EXPECT_EQ(decodeState(R"({"completedDays": "2026-03-29"})"), std::nullopt);
}

TEST(AppState, RecordStepKeepsOneEntryPerDayInRecordingOrder)
{
    AppState state;
    state.recordStep(kStep, stateText("2026-03-29"));
    state.recordStep(kStep, stateText("2026-03-29"));
    state.recordStep(kStep, stateText("2026-03-27"));
    // The repeated 29th adds nothing. The 27th is recorded last and stays last, although it is the
    // earlier day: the list is not sorted by date.
    EXPECT_EQ(state.daysOf(kStep), (QStringList{stateText("2026-03-29"), stateText("2026-03-27")}));
    EXPECT_TRUE(state.stepDays.contains(stateText("6BA7B810-9DAD-11D1-80B4-00C04FD430C8")));
    // A step that was never recorded gives an empty list.
    EXPECT_TRUE(state.daysOf(QUuid::createUuid()).isEmpty());
}

TEST(AppState, RecordStepKeepsTheLast800Recorded)
{
    AppState state;
    const QDate first(2024, 1, 1);
    // 801 different days are one more than the limit. The oldest entry, day 0, is dropped, so the
    // list runs from day 1 to day 800.
    for (int i = 0; i < 801; ++i) {
        state.recordStep(kStep, first.addDays(i).toString(Qt::ISODate));
    }
    const QStringList days = state.daysOf(kStep);
    ASSERT_EQ(days.size(), 800);
    EXPECT_EQ(days.first(), first.addDays(1).toString(Qt::ISODate));
    EXPECT_EQ(days.last(), first.addDays(800).toString(Qt::ISODate));

    // A stored list longer than the cap is kept as read until the next append trims it.
    QJsonArray longer;
    for (int i = 0; i < 805; ++i) {
        longer.append(first.addDays(i).toString(Qt::ISODate));
    }
    // The key must be the upper-case text of uuidText, the form under which daysOf looks the step
    // up.
    std::optional<AppState> read = AppState::fromJson(
        QJsonObject{{stateText("stepDays"), QJsonObject{{Json::uuidText(kStep), longer}}}});
    ASSERT_TRUE(read);
    EXPECT_EQ(read->daysOf(kStep).size(), 805);
    // The stored days end in March 2026, so this one is new and is really appended. That makes 806
    // entries, and the six oldest are cut to come back to 800.
    read->recordStep(kStep, stateText("2030-01-01"));
    EXPECT_EQ(read->daysOf(kStep).size(), 800);
    EXPECT_EQ(read->daysOf(kStep).last(), stateText("2030-01-01"));
}

TEST(AppState, FractionsOfASecondDoNotSurviveTheFile)
{
    AppState state;
    // The file stores dates as ISO text in whole seconds, so these 400 milliseconds are lost on
    // writing.
    state.lastSeenAt = utcMoment("2026-03-29T09:00:00Z").addMSecs(400);
    const std::optional<AppState> read = AppState::fromJson(state.toJson());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->lastSeenAt, utcMoment("2026-03-29T09:00:00Z"));
    // Comparing two progresses does take milliseconds into account. A fraction in fullState would
    // therefore break the round trip test.
    EXPECT_NE(*read, state);
}

TEST(AppState, DamagedJsonNeverCrashes)
{
    // The full progress is the starting point so that all 33 keys are there to be damaged; an
    // empty one would lack the ten optional ones.
    JsonMutations::expectDamageHandled<AppState>(fullState().toJson());
}

}  // namespace
