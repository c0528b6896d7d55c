#include "platform/linux/X11LockWindowHost.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <set>

#include <QAbstractNativeEventFilter>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include "platform/linux/LockWindowFrame.h"

// Names that Xlib's macros (Expose, None, Bool, KeyPress…) would hide once its headers are in.
namespace {
constexpr QEvent::Type exposeEvent = QEvent::Expose;
constexpr QEvent::Type keyPressEvent = QEvent::KeyPress;
constexpr QEvent::Type keyReleaseEvent = QEvent::KeyRelease;

/// A key the desktop means for itself (the Super key and its combinations, Alt+Tab): while the lock holds
/// the keyboard the desktop never sees it, and it must not be typed into the ritual either.
bool isDesktopKey(const QKeyEvent& key)
{
    const int code = key.key();
    if (key.modifiers().testFlag(Qt::MetaModifier) || code == Qt::Key_Super_L || code == Qt::Key_Super_R
        || code == Qt::Key_Meta || code == Qt::Key_Hyper_L || code == Qt::Key_Hyper_R) {
        return true;
    }
    return key.modifiers().testFlag(Qt::AltModifier) && (code == Qt::Key_Tab || code == Qt::Key_Backtab);
}
}  // namespace

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>
#include <xcb/xproto.h>

namespace {

Display* x11Display()
{
    auto* x11 = qGuiApp == nullptr ? nullptr : qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 == nullptr ? nullptr : x11->display();
}

::Window nativeId(const QWidget& window)
{
    return static_cast<::Window>(window.winId());
}

/// The child of the root window that holds `window`: the window itself, or the frame a window manager put
/// around it. Stacking order is only comparable between children of the root.
::Window topLevelOf(Display* display, ::Window window)
{
    for (int depth = 0; depth < 16; ++depth) {
        ::Window root = 0;
        ::Window parent = 0;
        ::Window* children = nullptr;
        unsigned count = 0;
        if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) {
            return window;
        }
        if (children != nullptr) {
            XFree(children);
        }
        if (parent == root || parent == 0) {
            return window;
        }
        window = parent;
    }
    return window;
}

/// Where the server shows `window`, in root coordinates and device pixels.
QRect nativeRect(Display* display, ::Window window)
{
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) == 0) {
        return {};
    }
    int x = 0;
    int y = 0;
    ::Window child = 0;
    XTranslateCoordinates(display, window, attributes.root, 0, 0, &x, &y, &child);
    return {x, y, attributes.width, attributes.height};
}

/// The window that the window manager says has the focus (0 for none); nothing without a window manager.
std::optional<::Window> focusedWindow(Display* display, Atom activeWindow)
{
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display,
                           DefaultRootWindow(display),
                           activeWindow,
                           0,
                           1,
                           False,
                           XA_WINDOW,
                           &type,
                           &format,
                           &items,
                           &after,
                           &data)
            != Success
        || data == nullptr) {
        return std::nullopt;
    }
    const ::Window focused = format == 32 && items == 1 ? *reinterpret_cast<const ::Window*>(data) : 0;
    XFree(data);
    return focused;
}

/// Asks the window manager to focus `window` as a pager asks, which window managers grant: a program's own
/// request may be turned down as older than the last window shown.
void askFocus(Display* display, ::Window window, Atom activeWindow)
{
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = window;
    request.xclient.message_type = activeWindow;
    request.xclient.format = 32;
    request.xclient.data.l[0] = 2;  // from a pager
    request.xclient.data.l[1] = CurrentTime;
    XSendEvent(display,
               DefaultRootWindow(display),
               False,
               SubstructureRedirectMask | SubstructureNotifyMask,
               &request);
}

/// Tells the compositor above XWayland that `window` means to grab the keyboard, which GNOME honours for
/// the window without a setting of its own.
void announceGrab(Display* display, ::Window window, Atom mayGrab)
{
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.message_type = mayGrab;
    message.xclient.format = 32;
    message.xclient.data.l[0] = 1;
    message.xclient.data.l[1] = CurrentTime;
    XSendEvent(display,
               DefaultRootWindow(display),
               False,
               SubstructureRedirectMask | SubstructureNotifyMask,
               &message);
    // Handled by the window manager before the grab that follows reaches the compositor.
    XSync(display, False);
}

