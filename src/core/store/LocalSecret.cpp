#include "core/store/LocalSecret.h"

#include <cerrno>
#include <utility>

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <unistd.h>

#include "core/store/PrivateFolder.h"
#include "platform/Keychain.h"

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
    const std::optional<PrivateFolder> base = PrivateFolder::open(m_base, true);
    if (!base) {
        return false;
    }
    const std::optional<PrivateFolder> folder = base->subfolder(service, true);
    return folder && folder->write(account, data);
}

Result<QByteArray, LocalSecret::ReadFailure> LocalSecret::read(const QString& service,
                                                               const QString& account) const
{
    if (!PrivateFolder::isPlainName(service) || !PrivateFolder::isPlainName(account)) {
        return make_unexpected(ReadFailure::unreadable);
    }
    const int file = ::open(QFile::encodeName(path(service, account)).constData(), O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        return make_unexpected(errno == ENOENT ? ReadFailure::missing : ReadFailure::unreadable);
    }
    QByteArray data;
    char buffer[4096];
    for (;;) {
        const ssize_t count = ::read(file, buffer, sizeof buffer);
        if (count == 0) {
            break;
        }
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            ::close(file);
            return make_unexpected(ReadFailure::unreadable);
        }
        data.append(buffer, count);
    }
    ::close(file);
    return data;
}

void LocalSecret::remove(const QString& service, const QString& account) const
{
    if (PrivateFolder::isPlainName(service) && PrivateFolder::isPlainName(account)) {
        ::unlink(QFile::encodeName(path(service, account)).constData());
    }
}

std::optional<QByteArray> LocalSecret::keychainItem(const QString& service, const QString& account) const
{
    Result<std::optional<QByteArray>, Keychain::Failure> item = m_keychain->read(service, account);
    if (!item) {
        return std::nullopt;
    }
    return *item;
}

QString LocalSecret::standardizedPath(const QString& directory)
{
    return QDir::cleanPath(QDir(directory).absolutePath());
}
