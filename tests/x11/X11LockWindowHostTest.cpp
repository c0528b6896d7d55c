/*
 * Checks a lock window host against a real X server by playing a second program beside it.
 * OtherClient opens its own connection, maps, raises and unmaps windows, tries the grabs, types
 * keys and reads geometry and stacking from the server, while the fixture drives the host through
 * show(), raiseAll() and hide(). raiseAll() stands for one poll of the running program, so the
 * tests call it themselves to move the host a step on. Both sides share one server with two
 * monitors, and TearDown gives back the grabs and the monitor layout so that one test does not
 * disturb the next.
 */
#include "platform/linux/X11LockWindowHost.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QRect>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

// Xlib last: its macros clash with Qt's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include "RectPrinting.h"
#include "XConnection.h"

namespace {

// The layout the tests start from, in root coordinates: the right monitor begins where the left
// one ends, at x 1920. TearDown sets DUMMY1 back to these same numbers, so the two have to change
// together.
const QRect leftMonitor(0, 0, 1920, 1080);
const QRect rightMonitor(1920, 0, 1600, 1200);

// Xlib's default handler ends the process on an X error. With errors passed over, a request on a
// vanished window shows in its result instead: geometryOf() then returns an empty rectangle.
int ignoreXErrors(Display*, XErrorEvent*)
{
    return 0;
}

/// Another program on the same display: its own connection, its own windows and grabs.
class OtherClient
{
public:
    OtherClient()
        : m_display(openXConnection())
    {
        // Set for the whole process, as Xlib has a single handler; it stays in place after this
        // object is gone.
        XSetErrorHandler(ignoreXErrors);
    }

    ~OtherClient()
    {
        if (m_display != nullptr) {
            XCloseDisplay(m_display);
        }
    }

    OtherClient(const OtherClient&) = delete;
    OtherClient& operator=(const OtherClient&) = delete;

    Display* display() const { return m_display; }

    /// A mapped window of this client; `overrideRedirect` puts it where it asks, above everything mapped
    /// before it, as a full-screen game or a menu would.
    ::Window map(const QRect& rect, bool overrideRedirect = false)
    {
        XSetWindowAttributes attributes{};
        attributes.override_redirect = overrideRedirect ? True : False;
        attributes.background_pixel = WhitePixel(m_display, DefaultScreen(m_display));
        const ::Window window = XCreateWindow(m_display,
                                              DefaultRootWindow(m_display),
                                              rect.x(),
                                              rect.y(),
                                              static_cast<unsigned>(rect.width()),
                                              static_cast<unsigned>(rect.height()),
                                              0,
                                              CopyFromParent,
                                              InputOutput,
                                              nullptr,
                                              CWOverrideRedirect | CWBackPixel,
                                              &attributes);
        XMapRaised(m_display, window);
        // Two connections have no common order of requests. XSync waits until the server has
        // handled this one, so what the host asks next meets the window already mapped. The
        // methods below that change something on the server end with XSync for the same reason.
        XSync(m_display, False);
        return window;
    }

    // Returns the server's answer, such as GrabSuccess or AlreadyGrabbed. `window` has to be
    // viewable for a grab to succeed.
    int grabKeyboard(::Window window)
    {
        const int result = XGrabKeyboard(m_display, window, False, GrabModeAsync, GrabModeAsync, CurrentTime);
        XSync(m_display, False);
        return result;
    }

    int grabPointer(::Window window)
    {
        const int result = XGrabPointer(
            m_display, window, False, ButtonPressMask, GrabModeAsync, GrabModeAsync, 0, 0, CurrentTime);
        XSync(m_display, False);
        return result;
    }

    // Giving up a grab this client does not hold has no effect, so a test need not track what it
    // still holds.
    void ungrab()
    {
        XUngrabKeyboard(m_display, CurrentTime);
        XUngrabPointer(m_display, CurrentTime);
        XSync(m_display, False);
    }

    void raise(::Window window)
    {
        XRaiseWindow(m_display, window);
        XSync(m_display, False);
    }

