// The protection helper for real, as root, under a temporary root folder that only its test build honours.

#include <functional>
#include <iostream>
#include <optional>

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <pwd.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/model/Engagement.h"
#include "core/shell/LoginUnit.h"
#include "platform/linux/PkexecProtectionHelper.h"

using namespace Qt::StringLiterals;

namespace {

/// Clears every immutable flag under `folder`, so that it can be removed (links are skipped quietly).
void unlockAll(const QString& folder)
{
    // Errors are discarded and the exit status is ignored, because chattr also complains where the
    // file system has no such flag, and the callers want to go on all the same.
    QProcess chattr;
    chattr.setStandardErrorFile(QProcess::nullDevice());
    chattr.start(u"chattr"_s, {u"-R"_s, u"-i"_s, folder});
    chattr.waitForFinished();
}

// Asks the inode for its flags through a descriptor. O_NOFOLLOW makes the open fail on a link, so
// a link never reports the flag of its target, and O_NONBLOCK keeps the open from waiting on a
// pipe. A path that cannot be opened, or a file system without flags, counts as not immutable.
bool immutable(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
    int flags = 0;
    const bool got = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (fd >= 0) {
        ::close(fd);
    }
    return got && (flags & FS_IMMUTABLE_FL) != 0;
}

// Reads the current flags first and changes the immutable bit alone, so the file's other
// attributes survive. A false result means the open, the read or the write of the flags failed,
// and SetUp() relies on that to find out whether the file system has the flag at all.
bool setFlag(const QString& path, bool on)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
    int flags = 0;
    bool done = false;
    if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    if (fd >= 0) {
        ::close(fd);
    }
    return done;
}

// Drops the result, so that it can also be called where the file system has no immutable flag.
void clearImmutable(const QString& path)
{
    setFlag(path, false);
}

