// The program itself, as a person starts it, on the real X server with two monitors: the test of the lock,
// typing in it, and the end of a lock by a signal. Everything it keeps lives in a throw-away home.

#include <algorithm>
#include <csignal>
#include <functional>
#include <iostream>
#include <optional>
#include <set>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRect>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "ProgramProbe.h"
#include "core/Paths.h"
#include "core/records/RitualDraft.h"
#include "core/store/Store.h"
#include "core/text/DayLabels.h"
#include "platform/fake/FakeKeychain.h"

// Xlib last: its macros clash with Qt's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include "RectPrinting.h"
#include "XConnection.h"
#include "XRequests.h"

namespace {

using namespace Qt::Literals::StringLiterals;
using KeySyms = std::vector<KeySym>;

int ignoreXErrors(Display*, XErrorEvent*)
{
    return 0;
}

/// The test's own connection to the display: it looks at the program's windows and types as a person would.
class Desk
{
public:
    Desk()
        : m_display(openXConnection())
    {
        XSetErrorHandler(ignoreXErrors);
    }

    ~Desk()
    {
        if (m_display != nullptr) {
            XCloseDisplay(m_display);
        }
    }

    Desk(const Desk&) = delete;
    Desk& operator=(const Desk&) = delete;

    bool isOpen() const { return m_display != nullptr; }

    /// Whether another program holds the keyboard and the pointer: a grab of our own is refused.
    bool inputHeldElsewhere()
    {
        const ::Window root = DefaultRootWindow(m_display);
        const int keyboard = XGrabKeyboard(m_display, root, False, GrabModeAsync, GrabModeAsync, CurrentTime);
        const int pointer = XGrabPointer(
            m_display, root, False, ButtonPressMask, GrabModeAsync, GrabModeAsync, 0, 0, CurrentTime);
        XUngrabKeyboard(m_display, CurrentTime);
        XUngrabPointer(m_display, CurrentTime);
        XSync(m_display, False);
        return keyboard == AlreadyGrabbed && pointer == AlreadyGrabbed;
    }

    /// The mapped top-level windows of process `pid`, with where they lie.
    std::vector<std::pair<::Window, QRect>> mappedWindows(qint64 pid)
    {
        const Atom pidAtom = XInternAtom(m_display, "_NET_WM_PID", False);
        ::Window root = 0;
        ::Window parent = 0;
        ::Window* children = nullptr;
        unsigned count = 0;
        std::vector<std::pair<::Window, QRect>> windows;
        XSync(m_display, False);
        if (XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count) == 0) {
            return windows;
        }
        for (unsigned index = 0; index < count; ++index) {
            XWindowAttributes attributes{};
            if (XGetWindowAttributes(m_display, children[index], &attributes) == 0
                || attributes.map_state != IsViewable) {
                continue;
            }
            const std::vector<unsigned long> owners = cardinals(children[index], pidAtom, XA_CARDINAL);
            if (!owners.empty() && static_cast<qint64>(owners.front()) == pid) {
                windows.emplace_back(children[index],
                                     QRect(attributes.x, attributes.y, attributes.width, attributes.height));
            }
        }
        XFree(children);
        return windows;
    }

    /// A shown top-level window under a window manager: where its inside lies on the screen, and the window
    /// it stands over as a dialog (0 for none).
    struct Managed
    {
        ::Window window = 0;
        QRect rect;
        ::Window transientFor = 0;
    };

    /// The shown windows of process `pid` that the window manager keeps, from the bottom of the stack up.
    std::vector<Managed> managedWindows(qint64 pid)
    {
        std::vector<Managed> windows;
        const ::Window root = DefaultRootWindow(m_display);
        XSync(m_display, False);
        for (const unsigned long client :
             cardinals(root, XInternAtom(m_display, "_NET_CLIENT_LIST_STACKING", False), XA_WINDOW)) {
            const auto window = static_cast<::Window>(client);
            const std::vector<unsigned long> owner =
                cardinals(window, XInternAtom(m_display, "_NET_WM_PID", False), XA_CARDINAL);
            XWindowAttributes attributes{};
            int x = 0;
            int y = 0;
            ::Window child = 0;
            if (owner.empty() || static_cast<qint64>(owner.front()) != pid
                || XGetWindowAttributes(m_display, window, &attributes) == 0
                || attributes.map_state != IsViewable
                || XTranslateCoordinates(m_display, window, root, 0, 0, &x, &y, &child) == 0) {
                continue;
            }
            ::Window parent = 0;
            XGetTransientForHint(m_display, window, &parent);
            windows.push_back({window, QRect(x, y, attributes.width, attributes.height), parent});
        }
        return windows;
    }

    /// Whether a window manager runs on the display.
    /// A window manager holds the display: it owns the screen's manager selection and its check window is
    /// alive. The root's check property alone can outlive a manager that ended, and a manager that is only
    /// starting may already take the windows' map requests.
    bool managed()
    {
        XSync(m_display, False);
        if (XGetSelectionOwner(m_display, XInternAtom(m_display, "WM_S0", False)) == None) {
            return false;
        }
        const Atom check = XInternAtom(m_display, "_NET_SUPPORTING_WM_CHECK", False);
        const std::vector<unsigned long> windows = cardinals(DefaultRootWindow(m_display), check, XA_WINDOW);
        return !windows.empty() && cardinals(windows.front(), check, XA_WINDOW) == windows;
    }

