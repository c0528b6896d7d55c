// The protection helper for real, as root, under a temporary root folder that only its test build honours.

#include <iostream>

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/model/Engagement.h"
#include "platform/linux/PkexecProtectionHelper.h"

using namespace Qt::StringLiterals;

namespace {

/// Clears every immutable flag under `folder`, so that it can be removed (links are skipped quietly).
void unlockAll(const QString& folder)
{
    QProcess chattr;
    chattr.setStandardErrorFile(QProcess::nullDevice());
    chattr.start(u"chattr"_s, {u"-R"_s, u"-i"_s, folder});
    chattr.waitForFinished();
}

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

void clearImmutable(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
    int flags = 0;
    if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
        flags &= ~FS_IMMUTABLE_FL;
        ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    if (fd >= 0) {
        ::close(fd);
    }
}

class ProtectionHelperRootTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (::geteuid() != 0) {
            GTEST_SKIP() << "the protection helper is tested as root only";
        }
        ASSERT_TRUE(root.isValid());
        qputenv("ZELMAR_PROTECTION_TEST_ROOT", QFile::encodeName(root.path()));
        write(u"etc/zelmar/protected-program"_s, "/opt/zel mar/bin/zelmar\n");
        write(program(), "program");
        write(u"victim"_s, "victim");

        // The flag needs a file system that has it (tmpfs may not).
        write(u"probe"_s, "");
        const int fd = ::open(QFile::encodeName(path(u"probe"_s)).constData(), O_RDONLY);
        int flags = 0;
        hasFlag = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0
                  && ::ioctl(fd, FS_IOC_SETFLAGS, &(flags |= FS_IMMUTABLE_FL)) == 0;
        ::close(fd);
        clearImmutable(path(u"probe"_s));
        if (!hasFlag) {
            std::cout << "[ NOTE ] " << root.path().toStdString()
                      << " has no immutable flag: the flags are not checked, the rest is\n";
        }

