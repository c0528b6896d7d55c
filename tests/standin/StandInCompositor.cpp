#include "StandInCompositor.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <linux/input-event-codes.h>
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-server.h>
#include <xkbcommon/xkbcommon.h>

#include "ext-session-lock-v1-server.h"

struct StandInCompositor::State
{
    struct Lock;
    struct LockSurface;

    struct Output
    {
        State* state = nullptr;
        int index = 0;
        OutputShape shape;
        wl_global* global = nullptr;
    };

    struct Surface
    {
        State* state = nullptr;
        wl_resource* resource = nullptr;
        wl_resource* pending = nullptr;
        int pendingScale = 1;
        /// Damage in buffer pixels since the last commit; damage in surface coordinates counts as whole.
        QRegion pendingDamage;
        bool pendingWholeDamage = false;
        std::vector<wl_resource*> frames;
        LockSurface* lock = nullptr;
    };

    struct LockSurface
    {
        State* state = nullptr;
        wl_resource* resource = nullptr;
        Lock* lock = nullptr;
        Surface* surface = nullptr;
        int output = 0;
        QImage shown;
        int scale = 1;
        QRegion damage;
    };

    struct Lock
    {
        State* state = nullptr;
        wl_resource* resource = nullptr;
        bool lockedSent = false;
        std::vector<LockSurface*> surfaces;
    };

    std::mutex mutex;
    wl_display* display = nullptr;
    wl_event_loop* loop = nullptr;
    QTemporaryDir folder;
    QByteArray socket;
    std::thread thread;
    std::atomic<bool> stop{false};

    std::vector<std::unique_ptr<Output>> outputs;
    std::vector<wl_resource*> keyboards;
    std::vector<wl_resource*> pointers;
    wl_resource* keyboardFocus = nullptr;
    wl_resource* pointerFocus = nullptr;
    /// The lock holding the session, and whether the session is locked (it stays so when its client dies).
    Lock* active = nullptr;
    bool sessionLocked = false;
    QStringList errors;
    uint32_t serial = 0;
    uint32_t time = 0;

    xkb_context* xkb = nullptr;
    xkb_keymap* keymap = nullptr;
    std::string keymapText;

    void protocolError(wl_resource* resource, const char* what)
    {
        errors.push_back(QString::fromLatin1(what));
        wl_resource_post_error(resource, 0, "%s", what);
    }

    static State& of(wl_resource* resource)
    {
        return *static_cast<State*>(wl_resource_get_user_data(resource));
    }

    // --- compositor and surfaces ----------------------------------------------------------------------

    static void surfaceCommit(wl_client*, wl_resource* resource)
    {
        auto& surface = *static_cast<Surface*>(wl_resource_get_user_data(resource));
        State& state = *surface.state;
        if (surface.pending != nullptr) {
            if (wl_shm_buffer* buffer = wl_shm_buffer_get(surface.pending)) {
                wl_shm_buffer_begin_access(buffer);
                const QImage picture(static_cast<const uchar*>(wl_shm_buffer_get_data(buffer)),
                                     wl_shm_buffer_get_width(buffer),
                                     wl_shm_buffer_get_height(buffer),
                                     wl_shm_buffer_get_stride(buffer),
                                     QImage::Format_RGB32);
                // Like a compositor, only the damaged part of the buffer is taken into what it shows.
                const QRect whole = picture.rect();
                LockSurface* lock = surface.lock;
                const bool full = lock == nullptr || lock->shown.size() != picture.size()
                                  || surface.pendingWholeDamage || lock->scale != surface.pendingScale;
                const QRegion damage = full ? QRegion(whole) : surface.pendingDamage & whole;
                if (lock != nullptr) {
                    if (full) {
                        lock->shown = picture.copy();
                    } else {
                        for (const QRect& rect : damage) {
                            for (int y = rect.top(); y <= rect.bottom(); ++y) {
                                std::memcpy(lock->shown.scanLine(y) + rect.left() * 4,
                                            picture.constScanLine(y) + rect.left() * 4,
                                            static_cast<std::size_t>(rect.width()) * 4);
                            }
                        }
                    }
                    lock->damage = damage;
                    lock->scale = surface.pendingScale;
                }
                wl_shm_buffer_end_access(buffer);
            }
            wl_buffer_send_release(surface.pending);
            surface.pending = nullptr;
            surface.pendingDamage = QRegion();
            surface.pendingWholeDamage = false;
        }
        for (wl_resource* frame : surface.frames) {
            wl_callback_send_done(frame, ++state.time);
            wl_resource_destroy(frame);
        }
        surface.frames.clear();
        if (surface.lock != nullptr) {
            state.checkLocked(*surface.lock->lock);
        }
    }

