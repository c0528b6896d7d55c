#include "platform/linux/LocalSocketInstanceChannel.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/OtherUser.h"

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

/// Connections opened by a child process with plain system calls, held silent until `release` or the end of
/// the object; the child tells how many of them the server closed.
class Flood
{
public:
    Flood(const QString& socketPath, int count)
    {
        if (::pipe(m_report) != 0 || ::pipe(m_go) != 0) {
            return;
        }
        const QByteArray path = QFile::encodeName(socketPath);
        m_child = ::fork();
        if (m_child == 0) {
            // Copies of the server's descriptors would keep its connections alive after it closed them.
            for (int fd = 3; fd < 1024; ++fd) {
                if (fd != m_report[1] && fd != m_go[0]) {
                    ::close(fd);
                }
            }
            std::vector<int> sockets;
            for (int i = 0; i < count; ++i) {
                const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
                sockaddr_un address{};
                address.sun_family = AF_UNIX;
                std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
                if (socket >= 0
                    && ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
                    sockets.push_back(socket);
                }
            }
            // One byte per connection the server closed, as it happens; then the child waits to be let go.
            const char connectedAll = sockets.size() == static_cast<size_t>(count) ? 'y' : 'n';
            (void)!::write(m_report[1], &connectedAll, 1);
            std::vector<bool> closed(sockets.size(), false);
            for (;;) {
                fd_set watched;
                FD_ZERO(&watched);
                FD_SET(m_go[0], &watched);
                int highest = m_go[0];
                for (size_t i = 0; i < sockets.size(); ++i) {
                    if (!closed[i]) {
                        FD_SET(sockets[i], &watched);
                        highest = std::max(highest, sockets[i]);
                    }
                }
                if (::select(highest + 1, &watched, nullptr, nullptr, nullptr) < 0) {
                    ::_exit(1);
                }
                if (FD_ISSET(m_go[0], &watched)) {
                    ::_exit(0);
                }
                for (size_t i = 0; i < sockets.size(); ++i) {
                    char byte = 0;
                    if (!closed[i] && FD_ISSET(sockets[i], &watched) && ::read(sockets[i], &byte, 1) <= 0) {
                        closed[i] = true;
                        (void)!::write(m_report[1], "c", 1);
                    }
                }
            }
        }
        char connectedAll = 0;
        m_connected = m_child > 0 && ::read(m_report[0], &connectedAll, 1) == 1 && connectedAll == 'y';
        ::fcntl(m_report[0], F_SETFL, O_NONBLOCK);
    }

    ~Flood() { release(); }

    Flood(const Flood&) = delete;
    Flood& operator=(const Flood&) = delete;

    bool connected() const { return m_connected; }

    /// How many of the connections the server closed so far.
    int closedByTheServer()
    {
        char bytes[64];
        ssize_t count = 0;
        while ((count = ::read(m_report[0], bytes, sizeof bytes)) > 0) {
            m_closed += static_cast<int>(count);
        }
        return m_closed;
    }

    /// Ends the child, closing every connection it still holds.
    void release()
    {
        if (m_child > 0) {
            (void)!::write(m_go[1], "x", 1);
            ::waitpid(m_child, nullptr, 0);
            m_child = -1;
            for (const int fd : {m_report[0], m_report[1], m_go[0], m_go[1]}) {
                ::close(fd);
            }
        }
    }

private:
    int m_report[2] = {-1, -1};
    int m_go[2] = {-1, -1};
    pid_t m_child = -1;
    bool m_connected = false;
    int m_closed = 0;
};

/// Lowers this process's limit of open descriptors to those open now and `spare` more, for the life of the
/// object.
class DescriptorLimit
{
public:
    explicit DescriptorLimit(int spare)
    {
        ::getrlimit(RLIMIT_NOFILE, &m_previous);
        const rlim_t open = static_cast<rlim_t>(
            QDir(u"/proc/self/fd"_s).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size());
        rlimit lowered = m_previous;
        lowered.rlim_cur = open + static_cast<rlim_t>(spare);
        ::setrlimit(RLIMIT_NOFILE, &lowered);
    }

