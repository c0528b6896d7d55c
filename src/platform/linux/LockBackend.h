#pragma once

#include <chrono>
#include <memory>

#include <QByteArray>
#include <QString>

class LockWindowHost;

/// How the session lets the lock hold the screens and the input.
enum class LockBackend
{
    /// An X11 session: the lock windows' grabs hold everything.
    x11Grabs,
    /// A Wayland compositor offering a session lock: it keeps everything else away itself.
    sessionLock,
    /// GNOME on Wayland: the lock windows run through XWayland, whose keyboard grab the compositor honours
    /// only for the programs its settings allow.
    xwaylandGrabs,
    /// Another Wayland compositor: the lock windows are shown, but nothing keeps other windows and
    /// shortcuts away.
    windowsOnly,
};

/// What the session says about itself at start.
struct LockSessionFacts
{
    /// `WAYLAND_DISPLAY`: empty outside a Wayland session.
    QString waylandDisplay;
    /// The compositor's registry lists the session lock.
    bool sessionLockOffered = false;
    /// `XDG_CURRENT_DESKTOP`, a list separated by colons ("ubuntu:GNOME").
    QString currentDesktop;
};

LockBackend chooseLockBackend(const LockSessionFacts& facts);

/// Reads the session's environment and asks its compositor, when there is one, whether it offers a lock.
LockSessionFacts readLockSessionFacts();

/// The lock windows' host for `backend`. Under `xwaylandGrabs` the host starts as not guaranteed: whoever
/// knows whether the compositor allows the grab says so.
std::unique_ptr<LockWindowHost> makeLockWindowHost(LockBackend backend);

/// Where the file lies that tells a later start that a lock of this program held the session of the Wayland
/// `display`; empty without a runtime folder or a display.
QString heldMarkerPath(const QByteArray& display);

/// Lifts the lock that a crash left on the session's Wayland compositor (`WAYLAND_DISPLAY`), when its marker
/// is there, waiting up to `patience` for the compositor. Needs an application, on any platform of Qt's (the
/// one without screens serves), but no window system. True once the compositor has answered: the lock is
/// lifted, or kept for another program's lock.
bool liftLeftSessionLock(std::chrono::milliseconds patience = std::chrono::seconds(5));
