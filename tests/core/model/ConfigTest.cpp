/*
 * Pins down how Config is created, compared, written to JSON and read back. Two tables, strictKeys
 * and lenientKeys, drive much of it: together they list the keys the encoder writes, and each
 * pairs a key with a value of the wrong type, which either fails the record or counts as missing.
 * sampleConfig supplies a richly filled record for the round trips, the reuse of earlier JSON and
 * the random damage at the end. Default steps get a new id each time, so tests that compare two
 * separate decodings first copy the steps or the id across.
 */
#include "core/model/Config.h"

#include <functional>
#include <ostream>
#include <utility>
#include <vector>

#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QTimeZone>

#include <gtest/gtest.h>

#include "support/JsonFuzz.h"
#include "support/TestTimes.h"

// GoogleTest finds this printer by argument-dependent lookup, so it has to stand beside Config and
// outside the unnamed namespace below. Failed comparisons then show compact JSON instead of raw
// bytes.
void PrintTo(const Config& config, std::ostream* os)
{
    *os << QJsonDocument(config.toJson()).toJson(QJsonDocument::Compact).toStdString();
}

namespace {

QJsonObject configObject(const char* json)
{
    // Text that does not parse gives an empty object here, and an empty object decodes to
    // defaults. A typo in a test's JSON therefore shows up as missing settings and not as a parse
    // error.
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

std::optional<Config> decodeConfig(const QJsonObject& json)
{
    return Config::fromJson(json);
}

/// Settings in which no field holds its default, nested records included.
Config sampleConfig()
{
    Config c;
    c.advancedMode = true;
    c.enabled = false;
    c.resetHour = 5;
    c.resetMinute = 30;
    c.activeWeekdays = {2, 3, 4, 5, 6};
    Step checklist = Step::make(StepKind::checklist);
    checklist.enabled = false;
    c.steps = {Step::defaultWrite(), checklist};
    c.emergencyPerMonth = 3;
    c.emergencyCodeHash = QStringLiteral("pbkdf2$600000$abc");
    c.emergencySalt = QStringLiteral("c2FsdA==");
    c.idleLockMinutes = 0;
    c.lockAtExactTime = true;
    c.todoistEnabled = true;
    c.todoistKey = QStringLiteral("tk");
    c.todoistProjectID = QStringLiteral("p1");
    c.thingsListID = QStringLiteral("t1");
    TaskExportRoute route;
    // The route's project differs from the global one set above, p2 against p1, so a mix-up of the
    // two levels breaks the round trip.
    route.todoist = true;
    route.todoistProjectID = QStringLiteral("p2");
    c.taskExportRoutes = {{QStringLiteral("matin"), route}};
    c.thingsEnabled = true;
    c.remindersEnabled = true;
    c.remindersCalendarID = QStringLiteral("r1");
    c.obsidianEnabled = true;
    c.obsidianFolder = QStringLiteral("/notes");
    c.webhookURL = QStringLiteral("https://example.org/hook");
    c.apiKey = QStringLiteral("zel_0123");
    c.requireKeyForSignal = false;
    c.requireDevicePassword = true;
    c.showInDock = true;
    c.showMenuBarIcon = false;
    c.trackScreenTime = false;
    Pause pause;
    pause.start = QStringLiteral("2026-08-01");
    pause.end = QStringLiteral("2026-08-10");
    // A whole minute leaves no fraction of a second that a date form could drop, so exact equality
    // can be asked for after the round trip.
    pause.createdAt = utcAt(2026, 7, 1, 9, 15);
    c.pauses = {pause};
    c.vacationZone.enabled = true;
    c.vacationZone.latitude = 48.85;
    c.vacationZone.longitude = 2.35;
    c.vacationZone.radiusKm = 50;
    c.vacationZone.label = QStringLiteral("Paris");
    c.vacationZone.changedAt = utcAt(2026, 6, 30, 22, 0);
    Program program;
    program.name = QStringLiteral("Soir");
    program.startHour = 21;
    program.kind = QStringLiteral("block");
    c.programs = {program};
    c.reminderEnabled = false;
    c.reminderHour = 20;
    c.reminderMinute = 45;
    c.partnerEnabled = true;
    // The accented letter takes the round trip through multi-byte UTF-8 as well.
    c.partnerName = QStringLiteral("Léa");
    c.partnerHandle = QStringLiteral("+33600000000");
    c.anthropicModel = QStringLiteral("model-x");
    c.anthropicKey = QStringLiteral("ak");
    c.iCloudBackup = true;
    c.notesEnabled = true;
    c.why = QStringLiteral("Pour moi");
    c.appearance = QStringLiteral("dark");
    c.appStyle = QStringLiteral("macos");
    c.lockStyle = QStringLiteral("glass");
    // The whole look is assigned first and one flag changed after it; in the other order the
    // assignment would overwrite showStreak.
    c.lockLook = LockLook::withBackground(QStringLiteral("gradient"));
    c.lockLook.showStreak = true;
    // This accent comes back from JSON only because accentMigrated is true. With the flag false or
    // absent the decoder turns it into "system".
    c.accent = QStringLiteral("aube");
    c.monochrome = true;
    c.missedMark = QStringLiteral("dot");
    c.firstName = QStringLiteral("Camille");
    c.requiredSteps = 1;
    c.relockAfterMinutes = 20;
    c.hideMissedCrosses = true;
    c.monochromeSteps = true;
    c.lifeOSEnabled = true;
    c.lifeOSKey = QStringLiteral("lk");
    c.lifeOSDestinationID = QStringLiteral("dest");
    c.lifeOSTarget = QStringLiteral("les-deux");
    c.morningName = QStringLiteral("Aurore");
    c.morningSymbol = QStringLiteral("sun.max");
    c.morningColor = QStringLiteral("teal");
    c.wakeAlarm.enabled = true;
    c.wakeAlarm.hour = 6;
    c.wakeAlarm.minute = 10;
    c.wakeAlarm.intervalMinutes = 5;
    c.wakeAlarm.maxMinutes = 30;
    c.blockWarningMinutes = 25;
    return c;
}

// Every key of the file with a value of the wrong type for it.
struct KeyCase
{
    // Both members point at string literals, which live as long as the program, so the tables can
    // be constexpr and hand out the pointers freely.
    const char* key;
    const char* wrongValue;  // a JSON text
};

// A wrong type under any of these fails the whole record.
constexpr KeyCase strictKeys[] = {
    {"advancedMode", R"("yes")"},
    {"accentMigrated", "1"},
    {"enabled", R"("true")"},
    {"resetHour", R"("6")"},
    {"resetMinute", "2.5"},
    {"activeWeekdays", R"("1,2,3")"},
    {"steps", R"({"kind": "write"})"},
    {"emergencyPerMonth", "true"},
    {"emergencyCodeHash", "12"},
    {"emergencySalt", "[]"},
    {"idleLockMinutes", R"("15")"},
    {"lockAtExactTime", "0"},
    {"todoistEnabled", R"("false")"},
    {"todoistKey", "false"},
    {"todoistProjectID", "7"},
    {"thingsListID", "{}"},
    {"taskExportRoutes", "[]"},
    {"thingsEnabled", "1"},
    {"remindersEnabled", "[]"},
    {"remindersCalendarID", "3"},
    {"obsidianEnabled", R"("on")"},
    {"obsidianFolder", "true"},
    {"webhookURL", "{}"},
    {"apiKey", "42"},
    {"requireKeyForSignal", R"("true")"},
    {"requireDevicePassword", "1"},
    {"showInDock", R"("no")"},
    {"showMenuBarIcon", "0"},
    {"trackScreenTime", "[]"},
    {"pauses", "{}"},
    {"vacationZone", "true"},
    {"programs", R"("none")"},
    {"reminderEnabled", "1"},
    {"reminderHour", R"("21")"},
    {"reminderMinute", "1e30"},
    {"partnerEnabled", R"("yes")"},
    {"partnerName", "1"},
    {"partnerHandle", "[]"},
    {"anthropicModel", "false"},
    {"anthropicKey", "{}"},
    {"iCloudBackup", R"("true")"},
    {"notesEnabled", "1"},
    {"why", "[]"},
    {"appearance", "1"},
    {"lockStyle", "2"},
    {"accent", "[]"},
    {"monochrome", R"("false")"},
    {"missedMark", "0"},
    {"firstName", "{}"},
    {"requiredSteps", R"("2")"},
    {"relockAfterMinutes", "1.5"},
    {"hideMissedCrosses", "0"},
    {"monochromeSteps", R"("yes")"},
    {"lifeOSEnabled", "1"},
    {"lifeOSKey", "[]"},
    {"lifeOSDestinationID", "5"},
};

// An unreadable value under any of these counts as missing.
constexpr KeyCase lenientKeys[] = {
    {"appStyle", "3"},
    {"lockLook", "4"},
    {"lifeOSTarget", "[]"},
    {"morningName", "false"},
    {"morningSymbol", "{}"},
    {"morningColor", "1"},
    {"wakeAlarm", R"("07:00")"},
    {"blockWarningMinutes", R"("10")"},
};

QJsonValue jsonValue(const char* text)
{
    // The brackets let a bare value such as 1 or "x" be parsed as the element of an array,
    // whatever the parser accepts at top level. Text that does not parse leaves an empty array,
    // whose at(0) is Undefined; the strict-key test checks for that.
    return QJsonDocument::fromJson(QByteArray("[") + text + "]").array().at(0);
}

TEST(ConfigTest, DefaultsAreTheFreshSettings)
{
    const Config c;
    EXPECT_TRUE(c.enabled);
    EXPECT_EQ(c.resetHour, 0);
    EXPECT_EQ(c.resetMinute, 0);
    EXPECT_EQ(c.activeWeekdays, (std::vector<qint64>{1, 2, 3, 4, 5, 6, 7}));
    // This has to be an ASSERT, because the next lines index the first step and would read out of
    // bounds in an empty list.
    ASSERT_EQ(c.steps.size(), 1u);
    EXPECT_EQ(c.steps[0].kind, StepKind::write);
    EXPECT_EQ(c.steps[0].minWords, 30);
    EXPECT_EQ(c.steps[0].title, QStringLiteral("Intention du jour"));
    EXPECT_EQ(c.emergencyPerMonth, 5);
    EXPECT_FALSE(c.hasEmergencyCode());
    EXPECT_EQ(c.idleLockMinutes, 15);
    EXPECT_TRUE(c.reminderEnabled);
    EXPECT_EQ(c.reminderHour, 21);
    EXPECT_EQ(c.reminderMinute, 0);
    // A fresh Config starts with this switch on, while decoding a record that lacks the key gives
    // off. EmptyObjectDecodesToDefaultsExceptTheSignalKeySwitch covers the other half.
    EXPECT_TRUE(c.requireKeyForSignal);
    EXPECT_EQ(c.appStyle, QStringLiteral("film"));
    EXPECT_EQ(c.appearance, QStringLiteral("auto"));
    EXPECT_EQ(c.accent, QStringLiteral("system"));
    EXPECT_EQ(c.missedMark, QStringLiteral("cross"));
    EXPECT_EQ(c.lifeOSTarget, QStringLiteral("planning"));
    EXPECT_FALSE(c.lifeOSDestinationID.has_value());
    EXPECT_EQ(c.morningSymbol, QStringLiteral("sunrise.fill"));
    EXPECT_EQ(c.morningColor, QStringLiteral("orange"));
    EXPECT_EQ(c.blockWarningMinutes, 10);
    EXPECT_TRUE(c.accentMigrated);
    EXPECT_EQ(c.lockLook, LockLook::withBackground(QStringLiteral("traditional")));
    EXPECT_EQ(c.vacationZone, VacationZone{});
    EXPECT_EQ(c.wakeAlarm, WakeAlarm{});
}

TEST(ConfigTest, EqualityComparesEveryFieldDefaultStepIdsIncluded)
{
    const Config a;
    const Config b;
    // Two default settings differ because the default step of each has its own id. A copy keeps
    // the id and so compares equal.
    EXPECT_NE(a, b);
    EXPECT_EQ(a, Config(a));

    Config absent = a;
    Config empty = a;
    // An optional holding an empty string is not the same as an empty optional. The encoder relies
    // on that difference to decide whether the key is written.
    empty.lifeOSDestinationID = QString();
    EXPECT_NE(absent, empty);
}

TEST(ConfigTest, EmergencyCodeIsSetByItsHash)
{
    Config c;
    c.emergencySalt = QStringLiteral("salt");
    // A salt alone does not count as a code; the hash decides.
    EXPECT_FALSE(c.hasEmergencyCode());
    c.emergencyCodeHash = QStringLiteral("hash");
    EXPECT_TRUE(c.hasEmergencyCode());
}

TEST(ConfigTest, MorningDisplayNameIsTrimmedOrMatin)
{
    struct Case
    {
        QString name;
        QString shown;
    };

    // A name made of blanks trims to nothing and falls back just like an empty one. Trimming
    // touches the ends only, so the space inside "Aube douce" stays.
    const Case cases[] = {
        {QString(), QStringLiteral("Matin")},
        {QStringLiteral(" \n\t "), QStringLiteral("Matin")},
        {QStringLiteral("  Aube douce\n"), QStringLiteral("Aube douce")},
        {QStringLiteral("Réveil"), QStringLiteral("Réveil")},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name.toStdString());
        Config c;
        c.morningName = test.name;
        EXPECT_EQ(c.morningDisplayName(), test.shown);
    }
}

TEST(ConfigTest, RitualDisplayNameFollowsTheStartOfTheDay)
{
    struct Case
    {
        qint64 hour;
        qint64 minute;
        QString shown;
    };

    const QString morning = QStringLiteral("Zelmar du matin");
    const QString other = QStringLiteral("Ton zelmar");
    // The morning wording runs from 4:00 up to but not including 12:00. Exactly 0:00, the default
    // start of the day, counts as morning too, whereas 0:30 does not, so the hour alone cannot
    // decide it.
    const Case cases[] = {
        {3, 59, other},
        {4, 0, morning},
        {11, 59, morning},
        {12, 0, other},
        {0, 0, morning},
        {0, 30, other},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.hour << ':' << test.minute);
        Config c;
        // A custom morning name is set to show that it does not enter this text: neither expected
        // string contains it.
        c.morningName = QStringLiteral("Aube");
        c.resetHour = test.hour;
        c.resetMinute = test.minute;
        EXPECT_EQ(c.ritualDisplayName(), test.shown);
    }
}

