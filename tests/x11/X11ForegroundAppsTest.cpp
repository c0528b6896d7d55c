/*
 * Checks that X11ForegroundApps turns the window named in the root window's _NET_ACTIVE_WINDOW
 * property into an application id and name. A second X connection creates windows with a given
 * WM_CLASS and writes that property itself, so the result rests on no window manager setting it.
 * The desktop entries come from a temporary folder filled before the object under test is built.
 */
#include "platform/linux/X11ForegroundApps.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

// Xlib last: its macros clash with Qt's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "XConnection.h"

namespace {

// Xlib ignores the returned value; what counts is that the handler returns, as the default one
// ends the process on a protocol error.
int ignoreErrors(Display*, XErrorEvent*)
{
    return 0;
}

/// Another program on the display: it maps windows of a chosen class and plays the window manager's part of
/// naming the active window.
class OtherProgram
{
public:
    OtherProgram()
        : m_display(openXConnection())
    {
        // The handler is set for the whole process, not just for this connection.
        XSetErrorHandler(ignoreErrors);
    }

    ~OtherProgram()
    {
        if (m_display != nullptr) {
            // A property on the root window outlives the client that wrote it, so it is removed
            // while the connection is still open.
            setActive(0);
            XCloseDisplay(m_display);
        }
    }

    // The destructor closes the connection, so a copy would close it twice.
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    bool connected() const { return m_display != nullptr; }

    ::Window window(const char* instance, const char* className)
    {
        const ::Window window =
            XCreateSimpleWindow(m_display, XDefaultRootWindow(m_display), 0, 0, 100, 100, 0, 0, 0);
        XClassHint hint;
        hint.res_name = const_cast<char*>(instance);
        hint.res_class = const_cast<char*>(className);
        XSetClassHint(m_display, window, &hint);
        XMapWindow(m_display, window);
        // Waits until the server has handled the requests, so that another connection can already
        // see the window and its class.
        XSync(m_display, False);
        return window;
    }

    void setActive(::Window window)
    {
        const Atom active = XInternAtom(m_display, "_NET_ACTIVE_WINDOW", False);
        if (window == 0) {
            XDeleteProperty(m_display, XDefaultRootWindow(m_display), active);
        } else {
            // Xlib reads format 32 data as an array of longs, even where a long has 64 bits, so
            // the value must be an unsigned long.
            const auto value = static_cast<unsigned long>(window);
            XChangeProperty(m_display,
                            XDefaultRootWindow(m_display),
                            active,
                            XA_WINDOW,
                            32,
                            PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&value),
                            1);
        }
        XSync(m_display, False);
    }

private:
    Display* m_display;
};

void writeEntry(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

TEST(X11ForegroundAppsTest, NamesTheActiveWindowsApplication)
{
    QTemporaryDir root;
    const QString folder = root.path() + QStringLiteral("/applications");
    ASSERT_TRUE(QDir().mkpath(folder));
    writeEntry(folder + QStringLiteral("/org.example.Notes.desktop"),
               "[Desktop Entry]\nType=Application\nName=Carnet\nExec=notes\nStartupWMClass=NotesWin\n");
    writeEntry(folder + QStringLiteral("/firefox-esr.desktop"),
               "[Desktop Entry]\nType=Application\nName=Firefox ESR\nExec=firefox-esr %u\n");

    OtherProgram other;
    ASSERT_TRUE(other.connected());
    X11ForegroundApps apps(QStringLiteral("com.daverlonix.zelmar"), DesktopEntries({folder}));
    EXPECT_TRUE(apps.canTell());

    struct Case
    {
        const char* name;
        const char* instance;
        const char* className;
        std::optional<ForegroundApp> front;
    };

    // The expected id is the entry's file name without ".desktop". "NotesWin" matches a
    // StartupWMClass, "firefox-esr" matches a file name although the instance is "Navigator", and
    // "Outil" matches neither, which leaves an empty id and the class as the name.
    const Case cases[] = {
        {"by its entry's window class",
         "notes",
         "NotesWin",
         ForegroundApp{QStringLiteral("org.example.Notes"), QStringLiteral("Carnet")}},
        {"by its entry's id",
         "Navigator",
         "firefox-esr",
         ForegroundApp{QStringLiteral("firefox-esr"), QStringLiteral("Firefox ESR")}},
        {"claimed by no entry", "outil", "Outil", ForegroundApp{QString(), QStringLiteral("Outil")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        other.setActive(other.window(c.instance, c.className));
        EXPECT_EQ(apps.frontmost(), c.front);
    }

    // With the property gone, no application is in front.
    other.setActive(0);
    EXPECT_EQ(apps.frontmost(), std::nullopt);

    // A window of this very process, as the lock's own are.
    QWidget own;
    own.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&own, xPatience));
    other.setActive(static_cast<::Window>(own.winId()));
    const std::optional<ForegroundApp> front = apps.frontmost();
    ASSERT_TRUE(front);
    // The id is the one given to the constructor; no entry in the folder bears it.
    EXPECT_EQ(front->id, QStringLiteral("com.daverlonix.zelmar"));
}

}  // namespace
