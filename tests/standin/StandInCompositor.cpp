/*
 * Runs a small Wayland compositor on its own thread, with a private socket, keyboard, pointer,
 * shared-memory buffers and the ext-session-lock-v1 protocol, and records what its clients do
 * wrong. Requests arrive in static callbacks, which find their object through the resource's user
 * data; commits fill the lock surfaces, lead to "locked" and move the keyboard focus. The public
 * methods play the world outside the client: outputs, keys, clicks and a rival locker. One mutex
 * covers both sides: the thread holds it while it dispatches, the public methods while they read
 * or change the state, except socket(), whose value is settled in the constructor.
 */
#include "StandInCompositor.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include <QFile>
#include <QTemporaryDir>

#include <linux/input-event-codes.h>
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-server.h>
#include <xkbcommon/xkbcommon.h>

#include "ext-session-lock-v1-server.h"

// All the state, and the callbacks that work on it. Callbacks run with `mutex` already held by
// run(), or in the destructor after the thread has ended, so they must not lock it: it is not
// recursive.
struct StandInCompositor::State
{
    struct Lock;
    struct LockSurface;

    // An output keeps its entry after removal, so `index` is its place in `outputs` for good, and
    // resources bound to it still have valid user data.
    struct Output
    {
        State* state = nullptr;
        int index = 0;
        OutputShape shape;
        wl_global* global = nullptr;
        bool removed = false;
        // One for each bind, as a client may bind the output more than once; the resource's
        // destroy handler takes it out again.
        std::vector<wl_resource*> resources;
    };

    // Belongs to its wl_surface resource, whose destroy handler deletes it. Requests gather in the
    // pending fields, and surfaceCommit applies them together.
    struct Surface
    {
        State* state = nullptr;
        wl_resource* resource = nullptr;
        /// What the last `attach` named, and whether one came since the last commit.
        wl_resource* pending = nullptr;
        // Tells "attached null", which takes the buffer away, from "nothing attached", which
        // leaves it: `pending` is null in both cases.
        bool attached = false;
        /// A buffer was committed and none was taken away since.
        bool hasBuffer = false;
        // A commit does not reset this, unlike the rest of the pending state, so a scale holds
        // until the client sets another.
        int pendingScale = 1;
        /// Damage in buffer pixels since the last commit; damage in surface coordinates counts as whole.
        QRegion pendingDamage;
        bool pendingWholeDamage = false;
        std::vector<wl_resource*> frames;
        LockSurface* lock = nullptr;
        /// Once given a buffer without a lock role, the surface is an ordinary program's window.
        bool window = false;
    };

    // The size is kept with its serial because a client may acknowledge an older configure than
    // the latest, and is then held to that older size.
    struct Configure
    {
        uint32_t serial = 0;
        QSize size;
    };

    // The lock role of a surface, deleted with its own resource. `lock` and `surface` turn null
    // when those objects go first, so both need a check before use.
    struct LockSurface
    {
        State* state = nullptr;
        wl_resource* resource = nullptr;
        Lock* lock = nullptr;
        Surface* surface = nullptr;
        int output = 0;
        // A copy of the pixels, since the client may redraw its buffer once it is released. It is
        // null until the first buffer, which is how checkLocked tells that nothing is shown yet.
        QImage shown;
        int scale = 1;
        // In buffer pixels, from the last commit that brought a shared-memory buffer; the whole
        // picture if that commit replaced everything.
        QRegion damage;
        /// Configures sent and not yet acknowledged, oldest first.
        std::vector<Configure> unacknowledged;
        bool acknowledged = false;
        QSize acknowledgedSize;
        /// The next commit answers an acknowledged configure: its buffer must have that size.
        bool sizeDue = false;
    };

    // One lock request of a client, whether granted or refused. It is deleted with its resource
    // and does not own the lock surfaces, which may outlive it.
    struct Lock
    {
        State* state = nullptr;
        wl_resource* resource = nullptr;
        bool lockedSent = false;
        std::vector<LockSurface*> surfaces;
    };

    /// A buffer the compositor keeps reading, and what it held when committed.
    struct HeldBuffer
    {
        /// Told when the client destroys the buffer; its first member, so that it leads back here.
        struct Listener
        {
            wl_listener listener{};
            HeldBuffer* owner = nullptr;
        };

        State* state = nullptr;
        wl_resource* buffer = nullptr;
        QImage contents;
        Listener gone;
    };

    std::mutex mutex;
    Options options;
    wl_display* display = nullptr;
    wl_event_loop* loop = nullptr;
    QTemporaryDir folder;
    QByteArray socket;
    std::thread thread;
    // Atomic because run() reads it outside the mutex.
    std::atomic<bool> stop{false};

    // Held by pointer because libwayland keeps the addresses of the outputs as user data, and a
    // growing vector must not move them.
    std::vector<std::unique_ptr<Output>> outputs;
    std::vector<wl_resource*> keyboards;
    std::vector<wl_resource*> pointers;
    // In the order in which they got their first buffer; the last one has the keys while the
    // session is not locked.
    std::vector<Surface*> windows;
    // The surface that was last sent "enter". It is set to null when the surface is destroyed, so
    // that no later "leave" names a dead resource.
    wl_resource* keyboardFocus = nullptr;
    wl_resource* pointerFocus = nullptr;
    /// The lock holding the session, and whether the session is locked (it stays so when its client dies).
    Lock* active = nullptr;
    bool sessionLocked = false;
    /// Another program, not a client here, holds the session lock.
    bool heldByAnother = false;
    int lockRequests = 0;
    // Counts explicit release requests for keyboards and pointers only; those that vanish with
    // their client's connection do not count.
    int inputReleases = 0;
    bool holdBuffers = false;
    std::vector<std::unique_ptr<HeldBuffer>> held;
    QStringList errors;
    // One counter for configures and input events alike. It is raised before use, so the first
    // serial is 1.
    uint32_t serial = 0;
    // Not a clock: it goes up by one for each frame callback, key, motion and button event, which
    // keeps the times in order.
    uint32_t time = 0;

    xkb_context* xkb = nullptr;
    xkb_keymap* keymap = nullptr;
    std::string keymapText;

