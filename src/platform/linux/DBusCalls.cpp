/*
 * Answers two questions about other programs on a bus by blocking calls, and turns a missing bus,
 * an error or a bad reply into false or nothing.
 */
#include "platform/linux/DBusCalls.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>

namespace DBusCalls {

bool hasOwner(const QDBusConnection& bus, const QString& name)
{
    // A connection without a bus daemon has no interface object, so the pointer is tested before
    // it is used.
    if (!bus.isConnected() || bus.interface() == nullptr) {
        return false;
    }
    const QDBusReply<bool> reply = bus.interface()->isServiceRegistered(name);
    return reply.isValid() && reply.value();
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
    const QDBusMessage reply = bus.call(call, QDBus::Block, static_cast<int>(timeout.count()));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return std::nullopt;
    }
    // Get wraps the property's value in a D-Bus variant, which is unwrapped here so that callers
    // see the plain value.
    return qvariant_cast<QDBusVariant>(reply.arguments().constFirst()).variant();
}

}  // namespace DBusCalls
