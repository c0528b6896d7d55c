/*
 * Locks a Wayland session through the ext-session-lock protocol and shows Qt widgets on one lock
 * surface per output. The host's public calls act on a Connection, which keeps the display
 * connection, outputs, surfaces and lock state. A request goes from requestLock to onLocked or
 * onFinished, which arrive as events through readEvents or a roundtrip, and refreshStatus turns
 * the result into the reported status. Letting go depends on that state: a granted lock is
 * unlocked, an unanswered one is marked withdrawn until its answer, and an inherited one is left
 * locked by replacing the whole connection.
 */
#include "platform/linux/WaylandLockWindowHost.h"

#include <algorithm>
#include <cstring>

#include <QApplication>
#include <QChildEvent>
#include <QFile>
#include <QPaintEvent>
#include <QVBoxLayout>

#include <sys/mman.h>

#include "platform/linux/HeldLockMarker.h"
#include "platform/linux/LockWindowFrame.h"
#include "platform/linux/WaylandLockConnection.h"

namespace {

/// How often a refused lock is asked for again: a screen locker that unlocks tells nobody but the compositor.
constexpr int retryMs = 3000;

}  // namespace

WaylandLockWindowHost::Connection::~Connection()
{
    // Set by abandonLock. This path sends no unlock or destroy request, because a session whose
    // lock client merely disconnects stays locked; it only frees what this process holds.
    if (abandoning) {
        // The lock stays with the session: the connection ends without a word to the compositor.
        for (const std::unique_ptr<Surface>& surface : surfaces) {
            retire(std::move(surface->window));
            for (Buffer& buffer : surface->buffers) {
                if (buffer.data != nullptr) {
                    munmap(buffer.data, buffer.bytes);
                }
            }
        }
        // These widgets already have a deleteLater pending. The QPointer is null for those Qt has
        // deleted meanwhile, and deleting null does nothing.
        for (const QPointer<QWidget>& window : retired) {
            delete window.data();
        }
        notifier.reset();
        releaseXkb();
        if (display != nullptr) {
            wl_display_disconnect(display);
        }
        return;
    }
    // The order matters: the lock is let go first, an unanswered request then gets its chance to
    // be answered, and only after that do the surfaces go.
    dropLock();
    settleWithdrawal();
    destroySurfaces();
    releaseInput();
    // The compositor must have taken the unlock before the connection ends: it may see the end of the
    // connection before the requests still on their way.
    roundtrip();
    for (const QPointer<QWidget>& window : retired) {
        delete window.data();
    }
    notifier.reset();
    for (const std::unique_ptr<Output>& output : outputs) {
        wl_output_destroy(output->output);
    }
    // wl_proxy_destroy frees the client's side only and sends nothing, which is enough because the
    // disconnect below ends the objects on the other side. It must come before that disconnect.
    for (auto* proxy : {reinterpret_cast<wl_proxy*>(manager),
                        reinterpret_cast<wl_proxy*>(seat),
                        reinterpret_cast<wl_proxy*>(shm),
                        reinterpret_cast<wl_proxy*>(compositor),
                        reinterpret_cast<wl_proxy*>(registry)}) {
        if (proxy != nullptr) {
            wl_proxy_destroy(proxy);
        }
    }
    releaseXkb();
    if (display != nullptr) {
        wl_display_flush(display);
        wl_display_disconnect(display);
    }
}

// On failure display stays null, and the callers go by usable() instead of the result. An empty
// name lets libwayland choose the display from the environment.
bool WaylandLockWindowHost::Connection::connect(const QByteArray& name)
{
    display = wl_display_connect(name.isEmpty() ? nullptr : name.constData());
    if (display == nullptr) {
        return false;
    }
    registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, this);
    // The first answer lists the globals, the second the outputs' and the seat's first events.
    wl_display_roundtrip(display);
    wl_display_roundtrip(display);
    // Created after the roundtrips, so Qt's event loop takes over reading only once the globals
    // are bound. The callbacks use the host as context, so they stop when it is destroyed.
    notifier = std::make_unique<QSocketNotifier>(wl_display_get_fd(display), QSocketNotifier::Read);
    QObject::connect(notifier.get(), &QSocketNotifier::activated, &host, [this] { readEvents(); });
    xkb = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    repeat.setSingleShot(false);
    QObject::connect(&repeat, &QTimer::timeout, &host, [this] { repeatKey(); });
    retry.setSingleShot(true);
    retry.setInterval(retryMs);
    // The state is checked again when the timer fires, since hide() or a new request may have come
    // in the meantime.
    QObject::connect(&retry, &QTimer::timeout, &host, [this] {
        if (shown && lock == nullptr) {
            requestLock();
        }
    });
    return true;
}

