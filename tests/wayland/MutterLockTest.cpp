// The program itself under GNOME's compositor on Wayland: mutter headless with two virtual monitors, the lock
// windows through XWayland, keys from mutter's remote-desktop interface. The lock windows announce their
// keyboard grab, so every key reaches the lock with no setting, even one the desktop binds for itself; where
// the desktop's list refuses Zelmar the desktop keeps its keys and the program says the lock is not
// guaranteed.

#include <algorithm>

#include <gtest/gtest.h>

#include "MutterHeadless.h"
#include "app/viewmodels/pages/today/ReadinessModel.h"
#include "core/Paths.h"
#include "core/store/Store.h"
#include "platform/fake/FakeKeychain.h"
#include "x11/ProgramProbe.h"

// Xlib last: its macros clash with Qt's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include "x11/XRequests.h"

namespace {

/// A key the test binds to one of the desktop's own actions (going to the first workspace, where the session
/// already is): the desktop takes it for itself unless the lock's grab holds the keyboard.
constexpr char desktopKey = 'z';

/// The session's settings, with the desktop's grab list `accessRules` (GVariant text) when not empty.
QByteArray mutterSettings(const QByteArray& accessRules)
{
    QByteArray keyfile = "[org/gnome/desktop/wm/keybindings]\nswitch-to-workspace-1=['";
    keyfile += desktopKey;
    keyfile += "']\n[org/gnome/mutter/wayland]\n";
    if (!accessRules.isEmpty()) {
        keyfile += "xwayland-grab-access-rules=" + accessRules + "\n";
    }
    return keyfile;
}

int ignoreMutterXErrors(Display*, XErrorEvent*)
{
    return 0;
}

/// The test's own connection to XWayland: it looks at the program's windows, and holds a window of another
/// program that has the keyboard before the lock comes.
class XWaylandDesk
{
public:
    explicit XWaylandDesk(const MutterHeadless& mutter)
    {
        const QByteArray authority = qgetenv("XAUTHORITY");
        qputenv("XAUTHORITY", QFile::encodeName(mutter.xauthority()));
        static_cast<void>(QTest::qWaitFor(
            [&] { return (m_display = XOpenDisplay(mutter.display().toLocal8Bit().constData())) != nullptr; },
            MutterHeadless::patienceMs));
        qputenv("XAUTHORITY", authority);
        XSetErrorHandler(ignoreMutterXErrors);
    }

    ~XWaylandDesk()
    {
        if (m_display != nullptr) {
            XCloseDisplay(m_display);
        }
    }

    XWaylandDesk(const XWaylandDesk&) = delete;
    XWaylandDesk& operator=(const XWaylandDesk&) = delete;

    bool isOpen() const { return m_display != nullptr; }

    /// Opens a plain window of another program.
    void openOther()
    {
        const ::Window root = DefaultRootWindow(m_display);
        m_other = XCreateSimpleWindow(m_display, root, 100, 100, 300, 200, 0, 0, 0xffffff);
        XSelectInput(m_display, m_other, KeyPressMask | FocusChangeMask);
        XClassHint hint{const_cast<char*>("other"), const_cast<char*>("Other")};
        XSetClassHint(m_display, m_other, &hint);
        XMapWindow(m_display, m_other);
        XSync(m_display, False);
    }

    /// Asks the desktop to give the other program's window the keyboard, as a click on it would.
    void focusOther()
    {
        XEvent request{};
        request.xclient.type = ClientMessage;
        request.xclient.window = m_other;
        request.xclient.message_type = XInternAtom(m_display, "_NET_ACTIVE_WINDOW", False);
        request.xclient.format = 32;
        request.xclient.data.l[0] = 2;
        request.xclient.data.l[1] = CurrentTime;
        XSendEvent(m_display,
                   DefaultRootWindow(m_display),
                   False,
                   SubstructureRedirectMask | SubstructureNotifyMask,
                   &request);
        XSync(m_display, False);
    }

    /// The keys the other program's window received so far.
    int otherKeys()
    {
        XSync(m_display, False);
        XEvent event;
        while (XCheckWindowEvent(m_display, m_other, KeyPressMask | FocusChangeMask, &event)) {
            if (event.type == KeyPress) {
                ++m_otherKeys;
            }
        }
        return m_otherKeys;
    }

    void click(const QPoint& point) { clickAt(m_display, point); }

