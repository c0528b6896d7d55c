#include "platform/linux/LocalSocketInstanceChannel.h"

#include <QEventLoop>
#include <QFile>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray answerTaken = QByteArrayLiteral("ok\n");
const QByteArray answerRefused = QByteArrayLiteral("no\n");

/// Longer lines are no message of ours; the connection is dropped.
constexpr qint64 maxLine = 64 * 1024;

}  // namespace

LocalSocketInstanceChannel::LocalSocketInstanceChannel(QString runtimeFolder,
                                                       std::chrono::milliseconds answerTimeout,
                                                       QObject* parent)
    : InstanceChannel(parent)
    , m_runtimeFolder(std::move(runtimeFolder))
    , m_answerTimeout(answerTimeout)
{
    connect(&m_server, &QLocalServer::newConnection, this, &LocalSocketInstanceChannel::accept);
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
    return folder() + QStringLiteral("/instance.lock");
}

bool LocalSocketInstanceChannel::isAvailable() const
{
    struct stat runtime
    {};

    if (m_runtimeFolder.isEmpty() || ::stat(QFile::encodeName(m_runtimeFolder).constData(), &runtime) != 0
        || !S_ISDIR(runtime.st_mode)) {
        return false;
    }

    struct stat own
    {};

    // A missing folder is made at the claim; one that exists must already be private.
    return ::lstat(QFile::encodeName(folder()).constData(), &own) != 0 || folderIsPrivate(FolderUse::check);
}

bool LocalSocketInstanceChannel::folderIsPrivate(FolderUse use) const
{
    if (m_runtimeFolder.isEmpty()) {
        return false;
    }
    const QByteArray path = QFile::encodeName(folder());
    if (use == FolderUse::create) {
        // Fails harmlessly when the folder exists; what is there is checked below either way.
        ::mkdir(path.constData(), S_IRWXU);
    }

    struct stat info
    {};

    // lstat: a symbolic link to a folder elsewhere is refused, not followed.
    if (::lstat(path.constData(), &info) != 0) {
        return false;
    }
    return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

Result<InstanceChannel::Claim, InstanceChannel::Failure>
LocalSocketInstanceChannel::claim(std::chrono::milliseconds wait)
{
    if (m_lock && m_server.isListening()) {
        return Claim::first;
    }
    if (!folderIsPrivate(FolderUse::create)) {
        return make_unexpected(Failure::unavailable);
    }
    auto lock = std::make_unique<QLockFile>(lockPath());
    // Only a dead owner makes the lock stale, never its age: the instance runs for days.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(static_cast<int>(std::max(wait, std::chrono::milliseconds(0)).count()))) {
        if (lock->error() == QLockFile::LockFailedError) {
            return Claim::taken;
        }
        return make_unexpected(Failure::failed);
    }
    // The lock is ours, so a socket left there belongs to an instance that died.
    QLocalServer::removeServer(socketPath());
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server.listen(socketPath())) {
        return make_unexpected(Failure::failed);
    }
    // Qt leaves the owner's execute bit on the socket; read and write are all a socket needs.
    ::chmod(QFile::encodeName(socketPath()).constData(), S_IRUSR | S_IWUSR);
    m_lock = std::move(lock);
    return Claim::first;
}

void LocalSocketInstanceChannel::accept()
{
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > maxLine) {
                    socket->abort();
                    socket->deleteLater();
                }
                return;
            }
            const QByteArray line = socket->readLine();
            const QString message = QString::fromUtf8(line.chopped(1));
            const bool taken = line.size() <= maxLine && isMessage(message);
            socket->write(taken ? answerTaken : answerRefused);
            socket->disconnectFromServer();
            if (taken) {
                // Delivered from the event loop, so that a receiver may close the channel itself.
                QMetaObject::invokeMethod(
                    this, [this, message] { deliver(message); }, Qt::QueuedConnection);
            }
        });
    }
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