TEST(ConfigTest, RoundTripsThroughJsonInBothDateForms)
{
    Config c = sampleConfig();
    c.accentMigrated = true;  // decoding always ends migrated
    for (Json::DateForm form : {Json::DateForm::iso8601, Json::DateForm::secondsSince2001}) {
        SCOPED_TRACE(static_cast<int>(form));
        // Through bytes, as the store writes and reads the file.
        const QByteArray bytes = QJsonDocument(c.toJson(form)).toJson();
        // The form must match the one used for writing, since the same date is text in one form
        // and a number in the other.
        const std::optional<Config> back = Config::fromJson(QJsonDocument::fromJson(bytes).object(), form);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, c);
    }
    EXPECT_EQ(Config::fromJson(Config().toJson()).has_value(), true);
}

TEST(ConfigTest, EncodingAndDecodingBesideAnEarlierValueGiveTheFullResult)
{
    const Config earlier = sampleConfig();
    const QJsonObject earlierJson = earlier.toJson();
    // Each entry alters one part of the sample in place. "nothing" leaves the most to reuse, "a
    // setting" changes a plain value, and the rest each touch one list or map. Those using front()
    // or begin() need the sample to hold at least one step, program and route.
    const std::vector<std::pair<const char*, std::function<void(Config&)>>> changes = {
        {"nothing",
         [](Config&) {
         }},
        {"a setting",
         [](Config& c) {
             c.why = QStringLiteral("Autre chose");
         }},
        {"a step",
         [](Config& c) {
             c.steps.front().title = QStringLiteral("Autre étape");
         }},
        {"a ritual",
         [](Config& c) {
             c.programs.front().name = QStringLiteral("Autre rituel");
         }},
        {"a pause",
         [](Config& c) {
             c.pauses.clear();
         }},
        {"a task route",
         [](Config& c) {
             c.taskExportRoutes.begin()->second.todoist = false;
         }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        Config config = earlier;
        change(config);
        for (Json::DateForm form : {Json::DateForm::iso8601, Json::DateForm::secondsSince2001}) {
            // The earlier JSON has to be in the same date form as the new one, because parts of it
            // are copied over as they are.
            const QJsonObject earlierForm = earlier.toJson(form);
            QStringList taken;
            // Encodes with the earlier value and its JSON at hand, which lets unchanged parts be
            // taken over, and records in taken which ones were. The result must be the same as a
            // full encoding, so reuse may save work but never alter the output.
            const QJsonObject json = config.toJson(form, earlier, earlierForm, &taken);
            EXPECT_EQ(json, config.toJson(form));
            // The lists taken from the earlier JSON are taken from its decoding too.
            const std::optional<Config> earlierDecoded = Config::fromJson(earlierForm, form);
            ASSERT_TRUE(earlierDecoded);
            // The decoder gets the same list and may take those parts from the earlier decoded
            // value. The list is meaningful only together with the JSON pair that toJson was
            // given, which is why it is declared anew for each pass.
            EXPECT_EQ(Config::fromJson(json, form, *earlierDecoded, taken), Config::fromJson(json, form));
        }
    }
    // Only what equals the earlier value is taken from its JSON.
    QJsonObject stale = earlierJson;
    // This JSON deliberately disagrees with the value it is passed off as: its programs are empty
    // while earlier has one. That makes the source of the output visible.
    stale.insert(QLatin1String("programs"), QJsonArray());
    Config changed = earlier;
    changed.programs.front().name = QStringLiteral("Autre rituel");
    // The programs differ from the earlier ones, so they are encoded afresh and the empty array is
    // ignored.
    EXPECT_EQ(changed.toJson(Json::DateForm::iso8601, earlier, stale), changed.toJson());
    // Nothing differs here, so the empty array is copied unchecked. A caller must therefore pass
    // JSON that really encodes the earlier value, or stale content ends up in the result.
    EXPECT_EQ(earlier.toJson(Json::DateForm::iso8601, earlier, stale).value(QLatin1String("programs")),
              QJsonArray());
}

TEST(ConfigTest, SettingsExportFormCodesDatesAsSecondsSince2001)
{
    const Config c = sampleConfig();
    const QJsonObject json = c.toJson(Json::DateForm::secondsSince2001);
    const QJsonValue createdAt =
        json.value(QStringLiteral("pauses")).toArray().at(0).toObject().value(QStringLiteral("createdAt"));
    ASSERT_TRUE(createdAt.isDouble());
    EXPECT_EQ(createdAt.toDouble(), Json::secondsSince2001(utcAt(2026, 7, 1, 9, 15)));
}

TEST(ConfigTest, EncoderWritesEveryKeyAndTheDestinationOnlyWhenPresent)
{
    QStringList expected;
    for (const KeyCase& key : strictKeys) {
        expected.append(QLatin1String(key.key));
    }
    for (const KeyCase& key : lenientKeys) {
        expected.append(QLatin1String(key.key));
    }
    // QJsonObject::keys() returns its keys sorted, so the combined tables have to be sorted before
    // the lists can be compared.
    expected.sort();
    // 56 strict and 8 lenient keys make 64. A key added to the encoder needs an entry in one of
    // the tables and a new total here.
    ASSERT_EQ(expected.size(), 64);

    Config c;
    // Present but empty: the key must be written as an empty string. Zeros and empty strings
    // elsewhere are written too, as the next checks show for requiredSteps and why.
    c.lifeOSDestinationID = QString();
    const QJsonObject withDestination = c.toJson();
    EXPECT_EQ(withDestination.keys(), expected);
    EXPECT_EQ(withDestination.value(QStringLiteral("lifeOSDestinationID")), QJsonValue(QString()));
    EXPECT_EQ(withDestination.value(QStringLiteral("requiredSteps")), QJsonValue(0));
    EXPECT_EQ(withDestination.value(QStringLiteral("why")), QJsonValue(QString()));

    // Once the optional is empty the key disappears, leaving 63, and decoding gives back an empty
    // optional instead of an empty string.
    c.lifeOSDestinationID.reset();
    const QJsonObject without = c.toJson();
    expected.removeOne(QStringLiteral("lifeOSDestinationID"));
    EXPECT_EQ(without.keys(), expected);
    const std::optional<Config> back = decodeConfig(without);
    ASSERT_TRUE(back.has_value());
    EXPECT_FALSE(back->lifeOSDestinationID.has_value());
}

TEST(ConfigTest, EmptyObjectDecodesToDefaultsExceptTheSignalKeySwitch)
{
    const std::optional<Config> decoded = decodeConfig(QJsonObject());
    ASSERT_TRUE(decoded.has_value());

    Config expected;
    expected.requireKeyForSignal = false;
    ASSERT_EQ(decoded->steps.size(), 1u);
    // Decoding without a steps key creates a default step with an id of its own. The id is copied
    // over so that the final comparison can cover everything else.
    EXPECT_NE(decoded->steps[0].id, expected.steps[0].id);
    expected.steps[0].id = decoded->steps[0].id;
    EXPECT_EQ(*decoded, expected);
}

TEST(ConfigTest, NullValuesCountAsMissing)
{
    QJsonObject nulls;
    for (const KeyCase& key : strictKeys) {
        // Inserting Null keeps the key in the object with a null value, whereas an Undefined value
        // would remove it and turn this into a second test of the empty object.
        nulls.insert(QLatin1String(key.key), QJsonValue::Null);
    }
    for (const KeyCase& key : lenientKeys) {
        nulls.insert(QLatin1String(key.key), QJsonValue::Null);
    }
    std::optional<Config> fromNulls = decodeConfig(nulls);
    const std::optional<Config> fromEmpty = decodeConfig(QJsonObject());
    ASSERT_TRUE(fromNulls.has_value());
    ASSERT_TRUE(fromEmpty.has_value());
    // Each decoding made its own default step, so without this line the two results would differ
    // by id alone.
    fromNulls->steps = fromEmpty->steps;
    EXPECT_EQ(*fromNulls, *fromEmpty);
}

TEST(ConfigTest, AWrongTypeUnderAStrictKeyFailsTheRecord)
{
    // The wrong values include near misses: 1 or 0 for a boolean, numeric text for a number, and
    // 2.5 or 1e30 for an integer. None of them may be converted.
    for (const KeyCase& test : strictKeys) {
        SCOPED_TRACE(test.key);
        // The starting point is a full record that decodes, so a failure can be put down to the
        // one key replaced below.
        QJsonObject json = sampleConfig().toJson();
        const QJsonValue wrong = jsonValue(test.wrongValue);
        // Inserting an Undefined value would remove the key, and a missing key is accepted. The
        // check separates a typo in the table from a decoder that is too tolerant.
        ASSERT_FALSE(wrong.isUndefined());
        json.insert(QLatin1String(test.key), wrong);
        EXPECT_FALSE(decodeConfig(json).has_value());
    }
}

TEST(ConfigTest, AnUndecodableNestedRecordFailsTheRecord)
{
    // A single bad element fails the entire record instead of being dropped: the unknown kind
    // "dance" in a list of steps, or the number 3 among the programs. The vacation zone shows that
    // a nested record may not be partial. The last case has an array where the object belongs.
    const char* cases[] = {
        R"({"steps": [{"kind": "write"}, {"kind": "dance"}]})",
        R"({"taskExportRoutes": {"matin": {"todoist": true, "things": false, "reminders": false,
            "todoistProjectID": "", "thingsListID": ""}}})",
        R"({"pauses": [{"start": "2026-08-01", "end": "2026-08-02", "createdAt": "2026-07-01T00:00:00Z"}]})",
        R"({"vacationZone": {"enabled": true}})",
        R"({"programs": [{"name": "Soir"}, 3]})",
        "[]",
    };
    for (const char* json : cases) {
        SCOPED_TRACE(json);
        const QJsonDocument document = QJsonDocument::fromJson(QByteArray(json));
        ASSERT_FALSE(document.isNull());
        // The top level has to be wrapped by its real kind. Calling object() on an array document
        // gives an empty object, which would decode to defaults.
        const QJsonValue value =
            document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
        EXPECT_FALSE(Config::fromJson(value).has_value());
    }
    EXPECT_FALSE(Config::fromJson(QJsonValue(QStringLiteral("config"))).has_value());
    // Null counts as missing under a key, but not in place of the whole record.
    EXPECT_FALSE(Config::fromJson(QJsonValue()).has_value());
}