    /// Minimises `window` the way a window manager does: its state becomes iconic and it is unmapped.
    void iconify(::Window window)
    {
        const Atom wmState = XInternAtom(m_display, "WM_STATE", False);
        const long iconic[] = {IconicState, 0};
        XChangeProperty(m_display,
                        window,
                        wmState,
                        wmState,
                        32,
                        PropModeReplace,
                        reinterpret_cast<const unsigned char*>(iconic),
                        2);
        XUnmapWindow(m_display, window);
        XSync(m_display, False);
    }

    /// Asks the window manager to move `window` to `point`, as a person dragging it.
    void move(::Window window, const QPoint& point)
    {
        XMoveWindow(m_display, window, point.x(), point.y());
        XSync(m_display, False);
    }

    /// A click of the first button at `point` of the screen.
    void click(const QPoint& point) { clickAt(m_display, point); }

    /// Presses the keys of `chord` in order and lets go of them in reverse, as a person holding modifiers.
    void press(const KeySyms& chord)
    {
        for (const KeySym symbol : chord) {
            XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, symbol), True, 0);
        }
        for (auto symbol = chord.rbegin(); symbol != chord.rend(); ++symbol) {
            XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, *symbol), False, 0);
        }
        XSync(m_display, False);
    }

    void type(const char* text)
    {
        for (const char* c = text; *c != '\0'; ++c) {
            const char name[] = {*c, '\0'};
            press({*c == ' ' ? static_cast<KeySym>(XK_space) : XStringToKeysym(name)});
        }
    }

private:
    std::vector<unsigned long> cardinals(::Window window, Atom property, Atom type)
    {
        return windowCardinals(m_display, window, property, type);
    }

    Display* m_display;
};

/// A window manager on the display for as long as it lives: it frames, places and stacks the windows as on a
/// person's desktop. Openbox, which scripts/install-deps installs.
class WindowManager
{
public:
    explicit WindowManager(Desk& desk)
        : m_desk(desk)
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        m_running =
            m_process.waitForStarted(10000)
            && QTest::qWaitFor([&] { return desk.managed() || m_process.state() == QProcess::NotRunning; },
                               xPatience)
            && m_process.state() == QProcess::Running;
    }

    ~WindowManager()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(10000)) {
            m_process.kill();
            m_process.waitForFinished(10000);
        }
        // The next test's manager starts on a display this one has left.
        static_cast<void>(QTest::qWaitFor([&] { return !m_desk.managed(); }, xPatience));
    }

    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    bool running() const { return m_running; }

    /// Whether the manager still runs now, not only when it was started.
    bool alive() const { return m_process.state() == QProcess::Running; }

private:
    Desk& m_desk;
    QProcess m_process;
    bool m_running = false;
};