    ~DescriptorLimit() { ::setrlimit(RLIMIT_NOFILE, &m_previous); }

    DescriptorLimit(const DescriptorLimit&) = delete;
    DescriptorLimit& operator=(const DescriptorLimit&) = delete;

private:
    rlimit m_previous{};
};

/// A process of another user listening on `socketPath`, as someone who made the socket folder first would.
class Squatter
{
public:
    Squatter(const OtherUser& user, const QString& socketPath)
    {
        if (::pipe(m_report) != 0 || ::pipe(m_go) != 0) {
            return;
        }
        const QByteArray path = QFile::encodeName(socketPath);
        m_child = ::fork();
        if (m_child == 0) {
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
            const int server = user.become() ? ::socket(AF_UNIX, SOCK_STREAM, 0) : -1;
            const bool ready =
                server >= 0
                && ::bind(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0
                && ::listen(server, 16) == 0;
            (void)!::write(m_report[1], ready ? "y" : "n", 1);
            char go = 0;
            (void)!::read(m_go[0], &go, 1);
            // Whoever connected waits in the backlog: one accept tells.
            ::fcntl(server, F_SETFL, O_NONBLOCK);
            (void)!::write(m_report[1], ::accept(server, nullptr, nullptr) >= 0 ? "c" : "n", 1);
            ::_exit(0);
        }
        char ready = 0;
        m_listening = m_child > 0 && ::read(m_report[0], &ready, 1) == 1 && ready == 'y';
    }

    ~Squatter() { static_cast<void>(wasContacted()); }

    Squatter(const Squatter&) = delete;
    Squatter& operator=(const Squatter&) = delete;

    bool listening() const { return m_listening; }

    /// Ends the child; true when anyone connected to it.
    bool wasContacted()
    {
        if (m_child <= 0) {
            return m_contacted;
        }
        (void)!::write(m_go[1], "x", 1);
        char answer = 0;
        m_contacted = ::read(m_report[0], &answer, 1) == 1 && answer == 'c';
        ::waitpid(m_child, nullptr, 0);
        m_child = -1;
        for (const int fd : {m_report[0], m_report[1], m_go[0], m_go[1]}) {
            ::close(fd);
        }
        return m_contacted;
    }

private:
    int m_report[2] = {-1, -1};
    int m_go[2] = {-1, -1};
    pid_t m_child = -1;
    bool m_listening = false;
    bool m_contacted = false;
};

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
    void SetUp() override
    {
        ASSERT_TRUE(runtime.isValid());
        ASSERT_TRUE(data.isValid());
    }

    /// A channel of this test's store, as a start of the program makes it.
    std::unique_ptr<LocalSocketInstanceChannel> start(const QString& runtimeFolder,
                                                      std::chrono::milliseconds idleLimit = 5s) const
    {
        return std::make_unique<LocalSocketInstanceChannel>(runtimeFolder, store(), 2s, idleLimit);
    }

    QString store() const { return data.path() + u"/Zelmar"_s; }

    QTemporaryDir runtime;
    QTemporaryDir data;
};

TEST_F(LocalSocketInstanceChannelTest, SecondStartForwardsItsMessagesToTheFirst)
{
    LocalSocketInstanceChannel first(runtime.path(), store());
    LocalSocketInstanceChannel second(runtime.path(), store());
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
    LocalSocketInstanceChannel first(runtime.path(), store());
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
    LocalSocketInstanceChannel first(runtime.path(), store());
    ASSERT_EQ(first.claim(0ms), Claim::first);
    EXPECT_EQ(first.lockPath(), store() + u"/instance.lock"_s);
    EXPECT_EQ(modeOf(store()), 0700u);
    EXPECT_EQ(modeOf(first.folder()), 0700u);
    EXPECT_EQ(modeOf(first.socketPath()), 0600u);
}