    static const struct wl_surface_interface surfaceImplementation;

    static const struct wl_region_interface regionImplementation;

    static const struct wl_compositor_interface compositorImplementation;

    // --- outputs and seat -----------------------------------------------------------------------------

    static const struct wl_output_interface outputImplementation;

    static void bindOutput(wl_client* client, void* data, uint32_t version, uint32_t id)
    {
        auto& output = *static_cast<Output*>(data);
        wl_resource* resource =
            wl_resource_create(client, &wl_output_interface, static_cast<int>(version), id);
        wl_resource_set_implementation(resource, &outputImplementation, &output, nullptr);
        const QSize pixels = output.shape.size * output.shape.scale;
        wl_output_send_geometry(
            resource, 0, 0, 300, 200, WL_OUTPUT_SUBPIXEL_UNKNOWN, "Stand-in", "Output", 0);
        wl_output_send_mode(resource,
                            WL_OUTPUT_MODE_CURRENT | WL_OUTPUT_MODE_PREFERRED,
                            pixels.width(),
                            pixels.height(),
                            60000);
        if (version >= 2) {
            wl_output_send_scale(resource, output.shape.scale);
            wl_output_send_done(resource);
        }
    }

    static const struct wl_keyboard_interface keyboardImplementation;

    static const struct wl_pointer_interface pointerImplementation;

    static void forget(std::vector<wl_resource*>& list, wl_resource* gone)
    {
        list.erase(std::remove(list.begin(), list.end(), gone), list.end());
    }

    static const struct wl_seat_interface seatImplementation;

    static void bindSeat(wl_client* client, void* data, uint32_t version, uint32_t id)
    {
        wl_resource* resource = wl_resource_create(client, &wl_seat_interface, static_cast<int>(version), id);
        wl_resource_set_implementation(resource, &seatImplementation, data, nullptr);
        wl_seat_send_capabilities(resource, WL_SEAT_CAPABILITY_KEYBOARD | WL_SEAT_CAPABILITY_POINTER);
    }

    void sendKeymap(wl_resource* keyboard)
    {
        const int fd = memfd_create("stand-in-keymap", MFD_CLOEXEC);
        const std::size_t size = keymapText.size() + 1;
        if (fd < 0 || ftruncate(fd, static_cast<off_t>(size)) != 0) {
            return;
        }
        void* data = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (data != MAP_FAILED) {
            std::memcpy(data, keymapText.c_str(), size);
            munmap(data, size);
            wl_keyboard_send_keymap(
                keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd, static_cast<uint32_t>(size));
        }
        close(fd);
        if (wl_resource_get_version(keyboard) >= 4) {
            wl_keyboard_send_repeat_info(keyboard, 25, 600);
        }
    }

    // --- the session lock -----------------------------------------------------------------------------

