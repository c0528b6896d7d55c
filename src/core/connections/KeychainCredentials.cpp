/*
 * Stores the key record as one keychain item, found by the shared service name and an account
 * derived from the store directory. Both load and save turn the keychain's failures into the
 * vault's own.
 */
#include "core/connections/KeychainCredentials.h"

#include "core/connections/LocalCredentials.h"
#include "core/ports/Keychain.h"

KeychainCredentials::KeychainCredentials(const QString& directory, Keychain& keychain)
    : m_account(LocalCredentials::account(directory))
    , m_keychain(&keychain)
{}

Result<std::optional<Credentials>, CredentialVault::Failure> KeychainCredentials::load()
{
    const Result<std::optional<QByteArray>, Keychain::Failure> item =
        m_keychain->read(QLatin1String(LocalCredentials::service), m_account);
    if (!item) {
        // Without a keychain service there is simply nothing to move.
        if (item.error() == Keychain::Failure::unavailable) {
            return std::optional<Credentials>();
        }
        return make_unexpected(Failure::keychainRefused);
    }
    // The outer result was the keychain's answer; the inner optional tells whether an item exists.
    // No item is a success with no record.
    if (!*item) {
        return std::optional<Credentials>();
    }
    std::optional<Credentials> credentials = Credentials::fromVaultBytes(**item);
    if (!credentials) {
        return make_unexpected(Failure::keychainInvalid);
    }
    return credentials;
}

Result<void, CredentialVault::Failure> KeychainCredentials::save(const Credentials& credentials)
{
    const Result<void, Keychain::Failure> written =
        m_keychain->write(QLatin1String(LocalCredentials::service),
                          m_account,
                          credentials.vaultBytes(),
                          QStringLiteral("Zelmar : clés"));
    // Unlike load, a missing keychain service counts as a refusal here, because the keys were not
    // stored.
    if (!written) {
        return make_unexpected(Failure::keychainRefused);
    }
    return {};
}
