#pragma once

#include <optional>

#include "core/Result.h"
#include "core/connections/Credentials.h"

/// Where the service keys live, out of the settings file. The store is its only user.
class CredentialVault
{
public:
    enum class Failure
    {
        /// The vault's file exists but could not be read, or its bytes are not a vault record.
        unreadable,
        /// The vault's file could not be written.
        unwritable,
        /// The keychain refused a call (locked, access denied, no answer).
        keychainRefused,
        /// The keychain item exists but holds no vault record.
        keychainInvalid,
    };

    virtual ~CredentialVault() = default;

    /// The stored record; nothing when nothing is stored.
    [[nodiscard]] virtual Result<std::optional<Credentials>, Failure> load() = 0;
    /// Replaces the stored record.
    [[nodiscard]] virtual Result<void, Failure> save(const Credentials& credentials) = 0;

protected:
    CredentialVault() = default;
    CredentialVault(const CredentialVault&) = default;
    CredentialVault& operator=(const CredentialVault&) = default;
};