/// A throw-away home for the program, its store made ready by the test, and the program started in it.
class X11ProgramTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(desk.isOpen());
        ASSERT_TRUE(root.isValid());
        paths = Paths::under(root.path());
        ASSERT_TRUE(QDir().mkpath(root.filePath(QStringLiteral("runtime"))));
        ASSERT_TRUE(
            QFile::setPermissions(root.filePath(QStringLiteral("runtime")),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    }

    void TearDown() override
    {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(10000);
        }
    }

    /// The store as the program will open it, changed by `change` and saved.
    void prepare(const std::function<void(Config&, AppState&)>& change)
    {
        Store store(setup(), keychain);
        Config config = store.config();
        AppState state = store.state();
        change(config, state);
        ASSERT_TRUE(store.update(config));
        ASSERT_TRUE(store.update(state));
    }

    Store::Setup setup() const
    {
        Store::Setup with;
        with.paths = paths;
        return with;
    }

    void start(const QStringList& arguments)
    {
        program.setProcessEnvironment(environment());
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(QStringLiteral(ZELMAR_PROGRAM), arguments);
        ASSERT_TRUE(program.waitForStarted(10000));
    }

    /// Starts the program a second time, as a person would while it runs, and waits until that start has
    /// handed its request over and ended.
    void startAgain(const QStringList& arguments, const QProcessEnvironment& with = QProcessEnvironment())
    {
        QProcess second;
        QProcessEnvironment secondEnvironment = environment();
        for (const QString& name : with.keys()) {
            secondEnvironment.insert(name, with.value(name));
        }
        second.setProcessEnvironment(secondEnvironment);
        second.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        second.start(QStringLiteral(ZELMAR_PROGRAM), arguments);
        ASSERT_TRUE(second.waitForFinished(xPatience));
        EXPECT_EQ(second.exitCode(), 0);
    }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), root.filePath(QStringLiteral("home")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), root.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), root.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), root.filePath(QStringLiteral("cache")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), root.filePath(QStringLiteral("runtime")));
        // The previews' throw-away folders stay in the test's folder.
        environment.insert(QStringLiteral("TMPDIR"), root.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("ZELMAR_TEST_CLOCK"), root.filePath(QStringLiteral("clock")));
        environment.insert(QStringLiteral("ZELMAR_TEST_PROBE"), probePath());
        // No desktop services: the program must run on a bare session.
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                           QStringLiteral("unix:path=/nonexistent"));
        environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"),
                           QStringLiteral("unix:path=/nonexistent"));
        return environment;
    }

    bool running() const { return program.state() == QProcess::Running; }

    /// Waits until the program's windows cover both monitors and it holds the keyboard and the pointer.
    void expectLockOnBothMonitors()
    {
        std::vector<QRect> rects;
        const bool covered = QTest::qWaitFor(
            [&] {
                rects.clear();
                for (const auto& [window, rect] : desk.mappedWindows(program.processId())) {
                    rects.push_back(rect);
                }
                const bool both = std::count(rects.begin(), rects.end(), QRect(0, 0, 1920, 1080)) == 1
                                  && std::count(rects.begin(), rects.end(), QRect(1920, 0, 1600, 1200)) == 1;
                return (both && desk.inputHeldElsewhere()) || !running();
            },
            60000);
        ASSERT_TRUE(running()) << "the program ended on its own";
        ASSERT_TRUE(covered) << rects.size() << " windows";
    }

    static bool coversAMonitor(const QRect& rect)
    {
        return rect == QRect(0, 0, 1920, 1080) || rect == QRect(1920, 0, 1600, 1200);
    }

    /// The program's mapped windows that are no lock window: the main window and what stands over it.
    std::vector<::Window> ordinaryWindows()
    {
        std::vector<::Window> windows;
        for (const auto& [window, rect] : desk.mappedWindows(program.processId())) {
            if (!coversAMonitor(rect)) {
                windows.push_back(window);
            }
        }
        return windows;
    }

    /// Waits until the program shows a window besides the lock's.
    void expectOrdinaryWindow()
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !ordinaryWindows().empty() || !running(); }, 3 * xPatience));
        ASSERT_TRUE(running()) << "the program ended on its own";
    }

    /// Ends a test of the lock from the keyboard: its emergency field takes any code. The field takes the
    /// focus a moment after it shows: Return is pressed again until the lock lets go of the input.
    void endTrial()
    {
        desk.press({XK_Control_L, XK_Shift_L, XK_e});
        // On a loaded server the first shortcut can come before the lock window has the keyboard: it is
        // pressed again now and then (it shows or hides the field) until the code gets through.
        QElapsedTimer sincePress;
        sincePress.start();
        const bool ended = QTest::qWaitFor(
            [&] {
                if (sincePress.elapsed() > 2000) {
                    desk.press({XK_Control_L, XK_Shift_L, XK_e});
                    sincePress.restart();
                }
                desk.type("1");
                desk.press({XK_Return});
                return !running() || !desk.inputHeldElsewhere();
            },
            xPatience);
        ASSERT_TRUE(running()) << "the program ended (exit status " << program.exitCode() << ")";
        ASSERT_TRUE(ended);
    }

    /// Waits until the lock windows are gone. The windows that the lock's end shows are asked for in the same
    /// pass, so the server has them by then too.
    void expectLockGone()
    {
        const bool gone = QTest::qWaitFor(
            [&] {
                const auto windows = desk.mappedWindows(program.processId());
                return std::none_of(windows.begin(),
                                    windows.end(),
                                    [](const auto& window) { return coversAMonitor(window.second); })
                       || !running();
            },
            3 * xPatience);
        ASSERT_TRUE(running()) << "the program ended on its own";
        ASSERT_TRUE(gone);
    }

    /// A store whose setup is done and whose ritual is not due: the program opens on its main window alone.
    void prepareSetUp()
    {
        prepare([](Config&, AppState& state) {
            state.onboarded = true;
            state.onboardingStage = 2;
        });
    }

    QString probePath() const { return root.filePath(QStringLiteral("probe")); }

    /// Sets the program's clock to `moment` from now on: it runs on from there as time passes.
    void setProgramTime(const QDateTime& moment)
    {
        QFile file(root.filePath(QStringLiteral("clock")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray::number(QDateTime::currentDateTimeUtc().secsTo(moment)));
    }

    QByteArray ask(const QByteArray& request) { return probe.ask(request); }

    std::optional<QRect> control(const QString& text) { return probe.control(text); }

    /// Clicks the middle of the control that reads `text`, as a person does.
    void clickOn(const QString& text)
    {
        const std::optional<QRect> where = control(text);
        ASSERT_TRUE(where) << "nothing to click reads " << text.toStdString();
        desk.click(where->center());
    }

    /// Clicks into the field named or marked `text` until it has the keyboard, then types `characters`.
    void typeInto(const QString& text, const char* characters)
    {
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                clickOn(text);
                return QTest::qWaitFor([&] { return ask("focus").contains(text.toUtf8()); }, 1000)
                       || !running();
            },
            3 * xPatience));
        desk.type(characters);
    }

    bool shows(const QString& text) { return probe.shows(text); }

    /// Waits until the program shows `text`.
    void expectShown(const QString& text)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return shows(text) || !running(); }, 3 * xPatience))
            << text.toStdString() << " is not among " << ask("texts").toStdString();
        ASSERT_TRUE(running()) << "the program ended on its own";
    }

    /// Types the answer of a writing step once its field has the keyboard: its first letter goes in again
    /// until the field holds it.
    void writeAtTheLock(const char* rest)
    {
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                desk.type("b");
                return QTest::qWaitFor([&] { return ask("focus").startsWith("b"); }, 1000) || !running();
            },
            3 * xPatience));
        desk.type(rest);
        desk.press({XK_Control_L, XK_Return});
    }

    /// A store whose morning ritual, one writing step of `minWords` words, is due all day long.
    void prepareDueRitual(qint64 minWords)
    {
        prepare([minWords](Config& config, AppState& state) {
            config.enabled = true;
            config.emergencyCodeHash = QStringLiteral("pbkdf2-sha256$1$00");
            config.resetHour = 0;
            config.resetMinute = 0;
            config.activeWeekdays = {1, 2, 3, 4, 5, 6, 7};
            Step write = Step::defaultWrite();
            write.minWords = minWords;
            config.steps = {write};
            state.lastUnlockedDay.clear();
        });
    }

    /// The signals a process keeps blocked, from the kernel's view of each of its threads.
    static std::set<int> blockedSignals(qint64 pid)
    {
        std::set<int> blocked;
        const QStringList threads =
            QDir(QStringLiteral("/proc/%1/task").arg(pid)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString& thread : threads) {
            QFile status(QStringLiteral("/proc/%1/task/%2/status").arg(pid).arg(thread));
            if (!status.open(QIODevice::ReadOnly)) {
                continue;
            }
            for (const QByteArray& line : status.readAll().split('\n')) {
                if (!line.startsWith("SigBlk:")) {
                    continue;
                }
                const qulonglong mask = line.mid(7).trimmed().toULongLong(nullptr, 16);
                for (int number = 1; number <= 64; ++number) {
                    if ((mask >> (number - 1)) & 1U) {
                        blocked.insert(number);
                    }
                }
            }
        }
        return blocked;
    }

    Desk desk;
    QTemporaryDir root;
    Paths paths = Paths::under(QString());
    FakeKeychain keychain;
    QProcess program;
    ProgramProbe probe{probePath(), [this] { return running(); }, xPatience};
};