/// Runs a command to its end; its exit status.
int runCommand(const QString& program, const QStringList& arguments, const QProcessEnvironment& env = {})
{
    QProcess process;
    // An empty environment means the child simply inherits this process's own.
    if (!env.isEmpty()) {
        process.setProcessEnvironment(env);
    }
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(program, arguments);
    // A command that does not start, runs longer than a minute or crashes gives -1, which no
    // normal exit status can be, so comparing with 0 covers every kind of failure.
    if (!process.waitForFinished(60000)) {
        return -1;
    }
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

/// A stand-in for pkexec: checks that no prompt may fall back to a terminal, then runs the helper as the
/// user `uid` would get it.
QByteArray pkexecStandIn(uid_t uid)
{
    // The script ends with 99 if the first argument is not the expected option, then drops that
    // option and replaces itself with the rest of the command line. For uid 1000 its last line
    // reads PKEXEC_UID=1000 exec "$@". Thanks to exec, the helper's own exit status and error
    // output reach the client.
    return "#!/bin/sh\n"
           "[ \"$1\" = --disable-internal-agent ] || exit 99\n"
           "shift\n"
           "PKEXEC_UID="
           + QByteArray::number(uid) + " exec \"$@\"\n";
}

/// Waits for the outcome of one helper call.
template <typename Start>
ProtectionHelper::Outcome waitFor(Start start)
{
    // Turns the callback interface into a plain return value: start() gets a callback that stores
    // the outcome and ends the loop. The callback has to arrive from the event loop, after start()
    // has returned, because a quit() before exec() has no effect.
    QEventLoop loop;
    ProtectionHelper::Outcome outcome;
    start([&](ProtectionHelper::Outcome o) {
        outcome = std::move(o);
        loop.quit();
    });
    loop.exec();
    return outcome;
}

// Gives each test a temporary folder that plays the part of "/", filled with a recorded program, a
// file named victim that must stay untouched, and a valid commitment. Tests reach the helper in
// two ways: run() starts it directly and shows its exit status and error output, while places()
// sets up the client, which goes through a pkexec script. Paths handed around are relative to the
// root, and path() makes them absolute.
class ProtectionHelperRootTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Changing owners and setting the immutable flag both need root. A skip here keeps the
        // test body from running, though TearDown() still does.
        if (::geteuid() != 0) {
            GTEST_SKIP() << "the protection helper is tested as root only";
        }
        ASSERT_TRUE(root.isValid());
        // Set in this process's own environment, so that a helper inherits it whether it is
        // started directly or through the pkexec script.
        qputenv("ZELMAR_PROTECTION_TEST_ROOT", QFile::encodeName(root.path()));
        // The record holds the path as seen from the root, without the temporary prefix. The blank
        // in "zel mar" makes the tests cover quoting in the unit and in the autostart entry.
        write(u"etc/zelmar/protected-program"_s, "/opt/zel mar/bin/zelmar\n");
        write(program(), "program");
        write(u"victim"_s, "victim");

        // The flag needs a file system that has it (tmpfs may not).
        write(u"probe"_s, "");
        // Tried on a throwaway file. The flag has to be cleared again before the removal, as an
        // immutable file cannot be deleted even by root.
        hasFlag = setFlag(path(u"probe"_s), true);
        clearImmutable(path(u"probe"_s));
        QFile::remove(path(u"probe"_s));
        if (!hasFlag) {
            std::cout << "[ NOTE ] " << root.path().toStdString()
                      << " has no immutable flag: the flags are not checked, the rest is\n";
        }

        // Fixed UTC times make the encoded commitment the same on every run and in every time
        // zone: it lasts from 09:00 on 23 March to 09:00 on 24 March 2026.
        commitment.since = QDateTime(QDate(2026, 3, 23), QTime(9, 0), Qt::UTC);
        commitment.until = commitment.since.addDays(1);
        commitment.activeWeekdays = {2, 3};
        commitment.emergencyPerMonth = 4;
    }

    void TearDown() override
    {
        // The temporary folder goes only once nothing in it is immutable.
        if (root.isValid()) {
            // This runs before the destructor of root deletes the folder, which would fail on any
            // file still flagged.
            unlockAll(root.path());
            qunsetenv("ZELMAR_PROTECTION_TEST_ROOT");
        }
    }

    QString path(const QString& relative) const { return root.path() + u'/' + relative; }

    // Relative like the other paths here, so it compares directly with what flaggedFiles()
    // returns; the recorded path is this one with a slash in front.
    static QString program() { return u"opt/zel mar/bin/zelmar"_s; }

    static QString systemUnit() { return u"etc/systemd/user/com.daverlonix.zelmar.service"_s; }

    static QString commitmentFile() { return u"var/lib/zelmar/engagement.json"_s; }

    // Creates missing parent folders and replaces earlier content. A failed ASSERT marks the test
    // as failed but returns from this method only, not from the test that called it.
    void write(const QString& relative, const QByteArray& bytes) const
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path(relative)).path()));
        QFile file(path(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // A missing file and an empty one both read as empty, so tests that need to prove absence ask
    // QFileInfo instead.
    QByteArray read(const QString& relative) const
    {
        QFile file(path(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    /// Every file under the root that carries the immutable flag (links are not followed).
    QStringList flaggedFiles() const
    {
        QStringList flagged;
        // Hidden and system entries are included so that no flagged file goes unnoticed. Folders
        // are walked but not listed, so a flag on a folder itself would not show up.
        QDirIterator files(root.path(),
                           QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString file = files.next();
            if (immutable(file)) {
                // Made relative to the root, so that the results can be matched against
                // commitmentFile(), systemUnit() and program().
                flagged << QDir(root.path()).relativeFilePath(file);
            }
        }
        return flagged;
    }

    /// Runs the helper directly as pkexec would start it.
    int run(const QString& verb,
            const QByteArray& input,
            QByteArray* errors = nullptr,
            bool withUid = true,
            const QProcessEnvironment& extra = {})
    {
        QProcess helper;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (withUid) {
            env.insert(u"PKEXEC_UID"_s, u"1000"_s);
        } else {
            // Removed explicitly, since the tests themselves may have been started with this
            // variable set, and the helper would then inherit it.
            env.remove(u"PKEXEC_UID"_s);
        }
        // Inserted last, so a value given by the caller wins over the ones set above.
        env.insert(extra);
        helper.setProcessEnvironment(env);
        helper.start(QString::fromUtf8(ZELMAR_PROTECTION_HELPER), {verb});
        helper.write(input);
        // Closing the channel gives the helper the end of its input; without it, a helper that
        // reads to the end would wait until the time limit.
        helper.closeWriteChannel();
        // An EXPECT, because the ASSERT macros return without a value and cannot be used in a
        // method that returns an int.
        EXPECT_TRUE(helper.waitForFinished(10000));
        if (errors != nullptr) {
            *errors = helper.readAllStandardError();
        }
        return helper.exitCode();
    }

    /// The client with a stand-in pkexec for the user `uid`, the user's files under "home/u".
    PkexecProtectionHelper::Places places(uid_t uid = 1000) const
    {
        // The script is written anew on each call. It has to be closed before the client runs it,
        // since Linux refuses to execute a file that is still open for writing, and it needs the
        // owner's execute permission.
        const QString standIn = path(u"bin/pkexec"_s);
        QDir().mkpath(QFileInfo(standIn).path());
        QFile script(standIn);
        script.open(QIODevice::WriteOnly | QIODevice::Truncate);
        script.write(pkexecStandIn(uid));
        script.close();
        QFile::setPermissions(standIn, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        PkexecProtectionHelper::Places where;
        where.helper = QString::fromUtf8(ZELMAR_PROTECTION_HELPER);
        where.pkexec = standIn;
        where.userUnit = path(userUnit());
        where.autostartEntry = path(autostartEntry());
        where.userProgram = u"/home/u/.local/bin/zelmar"_s;
        where.systemRoot = root.path();
        // The unit and autostart paths carry the temporary root because they are real files here,
        // whereas userProgram is only text expected inside those files.
        return where;
    }

    static QString userUnit() { return u"home/u/.config/systemd/user/com.daverlonix.zelmar.service"_s; }

    // systemd starts a unit along with graphical-session.target when that target's wants folder
    // links to it, so removing the unit alone would leave a dangling link behind.
    static QString userUnitLink()
    {
        return u"home/u/.config/systemd/user/graphical-session.target.wants/com.daverlonix.zelmar.service"_s;
    }

    static QString autostartEntry() { return u"home/u/.config/autostart/zelmar.desktop"_s; }

    /// The user's unit and autostart entry as `make install` leaves them.
    void installForUser(const QString& userProgram) const
    {
        // The unit text comes from LoginUnit, the same source the tests later use to check that a
        // lift restored the file byte for byte.
        write(userUnit(), LoginUnit::text(userProgram).toUtf8());
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path(userUnitLink())).path()));
        // The link holds the absolute path inside the temporary root, and the lift test expects
        // exactly this target to come back.
        ASSERT_TRUE(QFile::link(path(userUnit()), path(userUnitLink())));
        write(autostartEntry(),
              "[Desktop Entry]\nType=Application\nName=Zelmar\nExec=" + userProgram.toUtf8()
                  + " --background\nNoDisplay=true\n");
    }

    // Returns the first Exec line without its line end, or nothing if the entry is missing or has
    // no such line.
    QByteArray autostartExec() const
    {
        for (const QByteArray& line : read(autostartEntry()).split('\n')) {
            if (line.startsWith("Exec=")) {
                return line;
            }
        }
        return {};
    }

    /// The failure expected where the file system has no immutable flag.
    QString lockFailures() const
    {
        // Empty where the flag exists, since a full success carries no message. Elsewhere the
        // three locking steps fail and are named in this order, while the files are still
        // installed; that lets the same tests run on both kinds of file system.
        return hasFlag ? QString()
                       : u"Étapes en échec : verrouiller le fichier d’engagement, verrouiller le service de "
                         "démarrage, verrouiller le programme."_s;
    }

    QTemporaryDir root;
    // Set by SetUp(); the expected exit statuses, messages and flag lists depend on it.
    bool hasFlag = false;
    // Tests may change it before sending it, as SetUp() fills it again for each one.
    Engagement commitment;
};

TEST_F(ProtectionHelperRootTest, EngageInstallsTheCommitmentAndTheUnitAndLiftTakesThemBack)
{
    // Through pkexec's place, as the page calls it, with the user's unit and autostart entry in place.
    installForUser(u"/home/u/.local/bin/zelmar"_s);
    PkexecProtectionHelper helper(places());

    // Extra keys are dropped: the helper writes its own reading of the commitment.
    QJsonObject sent = commitment.toJson();
    sent.insert(u"extra"_s, u"dropped"_s);
    ProtectionHelper::Outcome engaged =
        waitFor([&](auto done) { helper.engage(QJsonDocument(sent).toJson(), std::move(done)); });
    // Without the flag the outcome is a failure, but only for the locking steps, so the installed
    // files are checked below in either case.
    EXPECT_EQ(engaged.ok, hasFlag);
    EXPECT_EQ(engaged.message, lockFailures());

    // Comparing with the plain encoding shows that the extra key is gone and that the helper's
    // form is the same as the program's own.
    EXPECT_EQ(read(commitmentFile()), commitment.encoded());
    EXPECT_EQ(Engagement::load(path(commitmentFile())), commitment);
    // Every account reads the machine-wide unit: only the committed user's session starts the program.
    EXPECT_TRUE(read(systemUnit()).contains("ConditionUser=1000\n"));
    EXPECT_TRUE(
        read(systemUnit()).contains("ExecStart=\"/opt/zel mar/bin/zelmar\" --background\nRestart=always\n"));
    // The link names the unit as the running system would see it, without the temporary prefix, so
    // its target is compared as text and not opened.
    EXPECT_EQ(
        QFileInfo(path(u"etc/systemd/user/graphical-session.target.wants/com.daverlonix.zelmar.service"_s))
            .symLinkTarget(),
        u"/etc/systemd/user/com.daverlonix.zelmar.service"_s);
    for (const QString& installed : {commitmentFile(), systemUnit()}) {
        struct stat st
        {};

        ASSERT_EQ(::stat(QFile::encodeName(path(installed)).constData(), &st), 0);
        EXPECT_EQ(st.st_uid, 0u);
        // The mask 07777 also covers the setuid, setgid and sticky bits, so the mode must be
        // exactly 0644: root writes, every account reads.
        EXPECT_EQ(st.st_mode & 07777, 0644u);
    }
    if (hasFlag) {
        EXPECT_THAT(flaggedFiles(),
                    ::testing::UnorderedElementsAre(commitmentFile(), systemUnit(), program()));
        // Not even root deletes it without clearing the flag first.
        EXPECT_FALSE(QFile::remove(path(commitmentFile())));
    }
    // The user's own unit would override the machine-wide one; the autostart entry starts the copy.
    EXPECT_FALSE(QFileInfo::exists(path(userUnit())));
    // Asks for the link itself: exists() follows links and would answer false for a dangling one,
    // hiding a leftover.
    EXPECT_FALSE(QFileInfo(path(userUnitLink())).isSymLink());
    // The path is quoted because it contains a blank; the user's own path has none and comes back
    // unquoted after the lift.
    EXPECT_EQ(autostartExec(), "Exec=\"/opt/zel mar/bin/zelmar\" --background");

    // A second commitment replaces the first.
    commitment.until = commitment.until.addDays(6);
    // The first commitment may still be flagged at this point, so the helper has to unlock its own
    // files before replacing them. The end moves from 24 to 30 March, and the status is 1 only
    // where locking is impossible.
    EXPECT_EQ(run(u"engage"_s, commitment.encoded()), hasFlag ? 0 : 1);
    EXPECT_EQ(Engagement::load(path(commitmentFile())), commitment);

    // Taken while the protection is in place, to show below that the lift leaves the program's
    // owner and group as they were.
    const struct stat before = [&] {
        struct stat st
        {};
        ::stat(QFile::encodeName(path(program())).constData(), &st);
        return st;
    }();
    const ProtectionHelper::Outcome lifted = waitFor([&](auto done) { helper.lift(std::move(done)); });
    EXPECT_TRUE(lifted.ok) << lifted.message.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path(commitmentFile())));
    EXPECT_FALSE(QFileInfo::exists(path(systemUnit())));
    EXPECT_FALSE(
        QFileInfo(path(u"etc/systemd/user/graphical-session.target.wants/com.daverlonix.zelmar.service"_s))
            .isSymLink());
    EXPECT_THAT(flaggedFiles(), ::testing::IsEmpty());
    // The user's files were removed or rewritten by the engagement, so the client has to write
    // them again from the places it was given, down to the link in the wants folder.
    EXPECT_EQ(read(userUnit()), LoginUnit::text(u"/home/u/.local/bin/zelmar"_s).toUtf8());
    EXPECT_EQ(QFileInfo(path(userUnitLink())).symLinkTarget(), path(userUnit()));
    EXPECT_EQ(autostartExec(), "Exec=/home/u/.local/bin/zelmar --background");

    struct stat after
    {};

    ASSERT_EQ(::stat(QFile::encodeName(path(program())).constData(), &after), 0);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);

    // Lifting with nothing installed fails nothing.
    EXPECT_EQ(run(u"lift"_s, {}), 0);
}