    /// "locked" goes once every output shows a lock surface of this lock.
    void checkLocked(Lock& lock)
    {
        if (lock.lockedSent || active != &lock) {
            return;
        }
        for (const std::unique_ptr<Output>& output : outputs) {
            const bool shown =
                std::any_of(lock.surfaces.begin(), lock.surfaces.end(), [&output](LockSurface* s) {
                    return s->output == output->index && !s->shown.isNull();
                });
            if (!shown) {
                return;
            }
        }
        lock.lockedSent = true;
        sessionLocked = true;
        ext_session_lock_v1_send_locked(lock.resource);
    }

    static const struct ext_session_lock_surface_v1_interface lockSurfaceImplementation;

    static void getLockSurface(
        wl_client* client, wl_resource* resource, uint32_t id, wl_resource* surface, wl_resource* output)
    {
        auto& lock = *static_cast<Lock*>(wl_resource_get_user_data(resource));
        State& state = *lock.state;
        auto* made = new LockSurface;
        made->state = &state;
        made->lock = &lock;
        made->surface = static_cast<Surface*>(wl_resource_get_user_data(surface));
        const auto& place = *static_cast<Output*>(wl_resource_get_user_data(output));
        made->output = place.index;
        made->surface->lock = made;
        made->resource = wl_resource_create(client, &ext_session_lock_surface_v1_interface, 1, id);
        wl_resource_set_implementation(
            made->resource, &lockSurfaceImplementation, made, [](wl_resource* gone) {
                auto* dead = static_cast<LockSurface*>(wl_resource_get_user_data(gone));
                if (dead->surface != nullptr) {
                    dead->surface->lock = nullptr;
                }
                if (dead->lock != nullptr) {
                    forgetSurface(*dead->lock, dead);
                }
                delete dead;
            });
        lock.surfaces.push_back(made);
        ext_session_lock_surface_v1_send_configure(made->resource,
                                                   ++state.serial,
                                                   static_cast<uint32_t>(place.shape.size.width()),
                                                   static_cast<uint32_t>(place.shape.size.height()));
    }

    static void forgetSurface(Lock& lock, LockSurface* gone)
    {
        lock.surfaces.erase(std::remove(lock.surfaces.begin(), lock.surfaces.end(), gone),
                            lock.surfaces.end());
    }

    static const struct ext_session_lock_v1_interface lockImplementation;

    static const struct ext_session_lock_manager_v1_interface managerImplementation;

    static void bindGlobal(wl_client* client,
                           void* data,
                           uint32_t version,
                           uint32_t id,
                           const wl_interface& kind,
                           const void* implementation)
    {
        wl_resource* resource = wl_resource_create(client, &kind, static_cast<int>(version), id);
        wl_resource_set_implementation(resource, implementation, data, nullptr);
    }

    // --- input sent by the test -----------------------------------------------------------------------

    LockSurface* lockSurfaceOn(int index) const
    {
        if (active == nullptr) {
            return nullptr;
        }
        for (LockSurface* surface : active->surfaces) {
            if (surface->output == index && surface->surface != nullptr) {
                return surface;
            }
        }
        return nullptr;
    }

    void focusKeyboard()
    {
        LockSurface* target = lockSurfaceOn(0);
        if (target == nullptr || keyboardFocus == target->surface->resource) {
            return;
        }
        keyboardFocus = target->surface->resource;
        wl_array keys;
        wl_array_init(&keys);
        for (wl_resource* keyboard : keyboards) {
            if (wl_resource_get_client(keyboard) == wl_resource_get_client(keyboardFocus)) {
                wl_keyboard_send_enter(keyboard, ++serial, keyboardFocus, &keys);
            }
        }
        wl_array_release(&keys);
    }

    uint32_t modifierMask(const char* name) const { return 1U << xkb_keymap_mod_get_index(keymap, name); }