    // A posted error is fatal to the client's connection. The callback still has to return by
    // itself without applying the request.
    void protocolError(wl_resource* resource, uint32_t code, const char* what)
    {
        errors.push_back(QString::fromLatin1(what));
        wl_resource_post_error(resource, code, "%s", what);
    }

    /// A fault of the client the protocol names no error for.
    void fault(const char* what) { errors.push_back(QString::fromLatin1(what)); }

    // Only for resources whose user data is the State: the compositor, the seat, its keyboards and
    // pointers, and the lock manager. Surfaces, outputs and locks carry their own objects.
    static State& of(wl_resource* resource)
    {
        return *static_cast<State*>(wl_resource_get_user_data(resource));
    }

    static Surface& surfaceOf(wl_resource* resource)
    {
        return *static_cast<Surface*>(wl_resource_get_user_data(resource));
    }

    // --- compositor and surfaces ----------------------------------------------------------------------

    static QImage pictureOf(wl_shm_buffer* buffer)
    {
        // Wraps the client's memory without copying it, so the image is valid only between
        // begin_access and end_access; whoever keeps it must call copy().
        return QImage(static_cast<const uchar*>(wl_shm_buffer_get_data(buffer)),
                      wl_shm_buffer_get_width(buffer),
                      wl_shm_buffer_get_height(buffer),
                      wl_shm_buffer_get_stride(buffer),
                      QImage::Format_RGB32);
    }

    // Comparing pointers is enough, as a destroyed buffer leaves `held` at once and a new one at
    // the same address cannot match an old entry.
    bool isHeld(const wl_resource* buffer) const
    {
        return std::any_of(
            held.begin(), held.end(), [buffer](const auto& entry) { return entry->buffer == buffer; });
    }

    /// The compositor is done with the buffer: it says so at once, or keeps it while buffers are held.
    void finishWith(wl_resource* buffer)
    {
        // Releasing at once is possible because surfaceCommit has already copied the pixels it
        // keeps.
        if (!holdBuffers) {
            wl_buffer_send_release(buffer);
            return;
        }
        auto entry = std::make_unique<HeldBuffer>();
        entry->state = this;
        entry->buffer = buffer;
        if (wl_shm_buffer* shm = wl_shm_buffer_get(buffer)) {
            wl_shm_buffer_begin_access(shm);
            // The copy is what releaseHeld later compares the buffer with. A buffer that is not
            // shared memory has no contents here and is not compared.
            entry->contents = pictureOf(shm).copy();
            wl_shm_buffer_end_access(shm);
        }
        // The entry sits on the heap, so the listener linked into the buffer's destroy list stays
        // where it is when `held` grows.
        entry->gone.owner = entry.get();
        entry->gone.listener.notify = [](wl_listener* listener, void*) {
            // The callback gets only the wl_listener. As the first member it has the same address
            // as its Listener, which knows the owner.
            HeldBuffer* dead = reinterpret_cast<HeldBuffer::Listener*>(listener)->owner;
            // Unlinked before the erase below frees the entry, and the listener inside it.
            wl_list_remove(&dead->gone.listener.link);
            auto& list = dead->state->held;
            list.erase(std::remove_if(list.begin(),
                                      list.end(),
                                      [dead](const auto& entry) { return entry.get() == dead; }),
                       list.end());
        };
        wl_resource_add_destroy_listener(buffer, &entry->gone.listener);
        held.push_back(std::move(entry));
    }

    // Ends the holding: each buffer is checked for changes, then released. A client that drew the
    // same picture again goes unnoticed, because only the pixels are compared.
    void releaseHeld()
    {
        for (const std::unique_ptr<HeldBuffer>& entry : held) {
            // Clearing `held` frees the listeners, so they must leave the buffers' destroy lists
            // first.
            wl_list_remove(&entry->gone.listener.link);
            if (wl_shm_buffer* shm = wl_shm_buffer_get(entry->buffer)) {
                wl_shm_buffer_begin_access(shm);
                if (pictureOf(shm) != entry->contents) {
                    fault("drawn into a buffer the compositor was reading");
                }
                wl_shm_buffer_end_access(shm);
            }
            wl_buffer_send_release(entry->buffer);
        }
        held.clear();
    }

    /// Whether the lock surface may take this commit; posts the protocol's error otherwise.
    bool lockCommitAllowed(Surface& surface)
    {
        LockSurface& lock = *surface.lock;
        // The surface learns its size from a configure, so nothing may be committed before one is
        // acknowledged, not even a commit without a buffer.
        if (!lock.acknowledged) {
            protocolError(lock.resource,
                          EXT_SESSION_LOCK_SURFACE_V1_ERROR_COMMIT_BEFORE_FIRST_ACK,
                          "commit before the first acknowledged configure");
            return false;
        }
        // With an attach, the attached buffer counts; without one, the buffer the surface already
        // has. A commit that only asks for a frame callback thus passes after the first buffer and
        // fails before it.
        const bool nullBuffer = surface.attached ? surface.pending == nullptr : !surface.hasBuffer;
        if (nullBuffer) {
            protocolError(
                lock.resource, EXT_SESSION_LOCK_SURFACE_V1_ERROR_NULL_BUFFER, "commit with a null buffer");
            return false;
        }
        // The size is due until a buffer is accepted, so commits without an attach do not use it
        // up. Later buffers are not measured until the next acknowledgement.
        if (lock.sizeDue && surface.attached) {
            wl_shm_buffer* buffer = wl_shm_buffer_get(surface.pending);
            const QSize pixels =
                buffer == nullptr ? QSize()
                                  : QSize(wl_shm_buffer_get_width(buffer), wl_shm_buffer_get_height(buffer));
            // The configure is in surface coordinates and the buffer in pixels: an acknowledged
            // 800x600 at scale 2 needs a buffer of 1600x1200. A buffer that is not shared memory
            // has an invalid size here and counts as a mismatch.
            if (pixels != lock.acknowledgedSize * surface.pendingScale) {
                protocolError(lock.resource,
                              EXT_SESSION_LOCK_SURFACE_V1_ERROR_DIMENSIONS_MISMATCH,
                              "buffer size differs from the acknowledged configure");
                return false;
            }
        }
        return true;
    }

