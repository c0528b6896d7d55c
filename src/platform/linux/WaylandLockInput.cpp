/*
 * Turns the compositor's keyboard and pointer events into Qt events sent straight to the lock's
 * widgets. The seat's capabilities create and drop the two devices, and a keymap must arrive
 * before keys mean anything, since the xkb state is built from it. A pressed key passes the repeat
 * timer, the compose state and the modifiers on its way to the first window's focus widget.
 * Pointer events share a remembered surface, position and button set, and a press ties the mouse
 * to one widget until no button is held. Widgets may end the lock while handling an event, so
 * state is checked again after sending.
 */
#include <array>
#include <cstdlib>
#include <cstring>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>
#include <QWidget>

#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <unistd.h>

#include "platform/linux/WaylandLockConnection.h"

// The keys and clicks the compositor gives the lock surfaces, handed to the lock's widgets.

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
    // The table goes first because some named keys also have a code point: Return would come out
    // below as 13, which is not Qt::Key_Return.
    for (const Named& entry : named) {
        if (entry.symbol == symbol) {
            return entry.key;
        }
    }
    // Both sets number the function keys in a row: F5 is four past F1 in each.
    if (symbol >= XKB_KEY_F1 && symbol <= XKB_KEY_F35) {
        return Qt::Key_F1 + static_cast<int>(symbol - XKB_KEY_F1);
    }
    const char32_t code = xkb_keysym_to_utf32(symbol);
    // Symbols that stand for no character, such as a volume key, end here.
    if (code == 0) {
        return Qt::Key_unknown;
    }
    // Qt numbers a letter by its capital: 'a' (0x61) gives 0x41, Qt::Key_A, whether or not Shift
    // is held.
    return static_cast<int>(QChar::toUpper(code));
}

}  // namespace

void WaylandLockWindowHost::Connection::releaseInput()
{
    if (keyboard != nullptr) {
        if (wl_keyboard_get_version(keyboard) >= WL_KEYBOARD_RELEASE_SINCE_VERSION) {
            wl_keyboard_release(keyboard);
        } else {
            wl_keyboard_destroy(keyboard);
        }
        keyboard = nullptr;
        // A device that is gone sends no leave event, so the focus is cleared here. That also ends
        // a running repeat: repeatKey() stops its timer when it finds no focus.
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

// Drops the states before the table and keymap they were made from, and the context last. The
// pointers are then cleared, so a second call does nothing and loadCompose() would load afresh.
void WaylandLockWindowHost::Connection::releaseXkb()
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

WaylandLockWindowHost::Connection::Surface*
WaylandLockWindowHost::Connection::surfaceOf(const wl_surface* wayland) const
{
    for (const std::unique_ptr<Surface>& surface : surfaces) {
        if (surface->surface == wayland) {
            return surface.get();
        }
    }
    return nullptr;
}

// Replaces the keymap and its state together. The descriptor belongs to the receiver, so every
// path closes it, and a keymap that cannot be mapped or compiled leaves the previous one in use.
void WaylandLockWindowHost::Connection::onKeymap(
    void* data, wl_keyboard*, uint32_t format, int32_t fd, uint32_t size)
{
    auto& self = *static_cast<Connection*>(data);
    if (format != WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 || self.xkb == nullptr) {
        close(fd);
        return;
    }
    // The mapping must be private: from version 7 of the seat a compositor may refuse a shared
    // one. It outlives the descriptor closed next.
    void* text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    close(fd);
    if (text == MAP_FAILED) {
        return;
    }
    // The size counts the terminating NUL, which is not part of the keymap's text; strnlen leaves
    // it out without reading past the mapping.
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
    // The new state has no modifier active until the compositor's next modifiers event fills it
    // in.
    self.xkbState = xkb_state_new(keymap);
    self.loadCompose();
}

void WaylandLockWindowHost::Connection::loadCompose()
{
    // The table depends on the locale and not on the keymap, so later keymaps keep the one already
    // loaded, along with a sequence in progress.
    if (composeTable != nullptr || xkb == nullptr) {
        return;
    }
    const char* locale = "C";
    // The usual order of precedence, an empty variable counting as unset: with LC_ALL empty,
    // LC_CTYPE unset and LANG=fr_FR.UTF-8, the last one decides.
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            locale = value;
            break;
        }
    }
    composeTable = xkb_compose_table_new_from_locale(xkb, locale, XKB_COMPOSE_COMPILE_NO_FLAGS);
    if (composeTable == nullptr) {
        // A locale of another encoding ("fr_FR@euro", "fr_FR") names a table xkb cannot read, or none: the
        // "C" table still has the usual dead keys.
        composeTable = xkb_compose_table_new_from_locale(xkb, "C", XKB_COMPOSE_COMPILE_NO_FLAGS);
    }
    // Without a table `compose` stays null, and composeKey() lets every key through unchanged.
    if (composeTable != nullptr) {
        compose = xkb_compose_state_new(composeTable, XKB_COMPOSE_STATE_NO_FLAGS);
    }
}

