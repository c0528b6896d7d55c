#include "platform/linux/LocalSocketInstanceChannel.h"

#include <algorithm>
#include <cerrno>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QSysInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/store/PrivateFolder.h"

namespace {

const QByteArray answerTaken = QByteArrayLiteral("ok\n");
const QByteArray answerRefused = QByteArrayLiteral("no\n");

/// Longer lines are no message of ours; the connection is dropped.
constexpr qint64 maxLine = 64 * 1024;

/// A running instance accepts a connection at once, even before it answers messages.
constexpr std::chrono::milliseconds probeTimeout{1000};

}  // namespace

LocalSocketInstanceChannel::LocalSocketInstanceChannel(QString runtimeFolder,
                                                       QString storeFolder,
                                                       std::chrono::milliseconds answerTimeout,
                                                       std::chrono::milliseconds idleLimit,
                                                       QObject* parent)
    : InstanceChannel(parent)
    , m_runtimeFolder(std::move(runtimeFolder))
    , m_storeFolder(std::move(storeFolder))
    , m_answerTimeout(answerTimeout)
    , m_idleLimit(idleLimit)
{
    connect(&m_server, &QLocalServer::newConnection, this, &LocalSocketInstanceChannel::accept);
    m_sweep.setTimerType(Qt::CoarseTimer);
    connect(&m_sweep, &QTimer::timeout, this, &LocalSocketInstanceChannel::sweep);
}

LocalSocketInstanceChannel::~LocalSocketInstanceChannel()
{
    m_server.close();
}

QString LocalSocketInstanceChannel::sessionRuntimeFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return runtime.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) : runtime;
}

QString LocalSocketInstanceChannel::folder() const
{
    return m_runtimeFolder + QStringLiteral("/zelmar");
}

QString LocalSocketInstanceChannel::socketPath() const
{
    return folder() + QStringLiteral("/instance.socket");
}

QString LocalSocketInstanceChannel::lockPath() const
{
    return m_storeFolder + QStringLiteral("/instance.lock");
}

bool LocalSocketInstanceChannel::isAvailable() const
{
    // A missing folder is made at the claim; one that exists must be fit to use.
    return runtimeFolderExists() && (PrivateFolder::isMissing(folder()) || folderIsPrivate(FolderUse::check));
}

bool LocalSocketInstanceChannel::runtimeFolderExists() const
{
    struct stat runtime
    {};

    return !m_runtimeFolder.isEmpty() && ::stat(QFile::encodeName(m_runtimeFolder).constData(), &runtime) == 0
           && S_ISDIR(runtime.st_mode);
}

bool LocalSocketInstanceChannel::folderIsPrivate(FolderUse use) const
{
    if (!runtimeFolderExists()) {
        return false;
    }
    if (use == FolderUse::create) {
        // Fails harmlessly when the folder exists; what is there is checked below either way.
        ::mkdir(QFile::encodeName(folder()).constData(), S_IRWXU);
    }
    // The user's own folder is narrowed to 0700; a link or someone else's folder is refused.
    return PrivateFolder::open(folder(), false).has_value();
}

Result<InstanceChannel::Claim, InstanceChannel::Failure>
LocalSocketInstanceChannel::claim(std::chrono::milliseconds wait)
{
    if (m_lock) {
        static_cast<void>(hear());
        return Claim::first;
    }
    // The lock lies with the store it guards, so that however the runtime folder fares, two processes never
    // own one store.
    if (!PrivateFolder::open(m_storeFolder, true)) {
        return make_unexpected(Failure::unavailable);
    }
    // QLockFile reads anything in its place as another owner's lock.
    struct stat entry = {};
    if (::lstat(QFile::encodeName(lockPath()).constData(), &entry) == 0 && !S_ISREG(entry.st_mode)) {
        return make_unexpected(Failure::blocked);
    }
    auto lock = std::make_unique<QLockFile>(lockPath());
    // Only a dead owner makes the lock stale, never its age: the instance runs for days.
    lock->setStaleLockTime(0);
    const int waitMs = static_cast<int>(std::max(wait, std::chrono::milliseconds(0)).count());
    // QLockFile holds a file it cannot judge for good; one that no process holds is taken over instead.
    if (!lock->tryLock(waitMs)
        && (lock->error() != QLockFile::LockFailedError || !removeUnjudgedLock() || !lock->tryLock(0))) {
        if (lock->error() == QLockFile::LockFailedError) {
            return Claim::taken;
        }
        return make_unexpected(Failure::failed);
    }
    m_lock = std::move(lock);
    // Without a socket the instance runs all the same; it only hears no later start. Before the application
    // exists nothing could answer: the socket waits for `hear()`.
    if (QCoreApplication::instance() != nullptr) {
        static_cast<void>(hear());
    }
    return Claim::first;
}