TEST_F(X11ProgramTest, TheTestOfTheLockHoldsBothMonitorsAndItsEmergencyFieldEndsIt)
{
    start({QStringLiteral("--essai")});
    expectLockOnBothMonitors();
    // Programs that Zelmar starts inherit its mask: none of the session's end signals may be in it.
    const std::set<int> blocked = blockedSignals(program.processId());
    for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
        EXPECT_EQ(blocked.count(number), 0U) << number;
    }

    endTrial();
    // Still there, and quiet: the test records nothing.
    QTest::qWait(200);
    EXPECT_TRUE(running());
}

TEST_F(X11ProgramTest, ASignalEndsALockedProgramWithWhatWasTypedSaved)
{
    prepareDueRitual(Step::defaultWrite().minWords);
    start({QStringLiteral("--background")});
    expectLockOnBothMonitors();

    // Every change is saved: the signal comes once the last letter is on the disk.
    const QString draftFile = QDir(paths.storeDirectory()).filePath(QStringLiteral("ritual-draft.json"));
    const auto draftHolds = [&draftFile](const QByteArray& text) {
        QFile file(draftFile);
        return file.open(QIODevice::ReadOnly) && file.readAll().contains(text);
    };
    const auto draftText = [this]() -> QString {
        Store store(setup(), keychain);
        const std::optional<RitualDraft> draft = store.loadRitualDraft();
        return draft ? draft->text : QString();
    };

    // The writing field takes the focus a moment after the lock holds the keyboard, later on a loaded
    // machine: its first letter is typed until the draft holds one.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            desk.type("b");
            return QTest::qWaitFor([&] { return !draftText().isEmpty(); }, 1000);
        },
        xPatience));
    const QString first = draftText();
    ASSERT_FALSE(first.isEmpty());
    ASSERT_EQ(first, QString(first.size(), QLatin1Char('b')));

    // Typed into the writing step, with the desktop's own keys among the letters.
    desk.type("onjour");
    desk.press({XK_Alt_L, XK_Tab});
    desk.press({XK_Super_L, XK_d});
    desk.type("soleil");
    const QString expected = first + QStringLiteral("onjoursoleil");
    EXPECT_TRUE(QTest::qWaitFor([&] { return draftHolds(expected.toUtf8()); }, xPatience));
    QElapsedTimer since;
    ASSERT_EQ(::kill(static_cast<pid_t>(program.processId()), SIGTERM), 0);
    since.start();
    ASSERT_TRUE(program.waitForFinished(10000)) << "SIGTERM did not end the program";
    std::cout << "ended " << since.elapsed() << " ms after SIGTERM\n";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_EQ(draftText(), expected);
    EXPECT_FALSE(desk.inputHeldElsewhere());
}