TEST_F(ProtectionHelperRootTest, OversizeMalformedAndUnauthorisedRequestsChangeNothing)
{
    // Trailing blanks leave the JSON valid, so nothing but the size can cause the refusal: 256 *
    // 1024 adds 262144 bytes to the real commitment.
    const QByteArray padded = commitment.encoded() + QByteArray(256 * 1024, ' ');

    struct Case
    {
        QByteArray input;
        QString message;
    };

    // After the size come three ways to be unreadable: JSON cut off in the middle, valid JSON that
    // is not an object, and an object whose end is not a date. They share one message.
    for (const Case& refused : {
             Case{padded, u"Engagement refusé : il dépasse la taille permise."_s},
             Case{"{\"since\":", u"Engagement refusé : il est illisible."_s},
             Case{"[]", u"Engagement refusé : il est illisible."_s},
             Case{"{\"since\":\"2026-03-23T09:00:00Z\",\"until\":\"x\",\"resetHour\":0,\"resetMinute\":0,"
                  "\"activeWeekdays\":[]}",
                  u"Engagement refusé : il est illisible."_s},
         }) {
        QByteArray errors;
        // Status 2 stands for a request refused as a whole, unlike 1, which the helper gives when
        // single steps failed.
        EXPECT_EQ(run(u"engage"_s, refused.input, &errors), 2);
        EXPECT_EQ(QString::fromUtf8(errors).trimmed(), refused.message);
    }
    // A well-formed commitment, sent without PKEXEC_UID, so the missing caller is the sole reason
    // for the refusal. The next line sends an unknown verb.
    EXPECT_EQ(run(u"engage"_s, commitment.encoded(), nullptr, false), 2);
    EXPECT_EQ(run(u"wipe"_s, {}), 2);
    // SetUp() creates neither of these folders, so their mere presence would show that an
    // installation step had begun.
    EXPECT_FALSE(QFileInfo::exists(path(u"var"_s)));
    EXPECT_FALSE(QFileInfo::exists(path(u"etc/systemd"_s)));
    EXPECT_FALSE(immutable(path(program())));
}

