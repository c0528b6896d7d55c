/*
 * Moves the service keys between three forms: fields of the settings, a JSON record, and the
 * compact bytes of the vault. A typical move takes the keys out of a Config with of, overlays them
 * on the vault's record with mergingLegacy, and writes the result with vaultBytes. Reading back
 * goes through fromVaultBytes, which parses and leaves the field checks to fromJson. The functions
 * share no state and work on copies, so the caller stores what they return.
 */
#include "core/connections/Credentials.h"

#include <QJsonDocument>

#include "core/json/JsonBytes.h"
#include "core/model/Config.h"

namespace {

// These names are shared by the reader and both writers. Renaming one of the three required keys
// makes fromJson reject records already written.
constexpr char todoistKeyName[] = "todoistKey";
constexpr char apiKeyName[] = "apiKey";
constexpr char anthropicKeyName[] = "anthropicKey";
constexpr char lifeOSKeyName[] = "lifeOSKey";
constexpr char lifeOSDestinationIDName[] = "lifeOSDestinationID";

}  // namespace

Credentials Credentials::of(const Config& config)
{
    // The values are matched to the fields by position. The keys are plain strings, so reordering
    // the fields in the struct would swap keys without a compile error.
    return {
        config.todoistKey, config.apiKey, config.anthropicKey, config.lifeOSKey, config.lifeOSDestinationID};
}

Config Credentials::applyingTo(Config config) const
{
    config.todoistKey = todoistKey.value_or(QString());
    config.apiKey = apiKey;
    config.anthropicKey = anthropicKey;
    config.lifeOSKey = lifeOSKey;
    config.lifeOSDestinationID = lifeOSDestinationID;
    return config;
}

Config Credentials::removingFrom(Config config)
{
    config.todoistKey.clear();
    config.apiKey.clear();
    config.anthropicKey.clear();
    config.lifeOSKey.clear();
    return config;
}

bool Credentials::isEmpty() const
{
    return todoistKey.value_or(QString()).isEmpty() && apiKey.isEmpty() && anthropicKey.isEmpty()
           && lifeOSKey.isEmpty();
}

Credentials Credentials::mergingLegacy(const Credentials& legacy) const
{
    Credentials merged = *this;
    // An empty legacy key means "nothing to move", not "erase". A vault key "A" survives a legacy
    // "" and is replaced by a legacy "B".
    if (legacy.todoistKey && !legacy.todoistKey->isEmpty()) {
        merged.todoistKey = legacy.todoistKey;
    }
    if (!legacy.apiKey.isEmpty()) {
        merged.apiKey = legacy.apiKey;
    }
    if (!legacy.anthropicKey.isEmpty()) {
        merged.anthropicKey = legacy.anthropicKey;
    }
    if (!legacy.lifeOSKey.isEmpty()) {
        merged.lifeOSKey = legacy.lifeOSKey;
        // Copied even when the legacy destination is absent; otherwise the new key would be paired
        // with the account of the old one.
        merged.lifeOSDestinationID = legacy.lifeOSDestinationID;
    }
    return merged;
}

std::optional<Credentials> Credentials::fromJson(const QJsonValue& value, Json::DateForm form)
{
    Json::Reader reader(value, form);
    Credentials credentials;
    credentials.todoistKey = reader.strictOptional<QString>(todoistKeyName);
    const std::optional<QString> apiKey = reader.required<QString>(apiKeyName);
    const std::optional<QString> anthropicKey = reader.required<QString>(anthropicKeyName);
    const std::optional<QString> lifeOSKey = reader.required<QString>(lifeOSKeyName);
    credentials.lifeOSDestinationID = reader.strictOptional<QString>(lifeOSDestinationIDName);
    // The reads above run first and are judged together here, before the required values are
    // dereferenced.
    if (!reader.ok() || !apiKey || !anthropicKey || !lifeOSKey) {
        return std::nullopt;
    }
    credentials.apiKey = *apiKey;
    credentials.anthropicKey = *anthropicKey;
    credentials.lifeOSKey = *lifeOSKey;
    return credentials;
}

QJsonObject Credentials::toJson(Json::DateForm form) const
{
    return Json::Writer(form)
        .put(todoistKeyName, todoistKey)
        .put(apiKeyName, apiKey)
        .put(anthropicKeyName, anthropicKey)
        .put(lifeOSKeyName, lifeOSKey)
        .put(lifeOSDestinationIDName, lifeOSDestinationID)
        .object();
}

QByteArray Credentials::vaultBytes() const
{
    // Written by hand: a JSON object from Qt would sort the keys.
    QByteArray bytes = "{";
    const auto add = [&bytes](const char* key, const QString& value) {
        if (bytes.size() > 1) {
            bytes += ',';
        }
        bytes += JsonBytes::string(QString::fromLatin1(key));
        bytes += ':';
        bytes += JsonBytes::string(value);
    };
    if (todoistKey) {
        add(todoistKeyName, *todoistKey);
    }
    add(apiKeyName, apiKey);
    add(anthropicKeyName, anthropicKey);
    add(lifeOSKeyName, lifeOSKey);
    if (lifeOSDestinationID) {
        add(lifeOSDestinationIDName, *lifeOSDestinationID);
    }
    bytes += '}';
    return bytes;
}

std::optional<Credentials> Credentials::fromVaultBytes(const QByteArray& bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return std::nullopt;
    }
    return fromJson(document.object());
}
