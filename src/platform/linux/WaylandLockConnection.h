#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <QByteArray>
#include <QEvent>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRegion>
#include <QSize>
#include <QSocketNotifier>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <wayland-client.h>
#include <xkbcommon/xkbcommon-compose.h>
#include <xkbcommon/xkbcommon.h>

#include "ext-session-lock-v1-client.h"
#include "platform/LockWindowHost.h"
#include "platform/linux/WaylandLockWindowHost.h"

/// The Wayland lock's connection to the compositor, shared by the host's three parts: the protocol
/// (WaylandLockWindowHost.cpp), the drawing into buffers (WaylandLockDrawing.cpp) and the input
/// (WaylandLockInput.cpp).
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

    ~Connection();

    /// Gives the keyboard and the pointer back: a seat of version 3 or later is told, an older one has no
    /// request for it.
    void releaseInput();

    void releaseXkb();

    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // --- connection -----------------------------------------------------------------------------------

    bool connect(const QByteArray& name);

    bool usable() const;

    void readEvents();

    void dispatchPending();

    void flush();

    /// A compositor that went away or closed the connection leaves nothing to lock with.
    void checkBroken();

    /// Waits for the compositor to have handled every request sent so far.
    void roundtrip();

    // --- globals --------------------------------------------------------------------------------------

    static void
    onGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version);

    static void onGlobalRemoved(void* data, wl_registry*, uint32_t name);

    static const wl_registry_listener registryListener;

    static const wl_output_listener outputListener;

    void followScale(const Output& output);

    // --- the lock -------------------------------------------------------------------------------------

    void requestLock();

    /// Gives the outputs back. A lock the compositor has not answered yet is never withdrawn: a compositor
    /// may have locked already and take the withdrawal for an abandoned lock, leaving the session locked with
    /// nobody to unlock it. It is let go once the answer comes.
    void dropLock();

    /// The compositor answered the lock.
    void onLocked();

    /// The compositor refused the lock (another program holds it) or ended it. The protocol wants the lock
    /// unlocked when it had been granted, destroyed otherwise. A refused lock is asked for again every few
    /// seconds, never on the poll (that rebuilt every lock view twice a second), and at once on a session
    /// event; an ended one only on a session event.
    void onFinished();

    void letGoOfWithdrawnLock();

    /// The lock was granted while another program's lock held the session (that program died): unlocking
    /// would open a session that program protects. The connection ends without unlocking, which leaves the
    /// session locked as that program left it; the host connects again for later locks.
    void abandonLock();

    /// Waits, a few round trips at most, for the compositor to answer a lock that was let go before its
    /// answer.
    void settleWithdrawal();

    // --- the marker of a held lock ----------------------------------------------------------------------

    void writeMarker();

    void forgetMarker();

    static const ext_session_lock_v1_listener lockListener;

    // --- lock surfaces --------------------------------------------------------------------------------

    void addSurface(Output& output);

    std::unique_ptr<QWidget> buildWindow(int index);

    void rebuildWindows();

    static void onConfigure(void* data,
                            ext_session_lock_surface_v1* lockSurface,
                            uint32_t serial,
                            uint32_t width,
                            uint32_t height);

    static const ext_session_lock_surface_v1_listener lockSurfaceListener;

    void destroySurface(Surface& surface);

    void destroySurfaces();

    void retire(std::unique_ptr<QWidget> window);

    // --- drawing --------------------------------------------------------------------------------------

    void markDirty(Surface& surface);

    /// Queues a picture in which `changed` (window coordinates) is drawn again.
    void markDirty(Surface& surface, const QRegion& changed);

    Surface* surfaceOf(const QWidget* window);

    /// The window asks to be painted again (`paintFollows`: Qt paints it next, and those paints show where);
    /// a new layout shows in the paints its moves cause.
    void askUpdate(const QObject* window, bool paintFollows);

    /// Qt paints what changed into the window's own backing store before the picture is drawn: those paint
    /// events tell which part of the lock surface to draw again.
    void notePaint(const QWidget* widget, const QRegion& region);

    void watchPaints(QWidget* widget);

    Buffer* freeBuffer(Surface& surface, QSize pixels);

    static const wl_buffer_listener bufferListener;

    static void releaseBuffer(Buffer& buffer);

    void render(Surface& surface);

    /// A lock surface whose window is gone (a lock let go before its answer) shows black until the lock
    /// ends: the compositor may wait for a picture on every output before it answers.
    void renderPlain(Surface& surface);

    // --- input ----------------------------------------------------------------------------------------

    static const wl_seat_listener seatListener;

    Surface* surfaceOf(const wl_surface* wayland) const;

    static void onKeymap(void* data, wl_keyboard*, uint32_t format, int32_t fd, uint32_t size);

    /// The dead keys and compose sequences of the session's locale (^ then e gives ê), as other programs
    /// of the session have them.
    void loadCompose();

    /// Feeds a pressed key to the compose state: false when the key only goes into a sequence (a dead key)
    /// or ends one that gives nothing; a finished sequence replaces the key's symbol and text.
    bool composeKey(xkb_keysym_t& symbol, QString& text);

    static void onKey(void* data, wl_keyboard*, uint32_t, uint32_t, uint32_t key, uint32_t state);

    static const wl_keyboard_listener keyboardListener;

    void repeatKey();

    Qt::KeyboardModifiers modifiers() const;

    /// The keys go to the widget with the focus in the first window, which carries the lock's interface,
    /// whichever output the compositor gave the keyboard to.
    void deliverKey(xkb_keycode_t code, bool pressed, bool autoRepeat);

    static const wl_pointer_listener pointerListener;

    void deliverMouse(QEvent::Type type, Qt::MouseButton button);

    void deliverWheel(uint32_t axis, double value);

    // --- status ---------------------------------------------------------------------------------------

    void refreshStatus();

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
    /// The lock held was granted while `anotherLocker`: ending it must not unlock the session unless the
    /// account's password was given at the lock.
    bool inherited = false;
    /// The connection is being left without unlocking; a new one replaces it.
    bool abandoning = false;
    /// Refused or ended by the compositor: never asked for again on the poll.
    bool waitingForSession = false;
    /// Asks again for a refused lock.
    QTimer retry;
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