    /// Where the shown windows of process `pid` that the desktop manages lie.
    std::vector<QRect> shownWindows(qint64 pid)
    {
        std::vector<QRect> rects;
        const ::Window root = DefaultRootWindow(m_display);
        XSync(m_display, False);
        for (const unsigned long client :
             cardinals(root, XInternAtom(m_display, "_NET_CLIENT_LIST", False), XA_WINDOW)) {
            const auto window = static_cast<::Window>(client);
            const std::vector<unsigned long> owner =
                cardinals(window, XInternAtom(m_display, "_NET_WM_PID", False), XA_CARDINAL);
            XWindowAttributes attributes{};
            int x = 0;
            int y = 0;
            ::Window child = 0;
            if (!owner.empty() && static_cast<qint64>(owner.front()) == pid
                && XGetWindowAttributes(m_display, window, &attributes) != 0
                && attributes.map_state == IsViewable
                && XTranslateCoordinates(m_display, window, root, 0, 0, &x, &y, &child) != 0) {
                rects.emplace_back(x, y, attributes.width, attributes.height);
            }
        }
        return rects;
    }

private:
    std::vector<unsigned long> cardinals(::Window window, Atom property, Atom type)
    {
        return windowCardinals(m_display, window, property, type);
    }

    Display* m_display = nullptr;
    ::Window m_other = 0;
    int m_otherKeys = 0;
};

class MutterLockTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString missing = MutterHeadless::missingTool();
        if (!missing.isEmpty()) {
            GTEST_SKIP() << missing.toStdString() << " is not installed: run scripts/install-deps";
        }
    }

    /// Starts mutter with the grab list `accessRules` (none when empty).
    void startSession(const QByteArray& accessRules)
    {
        ASSERT_TRUE(mutter.writeSettings(mutterSettings(accessRules)));
        const QString failure = mutter.start();
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
        desk = std::make_unique<XWaylandDesk>(mutter);
        ASSERT_TRUE(desk->isOpen()) << "XWayland takes no connection";
    }

    void TearDown() override
    {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(10000);
        }
    }

    /// A set-up store whose morning ritual is one writing step of two words, due all day long when `due`.
    void prepareRitual(bool due = true)
    {
        Store::Setup setup;
        setup.paths = Paths::under(mutter.homePath());
        Store store(setup, keychain);
        Config config = store.config();
        AppState state = store.state();
        config.enabled = due;
        config.emergencyCodeHash = QStringLiteral("pbkdf2-sha256$1$00");
        config.resetHour = 0;
        config.resetMinute = 0;
        config.activeWeekdays = {1, 2, 3, 4, 5, 6, 7};
        Step write = Step::defaultWrite();
        write.minWords = 2;
        config.steps = {write};
        state.onboarded = true;
        state.onboardingStage = 2;
        state.lastUnlockedDay.clear();
        ASSERT_TRUE(store.update(config));
        ASSERT_TRUE(store.update(state));
    }

    QProcessEnvironment programEnvironment() const
    {
        QProcessEnvironment environment = mutter.sessionEnvironment();
        environment.insert(QStringLiteral("TMPDIR"), mutter.homePath());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("ZELMAR_TEST_PROBE"), probePath());
        // The desktop's settings are the keyfile; no other desktop service is there.
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                           QStringLiteral("unix:path=/nonexistent"));
        environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"),
                           QStringLiteral("unix:path=/nonexistent"));
        return environment;
    }

    void start(const QStringList& arguments)
    {
        program.setProcessEnvironment(programEnvironment());
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(QStringLiteral(ZELMAR_PROGRAM), arguments);
        ASSERT_TRUE(program.waitForStarted(10000));
    }

    /// Starts the program a second time, as a person would while it runs, and waits until that start has
    /// handed its request over and ended.
    void startAgain(const QStringList& arguments)
    {
        QProcess second;
        second.setProcessEnvironment(programEnvironment());
        second.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        second.start(QStringLiteral(ZELMAR_PROGRAM), arguments);
        ASSERT_TRUE(second.waitForFinished(MutterHeadless::patienceMs));
        EXPECT_EQ(second.exitCode(), 0);
    }

    bool running() const { return program.state() == QProcess::Running; }

    /// How many of the two monitors a window of the program covers.
    int coveredMonitors()
    {
        const std::vector<QRect> rects = desk->shownWindows(program.processId());
        return static_cast<int>(std::count(rects.begin(), rects.end(), QRect(0, 0, 1280, 720))
                                + std::count(rects.begin(), rects.end(), QRect(1280, 0, 1024, 768)));
    }

    QString probePath() const { return mutter.homePath() + QStringLiteral("/probe"); }

    QByteArray ask(const QByteArray& request) { return probe.ask(request); }

    /// Waits until the lock windows cover both monitors.
    void expectLockOnBothMonitors()
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return coveredMonitors() == 2 || !running(); },
                                    3 * MutterHeadless::patienceMs));
        ASSERT_TRUE(running()) << "the program ended on its own";
    }

    /// Waits until the control that has the keyboard in the program reads `text` first.
    bool focusReads(const QByteArray& text)
    {
        return QTest::qWaitFor([&] { return ask("focus").startsWith(text) || !running(); },
                               MutterHeadless::patienceMs)
               && running();
    }

    /// Clicks the middle of the control that reads `text` once it is shown, can be used and has come to rest.
    void clickOn(const QString& text)
    {
        const std::optional<QRect> where = probe.control(text);
        ASSERT_TRUE(where) << "nothing to click reads " << text.toStdString();
        desk->click(where->center());
    }

    /// Types into the lock's writing field once it has the keyboard: its first letter goes in again until the
    /// field holds it. Gives what the field holds then.
    QByteArray startWritingAtTheLock()
    {
        QByteArray focus;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                mutter.key('b');
                return QTest::qWaitFor([&] { return (focus = ask("focus")).startsWith("b"); }, 1000)
                       || !running();
            },
            MutterHeadless::patienceMs));
        return focus.left(focus.lastIndexOf('b') + 1);
    }

    /// Opens another program's window and gives it the keyboard: it takes what is typed.
    void focusAnotherProgram()
    {
        desk->openOther();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                desk->focusOther();
                EXPECT_TRUE(mutter.key('a')) << mutter.failure().toStdString();
                return QTest::qWaitFor([&] { return desk->otherKeys() > 0; }, 500);
            },
            MutterHeadless::patienceMs))
            << mutter.log().toStdString();
    }

    /// The session's settings as the program left them.
    QByteArray settingsWritten() const
    {
        QFile settings(mutter.homePath() + QStringLiteral("/config/glib-2.0/settings/keyfile"));
        return settings.open(QIODevice::ReadOnly) ? settings.readAll() : QByteArray();
    }

    bool asked()
    {
        const QByteArray found = ask("find Permettre");
        return !found.isEmpty() && found != "none";
    }

    /// Ctrl+Return, which ends a writing step.
    bool finishStep()
    {
        return mutter.key(XK_Control_L, true, false) && mutter.key(XK_Return)
               && mutter.key(XK_Control_L, false, true);
    }

    MutterHeadless mutter;
    std::unique_ptr<XWaylandDesk> desk;
    FakeKeychain keychain;
    QProcess program;
    ProgramProbe probe{probePath(), [this] { return running(); }, MutterHeadless::patienceMs};
};

