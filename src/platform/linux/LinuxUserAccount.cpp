/*
 * Finds the user's full name and picture from local sources and the AccountsService daemon on the
 * system bus. The name tries the password database first and the bus second; the picture tries the
 * bus first and the home folder second. Both go through `accountsProperty`, which blocks the
 * calling thread while it waits and keeps no result, so repeated calls ask again.
 */
#include "platform/linux/LinuxUserAccount.h"

#include <vector>

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDir>
#include <QFileInfo>

#include <pwd.h>
#include <unistd.h>

#include "platform/linux/DBusCalls.h"

namespace {

const QString accountsService = QStringLiteral("org.freedesktop.Accounts");

QString passwordDatabaseName(uid_t uid)
{
    // The system may give no size hint, reported as -1; the buffer then gets 16384 bytes.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(static_cast<std::size_t>(size > 0 ? size : 16384));
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry is reported as success with a null `found`, so both are checked. The
    // strings of the entry point into `buffer` and must be copied before it goes. "Full Name,Room
    // 12,555" yields "Full Name".
    if (getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr
        || found->pw_gecos == nullptr) {
        return {};
    }
    // The comment field holds the full name, then office, phones and others after commas.
    return QString::fromLocal8Bit(found->pw_gecos).section(QLatin1Char(','), 0, 0).trimmed();
}

bool isFile(const QString& path)
{
    const QFileInfo info(path);
    // Links are followed, so a link to a regular file passes and a folder does not.
    return !path.isEmpty() && info.exists() && info.isFile();
}

}  // namespace

LinuxUserAccount::LinuxUserAccount(QDBusConnection systemBus, uid_t uid, QString home)
    : m_systemBus(std::move(systemBus))
    , m_uid(uid)
    , m_home(std::move(home))
{}

QString LinuxUserAccount::fullName()
{
    QString name = passwordDatabaseName(m_uid);
    // The bus is asked only when the local entry gives no name, which spares the wait in the usual
    // case.
    if (name.isEmpty()) {
        if (const auto realName = accountsProperty(QStringLiteral("RealName"))) {
            name = realName->toString().trimmed();
        }
    }
    return name;
}

std::optional<QString> LinuxUserAccount::picturePath()
{
    if (const auto icon = accountsProperty(QStringLiteral("IconFile"))) {
        // A picture that is named but absent from the disk falls through to the one in the home
        // folder.
        if (isFile(icon->toString())) {
            return icon->toString();
        }
    }
    const QString face = QDir(m_home).filePath(QStringLiteral(".face"));
    // An empty home would make `QDir` mean the current folder, and a stray ".face" there would be
    // taken for the user's.
    if (!m_home.isEmpty() && isFile(face)) {
        return face;
    }
    return std::nullopt;
}

std::optional<QVariant> LinuxUserAccount::accountsProperty(const QString& name)
{
    if (!m_systemBus.isConnected()) {
        return std::nullopt;
    }
    QDBusMessage find = QDBusMessage::createMethodCall(accountsService,
                                                       QStringLiteral("/org/freedesktop/Accounts"),
                                                       QStringLiteral("org.freedesktop.Accounts"),
                                                       QStringLiteral("FindUserById"));
    // The method takes a signed 64-bit number, and D-Bus matches argument types exactly, hence the
    // cast from `uid_t`.
    find << static_cast<qint64>(m_uid);
    const QDBusMessage reply =
        m_systemBus.call(find, QDBus::Block, static_cast<int>(DBusCalls::timeout.count()));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return std::nullopt;
    }
    // A reply that holds no object path casts to an empty one and ends the lookup. Otherwise the
    // path names the user's object, and a second call reads the property from it.
    const QString userPath = qvariant_cast<QDBusObjectPath>(reply.arguments().constFirst()).path();
    if (userPath.isEmpty()) {
        return std::nullopt;
    }
    return DBusCalls::property(
        m_systemBus, accountsService, userPath, QStringLiteral("org.freedesktop.Accounts.User"), name);
}