    /// The key and level that give `symbol` on the keymap; 0 when none does.
    std::pair<xkb_keycode_t, bool> keyFor(xkb_keysym_t symbol) const
    {
        for (xkb_keycode_t code = xkb_keymap_min_keycode(keymap); code <= xkb_keymap_max_keycode(keymap);
             ++code) {
            for (xkb_level_index_t level = 0; level < 2; ++level) {
                const xkb_keysym_t* symbols = nullptr;
                if (xkb_keymap_key_get_syms_by_level(keymap, code, 0, level, &symbols) > 0
                    && symbols[0] == symbol) {
                    return {code, level == 1};
                }
            }
        }
        return {0, false};
    }

    void strike(xkb_keycode_t code, uint32_t modifiers)
    {
        focusKeyboard();
        if (keyboardFocus == nullptr || code == 0) {
            return;
        }
        for (wl_resource* keyboard : keyboards) {
            if (wl_resource_get_client(keyboard) != wl_resource_get_client(keyboardFocus)) {
                continue;
            }
            wl_keyboard_send_modifiers(keyboard, ++serial, modifiers, 0, 0, 0);
            wl_keyboard_send_key(keyboard, ++serial, ++time, code - 8, WL_KEYBOARD_KEY_STATE_PRESSED);
            wl_keyboard_send_key(keyboard, ++serial, ++time, code - 8, WL_KEYBOARD_KEY_STATE_RELEASED);
            wl_keyboard_send_modifiers(keyboard, ++serial, 0, 0, 0, 0);
        }
    }

    void run()
    {
        const int fd = wl_event_loop_get_fd(loop);
        while (!stop) {
            {
                const std::lock_guard<std::mutex> hold(mutex);
                wl_event_loop_dispatch(loop, 0);
                wl_display_flush_clients(display);
            }
            pollfd ready{fd, POLLIN, 0};
            poll(&ready, 1, 10);
        }
    }
};

const struct wl_surface_interface StandInCompositor::State::surfaceImplementation = {
    .destroy = [](wl_client*, wl_resource* resource) { wl_resource_destroy(resource); },
    .attach =
        [](wl_client*, wl_resource* resource, wl_resource* buffer, int32_t, int32_t) {
            static_cast<Surface*>(wl_resource_get_user_data(resource))->pending = buffer;
        },
    .damage =
        [](wl_client*, wl_resource* resource, int32_t, int32_t, int32_t, int32_t) {
            static_cast<Surface*>(wl_resource_get_user_data(resource))->pendingWholeDamage = true;
        },
    .frame =
        [](wl_client* client, wl_resource* resource, uint32_t id) {
            wl_resource* frame = wl_resource_create(client, &wl_callback_interface, 1, id);
            static_cast<Surface*>(wl_resource_get_user_data(resource))->frames.push_back(frame);
        },
    .set_opaque_region = [](wl_client*, wl_resource*, wl_resource*) {},
    .set_input_region = [](wl_client*, wl_resource*, wl_resource*) {},
    .commit = surfaceCommit,
    .set_buffer_transform = [](wl_client*, wl_resource*, int32_t) {},
    .set_buffer_scale =
        [](wl_client*, wl_resource* resource, int32_t scale) {
            static_cast<Surface*>(wl_resource_get_user_data(resource))->pendingScale = scale;
        },
    .damage_buffer =
        [](wl_client*, wl_resource* resource, int32_t x, int32_t y, int32_t width, int32_t height) {
            static_cast<Surface*>(wl_resource_get_user_data(resource))->pendingDamage +=
                QRect(x, y, width, height);
        },
    .offset = [](wl_client*, wl_resource*, int32_t, int32_t) {},
};

const struct wl_region_interface StandInCompositor::State::regionImplementation = {
    .destroy = [](wl_client*, wl_resource* resource) { wl_resource_destroy(resource); },
    .add = [](wl_client*, wl_resource*, int32_t, int32_t, int32_t, int32_t) {},
    .subtract = [](wl_client*, wl_resource*, int32_t, int32_t, int32_t, int32_t) {},
};

