/*
 * Keeps each secret as one file two levels below the base folder and delegates the checked file
 * work to `PrivateFolder`. Writing and reading open the base, then the service folder inside it,
 * then the account's file; writing creates missing folders, reading does not. Listing, ordering
 * and deleting go by path instead, so they check names or file details themselves. The keychain is
 * only ever read here.
 */
#include "core/store/LocalSecret.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

#include "core/ports/Keychain.h"
#include "core/store/PrivateFolder.h"

LocalSecret::LocalSecret(QString base, Keychain& keychain)
    : m_base(std::move(base))
    , m_keychain(&keychain)
{}

QString LocalSecret::path(const QString& service, const QString& account) const
{
    return m_base + QLatin1Char('/') + service + QLatin1Char('/') + account;
}

bool LocalSecret::write(const QByteArray& data, const QString& service, const QString& account) const
{
    // The base is created when missing, before `service` is checked; `subfolder` and the folder's
    // own `write` refuse names that are not plain.
    const std::optional<PrivateFolder> base = PrivateFolder::open(m_base, true);
    if (!base) {
        return false;
    }
    const std::optional<PrivateFolder> folder = base->subfolder(service, true);
    return folder && folder->write(account, data);
}

Result<QByteArray, LocalSecret::ReadFailure>
LocalSecret::read(const QString& service, const QString& account, qint64 limit) const
{
    // Checked first because the `isMissing` call below joins `service` into a path: a name such as
    // ".." would ask about a folder outside the base.
    if (!PrivateFolder::isPlainName(service) || !PrivateFolder::isPlainName(account)) {
        return make_unexpected(ReadFailure::unreadable);
    }
    // Read the way it is written: through the checked folders, a regular file of the user's, no link.
    const std::optional<PrivateFolder> base = PrivateFolder::open(m_base, false);
    if (!base) {
        // `open` gives no reason for a refusal, so the path is looked at again. A dangling link is
        // still an entry there and counts as unreadable, not missing.
        return make_unexpected(PrivateFolder::isMissing(m_base) ? ReadFailure::missing
                                                                : ReadFailure::unreadable);
    }
    const std::optional<PrivateFolder> folder = base->subfolder(service, false);
    if (!folder) {
        return make_unexpected(PrivateFolder::isMissing(m_base + QLatin1Char('/') + service)
                                   ? ReadFailure::missing
                                   : ReadFailure::unreadable);
    }
    Result<QByteArray, RegularFile::ReadError> data = folder->read(account, limit);
    if (!data) {
        return make_unexpected(data.error() == RegularFile::ReadError::missing ? ReadFailure::missing
                                                                               : ReadFailure::unreadable);
    }
    // A secret left readable by others by some earlier hand or tool is narrowed as soon as it is used.
    folder->restrictFiles();
    return std::move(*data);
}

QStringList LocalSecret::accounts(const QString& service) const
{
    // Without this, ".." as the service would list the folder above the base.
    if (!PrivateFolder::isPlainName(service)) {
        return {};
    }
    // Each name is read through `read` after, which looks at what it really is.
    return QDir(m_base + QLatin1Char('/') + service)
        .entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
}

QStringList LocalSecret::accountsNewestFirst(const QString& service, qint64 maxBytes) const
{
    struct Candidate
    {
        QString account;
        // The time of the last change to the contents. Narrowing the mode in `read` does not alter
        // it, so reading a secret does not move it in this order.
        timespec changed;
    };

    std::vector<Candidate> candidates;
    const QString folder = m_base + QLatin1Char('/') + service;
    for (const QString& account : accounts(service)) {
        // `lstat` describes the entry itself, not a link's target. A file that vanished since the
        // listing fails here and is left out.
        struct stat entry = {};
        if (::lstat(QFile::encodeName(folder + QLatin1Char('/') + account).constData(), &entry) == 0
            && S_ISREG(entry.st_mode) && entry.st_uid == ::geteuid() && entry.st_size > 0
            && entry.st_size <= maxBytes) {
            candidates.push_back({account, entry.st_mtim});
        }
    }
    // Nanoseconds decide only within the same second: 100 s + 9 ns comes before 100 s + 5 ns.
    // Equal times keep the name order of `accounts`, because the sort is stable.
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return a.changed.tv_sec != b.changed.tv_sec ? a.changed.tv_sec > b.changed.tv_sec
                                                    : a.changed.tv_nsec > b.changed.tv_nsec;
    });
    QStringList newestFirst;
    for (const Candidate& candidate : candidates) {
        newestFirst.append(candidate.account);
    }
    return newestFirst;
}

void LocalSecret::remove(const QString& service, const QString& account) const
{
    if (PrivateFolder::isPlainName(service) && PrivateFolder::isPlainName(account)) {
        ::unlink(QFile::encodeName(path(service, account)).constData());
    }
}

std::optional<QByteArray> LocalSecret::keychainItem(const QString& service, const QString& account) const
{
    // A keychain failure and an absent item both come out as nothing; the caller cannot tell them
    // apart.
    Result<std::optional<QByteArray>, Keychain::Failure> item = m_keychain->read(service, account);
    if (!item) {
        return std::nullopt;
    }
    return *item;
}

QString LocalSecret::standardizedPath(const QString& directory)
{
    // For example, "/data/a/../b/" becomes "/data/b". This works on the text alone: symbolic links
    // are not resolved, and a relative path starts from the current directory.
    return QDir::cleanPath(QDir(directory).absolutePath());
}