TEST_F(X11ProgramTest, TheEndOfALockBringsBackTheMainWindowOnlyWhereItWasShown)
{
    prepareSetUp();

    // Left in the tray: the test started with the program shows no window when it ends.
    start({QStringLiteral("--essai")});
    expectLockOnBothMonitors();
    endTrial();
    expectLockGone();
    EXPECT_TRUE(ordinaryWindows().empty());

    // Shown: a test asked by a second start hides the window for the lock and brings it back after.
    program.kill();
    ASSERT_TRUE(program.waitForFinished(10000));
    start({});
    expectOrdinaryWindow();
    startAgain({QStringLiteral("--essai")});
    expectLockOnBothMonitors();
    EXPECT_TRUE(ordinaryWindows().empty()) << "a window stands beside the lock";
    endTrial();
    expectLockGone();
    expectOrdinaryWindow();
}

TEST_F(X11ProgramTest, UnderAWindowManagerTheEndOfALockPutsTheWindowBackWhereItStoodUnderItsSheet)
{
    WindowManager manager(desk);
    ASSERT_TRUE(manager.running()) << "no window manager: run scripts/install-deps";

    // A new home: the main window opens with the setup sheet over it.
    start({});

    struct Shown
    {
        QRect window;
        QRect sheet;
        bool sheetOnTop = false;
    };

    const auto shown = [&]() -> std::optional<Shown> {
        const std::vector<Desk::Managed> stack = desk.managedWindows(program.processId());
        const auto main = std::find_if(
            stack.begin(), stack.end(), [](const Desk::Managed& window) { return window.transientFor == 0; });
        const auto sheet = std::find_if(stack.begin(), stack.end(), [&](const Desk::Managed& window) {
            return main != stack.end() && window.transientFor == main->window;
        });
        if (main == stack.end() || sheet == stack.end()) {
            return std::nullopt;
        }
        return Shown{main->rect, sheet->rect, sheet > main};
    };
    std::optional<Shown> before;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            before = shown();
            return (before && before->sheetOnTop) || !running();
        },
        3 * xPatience));
    ASSERT_TRUE(running()) << "the program ended on its own";

    // A test of the lock asked by a second start: the sheet leaves the screen with its window, and the lock's
    // windows are all that stays. Its end brings the window back where it stood, under its sheet, and not
    // placed anew by the window manager beside the sheet.
    startAgain({QStringLiteral("--essai")});
    std::vector<Desk::Managed> during;
    const bool lockAlone = QTest::qWaitFor(
        [&] {
            during = desk.managedWindows(program.processId());
            return (desk.inputHeldElsewhere()
                    && std::all_of(during.begin(),
                                   during.end(),
                                   [](const Desk::Managed& window) { return coversAMonitor(window.rect); }))
                   || !running();
        },
        3 * xPatience);
    ASSERT_TRUE(running()) << "the program ended on its own";
    EXPECT_TRUE(lockAlone) << during.size() << " windows beside the lock";
    endTrial();
    std::optional<Shown> after;
    const bool back = QTest::qWaitFor(
        [&] {
            after = shown();
            return (after && after->window == before->window && after->sheetOnTop) || !running();
        },
        xPatience);
    ASSERT_TRUE(running()) << "the program ended on its own";
    ASSERT_TRUE(after) << "the window did not come back with its sheet";
    EXPECT_TRUE(back);
    EXPECT_EQ(after->window, before->window);
    EXPECT_EQ(after->sheet, before->sheet);
    EXPECT_TRUE(after->sheetOnTop);
}

TEST_F(X11ProgramTest, UnderAWindowManagerTheClassicLockScreenPageMovesBetweenItsStagesBySegments)
{
    WindowManager manager(desk);
    ASSERT_TRUE(manager.running());
    prepare([](Config& config, AppState& state) {
        config.appStyle = QStringLiteral("macos");
        config.advancedMode = true;
        state.onboarded = true;
        state.onboardingStage = 2;
    });
    start({});
    expectShown(QStringLiteral("Essayer le verrou"));
    clickOn(QStringLiteral("Écran verrouillé"));
    expectShown(
        QStringLiteral("Tes choix sont enregistrés automatiquement. Ouvrir Personnaliser ne change rien à "
                       "ton écran."));
    // The classic layout's header: segments named for the page, no stepper and no navigation bar.
    EXPECT_FALSE(shows(QStringLiteral("Étape 1 sur 3")));
    EXPECT_EQ(ask("find Suivant"), "none");
    EXPECT_EQ(ask("find Précédent"), "none");
    // The middle segment customises.
    clickOn(QStringLiteral("Écran verrouillé"));
    expectShown(QStringLiteral("Disposition"));
    EXPECT_FALSE(shows(QStringLiteral("Étape 2 sur 3")));
}

