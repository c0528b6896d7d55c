#include "platform/linux/LogindSystemEvents.h"

#include <atomic>

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <poll.h>
#include <unistd.h>

#include "platform/fake/FakeClock.h"
#include "support/PrivateBus.h"

namespace {

using namespace std::chrono_literals;

const QString logindService = QStringLiteral("org.freedesktop.login1");
const QString loginManagerPath = QStringLiteral("/org/freedesktop/login1");
// Session id "2" as an object path element: the leading digit is escaped as an underscore and its
// hex code, 0x32.
const QString logindSessionPath = QStringLiteral("/org/freedesktop/login1/session/_32");
const QString sessionInterface = QStringLiteral("org.freedesktop.login1.Session");

/// logind's manager as far as the backend uses it: sessions by id, and sleep inhibitors whose far end the
/// test watches.
class StandInLoginManager : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")

public:
    std::atomic<int> inhibits{0};
    std::atomic<int> lastReadEnd{-1};
    // Plain strings, unlike the atomic numbers around them: read them only once inhibits shows
    // that the call has been served.
    QString lastWhat;
    QString lastMode;

    ~StandInLoginManager() override
    {
        if (lastReadEnd >= 0) {
            ::close(lastReadEnd);
        }
    }

public slots:

    QDBusObjectPath GetSession(const QString& id)
    {
        // An unknown id gets the root path instead of a D-Bus error.
        return QDBusObjectPath(id == QStringLiteral("2") ? logindSessionPath : QStringLiteral("/"));
    }

    QDBusUnixFileDescriptor
    Inhibit(const QString& what, const QString& /*who*/, const QString& /*why*/, const QString& mode)
    {
        int ends[2] = {-1, -1};
        // On failure the reply carries an invalid descriptor, and neither the count nor the
        // recorded values change.
        if (::pipe(ends) != 0) {
            return {};
        }
        lastWhat = what;
        lastMode = mode;
        const int previous = lastReadEnd.exchange(ends[0]);
        if (previous >= 0) {
            ::close(previous);
        }
        // QDBusUnixFileDescriptor duplicates the descriptor it is given, so the original write end
        // has to be closed here. Left open, it would keep the pipe alive in this process and
        // released() could not turn true after the backend let go.
        QDBusUnixFileDescriptor descriptor(ends[1]);
        ::close(ends[1]);
        // Counted last, so that whoever sees the new count also finds the mode, the purpose and
        // the read end of that same call.
        ++inhibits;
        return descriptor;
    }
};

/// A logind session whose lock and activity the test sets.
class StandInLoginSession : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Session")
    Q_PROPERTY(bool LockedHint READ lockedHint)
    Q_PROPERTY(bool Active READ active)

public:
    // These answer property reads only. Setting one sends no signal; a test has to announce the
    // change itself.
    std::atomic<bool> locked{false};
    std::atomic<bool> isActive{true};

    bool lockedHint() const { return locked; }

    bool active() const { return isActive; }
};

/// The user's graphical session as logind's user object gives it: a session id and its path.
struct DisplaySession
{
    QString id;
    QDBusObjectPath path;
};

// Writes the pair as one D-Bus structure, a string followed by an object path. The reading
// operator must take the fields in the same order, and both are needed to register the type with
// Qt D-Bus.
QDBusArgument& operator<<(QDBusArgument& argument, const DisplaySession& session)
{
    argument.beginStructure();
    argument << session.id << session.path;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, DisplaySession& session)
{
    argument.beginStructure();
    argument >> session.id >> session.path;
    argument.endStructure();
    return argument;
}

}  // namespace

// The macro specialises a Qt template and so must stand at global scope, which is why the unnamed
// namespace is closed before it and opened again after. It has to follow the full definition of
// the type.
Q_DECLARE_METATYPE(DisplaySession)

namespace {

/// logind's manager for a process of the user's service manager: it belongs to no session (there is no
/// `GetSessionByPID` answer), but the user is known.
class StandInUserManager : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")

public slots:

