/*
 * Asks the desktop's screen saver over the session bus to stay off, and withdraws the request
 * later. The cookie returned by the screen saver is the only state: while it is set the request is
 * held, and it is needed to undo it. Both calls block for at most the shared D-Bus timeout.
 */
#include "platform/linux/ScreenSaverDisplayAwake.h"

#include <QDBusMessage>

#include "platform/linux/DBusCalls.h"

namespace {

// The service name doubles as the interface name in the calls below.
const QString screenSaverService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString screenSaverPath = QStringLiteral("/org/freedesktop/ScreenSaver");

}  // namespace

ScreenSaverDisplayAwake::ScreenSaverDisplayAwake(QDBusConnection sessionBus, QString applicationName)
    : m_sessionBus(std::move(sessionBus))
    , m_applicationName(std::move(applicationName))
{}

ScreenSaverDisplayAwake::~ScreenSaverDisplayAwake()
{
    release();
}

bool ScreenSaverDisplayAwake::isAvailable()
{
    return DBusCalls::hasOwner(m_sessionBus, screenSaverService);
}

bool ScreenSaverDisplayAwake::hold(const QString& reason)
{
    // A second hold keeps the first request and its reason. Asking again would give a second
    // cookie and lose the first, which could then no longer be released.
    if (m_cookie) {
        return true;
    }
    if (!m_sessionBus.isConnected()) {
        return false;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        screenSaverService, screenSaverPath, screenSaverService, QStringLiteral("Inhibit"));
    call << m_applicationName << reason;
    const QDBusMessage reply =
        m_sessionBus.call(call, QDBus::Block, static_cast<int>(DBusCalls::timeout.count()));
    // Only an unsigned integer is accepted as a cookie; an error, a timeout or an empty reply
    // leaves nothing held.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()
        || reply.arguments().constFirst().metaType().id() != QMetaType::UInt) {
        return false;
    }
    m_cookie = reply.arguments().constFirst().toUInt();
    return true;
}

void ScreenSaverDisplayAwake::release()
{
    // Makes a repeated release do nothing, including the one from the destructor.
    if (!m_cookie) {
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        screenSaverService, screenSaverPath, screenSaverService, QStringLiteral("UnInhibit"));
    call << *m_cookie;
    // Forgotten whatever the answer: a screenSaverService that lost the cookie holds nothing for us either.
    m_cookie.reset();
    m_sessionBus.call(call, QDBus::Block, static_cast<int>(DBusCalls::timeout.count()));
}
