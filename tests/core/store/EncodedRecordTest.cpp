/*
 * Checks that a record encoded with the help of an earlier one comes out byte for byte as Qt would
 * write the whole object. The caller hands encode the next object, the earlier record and the keys
 * it claims are unchanged, so that their text can be taken over. The samples are chosen to make
 * such reuse go wrong: nested and empty lists, escaped text, extreme numbers and keys that
 * resemble layout. The last test runs the same chain with real settings, where toJson itself
 * reports which lists were taken.
 */
#include "core/store/EncodedRecord.h"

#include <functional>
#include <limits>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

#include <gtest/gtest.h>

#include "core/model/Config.h"
#include "core/store/StoreFiles.h"

namespace {

// The reference text: Qt's own indented output for the complete object, with nothing reused.
QByteArray encodedRecordQtText(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

// The object is taken by value, so the caller's copy keeps its old entry.
QJsonObject encodedRecordWith(QJsonObject object, const QString& key, const QJsonValue& value)
{
    object.insert(key, value);
    return object;
}

QJsonObject encodedRecordWithout(QJsonObject object, const QString& key)
{
    object.remove(key);
    return object;
}

// Lists nested every way Qt indents them, empty ones included.
const QJsonArray encodedRecordNested = {
    QJsonArray(),
    QJsonObject(),
    QJsonArray{1, QJsonArray{2, QJsonObject{{QStringLiteral("x"), QJsonArray()}}}},
    QJsonObject{{QStringLiteral("deep"), QJsonObject{{QStringLiteral("deeper"), QJsonArray{QJsonObject()}}}}},
};

// Texts that Qt escapes, or that look like the start of a top-level entry once escaped.
const QJsonArray encodedRecordTexts = {
    QStringLiteral("quote \" and backslash \\"),
    QStringLiteral("line\nbreak\ttab\rreturn"),
    QStringLiteral("slash / and controls \u0001 \u001f \u007f"),
    QStringLiteral(",\n    \"looks like an entry\": 1"),
    QStringLiteral("é 日本 😀 \u2028 \u2029"),
    QString(),
};

// Whole numbers and doubles need separate care: 9007199254740993 is 2^53 + 1, which a double
// cannot hold, so it comes out wrong if it ever passes through one. The other values reach the
// ends of both ranges, including the smallest double above zero.
const QJsonArray encodedRecordNumbers = {
    0,
    -0.0,
    1,
    -1,
    qint64(9007199254740993),
    std::numeric_limits<qint64>::max(),
    std::numeric_limits<qint64>::min(),
    0.1,
    -2.5,
    1e300,
    1e-300,
    5e-324,
    1e15,
    123456789.125,
    std::numeric_limits<double>::max(),
};

// The odd keys are part of the test. One is empty, one holds a quote, one a line break, and one
// begins with four spaces and a quote, just as a top-level entry does in the indented text.
QJsonObject encodedRecordSample()
{
    return {
        {QStringLiteral("list"), encodedRecordNested},
        {QStringLiteral("texts"), encodedRecordTexts},
        {QStringLiteral("numbers"), encodedRecordNumbers},
        {QStringLiteral("empty"), QJsonObject()},
        {QStringLiteral("none"), QJsonArray()},
        {QStringLiteral("flag"), true},
        {QStringLiteral("nothing"), QJsonValue::Null},
        {QStringLiteral("é"), QStringLiteral("clé non ASCII")},
        {QString(), QStringLiteral("clé vide")},
        {QStringLiteral("a\"b"), QStringLiteral("clé à guillemet")},
        {QStringLiteral("    \"indented"), 1},
        {QStringLiteral("line\nkey"), QJsonArray{QJsonObject{{QStringLiteral("k"), 2}}}},
    };
}

// The keys claimed as unchanged in most steps: the sample's arrays and objects, not its plain
// values. One of them has a line break in the key, so a taken entry can itself need escaping.
const QStringList encodedRecordLists = {QStringLiteral("list"),
                                        QStringLiteral("texts"),
                                        QStringLiteral("numbers"),
                                        QStringLiteral("empty"),
                                        QStringLiteral("none"),
                                        QStringLiteral("line\nkey")};

struct EncodedRecordStep
{
    // Builds the next object from the one in the latest record.
    std::function<QJsonObject(const QJsonObject&)> next;
    // What the step claims about that object. Claims may be false, or name keys that neither
    // object has.
    QStringList unchanged;
};

// The first object is encoded without an earlier record; each step is then encoded against the
// result of the one before.
struct EncodedRecordCase
{
    const char* name;
    QJsonObject first;
    std::vector<EncodedRecordStep> steps;
};

TEST(EncodedRecordTest, EveryEncodingIsQtsTextOfTheWholeObject)
{
    const QJsonObject sample = encodedRecordSample();
    const std::vector<EncodedRecordCase> cases = {
        {"a plain setting changes, then a taken list",
         sample,
         {{[](const QJsonObject& o) { return encodedRecordWith(o, QStringLiteral("flag"), false); },
           encodedRecordLists},
          {[](const QJsonObject& o) {
               return encodedRecordWith(o, QStringLiteral("é"), QStringLiteral("autre"));
           },
           encodedRecordLists},
          {[](const QJsonObject& o) {
               QJsonArray list = o.value(QStringLiteral("list")).toArray();
               // The list really changes in this step, so it is left out of the claims.
               list.append(QStringLiteral("ajout"));
               return encodedRecordWith(o, QStringLiteral("list"), list);
           },
           {QStringLiteral("texts"), QStringLiteral("numbers")}},
          {[](const QJsonObject& o) { return encodedRecordWith(o, QStringLiteral("flag"), true); },
           encodedRecordLists}}},
        {"new keys fall before, between and after the taken ones",
         sample,
         {{[](QJsonObject o) {
               // Objects are written in key order, so these land all around the taken entries: "0"
               // and "Z" before them, "m" after "list", "nz" between "numbers" and "texts", and
               // the last two behind "texts".
               for (const char* key : {"0", "Z", "m", "nz", "zz", "\u00ff"}) {
                   o.insert(QString::fromUtf8(key), QStringLiteral("nouvelle"));
               }
               return o;
           },
           encodedRecordLists},
          {[](const QJsonObject& o) { return encodedRecordWithout(o, QStringLiteral("m")); },
           encodedRecordLists}}},
        {"a taken key disappears, then comes back encoded",
         sample,
         {{[](const QJsonObject& o) { return encodedRecordWithout(o, QStringLiteral("texts")); },
           encodedRecordLists},
          {[](const QJsonObject& o) {
               // The key was absent from the record just before, so there is no text to take over
               // although the step claims it.
               return encodedRecordWith(o, QStringLiteral("texts"), encodedRecordTexts);
           },
           encodedRecordLists}}},
        {"every entry is taken",
         sample,
         {{[](const QJsonObject& o) { return o; }, sample.keys()},
          {[](const QJsonObject& o) { return o; }, sample.keys()}}},
        {"claims that do not hold are encoded",
         sample,
         {{[](const QJsonObject& o) {
               // Each claim of this step fails in its own way: "list" has a new value, "fresh" was
               // not there before, and "absent" is in neither object. Taking the old text on the
               // claim alone would write outdated content or find none.
               return encodedRecordWith(
                   encodedRecordWith(o, QStringLiteral("list"), QJsonArray{QStringLiteral("autre")}),
                   QStringLiteral("fresh"),
                   encodedRecordNested);
           },
           {QStringLiteral("list"), QStringLiteral("fresh"), QStringLiteral("absent")}},
          {[](const QJsonObject& o) {
               return encodedRecordWith(o, QStringLiteral("numbers"), encodedRecordNumbers);
           },
           {QStringLiteral("numbers"), QStringLiteral("list")}}}},
        {"to an empty object and back",
         sample,
         {{[](const QJsonObject&) { return QJsonObject(); }, encodedRecordLists},
          {[&](const QJsonObject&) { return sample; }, encodedRecordLists},
          {[](const QJsonObject& o) {
               // One entry is left, and it becomes the last one. Separators must follow the new
               // neighbours and not the old ones.
               return QJsonObject{{QStringLiteral("list"), o.value(QStringLiteral("list"))}};
           },
           encodedRecordLists}}},
        {"from an empty object",
         QJsonObject(),
         {{[&](const QJsonObject&) { return sample; }, encodedRecordLists},
          {[](const QJsonObject& o) { return encodedRecordWith(o, QStringLiteral("flag"), 3.25); },
           encodedRecordLists}}},
    };
    for (const EncodedRecordCase& test : cases) {
        SCOPED_TRACE(test.name);
        std::optional<EncodedRecord> record = EncodedRecord::encode(test.first);
        ASSERT_TRUE(record);
        EXPECT_EQ(record->bytes(), encodedRecordQtText(test.first));
        for (size_t index = 0; index < test.steps.size(); ++index) {
            SCOPED_TRACE(index);
            // Built from the record and not from the case's first object, so that changes add up
            // from step to step.
            const QJsonObject next = test.steps[index].next(record->json());
            // The result goes into a variable of its own because the earlier record is read during
            // the call; it is replaced only after the checks.
            std::optional<EncodedRecord> following =
                EncodedRecord::encode(next, &*record, test.steps[index].unchanged);
            ASSERT_TRUE(following);
            EXPECT_EQ(following->bytes(), encodedRecordQtText(next));
            // The bytes alone are not enough: the next step compares against this object.
            EXPECT_EQ(following->json(), next);
            record = std::move(following);
        }
    }
}

// JSON has no way to write NaN or infinity, so encode must return nothing instead of a record that
// would read back differently.
TEST(EncodedRecordTest, NumbersThatAreNotFiniteAreRefusedWhereverTheyAre)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const std::optional<EncodedRecord> earlier = EncodedRecord::encode(encodedRecordSample());
    ASSERT_TRUE(earlier);
    EXPECT_FALSE(EncodedRecord::encode(QJsonObject{{QStringLiteral("x"), nan}}));
    // Beside taken entries, the encoded ones are still looked into, however deep.
    EXPECT_FALSE(EncodedRecord::encode(
        encodedRecordWith(encodedRecordSample(),
                          QStringLiteral("flag"),
                          QJsonArray{1, QJsonObject{{QStringLiteral("zone"), QJsonArray{2.5, -infinity}}}}),
        &*earlier,
        encodedRecordLists));
    // The key is claimed as unchanged, yet its new value holds NaN. The claim must not keep the
    // value from being examined.
    EXPECT_FALSE(
        EncodedRecord::encode(encodedRecordWith(earlier->json(), QStringLiteral("list"), QJsonArray{nan}),
                              &*earlier,
                              encodedRecordLists));
}

// Settings with enough content for each list to matter: 20 rituals of four steps and eight pauses.
Config encodedRecordSettings()
{
    Config config;
    for (int i = 0; i < 20; ++i) {
        std::vector<Step> steps;
        for (int s = 0; s < 4; ++s) {
            steps.push_back(Step::make(StepKind::write, QStringLiteral("Étape %1.%2").arg(i).arg(s)));
        }
        // The remainder keeps the hours within a day: starts run from 7 to 18, and the thirteenth
        // ritual begins at 7 again.
        config.programs.push_back(Program::make(QStringLiteral("Rituel « %1 »").arg(i),
                                                7 + i % 12,
                                                0,
                                                8 + i % 12,
                                                30,
                                                steps,
                                                QStringLiteral("sun.max"),
                                                QStringLiteral("teal")));
    }
    for (int i = 0; i < 8; ++i) {
        // The month is written after a fixed zero, so this pattern gives valid dates for up to
        // nine pauses.
        config.pauses.push_back(Pause::make(QStringLiteral("2025-0%1-01").arg(i + 1),
                                            QStringLiteral("2025-0%1-05").arg(i + 1),
                                            QDateTime(QDate(2025, 1, 1), QTime(9, 0), Qt::UTC)));
    }
    config.why = QStringLiteral("Commencer la journée par ce qui compte.");
    return config;
}

// Follows the path of a save: toJson compares the settings with those written before and lists
// what it took over, and encode uses that list. The outcome must equal the text of a full
// encoding.
TEST(EncodedRecordTest, SettingsSavedOneAfterAnotherAreEncodedInFull)
{
    // The order matters, because the list reported by toJson is compared with this one as it
    // stands.
    const QStringList lists = {QStringLiteral("steps"),
                               QStringLiteral("taskExportRoutes"),
                               QStringLiteral("pauses"),
                               QStringLiteral("programs")};
    // The lists expected to be taken when one of them has changed, in the same order.
    const auto listsBut = [&](const QString& changed) {
        QStringList taken = lists;
        taken.removeAll(changed);
        return taken;
    };

    struct SettingsChange
    {
        const char* name;
        std::function<void(Config&)> change;
        QStringList taken;
    };

    // Changing a plain value leaves the four lists to be taken over; changing a list leaves the
    // other three. With no change at all, the lists are still reported.
    const std::vector<SettingsChange> changes = {
        {"a plain setting", [](Config& c) { c.why = QStringLiteral("Une autre raison"); }, lists},
        {"a step",
         [](Config& c) { c.steps.front().title = QStringLiteral("Écrire"); },
         listsBut(QStringLiteral("steps"))},
        {"a ritual", [](Config& c) { c.programs.pop_back(); }, listsBut(QStringLiteral("programs"))},
        {"a route",
         [](Config& c) {
             TaskExportRoute route;
             route.todoist = true;
             route.todoistProjectID = QStringLiteral("p-1");
             c.taskExportRoutes[QStringLiteral("journal")] = route;
         },
         listsBut(QStringLiteral("taskExportRoutes"))},
        {"the pauses cleared", [](Config& c) { c.pauses.clear(); }, listsBut(QStringLiteral("pauses"))},
        {"a number", [](Config& c) { c.idleLockMinutes = 45; }, lists},
        {"nothing", [](Config&) {}, lists},
    };
    Config config = encodedRecordSettings();
    // Holds the settings together with their record, since toJson needs both the earlier values
    // and the earlier JSON.
    std::optional<std::pair<Config, EncodedRecord>> written;
    written.emplace(config, *EncodedRecord::encode(config.toJson()));
    for (const SettingsChange& step : changes) {
        SCOPED_TRACE(step.name);
        // The changes stay in place, so later steps work on settings that already differ from the
        // start.
        step.change(config);
        QStringList taken;
        const QJsonObject json =
            config.toJson(Json::DateForm::iso8601, written->first, written->second.json(), &taken);
        const std::optional<EncodedRecord> record = EncodedRecord::encode(json, &written->second, taken);
        ASSERT_TRUE(record);
        // Without this check, a save that took nothing over would still pass, because its bytes
        // would be right.
        EXPECT_EQ(taken, step.taken);
        EXPECT_EQ(record->bytes(), StoreFiles::encode(Json::encode(config)));
        // Both arguments live outside the pair, so they stay valid while the old pair is destroyed
        // to make room.
        written.emplace(config, *record);
    }
}

}  // namespace