    QDBusObjectPath GetUser(uint uid)
    {
        // The path is a fixed name, not built from the uid, so the user object can be served under
        // it whoever runs the tests. Another uid gets the root path.
        return QDBusObjectPath(uid == getuid() ? QStringLiteral("/org/freedesktop/login1/user/_0")
                                               : QStringLiteral("/"));
    }
};

/// The user object, whose `Display` names the graphical session.
class StandInLoginUser : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.User")
    Q_PROPERTY(DisplaySession Display READ display)

public:
    // Names the same id and path as the fixture's session, so signals sent on that path are the
    // ones the backend should follow.
    DisplaySession display() const { return {QStringLiteral("2"), QDBusObjectPath(logindSessionPath)}; }
};

/// True when every writer of the inhibitor's pipe has closed it: logind would then let the machine sleep.
bool released(int readEnd)
{
    // The zero timeout makes this a snapshot that does not block. POLLHUP is reported without
    // being asked for, once the last write end is closed; an open pipe with nothing written gives
    // 0 and so false.
    pollfd watch{readEnd, POLLIN, 0};
    return ::poll(&watch, 1, 0) == 1 && (watch.revents & POLLHUP) != 0;
}

class LogindSystemEventsTest : public ::testing::Test
{
protected:
    // Only the services are put up here. Each test calls makeEvents() itself, so it can first
    // prepare what the backend is to find at its start. A failed assertion here keeps the test
    // body from running.
    void SetUp() override
    {
        ZELMAR_REQUIRE_BUS(bus);
        manager = bus.serve(std::make_unique<StandInLoginManager>(), logindService, loginManagerPath);
        session = bus.serve(std::make_unique<StandInLoginSession>(), logindService, logindSessionPath);
        ASSERT_NE(manager, nullptr);
        ASSERT_NE(session, nullptr);
    }

    std::unique_ptr<LogindSystemEvents> makeEvents()
    {
        LogindSystemEvents::Options options;
        options.sessionId = QStringLiteral("2");
        // A path in the temporary folder keeps the machine's own zone out of the tests. Nothing
        // exists there until a test creates the link.
        options.localtimePath = zoneFolder.filePath(QStringLiteral("localtime"));
        return std::make_unique<LogindSystemEvents>(
            bus.connect(QStringLiteral("system")), bus.connect(QStringLiteral("session")), clock, options);
    }

    bool sessionProperty(const QString& name, bool value)
    {
        return bus.emitPropertiesChanged(logindService, logindSessionPath, sessionInterface, {{name, value}});
    }

    PrivateBus bus;
    QTemporaryDir zoneFolder;
    FakeClock clock;
    // Borrowed pointers: ownership of both objects went to bus.serve().
    StandInLoginManager* manager = nullptr;
    StandInLoginSession* session = nullptr;
};

TEST_F(LogindSystemEventsTest, HoldsSleepUntilTheOwnerIsReadyAndTakesTheInhibitorAgainOnWake)
{
    auto events = makeEvents();
    ASSERT_TRUE(events->isAvailable());
    EXPECT_EQ(manager->inhibits, 1);
    EXPECT_EQ(manager->lastWhat, QStringLiteral("sleep"));
    EXPECT_EQ(manager->lastMode, QStringLiteral("delay"));
    const int firstReadEnd = manager->lastReadEnd;
    QSignalSpy willSleep(events.get(), &SystemEvents::willSleep);
    QSignalSpy didWake(events.get(), &SystemEvents::didWake);

    ASSERT_TRUE(bus.emitSignal(logindService,
                               loginManagerPath,
                               QStringLiteral("org.freedesktop.login1.Manager"),
                               QStringLiteral("PrepareForSleep"),
                               {true}));
    ASSERT_TRUE(willSleep.wait(5000));
    EXPECT_FALSE(released(firstReadEnd)) << "the inhibitor must hold until the owner has saved";

    events->readyToSleep();
    EXPECT_TRUE(QTest::qWaitFor([&] { return released(firstReadEnd); }, 5000));
    EXPECT_FALSE(events->holdsSleepInhibitor());

    // The same signal with false means the machine is awake. It must bring didWake and a second
    // Inhibit call, but no second willSleep.
    ASSERT_TRUE(bus.emitSignal(logindService,
                               loginManagerPath,
                               QStringLiteral("org.freedesktop.login1.Manager"),
                               QStringLiteral("PrepareForSleep"),
                               {false}));
    ASSERT_TRUE(didWake.wait(5000));
    EXPECT_EQ(manager->inhibits, 2);
    EXPECT_TRUE(events->holdsSleepInhibitor());
    EXPECT_EQ(willSleep.count(), 1);
}