        commitment.since = QDateTime(QDate(2026, 3, 23), QTime(9, 0), Qt::UTC);
        commitment.until = commitment.since.addDays(1);
        commitment.activeWeekdays = {2, 3};
        commitment.emergencyPerMonth = 4;
    }

    void TearDown() override
    {
        // The temporary folder goes only once nothing in it is immutable.
        if (root.isValid()) {
            unlockAll(root.path());
            qunsetenv("ZELMAR_PROTECTION_TEST_ROOT");
        }
    }

    QString path(const QString& relative) const { return root.path() + u'/' + relative; }

    static QString program() { return u"opt/zel mar/bin/zelmar"_s; }

    void write(const QString& relative, const QByteArray& bytes) const
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path(relative)).path()));
        QFile file(path(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    QByteArray read(const QString& relative) const
    {
        QFile file(path(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    /// Runs the helper directly as pkexec would start it.
    int run(const QString& verb, const QByteArray& input, QByteArray* errors = nullptr, bool withUid = true)
    {
        QProcess helper;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (withUid) {
            env.insert(u"PKEXEC_UID"_s, u"1000"_s);
        } else {
            env.remove(u"PKEXEC_UID"_s);
        }
        helper.setProcessEnvironment(env);
        helper.start(QString::fromUtf8(ZELMAR_PROTECTION_HELPER), {verb});
        helper.write(input);
        helper.closeWriteChannel();
        EXPECT_TRUE(helper.waitForFinished(10000));
        if (errors != nullptr) {
            *errors = helper.readAllStandardError();
        }
        return helper.exitCode();
    }

    /// The failure expected where the file system has no immutable flag.
    QString lockFailures() const
    {
        return hasFlag ? QString()
                       : u"Étapes en échec : verrouiller le fichier d’engagement, verrouiller le service de "
                         "démarrage, verrouiller le programme."_s;
    }

    QTemporaryDir root;
    bool hasFlag = false;
    Engagement commitment;
};

TEST_F(ProtectionHelperRootTest, EngageInstallsTheCommitmentAndTheUnitAndLiftTakesThemBack)
{
    // Through pkexec's place, as the page calls it: a stand-in that runs the helper with the caller's id.
    write(u"bin/pkexec"_s, "#!/bin/sh\nPKEXEC_UID=1000 exec \"$@\"\n");
    QFile::setPermissions(path(u"bin/pkexec"_s), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    PkexecProtectionHelper helper(QString::fromUtf8(ZELMAR_PROTECTION_HELPER), path(u"bin/pkexec"_s));
    const auto call = [&](auto start) {
        QEventLoop loop;
        ProtectionHelper::Outcome outcome;
        start([&](ProtectionHelper::Outcome o) {
            outcome = std::move(o);
            loop.quit();
        });
        loop.exec();
        return outcome;
    };

    // Extra keys are dropped: the helper writes its own reading of the commitment.
    QJsonObject sent = commitment.toJson();
    sent.insert(u"extra"_s, u"dropped"_s);
    ProtectionHelper::Outcome engaged =
        call([&](auto done) { helper.engage(QJsonDocument(sent).toJson(), std::move(done)); });
    EXPECT_EQ(engaged.ok, hasFlag);
    EXPECT_EQ(engaged.message, lockFailures());

    const QString file = u"var/lib/zelmar/engagement.json"_s;
    EXPECT_EQ(read(file), commitment.encoded());
    EXPECT_EQ(Engagement::load(path(file)), commitment);
    const QString unit = u"etc/systemd/user/com.daverlonix.zelmar.service"_s;
    EXPECT_TRUE(read(unit).contains("ExecStart=\"/opt/zel mar/bin/zelmar\" --background\nRestart=always\n"));
    EXPECT_EQ(
        QFileInfo(path(u"etc/systemd/user/graphical-session.target.wants/com.daverlonix.zelmar.service"_s))
            .symLinkTarget(),
        u"/etc/systemd/user/com.daverlonix.zelmar.service"_s);
    for (const QString& installed : {file, unit}) {
        struct stat st
        {};

        ASSERT_EQ(::stat(QFile::encodeName(path(installed)).constData(), &st), 0);
        EXPECT_EQ(st.st_uid, 0u);
        EXPECT_EQ(st.st_mode & 07777, 0644u);
    }
    if (hasFlag) {
        for (const QString& locked : {file, unit, program()}) {
            EXPECT_TRUE(immutable(path(locked))) << locked.toStdString();
        }
        // Not even root deletes it without clearing the flag first.
        EXPECT_FALSE(QFile::remove(path(file)));
    }

    // A second commitment replaces the first.
    commitment.until = commitment.until.addDays(6);
    EXPECT_EQ(run(u"engage"_s, commitment.encoded()), hasFlag ? 0 : 1);
    EXPECT_EQ(Engagement::load(path(file)), commitment);

    const struct stat before = [&] {
        struct stat st
        {};
        ::stat(QFile::encodeName(path(program())).constData(), &st);
        return st;
    }();
    const ProtectionHelper::Outcome lifted = call([&](auto done) { helper.lift(std::move(done)); });
    EXPECT_TRUE(lifted.ok) << lifted.message.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path(file)));
    EXPECT_FALSE(QFileInfo::exists(path(unit)));
    EXPECT_FALSE(
        QFileInfo(path(u"etc/systemd/user/graphical-session.target.wants/com.daverlonix.zelmar.service"_s))
            .isSymLink());
    EXPECT_FALSE(immutable(path(program())));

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
    const QByteArray padded = commitment.encoded() + QByteArray(256 * 1024, ' ');

    struct Case
    {
        QByteArray input;
        QString message;
    };

    for (const Case& refused : {
             Case{padded, u"Engagement refusé : il dépasse la taille permise."_s},
             Case{"{\"since\":", u"Engagement refusé : il est illisible."_s},
             Case{"[]", u"Engagement refusé : il est illisible."_s},
             Case{"{\"since\":\"2026-03-23T09:00:00Z\",\"until\":\"x\",\"resetHour\":0,\"resetMinute\":0,"
                  "\"activeWeekdays\":[]}",
                  u"Engagement refusé : il est illisible."_s},
         }) {
        QByteArray errors;
        EXPECT_EQ(run(u"engage"_s, refused.input, &errors), 2);
        EXPECT_EQ(QString::fromUtf8(errors).trimmed(), refused.message);
    }
    EXPECT_EQ(run(u"engage"_s, commitment.encoded(), nullptr, false), 2);
    EXPECT_EQ(run(u"wipe"_s, {}), 2);
    EXPECT_FALSE(QFileInfo::exists(path(u"var"_s)));
    EXPECT_FALSE(QFileInfo::exists(path(u"etc/systemd"_s)));
    EXPECT_FALSE(immutable(path(program())));
}

TEST_F(ProtectionHelperRootTest, ALinkAtAnyTargetPathIsNeverFollowed)
{
    struct Case
    {
        QString link;
        /// A file or a folder outside every target path.
        QString pointsTo;
        QString failure;
    };

    const std::vector<Case> cases = {
        {u"var/lib/zelmar/engagement.json"_s, u"victim"_s, QString()},
        {u"etc/systemd/user/com.daverlonix.zelmar.service"_s, u"victim"_s, QString()},
        {u"etc/systemd/user"_s, u"victims"_s, u"installer le service de démarrage"_s},
        {u"var/lib/zelmar"_s, u"victims"_s, u"installer le fichier d’engagement"_s},
        {program(), u"victim"_s, u"verrouiller le programme"_s},
        {u"opt/zel mar/bin"_s, u"victims"_s, u"verrouiller le programme"_s},
    };
    for (const Case& planted : cases) {
        SCOPED_TRACE(planted.link.toStdString());
        unlockAll(root.path());
        for (const QString& folder : {u"var"_s, u"etc/systemd"_s, u"opt"_s, u"victims"_s}) {
            ASSERT_TRUE(QDir(path(folder)).removeRecursively());
        }
        write(program(), "program");
        write(u"victim"_s, "victim");
        ASSERT_TRUE(QDir().mkpath(path(u"victims"_s)));
        const QFileInfo target(path(planted.link));
        if (target.isDir()) {
            ASSERT_TRUE(QDir(path(planted.link)).removeRecursively());
        } else {
            QFile::remove(path(planted.link));
        }
        ASSERT_TRUE(QDir().mkpath(target.path()));
        ASSERT_TRUE(QFile::link(path(planted.pointsTo), path(planted.link)));

        QByteArray errors;
        const int status = run(u"engage"_s, commitment.encoded(), &errors);
        const QString said = QString::fromUtf8(errors);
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
            EXPECT_TRUE(QFileInfo(path(planted.link)).isSymLink());
        }
        // Lifting with the link still there removes only what it owns.
        run(u"lift"_s, {});
        EXPECT_EQ(read(u"victim"_s), "victim");
        EXPECT_FALSE(immutable(path(u"victim"_s)));
    }
}

TEST(PkexecProtectionHelperTest, ADismissedOrRefusedPromptIsCancelledAndOtherFailuresSayWhy)
{
    EXPECT_TRUE(PkexecProtectionHelper::outcome(0, false, {}).ok);
    for (const int code : {126, 127}) {
        EXPECT_EQ(PkexecProtectionHelper::outcome(code, false, "x").message, u"Annulé."_s);
    }
    EXPECT_EQ(PkexecProtectionHelper::outcome(1, false, "Étapes en échec : a.\n").message,
              u"Étapes en échec : a."_s);
    EXPECT_EQ(PkexecProtectionHelper::outcome(1, false, "").message, u"Échec."_s);
    EXPECT_EQ(PkexecProtectionHelper::outcome(0, true, "").message, u"Échec."_s);
    EXPECT_FALSE(PkexecProtectionHelper(u"/nonexistent/helper"_s).installed());
}

}  // namespace