TEST_F(LocalSocketInstanceChannelTest, TheStoreLockDecidesAloneWhereverTheSocketCannotLive)
{
    const QString folder = runtime.path() + u"/zelmar"_s;
    QTemporaryDir elsewhere;

    struct Case
    {
        const char* name;
        QString runtimeFolder;
        std::function<void()> place;
    };

    const Case cases[] = {
        {"a link in place of the folder",
         runtime.path(),
         [&] {
             ASSERT_TRUE(QFile::link(elsewhere.path(), folder));
         }},
        {"no runtime folder",
         runtime.path() + u"/absent"_s,
         [] {
         }},
        {"no runtime folder named",
         u""_s,
         [] {
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(folder);
        QDir(folder).removeRecursively();
        c.place();
        {
            const auto first = start(c.runtimeFolder);
            const auto second = start(c.runtimeFolder);
            EXPECT_FALSE(first->isAvailable());
            EXPECT_EQ(first->claim(0ms), Claim::first);
            EXPECT_FALSE(first->isListening());
            // A second process never runs on the same store; it cannot hand anything over either.
            EXPECT_EQ(second->claim(0ms), Claim::taken);
            EXPECT_FALSE(second->send(u"show"_s));
        }
        EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
    }
    QFile::remove(folder);

    // A folder or a link where the lock goes is named as what is wrong, never taken for a running start.
    const QString lock = store() + u"/instance.lock"_s;
    ASSERT_TRUE(QDir().mkpath(lock));
    EXPECT_EQ(start(runtime.path())->claim(0ms), make_unexpected(Failure::blocked));
    ASSERT_TRUE(QDir(lock).removeRecursively());
    ASSERT_TRUE(QFile::link(elsewhere.path() + u"/lock"_s, lock));
    EXPECT_EQ(start(runtime.path())->claim(0ms), make_unexpected(Failure::blocked));
    ASSERT_TRUE(QFile::remove(lock));
    ASSERT_EQ(::mkfifo(QFile::encodeName(lock).constData(), 0600), 0);
    EXPECT_EQ(start(runtime.path())->claim(0ms), make_unexpected(Failure::blocked));
    ASSERT_TRUE(QFile::remove(lock));
    EXPECT_EQ(start(runtime.path())->claim(0ms), Claim::first);

    // The store folder itself must be the user's private folder, never a link.
    ASSERT_TRUE(QDir(store()).removeRecursively());
    ASSERT_TRUE(QFile::link(elsewhere.path(), store()));
    EXPECT_EQ(start(runtime.path())->claim(0ms), make_unexpected(Failure::unavailable));
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
}

TEST_F(LocalSocketInstanceChannelTest, AnotherUsersFolderHearsNothingAndHoldsNothing)
{
    const OtherUser other;
    if (!other.made()) {
        GTEST_SKIP() << "needs root to make a second user";
    }
    // The other user owns the socket folder and listens there, ready to take whatever a start hands over.
    const QString folder = runtime.path() + u"/zelmar"_s;
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), other.uid(), other.gid()), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(runtime.path()).constData(), 0711), 0);
    const auto first = start(runtime.path());
    Squatter squatter(other, first->socketPath());
    ASSERT_TRUE(squatter.listening());

    EXPECT_FALSE(first->isAvailable());
    EXPECT_EQ(first->claim(0ms), Claim::first);
    EXPECT_FALSE(first->isListening());
    // A second start never runs on the same store, and its address (it may carry a key) goes nowhere.
    const auto second = start(runtime.path());
    EXPECT_EQ(second->claim(0ms), Claim::taken);
    EXPECT_FALSE(second->send(u"zelmar://done?cle=secret"_s));
    EXPECT_FALSE(squatter.wasContacted());
}