TEST_F(LogindSystemEventsTest, ReportsEachLockAndActivityChangeOnceWhateverCarriesIt)
{
    auto events = makeEvents();
    QSignalSpy locked(events.get(), &SystemEvents::sessionLocked);
    QSignalSpy unlocked(events.get(), &SystemEvents::sessionUnlocked);
    QSignalSpy activated(events.get(), &SystemEvents::sessionActivated);
    QSignalSpy deactivated(events.get(), &SystemEvents::sessionDeactivated);

    // The lock request and the locker's hint both say "locked": one event.
    ASSERT_TRUE(
        bus.emitSignal(logindService, logindSessionPath, sessionInterface, QStringLiteral("Lock"), {}));
    ASSERT_TRUE(sessionProperty(QStringLiteral("LockedHint"), true));
    ASSERT_TRUE(sessionProperty(QStringLiteral("Active"), true));  // unchanged: the session started active
    ASSERT_TRUE(sessionProperty(QStringLiteral("Active"), false));
    ASSERT_TRUE(deactivated.wait(5000));
    ASSERT_TRUE(sessionProperty(QStringLiteral("LockedHint"), false));
    ASSERT_TRUE(unlocked.wait(5000));
    ASSERT_TRUE(
        bus.emitSignal(logindService, logindSessionPath, sessionInterface, QStringLiteral("Unlock"), {}));
    ASSERT_TRUE(sessionProperty(QStringLiteral("Active"), true));
    ASSERT_TRUE(activated.wait(5000));

    // Locking was announced by Lock and then LockedHint true, unlocking by LockedHint false and
    // then Unlock. Active true came twice, the first time with nothing to change. Each pair must
    // still count as 1.
    EXPECT_EQ(locked.count(), 1);
    EXPECT_EQ(unlocked.count(), 1);
    EXPECT_EQ(activated.count(), 1);
    EXPECT_EQ(deactivated.count(), 1);
}

TEST_F(LogindSystemEventsTest, ReadsAnInvalidatedPropertyAgain)
{
    auto events = makeEvents();
    QSignalSpy locked(events.get(), &SystemEvents::sessionLocked);
    // Must be set before the signal: PropertiesChanged lists LockedHint only as invalidated and
    // carries no value, so the backend has to fetch it from the session.
    session->locked = true;
    ASSERT_TRUE(bus.emitSignal(logindService,
                               logindSessionPath,
                               QStringLiteral("org.freedesktop.DBus.Properties"),
                               QStringLiteral("PropertiesChanged"),
                               {sessionInterface, QVariantMap(), QStringList{QStringLiteral("LockedHint")}}));
    EXPECT_TRUE(locked.wait(5000));
}

TEST_F(LogindSystemEventsTest, IgnoresSignalsFromAnyoneButLogind)
{
    auto events = makeEvents();
    QSignalSpy willSleep(events.get(), &SystemEvents::willSleep);
    QSignalSpy locked(events.get(), &SystemEvents::sessionLocked);
    QDBusConnection impostor = bus.connect(QStringLiteral("impostor"));
    // Path, interface and member match logind's own signal; only the sender differs.
    QDBusMessage sleep = QDBusMessage::createSignal(loginManagerPath,
                                                    QStringLiteral("org.freedesktop.login1.Manager"),
                                                    QStringLiteral("PrepareForSleep"));
    sleep << true;
    ASSERT_TRUE(impostor.send(sleep));
    ASSERT_TRUE(impostor.send(
        QDBusMessage::createSignal(logindSessionPath, sessionInterface, QStringLiteral("Lock"))));
    // A call answered by the daemon comes after the daemon has passed on what this connection sent before.
    ASSERT_TRUE(impostor.interface()->isServiceRegistered(logindService).value());
    // A genuine signal sent after them arrives after them too.
    ASSERT_TRUE(sessionProperty(QStringLiteral("Active"), false));
    QSignalSpy deactivated(events.get(), &SystemEvents::sessionDeactivated);
    ASSERT_TRUE(deactivated.wait(5000));
    EXPECT_EQ(willSleep.count(), 0);
    EXPECT_EQ(locked.count(), 0);
}

