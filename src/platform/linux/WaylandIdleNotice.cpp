/*
 * Measures how long the user has left the seat alone, using idle notifications from a Wayland
 * compositor over a connection of its own. The constructor binds the seat and an idle protocol,
 * subscribes, and keeps the connection only if all of that worked. Events then arrive through a
 * socket notifier on the Qt event loop, or when milliseconds() reads them itself, and set or clear
 * `idleSince`. The listeners hold a raw pointer to the Connection, so it must keep its address for
 * as long as it lives.
 */
#include "platform/linux/WaylandIdleNotice.h"

#include <cstring>

#include <QElapsedTimer>
#include <QObject>
#include <QSocketNotifier>

#include <wayland-client.h>

#include "ext-idle-notify-v1-client.h"
#include "idle-client.h"

namespace {

/// The notification's length: short, so that input stopping shows within a second of it.
constexpr uint32_t noticeMilliseconds = 1000;

}  // namespace

// Owns every Wayland object of the connection. Members may still be null when it is destroyed,
// since the constructor can give up halfway.
struct WaylandIdleNotice::Connection
{
    wl_display* display = nullptr;
    wl_registry* registry = nullptr;
    wl_seat* seat = nullptr;
    ext_idle_notifier_v1* notifier = nullptr;
    ext_idle_notification_v1* notification = nullptr;
    org_kde_kwin_idle* kdeIdle = nullptr;
    org_kde_kwin_idle_timeout* kdeTimeout = nullptr;
    std::unique_ptr<QSocketNotifier> reader;
    QElapsedTimer clock;
    /// When the seat was last left alone, on `clock`; nothing while someone uses it.
    std::optional<qint64> idleSince;

    ~Connection()
    {
        // The notifier watches the display's socket, so it has to go before the disconnect closes
        // that socket.
        reader.reset();
        if (notification != nullptr) {
            ext_idle_notification_v1_destroy(notification);
        }
        if (notifier != nullptr) {
            ext_idle_notifier_v1_destroy(notifier);
        }
        if (kdeTimeout != nullptr) {
            org_kde_kwin_idle_timeout_release(kdeTimeout);
        }
        if (kdeIdle != nullptr) {
            org_kde_kwin_idle_destroy(kdeIdle);
        }
        if (seat != nullptr) {
            wl_seat_destroy(seat);
        }
        if (registry != nullptr) {
            wl_registry_destroy(registry);
        }
        if (display != nullptr) {
            // The destroy requests above are only queued; flushing sends them before the
            // connection closes.
            wl_display_flush(display);
            wl_display_disconnect(display);
        }
    }

    bool usable() const
    {
        return display != nullptr && wl_display_get_error(display) == 0
               && (notification != nullptr || kdeTimeout != nullptr);
    }

    // The compositor speaks up only after the seat has been idle for the notice length, so the
    // start is dated back by it: an event at 5000 ms on the clock gives 4000.
    void idled() { idleSince = clock.elapsed() - noticeMilliseconds; }

    void resumed() { idleSince.reset(); }

    void readEvents()
    {
        if (display == nullptr || wl_display_get_error(display) != 0) {
            return;
        }
        // Preparing to read is refused while events wait in the queue, so those are dispatched
        // first. Each successful prepare must be followed by a read, as below.
        while (wl_display_prepare_read(display) != 0) {
            wl_display_dispatch_pending(display);
        }
        wl_display_flush(display);
        // Returns without waiting when the socket holds nothing, which lets milliseconds() call
        // this at any moment.
        wl_display_read_events(display);
        wl_display_dispatch_pending(display);
        if (wl_display_get_error(display) != 0) {
            // A broken connection can leave the socket readable for good, and the notifier would
            // then fire without end.
            reader->setEnabled(false);
        }
    }

    static void onGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t)
    {
        auto& self = *static_cast<Connection*>(data);
        // The first seat announced is the one watched; further seats are ignored.
        if (std::strcmp(interface, wl_seat_interface.name) == 0 && self.seat == nullptr) {
            self.seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
        } else if (std::strcmp(interface, ext_idle_notifier_v1_interface.name) == 0) {
            self.notifier = static_cast<ext_idle_notifier_v1*>(
                wl_registry_bind(registry, name, &ext_idle_notifier_v1_interface, 1));
        } else if (std::strcmp(interface, org_kde_kwin_idle_interface.name) == 0) {
            self.kdeIdle = static_cast<org_kde_kwin_idle*>(
                wl_registry_bind(registry, name, &org_kde_kwin_idle_interface, 1));
        }
    }
};

