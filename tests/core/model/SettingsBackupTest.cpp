#include "core/model/SettingsBackup.h"

#include <limits>

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include "core/model/SettingsRestore.h"
#include "support/JsonFuzz.h"

namespace {

const QDateTime createdAt = QDateTime(QDate(2026, 3, 7), QTime(6, 30, 0), Qt::UTC);

Program ritual(const QString& name)
{
    return Program::make(
        name, 18, 0, 19, 0, {Step::defaultWrite()}, QStringLiteral("sun.max"), QStringLiteral("teal"));
}

/// Settings that use everything, secrets and personal connections included.
Config everything()
{
    Config config;
    config.enabled = true;
    config.resetHour = 5;
    config.resetMinute = 45;
    config.activeWeekdays = {2, 3, 4, 5, 6};
    config.steps = {Step::defaultWrite(), Step::defaultWrite()};
    config.steps.back().title = QStringLiteral("Lire");
    config.idleLockMinutes = 3;
    config.programs = {ritual(QStringLiteral("Soir")), ritual(QStringLiteral("Midi"))};
    config.reminderHour = 20;
    config.appearance = QStringLiteral("dark");
    config.lockLook.photo = QStringLiteral("photo-a.jpg");
    config.accent = QStringLiteral("teal");
    config.requiredSteps = 1;
    config.relockAfterMinutes = 30;
    config.morningName = QStringLiteral("Aube");
    config.emergencyCodeHash = QStringLiteral("hash");
    config.emergencySalt = QStringLiteral("salt");
    config.emergencyPerMonth = 2;
    config.apiKey = QStringLiteral("zel_secret");
    config.anthropicKey = QStringLiteral("sk-ant-secret");
    config.todoistKey = QStringLiteral("todo-secret");
    config.lifeOSKey = QStringLiteral("lifeos-secret");
    config.lifeOSDestinationID = QStringLiteral("3F2504E0-4F89-11D3-9A0C-0305E82C3301");
    config.pauses = {Pause::make(QStringLiteral("2026-04-01"), QStringLiteral("2026-04-05"), createdAt)};
    config.vacationZone.enabled = true;
    config.vacationZone.latitude = 48.85;
    config.partnerEnabled = true;
    config.partnerName = QStringLiteral("Léa");
    config.firstName = QStringLiteral("Sam");
    config.why = QStringLiteral("Pour moi");
    config.wakeAlarm.enabled = true;
    config.blockWarningMinutes = 20;
    return config;
}

QJsonObject objectOf(const QByteArray& bytes)
{
    return QJsonDocument::fromJson(bytes).object();
}

TEST(SettingsBackup, ExportCarriesOnlyTheTransferableSettingsSwitchedOff)
{
    const Config settings = everything();
    const std::optional<QByteArray> bytes =
        SettingsBackup::exportFile(settings, createdAt, QStringLiteral("3.2"));
    ASSERT_TRUE(bytes);
    for (const char* secret :
         {"zel_secret", "sk-ant-secret", "todo-secret", "lifeos-secret", "hash", "salt"}) {
        EXPECT_FALSE(bytes->contains(secret)) << secret;
    }
    EXPECT_FALSE(bytes->contains("lifeOSDestinationID"));

    // What comes back is a new record with the transferable settings, off and without keys.
    Config expected = SettingsBackup::merge(settings, Config());
    expected.enabled = false;
    const std::optional<Config> back = SettingsBackup::read(*bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, expected);
    EXPECT_TRUE(back->pauses.empty());
    EXPECT_EQ(back->vacationZone, VacationZone());
    EXPECT_FALSE(back->partnerEnabled);
    EXPECT_EQ(back->emergencyPerMonth, Config().emergencyPerMonth);
    EXPECT_EQ(back->programs, settings.programs);
    EXPECT_EQ(back->morningName, QStringLiteral("Aube"));

    EXPECT_EQ(SettingsBackup::information(*bytes),
              (SettingsBackup::Information{createdAt, QStringLiteral("3.2")}));

    // JSON has no place for a number that is not finite.
    Config broken = settings;
    broken.lockLook.dim = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(SettingsBackup::exportFile(broken, createdAt, std::nullopt));
}

TEST(SettingsBackup, FileFormHasSortedKeysAndNumericDates)
{
    const QByteArray bytes = *SettingsBackup::exportFile(everything(), createdAt, std::nullopt);
    const QJsonObject object = objectOf(bytes);
    EXPECT_EQ(object.keys(),
              QStringList({QStringLiteral("config"),
                           QStringLiteral("createdAt"),
                           QStringLiteral("format"),
                           QStringLiteral("version")}));
    EXPECT_EQ(object.value(QStringLiteral("format")).toString(), QStringLiteral("zelmar-settings"));
    EXPECT_EQ(object.value(QStringLiteral("version")).toInt(), 1);
    EXPECT_DOUBLE_EQ(object.value(QStringLiteral("createdAt")).toDouble(), 794557800.0);
    // Indented, one member per line, keys in order in the text too.
    EXPECT_LT(bytes.indexOf("\"config\""), bytes.indexOf("\"createdAt\""));
    EXPECT_TRUE(bytes.contains("\n    \"format\": \"zelmar-settings\""));
    EXPECT_EQ(SettingsBackup::information(bytes), (SettingsBackup::Information{createdAt, std::nullopt}));
}

TEST(SettingsBackup, OnlyAValidEnvelopeReads)
{
    const QJsonObject valid =
        objectOf(*SettingsBackup::exportFile(everything(), createdAt, QStringLiteral("3")));

    struct Case
    {
        const char* name;
        const char* key;
        QJsonValue value;
        bool reads;
    };

    const Case cases[] = {
        {"version 2", "version", 2, false},
        {"another tag", "format", QStringLiteral("zelmar-config"), false},
        {"no settings", "config", QJsonValue(QJsonValue::Undefined), false},
        {"settings not a record",
         "config",
         QJsonObject{{QStringLiteral("enabled"), QStringLiteral("oui")}},
         false},
        {"date as text", "createdAt", QStringLiteral("2026-03-07T06:30:00Z"), false},
        {"version as text", "version", QStringLiteral("1"), false},
        {"no date", "createdAt", QJsonValue(QJsonValue::Undefined), true},
        {"no version text", "appVersion", QJsonValue(QJsonValue::Undefined), true},
        {"unknown member", "extra", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QJsonObject object = valid;
        if (c.value.isUndefined()) {
            object.remove(QLatin1String(c.key));
        } else {
            object.insert(QLatin1String(c.key), c.value);
        }
        const QByteArray bytes = QJsonDocument(object).toJson();
        EXPECT_EQ(SettingsBackup::read(bytes).has_value(), c.reads);
        EXPECT_EQ(SettingsBackup::information(bytes).has_value(), c.reads);
    }
    QJsonObject bare = valid;
    bare.remove(QStringLiteral("createdAt"));
    bare.remove(QStringLiteral("appVersion"));
    EXPECT_EQ(SettingsBackup::information(QJsonDocument(bare).toJson()), SettingsBackup::Information());
    EXPECT_FALSE(SettingsBackup::read("not json"));
    EXPECT_FALSE(SettingsBackup::read("[]"));

    JsonFuzz::forEachVariant(QJsonDocument(valid).toJson(), [](const QJsonValue& value) {
        const QByteArray bytes = QJsonDocument(value.toObject()).toJson();
        (void)SettingsBackup::read(bytes);
        (void)SettingsBackup::information(bytes);
    });
}

TEST(SettingsBackup, MergeReplacesTheTransferableFieldsWhole)
{
    Config imported;
    imported.programs.clear();
    imported.lockLook.photo = QStringLiteral("other.jpg");
    imported.lockLook.color = QStringLiteral("red");
    const Config target = everything();

    const Config merged = SettingsBackup::merge(imported, target);

    EXPECT_TRUE(merged.programs.empty());
    EXPECT_EQ(merged.lockLook.photo, QStringLiteral("photo-a.jpg"));
    EXPECT_EQ(merged.lockLook.color, QStringLiteral("red"));
    EXPECT_EQ(merged.steps, imported.steps);
    EXPECT_EQ(merged.morningName, imported.morningName);
    // Everything personal stays the target's.
    Config untouched = merged;
    untouched.resetHour = target.resetHour;
    untouched.resetMinute = target.resetMinute;
    untouched.activeWeekdays = target.activeWeekdays;
    untouched.steps = target.steps;
    untouched.idleLockMinutes = target.idleLockMinutes;
    untouched.programs = target.programs;
    untouched.reminderHour = target.reminderHour;
    untouched.appearance = target.appearance;
    untouched.lockLook = target.lockLook;
    untouched.accent = target.accent;
    untouched.requiredSteps = target.requiredSteps;
    untouched.relockAfterMinutes = target.relockAfterMinutes;
    untouched.morningName = target.morningName;
    EXPECT_EQ(untouched, target);
}

TEST(SettingsRestore, ProposalSwitchesImportedRitualsOff)
{
    Config imported = everything();
    imported.enabled = false;
    Config current;
    current.enabled = true;
    const SettingsRestore first{
        QUuid::createUuid(), imported, current, createdAt, std::nullopt, QStringLiteral("a.json")};
    const SettingsRestore second{
        QUuid::createUuid(), imported, current, createdAt, std::nullopt, QStringLiteral("a.json")};

    const Config proposed = first.proposed();

    ASSERT_EQ(proposed.programs.size(), 2U);
    EXPECT_EQ(proposed.programs[0].name, QStringLiteral("Soir"));
    EXPECT_EQ(proposed.programs[1].name, QStringLiteral("Midi"));
    EXPECT_FALSE(proposed.programs[0].enabled);
    EXPECT_FALSE(proposed.programs[1].enabled);
    EXPECT_EQ(proposed.programs[0].steps, imported.programs[0].steps);
    EXPECT_TRUE(proposed.enabled);
    EXPECT_NE(first.id, second.id);
    EXPECT_NE(SettingsRestore().id, SettingsRestore().id);
}

}  // namespace