TEST_F(LocalSocketInstanceChannelTest, TheUsersOwnLooseFolderIsNarrowedNotRefused)
{
    const QString folder = runtime.path() + u"/zelmar"_s;
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const mode_t mode : {0777, 0755, 0750}) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), mode), 0);
        const auto first = start(runtime.path());
        Received received(*first);
        ASSERT_EQ(first->claim(0ms), Claim::first);
        EXPECT_EQ(modeOf(folder), 0700u);
        EXPECT_TRUE(start(runtime.path())->send(u"show"_s));
        settle();
        EXPECT_EQ(received.messages, QStringList{u"show"_s});
    }
}

TEST_F(LocalSocketInstanceChannelTest, OnlyAnAddressTheReceiverActsOnIsTaken)
{
    const auto first = start(runtime.path());
    Received received(*first);
    first->setAddressCheck([](const QString& address) { return address.startsWith(u"zelmar://essai"_s); });
    ASSERT_EQ(first->claim(0ms), Claim::first);
    EXPECT_FALSE(start(runtime.path())->send(u"zelmar://inconnu"_s));
    EXPECT_TRUE(start(runtime.path())->send(u"zelmar://essai"_s));
    EXPECT_TRUE(start(runtime.path())->send(u"show"_s));
    settle();
    EXPECT_EQ(received.messages, (QStringList{u"zelmar://essai"_s, u"show"_s}));
}

TEST_F(LocalSocketInstanceChannelTest, AFloodNeitherHoldsDescriptorsNorSilencesTheChannel)
{
    const auto first = start(runtime.path(), 200ms);
    Received received(*first);
    ASSERT_EQ(first->claim(0ms), Claim::first);

    // Another process opens many connections and says nothing on them.
    Flood flood(first->socketPath(), 40);
    ASSERT_TRUE(flood.connected());
    // The oldest give way past the cap, the others once they stay idle too long.
    EXPECT_TRUE(QTest::qWaitFor([&] { return flood.closedByTheServer() == 40; }));
    flood.release();
    EXPECT_TRUE(start(runtime.path())->send(u"zelmar://essai"_s));

    // At the descriptor limit Qt's accept fails, which closes the server, removes its socket and drops the
    // connections still waiting; the accepted ones go once idle.
    {
        Flood crowd(first->socketPath(), 20);
        ASSERT_TRUE(crowd.connected());
        const DescriptorLimit limit(3);
        EXPECT_TRUE(QTest::qWaitFor([&] { return crowd.closedByTheServer() == 20; }));
    }
    // It listens again once descriptors are free.
    EXPECT_TRUE(QTest::qWaitFor([&] { return first->isListening(); }));
    EXPECT_TRUE(start(runtime.path())->send(u"zelmar://essai?encore"_s));
    settle();
    EXPECT_EQ(received.messages, (QStringList{u"zelmar://essai"_s, u"zelmar://essai?encore"_s}));
}

TEST_F(LocalSocketInstanceChannelTest, NoRunningInstanceMeansNoAnswer)
{
    LocalSocketInstanceChannel channel(runtime.path(), store());
    EXPECT_TRUE(channel.isAvailable());
    EXPECT_FALSE(channel.send(u"show"_s));
}

TEST_F(LocalSocketInstanceChannelTest, InstanceThatEndsLetsTheNextOneRun)
{
    auto first = std::make_unique<LocalSocketInstanceChannel>(runtime.path(), store());
    ASSERT_EQ(first->claim(0ms), Claim::first);
    first.reset();

    LocalSocketInstanceChannel next(runtime.path(), store());
    Received received(next);
    EXPECT_EQ(next.claim(0ms), Claim::first);
    EXPECT_TRUE(LocalSocketInstanceChannel(runtime.path(), store()).send(u"show"_s));
    settle();
    EXPECT_EQ(received.messages, QStringList{u"show"_s});
}

