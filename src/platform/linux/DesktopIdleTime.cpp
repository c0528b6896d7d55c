/*
 * Keeps the latest known idle time and refreshes it by asking a ring of sources, one at a time. A
 * read starts a round unless one is under way; asking and handling the answer then call each other
 * until a source answers or each has been tried. D-Bus sources answer later through the event
 * loop, while the Wayland and X11 ones answer within the call, so a read may return a value it has
 * just fetched.
 */
#include "platform/linux/DesktopIdleTime.h"

#include <limits>

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QGuiApplication>

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

#include "platform/linux/WaylandIdleNotice.h"

namespace {

struct IdleCall
{
    const char* service;
    const char* path;
    const char* interface;
    const char* method;
};

// KDE's screen saver, the main one to offer its call, answers in milliseconds, as GNOME's monitor does.
constexpr IdleCall mutterCall = {"org.gnome.Mutter.IdleMonitor",
                                 "/org/gnome/Mutter/IdleMonitor/Core",
                                 "org.gnome.Mutter.IdleMonitor",
                                 "GetIdletime"};
constexpr IdleCall screenSaverCall = {"org.freedesktop.ScreenSaver",
                                      "/org/freedesktop/ScreenSaver",
                                      "org.freedesktop.ScreenSaver",
                                      "GetSessionIdleTime"};

// Turns a reply into milliseconds whatever integer width the service uses. Errors, which include a
// timeout, give nothing and so move the question to the next source.
std::optional<qint64> millisecondsIn(const QDBusMessage& reply)
{
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return std::nullopt;
    }
    const QVariant value = reply.arguments().constFirst();
    switch (value.metaType().id()) {
    case QMetaType::ULongLong:
        // Clamped before the conversion, as a larger unsigned value would turn negative.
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

}  // namespace

DesktopIdleTime::DesktopIdleTime(QDBusConnection sessionBus,
                                 std::chrono::milliseconds timeout,
                                 QByteArray waylandDisplay)
    : m_sessionBus(std::move(sessionBus))
    , m_timeout(timeout)
    , m_waylandDisplay(std::move(waylandDisplay))
{}

// Defined here, where WaylandIdleNotice is a complete type, because the unique_ptr member needs
// that to delete it.
DesktopIdleTime::~DesktopIdleTime() = default;

std::optional<int> DesktopIdleTime::idleSeconds()
{
    if (!m_waiting) {
        m_waiting = true;
        // Starts at the source that answered last, or at the first one, with the other three in
        // reserve.
        ask(m_source.value_or(0), sources.size() - 1);
    }
    return m_seconds;
}

void DesktopIdleTime::ask(std::size_t index, std::size_t left)
{
    const Source source = sources[index];
    if (source == Source::wayland) {
        if (!m_wayland) {
            m_wayland = std::make_unique<WaylandIdleNotice>(m_waylandDisplay);
        }
        // Its notices came as events: it answers at once.
        answered(index, left, m_wayland->milliseconds());
        return;
    }
    if (source == Source::x11) {
        // A round trip to the display server the program already talks to: it answers at once.
        answered(index, left, x11Milliseconds());
        return;
    }
    if (!m_sessionBus.isConnected()) {
        answered(index, left, std::nullopt);
        return;
    }
    const IdleCall& call = source == Source::mutter ? mutterCall : screenSaverCall;
    const QDBusPendingCall pending =
        m_sessionBus.asyncCall(QDBusMessage::createMethodCall(QLatin1String(call.service),
                                                              QLatin1String(call.path),
                                                              QLatin1String(call.interface),
                                                              QLatin1String(call.method)),
                               static_cast<int>(m_timeout.count()));
    // Parented to m_replies, which is also the context of the connection, so destroying that
    // object drops pending replies before they can touch this one.
    auto* watcher = new QDBusPendingCallWatcher(pending, &m_replies);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &m_replies, [this, index, left, watcher] {
        watcher->deleteLater();
        answered(index, left, millisecondsIn(watcher->reply()));
    });
}

void DesktopIdleTime::answered(std::size_t index, std::size_t left, std::optional<qint64> milliseconds)
{
    // A negative number is treated like no answer.
    if (milliseconds && *milliseconds >= 0) {
        m_source = index;
        m_canTell = true;
        // Whole seconds, rounded down: 1999 ms gives 1. The upper bound keeps the value within
        // int.
        m_seconds = static_cast<int>(std::min<qint64>(*milliseconds / 1000, std::numeric_limits<int>::max()));
        m_waiting = false;
        return;
    }
    if (left > 0) {
        // Wraps around the ring. If x11 (index 3) answered last and now fails with 3 left, the
        // order is 0, 1, 2, and the round ends with 0 left.
        ask((index + 1) % sources.size(), left - 1);
        return;
    }
    // No source can tell: the idle time is unknown, never an old answer.
    m_source.reset();
    m_canTell = false;
    m_seconds.reset();
    m_waiting = false;
}

std::optional<qint64> DesktopIdleTime::x11Milliseconds()
{
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    // The X11 display can be had only when Qt itself runs on its xcb plugin.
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
    // The server may lack the extension, so this is asked before any other call to it.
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
    // The structure was allocated by Xlib's extension and must be released with XFree on success
    // and failure alike.
    XFree(info);
    return milliseconds;
}
