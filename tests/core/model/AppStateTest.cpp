#include "core/model/AppState.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

#include "support/JsonMutations.h"

namespace {

QDateTime utc(const char* text)
{
    return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate).toUTC();
}

QString text(const char* latin1)
{
    return QString::fromLatin1(latin1);
}

std::optional<AppState> decode(const char* json)
{
    return AppState::fromJson(QJsonDocument::fromJson(QByteArray(json)).object());
}

const QUuid kStep = QUuid::fromString(QStringLiteral("6ba7b810-9dad-11d1-80b4-00c04fd430c8"));

/// A progress with every field away from its default, dates in whole seconds.
AppState fullState()
{
    AppState state;
    state.lastUnlockedDay = text("2026-03-29");
    state.emergencyUses = {utc("2026-03-02T06:00:00Z"), utc("2026-03-29T01:30:00Z")};
    state.completedDays = {text("2026-03-28"), text("2026-03-29")};
    state.trialPassed = true;
    state.history = {
        DayRecord{text("2026-03-29"), utc("2026-03-29T05:00:00Z"), utc("2026-03-29T05:20:00Z"), false}};
    state.firstLaunch = utc("2026-03-01T08:00:00Z");
    state.firstWeekChoice = text("adjust");
    state.betaFriction = text("schedule");
    state.onboardingStage = 2;
    state.onboardingTemplate = text("calme");
    state.onboarded = true;
    state.programsDone = {text("A0A0A0A0-0000-4000-8000-000000000001:2026-03-28")};
    state.unlockedAt = utc("2026-03-29T05:20:00Z");
    state.recordStep(kStep, text("2026-03-29"));
    state.lifeOSStatus = text("ancien");
    state.lifeOSFailed = true;
    state.lastSeenAt = utc("2026-03-29T09:00:00Z");
    state.anomalies = {Anomaly{utc("2026-03-29T01:00:00Z"), Anomaly::Kind::dayBack, 2, true}};
    state.programPasses = {text("A0A0A0A0-0000-4000-8000-000000000001:2026-03-27")};
    state.nightPauses = {NightPause{utc("2026-03-29T00:10:00Z"), text("Bébé malade")}};
    state.blockPauseUntil = utc("2026-03-29T00:25:00Z");
    state.homeTimeZone = text("Europe/Paris");
    state.pendingTimeZone = text("America/Montreal");
    state.pendingTimeZoneSince = utc("2026-03-29T08:00:00Z");
    LifeOSItem pending;
    pending.id = QUuid::fromString(QStringLiteral("3f2504e0-4f89-41d3-9a0c-0305e82c3301"));
    pending.title = text("Appeler la banque");
    pending.day = text("2026-03-29");
    pending.error = QStringLiteral("Réseau indisponible");
    state.lifeOSPending = {pending};
    LifeOSItem sent = pending;
    sent.id = QUuid::fromString(QStringLiteral("3f2504e0-4f89-41d3-9a0c-0305e82c3302"));
    sent.error.reset();
    sent.sentAt = utc("2026-03-28T06:00:00Z");
    sent.receipt = text("r-1");
    state.lifeOSSent = {sent};
    state.lifeOSCheckedAt = utc("2026-03-29T07:00:00Z");
    state.lifeOSCheck = text("ok");
    state.lifeOSCheckedKey = text("ab12");
    state.lifeOSVerifiedAt = utc("2026-03-29T07:00:00Z");
    state.lifeOSVerifiedKey = text("ab12");
    state.lifeOSCheckCode = 200;
    state.firstMorningTipDismissed = true;
    return state;
}

TEST(AppState, EmptyObjectIsTheEmptyProgress)
{
    EXPECT_EQ(decode("{}"), AppState());
    EXPECT_EQ(AppState::fromJson(QJsonValue(QJsonArray())), std::nullopt);
    EXPECT_EQ(AppState::fromJson(QJsonValue(text("{}"))), std::nullopt);
}

TEST(AppState, RoundTripsEveryField)
{
    const AppState state = fullState();
    const QJsonObject json = state.toJson();
    EXPECT_EQ(json.size(), 33);
    EXPECT_EQ(json.value(text("stepDays")),
              QJsonValue(QJsonObject{
                  {text("6BA7B810-9DAD-11D1-80B4-00C04FD430C8"), QJsonArray{text("2026-03-29")}}}));
    EXPECT_EQ(AppState::fromJson(json), state);
    EXPECT_EQ(AppState::fromJson(QJsonDocument::fromJson(QJsonDocument(json).toJson()).object()), state);
}

TEST(AppState, AbsentOptionalsAreLeftOutAndEmptyTextsWritten)
{
    const QJsonObject json = AppState().toJson();
    EXPECT_EQ(json.size(), 23);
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
    EXPECT_EQ(json.value(text("lifeOSCheck")), QJsonValue(QString()));
    EXPECT_EQ(json.value(text("stepDays")), QJsonValue(QJsonObject()));
    EXPECT_EQ(json.value(text("emergencyUses")), QJsonValue(QJsonArray()));
}

