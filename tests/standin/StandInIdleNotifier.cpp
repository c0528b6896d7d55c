#include "StandInIdleNotifier.h"

#include <algorithm>
#include <vector>

#include <wayland-server.h>

#include "StandInCompositor.h"
#include "ext-idle-notify-v1-server.h"
#include "idle-server.h"

struct StandInIdleNotifier::State
{
    Protocol protocol = Protocol::standard;
    wl_global* global = nullptr;
    bool idle = false;
    std::vector<wl_resource*> notifications;

    // Expects a notification created for the current `protocol`, since each protocol has its own
    // event functions.
    void send(wl_resource* notification, bool idled) const
    {
        if (protocol == Protocol::standard) {
            idled ? ext_idle_notification_v1_send_idled(notification)
                  : ext_idle_notification_v1_send_resumed(notification);
        } else {
            idled ? org_kde_kwin_idle_timeout_send_idle(notification)
                  : org_kde_kwin_idle_timeout_send_resumed(notification);
        }
    }

    /// A new notification starts not idle; on a seat already left alone it becomes idle at once.
    void add(wl_client* client, const wl_interface& kind, const void* implementation, uint32_t id)
    {
        wl_resource* resource = wl_resource_create(client, &kind, 1, id);
        // libwayland runs this on any destruction of the resource, whether by the client's request
        // or its disconnection, so the list never keeps a freed pointer for `setIdle` to send to.
        wl_resource_set_implementation(resource, implementation, this, [](wl_resource* gone) {
            auto& self = *static_cast<State*>(wl_resource_get_user_data(gone));
            self.notifications.erase(std::remove(self.notifications.begin(), self.notifications.end(), gone),
                                     self.notifications.end());
        });
        notifications.push_back(resource);
        if (idle) {
            send(resource, true);
        }
    }

    // libwayland keeps pointers to these tables instead of copying them. Being static, they still
    // serve notifications that outlive the `State`.
    static const struct ext_idle_notification_v1_interface notificationImplementation;
    static const struct ext_idle_notifier_v1_interface notifierImplementation;
    static const struct org_kde_kwin_idle_timeout_interface kdeTimeoutImplementation;
    static const struct org_kde_kwin_idle_interface kdeIdleImplementation;
};

const struct ext_idle_notification_v1_interface StandInIdleNotifier::State::notificationImplementation = {
    .destroy = [](wl_client*, wl_resource* resource) { wl_resource_destroy(resource); },
};

const struct ext_idle_notifier_v1_interface StandInIdleNotifier::State::notifierImplementation = {
    .destroy = [](wl_client*, wl_resource* resource) { wl_resource_destroy(resource); },
    .get_idle_notification =
        [](wl_client* client, wl_resource* resource, uint32_t id, uint32_t, wl_resource* seat) {
            // The seat is only checked for null: one idle flag covers all seats. The error is
            // fatal to the client, but the handler goes on running, hence the return.
            if (seat == nullptr) {
                wl_client_post_implementation_error(client, "an idle notification needs a seat");
                return;
            }
            auto& self = *static_cast<State*>(wl_resource_get_user_data(resource));
            self.add(client, ext_idle_notification_v1_interface, &notificationImplementation, id);
        },
};

// Simulated activity is accepted and changes nothing; only `setIdle` ends idleness.
const struct org_kde_kwin_idle_timeout_interface StandInIdleNotifier::State::kdeTimeoutImplementation = {
    .release = [](wl_client*, wl_resource* resource) { wl_resource_destroy(resource); },
    .simulate_user_activity = [](wl_client*, wl_resource*) {},
};

const struct org_kde_kwin_idle_interface StandInIdleNotifier::State::kdeIdleImplementation = {
    .get_idle_timeout =
        [](wl_client* client, wl_resource* resource, uint32_t id, wl_resource* seat, uint32_t) {
            // Here the seat comes before the timeout, the reverse of the ext request.
            if (seat == nullptr) {
                wl_client_post_implementation_error(client, "an idle timeout needs a seat");
                return;
            }
            auto& self = *static_cast<State*>(wl_resource_get_user_data(resource));
            self.add(client, org_kde_kwin_idle_timeout_interface, &kdeTimeoutImplementation, id);
        },
};

StandInIdleNotifier::StandInIdleNotifier(StandInCompositor& compositor, Protocol protocol)
    : m_compositor(compositor)
    , m_state(std::make_unique<State>())
{
    // Set before the global exists, because `bind` reads it to choose the interface and the
    // request table.
    m_state->protocol = protocol;
    m_compositor.withDisplay([this](wl_display* display) {
        // Captures nothing, so that it converts to the plain function pointer libwayland takes;
        // the state arrives through `data`.
        const auto bind = [](wl_client* client, void* data, uint32_t, uint32_t id) {
            auto& self = *static_cast<State*>(data);
            const bool standard = self.protocol == Protocol::standard;
            wl_resource* resource = wl_resource_create(
                client, standard ? &ext_idle_notifier_v1_interface : &org_kde_kwin_idle_interface, 1, id);
            wl_resource_set_implementation(resource,
                                           standard ? static_cast<const void*>(&State::notifierImplementation)
                                                    : static_cast<const void*>(&State::kdeIdleImplementation),
                                           data,
                                           nullptr);
        };
        m_state->global =
            wl_global_create(display,
                             m_state->protocol == Protocol::standard ? &ext_idle_notifier_v1_interface
                                                                     : &org_kde_kwin_idle_interface,
                             1,
                             m_state.get(),
                             bind);
    });
}

StandInIdleNotifier::~StandInIdleNotifier()
{
    m_compositor.withDisplay([this](wl_display*) {
        // The notifications outlive the global: they no longer point back here.
        for (wl_resource* notification : m_state->notifications) {
            // A notification destroyed later would otherwise run the list-erasing callback on a
            // `State` that is gone.
            wl_resource_set_destructor(notification, nullptr);
            wl_resource_set_user_data(notification, nullptr);
        }
        if (m_state->global != nullptr) {
            wl_global_destroy(m_state->global);
        }
    });
}

void StandInIdleNotifier::setIdle(bool idle)
{
    m_compositor.withDisplay([this, idle](wl_display* display) {
        // Only changes are announced: two calls with true send one idled event, and a first call
        // with false sends nothing.
        if (m_state->idle == idle) {
            return;
        }
        m_state->idle = idle;
        for (wl_resource* notification : m_state->notifications) {
            m_state->send(notification, idle);
        }
        // Sent events wait in each client's buffer; this writes them out without waiting for the
        // compositor's loop to do it.
        wl_display_flush_clients(display);
    });
}

int StandInIdleNotifier::notifications() const
{
    // Filled by reference inside the callback, which relies on `withDisplay` finishing the work
    // before it returns.
    int count = 0;
    m_compositor.withDisplay(
        [this, &count](wl_display*) { count = static_cast<int>(m_state->notifications.size()); });
    return count;
}