bool intersects(const XWindowAttributes& a, const XWindowAttributes& b)
{
    const int aRight = a.x + a.width + 2 * a.border_width;
    const int aBottom = a.y + a.height + 2 * a.border_width;
    const int bRight = b.x + b.width + 2 * b.border_width;
    const int bBottom = b.y + b.height + 2 * b.border_width;
    return a.x < bRight && b.x < aRight && a.y < bBottom && b.y < aBottom;
}

}  // namespace

/// Watches the X server's focus events for the first lock window: the moment another program takes the
/// focus, the lock takes it back, without waiting for its poll.
struct X11LockWindowHost::FocusWatch final : QAbstractNativeEventFilter
{
    explicit FocusWatch(X11LockWindowHost& watching)
        : host(watching)
    {}

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t") {
            return false;
        }
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_FOCUS_OUT) {
            return false;
        }
        const auto* focus = static_cast<const xcb_focus_out_event_t*>(message);
        // A grab's own focus changes and a move inside the window are no loss of the focus.
        if (focus->mode != XCB_NOTIFY_MODE_GRAB && focus->mode != XCB_NOTIFY_MODE_UNGRAB
            && focus->detail != XCB_NOTIFY_DETAIL_INFERIOR) {
            host.focusLeft(focus->event);
        }
        return false;
    }

    X11LockWindowHost& host;
};

X11LockWindowHost::X11LockWindowHost(QObject* parent)
    : LockWindowHost(parent)
    , m_x11(x11Display() != nullptr)
{
    m_status.guaranteed = m_x11;
    if (Display* display = x11Display()) {
        // Looked up once: each look-up is a round trip to the server, and windows are built in a hurry.
        const char* names[] = {"_NET_WM_STATE",
                               "_NET_WM_STATE_ABOVE",
                               "_NET_WM_STATE_STICKY",
                               "_NET_WM_DESKTOP",
                               "_NET_ACTIVE_WINDOW",
                               "_XWAYLAND_MAY_GRAB_KEYBOARD"};
        static_assert(std::size(names) == std::tuple_size_v<decltype(m_atoms)>);
        XInternAtoms(
            display, const_cast<char**>(names), static_cast<int>(std::size(names)), False, m_atoms.data());
    }
    if (m_x11 && QCoreApplication::instance() != nullptr) {
        m_focusWatch = std::make_unique<FocusWatch>(*this);
        QCoreApplication::instance()->installNativeEventFilter(m_focusWatch.get());
    }
    m_screenAdded.setSingleShot(true);
    m_screenAdded.setInterval(screenAddedDelayMs);
    connect(&m_screenAdded, &QTimer::timeout, this, [this] { followScreens(); });
    if (qGuiApp == nullptr) {
        return;
    }
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this](QScreen*) {
        if (m_shown) {
            m_screenAdded.start();
        }
    });
    // A window left on a screen that is gone would float somewhere Qt chooses: drop it at once.
    connect(
        qGuiApp, &QGuiApplication::screenRemoved, this, [this](QScreen* screen) { followScreens(screen); });
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, [this](QScreen*) { followScreens(); });
}

X11LockWindowHost::~X11LockWindowHost()
{
    if (m_focusWatch && QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->removeNativeEventFilter(m_focusWatch.get());
    }
    hide();
    // No event is being handled any more: what waited for the event loop goes now.
    for (const QPointer<QWidget>& window : m_retired) {
        delete window.data();
    }
}

void X11LockWindowHost::show(ContentFactory factory)
{
    m_factory = std::move(factory);
    m_shown = true;
    m_guard.reset();
    rebuildAll();
}

void X11LockWindowHost::hide()
{
    m_screenAdded.stop();
    releaseGrabs();
    m_shown = false;
    m_factory = nullptr;
    retireAll();
    m_guard.reset();
    LockWindowStatus status;
    status.guaranteed = m_x11 && m_grabsHonoured;
    setStatus(status);
}

void X11LockWindowHost::focusLeft(unsigned long window)
{
    if (!m_shown || m_slots.empty() || window != nativeId(*m_slots.front().window)) {
        return;
    }
    // Once the event is delivered, where the focus went can be asked.
    QMetaObject::invokeMethod(
        this, [this] { takeFocusBack(); }, Qt::QueuedConnection);
}