    // Applies the pending state in a fixed order: checks, picture, reset, frame callbacks,
    // "locked", focus. A commit the lock protocol refuses changes nothing.
    static void surfaceCommit(wl_client*, wl_resource* resource)
    {
        Surface& surface = surfaceOf(resource);
        State& state = *surface.state;
        if (surface.lock != nullptr && !state.lockCommitAllowed(surface)) {
            return;
        }
        // Has to come before finishWith, which may put this very buffer into `held`. The fault is
        // only recorded; the commit goes on.
        if (surface.attached && surface.pending != nullptr && state.isHeld(surface.pending)) {
            state.fault("attached a buffer the compositor was still reading");
        }
        if (surface.attached && surface.pending != nullptr) {
            if (wl_shm_buffer* buffer = wl_shm_buffer_get(surface.pending)) {
                wl_shm_buffer_begin_access(buffer);
                const QImage picture = pictureOf(buffer);
                // Like a compositor, only the damaged part of the buffer is taken into what it shows.
                const QRect whole = picture.rect();
                LockSurface* lock = surface.lock;
                // A patch needs an earlier picture of the same size and scale to go into. The
                // first commit always counts as full, because a null image has size 0x0. For an
                // ordinary window no picture is kept at all.
                const bool full = lock == nullptr || lock->shown.size() != picture.size()
                                  || surface.pendingWholeDamage || lock->scale != surface.pendingScale;
                // Clients may damage more than the buffer has. Cutting the region to the picture
                // keeps the row copies below inside both images.
                const QRegion damage = full ? QRegion(whole) : surface.pendingDamage & whole;
                if (lock != nullptr) {
                    if (full) {
                        lock->shown = picture.copy();
                    } else {
                        for (const QRect& rect : damage) {
                            for (int y = rect.top(); y <= rect.bottom(); ++y) {
                                // Pixels have 4 bytes: a rectangle 10 wide at left 5 copies 40
                                // bytes from byte 20 of each row. scanLine() detaches the image
                                // first, so a picture that shown() handed out earlier does not
                                // change.
                                std::memcpy(lock->shown.scanLine(y) + rect.left() * 4,
                                            picture.constScanLine(y) + rect.left() * 4,
                                            static_cast<std::size_t>(rect.width()) * 4);
                            }
                        }
                    }
                    lock->damage = damage;
                    lock->scale = surface.pendingScale;
                    lock->sizeDue = false;
                }
                wl_shm_buffer_end_access(buffer);
            }
            // Only after the access has ended and the pixels are copied, because the client may
            // draw into a released buffer at once.
            state.finishWith(surface.pending);
            surface.hasBuffer = true;
            // Having been a window bars the surface from the lock role for good, and enters it as
            // the newest candidate for the keys.
            if (surface.lock == nullptr && !surface.window) {
                surface.window = true;
                state.windows.push_back(&surface);
            }
        } else if (surface.attached) {
            surface.hasBuffer = false;
        }
        // The next commit starts from nothing pending; without this, the same buffer would be
        // taken and released again.
        surface.pending = nullptr;
        surface.attached = false;
        surface.pendingDamage = QRegion();
        surface.pendingWholeDamage = false;
        // Frame callbacks are answered within the commit that carries them, as there is no repaint
        // to wait for. Each fires once and is then destroyed.
        for (wl_resource* frame : surface.frames) {
            wl_callback_send_done(frame, ++state.time);
            wl_resource_destroy(frame);
        }
        surface.frames.clear();
        // The lock surface may have outlived its lock, which leaves this pointer null.
        if (surface.lock != nullptr && surface.lock->lock != nullptr) {
            state.checkLocked(*surface.lock->lock);
        }
        // This commit may have added a window or completed the lock, and either can move the keys.
        state.updateFocus();
    }

    static const struct wl_surface_interface surfaceImplementation;

    static const struct wl_region_interface regionImplementation;

    static const struct wl_compositor_interface compositorImplementation;

    // --- outputs and seat -----------------------------------------------------------------------------

    static const struct wl_output_interface outputImplementation;

    static void describeOutput(const Output& output, wl_resource* resource, bool sizeToo)
    {
        // Sizes are kept in surface coordinates while a mode is in pixels: 800x600 at scale 2 is
        // announced as 1600x1200.
        const QSize pixels = output.shape.size * output.shape.scale;
        if (sizeToo) {
            wl_output_send_mode(resource,
                                WL_OUTPUT_MODE_CURRENT | WL_OUTPUT_MODE_PREFERRED,
                                pixels.width(),
                                pixels.height(),
                                60000);
        }
        // Scale and done exist only from version 2 of wl_output; a client that bound version 1
        // gets the mode alone.
        if (wl_resource_get_version(resource) >= 2) {
            wl_output_send_scale(resource, output.shape.scale);
            wl_output_send_done(resource);
        }
    }

    static void bindOutput(wl_client* client, void* data, uint32_t version, uint32_t id)
    {
        auto& output = *static_cast<Output*>(data);
        wl_resource* resource =
            wl_resource_create(client, &wl_output_interface, static_cast<int>(version), id);
        // The handler runs when the client releases the output and when it disconnects, so
        // `resources` holds live resources only.
        wl_resource_set_implementation(resource, &outputImplementation, &output, [](wl_resource* gone) {
            auto& place = *static_cast<Output*>(wl_resource_get_user_data(gone));
            forget(place.resources, gone);
        });
        output.resources.push_back(resource);
        wl_output_send_geometry(
            resource, 0, 0, 300, 200, WL_OUTPUT_SUBPIXEL_UNKNOWN, "Stand-in", "Output", 0);
        describeOutput(output, resource, true);
    }

    static const struct wl_keyboard_interface keyboardImplementation;

    static const struct wl_pointer_interface pointerImplementation;

    // Does nothing when the resource is not in the list. The destroy handlers use it, so no event
    // goes to a dead resource.
    static void forget(std::vector<wl_resource*>& list, wl_resource* gone)
    {
        list.erase(std::remove(list.begin(), list.end(), gone), list.end());
    }

