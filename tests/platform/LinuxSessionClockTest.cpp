/*
 * Tests where the boot time and the session start come from, with files and a bus the test
 * controls. The boot time is the btime line of a proc stat file. For the session start, logind's
 * timestamp is used when it is reachable, then the latest suitable login record in a utmp file,
 * and then the boot time. Each test builds its inputs with the fixture's helpers and passes their
 * paths through options().
 */
#include "platform/linux/LinuxSessionClock.h"

#include <cstring>

#include <QDBusObjectPath>
#include <QTemporaryDir>

#include <utmpx.h>

#include "support/PrivateBus.h"

namespace {

const QString login1 = QStringLiteral("org.freedesktop.login1");
const QString sessionPath = QStringLiteral("/org/freedesktop/login1/session/_37");

// Gives the same session path whatever id is asked for, so the clock ends up at the one session
// object served there.
class StandInSessionManager : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")

public slots:

    QDBusObjectPath GetSession(const QString& /*id*/) { return QDBusObjectPath(sessionPath); }
};

class StandInTimedSession : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Session")
    Q_PROPERTY(qulonglong Timestamp MEMBER timestamp)

public:
    // Microseconds since the epoch, as logind counts them. MEMBER exposes the field directly, so
    // the test sets it by plain assignment.
    qulonglong timestamp = 0;
};

class LinuxSessionClockTest : public ::testing::Test
{
protected:
    // The file is closed on return, so its content is on disk before the path is used. Writing the
    // same name again replaces the content.
    QString write(const QString& name, const QByteArray& content)
    {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return file.fileName();
    }

    // Puts btime between other lines, so the reader has to find it by name and not by position.
    QString procStat(qint64 bootSeconds)
    {
        return write(QStringLiteral("stat"),
                     "cpu  1 2 3 4\nintr 5\nctxt 6\nbtime " + QByteArray::number(bootSeconds)
                         + "\nprocesses 7\n");
    }

    // Appends one raw record, since a utmp file is a plain array of these structures. Zeroing it
    // first keeps the unset fields defined. strncpy adds no terminator when the text fills the
    // field, which the format allows.
    void addLogin(QByteArray& records, short type, const char* user, const char* line, qint64 seconds)
    {
        utmpx entry{};
        entry.ut_type = type;
        std::strncpy(entry.ut_user, user, sizeof entry.ut_user);
        std::strncpy(entry.ut_line, line, sizeof entry.ut_line);
        entry.ut_tv.tv_sec = static_cast<decltype(entry.ut_tv.tv_sec)>(seconds);
        records.append(reinterpret_cast<const char*>(&entry), sizeof entry);
    }

    // Session id and login name are fixed here; "camille" must match the user in the records that
    // are meant to count.
    LinuxSessionClock::Options options(const QString& stat, const QString& utmp)
    {
        LinuxSessionClock::Options result;
        result.procStatPath = stat;
        result.utmpPath = utmp;
        result.sessionId = QStringLiteral("37");
        result.loginName = QStringLiteral("camille");
        return result;
    }

    QTemporaryDir folder;
    // No connection was opened under this name, so the object is a disconnected one and calls to
    // logind fail.
    const QDBusConnection noBus{QStringLiteral("no such bus")};
};

TEST_F(LinuxSessionClockTest, ReadsTheBootTimeOrNothing)
{
    struct Case
    {
        const char* name;
        QByteArray content;
        std::optional<QDateTime> expected;
    };

    // Zero is refused like text that is no number: it gives no boot time, not the start of 1970.
    const Case cases[] = {
        {"a boot time",
         "cpu  1 2\nbtime 1772430000\nprocesses 3\n",
         QDateTime::fromSecsSinceEpoch(1772430000, Qt::UTC)},
        {"zero", "btime 0\n", std::nullopt},
        {"not a number", "btime soon\n", std::nullopt},
        {"no such line", "cpu  1 2\n", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LinuxSessionClock clock(noBus, options(write(QStringLiteral("stat"), c.content), QString()));
        EXPECT_EQ(clock.bootTime(), c.expected);
    }
    LinuxSessionClock missing(noBus, options(folder.filePath(QStringLiteral("absent")), QString()));
    EXPECT_EQ(missing.bootTime(), std::nullopt);
    // Without logind, login records and boot time there is nothing left to fall back on.
    EXPECT_EQ(missing.sessionStart(), std::nullopt);
}

TEST_F(LinuxSessionClockTest, TakesTheLatestLoginAtTheMachineItselfWhenLogindIsAbsent)
{
    const qint64 boot = 1772430000;
    QByteArray records;
    // Of the two local logins the later one wins, the display at 600 seconds over tty2 at 60. The
    // other three are later still, at 9000, so counting any of them would change the result.
    addLogin(records, USER_PROCESS, "camille", "tty2", boot + 60);
    addLogin(records, USER_PROCESS, "camille", ":0", boot + 600);
    addLogin(records, USER_PROCESS, "camille", "pts/1", boot + 9000);    // a terminal window
    addLogin(records, USER_PROCESS, "camillette", "tty3", boot + 9000);  // another user
    addLogin(records, DEAD_PROCESS, "camille", "tty4", boot + 9000);     // a login that ended
    const QString utmp = write(QStringLiteral("utmp"), records);

    LinuxSessionClock clock(noBus, options(procStat(boot), utmp));
    EXPECT_EQ(clock.sessionStart(), QDateTime::fromSecsSinceEpoch(boot + 600, Qt::UTC));

    QByteArray terminalsOnly;
    // A terminal window is no login at the machine, so the session start falls back to the boot
    // time, not to the record 60 seconds after it.
    addLogin(terminalsOnly, USER_PROCESS, "camille", "pts/0", boot + 60);
    LinuxSessionClock noLogin(noBus, options(procStat(boot), write(QStringLiteral("utmp2"), terminalsOnly)));
    EXPECT_EQ(noLogin.sessionStart(), QDateTime::fromSecsSinceEpoch(boot, Qt::UTC));
}

TEST_F(LinuxSessionClockTest, TakesTheSessionStartFromLogind)
{
    PrivateBus bus;
    ZELMAR_REQUIRE_BUS(bus);
    ASSERT_NE(bus.serve(std::make_unique<StandInSessionManager>(),
                        login1,
                        QStringLiteral("/org/freedesktop/login1")),
              nullptr);
    auto* session = bus.serve(std::make_unique<StandInTimedSession>(), login1, sessionPath);
    ASSERT_NE(session, nullptr);
    const qint64 boot = 1772430000;
    // 120 seconds after boot plus 250000 microseconds, which must arrive as 250 milliseconds: the
    // fraction is kept. The stat file alone would give the boot time, so the expected value can
    // come from logind alone.
    session->timestamp = static_cast<qulonglong>(boot + 120) * 1000000 + 250000;

    LinuxSessionClock clock(bus.connect(QStringLiteral("system")), options(procStat(boot), QString()));
    EXPECT_EQ(clock.sessionStart(), QDateTime::fromMSecsSinceEpoch((boot + 120) * 1000 + 250, Qt::UTC));
}

}  // namespace

#include "LinuxSessionClockTest.moc"