// The lock needs a compositor, shared memory and the lock manager; a seat or an output may be
// missing. An abandoned connection counts as unusable even while its socket still works, so
// nothing new is asked on it.
bool WaylandLockWindowHost::Connection::usable() const
{
    return !abandoning && display != nullptr && wl_display_get_error(display) == 0 && compositor != nullptr
           && shm != nullptr && manager != nullptr;
}

void WaylandLockWindowHost::Connection::readEvents()
{
    if (display == nullptr) {
        return;
    }
    // libwayland refuses to prepare a read while events are still queued, so the queue is emptied
    // first. A successful prepare must be followed by the read below.
    while (wl_display_prepare_read(display) != 0) {
        dispatchPending();
    }
    wl_display_read_events(display);
    dispatchPending();
    checkBroken();
}

void WaylandLockWindowHost::Connection::dispatchPending()
{
    // Counts nested dispatches. While it is above zero a handler is running, and roundtrip() then
    // only flushes, so that no further events are handled inside that handler.
    ++dispatching;
    wl_display_dispatch_pending(display);
    --dispatching;
    flush();
}

void WaylandLockWindowHost::Connection::flush()
{
    if (display != nullptr) {
        wl_display_flush(display);
    }
}

void WaylandLockWindowHost::Connection::checkBroken()
{
    if (display == nullptr || wl_display_get_error(display) == 0) {
        return;
    }
    // A broken socket stays readable, so the notifier would otherwise fire without end. The lock
    // no longer counts as held here, and the status drops its guarantee because usable() now
    // fails.
    notifier->setEnabled(false);
    locked = false;
    refreshStatus();
}

// Waits until the compositor has handled everything sent so far and dispatches the answers, so the
// lock's state may have changed on return. Inside an event handler or on a broken connection it
// only flushes, and callers can't count on an answer.
void WaylandLockWindowHost::Connection::roundtrip()
{
    if (display == nullptr || dispatching > 0 || wl_display_get_error(display) != 0) {
        flush();
        return;
    }
    ++dispatching;
    wl_display_roundtrip(display);
    --dispatching;
    flush();
    checkBroken();
}

void WaylandLockWindowHost::Connection::onGlobal(
    void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version)
{
    auto& self = *static_cast<Connection*>(data);
    // Binding above the version offered is a protocol error, and binding above the highest one
    // handled here could bring events without a handler. With 6 offered and 4 as highest, 4 is
    // bound; with 3 offered, 3.
    const auto bind = [&](const wl_interface& kind, uint32_t highest) {
        return wl_registry_bind(registry, name, &kind, std::min(version, highest));
    };
    if (std::strcmp(interface, wl_compositor_interface.name) == 0) {
        // Version 4 lets damage be given in buffer pixels.
        self.compositor = static_cast<wl_compositor*>(bind(wl_compositor_interface, 4));
    } else if (std::strcmp(interface, wl_shm_interface.name) == 0) {
        self.shm = static_cast<wl_shm*>(bind(wl_shm_interface, 1));
    } else if (std::strcmp(interface, wl_seat_interface.name) == 0 && self.seat == nullptr) {
        self.seat = static_cast<wl_seat*>(bind(wl_seat_interface, 5));
        wl_seat_add_listener(self.seat, &seatListener, &self);
    } else if (std::strcmp(interface, wl_output_interface.name) == 0) {
        auto output = std::make_unique<Output>();
        output->owner = &self;
        output->name = name;
        output->output = static_cast<wl_output*>(bind(wl_output_interface, 2));
        wl_output_add_listener(output->output, &outputListener, output.get());
        self.outputs.push_back(std::move(output));
        // An output plugged in while a lock is asked for or held needs its own surface at once.
        // Outputs announced earlier get theirs in requestLock.
        if (self.lock != nullptr) {
            self.addSurface(*self.outputs.back());
            self.refreshStatus();
            emit self.host.screensChanged();
        }
    } else if (std::strcmp(interface, ext_session_lock_manager_v1_interface.name) == 0) {
        self.manager =
            static_cast<ext_session_lock_manager_v1*>(bind(ext_session_lock_manager_v1_interface, 1));
    }
}