bool WaylandLockWindowHost::Connection::composeKey(xkb_keysym_t& symbol, QString& text)
{
    // The compose state ignores modifier keys, so pressing Shift between a dead key and its letter
    // does not break the sequence; Shift itself is still delivered.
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
        // A sequence may give text without a single matching symbol. The symbol is then
        // XKB_KEY_NoSymbol and the key becomes Qt::Key_unknown, but the text still arrives.
        symbol = xkb_compose_state_get_one_sym(compose);
        xkb_compose_state_reset(compose);
        return true;
    }
    // The sequence has no such continuation: the key that broke it is swallowed too, and the next
    // one starts clean.
    case XKB_COMPOSE_CANCELLED:
        xkb_compose_state_reset(compose);
        return false;
    case XKB_COMPOSE_NOTHING:
        break;
    }
    return true;
}

void WaylandLockWindowHost::Connection::onKey(
    void* data, wl_keyboard*, uint32_t, uint32_t, uint32_t key, uint32_t state)
{
    auto& self = *static_cast<Connection*>(data);
    // Keys count only while one of the lock's surfaces has the keyboard and a keymap has been
    // loaded.
    if (self.keyboardFocus == nullptr || self.xkbState == nullptr) {
        return;
    }
    // Evdev numbers keys eight below X's, which xkb keeps.
    const xkb_keycode_t code = key + 8;
    const bool pressed = state == WL_KEYBOARD_KEY_STATE_PRESSED;
    // The keymap says which keys repeat, which normally leaves out Shift and its like. A rate of 0
    // is how the compositor turns repeating off.
    if (pressed && xkb_keymap_key_repeats(self.keymap, code) != 0 && self.repeatRate > 0) {
        self.repeatCode = code;
        // Restarting the one timer hands the repeat to the newest key, after the full delay.
        self.repeat.start(self.repeatDelay);
    } else if (!pressed && self.repeatCode == code) {
        // Only the repeating key's own release stops it: hold a, press b, release a, and b goes on
        // repeating.
        self.repeat.stop();
    }
    self.deliverKey(code, pressed, false);
}

void WaylandLockWindowHost::Connection::repeatKey()
{
    // Checked at each tick, since focus or rate may have changed while the key was held; the rate
    // also divides below.
    if (keyboardFocus == nullptr || repeatRate <= 0) {
        repeat.stop();
        return;
    }
    // The first tick came after the delay; from here on the rate sets the pace, 25 a second giving
    // 40 ms.
    repeat.setInterval(1000 / repeatRate);
    deliverKey(repeatCode, true, true);
}