bool LocalSocketInstanceChannel::removeUnjudgedLock()
{
    // A lock of this computer's that QLockFile could read names a process that lives: it did not take it
    // over.
    qint64 pid = 0;
    QString host;
    QString application;
    if (QLockFile(lockPath()).getLockInfo(&pid, &host, &application)
        && (host.isEmpty() || host == QSysInfo::machineHostName())) {
        return false;
    }
    // Empty, garbage, unreadable, or written on another computer (a home restored from a copy): only a
    // running instance that answers tells that the store is held.
    if (folderIsPrivate(FolderUse::check)) {
        QLocalSocket probe;
        probe.connectToServer(socketPath());
        if (probe.waitForConnected(static_cast<int>(std::min(m_answerTimeout, probeTimeout).count()))) {
            return false;
        }
    }
    const QByteArray path = QFile::encodeName(lockPath());
    struct stat seen = {};
    if (::lstat(path.constData(), &seen) != 0) {
        return errno == ENOENT;
    }
    if (!S_ISREG(seen.st_mode)) {
        return false;
    }
    // A QLockFile owner keeps an flock on its file from the moment it creates it, before writing a byte: a
    // start in the middle of taking the lock is never robbed of it. The flock is held through the removal.
    const int file = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (file < 0 && errno != EACCES) {
        return false;
    }
    struct stat opened = {};
    const bool same = file < 0
                      || (::flock(file, LOCK_EX | LOCK_NB) == 0 && ::fstat(file, &opened) == 0
                          && opened.st_dev == seen.st_dev && opened.st_ino == seen.st_ino);
    const bool removed = same && ::unlink(path.constData()) == 0;
    if (file >= 0) {
        ::close(file);
    }
    if (removed) {
        qWarning("zelmar: the instance lock could not be judged and no instance answers; it is taken over");
    }
    return removed;
}

bool LocalSocketInstanceChannel::hear()
{
    if (!m_lock) {
        return false;
    }
    if (!m_sweep.isActive()) {
        m_sweep.start(m_idleLimit);
    }
    return listen();
}

bool LocalSocketInstanceChannel::listen()
{
    if (m_server.isListening()) {
        return true;
    }
    if (!folderIsPrivate(FolderUse::create)) {
        return false;
    }
    // The lock is ours, so a socket left there belongs to an instance that died.
    QLocalServer::removeServer(socketPath());
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server.listen(socketPath())) {
        return false;
    }
    // Qt leaves the owner's execute bit on the socket; read and write are all a socket needs.
    ::chmod(QFile::encodeName(socketPath()).constData(), S_IRUSR | S_IWUSR);
    return true;
}

void LocalSocketInstanceChannel::accept()
{
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        std::erase_if(m_open, [](const Connection& open) { return open.socket.isNull(); });
        // Each connection holds a descriptor: past the cap the oldest goes, so that a flood can neither run
        // the process out of descriptors nor keep a real start waiting for long.
        if (m_open.size() >= maxConnections) {
            m_open.front().socket->abort();
            m_open.front().socket->deleteLater();
            m_open.pop_front();
        }
        socket->setParent(this);
        m_open.push_back({socket, QDeadlineTimer(m_idleLimit)});
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, socket, [this, socket] { answer(socket); });
    }
}

void LocalSocketInstanceChannel::answer(QLocalSocket* socket)
{
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > maxLine) {
            socket->abort();
            socket->deleteLater();
        }
        return;
    }
    const QByteArray line = socket->readLine();
    const QString message = QString::fromUtf8(line.chopped(1));
    const bool taken = line.size() <= maxLine && accepts(message);
    socket->write(taken ? answerTaken : answerRefused);
    socket->disconnectFromServer();
    if (taken) {
        // Delivered from the event loop, so that a receiver may close the channel itself.
        QMetaObject::invokeMethod(
            this, [this, message] { static_cast<void>(deliver(message)); }, Qt::QueuedConnection);
    }
}

void LocalSocketInstanceChannel::sweep()
{
    while (!m_open.empty() && (m_open.front().socket.isNull() || m_open.front().idleUntil.hasExpired())) {
        if (QLocalSocket* idle = m_open.front().socket) {
            idle->abort();
            idle->deleteLater();
        }
        m_open.pop_front();
    }
    // Qt closes the server and removes its socket when an accept fails (no descriptor left).
    static_cast<void>(listen());
}

bool LocalSocketInstanceChannel::send(const QString& message)
{
    if (!isMessage(message) || !folderIsPrivate(FolderUse::check)) {
        return false;
    }
    QLocalSocket socket;
    socket.connectToServer(socketPath());
    if (!socket.waitForConnected(static_cast<int>(m_answerTimeout.count()))) {
        return false;
    }
    socket.write(message.toUtf8() + '\n');

    // A second start asks before it makes its application: it has no event loop, and needs none.
    if (QCoreApplication::instance() == nullptr) {
        QDeadlineTimer deadline(m_answerTimeout);
        if (!socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime()))) {
            return false;
        }
        while (!socket.canReadLine() && socket.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
        }
        return socket.canReadLine() && socket.readLine(answerTaken.size() + 1) == answerTaken;
    }
    // The answer is awaited in a local event loop, so that an instance in this very thread can answer too.
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(&socket, &QLocalSocket::readyRead, &loop, [&socket, &loop] {
        if (socket.canReadLine()) {
            loop.quit();
        }
    });
    connect(&socket, &QLocalSocket::disconnected, &loop, &QEventLoop::quit);
    connect(&socket, &QLocalSocket::errorOccurred, &loop, &QEventLoop::quit);
    timeout.start(m_answerTimeout);
    if (!socket.canReadLine()) {
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return socket.canReadLine() && socket.readLine(answerTaken.size() + 1) == answerTaken;
}
