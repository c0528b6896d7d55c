// The marker of a lock left on the Wayland session, and the start that lifts that lock after a crash.

#include <functional>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "StandInCompositor.h"
#include "SwayHeadless.h"
#include "platform/linux/WaylandLockWindowHost.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Both conditions have to hold in the same poll; events are processed between polls, and false
// comes back once `patienceMs` (20 s) runs out.
bool lockHeld(const WaylandLockWindowHost& host)
{
    return QTest::qWaitFor([&host] { return host.status().allExposed && host.status().keyboardGrabbed; },
                           SwayHeadless::patienceMs);
}

QByteArray contentOf(const QString& path)
{
    // A file that cannot be opened gives a text of its own, so a comparison fails visibly instead
    // of mistaking it for an empty file.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

TEST(WaylandLeftLockTest, WhatStandsInPlaceOfTheMarkerIsNeitherWaitedOnNorWrittenThroughNorTrusted)
{
    StandInCompositor compositor({{QSize(640, 480), 1}});
    QTemporaryDir runtime;
    const QString marker = runtime.filePath(u"zelmar-lock"_s);
    const QString kept = runtime.filePath(u"kept"_s);

    // Each `plant` puts one kind of obstacle at `marker` and tells whether it could. All three
    // calls fail on a path already taken, so the marker must be gone before each planting.
    const struct
    {
        const char* name;
        std::function<bool()> plant;
    } cases[] = {
        {"pipe",
         [&] {
             return ::mkfifo(QFile::encodeName(marker).constData(), 0600) == 0;
         }},
        {"link to a file",
         [&] {
             return QFile::link(kept, marker);
         }},
        {"folder",
         [&] {
             return QDir().mkdir(marker);
         }},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Written anew in every round and before any planting, so that the link has an existing
        // target whose content can be compared at the end.
        QFile file(kept);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("someone's file");
        file.close();

        // At a start it is no sign of a lock left: nothing is asked of the compositor, and it goes.
        const int requests = compositor.lockRequests();
        ASSERT_TRUE(c.plant());
        {
            // The inner scope destroys the host before the checks, so they also cover what its
            // destructor does.
            WaylandLockWindowHost restarted(compositor.socket());
            restarted.setHeldMarker(marker);
            restarted.releaseLeftLock();
        }
        EXPECT_EQ(compositor.lockRequests(), requests);
        // `exists()` follows links and is false for a dangling one; `isSymLink()` catches that
        // case.
        EXPECT_FALSE(QFileInfo(marker).exists() || QFileInfo(marker).isSymLink());

        // While a lock holds, the marker takes its place without waiting on it or writing through it.
        ASSERT_TRUE(c.plant());
        {
            WaylandLockWindowHost host(compositor.socket());
            host.setHeldMarker(marker);
            host.show([](int) { return new QWidget; });
            ASSERT_TRUE(lockHeld(host));
            // `isFile()` alone would also be true for the planted link, since it looks at the
            // target.
            const QFileInfo written(marker);
            EXPECT_TRUE(written.isFile() && !written.isSymLink());
        }
        // No `hide()` was called: the host's destructor alone has to unlock the session and remove
        // the marker.
        EXPECT_FALSE(QFileInfo(marker).exists() || QFileInfo(marker).isSymLink());
        EXPECT_FALSE(compositor.locked());
        EXPECT_EQ(contentOf(kept), "someone's file");
    }
}

TEST(WaylandLeftLockTest, AStartFromATextConsoleLiftsTheLockACrashLeftWithoutAnyWindowSystem)
{
    StandInCompositor compositor({{QSize(640, 480), 1}});
    ASSERT_FALSE(compositor.socket().isEmpty());
    // The program died while its lock held the session.
    ASSERT_TRUE(compositor.lockByAnother());
    compositor.anotherDies();
    QTemporaryDir home;
    const QString runtime = home.filePath(u"runtime"_s);
    ASSERT_TRUE(QDir().mkpath(runtime));
    // The XDG base directory specification wants the runtime folder accessible to its owner alone.
    ASSERT_TRUE(QFile::setPermissions(
        runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    // The program is never told this path and has to derive the same one from its environment: a
    // socket file named `wayland-5` gives `zelmar-lock-wayland-5` in the runtime folder.
    const QString marker =
        runtime + u"/zelmar-lock-"_s + QFileInfo(QFile::decodeName(compositor.socket())).fileName();
    QFile left(marker);
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.close();

    // A text console: no X display, no platform named, only the session's Wayland display.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& name : {u"DISPLAY"_s, u"QT_QPA_PLATFORM"_s, u"WAYLAND_SOCKET"_s}) {
        environment.remove(name);
    }
    environment.insert(u"WAYLAND_DISPLAY"_s, QFile::decodeName(compositor.socket()));
    environment.insert(u"XDG_RUNTIME_DIR"_s, runtime);
    // From here on, the program's own files go under the temporary folder, not into the account of
    // whoever runs the test.
    environment.insert(u"HOME"_s, home.path());
    environment.insert(u"XDG_DATA_HOME"_s, home.filePath(u"data"_s));
    environment.insert(u"XDG_CONFIG_HOME"_s, home.filePath(u"config"_s));
    environment.insert(u"XDG_CACHE_HOME"_s, home.filePath(u"cache"_s));
    environment.insert(u"TMPDIR"_s, home.path());
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QStringLiteral(ZELMAR_PROGRAM), {u"--background"_s});
    ASSERT_TRUE(program.waitForFinished(30000));
    // The exit code means something only after a normal exit, so both are checked.
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_FALSE(compositor.locked());
    EXPECT_FALSE(QFileInfo::exists(marker));
    EXPECT_EQ(compositor.protocolErrors(), QStringList());
}

}  // namespace