void WaylandLockWindowHost::Connection::onGlobalRemoved(void* data, wl_registry*, uint32_t name)
{
    auto& self = *static_cast<Connection*>(data);
    const auto output = std::find_if(self.outputs.begin(),
                                     self.outputs.end(),
                                     [name](const std::unique_ptr<Output>& o) { return o->name == name; });
    if (output == self.outputs.end()) {
        return;
    }
    // The surface points to its output, so it has to go before the output does. Without a lock
    // there is no surface to find.
    const auto surface =
        std::find_if(self.surfaces.begin(),
                     self.surfaces.end(),
                     [&output](const std::unique_ptr<Surface>& s) { return s->output == output->get(); });
    if (surface != self.surfaces.end()) {
        const bool first = surface == self.surfaces.begin();
        self.destroySurface(**surface);
        self.surfaces.erase(surface);
        // The lock's interface lives on the first output: when that one goes, another carries it.
        if (first) {
            self.rebuildWindows();
        }
    }
    wl_output_destroy((*output)->output);
    self.outputs.erase(output);
    if (self.shown) {
        self.refreshStatus();
        emit self.host.screensChanged();
    }
}

void WaylandLockWindowHost::Connection::followScale(const Output& output)
{
    for (const std::unique_ptr<Surface>& surface : surfaces) {
        if (surface->output == &output && surface->scale != output.scale) {
            surface->scale = output.scale;
            markDirty(*surface);
        }
    }
}

// A non-null lock means asked for or granted, so a second call does nothing. The surfaces are made
// right after the request, without waiting for the answer, so the first pictures can be ready by
// the time the lock is granted.
void WaylandLockWindowHost::Connection::requestLock()
{
    if (!usable() || lock != nullptr) {
        return;
    }
    lock = ext_session_lock_manager_v1_lock(manager);
    ext_session_lock_v1_add_listener(lock, &lockListener, this);
    for (const std::unique_ptr<Output>& output : outputs) {
        addSurface(*output);
    }
    flush();
    refreshStatus();
}

void WaylandLockWindowHost::Connection::dropLock()
{
    if (lock == nullptr) {
        return;
    }
    // Before the locked event unlock_and_destroy is a protocol error, and after it a plain destroy
    // is one. As the answer may already be on its way, neither can be sent yet: the lock is marked
    // withdrawn, and onLocked or onFinished ends it.
    if (!locked) {
        withdrawn = true;
        for (const std::unique_ptr<Surface>& surface : surfaces) {
            retire(std::move(surface->window));
            // Until the answer the outputs show a plain picture instead of the lock.
            markDirty(*surface);
        }
        flush();
        return;
    }
    // Another program's lock was assumed to be in place when this one was granted, so unlocking
    // here would open a session that program had locked.
    if (inherited) {
        abandonLock();
        return;
    }
    ext_session_lock_v1_unlock_and_destroy(lock);
    lock = nullptr;
    locked = false;
    withdrawn = false;
    forgetMarker();
    flush();
}

// The marker is written only for a lock that is this program's own, so that releaseLeftLock in a
// later run doesn't lift one that was inherited.
void WaylandLockWindowHost::Connection::onLocked()
{
    retry.stop();
    locked = true;
    inherited = anotherLocker;
    if (!inherited) {
        writeMarker();
    }
    if (withdrawn) {
        letGoOfWithdrawnLock();
        return;
    }
    refreshStatus();
}

// Comes either instead of the grant, as a refusal, or after it, when the compositor ends the lock.
// The protocol wants a different request for each case, so the old value of locked is kept before
// it is cleared.
void WaylandLockWindowHost::Connection::onFinished()
{
    const bool granted = locked;
    destroySurfaces();
    if (granted) {
        ext_session_lock_v1_unlock_and_destroy(lock);
    } else {
        ext_session_lock_v1_destroy(lock);
        // A refusal is taken to mean that another locker holds the session, so a lock granted by a
        // later retry counts as inherited. Each refusal starts the single-shot timer again, which
        // makes one attempt every 3000 ms while the lock is wanted.
        anotherLocker = true;
        if (shown) {
            retry.start();
        }
    }
    forgetMarker();
    lock = nullptr;
    locked = false;
    withdrawn = false;
    // Keeps raiseAll from asking again at once; the retry timer, sessionResumed or a new show()
    // does it instead.
    waitingForSession = shown;
    flush();
    refreshStatus();
}