const struct wl_compositor_interface StandInCompositor::State::compositorImplementation = {
    .create_surface =
        [](wl_client* client, wl_resource* resource, uint32_t id) {
            State& state = of(resource);
            auto* surface = new Surface;
            surface->state = &state;
            surface->resource =
                wl_resource_create(client, &wl_surface_interface, wl_resource_get_version(resource), id);
            wl_resource_set_implementation(
                surface->resource, &surfaceImplementation, surface, [](wl_resource* gone) {
                    auto* dead = static_cast<Surface*>(wl_resource_get_user_data(gone));
                    if (dead->lock != nullptr) {
                        dead->lock->surface = nullptr;
                    }
                    if (dead->state->keyboardFocus == gone) {
                        dead->state->keyboardFocus = nullptr;
                    }
                    if (dead->state->pointerFocus == gone) {
                        dead->state->pointerFocus = nullptr;
                    }
                    delete dead;
                });
        },
    .create_region =
        [](wl_client* client, wl_resource*, uint32_t id) {
            wl_resource* region = wl_resource_create(client, &wl_region_interface, 1, id);
            wl_resource_set_implementation(region, &regionImplementation, nullptr, nullptr);
        },
};

const struct wl_output_interface StandInCompositor::State::outputImplementation = {
    .release = [](wl_client*, wl_resource* resource) { wl_resource_destroy(resource); },
};

const struct wl_keyboard_interface StandInCompositor::State::keyboardImplementation = {
    .release = [](wl_client*, wl_resource* resource) { wl_resource_destroy(resource); },
};

const struct wl_pointer_interface StandInCompositor::State::pointerImplementation = {
    .set_cursor = [](wl_client*, wl_resource*, uint32_t, wl_resource*, int32_t, int32_t) {},
    .release = [](wl_client*, wl_resource* resource) { wl_resource_destroy(resource); },
};

const struct wl_seat_interface StandInCompositor::State::seatImplementation = {
    .get_pointer =
        [](wl_client* client, wl_resource* resource, uint32_t id) {
            State& state = of(resource);
            wl_resource* pointer =
                wl_resource_create(client, &wl_pointer_interface, wl_resource_get_version(resource), id);
            wl_resource_set_implementation(pointer, &pointerImplementation, &state, [](wl_resource* gone) {
                forget(of(gone).pointers, gone);
            });
            state.pointers.push_back(pointer);
        },
    .get_keyboard =
        [](wl_client* client, wl_resource* resource, uint32_t id) {
            State& state = of(resource);
            wl_resource* keyboard =
                wl_resource_create(client, &wl_keyboard_interface, wl_resource_get_version(resource), id);
            wl_resource_set_implementation(keyboard, &keyboardImplementation, &state, [](wl_resource* gone) {
                forget(of(gone).keyboards, gone);
            });
            state.keyboards.push_back(keyboard);
            state.sendKeymap(keyboard);
        },
    .get_touch = [](wl_client*, wl_resource*, uint32_t) {},
    .release = [](wl_client*, wl_resource* resource) { wl_resource_destroy(resource); },
};

const struct ext_session_lock_surface_v1_interface StandInCompositor::State::lockSurfaceImplementation = {
    .destroy = [](wl_client*, wl_resource* resource) { wl_resource_destroy(resource); },
    .ack_configure = [](wl_client*, wl_resource*, uint32_t) {},
};

const struct ext_session_lock_v1_interface StandInCompositor::State::lockImplementation = {
    .destroy =
        [](wl_client*, wl_resource* resource) {
            auto& lock = *static_cast<Lock*>(wl_resource_get_user_data(resource));
            if (lock.lockedSent && lock.state->active == &lock) {
                lock.state->protocolError(resource, "destroy after locked");
                return;
            }
            wl_resource_destroy(resource);
        },
    .get_lock_surface = getLockSurface,
    .unlock_and_destroy =
        [](wl_client*, wl_resource* resource) {
            auto& lock = *static_cast<Lock*>(wl_resource_get_user_data(resource));
            if (!lock.lockedSent) {
                lock.state->protocolError(resource, "unlock before locked");
                return;
            }
            lock.state->sessionLocked = false;
            lock.state->active = nullptr;
            wl_resource_destroy(resource);
        },
};

