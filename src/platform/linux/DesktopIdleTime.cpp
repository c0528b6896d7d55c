#include "platform/linux/DesktopIdleTime.h"

#include <limits>

#include <QDBusMessage>
#include <QGuiApplication>

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

#include "platform/linux/DBusCalls.h"

DesktopIdleTime::DesktopIdleTime(QDBusConnection sessionBus)
    : m_sessionBus(std::move(sessionBus))
{}

std::optional<int> DesktopIdleTime::idleSeconds()
{
    std::optional<qint64> milliseconds =
        callMilliseconds(QStringLiteral("org.gnome.Mutter.IdleMonitor"),
                         QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core"),
                         QStringLiteral("org.gnome.Mutter.IdleMonitor"),
                         QStringLiteral("GetIdletime"));
    if (!milliseconds) {
        // KDE's screen saver, the main one to offer this call, answers in milliseconds.
        milliseconds = callMilliseconds(QStringLiteral("org.freedesktop.ScreenSaver"),
                                        QStringLiteral("/org/freedesktop/ScreenSaver"),
                                        QStringLiteral("org.freedesktop.ScreenSaver"),
                                        QStringLiteral("GetSessionIdleTime"));
    }
    if (!milliseconds) {
        milliseconds = x11Milliseconds();
    }
    if (!milliseconds || *milliseconds < 0) {
        return std::nullopt;
    }
    const qint64 seconds = *milliseconds / 1000;
    return static_cast<int>(std::min<qint64>(seconds, std::numeric_limits<int>::max()));
}

std::optional<qint64> DesktopIdleTime::callMilliseconds(const QString& service,
                                                        const QString& path,
                                                        const QString& interface,
                                                        const QString& method)
{
    if (!m_sessionBus.isConnected()) {
        return std::nullopt;
    }
    const QDBusMessage reply =
        m_sessionBus.call(QDBusMessage::createMethodCall(service, path, interface, method),
                          QDBus::Block,
                          static_cast<int>(DBusCalls::timeout.count()));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return std::nullopt;
    }
    const QVariant value = reply.arguments().constFirst();
    switch (value.metaType().id()) {
    case QMetaType::ULongLong:
        return static_cast<qint64>(std::min<qulonglong>(
            value.toULongLong(), static_cast<qulonglong>(std::numeric_limits<qint64>::max())));
    case QMetaType::UInt:
    case QMetaType::Int:
    case QMetaType::LongLong:
        return value.toLongLong();
    default:
        // An answer of another type is not an idle time.
        return std::nullopt;
    }
}

std::optional<qint64> DesktopIdleTime::x11Milliseconds()
{
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (application == nullptr || QGuiApplication::platformName() != QStringLiteral("xcb")) {
        return std::nullopt;
    }
    auto* x11 = application->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 != nullptr ? x11->display() : nullptr;
    if (display == nullptr) {
        return std::nullopt;
    }
    int eventBase = 0;
    int errorBase = 0;
    if (XScreenSaverQueryExtension(display, &eventBase, &errorBase) == 0) {
        return std::nullopt;
    }
    XScreenSaverInfo* info = XScreenSaverAllocInfo();
    if (info == nullptr) {
        return std::nullopt;
    }
    std::optional<qint64> milliseconds;
    if (XScreenSaverQueryInfo(display, XDefaultRootWindow(display), info) != 0) {
        milliseconds = static_cast<qint64>(info->idle);
    }
    XFree(info);
    return milliseconds;
}