TEST_F(MutterLockTest, WithTheAccessRuleAloneEveryKeyReachesTheRitualUntilItsStepIsDone)
{
    ASSERT_NO_FATAL_FAILURE(startSession("['Zelmar']"));
    ASSERT_NO_FATAL_FAILURE(focusAnotherProgram());

    prepareRitual();
    start({QStringLiteral("--background")});
    ASSERT_NO_FATAL_FAILURE(expectLockOnBothMonitors());
    const int otherKeysBefore = desk->otherKeys();

    const QByteArray first = startWritingAtTheLock();

    // One word of the two: the step stays, and so does the lock.
    ASSERT_TRUE(mutter.type(QStringLiteral("onjour")));
    ASSERT_TRUE(finishStep());
    ASSERT_TRUE(focusReads(first + "onjour"));
    EXPECT_EQ(coveredMonitors(), 2);

    // The desktop's own key is typed into the ritual, not taken by the desktop.
    ASSERT_TRUE(mutter.type(QStringLiteral(" ") + QLatin1Char(desktopKey) + QStringLiteral("en")));
    EXPECT_TRUE(focusReads(first + "onjour zen")) << ask("focus").toStdString();
    EXPECT_EQ(desk->otherKeys(), otherKeysBefore);

    ASSERT_TRUE(finishStep());
    EXPECT_TRUE(QTest::qWaitFor([&] { return coveredMonitors() == 0 || !running(); },
                                3 * MutterHeadless::patienceMs));
    EXPECT_TRUE(running());
}

