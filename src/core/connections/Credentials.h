#pragma once

#include <optional>

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include "core/json/Json.h"

struct Config;

/// The service keys that the settings hold in memory and the credential vault keeps on disk, out of the
/// settings file. Never logged or shown.
struct Credentials
{
    std::optional<QString> todoistKey;
    QString apiKey;
    QString anthropicKey;
    QString lifeOSKey;
    /// The LifeOS account that `lifeOSKey` belongs to; it always travels with that key.
    std::optional<QString> lifeOSDestinationID;

    bool operator==(const Credentials&) const = default;

    /// The keys held by the settings, with their LifeOS destination; the Todoist token is always present,
    /// possibly empty.
    static Credentials of(const Config& config);

    /// The settings with these keys and this destination put in (an absent Todoist token becomes empty).
    Config applyingTo(Config config) const;

    /// The settings as the settings file holds them beside a vault: the four keys empty, the destination
    /// kept.
    static Config removingFrom(Config config);

    /// True when every key is empty (an absent Todoist token counts as empty); the destination plays no part.
    bool isEmpty() const;

    /// The vault's record (this) merged with the one built from the settings (`legacy`): a key still written
    /// in the settings wins over the vault's copy, and the destination follows the LifeOS key it came with.
    Credentials mergingLegacy(const Credentials& legacy) const;

    /// Strict: `apiKey`, `anthropicKey` and `lifeOSKey` are required strings; `todoistKey` and
    /// `lifeOSDestinationID` may be missing or null; any value of the wrong type fails the record.
    static std::optional<Credentials> fromJson(const QJsonValue& value,
                                               Json::DateForm form = Json::DateForm::iso8601);
    QJsonObject toJson(Json::DateForm form = Json::DateForm::iso8601) const;

    /// The bytes kept in the vault: compact JSON, keys in the order of the fields, the two optional keys
    /// only when present.
    QByteArray vaultBytes() const;
    /// The record of vault bytes; nothing when they are not JSON or not a record.
    static std::optional<Credentials> fromVaultBytes(const QByteArray& bytes);
};