TEST(ConfigTest, AnUnreadableLenientKeyCountsAsMissing)
{
    for (const KeyCase& test : lenientKeys) {
        SCOPED_TRACE(test.key);
        // The lock style differs from the default so that the unreadable lockLook case must match
        // a look built from this style and not the plain default look.
        QJsonObject json = configObject(R"({"why": "kept", "lockStyle": "dark"})");
        std::optional<Config> expected = decodeConfig(json);
        json.insert(QLatin1String(test.key), jsonValue(test.wrongValue));
        std::optional<Config> decoded = decodeConfig(json);
        ASSERT_TRUE(decoded.has_value());
        ASSERT_TRUE(expected.has_value());
        decoded->steps = expected->steps;
        EXPECT_EQ(*decoded, *expected);
        // Shows that the bad value cost no more than its own key: the rest of the record was still
        // read.
        EXPECT_EQ(decoded->why, QStringLiteral("kept"));
    }
}

TEST(ConfigTest, LockLookIsBuiltFromTheOlderLockStyle)
{
    const std::optional<Config> fromStyle = decodeConfig(configObject(R"({"lockStyle": "dark"})"));
    ASSERT_TRUE(fromStyle.has_value());
    EXPECT_EQ(fromStyle->lockLook, LockLook::withBackground(QStringLiteral("dark")));

    // An unreadable look is treated like a missing one, so the style decides here as well.
    const std::optional<Config> unreadable =
        decodeConfig(configObject(R"({"lockStyle": "dark", "lockLook": 12})"));
    ASSERT_TRUE(unreadable.has_value());
    EXPECT_EQ(unreadable->lockLook, LockLook::withBackground(QStringLiteral("dark")));

    // A readable look wins, even when it disagrees with the style.
    QJsonObject json = configObject(R"({"lockStyle": "dark"})");
    const LockLook glass = LockLook::withBackground(QStringLiteral("glass"));
    json.insert(QStringLiteral("lockLook"), glass.toJson());
    const std::optional<Config> readable = decodeConfig(json);
    ASSERT_TRUE(readable.has_value());
    // The two settings are not brought into line with each other: the look stays glass and the
    // style stays dark.
    EXPECT_EQ(readable->lockLook, glass);
    EXPECT_EQ(readable->lockStyle, QStringLiteral("dark"));
}

