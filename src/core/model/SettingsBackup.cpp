#include "core/model/SettingsBackup.h"

#include <algorithm>
#include <cmath>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include "core/json/Json.h"

namespace {

namespace Key {
constexpr char format[] = "format";
constexpr char version[] = "version";
constexpr char config[] = "config";
constexpr char createdAt[] = "createdAt";
constexpr char appVersion[] = "appVersion";
}  // namespace Key

constexpr Json::DateForm dateForm = Json::DateForm::secondsSince2001;

struct Envelope
{
    Config config;
    SettingsBackup::Information information;
};

bool allFinite(const QJsonValue& value)
{
    if (value.isDouble()) {
        return std::isfinite(value.toDouble());
    }
    if (value.isArray()) {
        const QJsonArray array = value.toArray();
        return std::all_of(
            array.begin(), array.end(), [](const QJsonValue& element) { return allFinite(element); });
    }
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        return std::all_of(
            object.begin(), object.end(), [](const QJsonValue& element) { return allFinite(element); });
    }
    return true;
}

/// The envelope of a valid file: every key decodes with its type, and the tag and version are the ones
/// this program writes.
std::optional<Envelope> envelope(const QByteArray& bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return std::nullopt;
    }
    Json::Reader in(document.object(), dateForm);
    const std::optional<QString> format = in.required<QString>(Key::format);
    const std::optional<qint64> version = in.required<qint64>(Key::version);
    std::optional<Config> config = in.required<Config>(Key::config);
    Envelope result;
    result.information.createdAt = in.strictOptional<QDateTime>(Key::createdAt);
    result.information.appVersion = in.strictOptional<QString>(Key::appVersion);
    if (!in.ok() || !config || format != QLatin1String(SettingsBackup::format)
        || version != SettingsBackup::version) {
        return std::nullopt;
    }
    result.config = std::move(*config);
    return result;
}

}  // namespace

namespace SettingsBackup {

std::optional<QByteArray>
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
                                   .put(Key::format, QString::fromLatin1(format))
                                   .put(Key::version, version)
                                   .put(Key::config, exported)
                                   .put(Key::createdAt, createdAt)
                                   .put(Key::appVersion, appVersion)
                                   .object();
    if (!allFinite(object)) {
        return std::nullopt;
    }
    // QJsonObject keeps its keys sorted, so the indented form is also the sorted one.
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
    const QString photo = target.lockLook.photo;
    target.lockLook = imported.lockLook;
    target.lockLook.photo = photo;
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
