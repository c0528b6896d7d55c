// The program itself, as a person starts it, on the real X server with two monitors: the test of the lock,
// typing in it, and the end of a lock by a signal. Everything it keeps lives in a throw-away home.

#include <csignal>
#include <iostream>
#include <set>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRect>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "core/Paths.h"
#include "core/store/Store.h"
#include "platform/fake/FakeKeychain.h"

// Xlib last: its macros clash with Qt's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include "XConnection.h"

namespace {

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

    /// Where the mapped top-level windows of process `pid` lie.
    std::set<std::pair<int, int>> windowCorners(qint64 pid, std::vector<QRect>* rects)
    {
        const Atom pidAtom = XInternAtom(m_display, "_NET_WM_PID", False);
        ::Window root = 0;
        ::Window parent = 0;
        ::Window* children = nullptr;
        unsigned count = 0;
        std::set<std::pair<int, int>> corners;
        if (XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count) == 0) {
            return corners;
        }
        for (unsigned index = 0; index < count; ++index) {
            XWindowAttributes attributes{};
            if (XGetWindowAttributes(m_display, children[index], &attributes) == 0
                || attributes.map_state != IsViewable) {
                continue;
            }
            Atom type = 0;
            int format = 0;
            unsigned long items = 0;
            unsigned long after = 0;
            unsigned char* data = nullptr;
            if (XGetWindowProperty(m_display,
                                   children[index],
                                   pidAtom,
                                   0,
                                   1,
                                   False,
                                   XA_CARDINAL,
                                   &type,
                                   &format,
                                   &items,
                                   &after,
                                   &data)
                    != Success
                || data == nullptr) {
                continue;
            }
            const auto owner = static_cast<qint64>(*reinterpret_cast<const unsigned long*>(data));
            XFree(data);
            if (owner == pid) {
                rects->push_back(QRect(attributes.x, attributes.y, attributes.width, attributes.height));
                corners.insert({attributes.x, attributes.y});
            }
        }
        XFree(children);
        return corners;
    }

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
            press({XStringToKeysym(name)});
        }
    }

private:
    Display* m_display;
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
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), root.filePath(QStringLiteral("home")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), root.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), root.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), root.filePath(QStringLiteral("cache")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), root.filePath(QStringLiteral("runtime")));
        // The previews' throw-away folders stay in the test's folder.
        environment.insert(QStringLiteral("TMPDIR"), root.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        // No desktop services: the program must run on a bare session.
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                           QStringLiteral("unix:path=/nonexistent"));
        environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"),
                           QStringLiteral("unix:path=/nonexistent"));
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(QStringLiteral(ZELMAR_PROGRAM), arguments);
        ASSERT_TRUE(program.waitForStarted(10000));
    }

    bool running() const { return program.state() == QProcess::Running; }

    /// Waits until the program's windows cover both monitors and it holds the keyboard and the pointer.
    void expectLockOnBothMonitors()
    {
        std::vector<QRect> rects;
        const bool covered = QTest::qWaitFor(
            [&] {
                rects.clear();
                desk.windowCorners(program.processId(), &rects);
                const bool both = std::count(rects.begin(), rects.end(), QRect(0, 0, 1920, 1080)) == 1
                                  && std::count(rects.begin(), rects.end(), QRect(1920, 0, 1600, 1200)) == 1;
                return (both && desk.inputHeldElsewhere()) || !running();
            },
            60000);
        ASSERT_TRUE(running()) << "the program ended on its own";
        ASSERT_TRUE(covered) << rects.size() << " windows";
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

    // The emergency field opens from the keyboard; in a test any code ends the test. The field takes the
    // focus a moment after it shows: Return is pressed again until the lock goes.
    desk.press({XK_Control_L, XK_Shift_L, XK_e});
    const bool ended = QTest::qWaitFor(
        [&] {
            desk.type("1");
            desk.press({XK_Return});
            return !running() || !desk.inputHeldElsewhere();
        },
        xPatience);
    ASSERT_TRUE(running()) << "the program ended (exit status " << program.exitCode() << ")";
    EXPECT_TRUE(ended);
    // Still there, and quiet: the test records nothing.
    QTest::qWait(200);
    EXPECT_TRUE(running());
}

TEST_F(X11ProgramTest, ASignalEndsALockedProgramWithWhatWasTypedSaved)
{
    prepare([](Config& config, AppState& state) {
        config.enabled = true;
        config.emergencyCodeHash = QStringLiteral("pbkdf2-sha256$1$00");
        config.resetHour = 0;
        config.resetMinute = 0;
        config.activeWeekdays = {1, 2, 3, 4, 5, 6, 7};
        config.steps = {Step::defaultWrite()};
        state.lastUnlockedDay.clear();
    });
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

TEST_F(X11ProgramTest, EveryPreviewEndsOnEachSignalThatEndsTheProgram)
{
    for (const char* mode : {"--preview-film-app", "--preview-task-connectors", "--preview-next-action"}) {
        for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
            SCOPED_TRACE(std::string(mode) + " " + std::to_string(signal));
            start({QString::fromLatin1(mode)});
            // Once a window shows, the preview's event loop runs.
            std::vector<QRect> rects;
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return !desk.windowCorners(program.processId(), &rects).empty() || !running(); },
                xPatience));
            ASSERT_TRUE(running()) << "the preview ended on its own";
            ASSERT_EQ(::kill(static_cast<pid_t>(program.processId()), signal), 0);
            ASSERT_TRUE(program.waitForFinished(20000)) << "the signal did not end the preview";
            EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(program.exitCode(), 0);
        }
    }
}

}  // namespace
