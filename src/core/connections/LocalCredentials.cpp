/*
 * Finds the credentials of one store directory by trying three places in turn: its own file, the
 * files of other accounts, then the keychain. A record found in either of the later places is
 * saved to the directory's own file before it is returned, so the next load stops at the first
 * step. The keychain step is governed by a state shared between vaults, which records that it was
 * tried and how it failed.
 */
#include "core/connections/LocalCredentials.h"

#include <utility>

#include <QCryptographicHash>

#include "core/connections/KeychainCredentials.h"

namespace {

QString serviceName()
{
    return QLatin1String(LocalCredentials::service);
}

}  // namespace

// The move state is kept by pointer, so it must outlive the vault.
LocalCredentials::LocalCredentials(const QString& directory,
                                   const LocalSecret& secrets,
                                   KeychainMove& move,
                                   Belongs belongs)
    : m_directory(directory)
    , m_account(account(directory))
    , m_secrets(secrets)
    , m_move(&move)
    , m_belongs(std::move(belongs))
{}

Result<std::optional<Credentials>, LocalCredentials::Failure> LocalCredentials::load()
{
    const Result<QByteArray, LocalSecret::ReadFailure> stored = m_secrets.read(serviceName(), m_account);
    if (stored) {
        std::optional<Credentials> credentials = Credentials::fromVaultBytes(*stored);
        if (!credentials) {
            return make_unexpected(Failure::unreadable);
        }
        return credentials;
    }
    // Going on after any other failure could end in a save over a file that exists but could not
    // be read.
    if (stored.error() != LocalSecret::ReadFailure::missing) {
        return make_unexpected(Failure::unreadable);
    }
    if (m_belongs) {
        // Named after the folder's path, the vault of a moved store lies under its old name.
        int tried = 0;
        for (const QString& other : m_secrets.accounts(serviceName())) {
            if (other == m_account) {
                continue;
            }
            // The own account is skipped before counting, and the counter rises after the test: 32
            // other accounts are read and the next one ends the search. Files that cannot be read
            // count too.
            if (tried++ >= maxAccountsTried) {
                break;
            }
            const Result<QByteArray, LocalSecret::ReadFailure> bytes = m_secrets.read(serviceName(), other);
            // Unlike the own file, another account's file that cannot be read or decoded is passed
            // over, as nothing shows that it concerns this store.
            const std::optional<Credentials> found =
                bytes ? Credentials::fromVaultBytes(*bytes) : std::optional<Credentials>();
            if (found && m_belongs(*found)) {
                // The record is copied, and the file under the other account stays where it is. If
                // the copy fails the load fails too, although the record was found.
                const Result<void, Failure> saved = save(*found);
                if (!saved) {
                    return make_unexpected(saved.error());
                }
                return found;
            }
        }
    }
    // After an earlier attempt the keychain is left alone: its failure is repeated, or the answer
    // is that nothing is stored.
    if (m_move->moved) {
        if (m_move->failure) {
            return make_unexpected(*m_move->failure);
        }
        return std::optional<Credentials>();
    }
    // Set before the keychain is read, so that a failed attempt counts as well.
    m_move->moved = true;
    Result<std::optional<Credentials>, Failure> kept =
        KeychainCredentials(m_directory, m_secrets.keychain()).load();
    if (!kept) {
        m_move->failure = kept.error();
        return kept;
    }
    // The result wraps an optional: the test above was for failure, this one is for an empty
    // keychain, which is a success with nothing to save.
    if (*kept) {
        // The item stays in the keychain; from now on the file is the one read.
        const Result<void, Failure> saved = save(**kept);
        if (!saved) {
            m_move->failure = saved.error();
            return make_unexpected(saved.error());
        }
    }
    return kept;
}

Result<void, LocalCredentials::Failure> LocalCredentials::save(const Credentials& credentials)
{
    if (!m_secrets.write(credentials.vaultBytes(), serviceName(), m_account)) {
        return make_unexpected(Failure::unwritable);
    }
    return {};
}

void LocalCredentials::forget()
{
    m_secrets.remove(serviceName(), m_account);
}

void LocalCredentials::allowMoveAgain()
{
    // Both fields are reset together. A failure left behind would outlast a successful retry and
    // be returned by a later load that finds no file.
    m_move->moved = false;
    m_move->failure.reset();
}

QString LocalCredentials::account(const QString& directory)
{
    // Hashing the standardized path gives one account to all spellings of a folder that
    // standardize alike.
    return QString::fromLatin1(QCryptographicHash::hash(LocalSecret::standardizedPath(directory).toUtf8(),
                                                        QCryptographicHash::Sha256)
                                   .toHex());
}