TEST(ConfigTest, RetiredAccentIsMigratedOnce)
{
    struct Case
    {
        const char* json;
        QString accent;
    };

    // The accent "aube" becomes "system" while accentMigrated is false or missing, and is kept
    // once it is true. Since decoding always sets the flag, an "aube" chosen and saved later is
    // not replaced again. Other accents such as "rose" pass through untouched.
    const Case cases[] = {
        {R"({"accent": "aube"})", QStringLiteral("system")},
        {R"({"accent": "aube", "accentMigrated": false})", QStringLiteral("system")},
        {R"({"accent": "aube", "accentMigrated": true})", QStringLiteral("aube")},
        {R"({"accent": "rose"})", QStringLiteral("rose")},
        {R"({})", QStringLiteral("system")},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.json);
        const std::optional<Config> decoded = decodeConfig(configObject(test.json));
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(decoded->accent, test.accent);
        EXPECT_TRUE(decoded->accentMigrated);
    }
}

TEST(ConfigTest, MissingAdvancedModeIsInferredFromTheSettings)
{
    QJsonObject withProgram;
    withProgram.insert(QStringLiteral("programs"), QJsonArray{Program{}.toJson()});
    QJsonObject withZone;
    VacationZone zone;
    zone.enabled = true;
    // The zone is encoded in full because a partial one would fail the record.
    withZone.insert(QStringLiteral("vacationZone"), zone.toJson());

    struct Case
    {
        QJsonObject json;
        bool advanced;
    };

    QJsonObject programButSimple = withProgram;
    programButSimple.insert(QStringLiteral("advancedMode"), false);
    // Without the key, one program, an enabled zone or a positive step count is enough to infer
    // advanced mode. An explicit value wins, as false does here beside a program.
    const Case cases[] = {
        {QJsonObject(), false},
        {withProgram, true},
        {programButSimple, false},
        {withZone, true},
        {configObject(R"({"requiredSteps": 2})"), true},
        {configObject(R"({"requiredSteps": -2})"), false},  // clamped to 0 before the inference
        {configObject(R"({"advancedMode": true})"), true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(QJsonDocument(test.json).toJson(QJsonDocument::Compact).toStdString());
        const std::optional<Config> decoded = decodeConfig(test.json);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(decoded->advancedMode, test.advanced);
    }
}

TEST(ConfigTest, CountsBelowOneDecodeAsZero)
{
    const std::optional<Config> c =
        decodeConfig(configObject(R"({"requiredSteps": -3, "relockAfterMinutes": -1})"));
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->requiredSteps, 0);
    EXPECT_EQ(c->relockAfterMinutes, 0);

    // The clamp applies to the two counts above and not to the other numbers: 90 emergencies and
    // an idle lock of -4 come back as written, so code that reads those fields can meet such
    // values.
    const std::optional<Config> kept =
        decodeConfig(configObject(R"({"requiredSteps": 2, "relockAfterMinutes": 0,
        "emergencyPerMonth": 90, "idleLockMinutes": -4})"));
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->requiredSteps, 2);
    EXPECT_EQ(kept->relockAfterMinutes, 0);
    EXPECT_EQ(kept->emergencyPerMonth, 90);
    EXPECT_EQ(kept->idleLockMinutes, -4);
}