TEST_F(ProtectionHelperRootTest, ALinkAtAnyTargetPathIsNeverFollowed)
{
    // One link planted before an engagement. An empty failure means that the engagement is
    // expected to replace the link; otherwise it holds the name of the step that must fail.
    struct Case
    {
        QString link;
        /// A file or a folder outside every target path.
        QString pointsTo;
        QString failure;
    };

    // The first two links sit where a file is to be installed, and a rename onto such a name
    // replaces the link itself. The other two stand in for a parent folder, where going on would
    // place files in another folder, so the step has to stop.
    const std::vector<Case> cases = {
        {commitmentFile(), u"victim"_s, QString()},
        {systemUnit(), u"victim"_s, QString()},
        {u"etc/systemd/user"_s, u"victims"_s, u"installer le service de démarrage"_s},
        {u"var/lib/zelmar"_s, u"victims"_s, u"installer le fichier d’engagement"_s},
    };
    for (const Case& planted : cases) {
        SCOPED_TRACE(planted.link.toStdString());
        // A round may leave flagged files behind, and these must be unlocked before the folders
        // holding them can be removed.
        unlockAll(root.path());
        for (const QString& folder : {u"var"_s, u"etc/systemd"_s, u"victims"_s}) {
            ASSERT_TRUE(QDir(path(folder)).removeRecursively());
        }
        write(u"victim"_s, "victim");
        ASSERT_TRUE(QDir().mkpath(path(u"victims"_s)));
        const QFileInfo target(path(planted.link));
        if (target.isDir()) {
            ASSERT_TRUE(QDir(path(planted.link)).removeRecursively());
        } else {
            QFile::remove(path(planted.link));
        }
        // Creates only the parent of the planted path, so that the name itself stays free for the
        // link.
        ASSERT_TRUE(QDir().mkpath(target.path()));
        ASSERT_TRUE(QFile::link(path(planted.pointsTo), path(planted.link)));

        QByteArray errors;
        const int status = run(u"engage"_s, commitment.encoded(), &errors);
        const QString said = QString::fromUtf8(errors);
        // Three traces would betray a followed link: new content in the victim, a flag on it, or a
        // file created in the linked folder.
        EXPECT_EQ(read(u"victim"_s), "victim");
        EXPECT_FALSE(immutable(path(u"victim"_s)));
        EXPECT_TRUE(QDir(path(u"victims"_s)).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty())
            << said.toStdString();
        if (planted.failure.isEmpty()) {
            // The link itself was replaced by the installed file.
            EXPECT_FALSE(QFileInfo(path(planted.link)).isSymLink());
            EXPECT_EQ(status, hasFlag ? 0 : 1) << said.toStdString();
        } else {
            EXPECT_NE(status, 0);
            EXPECT_TRUE(said.contains(planted.failure)) << said.toStdString();
            // A link in place of a folder is left as it was, not replaced by a real folder.
            EXPECT_TRUE(QFileInfo(path(planted.link)).isSymLink());
        }
        // Lifting with the link still there removes only what it owns.
        run(u"lift"_s, {});
        EXPECT_EQ(read(u"victim"_s), "victim");
        EXPECT_FALSE(immutable(path(u"victim"_s)));
    }
}