    static const struct wl_seat_interface seatImplementation;

    // The State is passed on as the seat's user data, which is how get_pointer and get_keyboard
    // reach it through of().
    static void bindSeat(wl_client* client, void* data, uint32_t version, uint32_t id)
    {
        wl_resource* resource = wl_resource_create(client, &wl_seat_interface, static_cast<int>(version), id);
        wl_resource_set_implementation(resource, &seatImplementation, data, nullptr);
        wl_seat_send_capabilities(resource, WL_SEAT_CAPABILITY_KEYBOARD | WL_SEAT_CAPABILITY_POINTER);
    }

    void sendKeymap(wl_resource* keyboard)
    {
        const int fd = memfd_create("stand-in-keymap", MFD_CLOEXEC);
        // One more for the terminating zero, which is copied and counted in the size the client is
        // told.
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
        // libwayland duplicated the descriptor when the event was queued, so this one can be
        // closed before the client has read it.
        close(fd);
        // The repeat event exists from version 4 on: 25 repeats a second after 600 ms. It is only
        // told to the client; strike() never holds a key down.
        if (wl_resource_get_version(keyboard) >= 4) {
            wl_keyboard_send_repeat_info(keyboard, 25, 600);
        }
    }

    // --- the session lock -----------------------------------------------------------------------------

    void sendLocked(Lock& lock)
    {
        // Both flags must be set before updateFocus, since keyTarget gives a lock the keys only
        // once it has been sent "locked".
        lock.lockedSent = true;
        sessionLocked = true;
        ext_session_lock_v1_send_locked(lock.resource);
        updateFocus();
    }

    /// Without `lockedAtOnce`, "locked" goes once every output shows a lock surface of this lock.
    void checkLocked(Lock& lock)
    {
        // "locked" goes out once per lock, and only for the one that holds the session; a refused
        // lock never becomes active.
        if (lock.lockedSent || active != &lock) {
            return;
        }
        for (const std::unique_ptr<Output>& output : outputs) {
            // A removed output asks for no surface, or its removal could keep the session from
            // ever being locked.
            const bool shown =
                output->removed
                || std::any_of(lock.surfaces.begin(), lock.surfaces.end(), [&output](LockSurface* s) {
                       return s->output == output->index && !s->shown.isNull();
                   });
            if (!shown) {
                return;
            }
        }
        sendLocked(lock);
    }

    // Asks for the output's present size in surface coordinates. The serial is noted with that
    // size so that ack_configure can find it; several may be under way at once.
    void configure(LockSurface& surface)
    {
        const QSize size = outputs[static_cast<std::size_t>(surface.output)]->shape.size;
        surface.unacknowledged.push_back({++serial, size});
        ext_session_lock_surface_v1_send_configure(surface.resource,
                                                   serial,
                                                   static_cast<uint32_t>(size.width()),
                                                   static_cast<uint32_t>(size.height()));
    }

    static const struct ext_session_lock_surface_v1_interface lockSurfaceImplementation;

    // Gives a surface the lock role for one output. Both checks come before anything is created,
    // so a refused request leaves no trace but the error. Whether the lock is active is not asked:
    // a refused lock gets its surfaces and configures as well.
    static void getLockSurface(
        wl_client* client, wl_resource* resource, uint32_t id, wl_resource* surface, wl_resource* output)
    {
        auto& lock = *static_cast<Lock*>(wl_resource_get_user_data(resource));
        State& state = *lock.state;
        Surface& base = surfaceOf(surface);
        const auto& place = *static_cast<Output*>(wl_resource_get_user_data(output));
        // Even an attach that was not committed yet rules the surface out.
        if (base.lock != nullptr || base.window || base.hasBuffer || base.attached) {
            state.protocolError(resource,
                                EXT_SESSION_LOCK_V1_ERROR_ROLE,
                                "lock surface from a surface with a role or buffer");
            return;
        }
        // Only this lock's surfaces are compared; those of another lock on the same output do not
        // count.
        if (std::any_of(lock.surfaces.begin(), lock.surfaces.end(), [&place](LockSurface* s) {
                return s->output == place.index;
            })) {
            state.protocolError(
                resource, EXT_SESSION_LOCK_V1_ERROR_DUPLICATE_OUTPUT, "second lock surface on one output");
            return;
        }
        // Owned by the resource made below; the destroy handler is what deletes it.
        auto* made = new LockSurface;
        made->state = &state;
        made->lock = &lock;
        made->surface = &base;
        made->output = place.index;
        base.lock = made;
        made->resource = wl_resource_create(client, &ext_session_lock_surface_v1_interface, 1, id);
        wl_resource_set_implementation(
            made->resource, &lockSurfaceImplementation, made, [](wl_resource* gone) {
                // Surface, lock and role may be destroyed in any order, above all when a client
                // disconnects, so each clears the pointers others have to it.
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
        // Sent without waiting for a commit, since the client may commit nothing before it has
        // acknowledged a configure.
        state.configure(*made);
    }

    static void forgetSurface(Lock& lock, LockSurface* gone)
    {
        lock.surfaces.erase(std::remove(lock.surfaces.begin(), lock.surfaces.end(), gone),
                            lock.surfaces.end());
    }

    static const struct ext_session_lock_v1_interface lockImplementation;

    static const struct ext_session_lock_manager_v1_interface managerImplementation;

    // For globals that have nothing to announce on binding; the seat and the outputs send events
    // then and have functions of their own. No destroy handler is needed, as the State outlives
    // the resources.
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
            // A lock surface whose wl_surface is gone is passed over, so a caller finding one can
            // use its resource.
            if (surface->output == index && surface->surface != nullptr) {
                return surface;
            }
        }
        return nullptr;
    }

    /// Where the keys go: the active lock's surface on the first output still there while the session is
    /// locked, nowhere while it is locked with no lock alive, the last ordinary window otherwise.
    wl_resource* keyTarget() const
    {
        if (active != nullptr || sessionLocked) {
            // Between the grant and "locked" nobody has the keys: neither the window behind nor
            // the lock that is still drawing.
            if (active == nullptr || !active->lockedSent) {
                return nullptr;
            }
            // Goes by output order, not by the order in which surfaces were made: with output 0
            // removed and surfaces on 0 and 1, the keys go to 1.
            for (const std::unique_ptr<Output>& output : outputs) {
                if (LockSurface* surface = lockSurfaceOn(output->index);
                    surface != nullptr && !output->removed) {
                    return surface->surface->resource;
                }
            }
            return nullptr;
        }
        return windows.empty() ? nullptr : windows.back()->resource;
    }

