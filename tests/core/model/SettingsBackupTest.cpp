/*
 * Exercises the settings backup: a JSON envelope with a format tag, a version, an optional date
 * and app version, and the settings under "config". fullSettings fills a Config, validFile exports
 * it, and the tests read the result back, damage it or rewrite parts of its JSON. read and
 * information are held to the same verdict on a file, while merge decides which fields pass from
 * an imported Config to an existing one. Fixed ids and a fixed export time keep results comparable
 * between calls.
 */
#include "core/model/SettingsBackup.h"

#include <cmath>
#include <functional>
#include <limits>

#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include <gtest/gtest.h>

#include "support/JsonFuzz.h"

using namespace Qt::StringLiterals;

namespace {

// The file stores its date as seconds since 2001-01-01 UTC, which is 978307200 s after the Unix
// epoch: 1772865000.5 - 978307200 = 794557800.5, the createdAt value expected below. The half
// second shows that fractions survive, and it is exact in binary, so the doubles can be compared
// for equality.
QDateTime exportTime()
{
    return QDateTime::fromMSecsSinceEpoch(Q_INT64_C(1772865000500), QTimeZone::utc());
}

// Pads n to two decimal digits, which fill the last two places of the id: 3 ends it in "cca403".
// Keep n between 0 and 99, because a third digit makes the text malformed and QUuid then yields a
// null id.
QUuid uuid(int n)
{
    return QUuid(QStringLiteral("1b4e28ba-2fa1-11d2-883f-0016d3cca4%1").arg(n, 2, 10, QLatin1Char('0')));
}

// Replaces the id that Step::make gave with a fixed one, so separate calls of fullSettings give
// equal steps. The round-trip test needs this: it exports the settings of one call and compares
// them with those of another.
Step numberedStep(int n, const QString& title)
{
    Step result = Step::make(StepKind::write, title);
    result.id = uuid(n);
    return result;
}

Program numberedProgram(int n, const QString& name)
{
    // The step inside gets id 50 + n, so program 10 holds step 60. That keeps it apart from the
    // top-level steps 1 to 3 and the programs 10 to 12.
    Program result =
        Program::make(name, 22, 30, 6, 0, {numberedStep(50 + n, name)}, u"moon.fill"_s, u"teal"_s);
    result.id = uuid(n);
    return result;
}

/// Settings with every secret, connection and personal field set, and transferable fields away from their
/// defaults.
Config fullSettings()
{
    Config c;
    c.steps = {numberedStep(1, u"Écrire"_s), numberedStep(2, u"Marcher"_s)};
    c.resetHour = 5;
    c.resetMinute = 45;
    c.activeWeekdays = {2, 3, 4};
    c.programs = {numberedProgram(10, u"Soir"_s), numberedProgram(11, u"Nuit"_s)};
    c.programs[1].kind = QLatin1String(Program::kindBlock);
    c.programs[1].look = LockLook::withBackground(u"gradient"_s);
    c.lockLook = LockLook::withBackground(u"photo"_s);
    // The photo name is the part of lockLook that stays behind on export and merge, while the
    // background and dim set next to it do transfer.
    c.lockLook.photo = u"lac.jpg"_s;
    c.lockLook.dim = 0.35;
    c.morningName = u"Réveil"_s;
    c.requiredSteps = 1;
    // Has to be true here: the tests expect the export to write false and merge to keep the
    // target's value, and starting from false would show neither.
    c.enabled = true;
    c.emergencyCodeHash = u"hash"_s;
    c.emergencySalt = u"salt"_s;
    c.apiKey = u"signal-key"_s;
    c.anthropicKey = u"model-key"_s;
    c.todoistKey = u"todoist-key"_s;
    c.lifeOSKey = u"lifeos-key"_s;
    c.lifeOSDestinationID = u"destination"_s;
    c.lifeOSEnabled = true;
    c.webhookURL = u"https://example.invalid/hook"_s;
    c.pauses = {Pause::make(u"2026-07-01"_s, u"2026-07-10"_s, exportTime())};
    c.vacationZone.enabled = true;
    c.vacationZone.latitude = 45.5;
    c.vacationZone.label = u"Maison"_s;
    c.partnerEnabled = true;
    c.partnerName = u"Sam"_s;
    c.partnerHandle = u"sam@example.invalid"_s;
    c.firstName = u"Léa"_s;
    c.why = u"Pour moi"_s;
    c.wakeAlarm.enabled = true;
    c.blockWarningMinutes = 20;
    return c;
}

// Bytes that don't parse, or that hold something other than an object, give an empty object here
// instead of an error, so a caller that depends on the content checks isEmpty first.
QJsonObject backupObject(const QByteArray& bytes)
{
    return QJsonDocument::fromJson(bytes).object();
}

QByteArray bytes(const QJsonObject& object)
{
    return QJsonDocument(object).toJson();
}

// A failed export comes back as an empty array, which is not valid JSON and therefore reads as
// nothing.
QByteArray validFile()
{
    return SettingsBackup::exportFile(fullSettings(), exportTime(), u"2.4"_s).value_or(QByteArray());
}

// One step, a non-ASCII name with a slash, every secret set and a personal field that is not carried.
constexpr char kGolden[] = R"json({
    "appVersion": "2.4",
    "config": {
        "accent": "system",
        "accentMigrated": true,
        "activeWeekdays": [
            1,
            2,
            3,
            4,
            5,
            6,
            7
        ],
        "advancedMode": false,
        "anthropicKey": "",
        "anthropicModel": "",
        "apiKey": "",
        "appStyle": "film",
        "appearance": "auto",
        "blockWarningMinutes": 10,
        "emergencyCodeHash": "",
        "emergencyPerMonth": 5,
        "emergencySalt": "",
        "enabled": false,
        "firstName": "",
        "hideMissedCrosses": false,
        "iCloudBackup": false,
        "idleLockMinutes": 15,
        "lifeOSEnabled": false,
        "lifeOSKey": "",
        "lifeOSTarget": "planning",
        "lockAtExactTime": false,
        "lockLook": {
            "background": "traditional",
            "blur": true,
            "cardPosition": "center",
            "clockFont": "rounded",
            "clockWeight": "bold",
            "color": "indigo",
            "dim": 0,
            "gradient": "aube",
            "photo": "",
            "showDate": true,
            "showNext": false,
            "showPhrase": true,
            "showStreak": false,
            "showWhy": true
        },
        "lockStyle": "traditional",
        "missedMark": "cross",
        "monochrome": false,
        "monochromeSteps": false,
        "morningColor": "orange",
        "morningName": "Réveil / matin",
        "morningSymbol": "sunrise.fill",
        "notesEnabled": false,
        "obsidianEnabled": false,
        "obsidianFolder": "",
        "partnerEnabled": false,
        "partnerHandle": "",
        "partnerName": "",
        "pauses": [
        ],
        "programs": [
        ],
        "relockAfterMinutes": 0,
        "reminderEnabled": true,
        "reminderHour": 21,
        "reminderMinute": 0,
        "remindersCalendarID": "",
        "remindersEnabled": false,
        "requireDevicePassword": false,
        "requireKeyForSignal": true,
        "requiredSteps": 0,
        "resetHour": 6,
        "resetMinute": 0,
        "showInDock": false,
        "showMenuBarIcon": true,
        "steps": [
            {
                "alternativePrompts": [
                ],
                "appName": "",
                "autoStart": false,
                "breathingGuide": true,
                "browserBundleID": "",
                "bundleID": "",
                "color": "auto",
                "enabled": true,
                "icon": "",
                "id": "1B4E28BA-2FA1-11D2-883F-0016D3CCA427",
                "items": [
                ],
                "kind": "write",
                "minWords": 30,
                "minutes": 5,
                "prompt": "Qu'est-ce qui rendrait cette journée réussie ? Quelle est la seule chose à faire avant midi ?",
                "shortcutName": "",
                "title": "Intention du jour",
                "url": ""
            }
        ],
        "taskExportRoutes": {
        },
        "thingsEnabled": false,
        "thingsListID": "",
        "todoistEnabled": false,
        "todoistKey": "",
        "todoistProjectID": "",
        "trackScreenTime": true,
        "vacationZone": {
            "enabled": false,
            "label": "",
            "latitude": 0,
            "longitude": 0,
            "radiusKm": 100
        },
        "wakeAlarm": {
            "enabled": false,
            "hour": 7,
            "intervalMinutes": 3,
            "maxMinutes": 60,
            "minute": 0
        },
        "webhookURL": "",
        "why": ""
    },
    "createdAt": 794557800.5,
    "format": "zelmar-settings",
    "version": 1
}
)json";

}  // namespace