TEST_F(ProtectionHelperRootTest, AProgramThatRootCannotTrustIsRefusedAndNothingIsInstalledOrFlagged)
{
    // One way in which the recorded program fails the helper's check. The plant function runs
    // after the base files have been rebuilt, and the reason must appear word for word in the
    // helper's message.
    struct Case
    {
        const char* name;
        /// The recorded program's path, from the root.
        QString recorded;
        std::function<void()> plant;
        QString reason;
    };

    // Uses lchown, which changes a link itself and not its target, and gives the same number to
    // owner and group.
    const auto chown = [](const QString& file, uid_t uid) {
        ASSERT_EQ(::lchown(QFile::encodeName(file).constData(), uid, uid), 0);
    };
    const std::vector<Case> cases = {
        {"a hard link to another root file",
         program(),
         [&] {
             // Flags belong to the inode, not to the name. With two names for one inode, locking
             // the program would lock the victim as well, which is why a link count above one is
             // refused.
             QFile::remove(path(program()));
             ASSERT_EQ(::link(QFile::encodeName(path(u"victim"_s)).constData(),
                              QFile::encodeName(path(program())).constData()),
                       0);
         },
         u"/opt/zel mar/bin/zelmar a plusieurs liens physiques"_s},
        {"a program the user owns",
         program(),
         [&] { chown(path(program()), 1000); },
         u"/opt/zel mar/bin/zelmar n’appartient pas à root"_s},
        {"a folder the user owns",
         program(),
         [&] { chown(path(u"opt/zel mar"_s), 1000); },
         u"le dossier /opt/zel mar peut être modifié par un autre compte que root"_s},
        {"a folder anyone may write",
         program(),
         [&] { ASSERT_EQ(::chmod(QFile::encodeName(path(u"opt"_s)).constData(), 01777), 0); },
         u"le dossier /opt peut être modifié par un autre compte que root"_s},
        {"a linked folder",
         program(),
         [&] {
             // The program is still reachable under its recorded path and has a single name; only
             // the folder on the way is a link, so this case isolates the check of each path
             // component.
             write(u"victims/zelmar"_s, "victim");
             ASSERT_TRUE(QDir(path(u"opt/zel mar/bin"_s)).removeRecursively());
             ASSERT_TRUE(QFile::link(path(u"victims"_s), path(u"opt/zel mar/bin"_s)));
         },
         u"/opt/zel mar/bin n’est pas un vrai dossier"_s},
        // What a hostile user could do before: a hard link to a root file where their own copy was.
        {"the user's copy in their home, linked to a root file",
         u"home/u/.local/bin/zelmar"_s,
         [&] {
             ASSERT_TRUE(QDir().mkpath(path(u"home/u/.local/bin"_s)));
             // The folders are given to uid 1000 while the file stays root's. The expected reason
             // names /home/u, the first of them on the way down from the root, even though the
             // program also has two hard links: the folders are checked before the file.
             for (const QString& folder : {u"home/u"_s, u"home/u/.local"_s, u"home/u/.local/bin"_s}) {
                 chown(path(folder), 1000);
             }
             ASSERT_EQ(::link(QFile::encodeName(path(u"victim"_s)).constData(),
                              QFile::encodeName(path(u"home/u/.local/bin/zelmar"_s)).constData()),
                       0);
         },
         u"le dossier /home/u peut être modifié par un autre compte que root"_s},
    };
    for (const Case& refused : cases) {
        SCOPED_TRACE(refused.name);
        // Also unlocks the file named locked from the round before, which could not be written
        // again otherwise.
        unlockAll(root.path());
        for (const QString& folder : {u"opt"_s, u"home"_s, u"victims"_s, u"var"_s, u"etc/systemd"_s}) {
            ASSERT_TRUE(QDir(path(folder)).removeRecursively());
        }
        write(program(), "program");
        write(u"victim"_s, "victim");
        // A file the administrator locked: lifting must not unlock it either.
        write(u"locked"_s, "locked");
        // The leading slash turns the relative path into one seen from the root, as in /opt/zel
        // mar/bin/zelmar.
        write(u"etc/zelmar/protected-program"_s, "/" + refused.recorded.toUtf8() + "\n");
        refused.plant();
        if (hasFlag) {
            ASSERT_TRUE(setFlag(path(u"locked"_s), true));
        }
        // The reference for both runs below: it holds the locked file alone where the flag exists
        // and is empty elsewhere.
        const QStringList flaggedBefore = flaggedFiles();

        QByteArray errors;
        // The request itself is valid, so the status is 1 for a failed step and not 2. Checking
        // the program comes before any installation, hence the absence of both folders below.
        EXPECT_EQ(run(u"engage"_s, commitment.encoded(), &errors), 1);
        EXPECT_EQ(QString::fromUtf8(errors).trimmed(),
                  u"Étapes en échec : vérifier le programme protégé (%1)."_s.arg(refused.reason));
        EXPECT_FALSE(QFileInfo::exists(path(u"var"_s)));
        EXPECT_FALSE(QFileInfo::exists(path(u"etc/systemd"_s)));
        EXPECT_EQ(flaggedFiles(), flaggedBefore);

        // The lift checks the program in the same way and reports the same reason, since unlocking
        // through a planted link would clear a flag that is not its own.
        EXPECT_EQ(run(u"lift"_s, {}, &errors), 1);
        EXPECT_TRUE(
            QString::fromUtf8(errors).contains(u"déverrouiller le programme (%1)"_s.arg(refused.reason)))
            << errors.toStdString();
        EXPECT_EQ(flaggedFiles(), flaggedBefore);
        EXPECT_EQ(read(u"victim"_s), "victim");
    }
}