TEST_F(LogindSystemEventsTest, ReportsEitherScreenSaverOncePerChange)
{
    auto events = makeEvents();
    // Services on the session bus: the screen savers only need to own their names to be heard.
    bus.serve(std::make_unique<QObject>(),
              QStringLiteral("org.freedesktop.ScreenSaver"),
              QStringLiteral("/org/freedesktop/ScreenSaver"));
    bus.serve(std::make_unique<QObject>(),
              QStringLiteral("org.gnome.ScreenSaver"),
              QStringLiteral("/org/gnome/ScreenSaver"));
    QSignalSpy started(events.get(), &SystemEvents::screenSaverStarted);
    QSignalSpy stopped(events.get(), &SystemEvents::screenSaverStopped);

    // The service name is passed as the interface too, since each screen saver uses one name for
    // both.
    const auto activeChanged = [&](const QString& service, const QString& path, bool active) {
        return bus.emitSignal(service, path, service, QStringLiteral("ActiveChanged"), {active});
    };
    // Sent again until it is heard, as a single signal could come before the backend is ready to
    // take it. Repeats all say "active", so started must still count 1.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            activeChanged(
                QStringLiteral("org.gnome.ScreenSaver"), QStringLiteral("/org/gnome/ScreenSaver"), true);
            return started.wait(200);
        },
        5000));
    ASSERT_TRUE(activeChanged(
        QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("/org/freedesktop/ScreenSaver"), true));
    // The GNOME saver has not said that it stopped, yet this one false must end the saver state:
    // the two share a single state and are not counted separately.
    ASSERT_TRUE(activeChanged(QStringLiteral("org.freedesktop.ScreenSaver"),
                              QStringLiteral("/org/freedesktop/ScreenSaver"),
                              false));
    ASSERT_TRUE(stopped.wait(5000));
    EXPECT_EQ(started.count(), 1);
    EXPECT_EQ(stopped.count(), 1);
}

