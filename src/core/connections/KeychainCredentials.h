#pragma once

#include <QString>

#include "core/connections/CredentialVault.h"

class Keychain;

/// The earlier home of the service keys: one keychain item per store directory. It is now only read, once,
/// to move the keys into the file vault.
class KeychainCredentials final : public CredentialVault
{
public:
    KeychainCredentials(const QString& directory, Keychain& keychain);

    const QString& account() const { return m_account; }

    /// The item's record. A machine without a keychain service stores nothing; any other refusal is
    /// `keychainRefused`, and an item that holds no record is `keychainInvalid`.
    [[nodiscard]] Result<std::optional<Credentials>, Failure> load() override;
    /// Creates or replaces the item; `keychainRefused` when the keychain does not take it.
    [[nodiscard]] Result<void, Failure> save(const Credentials& credentials) override;

private:
    QString m_account;
    Keychain* m_keychain;
};
