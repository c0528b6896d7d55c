#include "platform/linux/WaylandLockWindowHost.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#include <QApplication>
#include <QChildEvent>
#include <QCloseEvent>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QSocketNotifier>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWidget>

#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon-compose.h>
#include <xkbcommon/xkbcommon.h>

#include "ext-session-lock-v1-client.h"
#include "platform/linux/LockWindowFrame.h"

namespace {

/// The Qt key of an xkb key symbol: named keys from the table, characters by their upper-case code point
/// as Qt numbers them.
int waylandQtKey(xkb_keysym_t symbol)
{
    struct Named
    {
        xkb_keysym_t symbol;
        int key;
    };

    static constexpr Named named[] = {
        {XKB_KEY_Return, Qt::Key_Return},
        {XKB_KEY_KP_Enter, Qt::Key_Enter},
        {XKB_KEY_BackSpace, Qt::Key_Backspace},
        {XKB_KEY_Tab, Qt::Key_Tab},
        {XKB_KEY_ISO_Left_Tab, Qt::Key_Backtab},
        {XKB_KEY_Escape, Qt::Key_Escape},
        {XKB_KEY_Delete, Qt::Key_Delete},
        {XKB_KEY_KP_Delete, Qt::Key_Delete},
        {XKB_KEY_Insert, Qt::Key_Insert},
        {XKB_KEY_Home, Qt::Key_Home},
        {XKB_KEY_End, Qt::Key_End},
        {XKB_KEY_Left, Qt::Key_Left},
        {XKB_KEY_Right, Qt::Key_Right},
        {XKB_KEY_Up, Qt::Key_Up},
        {XKB_KEY_Down, Qt::Key_Down},
        {XKB_KEY_Page_Up, Qt::Key_PageUp},
        {XKB_KEY_Page_Down, Qt::Key_PageDown},
        {XKB_KEY_Shift_L, Qt::Key_Shift},
        {XKB_KEY_Shift_R, Qt::Key_Shift},
        {XKB_KEY_Control_L, Qt::Key_Control},
        {XKB_KEY_Control_R, Qt::Key_Control},
        {XKB_KEY_Alt_L, Qt::Key_Alt},
        {XKB_KEY_Alt_R, Qt::Key_Alt},
        {XKB_KEY_ISO_Level3_Shift, Qt::Key_AltGr},
        {XKB_KEY_Super_L, Qt::Key_Super_L},
        {XKB_KEY_Super_R, Qt::Key_Super_R},
        {XKB_KEY_Meta_L, Qt::Key_Meta},
        {XKB_KEY_Meta_R, Qt::Key_Meta},
        {XKB_KEY_Caps_Lock, Qt::Key_CapsLock},
        {XKB_KEY_Num_Lock, Qt::Key_NumLock},
        {XKB_KEY_Menu, Qt::Key_Menu},
        {XKB_KEY_space, Qt::Key_Space},
    };
    for (const Named& entry : named) {
        if (entry.symbol == symbol) {
            return entry.key;
        }
    }
    if (symbol >= XKB_KEY_F1 && symbol <= XKB_KEY_F35) {
        return Qt::Key_F1 + static_cast<int>(symbol - XKB_KEY_F1);
    }
    const char32_t code = xkb_keysym_to_utf32(symbol);
    if (code == 0) {
        return Qt::Key_unknown;
    }
    return static_cast<int>(QChar::toUpper(code));
}

}  // namespace

struct WaylandLockWindowHost::Connection
{
    struct Surface;

    /// One buffer of shared memory a lock surface is drawn into; the compositor reads it until it says so.
    struct Buffer
    {
        Surface* surface = nullptr;
        wl_buffer* buffer = nullptr;
        void* data = nullptr;
        std::size_t bytes = 0;
        QSize pixels;
        /// The scale it was last drawn at; 0 until drawn.
        int scale = 0;
        bool busy = false;
        /// What changed in the window since this buffer was last drawn, in window coordinates.
        QRegion stale;
    };

    struct Output
    {
        Connection* owner = nullptr;
        wl_output* output = nullptr;
        uint32_t name = 0;
        int scale = 1;
    };

    struct Surface
    {
        Connection* owner = nullptr;
        Output* output = nullptr;
        wl_surface* surface = nullptr;
        ext_session_lock_surface_v1* lockSurface = nullptr;
        std::unique_ptr<QWidget> window;
        QSize size;
        int scale = 1;
        bool configured = false;
        bool committed = false;
        /// It shows the plain picture of a lock let go.
        bool plain = false;
        bool dirty = false;
        /// The window asked to be painted again and has not shown where yet.
        bool updateAsked = false;
        /// Where the window painted since the last picture.
        QRegion painted;
        /// Two buffers: one the compositor shows, one to draw the next picture into.
        std::array<Buffer, 2> buffers;
    };

