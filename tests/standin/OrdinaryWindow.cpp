/*
 * Connects to a Wayland compositor as a client, shows one small white window, and records keyboard
 * focus and key presses. The constructor does the setup on the calling thread: two roundtrips
 * collect the globals and the keyboard, a buffer is committed to a surface, and only then does a
 * thread take over the event queue. From there on the listeners run on that thread and share only
 * atomics with the accessors. The destructor has to stop and join the thread before it
 * disconnects, because the thread uses the connection until it ends.
 */
#include "OrdinaryWindow.h"

#include <atomic>
#include <cstring>
#include <thread>

#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

struct OrdinaryWindow::Client
{
    // Width and height in pixels. At 4 bytes a pixel, a row takes 256 bytes and the whole buffer
    // 16384.
    static constexpr int side = 64;

    wl_display* display = nullptr;
    wl_registry* registry = nullptr;
    wl_compositor* compositor = nullptr;
    wl_shm* shm = nullptr;
    wl_seat* seat = nullptr;
    wl_keyboard* keyboard = nullptr;
    wl_surface* surface = nullptr;
    wl_buffer* buffer = nullptr;
    bool shown = false;
    // Written by the listeners on the thread and read by callers on theirs, hence atomic; `shown`
    // is not, as it is set before the thread starts.
    std::atomic<int> keys{0};
    std::atomic<bool> focused{false};
    std::atomic<bool> stop{false};
    std::thread thread;

    static const wl_registry_listener registryListener;
    static const wl_seat_listener seatListener;
    static const wl_keyboard_listener keyboardListener;

    // Needs `shm` to be bound already. False means that no shared memory could be had, and
    // `buffer` stays null.
    bool makeBuffer()
    {
        const int stride = side * 4;
        const int bytes = stride * side;
        const int fd = memfd_create("ordinary-window", MFD_CLOEXEC);
        if (fd < 0) {
            return false;
        }
        if (ftruncate(fd, bytes) != 0) {
            close(fd);
            return false;
        }
        if (void* data = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
            data != MAP_FAILED) {
            // 0xff in every byte gives white pixels; the format ignores the fourth byte. If the
            // mapping fails, the buffer is still made and stays zeroed, which is black.
            std::memset(data, 0xff, static_cast<std::size_t>(bytes));
            munmap(data, static_cast<std::size_t>(bytes));
        }
        wl_shm_pool* pool = wl_shm_create_pool(shm, fd, bytes);
        buffer = wl_shm_pool_create_buffer(pool, 0, side, side, stride, WL_SHM_FORMAT_XRGB8888);
        // The buffer keeps the pool's memory alive, and libwayland duplicated the descriptor when
        // it queued the request, so both can go here.
        wl_shm_pool_destroy(pool);
        close(fd);
        return true;
    }

    void run()
    {
        const int fd = wl_display_get_fd(display);
        while (!stop) {
            // Preparing to read fails while events are still queued, so the queue is emptied
            // first.
            while (wl_display_prepare_read(display) != 0) {
                wl_display_dispatch_pending(display);
            }
            wl_display_flush(display);
            pollfd ready{fd, POLLIN, 0};
            // The wait ends after 10 ms at the latest, so that `stop` is noticed. A prepared read
            // must be either carried out or cancelled.
            if (poll(&ready, 1, 10) > 0) {
                wl_display_read_events(display);
            } else {
                wl_display_cancel_read(display);
            }
            if (wl_display_dispatch_pending(display) < 0) {
                return;
            }
        }
    }
};