TEST_F(X11ProgramTest, UnderAWindowManagerTheWindowOpensWhereItStoodBeforeARestart)
{
    WindowManager manager(desk);
    ASSERT_TRUE(manager.running()) << "no window manager: run scripts/install-deps";
    prepareSetUp();
    const auto mainWindow = [&]() -> std::optional<Desk::Managed> {
        for (const Desk::Managed& window : desk.managedWindows(program.processId())) {
            if (window.transientFor == 0) {
                return window;
            }
        }
        return std::nullopt;
    };
    start({});
    std::optional<Desk::Managed> shown;
    // Seen failing once on a loaded two-core machine: say what the display held then.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return (shown = mainWindow()).has_value() || !running(); }, 3 * xPatience))
        << "window manager running: " << manager.alive() << ", on the display: " << desk.managed()
        << "; the program's mapped windows: " << desk.mappedWindows(program.processId()).size()
        << ", managed: " << desk.managedWindows(program.processId()).size();
    ASSERT_TRUE(running()) << "the program ended on its own";

    // Moved by the person, then the program ends with the session.
    const QRect before = shown->rect;
    desk.move(shown->window, before.topLeft() + QPoint(173, 91));
    ASSERT_TRUE(QTest::qWaitFor([&] { return (shown = mainWindow()) && shown->rect != before; }, xPatience));
    const QRect moved = shown->rect;
    ASSERT_EQ(::kill(static_cast<pid_t>(program.processId()), SIGTERM), 0);
    ASSERT_TRUE(program.waitForFinished(10000));

    start({});
    std::optional<Desk::Managed> reopened;
    const bool same = QTest::qWaitFor(
        [&] { return ((reopened = mainWindow()) && reopened->rect == moved) || !running(); }, 3 * xPatience);
    ASSERT_TRUE(running()) << "the program ended on its own";
    ASSERT_TRUE(reopened) << "no window after the restart";
    EXPECT_TRUE(same);
    EXPECT_EQ(reopened->rect, moved);
}

TEST_F(X11ProgramTest, AMinimisedMainWindowComesBackOnASecondStart)
{
    prepareSetUp();
    start({});
    expectOrdinaryWindow();
    for (const ::Window window : ordinaryWindows()) {
        desk.iconify(window);
    }
    ASSERT_TRUE(ordinaryWindows().empty());

    startAgain({});
    expectOrdinaryWindow();
}

TEST_F(X11ProgramTest, ARitualTakenUpAgainAfterARestartTakesTheKeysWithoutAClick)
{
    // This morning's ritual, its writing begun before the program ended.
    prepareDueRitual(3);
    {
        Store store(setup(), keychain);
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        RitualDraft draft = RitualDraft::make(today,
                                              QStringLiteral("morning.") + today,
                                              store.config().steps,
                                              1,
                                              QDateTime::currentDateTimeUtc());
        draft.text = QStringLiteral("bonjour");
        ASSERT_TRUE(store.saveRitualDraft(draft));
    }
    start({QStringLiteral("--background")});
    expectLockOnBothMonitors();
    // Behind the choice, the writing field does not have the keyboard: what is typed there goes nowhere.
    ASSERT_TRUE(control(QStringLiteral("Reprendre mon zelmar")));
    EXPECT_FALSE(ask("focus").contains("bonjour")) << "the hidden field has the keyboard";
    clickOn(QStringLiteral("Reprendre mon zelmar"));

    // The writing field has the keyboard as soon as it shows: the keys typed right behind the click go on
    // where the typing stopped.
    desk.type(" le soleil");
    desk.press({XK_Control_L, XK_Return});
    expectLockGone();
    Store store(setup(), keychain);
    EXPECT_EQ(store.state().history.size(), 1U);
}

TEST_F(X11ProgramTest, AStartBesideAFolderInPlaceOfTheLockRefusesToRunAndSaysWhatToRemove)
{
    prepareSetUp();
    start({});
    expectOrdinaryWindow();
    const QString socket = root.filePath(QStringLiteral("runtime/zelmar/instance.socket"));
    ASSERT_TRUE(QFileInfo::exists(socket));
    // The running program's lock file swapped for a folder.
    const QString lock = paths.storeDirectory() + QStringLiteral("/instance.lock");
    ASSERT_TRUE(QFile::remove(lock));
    ASSERT_TRUE(QDir().mkpath(lock));

    QProcess second;
    second.setProcessEnvironment(environment());
    second.start(QStringLiteral(ZELMAR_PROGRAM), {});
    ASSERT_TRUE(second.waitForStarted(10000));
    QByteArray said;
    const bool shown = QTest::qWaitFor(
        [&] {
            said += second.readAllStandardError();
            return !desk.mappedWindows(second.processId()).empty() || second.state() == QProcess::NotRunning;
        },
        3 * xPatience);
    said += second.readAllStandardError();
    EXPECT_TRUE(shown);
    // A window of its own, and the same words on standard error: what stands where, and to remove it.
    EXPECT_EQ(second.state(), QProcess::Running) << "exit status " << second.exitCode();
    EXPECT_TRUE(QString::fromUtf8(said).contains(QStringLiteral("Supprime ") + lock)) << said.toStdString();
    // The session's end does not wait for the box to be closed.
    second.terminate();
    EXPECT_TRUE(second.waitForFinished(5000));
    second.kill();
    second.waitForFinished(10000);

    // The running program keeps the store and its socket.
    EXPECT_TRUE(running());
    EXPECT_TRUE(QFileInfo::exists(socket));
    QDir(lock).removeRecursively();
}

