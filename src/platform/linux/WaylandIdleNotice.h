#pragma once

#include <memory>
#include <optional>

#include <QByteArray>
#include <QtGlobal>

/// The seat's idle time as a Wayland compositor tells it, through the idle-notify protocol or the older KDE
/// idle protocol that compositors such as sway speak: a notification one second long says when input stops
/// and when it starts again. It holds a connection of its own to the compositor, read as its events come; on
/// XWayland the X server's idle time only sees X programs, so this one is the session's.
class WaylandIdleNotice final
{
public:
    /// Connects to the compositor `display` names (a name or a path, as `WAYLAND_DISPLAY`); nothing when it
    /// is empty, cannot be reached or offers neither protocol.
    explicit WaylandIdleNotice(const QByteArray& display);
    ~WaylandIdleNotice();

    WaylandIdleNotice(const WaylandIdleNotice&) = delete;
    WaylandIdleNotice& operator=(const WaylandIdleNotice&) = delete;

    /// Milliseconds since the seat's last input, within a second; nothing when the compositor cannot tell (no
    /// protocol, or the connection ended).
    std::optional<qint64> milliseconds();

    struct Connection;

private:
    std::unique_ptr<Connection> m_connection;
};