TEST_F(MutterLockTest, WithNeitherSettingTheAnnouncedLockHoldsEveryKeyAndNoSettingIsAskedOrWritten)
{
    ASSERT_NO_FATAL_FAILURE(startSession({}));
    ASSERT_NO_FATAL_FAILURE(focusAnotherProgram());
    prepareRitual();
    start({});
    ASSERT_NO_FATAL_FAILURE(expectLockOnBothMonitors());
    const int otherKeysBefore = desk->otherKeys();

    const QByteArray first = startWritingAtTheLock();
    ASSERT_TRUE(mutter.type(QStringLiteral("onjour ") + QLatin1Char(desktopKey) + QStringLiteral("en")));
    EXPECT_TRUE(focusReads(first + "onjour zen")) << ask("focus").toStdString();
    EXPECT_EQ(desk->otherKeys(), otherKeysBefore);
    ASSERT_TRUE(finishStep());
    ASSERT_TRUE(QTest::qWaitFor([&] { return coveredMonitors() == 0 || !running(); },
                                3 * MutterHeadless::patienceMs));
    ASSERT_TRUE(running());

    // The main window is back and asks nothing; the desktop's settings are as they were.
    ASSERT_TRUE(QTest::qWaitFor([&] { return probe.shows(QStringLiteral("Suivant")) || !running(); },
                                3 * MutterHeadless::patienceMs));
    EXPECT_FALSE(asked());
    const QByteArray written = settingsWritten();
    EXPECT_FALSE(written.contains("xwayland-allow-grabs")) << written.toStdString();
    EXPECT_FALSE(written.contains("xwayland-grab-access-rules")) << written.toStdString();
}

TEST_F(MutterLockTest, WhereTheListRefusesZelmarTheDesktopKeepsItsKeysAndTheProgramSaysTheLockIsNotGuaranteed)
{
    ASSERT_NO_FATAL_FAILURE(startSession("['!Zelmar']"));
    prepareRitual();
    start({});
    ASSERT_NO_FATAL_FAILURE(expectLockOnBothMonitors());

    const QByteArray first = startWritingAtTheLock();
    ASSERT_TRUE(mutter.type(QStringLiteral("onjour ") + QLatin1Char(desktopKey) + QStringLiteral("en")));
    EXPECT_TRUE(focusReads(first + "onjour en")) << ask("focus").toStdString();
    ASSERT_TRUE(finishStep());
    ASSERT_TRUE(QTest::qWaitFor([&] { return coveredMonitors() == 0 || !running(); },
                                3 * MutterHeadless::patienceMs));

    // The main window comes back; the readiness card, a stage further, says what the lock cannot do.
    const QString caveat = ReadinessModel::lockNotGuaranteed();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            if (probe.shows(QStringLiteral("Suivant"))) {
                clickOn(QStringLiteral("Suivant"));
            }
            return QTest::qWaitFor([&] { return probe.shows(caveat); }, 2000) || !running();
        },
        3 * MutterHeadless::patienceMs))
        << ask("texts").toStdString();
    // The person's own refusal stands: nothing is asked.
    EXPECT_FALSE(asked());
}

TEST_F(MutterLockTest, AFocusTakenFromTheLockIsTakenBackAndTheQuestionComesOnceTheLockHasEnded)
{
    ASSERT_NO_FATAL_FAILURE(startSession({}));
    ASSERT_NO_FATAL_FAILURE(focusAnotherProgram());
    prepareRitual();
    start({});
    ASSERT_NO_FATAL_FAILURE(expectLockOnBothMonitors());
    const QByteArray first = startWritingAtTheLock();

    // The desktop's key to take its keys back (Super+Escape), then another window is brought forward.
    ASSERT_TRUE(mutter.key(XK_Super_L, true, false) && mutter.key(XK_Escape)
                && mutter.key(XK_Super_L, false, true));
    desk->focusOther();
    // The lock has the keyboard again: what is typed goes into the ritual.
    const QByteArray again = first + "n";
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            mutter.key('n');
            return QTest::qWaitFor([&] { return ask("focus").startsWith(again); }, 1000) || !running();
        },
        MutterHeadless::patienceMs));
    const int otherKeys = desk->otherKeys();
    ASSERT_TRUE(mutter.type(QStringLiteral(" deux")));
    ASSERT_TRUE(focusReads(again + " deux")) << ask("focus").toStdString();
    EXPECT_EQ(desk->otherKeys(), otherKeys);
    EXPECT_EQ(coveredMonitors(), 2);
    ASSERT_TRUE(finishStep());
    ASSERT_TRUE(QTest::qWaitFor([&] { return coveredMonitors() == 0 || !running(); },
                                3 * MutterHeadless::patienceMs));

    // Once the lock is over, the person is asked whether Zelmar may join the desktop's list; agreeing
    // writes that list alone.
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked() || !running(); }, 3 * MutterHeadless::patienceMs));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            if (asked()) {
                clickOn(QStringLiteral("Permettre"));
            }
            return QTest::qWaitFor([&] { return !asked(); }, 2000) || !running();
        },
        3 * MutterHeadless::patienceMs));
    ASSERT_TRUE(running()) << "the program ended on its own";
    const QByteArray written = settingsWritten();
    EXPECT_TRUE(written.contains("xwayland-grab-access-rules=['Zelmar']")) << written.toStdString();
    EXPECT_FALSE(written.contains("xwayland-allow-grabs")) << written.toStdString();
}

}  // namespace