namespace {

using Connection = WaylandIdleNotice::Connection;

// libwayland keeps the pointer to a listener rather than a copy, so these tables must outlive the
// objects they are attached to.
constexpr wl_registry_listener registryListener = {
    .global = Connection::onGlobal,
    .global_remove = [](void*, wl_registry*, uint32_t) {},
};
constexpr ext_idle_notification_v1_listener noticeListener = {
    .idled = [](void* data, ext_idle_notification_v1*) { static_cast<Connection*>(data)->idled(); },
    .resumed = [](void* data, ext_idle_notification_v1*) { static_cast<Connection*>(data)->resumed(); },
};
constexpr org_kde_kwin_idle_timeout_listener kdeListener = {
    .idle = [](void* data, org_kde_kwin_idle_timeout*) { static_cast<Connection*>(data)->idled(); },
    .resumed = [](void* data, org_kde_kwin_idle_timeout*) { static_cast<Connection*>(data)->resumed(); },
};

}  // namespace

WaylandIdleNotice::WaylandIdleNotice(const QByteArray& display)
{
    if (display.isEmpty()) {
        return;
    }
    auto connection = std::make_unique<Connection>();
    Connection& c = *connection;
    c.display = wl_display_connect(display.constData());
    if (c.display == nullptr) {
        return;
    }
    c.registry = wl_display_get_registry(c.display);
    wl_registry_add_listener(c.registry, &registryListener, &c);
    // Returns once the compositor has handled the registry request, so by then onGlobal() has seen
    // the globals present and the members below are filled in or known to be absent.
    wl_display_roundtrip(c.display);
    if (c.seat == nullptr) {
        return;
    }
    // Started before the subscription, because idled() reads it as soon as an event arrives.
    c.clock.start();
    // The standard protocol where the compositor has both.
    if (c.notifier != nullptr) {
        c.notification = ext_idle_notifier_v1_get_idle_notification(c.notifier, noticeMilliseconds, c.seat);
        ext_idle_notification_v1_add_listener(c.notification, &noticeListener, &c);
    } else if (c.kdeIdle != nullptr) {
        c.kdeTimeout = org_kde_kwin_idle_get_idle_timeout(c.kdeIdle, c.seat, noticeMilliseconds);
        org_kde_kwin_idle_timeout_add_listener(c.kdeTimeout, &kdeListener, &c);
    } else {
        return;
    }
    // Sends the subscription and dispatches what has arrived by then, before the notifier takes
    // over.
    wl_display_roundtrip(c.display);
    c.reader = std::make_unique<QSocketNotifier>(wl_display_get_fd(c.display), QSocketNotifier::Read);
    // The reference stays valid after the move below: only the owning pointer moves, and the
    // notifier dies with the Connection.
    QObject::connect(c.reader.get(), &QSocketNotifier::activated, c.reader.get(), [&c] { c.readEvents(); });
    // Reached only when everything worked. Each earlier return destroys the half-built connection
    // and leaves this null, which milliseconds() reports as nothing.
    m_connection = std::move(connection);
}

WaylandIdleNotice::~WaylandIdleNotice() = default;

std::optional<qint64> WaylandIdleNotice::milliseconds()
{
    if (!m_connection) {
        return std::nullopt;
    }
    // What came since the event loop last looked counts too.
    m_connection->readEvents();
    // A connection lost meanwhile gives no value, since an old `idleSince` would otherwise keep
    // growing although the user may be active.
    if (!m_connection->usable()) {
        return std::nullopt;
    }
    // Also the answer during the first second without input, before the notice arrives; the value
    // then jumps from 0 to about 1000.
    if (!m_connection->idleSince) {
        return 0;
    }
    // With `idleSince` at 4000 and the clock at 5500, the seat has been idle for 1500 ms.
    return m_connection->clock.elapsed() - *m_connection->idleSince;
}