    // Works on windows of other clients too; a test uses it to take a lock window off the screen.
    void unmap(::Window window)
    {
        XUnmapWindow(m_display, window);
        XSync(m_display, False);
    }

    /// Where the server really put `window`, in root coordinates.
    QRect geometryOf(::Window window) const
    {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(m_display, window, &attributes) == 0) {
            return {};
        }
        // A window's own x and y count from its parent, which need not be the root. Translating
        // its corner (0, 0) gives the place on the root in either case.
        int x = 0;
        int y = 0;
        ::Window child = 0;
        XTranslateCoordinates(m_display, window, attributes.root, 0, 0, &x, &y, &child);
        return {x, y, attributes.width, attributes.height};
    }

    /// Whether `window` lies above `other` in the root's stacking order.
    bool isAbove(::Window window, ::Window other) const
    {
        ::Window root = 0;
        ::Window parent = 0;
        ::Window* children = nullptr;
        unsigned count = 0;
        XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count);
        // XQueryTree lists the root's children from bottom to top, so the greater index is the
        // higher window: with {cover, first}, `first` at 1 lies above `cover` at 0. -1 stays for a
        // window that is no direct child of the root, and the answer is then false.
        int windowAt = -1;
        int otherAt = -1;
        for (unsigned index = 0; index < count; ++index) {
            windowAt = children[index] == window ? static_cast<int>(index) : windowAt;
            otherAt = children[index] == other ? static_cast<int>(index) : otherAt;
        }
        if (children != nullptr) {
            XFree(children);
        }
        return windowAt >= 0 && otherAt >= 0 && windowAt > otherAt;
    }

    QStringList netWmStates(::Window window) const
    {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        QStringList names;
        // Reads up to 64 atoms, as the length counts 32-bit units. A window without the property
        // still gives Success, but with no data, so both are checked.
        if (XGetWindowProperty(m_display,
                               window,
                               XInternAtom(m_display, "_NET_WM_STATE", False),
                               0,
                               64,
                               False,
                               XA_ATOM,
                               &type,
                               &format,
                               &count,
                               &after,
                               &data)
                != Success
            || data == nullptr) {
            return names;
        }
        const auto* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long index = 0; index < count; ++index) {
            char* name = XGetAtomName(m_display, atoms[index]);
            names << QString::fromLatin1(name);
            XFree(name);
        }
        XFree(data);
        return names;
    }

    /// Presses and lets go of `symbol`, with `modifier` held around it when one is given.
    void typeKey(KeySym symbol, KeySym modifier = NoSymbol)
    {
        // 0 is no valid keycode, so it can mean that no modifier is held.
        const KeyCode held = modifier == NoSymbol ? 0 : XKeysymToKeycode(m_display, modifier);
        const KeyCode code = XKeysymToKeycode(m_display, symbol);
        if (held != 0) {
            // XTest events enter the server like those of a keyboard, so grabs and focus decide
            // who gets them. The modifier goes down first and up last, so it is held for both the
            // press and the release of the key.
            XTestFakeKeyEvent(m_display, held, True, 0);
        }
        XTestFakeKeyEvent(m_display, code, True, 0);
        XTestFakeKeyEvent(m_display, code, False, 0);
        if (held != 0) {
            XTestFakeKeyEvent(m_display, held, False, 0);
        }
        XSync(m_display, False);
    }

private:
    Display* m_display;
};

::Window idOf(const QWidget* window)
{
    return static_cast<::Window>(window->winId());
}

// A failed ASSERT leaves only this function; the failure is recorded, and the calling test runs
// on.
void runXrandr(const QStringList& arguments)
{
    QProcess xrandr;
    xrandr.start(QStringLiteral("xrandr"), arguments);
    ASSERT_TRUE(xrandr.waitForFinished(10000));
    ASSERT_EQ(xrandr.exitCode(), 0) << xrandr.readAllStandardError().constData();
}