// Shows that the helper keeps one descriptor from its check to its flag. If it opened the path a
// second time, the file swapped in between would be flagged instead.
TEST_F(ProtectionHelperRootTest, TheProgramIsFlaggedThroughTheOpenThatWasChecked)
{
    if (!hasFlag) {
        GTEST_SKIP() << "no immutable flag here";
    }
    // The helper waits between its check and its flag; meanwhile the path is made a link to another file.
    const QString pipe = path(u"pause"_s);
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // This descriptor stays bound to the original inode after the path has been given to another
    // file, so the test can still read the flags of the program that was checked.
    const int checked = ::open(QFile::encodeName(path(program())).constData(), O_RDONLY);
    ASSERT_GE(checked, 0);

    QProcess helper;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"PKEXEC_UID"_s, u"1000"_s);
    // Names the pipe at which the helper's test build stops after its check.
    env.insert(u"ZELMAR_PROTECTION_TEST_PAUSE"_s, pipe);
    helper.setProcessEnvironment(env);
    helper.start(QString::fromUtf8(ZELMAR_PROTECTION_HELPER), {u"engage"_s});
    helper.write(commitment.encoded());
    helper.closeWriteChannel();

    // The pipe opens for writing once the helper, past its check, opens it for reading.
    int writer = -1;
    const QDeadlineTimer deadline(20000);
    while (writer < 0 && !deadline.hasExpired() && helper.state() != QProcess::NotRunning) {
        // With O_NONBLOCK, opening a pipe for writing fails at once while nobody reads it, so the
        // loop can keep trying. It gives up after 20 seconds or as soon as the helper has ended.
        writer = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
        if (writer < 0) {
            // Also hands the commitment over to the helper.
            helper.waitForFinished(5);
        }
    }
    ASSERT_GE(writer, 0) << helper.readAllStandardError().toStdString();
    // A second name is made first and then renamed over the program, because link() refuses an
    // existing name whereas rename() replaces it in one step, leaving no moment without a file
    // there.
    ASSERT_EQ(::link(QFile::encodeName(path(u"victim"_s)).constData(),
                     QFile::encodeName(path(u"swapped"_s)).constData()),
              0);
    ASSERT_EQ(::rename(QFile::encodeName(path(u"swapped"_s)).constData(),
                       QFile::encodeName(path(program())).constData()),
              0);
    // One byte ends the helper's wait, now that the path leads to the victim.
    ASSERT_EQ(::write(writer, "x", 1), 1);
    ::close(writer);
    ASSERT_TRUE(helper.waitForFinished(10000));
    EXPECT_EQ(helper.exitCode(), 0) << helper.readAllStandardError().toStdString();

    // The victim now bears the program's name and must still be without the flag; the original
    // inode, read through the early descriptor, must have it.
    EXPECT_FALSE(immutable(path(u"victim"_s)));
    int flags = 0;
    ASSERT_EQ(::ioctl(checked, FS_IOC_GETFLAGS, &flags), 0);
    EXPECT_NE(flags & FS_IMMUTABLE_FL, 0);
    // The original file no longer has a name in the folder, so unlockAll() cannot reach it, and
    // the flag has to be cleared through the descriptor.
    flags &= ~FS_IMMUTABLE_FL;
    ::ioctl(checked, FS_IOC_SETFLAGS, &flags);
    ::close(checked);
}

TEST_F(ProtectionHelperRootTest, TheUserUnitComesBackWheneverTheMachineWideOneIsGone)
{
    installForUser(u"/home/u/.local/bin/zelmar"_s);
    PkexecProtectionHelper helper(places());
    // Compares the message and not the ok field, so that the test goes on where only the locking
    // steps failed.
    ASSERT_EQ(waitFor([&](auto done) { helper.engage(commitment.encoded(), std::move(done)); }).message,
              lockFailures());

    // A lift the user dismisses changes nothing.
    PkexecProtectionHelper::Places dismissing = places();
    // Answers as pkexec does when its prompt is closed, with status 126 and its message, and never
    // starts the helper.
    write(u"bin/dismissed"_s,
          "#!/bin/sh\necho 'Error executing command as another user: Request dismissed' >&2\n"
          "exit 126\n");
    QFile::setPermissions(path(u"bin/dismissed"_s), QFile::ReadOwner | QFile::ExeOwner);
    dismissing.pkexec = path(u"bin/dismissed"_s);
    PkexecProtectionHelper dismissed(dismissing);
    EXPECT_EQ(waitFor([&](auto done) { dismissed.lift(std::move(done)); }).message, u"Annulé."_s);
    // The client must not restore the user's unit on a failed call alone: the machine-wide unit is
    // still there, and the user's own would override it.
    EXPECT_TRUE(QFileInfo::exists(path(systemUnit())));
    EXPECT_FALSE(QFileInfo::exists(path(userUnit())));

    // One step fails: the commitment file cannot go. The machine-wide unit is gone all the same, so the
    // user's own is back, and the failure is named.
    clearImmutable(path(commitmentFile()));
    // A folder with a file in it takes the commitment's name, so deleting it as a file fails even
    // for root. The flag had to be cleared first for the real file to go.
    ASSERT_TRUE(QFile::remove(path(commitmentFile())));
    write(commitmentFile() + u"/kept"_s, "kept");
    const ProtectionHelper::Outcome lifted = waitFor([&](auto done) { helper.lift(std::move(done)); });
    EXPECT_FALSE(lifted.ok);
    // Only the blocked step is named, which shows that the steps after or before it were carried
    // out on their own.
    EXPECT_EQ(lifted.message, u"Étapes en échec : retirer le fichier d’engagement."_s);
    EXPECT_FALSE(QFileInfo::exists(path(systemUnit())));
    EXPECT_EQ(read(userUnit()), LoginUnit::text(u"/home/u/.local/bin/zelmar"_s).toUtf8());
    EXPECT_TRUE(QFileInfo(path(userUnitLink())).isSymLink());
    EXPECT_EQ(autostartExec(), "Exec=/home/u/.local/bin/zelmar --background");
    EXPECT_THAT(flaggedFiles(), ::testing::IsEmpty());
}

