#pragma once

#include <QTest>

#include <X11/Xlib.h>

#include "XPatience.h"

/// A connection of the test's own to the X server, or null. A loaded machine can keep the server from taking
/// a new client for a moment, so the connection is tried again for a while before the test gives up.
inline Display* openXConnection()
{
    Display* display = nullptr;
    const bool opened =
        QTest::qWaitFor([&display] { return (display = XOpenDisplay(nullptr)) != nullptr; }, xPatience);
    return opened ? display : nullptr;
}
