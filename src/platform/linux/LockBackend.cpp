#include "platform/linux/LockBackend.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/linux/HeldLockMarker.h"
#include "platform/linux/WaylandLockWindowHost.h"
#include "platform/linux/X11LockWindowHost.h"

LockBackend chooseLockBackend(const LockSessionFacts& facts)
{
    if (facts.waylandDisplay.isEmpty()) {
        return LockBackend::x11Grabs;
    }
    if (facts.sessionLockOffered) {
        return LockBackend::sessionLock;
    }
    const QStringList desktops = facts.currentDesktop.split(u':', Qt::SkipEmptyParts);
    if (desktops.contains(QStringLiteral("GNOME"), Qt::CaseInsensitive)) {
        return LockBackend::xwaylandGrabs;
    }
    return LockBackend::windowsOnly;
}

LockSessionFacts readLockSessionFacts()
{
    LockSessionFacts facts;
    facts.waylandDisplay = qEnvironmentVariable("WAYLAND_DISPLAY");
    facts.currentDesktop = qEnvironmentVariable("XDG_CURRENT_DESKTOP");
    if (!facts.waylandDisplay.isEmpty()) {
        facts.sessionLockOffered =
            WaylandLockWindowHost::sessionOffersLock(facts.waylandDisplay.toLocal8Bit());
    }
    return facts;
}

QString heldMarkerPath(const QByteArray& display)
{
    // Kept with the session's other runtime files, which end with it as the compositor's lock does.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty() || display.isEmpty()) {
        return {};
    }
    return runtime + QStringLiteral("/zelmar-lock-") + QFileInfo(QFile::decodeName(display)).fileName();
}

bool liftLeftSessionLock(std::chrono::milliseconds patience)
{
    const QByteArray display = qgetenv("WAYLAND_DISPLAY");
    const QString marker = heldMarkerPath(display);
    if (marker.isEmpty() || !HeldLockMarker::present(marker)) {
        return false;
    }
    WaylandLockWindowHost host(display);
    if (!host.available()) {
        return false;
    }
    host.setHeldMarker(marker);
    host.releaseLeftLock();
    // The marker goes once the compositor has answered: unlocked, or refused to another locker.
    const QDeadlineTimer deadline(patience);
    while (HeldLockMarker::present(marker) && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return !HeldLockMarker::present(marker);
}

std::unique_ptr<LockWindowHost> makeLockWindowHost(LockBackend backend)
{
    if (backend == LockBackend::sessionLock) {
        const QByteArray display = qgetenv("WAYLAND_DISPLAY");
        auto host = std::make_unique<WaylandLockWindowHost>(display);
        if (host->available()) {
            if (const QString marker = heldMarkerPath(display); !marker.isEmpty()) {
                host->setHeldMarker(marker);
            }
            // After a crash while locked the compositor keeps the session locked: lifted here when no
            // ritual takes the lock again.
            host->releaseLeftLock();
            return host;
        }
        backend = LockBackend::windowsOnly;  // the compositor went away between the question and now
    }
    auto host = std::make_unique<X11LockWindowHost>();
    host->setGrabsHonoured(backend == LockBackend::x11Grabs);
    host->setAnnouncesGrab(backend == LockBackend::xwaylandGrabs);
    return host;
}
