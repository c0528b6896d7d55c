#include "platform/linux/LocalSocketInstanceChannel.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using namespace Qt::Literals::StringLiterals;
using Claim = InstanceChannel::Claim;
using Failure = InstanceChannel::Failure;

/// Everything a channel emitted, in order, as "show", "quit" or the address.
struct Received
{
    QStringList messages;

    explicit Received(InstanceChannel& channel)
    {
        QObject::connect(
            &channel, &InstanceChannel::showRequested, &channel, [this] { messages.append(u"show"_s); });
        QObject::connect(
            &channel, &InstanceChannel::quitRequested, &channel, [this] { messages.append(u"quit"_s); });
        QObject::connect(&channel,
                         &InstanceChannel::addressReceived,
                         &channel,
                         [this](const QString& address) { messages.append(address); });
    }
};

void settle()
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < 50) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

mode_t modeOf(const QString& path)
{
    struct stat info
    {};

    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
    return info.st_mode & 07777;
}

class LocalSocketInstanceChannelTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(runtime.isValid()); }

    QTemporaryDir runtime;
};

TEST_F(LocalSocketInstanceChannelTest, SecondStartForwardsItsMessagesToTheFirst)
{
    LocalSocketInstanceChannel first(runtime.path());
    LocalSocketInstanceChannel second(runtime.path());
    Received received(first);
    ASSERT_EQ(first.claim(0ms), Claim::first);
    EXPECT_EQ(second.claim(0ms), Claim::taken);

    struct Case
    {
        QString message;
        bool carried;
    };

    const Case cases[] = {
        {u"show"_s, true},
        {u"quit"_s, true},
        {u"zelmar://ouvrir/stats?etape=2&icone=1"_s, true},
        {u"zelmar://done?cle=clé à espaces"_s, true},
        {u"Show"_s, false},
        {u"https://example.org"_s, false},
        {u"zelmar://done\nshow"_s, false},
        {QString(), false},
    };
    QStringList expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        EXPECT_EQ(second.send(c.message), c.carried);
        if (c.carried) {
            expected.append(c.message);
        }
    }
    settle();
    EXPECT_EQ(received.messages, expected);
}

TEST_F(LocalSocketInstanceChannelTest, RunningInstanceRefusesWhatIsNoMessage)
{
    LocalSocketInstanceChannel first(runtime.path());
    Received received(first);
    ASSERT_EQ(first.claim(0ms), Claim::first);

    // Written straight to the socket, past the sender's own check.
    const QByteArray lines[] = {QByteArrayLiteral("bogus\n"),
                                QByteArrayLiteral("zelmar:") + QByteArray(70000, 'a') + '\n'};
    for (const QByteArray& line : lines) {
        QLocalSocket socket;
        socket.connectToServer(first.socketPath());
        ASSERT_TRUE(socket.waitForConnected(1000));
        socket.write(line);
        QElapsedTimer elapsed;
        elapsed.start();
        while (socket.state() == QLocalSocket::ConnectedState && !socket.canReadLine()
               && elapsed.elapsed() < 2000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            socket.waitForReadyRead(10);
        }
        EXPECT_NE(socket.readLine(), QByteArrayLiteral("ok\n"));
    }
    settle();
    EXPECT_TRUE(received.messages.isEmpty());
}

TEST_F(LocalSocketInstanceChannelTest, LockAndSocketAreTheOwnersAlone)
{
    LocalSocketInstanceChannel first(runtime.path());
    ASSERT_EQ(first.claim(0ms), Claim::first);
    EXPECT_EQ(modeOf(first.folder()), 0700u);
    EXPECT_EQ(modeOf(first.socketPath()), 0600u);
}