// Compares the export byte for byte, so key order, indentation, number format and the final
// newline are all pinned. A change to a default that reaches the file shows up here too. The
// secrets and the first name are set so that the empty strings in the expected text prove they
// were blanked, not merely unset.
TEST(SettingsBackupTest, ExportHasFixedBytes)
{
    Config settings;
    Step write = Step::defaultWrite();
    // Given in lower case here, the id stands in upper case in the expected file.
    write.id = QUuid(u"1b4e28ba-2fa1-11d2-883f-0016d3cca427"_s);
    settings.steps = {write};
    settings.resetHour = 6;
    // The accented letter and the slash must both appear as they are in the file, not as JSON
    // escapes.
    settings.morningName = u"Réveil / matin"_s;
    settings.emergencyCodeHash = u"hash"_s;
    settings.emergencySalt = u"salt"_s;
    settings.apiKey = u"signal-key"_s;
    settings.todoistKey = u"todoist-key"_s;
    settings.anthropicKey = u"model-key"_s;
    settings.lifeOSKey = u"lifeos-key"_s;
    settings.lifeOSDestinationID = u"dest"_s;
    settings.firstName = u"Léa"_s;

    const auto first = SettingsBackup::exportFile(settings, exportTime(), u"2.4"_s);
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, QByteArray(kGolden));
    // The defaults underneath hold fresh random ids; none of them may reach the bytes.
    EXPECT_EQ(SettingsBackup::exportFile(settings, exportTime(), u"2.4"_s), first);
}