    // An event can name only objects of the client it goes to, so keyboards of other clients are
    // left out. A client with two keyboards gets the event on both.
    void sendToKeyboardsOf(wl_resource* surface, const std::function<void(wl_resource*)>& send)
    {
        for (wl_resource* keyboard : keyboards) {
            if (wl_resource_get_client(keyboard) == wl_resource_get_client(surface)) {
                send(keyboard);
            }
        }
    }

    // To be called after each change of windows, locks or outputs. It compares the target with the
    // last one, so a needless call sends nothing, and "leave" goes out before the new "enter".
    void updateFocus()
    {
        wl_resource* target = keyTarget();
        if (target == keyboardFocus) {
            return;
        }
        if (keyboardFocus != nullptr) {
            wl_resource* old = keyboardFocus;
            sendToKeyboardsOf(
                old, [this, old](wl_resource* keyboard) { wl_keyboard_send_leave(keyboard, ++serial, old); });
        }
        keyboardFocus = target;
        if (target != nullptr) {
            // Empty on purpose: strike() releases each key it presses, so none is down when the
            // focus moves.
            wl_array keys;
            wl_array_init(&keys);
            sendToKeyboardsOf(target, [this, target, &keys](wl_resource* keyboard) {
                wl_keyboard_send_enter(keyboard, ++serial, target, &keys);
            });
            wl_array_release(&keys);
        }
    }

    // Turns a modifier's index into its bit: index 2 gives 4. The name has to be a modifier of the
    // keymap, or there is no index to shift by.
    uint32_t modifierMask(const char* name) const { return 1U << xkb_keymap_mod_get_index(keymap, name); }

    /// The key and level that give `symbol` on the keymap; 0 when none does.
    std::pair<xkb_keycode_t, bool> keyFor(xkb_keysym_t symbol) const
    {
        // Goes up through the key codes on the first layout and takes the first match, trying the
        // plain level before the shifted one. On a Latin layout "a" gives its key and false, "A"
        // the same key and true. Symbols on higher levels are not found.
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
        // The focus may have gone stale, as a destroyed surface only clears it; this finds the
        // present target before the key is sent.
        updateFocus();
        // A symbol the keymap lacks comes in as code 0 and is dropped without an error.
        if (keyboardFocus == nullptr || code == 0) {
            return;
        }
        sendToKeyboardsOf(keyboardFocus, [this, code, modifiers](wl_resource* keyboard) {
            // The modifiers go first, because the client translates the key with the state it has
            // by then. They are cleared afterwards so that the next key starts without them.
            wl_keyboard_send_modifiers(keyboard, ++serial, modifiers, 0, 0, 0);
            // xkb key codes lie 8 above the kernel's, which wl_keyboard carries: the A key is 38
            // in the keymap and goes out as 30.
            wl_keyboard_send_key(keyboard, ++serial, ++time, code - 8, WL_KEYBOARD_KEY_STATE_PRESSED);
            wl_keyboard_send_key(keyboard, ++serial, ++time, code - 8, WL_KEYBOARD_KEY_STATE_RELEASED);
            wl_keyboard_send_modifiers(keyboard, ++serial, 0, 0, 0, 0);
        });
    }

    void run()
    {
        const int fd = wl_event_loop_get_fd(loop);
        while (!stop) {
            {
                // Held for dispatching and flushing but not for the wait below; otherwise the
                // public methods would stand still while no client speaks.
                const std::lock_guard<std::mutex> hold(mutex);
                // A timeout of 0 handles what is there and returns, so the mutex is not held while
                // waiting.
                wl_event_loop_dispatch(loop, 0);
                wl_display_flush_clients(display);
            }
            pollfd ready{fd, POLLIN, 0};
            // Wakes on a client's request, or after 10 ms at the latest to look at `stop`. The
            // result does not matter, as the next round dispatches either way.
            poll(&ready, 1, 10);
        }
    }
};

// Apart from destroy and commit, these requests only note pending state or are ignored; nothing
// shows until surfaceCommit.
const struct wl_surface_interface StandInCompositor::State::surfaceImplementation = {
    .destroy = [](wl_client*, wl_resource* resource) { wl_resource_destroy(resource); },
    .attach =
        [](wl_client*, wl_resource* resource, wl_resource* buffer, int32_t, int32_t) {
            Surface& surface = surfaceOf(resource);
            // A second attach before the commit replaces the first, whose buffer is then never
            // taken or released.
            surface.pending = buffer;
            surface.attached = true;
        },
    .damage =
        [](wl_client*, wl_resource* resource, int32_t, int32_t, int32_t, int32_t) {
            surfaceOf(resource).pendingWholeDamage = true;
        },
    .frame =
        [](wl_client* client, wl_resource* resource, uint32_t id) {
            wl_resource* frame = wl_resource_create(client, &wl_callback_interface, 1, id);
            surfaceOf(resource).frames.push_back(frame);
        },
    .set_opaque_region = [](wl_client*, wl_resource*, wl_resource*) {},
    .set_input_region = [](wl_client*, wl_resource*, wl_resource*) {},
    .commit = surfaceCommit,
    .set_buffer_transform = [](wl_client*, wl_resource*, int32_t) {},
    .set_buffer_scale =
        [](wl_client*, wl_resource* resource, int32_t scale) { surfaceOf(resource).pendingScale = scale; },
    .damage_buffer =
        [](wl_client*, wl_resource* resource, int32_t x, int32_t y, int32_t width, int32_t height) {
            // Adds to the region, so several damage requests before one commit all count.
            surfaceOf(resource).pendingDamage += QRect(x, y, width, height);
        },
    .offset = [](wl_client*, wl_resource*, int32_t, int32_t) {},
};

