/*
 * Finds the D-Bus object path of the login session to follow. sessionPath picks the question to
 * put to logind: the session with a given id, the session of this process, or the user's graphical
 * session as a last resort. The manager's answers go through objectPath, which turns errors and
 * empty paths into nothing, so a caller only has to test the optional. The calls block the calling
 * thread while they wait.
 */
#include "platform/linux/Logind.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>

#include <unistd.h>

#include "platform/linux/DBusCalls.h"

namespace Logind {

namespace {

// Sends a call whose first result is an object path. An error, a timeout, a reply without
// arguments or one of another type all end as nothing; so does "/", which names no session or
// user.
std::optional<QString> objectPath(const QDBusConnection& bus, QDBusMessage call)
{
    const QDBusMessage reply = bus.call(call, QDBus::Block, static_cast<int>(DBusCalls::timeout.count()));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return std::nullopt;
    }
    const QString path = qvariant_cast<QDBusObjectPath>(reply.arguments().constFirst()).path();
    if (path.isEmpty() || path == QLatin1String("/")) {
        return std::nullopt;
    }
    return path;
}

/// The user's graphical session as logind names it on the user object (`Display`, a session id and path).
std::optional<QString> displaySession(const QDBusConnection& bus)
{
    QDBusMessage call =
        QDBusMessage::createMethodCall(service, managerPath, managerInterface, QStringLiteral("GetUser"));
    call << static_cast<uint>(getuid());
    const std::optional<QString> user = objectPath(bus, call);
    if (!user) {
        return std::nullopt;
    }
    const std::optional<QVariant> display =
        DBusCalls::property(bus, service, *user, userInterface, QStringLiteral("Display"));
    // A structure of type (so) reaches Qt undecoded, as a QDBusArgument; any other type could not
    // be taken apart by the reads below.
    if (!display || display->userType() != qMetaTypeId<QDBusArgument>()) {
        return std::nullopt;
    }
    QString id;
    QDBusObjectPath path;
    const QDBusArgument argument = display->value<QDBusArgument>();
    argument.beginStructure();
    argument >> id >> path;
    argument.endStructure();
    if (path.path().isEmpty() || path.path() == QLatin1String("/")) {
        return std::nullopt;
    }
    return path.path();
}

}  // namespace

std::optional<QString> sessionPath(const QDBusConnection& bus, const QString& sessionId)
{
    if (!bus.isConnected()) {
        return std::nullopt;
    }
    // A given id is final: when logind does not know it, the answer is nothing and the session of
    // this process is not tried instead.
    if (!sessionId.isEmpty()) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            service, managerPath, managerInterface, QStringLiteral("GetSession"));
        call << sessionId;
        return objectPath(bus, call);
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        service, managerPath, managerInterface, QStringLiteral("GetSessionByPID"));
    call << static_cast<uint>(getpid());
    if (std::optional<QString> own = objectPath(bus, call)) {
        return own;
    }
    // Started by the user's service manager (the login unit), the process belongs to no session: the one to
    // follow is the user's graphical session.
    return displaySession(bus);
}

}  // namespace Logind