const wl_registry_listener OrdinaryWindow::Client::registryListener = {
    .global =
        [](void* data, wl_registry* globals, uint32_t name, const char* interface, uint32_t) {
            auto& self = *static_cast<Client*>(data);
            if (std::strcmp(interface, wl_compositor_interface.name) == 0) {
                self.compositor =
                    static_cast<wl_compositor*>(wl_registry_bind(globals, name, &wl_compositor_interface, 4));
            } else if (std::strcmp(interface, wl_shm_interface.name) == 0) {
                self.shm = static_cast<wl_shm*>(wl_registry_bind(globals, name, &wl_shm_interface, 1));
            } else if (std::strcmp(interface, wl_seat_interface.name) == 0 && self.seat == nullptr) {
                // Only the first seat is taken. Its listener is in place before the next
                // roundtrip, which brings the capabilities.
                self.seat = static_cast<wl_seat*>(wl_registry_bind(globals, name, &wl_seat_interface, 5));
                wl_seat_add_listener(self.seat, &seatListener, &self);
            }
        },
    .global_remove = [](void*, wl_registry*, uint32_t) {},
};

const wl_seat_listener OrdinaryWindow::Client::seatListener = {
    .capabilities =
        [](void* data, wl_seat* announcing, uint32_t capabilities) {
            auto& self = *static_cast<Client*>(data);
            // Capabilities can be announced again; the null check keeps a single keyboard, so that
            // no key is counted twice.
            if ((capabilities & WL_SEAT_CAPABILITY_KEYBOARD) != 0 && self.keyboard == nullptr) {
                self.keyboard = wl_seat_get_keyboard(announcing);
                wl_keyboard_add_listener(self.keyboard, &keyboardListener, &self);
            }
        },
    .name = [](void*, wl_seat*, const char*) {},
};

// The keymap's descriptor belongs to the receiver, so it is closed even though the keymap is never
// read.
const wl_keyboard_listener OrdinaryWindow::Client::keyboardListener = {
    .keymap = [](void*, wl_keyboard*, uint32_t, int32_t fd, uint32_t) { close(fd); },
    .enter =
        [](void* data, wl_keyboard*, uint32_t, wl_surface*, wl_array*) {
            static_cast<Client*>(data)->focused = true;
        },
    .leave =
        [](void* data, wl_keyboard*, uint32_t, wl_surface*) { static_cast<Client*>(data)->focused = false; },
    .key =
        [](void* data, wl_keyboard*, uint32_t, uint32_t, uint32_t, uint32_t state) {
            // A struck key arrives as a press and a release; counting the press alone makes it
            // one.
            if (state == WL_KEYBOARD_KEY_STATE_PRESSED) {
                ++static_cast<Client*>(data)->keys;
            }
        },
    .modifiers = [](void*, wl_keyboard*, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) {},
    .repeat_info = [](void*, wl_keyboard*, int32_t, int32_t) {},
};

OrdinaryWindow::OrdinaryWindow(const QByteArray& display)
    : m_client(std::make_unique<Client>())
{
    Client& c = *m_client;
    c.display = wl_display_connect(display.constData());
    if (c.display == nullptr) {
        return;
    }
    c.registry = wl_display_get_registry(c.display);
    wl_registry_add_listener(c.registry, &Client::registryListener, &c);
    // The first roundtrip brings the globals and binds the seat; the second brings the seat's
    // capabilities and with them the keyboard.
    wl_display_roundtrip(c.display);
    wl_display_roundtrip(c.display);
    // Without one of these no thread is started, and ready() stays false.
    if (c.compositor == nullptr || c.shm == nullptr || c.keyboard == nullptr || !c.makeBuffer()) {
        return;
    }
    c.surface = wl_compositor_create_surface(c.compositor);
    wl_surface_attach(c.surface, c.buffer, 0, 0);
    wl_surface_damage_buffer(c.surface, 0, 0, Client::side, Client::side);
    wl_surface_commit(c.surface);
    c.shown = wl_display_roundtrip(c.display) >= 0;
    c.thread = std::thread([&c] { c.run(); });
}

OrdinaryWindow::~OrdinaryWindow()
{
    Client& c = *m_client;
    c.stop = true;
    if (c.thread.joinable()) {
        c.thread.join();
    }
    if (c.display != nullptr) {
        // The connection's end takes every object with it.
        wl_display_disconnect(c.display);
    }
}

bool OrdinaryWindow::ready() const
{
    return m_client->shown;
}

int OrdinaryWindow::keys() const
{
    return m_client->keys;
}

bool OrdinaryWindow::focused() const
{
    return m_client->focused;
}