void WaylandLockWindowHost::Connection::letGoOfWithdrawnLock()
{
    if (inherited) {
        abandonLock();
        return;
    }
    destroySurfaces();
    ext_session_lock_v1_unlock_and_destroy(lock);
    lock = nullptr;
    locked = false;
    withdrawn = false;
    forgetMarker();
    flush();
    refreshStatus();
}

void WaylandLockWindowHost::Connection::abandonLock()
{
    qWarning("zelmar: the session was locked by another program when the lock was granted; it stays "
             "locked. Unlock it with that program (for example by starting it again).");
    abandoning = true;
    // reconnect() destroys this Connection, which may be in the middle of one of its own event
    // handlers, so it runs from the event loop later.
    QTimer::singleShot(0, &host, [owner = &host] { owner->reconnect(); });
}

void WaylandLockWindowHost::Connection::settleWithdrawal()
{
    // The answer clears lock or sets abandoning, which ends the loop early. Three tries bound the
    // wait if the compositor doesn't answer; inside an event handler they are only flushes.
    for (int tries = 0; tries < 3 && lock != nullptr && withdrawn && !abandoning; ++tries) {
        roundtrip();
    }
}

void WaylandLockWindowHost::Connection::writeMarker()
{
    if (!markerPath.isEmpty()) {
        static_cast<void>(HeldLockMarker::write(markerPath));
    }
}

void WaylandLockWindowHost::Connection::forgetMarker()
{
    if (!markerPath.isEmpty()) {
        HeldLockMarker::forget(markerPath);
    }
}

// Needs a lock and a compositor. The listener keeps the raw Surface pointer, which stays valid
// when the vector grows because the Surface itself lives on the heap. The window's index is the
// count before the push, so the first output gets 0.
void WaylandLockWindowHost::Connection::addSurface(Output& output)
{
    auto surface = std::make_unique<Surface>();
    surface->owner = this;
    surface->output = &output;
    surface->scale = output.scale;
    surface->surface = wl_compositor_create_surface(compositor);
    surface->lockSurface = ext_session_lock_v1_get_lock_surface(lock, surface->surface, output.output);
    ext_session_lock_surface_v1_add_listener(surface->lockSurface, &lockSurfaceListener, surface.get());
    surface->window = buildWindow(static_cast<int>(surfaces.size()));
    surfaces.push_back(std::move(surface));
}

std::unique_ptr<QWidget> WaylandLockWindowHost::Connection::buildWindow(int index)
{
    // Laid out and drawn like a window, but never shown on Qt's own display: the lock surface shows what
    // it draws.
    auto window = std::make_unique<LockWindowFrame>(Qt::WindowFlags());
    window->setAttribute(Qt::WA_DontShowOnScreen);
    // The factory may be empty, as after hide() or in releaseLeftLock, or may return null; the
    // window is then a bare frame. Adding the content to the layout gives the window ownership of
    // it.
    if (factory) {
        if (QWidget* content = factory(index)) {
            window->layout()->addWidget(content);
        }
    }
    window->resize(1280, 720);  // until the compositor gives the output's size
    window->show();
    watchPaints(window.get());
    if (index == 0) {
        // No window of Qt's display has the user's keys while the lock is up: this one does.
        QApplication::setActiveWindow(window.get());
    }
    return window;
}

// Replaces only the widgets and keeps the lock surfaces, so the session stays locked throughout.
// Indexes are handed out anew: when the first of three outputs goes, the former 1 and 2 become 0
// and 1.
void WaylandLockWindowHost::Connection::rebuildWindows()
{
    for (std::size_t index = 0; index < surfaces.size(); ++index) {
        Surface& surface = *surfaces[index];
        retire(std::move(surface.window));
        surface.window = buildWindow(static_cast<int>(index));
        // The compositor has no reason to send the size again for new widgets, so the last
        // configured size replaces the 1280 by 720 of buildWindow.
        if (surface.configured) {
            surface.window->resize(surface.size);
        }
        markDirty(surface, QRect(QPoint(), surface.window->size()));
    }
}