TEST_F(LocalSocketInstanceChannelTest, LongRunningInstanceKeepsItsLock)
{
    LocalSocketInstanceChannel first(runtime.path(), store());
    ASSERT_EQ(first.claim(0ms), Claim::first);
    // The lock file of an instance started a day ago.
    const timeval dayAgo[2] = {{::time(nullptr) - 86400, 0}, {::time(nullptr) - 86400, 0}};
    ASSERT_EQ(::utimes(QFile::encodeName(first.lockPath()).constData(), dayAgo), 0);

    LocalSocketInstanceChannel second(runtime.path(), store());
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
        LocalSocketInstanceChannel dying(runtime.path(), store());
        const char answer = dying.claim(0ms) == Claim::first ? 'y' : 'n';
        (void)!::write(toParent[1], &answer, 1);
        char go = 0;
        (void)!::read(toChild[0], &go, 1);
        ::_exit(0);
    }
    char answer = 0;
    ASSERT_EQ(::read(toParent[0], &answer, 1), 1);
    ASSERT_EQ(answer, 'y');

    LocalSocketInstanceChannel next(runtime.path(), store());
    EXPECT_EQ(next.claim(0ms), Claim::taken);
    ASSERT_EQ(::write(toChild[1], "x", 1), 1);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    for (const int fd : {toParent[0], toParent[1], toChild[0], toChild[1]}) {
        ::close(fd);
    }

    Received received(next);
    EXPECT_EQ(next.claim(0ms), Claim::first);
    EXPECT_TRUE(LocalSocketInstanceChannel(runtime.path(), store()).send(u"quit"_s));
    settle();
    EXPECT_EQ(received.messages, QStringList{u"quit"_s});
}

TEST_F(LocalSocketInstanceChannelTest, ALockFileNoProcessHoldsIsTakenOverUnlessAnInstanceAnswers)
{
    // What a lock file may hold that QLockFile cannot judge: such a file alone must not stop every start.
    const struct
    {
        const char* name;
        QByteArray content;
        mode_t mode;
    } cases[] = {
        {"empty", {}, 0600},
        {"garbage", QByteArrayLiteral("\x7f\x00zz\n\n\n"), 0600},
        {"unreadable", QByteArrayLiteral("1\nzelmar\nhere\n"), 0},
        // A home restored from a copy made while the program ran on another computer.
        {"another computer", QByteArrayLiteral("4000000\nzelmar\nsome-other-computer-name\nx\ny\n"), 0600},
    };

    ASSERT_TRUE(QDir().mkpath(store()));
    const QString lock = store() + u"/instance.lock"_s;
    const auto plant = [&](const QByteArray& content, mode_t mode) {
        QFile::remove(lock);
        QFile file(lock);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        ASSERT_EQ(::chmod(QFile::encodeName(lock).constData(), mode), 0);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        plant(c.content, c.mode);
        {
            auto channel = start(runtime.path());
            EXPECT_EQ(channel->claim(0ms), Claim::first);
            // It is a lock of this process now: a further start is turned away.
            EXPECT_EQ(start(runtime.path())->claim(0ms), Claim::taken);
        }

        // Beside a running instance that answers, the same file is left alone.
        plant(c.content, c.mode);
        auto beside = start(runtime.path());
        ASSERT_TRUE(QDir().mkpath(beside->folder()));
        QLocalServer running;
        ASSERT_TRUE(running.listen(beside->socketPath()));
        EXPECT_EQ(beside->claim(0ms), Claim::taken);
    }

    // A start in the middle of taking the lock holds it before it has written a byte.
    plant({}, 0600);
    const int held = ::open(QFile::encodeName(lock).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(start(runtime.path())->claim(0ms), Claim::taken);
    ::close(held);
    EXPECT_EQ(start(runtime.path())->claim(0ms), Claim::first);
}

}  // namespace