void X11LockWindowHost::takeFocusBack()
{
    Display* display = x11Display();
    if (!m_shown || m_slots.empty() || display == nullptr) {
        return;
    }
    ::Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    // A window of the program's own (another lock window, a dialog the lock opened) may have it.
    const QList<QWindow*> mine = QGuiApplication::allWindows();
    if (std::any_of(mine.begin(), mine.end(), [focus](const QWindow* own) {
            return own->handle() != nullptr && static_cast<::Window>(own->winId()) == focus;
        })) {
        return;
    }
    // Another program has the keys although the lock held the keyboard: the compositor let it take them.
    const bool held = m_status.keyboardGrabbed;
    raiseWindows();
    askFocus(display, nativeId(*m_slots.front().window), m_atoms[activeWindow]);
    const Seen seen = inspect();
    if (m_guard.mayGrab(seen.firstOnTop)) {
        takeGrabs();
    }
    refreshStatus(seen);
    if (held && m_announcesGrab) {
        emit grabRefused();
    }
}

void X11LockWindowHost::setAnnouncesGrab(bool announces)
{
    m_announcesGrab = announces;
}

void X11LockWindowHost::setGrabsHonoured(bool honoured)
{
    m_grabsHonoured = honoured;
    LockWindowStatus status = m_status;
    status.guaranteed = m_x11 && m_grabsHonoured;
    setStatus(status);
}

std::vector<QWidget*> X11LockWindowHost::windows() const
{
    std::vector<QWidget*> windows;
    windows.reserve(m_slots.size());
    for (const Slot& slot : m_slots) {
        windows.push_back(slot.window.get());
    }
    return windows;
}

void X11LockWindowHost::retire(std::unique_ptr<QWidget> window)
{
    if (!window) {
        return;
    }
    // The lock often ends from inside one of its own widgets (Return in the code field, a button): the
    // window goes out of sight at once and is deleted once that event is over.
    if (QWindow* handle = window->windowHandle()) {
        handle->removeEventFilter(this);
    }
    window->hide();
    QWidget* retired = window.release();
    m_retired.erase(std::remove_if(m_retired.begin(),
                                   m_retired.end(),
                                   [](const QPointer<QWidget>& gone) { return gone.isNull(); }),
                    m_retired.end());
    m_retired.emplace_back(retired);
    retired->deleteLater();
}

void X11LockWindowHost::retireAll()
{
    for (Slot& slot : m_slots) {
        retire(std::move(slot.window));
    }
    m_slots.clear();
}

void X11LockWindowHost::rebuildAll()
{
    releaseGrabs();
    retireAll();
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (int index = 0; index < screens.size(); ++index) {
        m_slots.push_back({screens[index], buildWindow(screens[index], index)});
    }
    raiseWindows();
    refreshStatus(inspect());
}

std::unique_ptr<QWidget> X11LockWindowHost::buildWindow(QScreen* screen, int index)
{
    auto window = std::make_unique<LockWindowFrame>(Qt::WindowStaysOnTopHint);
    if (m_factory) {
        if (QWidget* content = m_factory(index)) {
            window->layout()->addWidget(content);
        }
    }
    window->winId();  // the native window must exist before its state hints are set
    window->windowHandle()->installEventFilter(this);
    markAboveEverything(*window);
    fit(*window, *screen);
    window->showFullScreen();
    connect(screen, &QScreen::geometryChanged, window.get(), [this] { followScreens(nullptr, true); });
    return window;
}

void X11LockWindowHost::fit(QWidget& window, QScreen& screen) const
{
    if (window.screen() != &screen) {
        window.setScreen(&screen);
    }
    if (window.geometry() != screen.geometry()) {
        window.setGeometry(screen.geometry());
    }
}

void X11LockWindowHost::markAboveEverything(QWidget& window) const
{
    Display* display = x11Display();
    if (display == nullptr) {
        return;
    }
    // Set on the unmapped window, where Qt merges its own states (full screen, above) into this list when
    // it maps the window; "sticky" and every desktop keep the lock over every workspace.
    const ::Window id = nativeId(window);
    ::Atom states[] = {m_atoms[stateAbove], m_atoms[stateSticky]};
    XChangeProperty(display,
                    id,
                    m_atoms[state],
                    XA_ATOM,
                    32,
                    PropModeReplace,
                    reinterpret_cast<unsigned char*>(states),
                    2);
    long allDesktops = 0xFFFFFFFF;
    XChangeProperty(display,
                    id,
                    m_atoms[desktop],
                    XA_CARDINAL,
                    32,
                    PropModeReplace,
                    reinterpret_cast<unsigned char*>(&allDesktops),
                    1);
}