class X11LockWindowHostTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_NE(other.display(), nullptr) << "cannot open a second X connection"; }

    void TearDown() override
    {
        // Also reached by tests that have hidden the lock themselves, so hide() is then called a
        // second time. The monitors are changed only after both sides have been told to give up
        // the input.
        host.hide();
        other.ungrab();
        // Leave both monitors as start-xorg set them, whatever a test did.
        runXrandr({QStringLiteral("--output"),
                   QStringLiteral("DUMMY1"),
                   QStringLiteral("--mode"),
                   QStringLiteral("1600x1200"),
                   QStringLiteral("--pos"),
                   QStringLiteral("1920x0")});
        // xrandr can end before Qt has handled the change, so the next test could otherwise start
        // with one screen.
        EXPECT_TRUE(QTest::qWaitFor([] { return QGuiApplication::screens().size() == 2; }, xPatience));
    }

    /// Shows the lock with an empty content per screen and waits until it holds the input.
    void showAndSettle()
    {
        // No content is needed where only windows and grabs are tested. The indices go into
        // `built`, so a test can check which screens were asked for and in what order.
        host.show([this](int index) {
            built.push_back(index);
            return nullptr;
        });
        ASSERT_TRUE(QTest::qWaitFor([this] { return host.status().allExposed; }, xPatience));
        ASSERT_TRUE(QTest::qWaitFor([this] { return host.status().keyboardGrabbed; }, xPatience));
    }

    /// Keys go to the window Qt holds active. The host asks for it once when it shows the windows; a loaded
    /// server can leave that request without effect, and the program's lock then asks again on each of its
    /// polls, as this wait does.
    bool waitUntilActive(const QWidget* field)
    {
        // The timer is also the context of its own connection, so the polling ends when this
        // function returns.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &poll, [this] { host.raiseAll(); });
        poll.start(250);
        return QTest::qWaitFor([field] { return field != nullptr && field->window()->isActiveWindow(); },
                               xPatience);
    }

    std::vector<QRect> windowRects() const
    {
        std::vector<QRect> rects;
        // Asked from the server through the other connection, so the rectangles show where the
        // windows are and not where Qt believes them to be.
        for (QWidget* window : host.windows()) {
            rects.push_back(other.geometryOf(idOf(window)));
        }
        return rects;
    }

    X11LockWindowHost host;
    OtherClient other;
    std::vector<int> built;
};

TEST_F(X11LockWindowHostTest, CoversEveryScreenExactlyAboveEverythingAndHoldsTheInput)
{
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    const ::Window before = other.map(QRect(100, 100, 400, 300));
    showAndSettle();

    EXPECT_EQ(built, (std::vector<int>{0, 1}));
    EXPECT_EQ(windowRects(), (std::vector<QRect>{leftMonitor, rightMonitor}));
    const LockWindowStatus status = host.status();
    EXPECT_EQ(status.windows, 2);
    EXPECT_TRUE(status.guaranteed);
    EXPECT_TRUE(status.pointerGrabbed);
    EXPECT_TRUE(status.firstExposed);
    EXPECT_FALSE(status.unsafe);
    for (QWidget* window : host.windows()) {
        EXPECT_TRUE(other.isAbove(idOf(window), before));
        const QStringList states = other.netWmStates(idOf(window));
        EXPECT_TRUE(states.contains(QStringLiteral("_NET_WM_STATE_ABOVE")))
            << states.join(u' ').toStdString();
        EXPECT_TRUE(states.contains(QStringLiteral("_NET_WM_STATE_STICKY")))
            << states.join(u' ').toStdString();
    }

    // Another program cannot take the input while the lock is up, and can once it is down.
    EXPECT_EQ(other.grabKeyboard(before), AlreadyGrabbed);
    EXPECT_EQ(other.grabPointer(before), AlreadyGrabbed);
    // No wait follows: the status is read and the grabs are tried as soon as hide() returns.
    host.hide();
    EXPECT_TRUE(host.windows().empty());
    EXPECT_EQ(host.status().windows, 0);
    EXPECT_FALSE(host.status().keyboardGrabbed);
    EXPECT_EQ(other.grabKeyboard(before), GrabSuccess);
    EXPECT_EQ(other.grabPointer(before), GrabSuccess);
}

