#include "core/model/SettingsBackup.h"

#include <cmath>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include "core/json/Json.h"

namespace {

namespace BackupKey {
constexpr char format[] = "format";
constexpr char version[] = "version";
constexpr char config[] = "config";
constexpr char createdAt[] = "createdAt";
constexpr char appVersion[] = "appVersion";
}  // namespace BackupKey

constexpr Json::DateForm dateForm = Json::DateForm::secondsSince2001;

// Beyond this many seconds a date no longer fits the milliseconds a moment is kept in.
constexpr double kLargestSeconds = 9.0e15;

using Envelope = SettingsBackup::Contents;

/// The envelope of a valid file: every key decodes with its type, and the tag and version are the ones
/// this program writes.
std::optional<Envelope> envelope(const QByteArray& bytes)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return std::nullopt;
    }
    Json::Reader in(document.object(), dateForm);
    const std::optional<QString> format = in.required<QString>(BackupKey::format);
    const std::optional<qint64> version = in.required<qint64>(BackupKey::version);
    if (!format || !version || *format != QLatin1String(SettingsBackup::format)
        || *version != SettingsBackup::version) {
        return std::nullopt;
    }
    // A date too far out to be a moment makes the file unreadable rather than a wrapped-around date.
    const QJsonValue created = in.value(BackupKey::createdAt);
    if (created.isDouble() && !(std::fabs(created.toDouble()) <= kLargestSeconds)) {
        return std::nullopt;
    }
    Envelope result;
    result.information.createdAt = in.strictOptional<QDateTime>(BackupKey::createdAt);
    result.information.appVersion = in.strictOptional<QString>(BackupKey::appVersion);
    std::optional<Config> config = in.required<Config>(BackupKey::config);
    if (!in.ok() || !config) {
        return std::nullopt;
    }
    result.config = std::move(*config);
    return result;
}

}  // namespace

namespace SettingsBackup {

Result<QByteArray, ExportError>
exportFile(const Config& config, const QDateTime& createdAt, const std::optional<QString>& appVersion)
{
    Config exported = merge(config, Config());
    exported.enabled = false;
    exported.emergencyCodeHash.clear();
    exported.emergencySalt.clear();
    exported.apiKey.clear();
    exported.anthropicKey.clear();
    exported.todoistKey.clear();
    exported.lifeOSKey.clear();
    exported.lifeOSDestinationID.reset();

    const QJsonObject object = Json::Writer(dateForm)
                                   .put(BackupKey::format, QString::fromLatin1(format))
                                   .put(BackupKey::version, version)
                                   .put(BackupKey::config, exported)
                                   .put(BackupKey::createdAt, createdAt)
                                   .put(BackupKey::appVersion, appVersion)
                                   .object();
    // The writer would print a non-finite number as null, which no reader takes back.
    if (!Json::allFinite(object)) {
        return make_unexpected(ExportError::nonFiniteNumber);
    }
    // QJsonObject keeps its keys sorted, so the indented form is also the key-sorted one.
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

std::optional<Config> read(const QByteArray& bytes)
{
    std::optional<Envelope> found = envelope(bytes);
    if (!found) {
        return std::nullopt;
    }
    return std::move(found->config);
}

std::optional<Information> information(const QByteArray& bytes)
{
    const std::optional<Envelope> found = envelope(bytes);
    if (!found) {
        return std::nullopt;
    }
    return found->information;
}

std::optional<Contents> contents(const QByteArray& bytes)
{
    return envelope(bytes);
}

Config merge(const Config& imported, Config target)
{
    target.resetHour = imported.resetHour;
    target.resetMinute = imported.resetMinute;
    target.activeWeekdays = imported.activeWeekdays;
    target.steps = imported.steps;
    target.idleLockMinutes = imported.idleLockMinutes;
    target.lockAtExactTime = imported.lockAtExactTime;
    target.programs = imported.programs;
    target.reminderEnabled = imported.reminderEnabled;
    target.reminderHour = imported.reminderHour;
    target.reminderMinute = imported.reminderMinute;
    target.appearance = imported.appearance;
    target.appStyle = imported.appStyle;
    target.lockStyle = imported.lockStyle;
    // The photo is a file of this machine: the target keeps its own.
    QString photo = std::move(target.lockLook.photo);
    target.lockLook = imported.lockLook;
    target.lockLook.photo = std::move(photo);
    target.accent = imported.accent;
    target.monochrome = imported.monochrome;
    target.missedMark = imported.missedMark;
    target.requiredSteps = imported.requiredSteps;
    target.relockAfterMinutes = imported.relockAfterMinutes;
    target.hideMissedCrosses = imported.hideMissedCrosses;
    target.monochromeSteps = imported.monochromeSteps;
    target.morningName = imported.morningName;
    target.morningSymbol = imported.morningSymbol;
    target.morningColor = imported.morningColor;
    return target;
}

}  // namespace SettingsBackup