    explicit Connection(WaylandLockWindowHost& owner)
        : host(owner)
    {}

    ~Connection()
    {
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

    /// Gives the keyboard and the pointer back: a seat of version 3 or later is told, an older one has no
    /// request for it.
    void releaseInput()
    {
        if (keyboard != nullptr) {
            if (wl_keyboard_get_version(keyboard) >= WL_KEYBOARD_RELEASE_SINCE_VERSION) {
                wl_keyboard_release(keyboard);
            } else {
                wl_keyboard_destroy(keyboard);
            }
            keyboard = nullptr;
            keyboardFocus = nullptr;
        }
        if (pointer != nullptr) {
            if (wl_pointer_get_version(pointer) >= WL_POINTER_RELEASE_SINCE_VERSION) {
                wl_pointer_release(pointer);
            } else {
                wl_pointer_destroy(pointer);
            }
            pointer = nullptr;
            pointerFocus = nullptr;
        }
    }

    void releaseXkb()
    {
        if (compose != nullptr) {
            xkb_compose_state_unref(compose);
        }
        if (composeTable != nullptr) {
            xkb_compose_table_unref(composeTable);
        }
        if (xkbState != nullptr) {
            xkb_state_unref(xkbState);
        }
        if (keymap != nullptr) {
            xkb_keymap_unref(keymap);
        }
        if (xkb != nullptr) {
            xkb_context_unref(xkb);
        }
        compose = nullptr;
        composeTable = nullptr;
        xkbState = nullptr;
        keymap = nullptr;
        xkb = nullptr;
    }

    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // --- connection -----------------------------------------------------------------------------------

    bool connect(const QByteArray& name)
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
        notifier = std::make_unique<QSocketNotifier>(wl_display_get_fd(display), QSocketNotifier::Read);
        QObject::connect(notifier.get(), &QSocketNotifier::activated, &host, [this] { readEvents(); });
        xkb = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
        repeat.setSingleShot(false);
        QObject::connect(&repeat, &QTimer::timeout, &host, [this] { repeatKey(); });
        return true;
    }

    bool usable() const
    {
        return !abandoning && display != nullptr && wl_display_get_error(display) == 0
               && compositor != nullptr && shm != nullptr && manager != nullptr;
    }

    void readEvents()
    {
        if (display == nullptr) {
            return;
        }
        while (wl_display_prepare_read(display) != 0) {
            dispatchPending();
        }
        wl_display_read_events(display);
        dispatchPending();
        checkBroken();
    }

    void dispatchPending()
    {
        ++dispatching;
        wl_display_dispatch_pending(display);
        --dispatching;
        flush();
    }

    void flush()
    {
        if (display != nullptr) {
            wl_display_flush(display);
        }
    }

    /// A compositor that went away or closed the connection leaves nothing to lock with.
    void checkBroken()
    {
        if (display == nullptr || wl_display_get_error(display) == 0) {
            return;
        }
        notifier->setEnabled(false);
        locked = false;
        refreshStatus();
    }

    /// Waits for the compositor to have handled every request sent so far.
    void roundtrip()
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

    // --- globals --------------------------------------------------------------------------------------