TEST_F(LocalSocketInstanceChannelTest, FolderOthersMayUseIsRefused)
{
    ASSERT_TRUE(QDir(runtime.path()).mkdir(u"zelmar"_s));
    const QByteArray folder = QFile::encodeName(runtime.path() + u"/zelmar"_s);

    struct Case
    {
        const char* name;
        mode_t mode;
        bool otherOwner;
    };

    const Case cases[] = {
        {"open to everyone", 0777, false},
        {"readable by the group", 0750, false},
        {"another user's", 0700, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(::chmod(folder.constData(), c.mode), 0);
        if (c.otherOwner) {
            if (::geteuid() != 0) {
                continue;
            }
            ASSERT_EQ(::chown(folder.constData(), 65534, 65534), 0);
        }
        LocalSocketInstanceChannel channel(runtime.path());
        EXPECT_FALSE(channel.isAvailable());
        EXPECT_EQ(channel.claim(0ms), make_unexpected(Failure::unavailable));
        EXPECT_FALSE(channel.send(u"show"_s));
    }
}

TEST_F(LocalSocketInstanceChannelTest, SymbolicLinkInPlaceOfTheFolderIsRefused)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QFile::link(elsewhere.path(), runtime.path() + u"/zelmar"_s));
    LocalSocketInstanceChannel channel(runtime.path());
    EXPECT_EQ(channel.claim(0ms), make_unexpected(Failure::unavailable));
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
}

TEST_F(LocalSocketInstanceChannelTest, MissingRuntimeFolderIsUnavailable)
{
    LocalSocketInstanceChannel channel(runtime.path() + u"/absent"_s);
    EXPECT_FALSE(channel.isAvailable());
    EXPECT_EQ(channel.claim(0ms), make_unexpected(Failure::unavailable));
    EXPECT_FALSE(LocalSocketInstanceChannel(QString()).isAvailable());
}

TEST_F(LocalSocketInstanceChannelTest, NoRunningInstanceMeansNoAnswer)
{
    LocalSocketInstanceChannel channel(runtime.path());
    EXPECT_TRUE(channel.isAvailable());
    EXPECT_FALSE(channel.send(u"show"_s));
}

TEST_F(LocalSocketInstanceChannelTest, InstanceThatEndsLetsTheNextOneRun)
{
    auto first = std::make_unique<LocalSocketInstanceChannel>(runtime.path());
    ASSERT_EQ(first->claim(0ms), Claim::first);
    first.reset();

    LocalSocketInstanceChannel next(runtime.path());
    Received received(next);
    EXPECT_EQ(next.claim(0ms), Claim::first);
    EXPECT_TRUE(LocalSocketInstanceChannel(runtime.path()).send(u"show"_s));
    settle();
    EXPECT_EQ(received.messages, QStringList{u"show"_s});
}

TEST_F(LocalSocketInstanceChannelTest, LongRunningInstanceKeepsItsLock)
{
    LocalSocketInstanceChannel first(runtime.path());
    ASSERT_EQ(first.claim(0ms), Claim::first);
    // The lock file of an instance started a day ago.
    const timeval dayAgo[2] = {{::time(nullptr) - 86400, 0}, {::time(nullptr) - 86400, 0}};
    ASSERT_EQ(::utimes(QFile::encodeName(first.lockPath()).constData(), dayAgo), 0);

    LocalSocketInstanceChannel second(runtime.path());
    EXPECT_EQ(second.claim(100ms), Claim::taken);
}

TEST_F(LocalSocketInstanceChannelTest, LockOfAnInstanceThatDiedIsTakenOver)
{
    int toParent[2];
    int toChild[2];
    ASSERT_EQ(::pipe(toParent), 0);
    ASSERT_EQ(::pipe(toChild), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The dying instance: it claims, says so, and ends without releasing anything.
        LocalSocketInstanceChannel dying(runtime.path());
        const char answer = dying.claim(0ms) == Claim::first ? 'y' : 'n';
        (void)!::write(toParent[1], &answer, 1);
        char go = 0;
        (void)!::read(toChild[0], &go, 1);
        ::_exit(0);
    }
    char answer = 0;
    ASSERT_EQ(::read(toParent[0], &answer, 1), 1);
    ASSERT_EQ(answer, 'y');

    LocalSocketInstanceChannel next(runtime.path());
    EXPECT_EQ(next.claim(0ms), Claim::taken);
    ASSERT_EQ(::write(toChild[1], "x", 1), 1);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    for (const int fd : {toParent[0], toParent[1], toChild[0], toChild[1]}) {
        ::close(fd);
    }

    Received received(next);
    EXPECT_EQ(next.claim(0ms), Claim::first);
    EXPECT_TRUE(LocalSocketInstanceChannel(runtime.path()).send(u"quit"_s));
    settle();
    EXPECT_EQ(received.messages, QStringList{u"quit"_s});
}

}  // namespace