Qt::KeyboardModifiers WaylandLockWindowHost::Connection::modifiers() const
{
    Qt::KeyboardModifiers result;
    if (xkbState == nullptr) {
        return result;
    }
    const auto active = [this](const char* name) {
        // The answer is -1 for a modifier the keymap does not have, so only a value above 0 counts
        // as active. Effective covers held, latched and locked modifiers alike.
        return xkb_state_mod_name_is_active(xkbState, name, XKB_STATE_MODS_EFFECTIVE) > 0;
    };
    result.setFlag(Qt::ShiftModifier, active(XKB_MOD_NAME_SHIFT));
    result.setFlag(Qt::ControlModifier, active(XKB_MOD_NAME_CTRL));
    result.setFlag(Qt::AltModifier, active(XKB_MOD_NAME_ALT));
    result.setFlag(Qt::MetaModifier, active(XKB_MOD_NAME_LOGO));
    return result;
}

void WaylandLockWindowHost::Connection::deliverKey(xkb_keycode_t code, bool pressed, bool autoRepeat)
{
    // The first window may be gone while its surface still stands, showing the plain picture.
    // `xkbState` is not tested here: onKey() does that before it delivers a key or starts a
    // repeat.
    if (surfaces.empty() || !surfaces.front()->window) {
        return;
    }
    xkb_keysym_t symbol = xkb_state_key_get_one_sym(xkbState, code);
    std::array<char, 64> utf8{};
    xkb_state_key_get_utf8(xkbState, code, utf8.data(), utf8.size());
    QString text = QString::fromUtf8(utf8.data());
    // Only a first press feeds the sequence: a repeat or a release would count as one more key in
    // it. So after ^ and e the press carries ê, while the release carries plain e.
    if (pressed && !autoRepeat && !composeKey(symbol, text)) {
        return;
    }
    const Qt::KeyboardModifiers held = modifiers();
    // With Control held, C yields the control character 3 as text. It is cleared so that no widget
    // takes it for typed input; the key and modifiers still tell the shortcut. Return alone keeps
    // its text, as no such modifier is held.
    if (held.testAnyFlags(Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier) && !text.isEmpty()
        && !text.front().isPrint()) {
        text.clear();
    }
    QWidget* window = surfaces.front()->window.get();
    // The keyboard focus comes over this connection and not through Qt, so Qt's active window is
    // set by hand before the key is sent.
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

// Sends one mouse event at `pointerAt`. `buttons` must already hold the state after the change,
// because the end of a grab is read from it.
void WaylandLockWindowHost::Connection::deliverMouse(QEvent::Type type, Qt::MouseButton button)
{
    if (pointerFocus == nullptr || !pointerFocus->window) {
        return;
    }
    Surface& surface = *pointerFocus;
    QWidget* window = surface.window.get();
    // Null when nothing is grabbed, and also when the grabbing widget has been deleted; the widget
    // under the pointer is then looked up.
    QWidget* target = mouseGrabber;
    // A press always looks under the pointer, while moves and releases stay with the grabber:
    // press a button, drag off it and let go, and that button still gets the release.
    if (type == QEvent::MouseButtonPress || target == nullptr) {
        target = window->childAt(pointerAt.toPoint());
        if (target == nullptr) {
            target = window;
        }
    }
    // Like Qt itself, moves with no button held go only to widgets that track the mouse. Leaving
    // here also saves a redraw for each such move.
    if (type == QEvent::MouseMove && buttons == Qt::NoButton && !target->hasMouseTracking()) {
        return;
    }
    if (type == QEvent::MouseButtonPress) {
        mouseGrabber = target;
    }
    // For a widget at (40,10) in the window, the pointer at (50,30) is (10,20). The window
    // position also stands in for the global one in the event.
    const QPointF local = target->mapFrom(window, pointerAt);
    QMouseEvent event(type, local, pointerAt, pointerAt, button, buttons, modifiers());
    QPointer<QWidget> guard = target;
    QCoreApplication::sendEvent(target, &event);
    // With left and right held, letting go of right keeps the grab; only the last release ends it.
    if (buttons == Qt::NoButton) {
        mouseGrabber = nullptr;
    }
    // The handler may have ended the lock or moved the focus: the surface is touched again only
    // while it still has the pointer.
    if (pointerFocus == &surface) {
        markDirty(surface);
    }
}

void WaylandLockWindowHost::Connection::deliverWheel(uint32_t axis, double value)
{
    if (pointerFocus == nullptr || !pointerFocus->window) {
        return;
    }
    Surface& surface = *pointerFocus;
    QWidget* window = surface.window.get();
    // Scrolling follows the pointer even during a drag; the grabber plays no part in it.
    QWidget* target = window->childAt(pointerAt.toPoint());
    if (target == nullptr) {
        target = window;
    }
    // A notch is ten surface units here and 120 eighths of a degree in Qt; Wayland counts down as
    // positive.
    const int degrees = static_cast<int>(-value * 12);
    // A notch down arrives as 10 and becomes -120; a small touchpad step of -2.5 becomes 30. Each
    // event carries one axis, so the other stays 0.
    const QPoint angle = axis == WL_POINTER_AXIS_HORIZONTAL_SCROLL ? QPoint(degrees, 0) : QPoint(0, degrees);
    // The pixel delta is left empty, so widgets scroll by the angle alone.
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

const wl_seat_listener WaylandLockWindowHost::Connection::seatListener = {
    .capabilities =
        [](void* data, wl_seat* announcing, uint32_t capabilities) {
            auto& self = *static_cast<Connection*>(data);
            const bool keys = (capabilities & WL_SEAT_CAPABILITY_KEYBOARD) != 0;
            const bool pointing = (capabilities & WL_SEAT_CAPABILITY_POINTER) != 0;
            // The seat may announce its capabilities again at any time. The null tests create a
            // device only when there is none and drop it only when there is one.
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
            // Null for a surface that is not in the list, which makes onKey() ignore what follows.
            // The list of keys already held is not used, so a key pressed before the focus came is
            // not delivered as a press.
            self.keyboardFocus = self.surfaceOf(surface);
        },
    .leave =
        [](void* data, wl_keyboard*, uint32_t, wl_surface*) {
            auto& self = *static_cast<Connection*>(data);
            self.keyboardFocus = nullptr;
            // The release of a held key is no longer sent here once the focus has left, so nothing
            // else would end the repeat.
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
                // Modifiers come from the compositor alone; onKey() does not update the state
                // itself. The active layout is passed as the locked one, with the held and latched
                // layouts at 0.
                xkb_state_update_mask(self.xkbState, depressed, latched, lockedModifiers, 0, 0, group);
            }
        },
    .repeat_info =
        [](void* data, wl_keyboard*, int32_t rate, int32_t delay) {
            auto& self = *static_cast<Connection*>(data);
            // The rate is in keys a second and the delay in milliseconds. The members' starting
            // values serve a seat too old to send this event, which came with version 4.
            self.repeatRate = rate;
            self.repeatDelay = delay;
        },
};

// Events the lock has no use for still get an empty handler, since libwayland aborts the program
// on an event whose handler is null.
const wl_pointer_listener WaylandLockWindowHost::Connection::pointerListener = {
    .enter =
        [](void* data, wl_pointer*, uint32_t, wl_surface* surface, wl_fixed_t x, wl_fixed_t y) {
            auto& self = *static_cast<Connection*>(data);
            self.pointerFocus = self.surfaceOf(surface);
            // Enter carries the position because a click may follow with no motion between. It is
            // in surface units, the same as window coordinates at any scale.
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
            // Other buttons stop here, before they can enter `buttons` and hold a grab open.
            if (which == Qt::NoButton) {
                return;
            }
            const bool pressed = state == WL_POINTER_BUTTON_STATE_PRESSED;
            // Updated before delivery: Qt expects a press to include its own button and a release
            // to leave it out, and deliverMouse() ends the grab by the same value.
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