    static void
    onGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version)
    {
        auto& self = *static_cast<Connection*>(data);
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

    static void onGlobalRemoved(void* data, wl_registry*, uint32_t name)
    {
        auto& self = *static_cast<Connection*>(data);
        const auto output =
            std::find_if(self.outputs.begin(), self.outputs.end(), [name](const std::unique_ptr<Output>& o) {
                return o->name == name;
            });
        if (output == self.outputs.end()) {
            return;
        }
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

    static const wl_registry_listener registryListener;

    static const wl_output_listener outputListener;

    void followScale(const Output& output)
    {
        for (const std::unique_ptr<Surface>& surface : surfaces) {
            if (surface->output == &output && surface->scale != output.scale) {
                surface->scale = output.scale;
                markDirty(*surface);
            }
        }
    }

    // --- the lock -------------------------------------------------------------------------------------

    void requestLock()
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

    /// Gives the outputs back. A lock the compositor has not answered yet is never withdrawn: a compositor
    /// may have locked already and take the withdrawal for an abandoned lock, leaving the session locked with
    /// nobody to unlock it. It is let go once the answer comes.
    void dropLock()
    {
        if (lock == nullptr) {
            return;
        }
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

    /// The compositor answered the lock.
    void onLocked()
    {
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

    /// The compositor refused the lock (another program holds it) or ended it. The protocol wants the lock
    /// unlocked when it had been granted, destroyed otherwise. It is asked for again only after a session
    /// event: asking on every poll rebuilt every lock view twice a second, and took over another program's
    /// lock the moment that program died.
    void onFinished()
    {
        const bool granted = locked;
        destroySurfaces();
        if (granted) {
            ext_session_lock_v1_unlock_and_destroy(lock);
        } else {
            ext_session_lock_v1_destroy(lock);
            anotherLocker = true;
        }
        forgetMarker();
        lock = nullptr;
        locked = false;
        withdrawn = false;
        waitingForSession = shown;
        flush();
        refreshStatus();
    }

    void letGoOfWithdrawnLock()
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

    /// The lock was granted while another program's lock held the session (that program died): unlocking
    /// would open a session that program protects. The connection ends without unlocking, which leaves the
    /// session locked as that program left it; the host connects again for later locks.
    void abandonLock()
    {
        qWarning("zelmar: the session was locked by another program when the lock was granted; it stays "
                 "locked. Unlock it with that program (for example by starting it again).");
        abandoning = true;
        QTimer::singleShot(0, &host, [owner = &host] { owner->reconnect(); });
    }

    /// Waits, a few round trips at most, for the compositor to answer a lock that was let go before its
    /// answer.
    void settleWithdrawal()
    {
        for (int tries = 0; tries < 3 && lock != nullptr && withdrawn && !abandoning; ++tries) {
            roundtrip();
        }
    }

    // --- the marker of a held lock ----------------------------------------------------------------------

    void writeMarker()
    {
        if (!markerPath.isEmpty()) {
            QFile marker(markerPath);
            static_cast<void>(marker.open(QIODevice::WriteOnly));
        }
    }

    void forgetMarker()
    {
        if (!markerPath.isEmpty()) {
            QFile::remove(markerPath);
        }
    }

    static const ext_session_lock_v1_listener lockListener;

    // --- lock surfaces --------------------------------------------------------------------------------

    void addSurface(Output& output)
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

    std::unique_ptr<QWidget> buildWindow(int index)
    {
        // Laid out and drawn like a window, but never shown on Qt's own display: the lock surface shows what
        // it draws.
        auto window = std::make_unique<LockWindowFrame>(Qt::WindowFlags());
        window->setAttribute(Qt::WA_DontShowOnScreen);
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

    void rebuildWindows()
    {
        for (std::size_t index = 0; index < surfaces.size(); ++index) {
            Surface& surface = *surfaces[index];
            retire(std::move(surface.window));
            surface.window = buildWindow(static_cast<int>(index));
            if (surface.configured) {
                surface.window->resize(surface.size);
            }
            markDirty(surface, QRect(QPoint(), surface.window->size()));
        }
    }

    static void onConfigure(void* data,
                            ext_session_lock_surface_v1* lockSurface,
                            uint32_t serial,
                            uint32_t width,
                            uint32_t height)
    {
        auto& surface = *static_cast<Surface*>(data);
        ext_session_lock_surface_v1_ack_configure(lockSurface, serial);
        surface.size = QSize(static_cast<int>(width), static_cast<int>(height));
        surface.configured = true;
        if (surface.window) {
            surface.window->resize(surface.size);
        }
        // The first picture goes at once: the compositor shows the output blank until then.
        surface.owner->render(surface);
    }

    static const ext_session_lock_surface_v1_listener lockSurfaceListener;

    void destroySurface(Surface& surface)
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

    void destroySurfaces()
    {
        for (const std::unique_ptr<Surface>& surface : surfaces) {
            destroySurface(*surface);
        }
        surfaces.clear();
        mouseGrabber = nullptr;
    }

    void retire(std::unique_ptr<QWidget> window)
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
        retired.erase(std::remove_if(retired.begin(),
                                     retired.end(),
                                     [](const QPointer<QWidget>& gone) { return gone.isNull(); }),
                      retired.end());
        QWidget* widget = window.release();
        retired.emplace_back(widget);
        widget->deleteLater();
    }

    // --- drawing --------------------------------------------------------------------------------------

    void markDirty(Surface& surface)
    {
        surface.dirty = true;
        if (!renderQueued) {
            renderQueued = true;
            QTimer::singleShot(0, &queued, [this] {
                renderQueued = false;
                for (const std::unique_ptr<Surface>& each : surfaces) {
                    if (each->dirty) {
                        render(*each);
                    }
                }
            });
        }
    }

    /// Queues a picture in which `changed` (window coordinates) is drawn again.
    void markDirty(Surface& surface, const QRegion& changed)
    {
        surface.painted += changed;
        markDirty(surface);
    }

    Surface* surfaceOf(const QWidget* window)
    {
        for (const std::unique_ptr<Surface>& surface : surfaces) {
            if (surface->window.get() == window) {
                return surface.get();
            }
        }
        return nullptr;
    }

    /// The window asks to be painted again (`paintFollows`: Qt paints it next, and those paints show where);
    /// a new layout shows in the paints its moves cause.
    void askUpdate(const QObject* window, bool paintFollows)
    {
        if (Surface* surface = surfaceOf(qobject_cast<const QWidget*>(window))) {
            surface->updateAsked = surface->updateAsked || paintFollows;
            markDirty(*surface);
        }
    }

    /// Qt paints what changed into the window's own backing store before the picture is drawn: those paint
    /// events tell which part of the lock surface to draw again.
    void notePaint(const QWidget* widget, const QRegion& region)
    {
        if (renderingWindow || widget == nullptr) {
            return;
        }
        if (Surface* surface = surfaceOf(widget->window())) {
            const QPoint offset = widget->mapTo(surface->window.get(), QPoint());
            markDirty(*surface, region.translated(offset));
        }
    }

    void watchPaints(QWidget* widget)
    {
        widget->installEventFilter(&host);
        for (QWidget* child : widget->findChildren<QWidget*>()) {
            child->installEventFilter(&host);
        }
    }

    Buffer* freeBuffer(Surface& surface, QSize pixels)
    {
        Buffer* found = nullptr;
        for (Buffer& buffer : surface.buffers) {
            if (!buffer.busy && (found == nullptr || buffer.pixels == pixels)) {
                found = &buffer;
            }
        }
        if (found == nullptr || found->pixels == pixels) {
            return found;
        }
        releaseBuffer(*found);
        const int stride = pixels.width() * 4;
        const std::size_t bytes =
            static_cast<std::size_t>(stride) * static_cast<std::size_t>(pixels.height());
        const int fd = memfd_create("zelmar-lock", MFD_CLOEXEC);
        if (fd < 0) {
            return nullptr;
        }
        void* data = MAP_FAILED;
        if (ftruncate(fd, static_cast<off_t>(bytes)) == 0) {
            data = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        }
        if (data == MAP_FAILED) {
            close(fd);
            return nullptr;
        }
        wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<int32_t>(bytes));
        found->buffer = wl_shm_pool_create_buffer(
            pool, 0, pixels.width(), pixels.height(), stride, WL_SHM_FORMAT_XRGB8888);
        wl_shm_pool_destroy(pool);
        close(fd);
        found->surface = &surface;
        found->data = data;
        found->bytes = bytes;
        found->pixels = pixels;
        wl_buffer_add_listener(found->buffer, &bufferListener, found);
        return found;
    }

    static const wl_buffer_listener bufferListener;

    static void releaseBuffer(Buffer& buffer)
    {
        if (buffer.buffer != nullptr) {
            wl_buffer_destroy(buffer.buffer);
            munmap(buffer.data, buffer.bytes);
        }
        buffer = Buffer{};
    }

    void render(Surface& surface)
    {
        if (!surface.configured || surface.size.isEmpty()) {
            return;
        }
        if (!surface.window) {
            renderPlain(surface);
            return;
        }
        const QSize pixels = surface.size * surface.scale;
        Buffer* buffer = freeBuffer(surface, pixels);
        if (buffer == nullptr) {
            surface.dirty = true;  // drawn again when the compositor hands a buffer back
            return;
        }
        const QRect whole(QPoint(), surface.size);
        if (surface.updateAsked && surface.painted.isEmpty()) {
            // Qt painted nothing for the request it made: nothing tells what changed.
            surface.painted = whole;
        }
        for (Buffer& each : surface.buffers) {
            each.stale += surface.painted;
        }
        surface.painted = QRegion();
        surface.updateAsked = false;
        if (buffer->scale != surface.scale) {
            // A new buffer, or one drawn at another scale: drawn whole.
            buffer->stale = whole;
            buffer->scale = surface.scale;
        }
        const QRegion redraw = buffer->stale & whole;
        buffer->stale = QRegion();
        surface.dirty = false;
        if (redraw.isEmpty()) {
            return;
        }
        QImage image(static_cast<uchar*>(buffer->data),
                     pixels.width(),
                     pixels.height(),
                     pixels.width() * 4,
                     QImage::Format_RGB32);
        image.setDevicePixelRatio(surface.scale);
        {
            QPainter painter(&image);
            renderingWindow = true;
            // The region's corner goes where the offset says: it stays where it is in the window.
            surface.window->render(&painter,
                                   redraw.boundingRect().topLeft(),
                                   redraw,
                                   QWidget::DrawWindowBackground | QWidget::DrawChildren);
            renderingWindow = false;
        }
        wl_surface_set_buffer_scale(surface.surface, surface.scale);
        wl_surface_attach(surface.surface, buffer->buffer, 0, 0);
        for (const QRect& rect : redraw) {
            const QRect damaged(rect.topLeft() * surface.scale, rect.size() * surface.scale);
            wl_surface_damage_buffer(
                surface.surface, damaged.x(), damaged.y(), damaged.width(), damaged.height());
        }
        wl_surface_commit(surface.surface);
        buffer->busy = true;
        const bool firstPicture = !surface.committed;
        surface.committed = true;
        surface.plain = false;
        flush();
        if (firstPicture) {
            refreshStatus();
        }
    }

    /// A lock surface whose window is gone (a lock let go before its answer) shows black until the lock
    /// ends: the compositor may wait for a picture on every output before it answers.
    void renderPlain(Surface& surface)
    {
        surface.dirty = false;
        if (surface.plain) {
            return;
        }
        const QSize pixels = surface.size * surface.scale;
        Buffer* buffer = freeBuffer(surface, pixels);
        if (buffer == nullptr) {
            surface.dirty = true;
            return;
        }
        std::memset(buffer->data, 0, buffer->bytes);
        buffer->scale = 0;  // drawn plain: a window drawn into it later draws it whole
        wl_surface_set_buffer_scale(surface.surface, surface.scale);
        wl_surface_attach(surface.surface, buffer->buffer, 0, 0);
        wl_surface_damage_buffer(surface.surface, 0, 0, pixels.width(), pixels.height());
        wl_surface_commit(surface.surface);
        buffer->busy = true;
        surface.committed = true;
        surface.plain = true;
        flush();
    }

    // --- input ----------------------------------------------------------------------------------------

    static const wl_seat_listener seatListener;

    Surface* surfaceOf(const wl_surface* wayland) const
    {
        for (const std::unique_ptr<Surface>& surface : surfaces) {
            if (surface->surface == wayland) {
                return surface.get();
            }
        }
        return nullptr;
    }

    static void onKeymap(void* data, wl_keyboard*, uint32_t format, int32_t fd, uint32_t size)
    {
        auto& self = *static_cast<Connection*>(data);
        if (format != WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 || self.xkb == nullptr) {
            close(fd);
            return;
        }
        void* text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        close(fd);
        if (text == MAP_FAILED) {
            return;
        }
        xkb_keymap* keymap = xkb_keymap_new_from_buffer(self.xkb,
                                                        static_cast<const char*>(text),
                                                        strnlen(static_cast<const char*>(text), size),
                                                        XKB_KEYMAP_FORMAT_TEXT_V1,
                                                        XKB_KEYMAP_COMPILE_NO_FLAGS);
        munmap(text, size);
        if (keymap == nullptr) {
            return;
        }
        if (self.xkbState != nullptr) {
            xkb_state_unref(self.xkbState);
        }
        if (self.keymap != nullptr) {
            xkb_keymap_unref(self.keymap);
        }
        self.keymap = keymap;
        self.xkbState = xkb_state_new(keymap);
        self.loadCompose();
    }

    /// The dead keys and compose sequences of the session's locale (^ then e gives ê), as other programs
    /// of the session have them.
    void loadCompose()
    {
        if (composeTable != nullptr || xkb == nullptr) {
            return;
        }
        const char* locale = "C";
        for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
            const char* value = std::getenv(name);
            if (value != nullptr && *value != '\0') {
                locale = value;
                break;
            }
        }
        composeTable = xkb_compose_table_new_from_locale(xkb, locale, XKB_COMPOSE_COMPILE_NO_FLAGS);
        if (composeTable != nullptr) {
            compose = xkb_compose_state_new(composeTable, XKB_COMPOSE_STATE_NO_FLAGS);
        }
    }

    /// Feeds a pressed key to the compose state: false when the key only goes into a sequence (a dead key)
    /// or ends one that gives nothing; a finished sequence replaces the key's symbol and text.
    bool composeKey(xkb_keysym_t& symbol, QString& text)
    {
        if (compose == nullptr || xkb_compose_state_feed(compose, symbol) != XKB_COMPOSE_FEED_ACCEPTED) {
            return true;
        }
        switch (xkb_compose_state_get_status(compose)) {
        case XKB_COMPOSE_COMPOSING:
            return false;
        case XKB_COMPOSE_COMPOSED: {
            std::array<char, 64> utf8{};
            xkb_compose_state_get_utf8(compose, utf8.data(), utf8.size());
            text = QString::fromUtf8(utf8.data());
            symbol = xkb_compose_state_get_one_sym(compose);
            xkb_compose_state_reset(compose);
            return true;
        }
        case XKB_COMPOSE_CANCELLED:
            xkb_compose_state_reset(compose);
            return false;
        case XKB_COMPOSE_NOTHING:
            break;
        }
        return true;
    }

    static void onKey(void* data, wl_keyboard*, uint32_t, uint32_t, uint32_t key, uint32_t state)
    {
        auto& self = *static_cast<Connection*>(data);
        if (self.keyboardFocus == nullptr || self.xkbState == nullptr) {
            return;
        }
        // Evdev numbers keys eight below X's, which xkb keeps.
        const xkb_keycode_t code = key + 8;
        const bool pressed = state == WL_KEYBOARD_KEY_STATE_PRESSED;
        if (pressed && xkb_keymap_key_repeats(self.keymap, code) != 0 && self.repeatRate > 0) {
            self.repeatCode = code;
            self.repeat.start(self.repeatDelay);
        } else if (!pressed && self.repeatCode == code) {
            self.repeat.stop();
        }
        self.deliverKey(code, pressed, false);
    }

    static const wl_keyboard_listener keyboardListener;

    void repeatKey()
    {
        if (keyboardFocus == nullptr || repeatRate <= 0) {
            repeat.stop();
            return;
        }
        repeat.setInterval(1000 / repeatRate);
        deliverKey(repeatCode, true, true);
    }

    Qt::KeyboardModifiers modifiers() const
    {
        Qt::KeyboardModifiers result;
        if (xkbState == nullptr) {
            return result;
        }
        const auto active = [this](const char* name) {
            return xkb_state_mod_name_is_active(xkbState, name, XKB_STATE_MODS_EFFECTIVE) > 0;
        };
        result.setFlag(Qt::ShiftModifier, active(XKB_MOD_NAME_SHIFT));
        result.setFlag(Qt::ControlModifier, active(XKB_MOD_NAME_CTRL));
        result.setFlag(Qt::AltModifier, active(XKB_MOD_NAME_ALT));
        result.setFlag(Qt::MetaModifier, active(XKB_MOD_NAME_LOGO));
        return result;
    }

    /// The keys go to the widget with the focus in the first window, which carries the lock's interface,
    /// whichever output the compositor gave the keyboard to.
    void deliverKey(xkb_keycode_t code, bool pressed, bool autoRepeat)
    {
        if (surfaces.empty() || !surfaces.front()->window) {
            return;
        }
        xkb_keysym_t symbol = xkb_state_key_get_one_sym(xkbState, code);
        std::array<char, 64> utf8{};
        xkb_state_key_get_utf8(xkbState, code, utf8.data(), utf8.size());
        QString text = QString::fromUtf8(utf8.data());
        if (pressed && !autoRepeat && !composeKey(symbol, text)) {
            return;
        }
        const Qt::KeyboardModifiers held = modifiers();
        if (held.testAnyFlags(Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier) && !text.isEmpty()
            && !text.front().isPrint()) {
            text.clear();
        }
        QWidget* window = surfaces.front()->window.get();
        if (QApplication::activeWindow() != window) {
            QApplication::setActiveWindow(window);
        }
        QPointer<QWidget> target = window->focusWidget() != nullptr ? window->focusWidget() : window;
        QKeyEvent event(pressed ? QEvent::KeyPress : QEvent::KeyRelease,
                        waylandQtKey(symbol),
                        held,
                        code,
                        symbol,
                        0,
                        text,
                        autoRepeat);
        QCoreApplication::sendEvent(target.data(), &event);
        // The key may have ended the lock: only what still stands is drawn again.
        if (!surfaces.empty()) {
            markDirty(*surfaces.front());
        }
    }

    static const wl_pointer_listener pointerListener;

    void deliverMouse(QEvent::Type type, Qt::MouseButton button)
    {
        if (pointerFocus == nullptr || !pointerFocus->window) {
            return;
        }
        Surface& surface = *pointerFocus;
        QWidget* window = surface.window.get();
        QWidget* target = mouseGrabber;
        if (type == QEvent::MouseButtonPress || target == nullptr) {
            target = window->childAt(pointerAt.toPoint());
            if (target == nullptr) {
                target = window;
            }
        }
        if (type == QEvent::MouseMove && buttons == Qt::NoButton && !target->hasMouseTracking()) {
            return;
        }
        if (type == QEvent::MouseButtonPress) {
            mouseGrabber = target;
        }
        const QPointF local = target->mapFrom(window, pointerAt);
        QMouseEvent event(type, local, pointerAt, pointerAt, button, buttons, modifiers());
        QPointer<QWidget> guard = target;
        QCoreApplication::sendEvent(target, &event);
        if (buttons == Qt::NoButton) {
            mouseGrabber = nullptr;
        }
        if (pointerFocus == &surface) {
            markDirty(surface);
        }
    }

    void deliverWheel(uint32_t axis, double value)
    {
        if (pointerFocus == nullptr || !pointerFocus->window) {
            return;
        }
        Surface& surface = *pointerFocus;
        QWidget* window = surface.window.get();
        QWidget* target = window->childAt(pointerAt.toPoint());
        if (target == nullptr) {
            target = window;
        }
        // A notch is ten surface units here and 120 eighths of a degree in Qt; Wayland counts down as
        // positive.
        const int degrees = static_cast<int>(-value * 12);
        const QPoint angle =
            axis == WL_POINTER_AXIS_HORIZONTAL_SCROLL ? QPoint(degrees, 0) : QPoint(0, degrees);
        QWheelEvent event(target->mapFrom(window, pointerAt),
                          pointerAt,
                          QPoint(),
                          angle,
                          buttons,
                          modifiers(),
                          Qt::NoScrollPhase,
                          false);
        QCoreApplication::sendEvent(target, &event);
        if (pointerFocus == &surface) {
            markDirty(surface);
        }
    }

    // --- status ---------------------------------------------------------------------------------------

    void refreshStatus()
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
                          && std::all_of(surfaces.begin(),
                                         surfaces.end(),
                                         [](const std::unique_ptr<Surface>& s) { return s->committed; });
        if (next != status) {
            status = next;
            emit host.statusChanged();
        }
    }

    WaylandLockWindowHost& host;
    /// What this connection queues on the event loop goes with it.
    QObject queued;
    wl_display* display = nullptr;
    wl_registry* registry = nullptr;
    wl_compositor* compositor = nullptr;
    wl_shm* shm = nullptr;
    wl_seat* seat = nullptr;
    ext_session_lock_manager_v1* manager = nullptr;
    wl_keyboard* keyboard = nullptr;
    wl_pointer* pointer = nullptr;
    std::vector<std::unique_ptr<Output>> outputs;
    std::unique_ptr<QSocketNotifier> notifier;
    int dispatching = 0;

    ext_session_lock_v1* lock = nullptr;
    bool locked = false;
    /// The lock was let go before the compositor answered it: it ends once the answer comes.
    bool withdrawn = false;
    /// A lock was refused because another program held the session's, and no unlock was seen since.
    bool anotherLocker = false;
    /// The lock held was granted while `anotherLocker`: ending it must not unlock the session.
    bool inherited = false;
    /// The connection is being left without unlocking; a new one replaces it.
    bool abandoning = false;
    /// Refused or ended by the compositor: asked for again on a session event, never on the poll.
    bool waitingForSession = false;
    /// The file that exists while a lock of ours holds the session; empty for none.
    QString markerPath;
    bool shown = false;
    ContentFactory factory;
    std::vector<std::unique_ptr<Surface>> surfaces;
    /// Widgets taken down but not yet deleted.
    std::vector<QPointer<QWidget>> retired;
    bool renderQueued = false;
    /// A window draws itself into a buffer: its paint events are no news of a change.
    bool renderingWindow = false;
    LockWindowStatus status;

    xkb_context* xkb = nullptr;
    xkb_keymap* keymap = nullptr;
    xkb_state* xkbState = nullptr;
    xkb_compose_table* composeTable = nullptr;
    xkb_compose_state* compose = nullptr;
    Surface* keyboardFocus = nullptr;
    QTimer repeat;
    xkb_keycode_t repeatCode = 0;
    int repeatRate = 25;
    int repeatDelay = 600;

    Surface* pointerFocus = nullptr;
    QPointF pointerAt;
    Qt::MouseButtons buttons;
    QPointer<QWidget> mouseGrabber;
};