TEST(AppState, CoreFieldsFailTheRecordAndSecondaryOnesFallBack)
{
    struct Case
    {
        const char* key;
        QJsonValue wrong;
        bool fails;
    };

    const Case cases[] = {
        {"lastUnlockedDay", 3, true},
        {"emergencyUses", QJsonArray{text("hier")}, true},
        {"completedDays", text("2026-03-29"), true},
        {"trialPassed", text("true"), true},
        {"history", QJsonArray{QJsonObject{{text("day"), text("2026-03-29")}}}, true},
        {"firstLaunch", 0, true},
        {"onboarded", 1, true},
        {"programsDone", QJsonArray{1}, true},
        {"unlockedAt", text("maintenant"), true},
        {"stepDays", QJsonObject{{text("X"), text("2026-03-29")}}, true},
        {"lifeOSStatus", false, true},
        {"lifeOSFailed", text("non"), true},
        {"lastSeenAt", QJsonArray(), true},
        {"firstWeekChoice", 1, false},
        {"betaFriction", QJsonObject(), false},
        {"onboardingStage", text("1"), false},
        {"onboardingTemplate", 5, false},
        {"anomalies", text("aucune"), false},
        {"programPasses", QJsonArray{1}, false},
        {"nightPauses", QJsonArray{QJsonObject()}, false},
        {"blockPauseUntil", 5, false},
        {"homeTimeZone", 5, false},
        {"pendingTimeZone", true, false},
        {"pendingTimeZoneSince", text("demain"), false},
        {"lifeOSPending", QJsonArray{QJsonObject{{text("title"), text("sans id")}}}, false},
        {"lifeOSSent", 1, false},
        {"lifeOSCheckedAt", 1, false},
        {"lifeOSCheck", 1, false},
        {"lifeOSCheckedKey", 1, false},
        {"lifeOSVerifiedAt", 1, false},
        {"lifeOSVerifiedKey", 1, false},
        {"lifeOSCheckCode", 4.5, false},
        {"firstMorningTipDismissed", text("oui"), false},
    };
    const AppState full = fullState();
    const QJsonObject valid = full.toJson();
    const AppState defaults;
    const QJsonObject defaultJson = defaults.toJson();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        QJsonObject damaged = valid;
        damaged.insert(QLatin1String(c.key), c.wrong);
        const std::optional<AppState> state = AppState::fromJson(damaged);
        EXPECT_EQ(state.has_value(), !c.fails);
        if (state) {
            // Only the damaged field falls back to its default; the rest is kept.
            QJsonObject expected = valid;
            expected.remove(QLatin1String(c.key));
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

    const Case cases[] = {
        {R"({"onboardingStage": 1})", 1},
        {R"({"onboardingStage": 7})", 2},
        {R"({"onboardingStage": -3})", 0},
        {R"({"onboardingStage": "2", "completedDays": ["2026-03-29"]})", 0},
        {R"({"onboardingStage": 1.5})", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const std::optional<AppState> state = decode(c.json);
        ASSERT_TRUE(state);
        EXPECT_EQ(state->onboardingStage, c.stage);
    }
    EXPECT_EQ(decode(R"({"onboardingStage": "2", "completedDays": ["2026-03-29"]})")->completedDays,
              QStringList{text("2026-03-29")});
}

TEST(AppState, ABadAnomalyListCostsOnlyTheAnomalies)
{
    const std::optional<AppState> state = decode(R"({"anomalies": "x", "completedDays": ["2026-03-29"]})");
    ASSERT_TRUE(state);
    EXPECT_TRUE(state->anomalies.empty());
    EXPECT_EQ(state->completedDays, QStringList{text("2026-03-29")});
    EXPECT_EQ(decode(R"({"completedDays": "2026-03-29"})"), std::nullopt);
}

TEST(AppState, RecordStepKeepsOneEntryPerDayInRecordingOrder)
{
    AppState state;
    state.recordStep(kStep, text("2026-03-29"));
    state.recordStep(kStep, text("2026-03-29"));
    state.recordStep(kStep, text("2026-03-27"));
    EXPECT_EQ(state.daysOf(kStep), (QStringList{text("2026-03-29"), text("2026-03-27")}));
    EXPECT_TRUE(state.stepDays.contains(text("6BA7B810-9DAD-11D1-80B4-00C04FD430C8")));
    EXPECT_TRUE(state.daysOf(QUuid::createUuid()).isEmpty());
}

TEST(AppState, RecordStepKeepsTheLast800Recorded)
{
    AppState state;
    const QDate first(2024, 1, 1);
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
    std::optional<AppState> read =
        AppState::fromJson(QJsonObject{{text("stepDays"), QJsonObject{{Json::uuidText(kStep), longer}}}});
    ASSERT_TRUE(read);
    EXPECT_EQ(read->daysOf(kStep).size(), 805);
    read->recordStep(kStep, text("2030-01-01"));
    EXPECT_EQ(read->daysOf(kStep).size(), 800);
    EXPECT_EQ(read->daysOf(kStep).last(), text("2030-01-01"));
}

TEST(AppState, FractionsOfASecondDoNotSurviveTheFile)
{
    AppState state;
    state.lastSeenAt = utc("2026-03-29T09:00:00Z").addMSecs(400);
    const std::optional<AppState> read = AppState::fromJson(state.toJson());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->lastSeenAt, utc("2026-03-29T09:00:00Z"));
    EXPECT_NE(*read, state);
}

TEST(AppState, DamagedJsonNeverCrashes)
{
    JsonMutations::expectDamageHandled<AppState>(fullState().toJson());
}

}  // namespace
