#pragma once

#include <vector>

#include <QPoint>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

/// The 32-bit items of `property` on `window`.
inline std::vector<unsigned long> windowCardinals(Display* display, ::Window window, Atom property, Atom type)
{
    Atom actual = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> values;
    if (XGetWindowProperty(
            display, window, property, 0, 4096, False, type, &actual, &format, &items, &after, &data)
            == Success
        && data != nullptr) {
        if (format == 32) {
            const auto* list = reinterpret_cast<const unsigned long*>(data);
            values.assign(list, list + items);
        }
        XFree(data);
    }
    return values;
}

/// A click of the first button at `point` of the screen, as from the mouse.
inline void clickAt(Display* display, const QPoint& point)
{
    XTestFakeMotionEvent(display, -1, point.x(), point.y(), 0);
    XTestFakeButtonEvent(display, 1, True, 0);
    XTestFakeButtonEvent(display, 1, False, 0);
    XSync(display, False);
}