void WaylandLockWindowHost::Connection::onConfigure(
    void* data, ext_session_lock_surface_v1* lockSurface, uint32_t serial, uint32_t width, uint32_t height)
{
    auto& surface = *static_cast<Surface*>(data);
    // The acknowledgement has to precede the commit that answers this configure, so it is sent
    // before anything is drawn.
    ext_session_lock_surface_v1_ack_configure(lockSurface, serial);
    surface.size = QSize(static_cast<int>(width), static_cast<int>(height));
    surface.configured = true;
    // A withdrawn lock has already retired its windows, while its surfaces can still be
    // configured.
    if (surface.window) {
        surface.window->resize(surface.size);
    }
    // The first picture goes at once: the compositor shows the output blank until then.
    surface.owner->render(surface);
}

// Clears the focus pointers first so that they don't dangle, and stops key repeat, which would
// have no target. The lock surface goes before the wl_surface whose role it is. The entry stays in
// the vector for the caller to erase.
void WaylandLockWindowHost::Connection::destroySurface(Surface& surface)
{
    if (keyboardFocus == &surface) {
        keyboardFocus = nullptr;
        repeat.stop();
    }
    if (pointerFocus == &surface) {
        pointerFocus = nullptr;
    }
    ext_session_lock_surface_v1_destroy(surface.lockSurface);
    wl_surface_destroy(surface.surface);
    for (Buffer& buffer : surface.buffers) {
        releaseBuffer(buffer);
    }
    retire(std::move(surface.window));
}

void WaylandLockWindowHost::Connection::destroySurfaces()
{
    for (const std::unique_ptr<Surface>& surface : surfaces) {
        destroySurface(*surface);
    }
    surfaces.clear();
    mouseGrabber = nullptr;
}

void WaylandLockWindowHost::Connection::retire(std::unique_ptr<QWidget> window)
{
    if (!window) {
        return;
    }
    // The lock often ends from inside one of its own widgets (Return in the code field): the widgets
    // go once that event is over.
    window->removeEventFilter(&host);
    for (QWidget* child : window->findChildren<QWidget*>()) {
        child->removeEventFilter(&host);
    }
    window->hide();
    // Drops entries whose widgets are already deleted, so the list doesn't grow with each lock.
    retired.erase(std::remove_if(retired.begin(),
                                 retired.end(),
                                 [](const QPointer<QWidget>& gone) { return gone.isNull(); }),
                  retired.end());
    // Ownership passes to Qt's deferred deletion, and the QPointer lets the destructor delete the
    // widget itself if that hasn't happened by then.
    QWidget* widget = window.release();
    retired.emplace_back(widget);
    widget->deleteLater();
}

// Works the status out afresh from the lock's state and signals only a change, so it can be called
// after any step. With two outputs, the lock granted and only the first drawn, windows is 2,
// firstExposed is true and allExposed false.
void WaylandLockWindowHost::Connection::refreshStatus()
{
    LockWindowStatus next;
    next.guaranteed = usable();
    // A lock let go shows nothing of the owner's, whatever the compositor still shows.
    const bool held = !withdrawn && !abandoning;
    next.windows = held ? static_cast<int>(surfaces.size()) : 0;
    next.keyboardGrabbed = held && locked;
    next.pointerGrabbed = held && locked;
    next.firstExposed = held && !surfaces.empty() && surfaces.front()->committed;
    next.allExposed = held && locked && !surfaces.empty()
                      && std::all_of(surfaces.begin(), surfaces.end(), [](const std::unique_ptr<Surface>& s) {
                             return s->committed;
                         });
    if (next != status) {
        status = next;
        emit host.statusChanged();
    }
}

const wl_registry_listener WaylandLockWindowHost::Connection::registryListener = {
    .global = onGlobal,
    .global_remove = onGlobalRemoved,
};