TEST(SettingsBackupTest, ExportCarriesNoSecretAndNothingPersonal)
{
    const QByteArray file = validFile();
    ASSERT_FALSE(file.isEmpty());
    const QJsonObject config = backupObject(file).value(u"config"_s).toObject();
    // The keys stay in the file with an empty string. A missing key would fail too, because
    // value() then returns undefined, which is not equal to an empty string.
    for (const char* key :
         {"emergencyCodeHash", "emergencySalt", "apiKey", "anthropicKey", "todoistKey", "lifeOSKey"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(config.value(QLatin1String(key)), QJsonValue(u""_s));
    }
    // Unlike the keys above, this one is left out altogether. The field is optional in Config, so
    // its absence reads as no destination.
    EXPECT_FALSE(config.contains(u"lifeOSDestinationID"_s));
    EXPECT_EQ(config.value(u"enabled"_s), QJsonValue(false));
    // Searches the raw bytes, so a value that leaked under some other key is found as well. The
    // search is case-sensitive, which is why "hash" and "salt" don't trip over the key names
    // emergencyCodeHash and emergencySalt.
    for (const char* secret : {"hash",
                               "salt",
                               "signal-key",
                               "model-key",
                               "todoist-key",
                               "lifeos-key",
                               "destination",
                               "lac.jpg",
                               "Sam",
                               "Maison",
                               "example.invalid"}) {
        SCOPED_TRACE(secret);
        EXPECT_FALSE(file.contains(secret));
    }

    const std::optional<Config> read = SettingsBackup::read(file);
    ASSERT_TRUE(read);
    // A new Config supplies the expected defaults, so the checks follow if a default changes. For
    // example, blockWarningMinutes is 20 in the exported settings but has to read back as the
    // default.
    const Config fresh;
    EXPECT_TRUE(read->pauses.empty());
    EXPECT_EQ(read->vacationZone, fresh.vacationZone);
    EXPECT_FALSE(read->partnerEnabled);
    EXPECT_TRUE(read->partnerName.isEmpty() && read->partnerHandle.isEmpty());
    EXPECT_TRUE(read->firstName.isEmpty() && read->why.isEmpty());
    EXPECT_EQ(read->wakeAlarm, fresh.wakeAlarm);
    EXPECT_EQ(read->blockWarningMinutes, fresh.blockWarningMinutes);
    EXPECT_FALSE(read->lifeOSEnabled);
    EXPECT_TRUE(read->webhookURL.isEmpty());
    EXPECT_TRUE(read->lockLook.photo.isEmpty());
}

TEST(SettingsBackupTest, ReadingAnExportGivesTheTransferableSettingsOverANewRecord)
{
    const Config settings = fullSettings();
    const QByteArray file = validFile();
    const std::optional<Config> read = SettingsBackup::read(file);
    ASSERT_TRUE(read);

    // Merging the full settings over a new Config gives what a reader of the file should see,
    // since fields that don't transfer keep their defaults. This ties export and read to merge: a
    // field added to one of them but not the others makes the comparison fail.
    Config expected = SettingsBackup::merge(settings, Config());
    // merge takes enabled from its target, here the new Config, whereas the file holds false.
    // Setting it makes the expectation independent of the default.
    expected.enabled = false;
    EXPECT_EQ(*read, expected);
    EXPECT_EQ(read->programs, settings.programs);
    // An exact comparison works because the JSON writer puts out enough digits for a double to
    // read back as the same value.
    EXPECT_EQ(read->lockLook.dim, 0.35);

    EXPECT_EQ(SettingsBackup::information(file), (SettingsBackup::Information{exportTime(), u"2.4"_s}));
    // Exporting what was read gives the same file again.
    EXPECT_EQ(SettingsBackup::exportFile(*read, exportTime(), u"2.4"_s), file);
}

TEST(SettingsBackupTest, ExportWithoutAVersionLeavesTheKeyOut)
{
    const auto file = SettingsBackup::exportFile(Config(), exportTime(), std::nullopt);
    ASSERT_TRUE(file);
    EXPECT_FALSE(backupObject(*file).contains(u"appVersion"_s));
    EXPECT_EQ(backupObject(*file).value(u"createdAt"_s), QJsonValue(794557800.5));
    EXPECT_EQ(SettingsBackup::information(*file), (SettingsBackup::Information{exportTime(), std::nullopt}));
}

TEST(SettingsBackupTest, ExportRefusesANumberJsonCannotHold)
{
    // JSON has no notation for NaN or infinity, and Qt's writer would put null in their place. The
    // export has to report an error instead of producing a file that lost the value.
    for (const double dim :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        Config settings;
        settings.lockLook.dim = dim;
        const auto file = SettingsBackup::exportFile(settings, exportTime(), std::nullopt);
        ASSERT_FALSE(file);
        EXPECT_EQ(file.error(), SettingsBackup::ExportError::nonFiniteNumber);
    }
}

TEST(SettingsBackupTest, OnlyAVersionOneSettingsFileReads)
{
    struct Case
    {
        const char* name;
        std::function<void(QJsonObject&)> change;
        // Whether the changed file is still accepted, by read and information alike.
        bool valid;
    };

    // The accepted cases mark out the tolerance: unknown keys are ignored, 1.0 counts as 1 because
    // JSON has a single number type, and a null date or app version is allowed. The tag must match
    // exactly, down to case and trailing space. A date or app version of the wrong type rejects
    // the whole file, and 1e300 is a valid JSON number but far beyond what a QDateTime can hold.
    const Case cases[] = {
        {"unchanged", [](QJsonObject&) {}, true},
        {"unknown key", [](QJsonObject& o) { o.insert(u"comment"_s, u"x"_s); }, true},
        {"version as 1.0", [](QJsonObject& o) { o.insert(u"version"_s, 1.0); }, true},
        {"null date and version",
         [](QJsonObject& o) {
             o.insert(u"createdAt"_s, QJsonValue::Null);
             o.insert(u"appVersion"_s, QJsonValue::Null);
         },
         true},
        {"version 2", [](QJsonObject& o) { o.insert(u"version"_s, 2); }, false},
        {"version 0", [](QJsonObject& o) { o.insert(u"version"_s, 0); }, false},
        {"version as text", [](QJsonObject& o) { o.insert(u"version"_s, u"1"_s); }, false},
        {"version 1.5", [](QJsonObject& o) { o.insert(u"version"_s, 1.5); }, false},
        {"no version", [](QJsonObject& o) { o.remove(u"version"_s); }, false},
        {"other tag", [](QJsonObject& o) { o.insert(u"format"_s, u"zelmar-backup"_s); }, false},
        {"tag in capitals", [](QJsonObject& o) { o.insert(u"format"_s, u"Zelmar-settings"_s); }, false},
        {"tag with a space", [](QJsonObject& o) { o.insert(u"format"_s, u"zelmar-settings "_s); }, false},
        {"no tag", [](QJsonObject& o) { o.remove(u"format"_s); }, false},
        {"no settings", [](QJsonObject& o) { o.remove(u"config"_s); }, false},
        {"null settings", [](QJsonObject& o) { o.insert(u"config"_s, QJsonValue::Null); }, false},
        {"settings as a list", [](QJsonObject& o) { o.insert(u"config"_s, QJsonArray()); }, false},
        {"settings with a wrong type",
         [](QJsonObject& o) {
             QJsonObject config = o.value(u"config"_s).toObject();
             config.insert(u"resetHour"_s, u"six"_s);
             // toObject returned a copy, so the edited settings have to be put back or the file
             // would stay unchanged.
             o.insert(u"config"_s, config);
         },
         false},
        {"date as text", [](QJsonObject& o) { o.insert(u"createdAt"_s, u"2026-03-07T06:30:00Z"_s); }, false},
        {"date out of any range", [](QJsonObject& o) { o.insert(u"createdAt"_s, 1e300); }, false},
        {"version number as app version", [](QJsonObject& o) { o.insert(u"appVersion"_s, 2.4); }, false},
    };
    const QJsonObject valid = backupObject(validFile());
    ASSERT_FALSE(valid.isEmpty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case edits its own copy, so changes don't add up from one case to the next.
        QJsonObject changed = valid;
        c.change(changed);
        const QByteArray file = bytes(changed);
        // Both functions check the whole file. A wrong type inside the settings also makes
        // information fail, and a bad date also makes read fail, so a file that shows its details
        // can be imported as well.
        EXPECT_EQ(SettingsBackup::read(file).has_value(), c.valid);
        EXPECT_EQ(SettingsBackup::information(file).has_value(), c.valid);
    }
}

TEST(SettingsBackupTest, MissingDateAndVersionReadAsAbsent)
{
    // Removes the keys, where the table above sets them to null. Both forms are accepted, and
    // information then returns a value whose two fields are empty, which differs from returning
    // nothing.
    QJsonObject file = backupObject(validFile());
    file.remove(u"createdAt"_s);
    file.remove(u"appVersion"_s);
    EXPECT_TRUE(SettingsBackup::read(bytes(file)));
    EXPECT_EQ(SettingsBackup::information(bytes(file)), SettingsBackup::Information());
}

TEST(SettingsBackupTest, DamagedFilesReadAsNothingWithoutCrashing)
{
    // Covers empty input, valid JSON that isn't an object, an unfinished object, bytes that aren't
    // UTF-8, and 100000 nested arrays. The last one would exhaust the stack of a parser that
    // recursed without a depth limit.
    for (const QByteArray& junk : {QByteArray(),
                                   QByteArray("null"),
                                   QByteArray("[]"),
                                   QByteArray("\"text\""),
                                   QByteArray("{"),
                                   QByteArray("\xff\xfe{}"),
                                   QByteArray(100000, '[')}) {
        EXPECT_FALSE(SettingsBackup::read(junk));
        EXPECT_FALSE(SettingsBackup::information(junk));
    }
    const QByteArray valid = validFile();
    // Only the final newline may go: every shorter cut breaks the document.
    for (qsizetype length = 0; length < valid.trimmed().size(); ++length) {
        EXPECT_FALSE(SettingsBackup::read(valid.left(length)));
    }
    // Doesn't say which variants are valid, just that read and information agree on them. toObject
    // turns a variant that isn't an object into an empty one, so such a variant is tested as "{}".
    const auto readBoth = [](const QJsonValue& value) {
        const QByteArray file = bytes(value.toObject());
        EXPECT_EQ(SettingsBackup::read(file).has_value(), SettingsBackup::information(file).has_value());
    };
    JsonFuzz::forEachVariant(valid, readBoth);
    const QJsonObject envelope = backupObject(valid);
    // The second pass varies the settings alone and puts them back into an intact envelope. Format
    // and version stay right, so a rejection here comes from the settings and not from the
    // envelope.
    JsonFuzz::forEachVariant(bytes(envelope.value(u"config"_s).toObject()), [&](const QJsonValue& config) {
        QJsonObject changed = envelope;
        changed.insert(u"config"_s, config);
        readBoth(changed);
    });
}

// Changes one field at a time in a copy of the target and merges that copy back. A new Config
// field needs its own row here, since nothing in the test notices a field that has no row.
TEST(SettingsBackupTest, MergeCarriesExactlyTheTransferableFields)
{
    struct Case
    {
        const char* field;
        std::function<void(Config&)> change;
        // True if merge takes the field from the imported settings, false if the target keeps its
        // own value.
        bool carried;
    };

    const Case cases[] = {
        {"advancedMode", [](Config& c) { c.advancedMode = true; }, false},
        {"accentMigrated", [](Config& c) { c.accentMigrated = false; }, false},
        {"enabled", [](Config& c) { c.enabled = false; }, false},
        {"resetHour", [](Config& c) { c.resetHour = 7; }, true},
        {"resetMinute", [](Config& c) { c.resetMinute = 30; }, true},
        {"activeWeekdays", [](Config& c) { c.activeWeekdays = {1}; }, true},
        {"steps", [](Config& c) { c.steps = {numberedStep(3, u"Lire"_s)}; }, true},
        {"emergencyPerMonth", [](Config& c) { c.emergencyPerMonth = 1; }, false},
        {"emergencyCodeHash", [](Config& c) { c.emergencyCodeHash = u"other"_s; }, false},
        {"emergencySalt", [](Config& c) { c.emergencySalt = u"other"_s; }, false},
        {"idleLockMinutes", [](Config& c) { c.idleLockMinutes = 3; }, true},
        {"lockAtExactTime", [](Config& c) { c.lockAtExactTime = true; }, true},
        {"todoistEnabled", [](Config& c) { c.todoistEnabled = true; }, false},
        {"todoistKey", [](Config& c) { c.todoistKey = u"k"_s; }, false},
        {"todoistProjectID", [](Config& c) { c.todoistProjectID = u"p"_s; }, false},
        {"thingsListID", [](Config& c) { c.thingsListID = u"l"_s; }, false},
        {"taskExportRoutes", [](Config& c) { c.taskExportRoutes[u"morning"_s].todoist = true; }, false},
        {"thingsEnabled", [](Config& c) { c.thingsEnabled = true; }, false},
        {"remindersEnabled", [](Config& c) { c.remindersEnabled = true; }, false},
        {"remindersCalendarID", [](Config& c) { c.remindersCalendarID = u"cal"_s; }, false},
        {"obsidianEnabled", [](Config& c) { c.obsidianEnabled = true; }, false},
        {"obsidianFolder", [](Config& c) { c.obsidianFolder = u"/notes"_s; }, false},
        {"webhookURL", [](Config& c) { c.webhookURL = u"https://x.invalid"_s; }, false},
        {"apiKey", [](Config& c) { c.apiKey = u"k"_s; }, false},
        {"requireKeyForSignal", [](Config& c) { c.requireKeyForSignal = false; }, false},
        {"requireDevicePassword", [](Config& c) { c.requireDevicePassword = true; }, false},
        {"showInDock", [](Config& c) { c.showInDock = true; }, false},
        {"showMenuBarIcon", [](Config& c) { c.showMenuBarIcon = false; }, false},
        {"trackScreenTime", [](Config& c) { c.trackScreenTime = false; }, false},
        {"pauses", [](Config& c) { c.pauses.clear(); }, false},
        {"vacationZone", [](Config& c) { c.vacationZone.radiusKm = 250; }, false},
        {"programs emptied", [](Config& c) { c.programs.clear(); }, true},
        {"programs reordered", [](Config& c) { std::swap(c.programs[0], c.programs[2]); }, true},
        {"reminderEnabled", [](Config& c) { c.reminderEnabled = false; }, true},
        {"reminderHour", [](Config& c) { c.reminderHour = 20; }, true},
        {"reminderMinute", [](Config& c) { c.reminderMinute = 15; }, true},
        {"partnerEnabled", [](Config& c) { c.partnerEnabled = false; }, false},
        {"partnerName", [](Config& c) { c.partnerName = u"Alex"_s; }, false},
        {"partnerHandle", [](Config& c) { c.partnerHandle = u"alex"_s; }, false},
        {"anthropicModel", [](Config& c) { c.anthropicModel = u"m"_s; }, false},
        {"anthropicKey", [](Config& c) { c.anthropicKey = u"k"_s; }, false},
        {"iCloudBackup", [](Config& c) { c.iCloudBackup = true; }, false},
        {"notesEnabled", [](Config& c) { c.notesEnabled = true; }, false},
        {"why", [](Config& c) { c.why = u"autre"_s; }, false},
        {"appearance", [](Config& c) { c.appearance = u"dark"_s; }, true},
        {"appStyle", [](Config& c) { c.appStyle = u"classic"_s; }, true},
        {"lockStyle", [](Config& c) { c.lockStyle = u"dark"_s; }, true},
        {"lockLook without photo",
         [](Config& c) {
             // The photo name is left alone, so it is the same on both sides and the whole record
             // can be expected to match the imported one. The photo has its own test below.
             c.lockLook.showNext = true;
             c.lockLook.dim = 0.5;
         },
         true},
        {"accent", [](Config& c) { c.accent = u"teal"_s; }, true},
        {"monochrome", [](Config& c) { c.monochrome = true; }, true},
        {"missedMark", [](Config& c) { c.missedMark = u"dot"_s; }, true},
        {"firstName", [](Config& c) { c.firstName = u"Noé"_s; }, false},
        {"requiredSteps", [](Config& c) { c.requiredSteps = 2; }, true},
        {"relockAfterMinutes", [](Config& c) { c.relockAfterMinutes = 30; }, true},
        {"hideMissedCrosses", [](Config& c) { c.hideMissedCrosses = true; }, true},
        {"monochromeSteps", [](Config& c) { c.monochromeSteps = true; }, true},
        {"lifeOSEnabled", [](Config& c) { c.lifeOSEnabled = false; }, false},
        {"lifeOSKey", [](Config& c) { c.lifeOSKey = u"k"_s; }, false},
        {"lifeOSDestinationID", [](Config& c) { c.lifeOSDestinationID.reset(); }, false},
        {"lifeOSTarget", [](Config& c) { c.lifeOSTarget = u"inbox"_s; }, false},
        {"morningName", [](Config& c) { c.morningName = u"Aube"_s; }, true},
        {"morningSymbol", [](Config& c) { c.morningSymbol = u"sun.max"_s; }, true},
        {"morningColor", [](Config& c) { c.morningColor = u"red"_s; }, true},
        {"wakeAlarm", [](Config& c) { c.wakeAlarm.hour = 5; }, false},
        {"blockWarningMinutes", [](Config& c) { c.blockWarningMinutes = 5; }, false},
    };
    Config target = fullSettings();
    // fullSettings has two programs, and the reordering row swaps indexes 0 and 2, so a third is
    // needed. After the swap the ids run 12, 11, 10, which shows that merge takes over the order
    // too.
    target.programs.push_back(numberedProgram(12, u"Sieste"_s));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        Config imported = target;
        c.change(imported);
        // Guards against rows that do nothing. If a change set a field to the value it already
        // has, imported and target would be equal and the check below would pass whatever merge
        // did.
        ASSERT_NE(imported, target);
        // The two records differ in one field, so the result must equal one of them entirely. For
        // resetHour, 5 in the target and 7 in the import, the result is the imported record; for
        // apiKey it is the target. A side effect on any other compared field fails as well.
        EXPECT_EQ(SettingsBackup::merge(imported, target), c.carried ? imported : target);
    }
}

TEST(SettingsBackupTest, MergeKeepsTheTargetsLockPhoto)
{
    Config target;
    target.lockLook.photo = u"ici.jpg"_s;
    Config imported;
    imported.lockLook = LockLook::withBackground(u"photo"_s);
    imported.lockLook.photo = u"ailleurs.jpg"_s;
    imported.lockLook.cardPosition = u"bottom"_s;

    // Expects a mix: background "photo" and card position "bottom" come from the import, while the
    // photo name stays "ici.jpg". Copying lockLook as a whole would bring in "ailleurs.jpg" and
    // fail.
    LockLook expected = imported.lockLook;
    expected.photo = u"ici.jpg"_s;
    EXPECT_EQ(SettingsBackup::merge(imported, target).lockLook, expected);
}