TEST(ConfigTest, PresentEmptyStepListStaysEmptyAndUnknownKeysAreIgnored)
{
    // An empty list is a value of its own and differs from a missing key, which would bring in the
    // default step. The unknown keys hold values of odd types to show that they are not looked at.
    const std::optional<Config> c =
        decodeConfig(configObject(R"({"steps": [], "colour": 3, "lockStyles": []})"));
    ASSERT_TRUE(c.has_value());
    EXPECT_TRUE(c->steps.empty());
}

// Replaces one value somewhere in the tree by a value of a random type.
QJsonValue mutate(const QJsonValue& value, QRandomGenerator& random, int depth)
{
    // The pool mixes JSON types and awkward numbers: -1 for counts, 2.5 for integers, and 1e300,
    // which is far outside any integer range.
    const QJsonValue replacements[] = {
        QJsonValue(),
        QJsonValue(true),
        QJsonValue(-1),
        QJsonValue(1e300),
        QJsonValue(2.5),
        QJsonValue(QStringLiteral("x")),
        QJsonValue(QJsonArray{1, QStringLiteral("a")}),
        QJsonValue(QJsonObject{{QStringLiteral("kind"), QStringLiteral("timer")}}),
    };
    // Containers are entered three times out of four; otherwise, or from depth 6 on, they are
    // replaced outright. Plain values are always replaced. The depth limit also bounds the
    // recursion, as nested replacements can make the tree deeper over many rounds.
    const bool descend = (value.isObject() || value.isArray()) && depth < 6 && random.bounded(4) != 0;
    if (!descend) {
        return replacements[random.bounded(static_cast<int>(std::size(replacements)))];
    }
    if (value.isArray()) {
        QJsonArray array = value.toArray();
        // An empty list has no element to pick, so it is returned as it is; the same goes for an
        // empty object below.
        if (array.isEmpty()) {
            return array;
        }
        // One time in eight the list keeps just its first element, so a list of one comes back
        // unchanged.
        if (random.bounded(8) == 0) {
            // A list cut short.
            while (array.size() > 1) {
                array.removeLast();
            }
            return array;
        }
        const int index = random.bounded(static_cast<int>(array.size()));
        array.replace(index, mutate(array.at(index), random, depth + 1));
        return array;
    }
    QJsonObject json = value.toObject();
    if (json.isEmpty()) {
        return json;
    }
    const QString key = json.keys().at(random.bounded(static_cast<int>(json.size())));
    // One time in eight the key is removed, which tests the handling of missing keys; otherwise
    // its value is damaged one level further down.
    if (random.bounded(8) == 0) {
        json.remove(key);
    } else {
        json.insert(key, mutate(json.value(key), random, depth + 1));
    }
    return json;
}

TEST(ConfigTest, RandomAndTruncatedInputNeverCrashes)
{
    const Config sample = sampleConfig();
    // The fixed seed makes each run produce the same sequence, so a failure can be reproduced.
    QRandomGenerator random(20260316);
    for (Json::DateForm form : {Json::DateForm::iso8601, Json::DateForm::secondsSince2001}) {
        // Held as a general value and not as an object, because a mutation may replace the whole
        // record with a number, a string or a list.
        QJsonValue json = sample.toJson(form);
        for (int round = 0; round < 3000; ++round) {
            // Damage piles up from round to round, and rounds 0, 50, 100 and so on start again
            // from the intact sample. That gives 60 fresh starts per date form. Without them the
            // input would soon shrink to small fragments and hardly reach the nested decoders.
            json = round % 50 == 0 ? QJsonValue(sample.toJson(form)) : mutate(json, random, 0);
            const std::optional<Config> decoded = Config::fromJson(json, form);
            // Rejection is a valid outcome for damaged input, so nothing is asserted when the
            // decoder returns an empty optional.
            if (decoded) {
                // Whatever decodes must encode and decode again.
                EXPECT_TRUE(Config::fromJson(decoded->toJson(form), form).has_value());
            }
        }
    }
}

}  // namespace