// libwayland aborts on an event whose handler is null, so unused events get empty ones. The scale
// is only stored when it arrives and is applied at done, which closes a group of output changes.
const wl_output_listener WaylandLockWindowHost::Connection::outputListener = {
    .geometry = [](void*,
                   wl_output*,
                   int32_t,
                   int32_t,
                   int32_t,
                   int32_t,
                   int32_t,
                   const char*,
                   const char*,
                   int32_t) {},
    .mode = [](void*, wl_output*, uint32_t, int32_t, int32_t, int32_t) {},
    .done =
        [](void* data, wl_output*) {
            auto& output = *static_cast<Output*>(data);
            output.owner->followScale(output);
        },
    .scale = [](void* data,
                wl_output*,
                int32_t factor) { static_cast<Output*>(data)->scale = std::max(1, factor); },
    .name = [](void*, wl_output*, const char*) {},
    .description = [](void*, wl_output*, const char*) {},
};

const ext_session_lock_v1_listener WaylandLockWindowHost::Connection::lockListener = {
    .locked = [](void* data, ext_session_lock_v1*) { static_cast<Connection*>(data)->onLocked(); },
    .finished = [](void* data, ext_session_lock_v1*) { static_cast<Connection*>(data)->onFinished(); },
};

const ext_session_lock_surface_v1_listener WaylandLockWindowHost::Connection::lockSurfaceListener = {
    .configure = onConfigure};

WaylandLockWindowHost::WaylandLockWindowHost(const QByteArray& display, QObject* parent)
    : LockWindowHost(parent)
    , m_connection(std::make_unique<Connection>(*this))
    , m_display(display)
{
    m_connection->connect(display);
    // Set directly, without statusChanged, as nobody can be connected to the signal during
    // construction.
    m_connection->status.guaranteed = m_connection->usable();
}

// Defined here because unique_ptr needs the complete Connection type to delete it.
WaylandLockWindowHost::~WaylandLockWindowHost() = default;

bool WaylandLockWindowHost::available() const
{
    return m_connection->usable();
}

void WaylandLockWindowHost::show(ContentFactory factory)
{
    Connection& c = *m_connection;
    c.factory = std::move(factory);
    c.shown = true;
    // The factory and the shown flag stored above are carried over by reconnect().
    if (c.abandoning) {
        return;  // the next connection takes it up
    }
    if (c.lock != nullptr) {
        // A new look on the lock that holds, or a lock let go that is wanted again before its answer: the
        // widgets change, the lock stays.
        c.withdrawn = false;
        c.rebuildWindows();
        c.refreshStatus();
        return;
    }
    c.requestLock();
}

void WaylandLockWindowHost::hide()
{
    Connection& c = *m_connection;
    // Cleared before the lock is dropped, so that a refusal arriving during the waits below
    // doesn't start the retry timer.
    c.shown = false;
    c.factory = nullptr;
    c.waitingForSession = false;
    c.retry.stop();
    c.dropLock();
    // While an answer is outstanding the surfaces stay, and onLocked or onFinished removes them.
    if (c.lock == nullptr) {
        c.destroySurfaces();
    }
    // Waits for the compositor to have lifted the lock, unless this runs inside one of its own events.
    c.roundtrip();
    c.settleWithdrawal();
    c.refreshStatus();
}

bool WaylandLockWindowHost::isShown() const
{
    return m_connection->shown;
}

void WaylandLockWindowHost::raiseAll()
{
    Connection& c = *m_connection;
    if (c.shown && c.lock == nullptr && !c.waitingForSession) {
        c.requestLock();
    }
    c.flush();
}

// A seen unlock means that no other program's lock is in place any more, so the next grant counts
// as this program's own. Without it the lock is asked for again but may still be inherited.
void WaylandLockWindowHost::sessionResumed(bool unlocked)
{
    Connection& c = *m_connection;
    if (unlocked) {
        c.anotherLocker = false;
    }
    c.waitingForSession = false;
    if (c.shown && c.lock == nullptr) {
        c.requestLock();
    }
}

bool WaylandLockWindowHost::liftNeedsPassword() const
{
    const Connection& c = *m_connection;
    return c.locked && c.inherited && !c.abandoning;
}

void WaylandLockWindowHost::passwordConfirmed()
{
    Connection& c = *m_connection;
    if (!c.locked || !c.inherited || c.abandoning) {
        return;
    }
    // The account's owner is at the lock: whoever locked the session before, it is theirs to open.
    c.inherited = false;
    c.anotherLocker = false;
    c.writeMarker();
}