const wl_registry_listener WaylandLockWindowHost::Connection::registryListener = {
    .global = onGlobal,
    .global_remove = onGlobalRemoved,
};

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
const wl_buffer_listener WaylandLockWindowHost::Connection::bufferListener = {
    .release =
        [](void* data, wl_buffer*) {
            auto& buffer = *static_cast<Buffer*>(data);
            buffer.busy = false;
            if (buffer.surface->dirty) {
                buffer.surface->owner->markDirty(*buffer.surface);
            }
        },
};

const wl_seat_listener WaylandLockWindowHost::Connection::seatListener = {
    .capabilities =
        [](void* data, wl_seat* announcing, uint32_t capabilities) {
            auto& self = *static_cast<Connection*>(data);
            const bool keys = (capabilities & WL_SEAT_CAPABILITY_KEYBOARD) != 0;
            const bool pointing = (capabilities & WL_SEAT_CAPABILITY_POINTER) != 0;
            if (keys && self.keyboard == nullptr) {
                self.keyboard = wl_seat_get_keyboard(announcing);
                wl_keyboard_add_listener(self.keyboard, &keyboardListener, &self);
            } else if (!keys && self.keyboard != nullptr) {
                if (wl_keyboard_get_version(self.keyboard) >= WL_KEYBOARD_RELEASE_SINCE_VERSION) {
                    wl_keyboard_release(self.keyboard);
                } else {
                    wl_keyboard_destroy(self.keyboard);
                }
                self.keyboard = nullptr;
                self.keyboardFocus = nullptr;
            }
            if (pointing && self.pointer == nullptr) {
                self.pointer = wl_seat_get_pointer(announcing);
                wl_pointer_add_listener(self.pointer, &pointerListener, &self);
            } else if (!pointing && self.pointer != nullptr) {
                if (wl_pointer_get_version(self.pointer) >= WL_POINTER_RELEASE_SINCE_VERSION) {
                    wl_pointer_release(self.pointer);
                } else {
                    wl_pointer_destroy(self.pointer);
                }
                self.pointer = nullptr;
                self.pointerFocus = nullptr;
            }
        },
    .name = [](void*, wl_seat*, const char*) {},
};