/// A local account made for the test and removed after it, its home under the test's root.
class TestAccount
{
public:
    // The process id in the name keeps test runs at the same time apart: process 4321 makes
    // zelmartest4321. If the account cannot be created, no uid is set, which the test checks
    // before going on.
    explicit TestAccount(const QString& home)
        : m_name(u"zelmartest%1"_s.arg(::getpid()))
    {
        if (runCommand(u"useradd"_s,
                       {u"--no-create-home"_s,
                        u"--home-dir"_s,
                        home,
                        u"--shell"_s,
                        u"/usr/sbin/nologin"_s,
                        u"--user-group"_s,
                        m_name})
            != 0) {
            return;
        }
        // getpwnam() returns null for an unknown name and otherwise points to storage that later
        // calls may overwrite, so the uid is copied out at once.
        if (const passwd* entry = ::getpwnam(m_name.toLocal8Bit().constData())) {
            m_uid = entry->pw_uid;
        }
    }

    // A copy would delete the same account a second time.
    TestAccount(const TestAccount&) = delete;
    TestAccount& operator=(const TestAccount&) = delete;

    ~TestAccount()
    {
        // Only an account whose uid was found is deleted. Its home is left alone, since it lies in
        // the temporary folder that the fixture removes.
        if (m_uid) {
            runCommand(u"userdel"_s, {m_name});
        }
    }

    std::optional<uid_t> uid() const { return m_uid; }

private:
    QString m_name;
    // Empty until the account has been created and looked up, so it also tells the destructor
    // whether there is anything to delete.
    std::optional<uid_t> m_uid;
};

TEST_F(ProtectionHelperRootTest, TheInstalledProtectionEngagesAndLiftsForARealAccount)
{
    if (QStandardPaths::findExecutable(u"useradd"_s).isEmpty()) {
        GTEST_SKIP() << "no useradd here";
    }
    // A fresh system under the root: only what the install script puts there.
    for (const QString& folder : {u"opt"_s, u"etc"_s}) {
        // Takes away the record and the program that SetUp() wrote, so that what is found later
        // can only come from the install script.
        ASSERT_TRUE(QDir(path(folder)).removeRecursively());
    }
    const QString home = path(u"home/u"_s);
    // A local object, so the account is deleted when the test ends, even when an ASSERT leaves it
    // early, and before TearDown() runs.
    TestAccount account(home);
    ASSERT_TRUE(account.uid().has_value());
    const uid_t uid = *account.uid();
    const QString userProgram = home + u"/.local/bin/zelmar"_s;
    write(u"home/u/.local/bin/zelmar"_s, "program");
    // The fixture writes as root, so the home has to be handed to the account for its files to
    // look like a user's own.
    for (const QString& owned :
         {u"home/u"_s, u"home/u/.local"_s, u"home/u/.local/bin"_s, u"home/u/.local/bin/zelmar"_s}) {
        ASSERT_EQ(::chown(QFile::encodeName(path(owned)).constData(), uid, uid), 0);
    }
    installForUser(userProgram);

    // As root, without sudo, into the root.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Sends the installed files below the temporary root; the record checked next still names the
    // path without that prefix.
    env.insert(u"DESTDIR"_s, root.path());
    ASSERT_EQ(runCommand(QString::fromUtf8(ZELMAR_INSTALL_PROTECTION),
                         {QString::fromUtf8(ZELMAR_PROTECTION_HELPER), userProgram},
                         env),
              0);
    // The record names the installed copy and not the user's program, whose folders belong to the
    // user and would be refused.
    EXPECT_EQ(read(u"etc/zelmar/protected-program"_s), "/usr/local/lib/zelmar/zelmar\n");
    EXPECT_EQ(read(u"usr/local/lib/zelmar/zelmar"_s), "program");

    PkexecProtectionHelper::Places where = places(uid);
    where.helper = path(u"usr/local/libexec/zelmar-protection"_s);
    where.userProgram = userProgram;
    PkexecProtectionHelper helper(where);
    // Asked before engaging, now with the helper that the script installed in place of the one
    // from the build.
    ASSERT_TRUE(helper.installed());

    const ProtectionHelper::Outcome engaged =
        waitFor([&](auto done) { helper.engage(commitment.encoded(), std::move(done)); });
    EXPECT_EQ(engaged.message, lockFailures());
    // The unit must match the text generated for the copy's path and this account's uid, so
    // nothing of the user's own path may remain in it.
    EXPECT_EQ(read(systemUnit()),
              LoginUnit::text(u"/usr/local/lib/zelmar/zelmar"_s, static_cast<unsigned>(uid)).toUtf8());
    EXPECT_TRUE(read(systemUnit()).contains(u"ConditionUser=%1\n"_s.arg(uid).toUtf8()));
    if (hasFlag) {
        EXPECT_THAT(flaggedFiles(),
                    ::testing::UnorderedElementsAre(
                        commitmentFile(), systemUnit(), u"usr/local/lib/zelmar/zelmar"_s));
        // The copy cannot be replaced while the commitment holds, not even by installing again.
        EXPECT_NE(runCommand(QString::fromUtf8(ZELMAR_INSTALL_PROTECTION),
                             {QString::fromUtf8(ZELMAR_PROTECTION_HELPER), userProgram},
                             env),
                  0);
    }
    EXPECT_FALSE(QFileInfo::exists(path(userUnit())));
    // The copy's path has no blank, so it appears without quotes here, unlike in the tests with
    // "zel mar".
    EXPECT_EQ(autostartExec(), "Exec=/usr/local/lib/zelmar/zelmar --background");

    const ProtectionHelper::Outcome lifted = waitFor([&](auto done) { helper.lift(std::move(done)); });
    EXPECT_TRUE(lifted.ok) << lifted.message.toStdString();
    EXPECT_THAT(flaggedFiles(), ::testing::IsEmpty());
    EXPECT_EQ(read(userUnit()), LoginUnit::text(userProgram).toUtf8());
    EXPECT_TRUE(QFileInfo(path(userUnitLink())).isSymLink());
    EXPECT_EQ(autostartExec(), "Exec=" + userProgram.toUtf8() + " --background");
}

