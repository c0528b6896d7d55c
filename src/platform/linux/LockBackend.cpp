#include "platform/linux/LockBackend.h"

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

std::unique_ptr<LockWindowHost> makeLockWindowHost(LockBackend backend)
{
    if (backend == LockBackend::sessionLock) {
        auto host = std::make_unique<WaylandLockWindowHost>(qgetenv("WAYLAND_DISPLAY"));
        if (host->available()) {
            return host;
        }
        backend = LockBackend::windowsOnly;  // the compositor went away between the question and now
    }
    auto host = std::make_unique<X11LockWindowHost>();
    host->setGrabsHonoured(backend == LockBackend::x11Grabs);
    return host;
}