TEST_F(X11LockWindowHostTest, KeysTypedAnywhereReachTheLockContent)
{
    QLineEdit* field = nullptr;
    // Only the first screen gets a field; nullptr leaves the second without content. The test does
    // not delete the field, which goes with the lock.
    host.show([&field](int index) -> QWidget* {
        if (index != 0) {
            return nullptr;
        }
        field = new QLineEdit;
        return field;
    });
    ASSERT_TRUE(QTest::qWaitFor([this] { return host.status().keyboardGrabbed; }, xPatience));
    ASSERT_NE(field, nullptr);
    field->setFocus();

    // The server's focus sits on another program's window; the grab still brings the keys to the lock.
    const ::Window elsewhere = other.map(QRect(0, 0, 200, 200));
    XSetInputFocus(other.display(), elsewhere, RevertToParent, CurrentTime);
    XSync(other.display(), False);
    other.typeKey(XK_z);
    EXPECT_TRUE(QTest::qWaitFor([field] { return field->text() == QStringLiteral("z"); }, xPatience))
        << field->text().toStdString();
}

TEST_F(X11LockWindowHostTest, ALockTakenDownFromInsideItsOwnFieldOutlivesThatEvent)
{
    // Return in the emergency field ends the lock from inside the field's own key handler.
    QPointer<QLineEdit> field;
    bool fieldAliveInHandler = false;
    bool inputGivenBack = false;
    // The QPointer turns null when the field is destroyed, so reading it inside the handler tells
    // whether hide() deleted the sender while its signal was still running. Both results are taken
    // right after hide(), before control goes back to the event loop.
    host.show([this, &field, &fieldAliveInHandler, &inputGivenBack](int index) -> QWidget* {
        if (index != 0) {
            return nullptr;
        }
        auto* edit = new QLineEdit;
        field = edit;
        QObject::connect(edit, &QLineEdit::returnPressed, edit, [&, this] {
            host.hide();
            fieldAliveInHandler = !field.isNull();
            inputGivenBack = !host.status().keyboardGrabbed;
        });
        return edit;
    });
    ASSERT_TRUE(QTest::qWaitFor([this] { return host.status().keyboardGrabbed; }, xPatience));
    field->setFocus();
    ASSERT_TRUE(waitUntilActive(field));
    other.typeKey(XK_Return);
    ASSERT_TRUE(QTest::qWaitFor([this] { return host.windows().empty(); }, xPatience));
    EXPECT_TRUE(fieldAliveInHandler);
    EXPECT_TRUE(inputGivenBack);
    // Gone once the event is over.
    EXPECT_TRUE(QTest::qWaitFor([&field] { return field.isNull(); }, xPatience));
}

TEST_F(X11LockWindowHostTest, TakesTheGrabsOnThePollAfterAnotherProgramLetsGo)
{
    const ::Window menu = other.map(QRect(10, 10, 100, 100));
    ASSERT_EQ(other.grabKeyboard(menu), GrabSuccess);
    ASSERT_EQ(other.grabPointer(menu), GrabSuccess);

    // showAndSettle() would fail here: it waits for the keyboard grab, which cannot come while the
    // other client holds it.
    host.show([](int) { return nullptr; });
    ASSERT_TRUE(QTest::qWaitFor([this] { return host.status().allExposed; }, xPatience));
    host.raiseAll();
    EXPECT_FALSE(host.status().keyboardGrabbed);
    EXPECT_FALSE(host.status().pointerGrabbed);

    other.ungrab();
    // One call is enough, and the status is read with no wait: the grabs are taken within
    // raiseAll() itself.
    host.raiseAll();
    EXPECT_TRUE(host.status().keyboardGrabbed);
    EXPECT_TRUE(host.status().pointerGrabbed);
    EXPECT_EQ(other.grabKeyboard(menu), AlreadyGrabbed);
}