const struct ext_session_lock_manager_v1_interface StandInCompositor::State::managerImplementation = {
    .destroy = [](wl_client*, wl_resource* resource) { wl_resource_destroy(resource); },
    .lock =
        [](wl_client* client, wl_resource* resource, uint32_t id) {
            State& state = of(resource);
            auto* lock = new Lock;
            lock->state = &state;
            lock->resource = wl_resource_create(client, &ext_session_lock_v1_interface, 1, id);
            wl_resource_set_implementation(lock->resource, &lockImplementation, lock, [](wl_resource* gone) {
                auto* dead = static_cast<Lock*>(wl_resource_get_user_data(gone));
                if (dead->state->active == dead) {
                    // A client that dies holding the lock leaves the session locked for the next one.
                    dead->state->active = nullptr;
                }
                for (LockSurface* surface : dead->surfaces) {
                    surface->lock = nullptr;
                }
                delete dead;
            });
            if (state.active != nullptr) {
                ext_session_lock_v1_send_finished(lock->resource);
            } else {
                state.active = lock;
            }
        },
};

StandInCompositor::StandInCompositor(std::vector<OutputShape> outputs)
    : m_state(std::make_unique<State>())
{
    State& state = *m_state;
    state.xkb = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    const xkb_rule_names names{"evdev", "pc105", "us", "", ""};
    state.keymap = xkb_keymap_new_from_names(state.xkb, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (state.keymap != nullptr) {
        char* text = xkb_keymap_get_as_string(state.keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
        state.keymapText = text;
        free(text);
    }
    state.display = wl_display_create();
    state.loop = wl_display_get_event_loop(state.display);
    const QByteArray path = QFile::encodeName(state.folder.filePath(QStringLiteral("wayland-stand-in")));
    if (state.keymap == nullptr || wl_display_add_socket(state.display, path.constData()) != 0) {
        return;
    }
    state.socket = path;
    wl_display_init_shm(state.display);
    wl_global_create(
        state.display,
        &wl_compositor_interface,
        4,
        &state,
        [](wl_client* client, void* data, uint32_t version, uint32_t id) {
            State::bindGlobal(
                client, data, version, id, wl_compositor_interface, &State::compositorImplementation);
        });
    wl_global_create(state.display, &wl_seat_interface, 5, &state, State::bindSeat);
    wl_global_create(state.display,
                     &ext_session_lock_manager_v1_interface,
                     1,
                     &state,
                     [](wl_client* client, void* data, uint32_t version, uint32_t id) {
                         State::bindGlobal(client,
                                           data,
                                           version,
                                           id,
                                           ext_session_lock_manager_v1_interface,
                                           &State::managerImplementation);
                     });
    for (const OutputShape& wanted : outputs) {
        auto output = std::make_unique<State::Output>();
        output->state = &state;
        output->index = static_cast<int>(state.outputs.size());
        output->shape = wanted;
        output->global =
            wl_global_create(state.display, &wl_output_interface, 2, output.get(), State::bindOutput);
        state.outputs.push_back(std::move(output));
    }
    state.thread = std::thread([&state] { state.run(); });
}

StandInCompositor::~StandInCompositor()
{
    State& state = *m_state;
    state.stop = true;
    if (state.thread.joinable()) {
        state.thread.join();
    }
    if (state.display != nullptr) {
        wl_display_destroy_clients(state.display);
        wl_display_destroy(state.display);
    }
    if (state.keymap != nullptr) {
        xkb_keymap_unref(state.keymap);
    }
    if (state.xkb != nullptr) {
        xkb_context_unref(state.xkb);
    }
}

QByteArray StandInCompositor::socket() const
{
    return m_state->socket;
}

bool StandInCompositor::locked() const
{
    const std::lock_guard<std::mutex> hold(m_state->mutex);
    return m_state->sessionLocked;
}

int StandInCompositor::lockSurfaces() const
{
    const std::lock_guard<std::mutex> hold(m_state->mutex);
    return m_state->active == nullptr ? 0 : static_cast<int>(m_state->active->surfaces.size());
}

QRegion StandInCompositor::lastDamage(int index) const
{
    const std::lock_guard<std::mutex> hold(m_state->mutex);
    const State::LockSurface* surface = m_state->lockSurfaceOn(index);
    return surface == nullptr ? QRegion() : surface->damage;
}

QImage StandInCompositor::shown(int index) const
{
    const std::lock_guard<std::mutex> hold(m_state->mutex);
    const State::LockSurface* surface = m_state->lockSurfaceOn(index);
    return surface == nullptr ? QImage() : surface->shown;
}

int StandInCompositor::shownScale(int index) const
{
    const std::lock_guard<std::mutex> hold(m_state->mutex);
    const State::LockSurface* surface = m_state->lockSurfaceOn(index);
    return surface == nullptr ? 0 : surface->scale;
}

QStringList StandInCompositor::protocolErrors() const
{
    const std::lock_guard<std::mutex> hold(m_state->mutex);
    return m_state->errors;
}

void StandInCompositor::type(const QString& text)
{
    State& state = *m_state;
    const std::lock_guard<std::mutex> hold(state.mutex);
    for (const QChar character : text) {
        const auto [code, shift] = state.keyFor(xkb_utf32_to_keysym(character.unicode()));
        state.strike(code, shift ? state.modifierMask(XKB_MOD_NAME_SHIFT) : 0);
    }
    wl_display_flush_clients(state.display);
}

void StandInCompositor::key(const char* name, bool control, bool shift)
{
    State& state = *m_state;
    const std::lock_guard<std::mutex> hold(state.mutex);
    const auto [code, level] = state.keyFor(xkb_keysym_from_name(name, XKB_KEYSYM_NO_FLAGS));
    uint32_t modifiers = 0;
    if (control) {
        modifiers |= state.modifierMask(XKB_MOD_NAME_CTRL);
    }
    if (shift || level) {
        modifiers |= state.modifierMask(XKB_MOD_NAME_SHIFT);
    }
    state.strike(code, modifiers);
    wl_display_flush_clients(state.display);
}

void StandInCompositor::click(int index, QPoint at)
{
    State& state = *m_state;
    const std::lock_guard<std::mutex> hold(state.mutex);
    State::LockSurface* target = state.lockSurfaceOn(index);
    if (target == nullptr) {
        return;
    }
    wl_resource* surface = target->surface->resource;
    const wl_fixed_t x = wl_fixed_from_int(at.x());
    const wl_fixed_t y = wl_fixed_from_int(at.y());
    for (wl_resource* pointer : state.pointers) {
        if (wl_resource_get_client(pointer) != wl_resource_get_client(surface)) {
            continue;
        }
        const bool frames = wl_resource_get_version(pointer) >= 5;
        if (state.pointerFocus != surface) {
            wl_pointer_send_enter(pointer, ++state.serial, surface, x, y);
        }
        wl_pointer_send_motion(pointer, ++state.time, x, y);
        if (frames) {
            wl_pointer_send_frame(pointer);
        }
        for (const uint32_t pressed : {WL_POINTER_BUTTON_STATE_PRESSED, WL_POINTER_BUTTON_STATE_RELEASED}) {
            wl_pointer_send_button(pointer, ++state.serial, ++state.time, BTN_LEFT, pressed);
            if (frames) {
                wl_pointer_send_frame(pointer);
            }
        }
    }
    state.pointerFocus = surface;
    wl_display_flush_clients(state.display);
}
