#pragma once

#include <functional>
#include <optional>

#include <QString>

#include "core/connections/CredentialVault.h"
#include "core/store/LocalSecret.h"

/// The credential vault of one store directory: a private file in the secrets folder. The first load that
/// finds no file moves the keys of the older keychain item into it, once per process.
class LocalCredentials final : public CredentialVault
{
public:
    using Failure = CredentialVault::Failure;

    /// What the one-time move from the keychain did. The process has one, shared by all its vaults.
    struct KeychainMove
    {
        /// The move was attempted.
        bool moved = false;
        /// What it failed with; given again by every load that finds no file, until the move is allowed
        /// again.
        std::optional<Failure> failure;
    };

    /// The secrets folder's service of the vault files.
    static constexpr char service[] = "com.daverlonix.zelmar.credentials";

    /// Whether a vault record found under another account belongs to this directory's store.
    using Belongs = std::function<bool(const Credentials& found)>;

    /// The most files of other accounts a load looks into for its record.
    static constexpr int maxAccountsTried = 32;

    /// With `belongs`, a load that finds no file takes the record of another account that it accepts (the
    /// vault of a store moved with its home or data folder, named after the folder's old path), copied into
    /// this account's file, before it asks the keychain.
    LocalCredentials(const QString& directory,
                     const LocalSecret& secrets,
                     KeychainMove& move,
                     Belongs belongs = {});

    const QString& directory() const { return m_directory; }

    const QString& account() const { return m_account; }

    /// The stored record; nothing when the file does not exist and the keychain holds nothing to move.
    /// A file that exists but cannot be read or decoded is `unreadable`: it is never taken for "nothing
    /// stored", which would let the next save write over the keys it holds. A failed move is given again
    /// by later loads without asking the keychain, until `allowMoveAgain`.
    [[nodiscard]] Result<std::optional<Credentials>, Failure> load() override;
    /// Replaces the file; `unwritable` when it cannot be written.
    [[nodiscard]] Result<void, Failure> save(const Credentials& credentials) override;

    /// Deletes the vault file; a missing file is no failure.
    void forget();

    /// Lets the next load that finds no file ask the keychain again.
    void allowMoveAgain();

    /// The lower-case hexadecimal SHA-256 (64 characters) of the directory's standardized path.
    static QString account(const QString& directory);

private:
    QString m_directory;
    QString m_account;
    LocalSecret m_secrets;
    KeychainMove* m_move;
    Belongs m_belongs;
};
