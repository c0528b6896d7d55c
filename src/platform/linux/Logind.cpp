#include "platform/linux/Logind.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>

#include <unistd.h>

namespace Logind {

bool hasOwner(const QDBusConnection& bus, const QString& name)
{
    if (!bus.isConnected() || bus.interface() == nullptr) {
        return false;
    }
    const QDBusReply<bool> reply = bus.interface()->isServiceRegistered(name);
    return reply.isValid() && reply.value();
}

std::optional<QString> sessionPath(const QDBusConnection& bus, const QString& sessionId)
{
    if (!bus.isConnected()) {
        return std::nullopt;
    }
    QDBusMessage call = sessionId.isEmpty()
                            ? QDBusMessage::createMethodCall(
                                service, managerPath, managerInterface, QStringLiteral("GetSessionByPID"))
                            : QDBusMessage::createMethodCall(
                                service, managerPath, managerInterface, QStringLiteral("GetSession"));
    if (sessionId.isEmpty()) {
        call << static_cast<uint>(getpid());
    } else {
        call << sessionId;
    }
    const QDBusMessage reply = bus.call(call, QDBus::Block, static_cast<int>(callTimeout.count()));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return std::nullopt;
    }
    const QString path = qvariant_cast<QDBusObjectPath>(reply.arguments().constFirst()).path();
    if (path.isEmpty()) {
        return std::nullopt;
    }
    return path;
}

std::optional<QVariant> property(const QDBusConnection& bus,
                                 const QString& destination,
                                 const QString& path,
                                 const QString& interface,
                                 const QString& name)
{
    if (!bus.isConnected()) {
        return std::nullopt;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        destination, path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    call << interface << name;
    const QDBusMessage reply = bus.call(call, QDBus::Block, static_cast<int>(callTimeout.count()));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return std::nullopt;
    }
    return qvariant_cast<QDBusVariant>(reply.arguments().constFirst()).variant();
}

}  // namespace Logind
