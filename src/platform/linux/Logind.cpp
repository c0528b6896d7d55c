#include "platform/linux/Logind.h"

#include <QDBusMessage>
#include <QDBusObjectPath>

#include <unistd.h>

#include "platform/linux/DBusCalls.h"

namespace Logind {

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
    const QDBusMessage reply = bus.call(call, QDBus::Block, static_cast<int>(DBusCalls::timeout.count()));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return std::nullopt;
    }
    const QString path = qvariant_cast<QDBusObjectPath>(reply.arguments().constFirst()).path();
    if (path.isEmpty()) {
        return std::nullopt;
    }
    return path;
}

}  // namespace Logind