TEST_F(X11ProgramTest, ASecondStartHandsOverBeforeItMakesAnythingElse)
{
    prepareSetUp();
    start({QStringLiteral("--background")});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return QFile::exists(root.filePath(u"runtime/zelmar/instance.socket"_s)); }, xPatience));

    // A second start that made its application or read the desktop's settings before it handed over would
    // find no display it can use, or would run the desktop's settings tool, which here only leaves a mark.
    QTemporaryDir tools;
    ASSERT_TRUE(tools.isValid());
    const QString mark = tools.filePath(u"gsettings-ran"_s);
    QFile gsettings(tools.filePath(u"gsettings"_s));
    ASSERT_TRUE(gsettings.open(QIODevice::WriteOnly));
    gsettings.write("#!/bin/sh\ntouch '" + QFile::encodeName(mark) + "'\n");
    gsettings.close();
    ASSERT_TRUE(gsettings.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    QProcessEnvironment with;
    with.insert(u"QT_QPA_PLATFORM"_s, u"none-there"_s);
    with.insert(u"PATH"_s, tools.path() + u":"_s + qEnvironmentVariable("PATH"));
    startAgain({}, with);

    expectOrdinaryWindow();
    EXPECT_FALSE(QFile::exists(mark));
}

TEST_F(X11ProgramTest, AStartByHandDuringADueRitualLocksBeforeAnyWindowAndShowsTheWindowAfterIt)
{
    prepareSetUp();
    prepareDueRitual(2);
    start({});

    // Every look at the screen until the lock holds it: the main window must not come first.
    bool windowBeforeLock = false;
    const bool locked = QTest::qWaitFor(
        [&] {
            int monitors = 0;
            for (const auto& [window, rect] : desk.mappedWindows(program.processId())) {
                if (coversAMonitor(rect)) {
                    ++monitors;
                } else {
                    windowBeforeLock = true;
                }
            }
            return (monitors == 2 && desk.inputHeldElsewhere()) || !running();
        },
        3 * xPatience);
    ASSERT_TRUE(running()) << "the program ended on its own";
    ASSERT_TRUE(locked);
    EXPECT_FALSE(windowBeforeLock);

    // The ritual typed: the writing field takes the focus a moment after the lock holds the keyboard.
    writeAtTheLock("onjour soleil");
    expectLockGone();
    expectOrdinaryWindow();
    Store store(setup(), keychain);
    EXPECT_EQ(store.state().history.size(), 1U);
}

TEST_F(X11ProgramTest, ANewcomerSetsUpTheMorningAndDoesItWhenItComes)
{
    // Tomorrow morning at half past six, on the program's clock.
    const QDate tomorrow = QDate::currentDate().addDays(1);
    setProgramTime(QDateTime(tomorrow, QTime(6, 30)));
    start({});

    // The setup, by clicks and keys: the first question as offered, the start at seven, two minutes ahead
    // of the moment the test later moves the clock to.
    clickOn(QStringLiteral("Continuer"));
    clickOn(QStringLiteral("07:00"));
    clickOn(QStringLiteral("Continuer"));

    // The trial on both monitors, gone through to its end.
    clickOn(QStringLiteral("Essayer le verrou"));
    expectLockOnBothMonitors();
    writeAtTheLock("onjour le soleil");
    expectLockGone();
    expectShown(QStringLiteral("Essai réussi"));

    typeInto(QStringLiteral("6 caractères minimum"), "soleil42");
    typeInto(QStringLiteral("Le même code"), "soleil42");
    clickOn(QStringLiteral("Définir le code"));
    expectShown(QStringLiteral("Code de secours choisi"));
    clickOn(QStringLiteral("Terminer sans activer"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ask("find Terminer sans activer") == "none"; }, 3 * xPatience));

    // At the exact time, and switched on.
    clickOn(QStringLiteral("Horaires"));
    clickOn(QStringLiteral("Suivant"));
    clickOn(QStringLiteral("À l’heure exacte"));
    clickOn(QStringLiteral("Aujourd'hui"));
    clickOn(QStringLiteral("Zelmar activé"));
    clickOn(QStringLiteral("Confirmer et activer"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ask("find Confirmer et activer") == "none"; }, 3 * xPatience));
    {
        Store store(setup(), keychain);
        ASSERT_TRUE(store.config().enabled);
        ASSERT_TRUE(store.config().lockAtExactTime);
        ASSERT_EQ(store.config().resetHour, 7);
    }

    // Seven o'clock comes: the lock on both monitors, the ritual typed, the main window back.
    setProgramTime(QDateTime(tomorrow, QTime(6, 59, 50)));
    expectLockOnBothMonitors();
    writeAtTheLock("onjour le soleil");
    expectLockGone();
    expectOrdinaryWindow();

    // Today and the statistics count the one morning done.
    expectShown(QStringLiteral("Débloqué pour le reste de la journée."));
    // The statistics are a page of the advanced mode: switched on in Général, as a person does.
    clickOn(QStringLiteral("Général"));
    for (int stage = 0; stage < 7 && ask("find Mode avancé") == "none"; ++stage) {
        clickOn(QStringLiteral("Suivant"));
        QTest::qWait(200);
    }
    clickOn(QStringLiteral("Mode avancé"));
    clickOn(QStringLiteral("Statistiques"));
    expectShown(QStringLiteral("Série actuelle"));
    expectShown(QStringLiteral("1 jour"));
    Store store(setup(), keychain);
    EXPECT_EQ(store.state().history.size(), 1U);
    EXPECT_EQ(store.state().completedDays.size(), 1U);
}