TEST_F(X11LockWindowHostTest, AWindowFoundOverTheLockLosesItsPlaceAndTheGrabWaitsForTheNextPoll)
{
    showAndSettle();
    const ::Window first = idOf(host.windows().front());
    const ::Window cover = other.map(leftMonitor, true);
    ASSERT_TRUE(other.isAbove(cover, first));

    // Seen covered: no grab is held behind it, and the lock goes back on top.
    host.raiseAll();
    EXPECT_FALSE(host.status().keyboardGrabbed);
    // Success proves the release reached the server. This grab has to go again, or the next poll
    // would find the keyboard taken.
    EXPECT_EQ(other.grabKeyboard(cover), GrabSuccess);
    other.ungrab();
    EXPECT_TRUE(other.isAbove(first, cover));

    // Seen on top at the next poll: the grabs come back.
    host.raiseAll();
    EXPECT_TRUE(host.status().keyboardGrabbed);
    EXPECT_TRUE(host.status().allExposed);
    EXPECT_EQ(other.grabKeyboard(cover), AlreadyGrabbed);

    // A lock window another program unmaps is mapped again.
    other.unmap(idOf(host.windows().back()));
    host.raiseAll();
    EXPECT_TRUE(QTest::qWaitFor([this] { return host.status().allExposed; }, xPatience));
}

TEST_F(X11LockWindowHostTest, KeptCoveredTurnsUnsafeOnceAndRecoversWhenUncovered)
{
    showAndSettle();
    QSignalSpy failed(&host, &LockWindowHost::raisingFailed);
    const ::Window cover = other.map(leftMonitor, true);

    // Runs three polls past the limit, to see that the state lasts. `poll` counts from 0, so poll
    // + 1 is the number of covered polls so far: with a limit of 5, say, polls 0 to 3 expect false
    // and polls 4 to 7 true.
    for (int poll = 0; poll < LockRaiseGuard::failedPollsBeforeUnsafe + 3; ++poll) {
        // Needed on each round, as raiseAll() tries to put the lock back on top and the next poll
        // could find it uncovered.
        other.raise(cover);
        host.raiseAll();
        EXPECT_EQ(host.status().unsafe, poll + 1 >= LockRaiseGuard::failedPollsBeforeUnsafe) << poll;
    }
    // The signal marks the change to unsafe, not each poll spent there.
    EXPECT_EQ(failed.count(), 1);
    EXPECT_FALSE(host.status().keyboardGrabbed);
    EXPECT_EQ(other.grabKeyboard(cover), GrabSuccess);
    other.ungrab();

    // One uncovered poll is enough to end the unsafe state and bring the keyboard grab back.
    other.unmap(cover);
    host.raiseAll();
    EXPECT_FALSE(host.status().unsafe);
    EXPECT_TRUE(host.status().keyboardGrabbed);
    EXPECT_EQ(failed.count(), 1);
}

TEST_F(X11LockWindowHostTest, AWindowKeptOverTheSecondScreenNeitherReleasesTheInputNorTurnsUnsafe)
{
    showAndSettle();
    QSignalSpy failed(&host, &LockWindowHost::raisingFailed);
    // A notification bubble in the corner of the second screen, raised again as fast as the lock raises its
    // windows.
    const ::Window bubble =
        other.map(QRect(rightMonitor.right() - 400, rightMonitor.top() + 40, 360, 90), true);

    // As many polls as in the test before, where a cover on the first screen turns the lock
    // unsafe. The bubble spans x 3119 to 3478 and y 40 to 129, all on the second screen, so the
    // first screen's window stays uncovered.
    for (int poll = 0; poll < LockRaiseGuard::failedPollsBeforeUnsafe + 3; ++poll) {
        other.raise(bubble);
        host.raiseAll();
        EXPECT_TRUE(host.status().keyboardGrabbed) << poll;
        EXPECT_TRUE(host.status().pointerGrabbed) << poll;
        EXPECT_FALSE(host.status().unsafe) << poll;
    }
    EXPECT_EQ(failed.count(), 0);
    EXPECT_EQ(other.grabKeyboard(bubble), AlreadyGrabbed);
}