const wl_keyboard_listener WaylandLockWindowHost::Connection::keyboardListener = {
    .keymap = onKeymap,
    .enter =
        [](void* data, wl_keyboard*, uint32_t, wl_surface* surface, wl_array*) {
            auto& self = *static_cast<Connection*>(data);
            self.keyboardFocus = self.surfaceOf(surface);
        },
    .leave =
        [](void* data, wl_keyboard*, uint32_t, wl_surface*) {
            auto& self = *static_cast<Connection*>(data);
            self.keyboardFocus = nullptr;
            self.repeat.stop();
        },
    .key = onKey,
    .modifiers =
        [](void* data,
           wl_keyboard*,
           uint32_t,
           uint32_t depressed,
           uint32_t latched,
           uint32_t lockedModifiers,
           uint32_t group) {
            auto& self = *static_cast<Connection*>(data);
            if (self.xkbState != nullptr) {
                xkb_state_update_mask(self.xkbState, depressed, latched, lockedModifiers, 0, 0, group);
            }
        },
    .repeat_info =
        [](void* data, wl_keyboard*, int32_t rate, int32_t delay) {
            auto& self = *static_cast<Connection*>(data);
            self.repeatRate = rate;
            self.repeatDelay = delay;
        },
};

const wl_pointer_listener WaylandLockWindowHost::Connection::pointerListener = {
    .enter =
        [](void* data, wl_pointer*, uint32_t, wl_surface* surface, wl_fixed_t x, wl_fixed_t y) {
            auto& self = *static_cast<Connection*>(data);
            self.pointerFocus = self.surfaceOf(surface);
            self.pointerAt = QPointF(wl_fixed_to_double(x), wl_fixed_to_double(y));
        },
    .leave =
        [](void* data, wl_pointer*, uint32_t, wl_surface*) {
            static_cast<Connection*>(data)->pointerFocus = nullptr;
        },
    .motion =
        [](void* data, wl_pointer*, uint32_t, wl_fixed_t x, wl_fixed_t y) {
            auto& self = *static_cast<Connection*>(data);
            self.pointerAt = QPointF(wl_fixed_to_double(x), wl_fixed_to_double(y));
            self.deliverMouse(QEvent::MouseMove, Qt::NoButton);
        },
    .button =
        [](void* data, wl_pointer*, uint32_t, uint32_t, uint32_t button, uint32_t state) {
            auto& self = *static_cast<Connection*>(data);
            const Qt::MouseButton which = button == BTN_LEFT     ? Qt::LeftButton
                                          : button == BTN_RIGHT  ? Qt::RightButton
                                          : button == BTN_MIDDLE ? Qt::MiddleButton
                                                                 : Qt::NoButton;
            if (which == Qt::NoButton) {
                return;
            }
            const bool pressed = state == WL_POINTER_BUTTON_STATE_PRESSED;
            self.buttons.setFlag(which, pressed);
            self.deliverMouse(pressed ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, which);
        },
    .axis =
        [](void* data, wl_pointer*, uint32_t, uint32_t axis, wl_fixed_t value) {
            static_cast<Connection*>(data)->deliverWheel(axis, wl_fixed_to_double(value));
        },
    .frame = [](void*, wl_pointer*) {},
    .axis_source = [](void*, wl_pointer*, uint32_t) {},
    .axis_stop = [](void*, wl_pointer*, uint32_t, uint32_t) {},
    .axis_discrete = [](void*, wl_pointer*, uint32_t, int32_t) {},
    .axis_value120 = [](void*, wl_pointer*, uint32_t, int32_t) {},
};

WaylandLockWindowHost::WaylandLockWindowHost(const QByteArray& display, QObject* parent)
    : LockWindowHost(parent)
    , m_connection(std::make_unique<Connection>(*this))
    , m_display(display)
{
    m_connection->connect(display);
    m_connection->status.guaranteed = m_connection->usable();
}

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
    c.shown = false;
    c.factory = nullptr;
    c.waitingForSession = false;
    c.dropLock();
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

void WaylandLockWindowHost::setHeldMarker(const QString& path)
{
    m_connection->markerPath = path;
}

void WaylandLockWindowHost::releaseLeftLock()
{
    Connection& c = *m_connection;
    if (c.markerPath.isEmpty() || !QFile::exists(c.markerPath) || c.lock != nullptr) {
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
    c.waitingForSession = c.shown;
    old.reset();
    c.connect(m_display);
    c.refreshStatus();
}

LockWindowStatus WaylandLockWindowHost::status() const
{
    return m_connection->status;
}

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
        if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child())) {
            m_connection->watchPaints(child);
        }
        break;
    default:
        break;
    }
    return LockWindowHost::eventFilter(watched, event);
}