// The morning done at 07:05, then moved to 07:30 in Horaires the same morning: no second lock that day, the
// day unlocked stays today, and the next lock is the next calendar morning's, at 07:30.
TEST_F(X11ProgramTest, AMorningDoneThenMovedLaterTheSameDayLocksNextOnTheNextMorning)
{
    const QDate tomorrow = QDate::currentDate().addDays(1);
    const QString day = tomorrow.toString(Qt::ISODate);
    prepareSetUp();
    prepare([](Config& config, AppState& state) {
        config.enabled = true;
        config.emergencyCodeHash = QStringLiteral("pbkdf2-sha256$1$00");
        config.resetHour = 7;
        config.resetMinute = 0;
        config.lockAtExactTime = true;
        config.activeWeekdays = {1, 2, 3, 4, 5, 6, 7};
        Step write = Step::defaultWrite();
        write.minWords = 2;
        config.steps = {write};
        state.lastUnlockedDay.clear();
    });
    setProgramTime(QDateTime(tomorrow, QTime(7, 5)));
    start({});
    expectLockOnBothMonitors();
    writeAtTheLock("onjour soleil");
    expectLockGone();
    expectOrdinaryWindow();

    // Horaires: 07:30, typed over the time shown, then the days and the summary, and saved. The page behind
    // the sheet has its own "Suivant": each press is repeated until the sheet has moved on.
    clickOn(QStringLiteral("Horaires"));
    clickOn(QStringLiteral("Choisir mon heure et mes jours"));
    typeInto(QStringLiteral("Heure du zelmar"), "");
    desk.press({XK_Control_L, XK_a});
    desk.type("07");
    desk.press({XK_Shift_L, XK_colon});
    desk.type("30");
    ASSERT_TRUE(QTest::qWaitFor([&] { return ask("focus") == "HH:mm 07:30 Heure du zelmar"; }, xPatience))
        << ask("focus").toStdString();
    desk.press({XK_Return});
    const auto pressUntil = [&](const QString& button, const std::function<bool()>& done) {
        return QTest::qWaitFor(
            [&] {
                if (ask("find " + button.toUtf8()) != "none") {
                    clickOn(button);
                }
                return QTest::qWaitFor([&] { return done() || !running(); }, 2000);
            },
            3 * xPatience);
    };
    ASSERT_TRUE(
        pressUntil(QStringLiteral("Suivant"), [&] { return shows(QStringLiteral("Étape 3 sur 3")); }));
    // The store is read once the sheet is gone: a store open here meanwhile would hold back the program's
    // own save.
    ASSERT_TRUE(pressUntil(QStringLiteral("Enregistrer"), [&] { return ask("find Enregistrer") == "none"; }));
    ASSERT_TRUE(running()) << "the program ended on its own";
    {
        Store store(setup(), keychain);
        EXPECT_EQ(store.config().resetMinute, 30);
        EXPECT_EQ(store.state().lastUnlockedDay, day);
    }
    clickOn(QStringLiteral("Aujourd'hui"));
    const QDateTime next(tomorrow.addDays(1), QTime(7, 30));
    expectShown(
        QStringLiteral("Prochain matin : %1")
            .arg(DayLabels::shortDateAndTime(next, QLocale(QLocale::French), QTimeZone::systemTimeZone())));

    // Half past seven the same morning passes without a lock; the next morning's comes at its time.
    setProgramTime(QDateTime(tomorrow, QTime(7, 29, 55)));
    EXPECT_FALSE(QTest::qWaitFor(
        [&] {
            const auto windows = desk.mappedWindows(program.processId());
            return std::any_of(windows.begin(),
                               windows.end(),
                               [](const auto& window) { return coversAMonitor(window.second); })
                   || !running();
        },
        30000))
        << "a second lock the same day";
    ASSERT_TRUE(running()) << "the program ended on its own";
    setProgramTime(next.addSecs(-5));
    expectLockOnBothMonitors();
    writeAtTheLock("onjour soleil");
    expectLockGone();

    Store store(setup(), keychain);
    EXPECT_EQ(store.state().lastUnlockedDay, next.date().toString(Qt::ISODate));
    ASSERT_EQ(store.state().history.size(), 2U);
    EXPECT_EQ(store.state().history[0].day, day);
    EXPECT_EQ(store.state().history[1].day, next.date().toString(Qt::ISODate));
}

TEST_F(X11ProgramTest, EveryPreviewEndsOnEachSignalThatEndsTheProgram)
{
    for (const char* mode : {"--preview-film-app", "--preview-task-connectors", "--preview-next-action"}) {
        for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
            SCOPED_TRACE(std::string(mode) + " " + std::to_string(signal));
            start({QString::fromLatin1(mode)});
            // Once a window shows, the preview's event loop runs.
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return !desk.mappedWindows(program.processId()).empty() || !running(); }, xPatience));
            ASSERT_TRUE(running()) << "the preview ended on its own";
            ASSERT_EQ(::kill(static_cast<pid_t>(program.processId()), signal), 0);
            ASSERT_TRUE(program.waitForFinished(20000)) << "the signal did not end the preview";
            EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(program.exitCode(), 0);
        }
    }
}

}  // namespace