// Checks the same table twice: first by passing exit status and text to the static functions, then
// through the whole client with a script that prints the text and exits with the status.
TEST(PkexecProtectionHelperTest, PkexecsOwnMessageTellsADismissedPromptFromAMissingAgentOrARefusal)
{
    using Refusal = PkexecProtectionHelper::Refusal;

    // What pkexec or the helper left behind and what the client should make of it; the message is
    // only the beginning of the expected one.
    struct Case
    {
        int exitCode;
        QByteArray errors;
        Refusal refusal;
        QString message;
    };

    const QString noAgent = u"Aucun agent d'authentification n'est lancé"_s;
    const QString refused = u"Autorisation refusée"_s;
    // pkexec's words, as it writes them.
    const std::vector<Case> cases = {
        {126,
         "Error executing command as another user: Request dismissed\n",
         Refusal::dismissed,
         u"Annulé."_s},
        {127,
         "Error executing command as another user: No authentication agent found.\n",
         Refusal::noAgent,
         noAgent},
        {127,
         "Error creating textual authentication agent: Error opening current controlling terminal for the "
         "process (`/dev/tty'): No such device or address\n",
         Refusal::noAgent,
         noAgent},
        {127,
         "Error executing command as another user: Not authorized\n\nThis incident has been reported.\n",
         Refusal::notAuthorised,
         refused},
        {127, "Cannot run program /x: No such file or directory\n", Refusal::none, u"Cannot run program"_s},
        {1, "Étapes en échec : a.\n", Refusal::none, u"Étapes en échec : a."_s},
        {1, "", Refusal::none, u"Échec."_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.errors.toStdString());
        // The status alone does not decide: 127 appears with a missing agent, a refusal and a
        // program that cannot be run, so the text has to tell them apart. Texts that match no
        // refusal are passed on, and an empty one becomes the general failure message.
        EXPECT_EQ(PkexecProtectionHelper::refusal(c.exitCode, c.errors), c.refusal);
        const ProtectionHelper::Outcome outcome =
            PkexecProtectionHelper::outcome(c.exitCode, false, c.errors);
        EXPECT_FALSE(outcome.ok);
        EXPECT_TRUE(outcome.message.startsWith(c.message)) << outcome.message.toStdString();
    }
    EXPECT_TRUE(PkexecProtectionHelper::outcome(0, false, {}).ok);
    // With status 0 the second argument decides: false gives success, true gives the general
    // message when there is no text.
    EXPECT_EQ(PkexecProtectionHelper::outcome(0, true, "").message, u"Échec."_s);

    // The program runs pkexec by name: a stand-in first on PATH answers as pkexec would, for each case.
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    const QByteArray path = qgetenv("PATH");
    // The folder goes in front and the old value stays behind it, so the script is found first
    // while it can still find cat.
    qputenv("PATH", QFile::encodeName(bin.path()) + ':' + path);
    PkexecProtectionHelper::Places places;
    places.helper = u"/usr/local/libexec/zelmar-protection"_s;
    PkexecProtectionHelper helper(places);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.errors.toStdString());
        // The text goes through a file because it contains quotes and backquotes, which the shell
        // would interpret if they stood in the script.
        QFile errors(bin.path() + u"/errors"_s);
        ASSERT_TRUE(errors.open(QIODevice::WriteOnly | QIODevice::Truncate));
        errors.write(c.errors);
        errors.close();
        QFile standIn(bin.path() + u"/pkexec"_s);
        ASSERT_TRUE(standIn.open(QIODevice::WriteOnly | QIODevice::Truncate));
        standIn.write("#!/bin/sh\n[ \"$1\" = --disable-internal-agent ] || exit 99\ncat '"
                      + QFile::encodeName(errors.fileName()) + "' >&2\nexit " + QByteArray::number(c.exitCode)
                      + "\n");
        // Closed before it is run, as Linux does not execute a file that is open for writing; the
        // next line makes it executable.
        standIn.close();
        standIn.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The content of the commitment does not matter here, since the script answers without
        // starting the helper.
        const ProtectionHelper::Outcome outcome =
            waitFor([&](auto done) { helper.engage("{}", std::move(done)); });
        EXPECT_TRUE(outcome.message.startsWith(c.message)) << outcome.message.toStdString();
    }
    qputenv("PATH", path);

    places.helper = u"/nonexistent/helper"_s;
    EXPECT_FALSE(PkexecProtectionHelper(places).installed());
}

}  // namespace