TEST_F(LogindSystemEventsTest, ReportsATimeZoneChangeWhenTheZoneLinkMoves)
{
    const QString link = zoneFolder.filePath(QStringLiteral("localtime"));
    // Made before the events object, so the backend starts with a known zone and the rename below
    // is a real change.
    ASSERT_TRUE(QFile::link(QStringLiteral("/usr/share/zoneinfo/Europe/Paris"), link));
    auto events = makeEvents();
    QSignalSpy changed(events.get(), &SystemEvents::timeZoneChanged);

    // Replaced the way tools do it: a new link renamed over the old one.
    const QString next = zoneFolder.filePath(QStringLiteral("localtime.new"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/usr/share/zoneinfo/Asia/Tokyo"), next));
    ASSERT_EQ(::rename(next.toLocal8Bit().constData(), link.toLocal8Bit().constData()), 0);
    ASSERT_TRUE(changed.wait(5000));

    // The rename moved the earlier link away, so the name is free to be used again.
    ASSERT_TRUE(QFile::link(QStringLiteral("/usr/share/zoneinfo/America/Lima"), next));
    ASSERT_EQ(::rename(next.toLocal8Bit().constData(), link.toLocal8Bit().constData()), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return changed.count() == 2; }, 5000));
    // Touching the folder with no change of zone says nothing.
    QFile other(zoneFolder.filePath(QStringLiteral("unrelated")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    // A fixed pause, because there is no event to wait for when the right outcome is silence.
    QTest::qWait(300);
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(LogindSystemEventsTest, ReportsAZoneSetThroughTimedatedOnce)
{
    const QString timedate = QStringLiteral("org.freedesktop.timedate1");
    const QString timedatePath = QStringLiteral("/org/freedesktop/timedate1");
    ASSERT_NE(bus.serve(std::make_unique<QObject>(), timedate, timedatePath), nullptr);
    auto events = makeEvents();
    QSignalSpy changed(events.get(), &SystemEvents::timeZoneChanged);

    const auto zoneSet = [&](const QString& zone) {
        return bus.emitPropertiesChanged(
            timedate, timedatePath, timedate, {{QStringLiteral("Timezone"), zone}});
    };
    // Three announcements, Tokyo, Tokyo and Lima, hold two changes. The pause at the end leaves
    // time for a wrong third report to show up.
    ASSERT_TRUE(zoneSet(QStringLiteral("Asia/Tokyo")));
    ASSERT_TRUE(changed.wait(5000));
    ASSERT_TRUE(zoneSet(QStringLiteral("Asia/Tokyo")));
    ASSERT_TRUE(zoneSet(QStringLiteral("America/Lima")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return changed.count() == 2; }, 5000));
    QTest::qWait(200);
    EXPECT_EQ(changed.count(), 2) << "the same zone announced twice is one change";
}

TEST_F(LogindSystemEventsTest, TheClockWatchReportsAClockSet)
{
    auto events = makeEvents();
    QSignalSpy changed(events.get(), &SystemEvents::clockChanged);
    // The wall time jumps back a day, then 30 seconds pass so that the watch can notice. The count
    // is read without waiting, so the report must have come by the time advance() returns.
    clock.setNow(clock.now().addDays(-1));
    clock.advance(30s);
    EXPECT_EQ(changed.count(), 1);
}

TEST(LogindSystemEvents, UnderTheUsersServiceManagerTheUsersGraphicalSessionIsFollowed)
{
    PrivateBus bus;
    ZELMAR_REQUIRE_BUS(bus);
    // Has to come before the user object is asked for Display, as Qt D-Bus can only send a custom
    // type that is registered.
    qDBusRegisterMetaType<DisplaySession>();
    // This manager answers GetUser but has no GetSession, leaving the way through the user's
    // Display to the session path.
    ASSERT_NE(bus.serve(std::make_unique<StandInUserManager>(), logindService, loginManagerPath), nullptr);
    ASSERT_NE(bus.serve(std::make_unique<StandInLoginUser>(),
                        logindService,
                        QStringLiteral("/org/freedesktop/login1/user/_0")),
              nullptr);
    ASSERT_NE(bus.serve(std::make_unique<StandInLoginSession>(), logindService, logindSessionPath), nullptr);
    QTemporaryDir zoneFolder;
    FakeClock clock;
    LogindSystemEvents::Options options;  // no session id: the one of the process, or the user's
    options.localtimePath = zoneFolder.filePath(QStringLiteral("localtime"));
    LogindSystemEvents events(
        bus.connect(QStringLiteral("system")), bus.connect(QStringLiteral("session")), clock, options);
    QSignalSpy locked(&events, &SystemEvents::sessionLocked);
    QSignalSpy unlocked(&events, &SystemEvents::sessionUnlocked);

    ASSERT_TRUE(
        bus.emitSignal(logindService, logindSessionPath, sessionInterface, QStringLiteral("Lock"), {}));
    // The signal is sent on the session's path alone, so its arrival shows that the backend found
    // that session without being given an id.
    ASSERT_TRUE(locked.wait(5000));
    ASSERT_TRUE(
        bus.emitSignal(logindService, logindSessionPath, sessionInterface, QStringLiteral("Unlock"), {}));
    ASSERT_TRUE(unlocked.wait(5000));
}

TEST(LogindSystemEvents, WithoutAnyBusNothingIsAvailableAndNothingBreaks)
{
    FakeClock clock;
    // A name under which no connection was opened gives a QDBusConnection that is not connected.
    LogindSystemEvents events(QDBusConnection(QStringLiteral("no such bus")),
                              QDBusConnection(QStringLiteral("no such bus either")),
                              clock,
                              {});
    EXPECT_FALSE(events.isAvailable());
    EXPECT_FALSE(events.holdsSleepInhibitor());
    // With no inhibitor held there is nothing to release. This call and the passing minute must
    // simply return.
    events.readyToSleep();
    clock.advance(std::chrono::minutes(1));
}

}  // namespace

#include "LogindSystemEventsTest.moc"