void WaylandLockWindowHost::setHeldMarker(const QString& path)
{
    m_connection->markerPath = path;
}

// Lifts a lock that an earlier run left behind, as told by the marker. No events are dispatched
// between the two calls, so dropLock finds the request unanswered and withdraws it; onLocked then
// unlocks and forgets the marker, unless the lock counts as inherited.
void WaylandLockWindowHost::releaseLeftLock()
{
    Connection& c = *m_connection;
    if (c.markerPath.isEmpty() || !HeldLockMarker::present(c.markerPath) || c.lock != nullptr) {
        return;
    }
    // Asked for, then let go: it is unlocked as soon as the compositor grants it.
    c.requestLock();
    c.dropLock();
    c.refreshStatus();
}

bool WaylandLockWindowHost::hasKeyboardFocus() const
{
    return m_connection->keyboardFocus != nullptr;
}

void WaylandLockWindowHost::reconnect()
{
    std::unique_ptr<Connection> old = std::move(m_connection);
    m_connection = std::make_unique<Connection>(*this);
    Connection& c = *m_connection;
    c.markerPath = old->markerPath;
    // The session stays locked by the other program until an unlock is seen.
    c.anotherLocker = true;
    c.shown = old->shown;
    c.factory = std::move(old->factory);
    // The new connection doesn't ask for the lock by itself: raiseAll holds back until
    // sessionResumed or show() asks.
    c.waitingForSession = c.shown;
    // The old connection is ended before the new one opens; with abandoning set, its destructor
    // leaves the session locked.
    old.reset();
    c.connect(m_display);
    c.refreshStatus();
}

LockWindowStatus WaylandLockWindowHost::status() const
{
    return m_connection->status;
}

// In the order of the surfaces, so the first entry carries the interface. The pointers stay owned
// by the connection, and an entry is null once its window was retired.
std::vector<QWidget*> WaylandLockWindowHost::windows() const
{
    std::vector<QWidget*> result;
    for (const auto& surface : m_connection->surfaces) {
        result.push_back(surface->window.get());
    }
    return result;
}

void WaylandLockWindowHost::settle()
{
    m_connection->roundtrip();
}

// Uses a short connection of its own and binds nothing, so it can be asked before any host exists.
// One roundtrip is enough, as the globals are announced in answer to the registry request.
bool WaylandLockWindowHost::sessionOffersLock(const QByteArray& display)
{
    wl_display* connection = wl_display_connect(display.isEmpty() ? nullptr : display.constData());
    if (connection == nullptr) {
        return false;
    }
    bool offered = false;
    static constexpr wl_registry_listener listener = {
        .global =
            [](void* data, wl_registry*, uint32_t, const char* interface, uint32_t) {
                if (std::strcmp(interface, ext_session_lock_manager_v1_interface.name) == 0) {
                    *static_cast<bool*>(data) = true;
                }
            },
        .global_remove = [](void*, wl_registry*, uint32_t) {},
    };
    wl_registry* registry = wl_display_get_registry(connection);
    wl_registry_add_listener(registry, &listener, &offered);
    wl_display_roundtrip(connection);
    wl_registry_destroy(registry);
    wl_display_disconnect(connection);
    return offered;
}

bool WaylandLockWindowHost::eventFilter(QObject* watched, QEvent* event)
{
    // The windows ask to be painted again, and Qt's paints of their widgets tell where: only that part of
    // the lock surface is drawn anew.
    switch (event->type()) {
    case QEvent::UpdateRequest:
    case QEvent::UpdateLater:
        m_connection->askUpdate(watched, true);
        break;
    case QEvent::LayoutRequest:
        m_connection->askUpdate(watched, false);
        break;
    case QEvent::Paint:
        m_connection->notePaint(qobject_cast<QWidget*>(watched), static_cast<QPaintEvent*>(event)->region());
        break;
    case QEvent::ChildAdded:
        // Widgets added later have to be watched too, or their paints would go unnoticed. Children
        // that aren't widgets, such as layouts, give null here and are skipped.
        if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child())) {
            m_connection->watchPaints(child);
        }
        break;
    default:
        break;
    }
    return LockWindowHost::eventFilter(watched, event);
}
