#pragma once

#include <map>
#include <optional>
#include <vector>

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include "core/connections/TaskExportRoute.h"
#include "core/json/Json.h"
#include "core/model/LockLook.h"
#include "core/model/Pause.h"
#include "core/model/Program.h"
#include "core/model/Step.h"
#include "core/model/VacationZone.h"
#include "core/policy/WakeAlarm.h"

/// Every user setting in one value, stored as "config.json"; the store owns the current copy.
struct Config
{
    // Fields in the order of the file's keys.
    bool advancedMode = false;
    bool accentMigrated = true;
    bool enabled = true;
    qint64 resetHour = 0;
    qint64 resetMinute = 0;
    std::vector<qint64> activeWeekdays = {1, 2, 3, 4, 5, 6, 7};
    std::vector<Step> steps = {Step::defaultWrite()};
    qint64 emergencyPerMonth = 5;
    QString emergencyCodeHash;
    QString emergencySalt;
    qint64 idleLockMinutes = 15;
    bool lockAtExactTime = false;
    bool todoistEnabled = false;
    QString todoistKey;
    QString todoistProjectID;
    QString thingsListID;
    std::map<QString, TaskExportRoute> taskExportRoutes;
    bool thingsEnabled = false;
    bool remindersEnabled = false;
    QString remindersCalendarID;
    bool obsidianEnabled = false;
    QString obsidianFolder;
    QString webhookURL;
    QString apiKey;
    bool requireKeyForSignal = true;
    bool requireDevicePassword = false;
    bool showInDock = false;
    bool showMenuBarIcon = true;
    bool trackScreenTime = true;
    std::vector<Pause> pauses;
    VacationZone vacationZone;
    std::vector<Program> programs;
    bool reminderEnabled = true;
    qint64 reminderHour = 21;
    qint64 reminderMinute = 0;
    bool partnerEnabled = false;
    QString partnerName;
    QString partnerHandle;
    QString anthropicModel;
    QString anthropicKey;
    bool iCloudBackup = false;
    bool notesEnabled = false;
    QString why;
    QString appearance = QStringLiteral("auto");
    QString appStyle = QStringLiteral("film");
    QString lockStyle = QStringLiteral("traditional");
    LockLook lockLook;
    QString accent = QStringLiteral("system");
    bool monochrome = false;
    QString missedMark = QStringLiteral("cross");
    QString firstName;
    qint64 requiredSteps = 0;
    qint64 relockAfterMinutes = 0;
    bool hideMissedCrosses = false;
    bool monochromeSteps = false;
    bool lifeOSEnabled = false;
    QString lifeOSKey;
    std::optional<QString> lifeOSDestinationID;
    QString lifeOSTarget = QStringLiteral("planning");
    QString morningName;
    QString morningSymbol = QStringLiteral("sunrise.fill");
    QString morningColor = QStringLiteral("orange");
    WakeAlarm wakeAlarm;
    qint64 blockWarningMinutes = 10;

    bool operator==(const Config&) const = default;

    /// True when an emergency code is set.
    bool hasEmergencyCode() const { return !emergencyCodeHash.isEmpty(); }

    /// The morning ritual's name as shown: `morningName` trimmed, or "Matin" when nothing is left.
    QString morningDisplayName() const;

    /// The name the Today page and the tray card give the morning ritual: "Zelmar du matin" for a day that
    /// starts between 4:00 and 11:59 or at midnight, else "Ton zelmar".
    QString ritualDisplayName() const;

    /// Decodes a settings file. Files of older versions keep opening: missing keys take their defaults, a few
    /// keys are read leniently and three migrations run. Returns nothing when the value is not an object,
    /// when a strictly read key has the wrong type, or when a record it holds does not decode.
    static std::optional<Config> fromJson(const QJsonValue& value,
                                          Json::DateForm form = Json::DateForm::iso8601);

    /// The same, with the lists named in `taken` copied from `earlier` instead of being decoded again, for a
    /// value whose entries of those names are those of the JSON `earlier` was decoded from: each entry
    /// decodes on its own, so the same entry gives the same list.
    static std::optional<Config>
    fromJson(const QJsonValue& value, Json::DateForm form, const Config& earlier, const QStringList& taken);

    /// Writes every key, defaults included; `lifeOSDestinationID` only when present.
    QJsonObject toJson(Json::DateForm form = Json::DateForm::iso8601) const;

    /// The same, with the lists that equal those of `earlier` taken from `earlierJson`, its JSON in the same
    /// form, instead of being encoded again: a save usually changes one setting among years of rituals. The
    /// keys of the lists so taken are added to `taken` when it is given.
    QJsonObject toJson(Json::DateForm form,
                       const Config& earlier,
                       const QJsonObject& earlierJson,
                       QStringList* taken = nullptr) const;

private:
    static std::optional<Config>
    decode(const QJsonValue& value, Json::DateForm form, const Config* earlier, const QStringList* taken);

    QJsonObject encode(Json::DateForm form,
                       const Config* earlier,
                       const QJsonObject* earlierJson,
                       QStringList* taken) const;
};