void X11LockWindowHost::followScreens(const QScreen* gone, bool refit)
{
    if (!m_shown) {
        return;
    }
    QList<QScreen*> screens = QGuiApplication::screens();
    screens.removeAll(gone);
    if (screens.isEmpty() && m_slots.empty()) {
        return;  // every monitor is off: nothing to cover until one comes back
    }
    // The lock interface lives on the first screen: when that changes every window is built again.
    if (screens.isEmpty() || m_slots.empty() || m_slots.front().screen != screens.front()) {
        rebuildAll();
        emit screensChanged();
        return;
    }
    bool changed = false;
    std::vector<Slot> kept;
    for (int index = 0; index < screens.size(); ++index) {
        QScreen* screen = screens[index];
        const auto found = std::find_if(
            m_slots.begin(), m_slots.end(), [screen](const Slot& slot) { return slot.screen == screen; });
        if (found != m_slots.end()) {
            if (refit && found->window->geometry() != screen->geometry()) {
                fit(*found->window, *screen);
                changed = true;
            }
            kept.push_back(std::move(*found));
            m_slots.erase(found);
        } else {
            kept.push_back({screen, buildWindow(screen, index)});
            changed = true;
        }
    }
    changed = changed || !m_slots.empty();  // windows left over belonged to screens that are gone
    retireAll();
    m_slots = std::move(kept);
    if (changed) {
        raiseWindows();
        refreshStatus(inspect());
        emit screensChanged();
    }
}

void X11LockWindowHost::raiseAll()
{
    if (!m_shown) {
        return;
    }
    if (!m_screenAdded.isActive()) {
        followScreens();
    }
    fitToMonitors();
    // Only the window that holds the ritual decides: a notification or another program's window over a
    // screen that shows the backdrop alone hides nothing the user needs.
    const LockRaiseGuard::Verdict verdict = m_guard.observe(inspect().firstOnTop);
    if (!verdict.mayGrab) {
        // Never hold the input behind a window the user cannot see.
        releaseGrabs();
    }
    raiseWindows();
    const Seen seen = inspect();
    if (verdict.mayGrab && seen.firstOnTop) {
        takeGrabs();
    }
    refreshStatus(seen);
    if (verdict.turnedUnsafe) {
        emit raisingFailed();
    }
}

void X11LockWindowHost::fitToMonitors()
{
    Display* display = x11Display();
    if (display == nullptr || m_slots.empty()) {
        return;
    }
    // Qt does not follow every change of a monitor's place or size (a monitor moved in the display
    // settings keeps its old geometry there), so the server's own list of monitors is the reference; a
    // window that no longer covers its monitor is moved over it directly.
    int count = 0;
    XRRMonitorInfo* monitors = XRRGetMonitors(display, XDefaultRootWindow(display), True, &count);
    if (monitors == nullptr) {
        return;
    }
    bool moved = false;
    for (const Slot& slot : m_slots) {
        if (slot.screen == nullptr) {
            continue;
        }
        const ::Window id = nativeId(*slot.window);
        for (int index = 0; index < count; ++index) {
            char* name = XGetAtomName(display, monitors[index].name);
            const bool same = name != nullptr && slot.screen->name() == QString::fromLocal8Bit(name);
            if (name != nullptr) {
                XFree(name);
            }
            if (!same) {
                continue;
            }
            const XRRMonitorInfo& monitor = monitors[index];
            if (nativeRect(display, id) != QRect(monitor.x, monitor.y, monitor.width, monitor.height)) {
                XMoveResizeWindow(display,
                                  id,
                                  monitor.x,
                                  monitor.y,
                                  static_cast<unsigned>(monitor.width),
                                  static_cast<unsigned>(monitor.height));
                moved = true;
            }
            break;
        }
    }
    XRRFreeMonitors(monitors);
    if (moved) {
        XFlush(display);
        emit screensChanged();
    }
}