TEST_F(X11LockWindowHostTest, TheDesktopsOwnKeysAreNeverTyped)
{
    QPlainTextEdit* field = nullptr;
    host.show([&field](int index) -> QWidget* {
        if (index != 0) {
            return nullptr;
        }
        field = new QPlainTextEdit;
        return field;
    });
    ASSERT_TRUE(QTest::qWaitFor([this] { return host.status().keyboardGrabbed; }, xPatience));
    ASSERT_NE(field, nullptr);
    field->setFocus();
    ASSERT_TRUE(waitUntilActive(field));

    // A writing step's editor takes tabs and any key with the Super modifier as text.
    other.typeKey(XK_a);
    other.typeKey(XK_Tab, XK_Alt_L);
    other.typeKey(XK_d, XK_Super_L);
    other.typeKey(XK_Super_L);
    // Typed last as a marker: keys arrive in order, so whatever the field took from the three
    // before it shows up next to the `a` in the comparison.
    other.typeKey(XK_b);
    // What the lock held when the keys were typed, for a run where they went astray.
    const LockWindowStatus status = host.status();
    const bool fieldWindowFocused = QGuiApplication::focusWindow() == field->window()->windowHandle();
    EXPECT_TRUE(QTest::qWaitFor([field] { return field->toPlainText().size() >= 2; }, xPatience))
        << "keyboard grabbed " << status.keyboardGrabbed << ", all exposed " << status.allExposed
        << ", unsafe " << status.unsafe << ", field's window focused " << fieldWindowFocused
        << ", field focused " << field->hasFocus();
    EXPECT_EQ(field->toPlainText(), QStringLiteral("ab"));
}

TEST_F(X11LockWindowHostTest, WindowsFollowMonitorsTurnedOffOnMovedAndResized)
{
    // A second size for the right monitor; the server may know it from an earlier run already.
    QProcess::execute(QStringLiteral("xrandr"),
                      {QStringLiteral("--addmode"), QStringLiteral("DUMMY1"), QStringLiteral("1920x1080")});
    showAndSettle();
    QWidget* const first = host.windows().front();

    struct Case
    {
        const char* name;
        QStringList xrandr;
        std::vector<QRect> expected;
    };

    // Each case starts from the layout the one before it left. Moving down passes no mode, so the
    // monitor keeps 1600x1200 and its rectangle becomes (1920, 120, 1600, 1200).
    const std::vector<Case> cases = {
        {"right monitor off",
         {QStringLiteral("--output"), QStringLiteral("DUMMY1"), QStringLiteral("--off")},
         {leftMonitor}},
        {"right monitor on again",
         {QStringLiteral("--output"),
          QStringLiteral("DUMMY1"),
          QStringLiteral("--mode"),
          QStringLiteral("1600x1200"),
          QStringLiteral("--pos"),
          QStringLiteral("1920x0")},
         {leftMonitor, rightMonitor}},
        {"right monitor moved down",
         {QStringLiteral("--output"),
          QStringLiteral("DUMMY1"),
          QStringLiteral("--pos"),
          QStringLiteral("1920x120")},
         {leftMonitor, rightMonitor.translated(0, 120)}},
        {"right monitor at another size",
         {QStringLiteral("--output"),
          QStringLiteral("DUMMY1"),
          QStringLiteral("--mode"),
          QStringLiteral("1920x1080"),
          QStringLiteral("--pos"),
          QStringLiteral("1920x0")},
         {leftMonitor, QRect(1920, 0, 1920, 1080)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runXrandr(c.xrandr);
        // raiseAll() runs within the wait, as the program's polls would. The check on exposure
        // keeps the loop going until a new or resized window is really shown.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                host.raiseAll();
                return windowRects() == c.expected && host.status().allExposed;
            },
            xPatience));
        EXPECT_EQ(windowRects(), c.expected);
        EXPECT_EQ(host.status().windows, static_cast<int>(c.expected.size()));
        // The window with the lock interface stays as it is, with what the user typed in it, and keeps the
        // input.
        EXPECT_EQ(host.windows().front(), first);
        EXPECT_TRUE(host.status().keyboardGrabbed);
    }
}

}  // namespace