// Regions can be made and filled, but what they hold is dropped, as opaque and input regions have
// no effect here.
const struct wl_region_interface StandInCompositor::State::regionImplementation = {
    .destroy = [](wl_client*, wl_resource* resource) { wl_resource_destroy(resource); },
    .add = [](wl_client*, wl_resource*, int32_t, int32_t, int32_t, int32_t) {},
    .subtract = [](wl_client*, wl_resource*, int32_t, int32_t, int32_t, int32_t) {},
};

const struct wl_compositor_interface StandInCompositor::State::compositorImplementation = {
    .create_surface =
        [](wl_client* client, wl_resource* resource, uint32_t id) {
            State& state = of(resource);
            // Owned by its resource; the handler below deletes it, on request or when the client
            // disconnects.
            auto* surface = new Surface;
            surface->state = &state;
            surface->resource =
                wl_resource_create(client, &wl_surface_interface, wl_resource_get_version(resource), id);
            wl_resource_set_implementation(
                surface->resource, &surfaceImplementation, surface, [](wl_resource* gone) {
                    auto* dead = static_cast<Surface*>(wl_resource_get_user_data(gone));
                    State& owner = *dead->state;
                    // Everything that points at the surface is cleared before it is deleted: its
                    // lock role, the list of windows and both focuses.
                    if (dead->lock != nullptr) {
                        dead->lock->surface = nullptr;
                    }
                    owner.windows.erase(std::remove(owner.windows.begin(), owner.windows.end(), dead),
                                        owner.windows.end());
                    // No "leave" is sent for a surface that is gone. The next updateFocus starts
                    // from null and sends only the "enter".
                    if (owner.keyboardFocus == gone) {
                        owner.keyboardFocus = nullptr;
                    }
                    if (owner.pointerFocus == gone) {
                        owner.pointerFocus = nullptr;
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
    .release =
        [](wl_client*, wl_resource* resource) {
            // Counted here and not in the destroy handler, which also runs when a client
            // disconnects without releasing.
            ++of(resource).inputReleases;
            wl_resource_destroy(resource);
        },
};

const struct wl_pointer_interface StandInCompositor::State::pointerImplementation = {
    .set_cursor = [](wl_client*, wl_resource*, uint32_t, wl_resource*, int32_t, int32_t) {},
    .release =
        [](wl_client*, wl_resource* resource) {
            ++of(resource).inputReleases;
            wl_resource_destroy(resource);
        },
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
            // The keymap goes before any "enter" or key, since the client cannot translate keys
            // without it.
            state.sendKeymap(keyboard);
            // The client's surface may have had the focus before this keyboard existed.
            // updateFocus stays silent while the target is the same, so the "enter" has to be sent
            // here.
            if (state.keyboardFocus != nullptr
                && wl_resource_get_client(state.keyboardFocus) == wl_resource_get_client(keyboard)) {
                wl_array keys;
                wl_array_init(&keys);
                wl_keyboard_send_enter(keyboard, ++state.serial, state.keyboardFocus, &keys);
                wl_array_release(&keys);
            }
        },
    .get_touch = [](wl_client*, wl_resource*, uint32_t) {},
    .release = [](wl_client*, wl_resource* resource) { wl_resource_destroy(resource); },
};

const struct ext_session_lock_surface_v1_interface StandInCompositor::State::lockSurfaceImplementation = {
    .destroy = [](wl_client*, wl_resource* resource) { wl_resource_destroy(resource); },
    .ack_configure =
        [](wl_client*, wl_resource* resource, uint32_t acknowledged) {
            auto& surface = *static_cast<LockSurface*>(wl_resource_get_user_data(resource));
            auto& sent = surface.unacknowledged;
            const auto found = std::find_if(sent.begin(), sent.end(), [acknowledged](const Configure& each) {
                return each.serial == acknowledged;
            });
            // Serials leave the list once acknowledged, so a repeated serial fails just like an
            // invented one.
            if (found == sent.end()) {
                surface.state->protocolError(resource,
                                             EXT_SESSION_LOCK_SURFACE_V1_ERROR_INVALID_SERIAL,
                                             "acknowledged an unknown or already acknowledged serial");
                return;
            }
            surface.acknowledged = true;
            surface.acknowledgedSize = found->size;
            surface.sizeDue = true;
            // Acknowledging a configure settles the older ones too: with 5, 7 and 9 sent,
            // acknowledging 7 leaves 9, and 5 is an error from then on.
            sent.erase(sent.begin(), found + 1);
        },
};

const struct ext_session_lock_v1_interface StandInCompositor::State::lockImplementation = {
    .destroy =
        [](wl_client*, wl_resource* resource) {
            auto& lock = *static_cast<Lock*>(wl_resource_get_user_data(resource));
            // Once "locked" was sent, the client may leave only through unlock_and_destroy. A
            // refused lock never was, so it may be destroyed here.
            if (lock.lockedSent) {
                lock.state->protocolError(
                    resource, EXT_SESSION_LOCK_V1_ERROR_INVALID_DESTROY, "destroy after locked");
                return;
            }
            wl_resource_destroy(resource);
        },
    .get_lock_surface = getLockSurface,
    .unlock_and_destroy =
        [](wl_client*, wl_resource* resource) {
            auto& lock = *static_cast<Lock*>(wl_resource_get_user_data(resource));
            State& state = *lock.state;
            if (!lock.lockedSent) {
                state.protocolError(
                    resource, EXT_SESSION_LOCK_V1_ERROR_INVALID_UNLOCK, "unlock before locked");
                return;
            }
            // After endLock() this lock no longer holds the session, and its late unlock must not
            // open one that someone else has locked since.
            if (state.active == &lock) {
                state.sessionLocked = false;
                state.active = nullptr;
            }
            // Deletes the lock through its destroy handler, so `lock` must not be used after this.
            // The session is opened before, because that handler already updates the focus.
            wl_resource_destroy(resource);
            state.updateFocus();
        },
};

const struct ext_session_lock_manager_v1_interface StandInCompositor::State::managerImplementation = {
    .destroy = [](wl_client*, wl_resource* resource) { wl_resource_destroy(resource); },
    .lock =
        [](wl_client* client, wl_resource* resource, uint32_t id) {
            State& state = of(resource);
            // Refused requests count as well.
            ++state.lockRequests;
            auto* lock = new Lock;
            lock->state = &state;
            lock->resource = wl_resource_create(client, &ext_session_lock_v1_interface, 1, id);
            wl_resource_set_implementation(lock->resource, &lockImplementation, lock, [](wl_resource* gone) {
                auto* dead = static_cast<Lock*>(wl_resource_get_user_data(gone));
                if (dead->state->active == dead) {
                    // A client that dies holding the lock leaves the session locked for the next one.
                    dead->state->active = nullptr;
                }
                // The lock surfaces may outlive the lock. With this pointer null, their commits
                // and their own destroy handler leave it alone.
                for (LockSurface* surface : dead->surfaces) {
                    surface->lock = nullptr;
                }
                dead->state->updateFocus();
                delete dead;
            });
            // A refused lock is told "finished" and stays as an object until the client destroys
            // it. A session left locked by a client that died has neither holder, so a new lock is
            // granted.
            if (state.active != nullptr || state.heldByAnother) {
                ext_session_lock_v1_send_finished(lock->resource);
                return;
            }
            state.active = lock;
            // Otherwise "locked" waits for checkLocked, which the commits of the lock surfaces
            // call.
            if (state.options.lockedAtOnce) {
                state.sendLocked(*lock);
            }
        },
};

StandInCompositor::StandInCompositor(std::vector<OutputShape> outputs)
    : StandInCompositor(std::move(outputs), Options())
{}

// Sets up the keymap, the socket, the globals and the outputs on the calling thread, and starts
// the compositor's thread last, so none of it can race with dispatching.
StandInCompositor::StandInCompositor(std::vector<OutputShape> outputs, Options options)
    : m_state(std::make_unique<State>())
{
    State& state = *m_state;
    state.options = options;
    state.xkb = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    const xkb_rule_names names{"evdev", "pc105", options.layout, "", ""};
    state.keymap = xkb_keymap_new_from_names(state.xkb, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (state.keymap != nullptr) {
        char* text = xkb_keymap_get_as_string(state.keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
        state.keymapText = text;
        // The caller owns the string xkbcommon returns, so it is freed once copied.
        free(text);
    }
    state.display = wl_display_create();
    state.loop = wl_display_get_event_loop(state.display);
    // The folder belongs to this State alone, so several compositors can run side by side without
    // sharing a socket name.
    const QByteArray path = QFile::encodeName(state.folder.filePath(QStringLiteral("wayland-stand-in")));
    // Without a keymap or a socket nothing is offered and no thread starts. socket() then stays
    // empty, and the destructor still frees what was made.
    if (state.keymap == nullptr || wl_display_add_socket(state.display, path.constData()) != 0) {
        return;
    }
    state.socket = path;
    wl_display_init_shm(state.display);
    // The version bounds what clients may ask: at 4 they can use damage_buffer but not offset,
    // which came with 5.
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
        addOutput(wanted);
    }
    // The State sits on the heap and the destructor joins the thread before freeing it, so the
    // reference stays valid.
    state.thread = std::thread([&state] { state.run(); });
}

// The thread ends first; after that libwayland and the State are used from here alone, without the
// mutex.
StandInCompositor::~StandInCompositor()
{
    State& state = *m_state;
    state.stop = true;
    if (state.thread.joinable()) {
        state.thread.join();
    }
    if (state.display != nullptr) {
        // The entries are about to be freed, so their listeners leave the buffers' destroy lists
        // before the clients' buffers go. Nothing is compared or released any more.
        for (const std::unique_ptr<State::HeldBuffer>& entry : state.held) {
            wl_list_remove(&entry->gone.listener.link);
        }
        state.held.clear();
        // Runs the destroy handlers of all remaining resources, which use the State and its lists,
        // so it has to happen while those still exist.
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
    // Needs no lock: the path is set before the thread starts and does not change after that.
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
    // Counts the active lock's surfaces whether or not they have shown a buffer yet; 0 when no
    // lock of a client is active.
    return m_state->active == nullptr ? 0 : static_cast<int>(m_state->active->surfaces.size());
}

int StandInCompositor::lockRequests() const
{
    const std::lock_guard<std::mutex> hold(m_state->mutex);
    return m_state->lockRequests;
}

QRegion StandInCompositor::lastDamage(int index) const
{
    const std::lock_guard<std::mutex> hold(m_state->mutex);
    const State::LockSurface* surface = m_state->lockSurfaceOn(index);
    // In buffer pixels. An empty region means no lock surface on that output, or one without
    // damage so far.
    return surface == nullptr ? QRegion() : surface->damage;
}

QImage StandInCompositor::shown(int index) const
{
    const std::lock_guard<std::mutex> hold(m_state->mutex);
    const State::LockSurface* surface = m_state->lockSurfaceOn(index);
    // The image shares its pixels with the State. A later commit replaces or detaches the State's
    // own, so the caller's picture stays as it was.
    return surface == nullptr ? QImage() : surface->shown;
}

int StandInCompositor::shownScale(int index) const
{
    const std::lock_guard<std::mutex> hold(m_state->mutex);
    const State::LockSurface* surface = m_state->lockSurfaceOn(index);
    // 0 means there is no lock surface on that output; one that has shown nothing yet gives 1.
    return surface == nullptr ? 0 : surface->scale;
}

QStringList StandInCompositor::protocolErrors() const
{
    const std::lock_guard<std::mutex> hold(m_state->mutex);
    return m_state->errors;
}

int StandInCompositor::inputReleases() const
{
    const std::lock_guard<std::mutex> hold(m_state->mutex);
    return m_state->inputReleases;
}

int StandInCompositor::addOutput(OutputShape shape)
{
    State& state = *m_state;
    // The constructor adds its outputs before the thread runs; the lock is free then too.
    const std::lock_guard<std::mutex> hold(state.mutex);
    auto output = std::make_unique<State::Output>();
    output->state = &state;
    // The index is the place in the vector, which holds because removeOutput never erases an
    // entry.
    output->index = static_cast<int>(state.outputs.size());
    output->shape = shape;
    // libwayland keeps this address. Moving the unique_ptr into the vector below does not move the
    // output itself.
    output->global =
        wl_global_create(state.display, &wl_output_interface, 2, output.get(), State::bindOutput);
    state.outputs.push_back(std::move(output));
    wl_display_flush_clients(state.display);
    return state.outputs.back()->index;
}

void StandInCompositor::removeOutput(int index)
{
    State& state = *m_state;
    const std::lock_guard<std::mutex> hold(state.mutex);
    // An index that was never given out makes at() throw std::out_of_range, with the mutex
    // released on the way.
    State::Output& output = *state.outputs.at(static_cast<std::size_t>(index));
    if (!output.removed) {
        output.removed = true;
        // Announced gone; the global itself stays until the end, for clients that bind it late.
        wl_global_remove(output.global);
        // If the keys were on this output's lock surface, they move on to one on the next output
        // that is still there.
        state.updateFocus();
        wl_display_flush_clients(state.display);
    }
}

void StandInCompositor::changeOutput(int index, OutputShape shape)
{
    State& state = *m_state;
    const std::lock_guard<std::mutex> hold(state.mutex);
    State::Output& output = *state.outputs.at(static_cast<std::size_t>(index));
    // Compared before the shape is overwritten. Going from 800x600 at scale 1 to the same size at
    // scale 2 sends a new mode and scale but no configure, because the size in surface coordinates
    // is the same.
    const bool resized = output.shape.size != shape.size;
    output.shape = shape;
    for (wl_resource* resource : output.resources) {
        State::describeOutput(output, resource, true);
    }
    if (resized && state.active != nullptr) {
        for (State::LockSurface* surface : state.active->surfaces) {
            if (surface->output == index) {
                state.configure(*surface);
            }
        }
    }
    wl_display_flush_clients(state.display);
}

void StandInCompositor::holdBuffers(bool hold)
{
    State& state = *m_state;
    const std::lock_guard<std::mutex> guard(state.mutex);
    state.holdBuffers = hold;
    // Switching on affects only the buffers of later commits. Switching off checks and releases
    // everything held so far.
    if (!hold) {
        state.releaseHeld();
        wl_display_flush_clients(state.display);
    }
}

bool StandInCompositor::lockByAnother()
{
    State& state = *m_state;
    const std::lock_guard<std::mutex> hold(state.mutex);
    // Fails while anyone holds the lock, but a session left locked by a dead holder can be taken
    // over, as with a client's own request.
    if (state.active != nullptr || state.heldByAnother) {
        return false;
    }
    state.heldByAnother = true;
    state.sessionLocked = true;
    // Takes the keys from the ordinary window, since a locked session without an active lock has
    // no target.
    state.updateFocus();
    wl_display_flush_clients(state.display);
    return true;
}

void StandInCompositor::anotherUnlocks()
{
    State& state = *m_state;
    const std::lock_guard<std::mutex> hold(state.mutex);
    if (state.heldByAnother) {
        state.heldByAnother = false;
        state.sessionLocked = false;
        state.updateFocus();
        wl_display_flush_clients(state.display);
    }
}

// The work runs on the caller's thread with the mutex held. It can use the display while the
// compositor's thread keeps away, but must not call the methods here that lock, as that would
// deadlock.
void StandInCompositor::withDisplay(const std::function<void(wl_display*)>& work) const
{
    const std::lock_guard<std::mutex> hold(m_state->mutex);
    work(m_state->display);
}

void StandInCompositor::anotherDies()
{
    const std::lock_guard<std::mutex> hold(m_state->mutex);
    // The session stays locked, so abandoned() becomes true and the next lock request is granted.
    // The focus needs no update: there was no target before and there is none now.
    m_state->heldByAnother = false;
}

void StandInCompositor::endLock()
{
    State& state = *m_state;
    const std::lock_guard<std::mutex> hold(state.mutex);
    if (state.active != nullptr) {
        // The compositor takes the lock away by itself. The client's object lives on until the
        // client destroys it, and if it had been sent "locked", only unlock_and_destroy is open to
        // it.
        ext_session_lock_v1_send_finished(state.active->resource);
        state.active = nullptr;
        state.sessionLocked = false;
        state.updateFocus();
        wl_display_flush_clients(state.display);
    }
}

bool StandInCompositor::abandoned() const
{
    const std::lock_guard<std::mutex> hold(m_state->mutex);
    // True when the session is locked with nobody left to unlock it: the holder, a client here or
    // the other program, died.
    return m_state->sessionLocked && m_state->active == nullptr && !m_state->heldByAnother;
}

void StandInCompositor::type(const QString& text)
{
    State& state = *m_state;
    const std::lock_guard<std::mutex> hold(state.mutex);
    for (const QChar character : text) {
        // "A" is found on the key of "a" at the shifted level, so it is struck with Shift. A
        // character without a key is skipped and the rest is still typed.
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
    // A symbol that sits on the shifted level brings Shift along even when the caller did not ask
    // for it.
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
    // A click on an output without a surface of the active lock does nothing; ordinary windows get
    // no clicks.
    if (target == nullptr || target->surface == nullptr) {
        return;
    }
    wl_resource* surface = target->surface->resource;
    const wl_fixed_t x = wl_fixed_from_int(at.x());
    const wl_fixed_t y = wl_fixed_from_int(at.y());
    for (wl_resource* pointer : state.pointers) {
        if (wl_resource_get_client(pointer) != wl_resource_get_client(surface)) {
            continue;
        }
        // Pointer frames exist from version 5 on, and such clients wait for one before they act on
        // the events before it.
        const bool frames = wl_resource_get_version(pointer) >= 5;
        // "enter" goes only to a surface the pointer is not on yet. The focus is updated after the
        // loop, so that each pointer of the client gets its own.
        if (state.pointerFocus != surface) {
            wl_pointer_send_enter(pointer, ++state.serial, surface, x, y);
        }
        wl_pointer_send_motion(pointer, ++state.time, x, y);
        if (frames) {
            wl_pointer_send_frame(pointer);
        }
        // Press and release each get a serial, a time and a frame of their own, as two separate
        // events of a real button would.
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