void X11LockWindowHost::raiseWindows()
{
    Display* display = x11Display();
    for (const Slot& slot : m_slots) {
        QWidget& window = *slot.window;
        if (display != nullptr) {
            // Maps a window another client unmapped, and puts it on top of the stack.
            XMapRaised(display, nativeId(window));
        } else {
            window.raise();
        }
    }
    if (!m_slots.empty() && !m_slots.front().window->isActiveWindow()) {
        m_slots.front().window->activateWindow();
    }
    if (display != nullptr) {
        focusFirstWindow();
        XFlush(display);
    }
}

void X11LockWindowHost::focusFirstWindow() const
{
    // The window manager focuses each new window, so the lock's last window often ends up with the focus.
    // GNOME on Wayland keeps the desktop's keys away only while the window that holds the grab, the first,
    // has the focus. A window of the lock's own content (a dialog it opens) keeps it.
    Display* display = x11Display();
    const std::optional<::Window> focused =
        display == nullptr ? std::nullopt : focusedWindow(display, m_atoms[activeWindow]);
    if (!focused || m_slots.empty() || *focused == nativeId(*m_slots.front().window)) {
        return;
    }
    const bool otherLockWindow = std::any_of(m_slots.begin() + 1, m_slots.end(), [&](const Slot& slot) {
        return nativeId(*slot.window) == *focused;
    });
    const QList<QWindow*> mine = QGuiApplication::allWindows();
    const bool ownWindow = std::any_of(mine.begin(), mine.end(), [&](const QWindow* window) {
        return window->handle() != nullptr && static_cast<::Window>(window->winId()) == *focused;
    });
    if (otherLockWindow || !ownWindow) {
        askFocus(display, nativeId(*m_slots.front().window), m_atoms[activeWindow]);
    }
}

X11LockWindowHost::Seen X11LockWindowHost::inspect() const
{
    std::vector<bool> exposed;
    for (const Slot& slot : m_slots) {
        const QWindow* handle = slot.window->windowHandle();
        exposed.push_back(handle != nullptr && handle->isExposed());
    }
    const std::vector<bool> onTop = stackedOnTop(exposed);
    Seen seen;
    seen.allOnTop = !m_slots.empty();
    for (std::size_t index = 0; index < m_slots.size(); ++index) {
        const bool shownOnTop = exposed[index] && onTop[index];
        if (index == 0) {
            seen.firstExposed = exposed[index];
            seen.firstOnTop = shownOnTop;
        }
        seen.allOnTop = seen.allOnTop && shownOnTop;
    }
    return seen;
}

std::vector<bool> X11LockWindowHost::stackedOnTop(const std::vector<bool>& exposed) const
{
    std::vector<bool> onTop(m_slots.size(), false);
    Display* display = x11Display();
    if (display == nullptr) {
        return exposed;  // nothing to compare with: exposed is as much as the platform tells
    }

    // Each request here is a round trip to a server that may be busy: the root's children are listed once
    // for all the windows, and only what lies above a lock window is looked at.
    struct Lock
    {
        std::size_t slot = 0;
        ::Window frame = 0;
        XWindowAttributes attributes{};
    };

    std::vector<Lock> locks;
    for (std::size_t index = 0; index < m_slots.size(); ++index) {
        if (!exposed[index]) {
            continue;
        }
        const ::Window id = nativeId(*m_slots[index].window);
        Lock lock{index, topLevelOf(display, id), {}};
        XWindowAttributes own{};
        if (XGetWindowAttributes(display, lock.frame, &lock.attributes) == 0
            || lock.attributes.map_state != IsViewable
            || (lock.frame != id
                && (XGetWindowAttributes(display, id, &own) == 0 || own.map_state != IsViewable))) {
            continue;
        }
        locks.push_back(lock);
    }
    if (locks.empty()) {
        return onTop;
    }
    ::Window root = 0;
    ::Window parent = 0;
    ::Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, locks.front().attributes.root, &root, &parent, &children, &count) == 0) {
        return onTop;
    }
    // Children of the root come bottom to top. Walking down from the top, every foreign window met is
    // remembered; a lock window is on top when none of those overlaps it.
    std::vector<XWindowAttributes> foreign;
    std::set<::Window> ours;
    bool oursKnown = false;
    std::size_t found = 0;
    for (unsigned index = count; index-- > 0 && found < locks.size();) {
        const ::Window child = children[index];
        const auto lock =
            std::find_if(locks.begin(), locks.end(), [child](const Lock& l) { return l.frame == child; });
        if (lock != locks.end()) {
            ++found;
            onTop[lock->slot] =
                std::none_of(foreign.begin(), foreign.end(), [&lock](const XWindowAttributes& a) {
                    return intersects(lock->attributes, a);
                });
            continue;
        }
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display, child, &attributes) == 0 || attributes.map_state != IsViewable
            || attributes.c_class != InputOutput) {
            continue;
        }
        if (!oursKnown) {
            // The program's own windows (a menu the lock opens) do not hide it.
            for (const QWindow* mine : QGuiApplication::allWindows()) {
                if (mine->handle() != nullptr && mine->isVisible()) {
                    ours.insert(topLevelOf(display, static_cast<::Window>(mine->winId())));
                }
            }
            oursKnown = true;
        }
        if (ours.count(child) == 0) {
            foreign.push_back(attributes);
        }
    }
    if (children != nullptr) {
        XFree(children);
    }
    return onTop;
}

