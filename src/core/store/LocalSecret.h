#pragma once

#include <optional>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "core/Result.h"
#include "core/store/RegularFile.h"

class Keychain;

/// Small secrets kept as files in the secrets folder, `<base>/<service>/<account>`, beside the store
/// directory and never inside it; and the read of an older copy of such a secret from the keychain.
/// Folders are 0700 and files 0600 from their creation on.
class LocalSecret
{
public:
    enum class ReadFailure
    {
        /// There is no such file: nothing is stored.
        missing,
        /// The file exists but could not be read.
        unreadable,
    };

    LocalSecret(QString base, Keychain& keychain);

    const QString& base() const { return m_base; }

    Keychain& keychain() const { return *m_keychain; }

    QString path(const QString& service, const QString& account) const;

    /// Writes the secret atomically. False when it did not reach the file, including when the base or the
    /// service folder is a symbolic link, someone else's, or cannot be made 0700.
    [[nodiscard]] bool write(const QByteArray& data, const QString& service, const QString& account) const;

    /// The whole file, read only as it is written: a regular file of the user's, not a symbolic link, inside
    /// the base and service folders checked as `write` checks them; once read, the files of its folder are
    /// narrowed to 0600. Only a file (or folder on the way) that does not exist is `missing`; anything else
    /// in its place, and any error, is `unreadable`.
    /// `limit` bounds the file's size: a larger one is refused before it is read (`unreadable`).
    [[nodiscard]] Result<QByteArray, ReadFailure>
    read(const QString& service, const QString& account, qint64 limit = RegularFile::maxBytes) const;

    /// The accounts of the service that have a file, in name order; empty when there are none or the
    /// folder cannot be listed.
    QStringList accounts(const QString& service) const;

    /// The accounts of the service whose file is a regular file of the user's, not a link, of 1 to
    /// `maxBytes` bytes, the most recently changed first. Each is looked at, none is opened.
    QStringList accountsNewestFirst(const QString& service, qint64 maxBytes) const;

    /// Deletes the file; failures, a missing file included, are silent.
    void remove(const QString& service, const QString& account) const;

    /// The data of the keychain item of that service and account; nothing when there is none or the
    /// keychain cannot be asked.
    std::optional<QByteArray> keychainItem(const QString& service, const QString& account) const;

    /// The path that accounts are derived from: absolute, with "." and ".." components and a trailing
    /// slash removed, so that every spelling of one folder gives one account.
    static QString standardizedPath(const QString& directory);

private:
    QString m_base;
    Keychain* m_keychain;
};