void X11LockWindowHost::takeGrabs()
{
    Display* display = x11Display();
    if (display == nullptr || m_slots.empty()) {
        return;
    }
    // Grabbing again while holding a grab succeeds and costs one round trip; it also takes back a grab that
    // a popup of the lock's own content released when it closed.
    const ::Window first = nativeId(*m_slots.front().window);
    if (m_announcesGrab && m_announced != first) {
        announceGrab(display, first, m_atoms[mayGrabKeyboard]);
        m_announced = first;
    }
    LockWindowStatus status = m_status;
    status.keyboardGrabbed =
        XGrabKeyboard(display, first, True, GrabModeAsync, GrabModeAsync, CurrentTime) == GrabSuccess;
    const unsigned mask =
        ButtonPressMask | ButtonReleaseMask | PointerMotionMask | EnterWindowMask | LeaveWindowMask;
    status.pointerGrabbed =
        XGrabPointer(display, first, True, mask, GrabModeAsync, GrabModeAsync, 0, 0, CurrentTime)
        == GrabSuccess;
    setStatus(status);
}

void X11LockWindowHost::releaseGrabs()
{
    Display* display = x11Display();
    if (display == nullptr || (!m_status.keyboardGrabbed && !m_status.pointerGrabbed)) {
        return;
    }
    XUngrabKeyboard(display, CurrentTime);
    XUngrabPointer(display, CurrentTime);
    // A round trip, not a flush: the input is free for other programs once this returns, even while the
    // windows themselves wait for the event loop to be deleted.
    XSync(display, False);
    LockWindowStatus status = m_status;
    status.keyboardGrabbed = false;
    status.pointerGrabbed = false;
    setStatus(status);
}

void X11LockWindowHost::refreshStatus(const Seen& seen)
{
    LockWindowStatus status = m_status;
    status.windows = static_cast<int>(m_slots.size());
    status.firstExposed = seen.firstExposed;
    status.allExposed = seen.allOnTop;
    status.unsafe = m_guard.isUnsafe();
    setStatus(status);
}

void X11LockWindowHost::setStatus(const LockWindowStatus& status)
{
    if (status != m_status) {
        m_status = status;
        emit statusChanged();
    }
}

bool X11LockWindowHost::eventFilter(QObject* watched, QEvent* event)
{
    // Key presses reach the window before any of its widgets: this is where the desktop's own keys stop.
    if ((event->type() == keyPressEvent || event->type() == keyReleaseEvent) && m_shown
        && isDesktopKey(*static_cast<QKeyEvent*>(event))) {
        return true;
    }
    if (event->type() == exposeEvent && m_shown && !m_exposeCheckQueued) {
        // Qt updates the exposure after the filters ran: look once the event is delivered, once for all the
        // windows exposed together.
        m_exposeCheckQueued = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_exposeCheckQueued = false;
                if (m_shown) {
                    checkExposed();
                }
            },
            Qt::QueuedConnection);
    }
    return LockWindowHost::eventFilter(watched, event);
}

void X11LockWindowHost::checkExposed()
{
    const Seen seen = inspect();
    if (!seen.firstOnTop) {
        releaseGrabs();
    } else if (m_guard.mayGrab(true) && !(m_status.keyboardGrabbed && m_status.pointerGrabbed)) {
        takeGrabs();
    }
    refreshStatus(seen);
}
