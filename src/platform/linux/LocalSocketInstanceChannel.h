#pragma once

#include <chrono>
#include <deque>
#include <memory>

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLockFile>
#include <QPointer>
#include <QTimer>

#include "platform/InstanceChannel.h"

class QLocalSocket;

/// One instance per store: a `QLockFile` in the store folder decides which process runs, and that process
/// listens on a local socket for the requests of later starts. The socket lives in a "zelmar" folder of the
/// user's runtime folder that only the user can enter (the user's own folder is narrowed to 0700; a link or
/// someone else's folder is refused); without it the running instance still holds the store, it only hears
/// nothing. A flood of connections cannot take the socket away: open connections are capped (the oldest goes
/// first), idle ones are closed, and the socket is set up again whenever Qt closed it.
///
/// Wire form: the sender writes one message as a UTF-8 line; the running instance answers "ok" or "no" on
/// a line and closes the connection.
class LocalSocketInstanceChannel final : public InstanceChannel
{
    Q_OBJECT

public:
    /// `runtimeFolder` is the user's runtime folder (`$XDG_RUNTIME_DIR`), `storeFolder` the store directory
    /// the instance owns. A later start waits up to `answerTimeout` for the answer: an instance claims the
    /// socket first thing and answers once its application is made, seconds later on a busy login, and a
    /// request given up on meanwhile would be lost.
    LocalSocketInstanceChannel(QString runtimeFolder,
                               QString storeFolder,
                               std::chrono::milliseconds answerTimeout = std::chrono::seconds(10),
                               std::chrono::milliseconds idleLimit = std::chrono::seconds(5),
                               QObject* parent = nullptr);
    ~LocalSocketInstanceChannel() override;

    /// `$XDG_RUNTIME_DIR`, else Qt's private fallback for it.
    static QString sessionRuntimeFolder();

    /// Connections held open at once; a further one closes the oldest.
    static constexpr std::size_t maxConnections = 8;

    /// The folder the socket lives in.
    QString folder() const;
    QString socketPath() const;
    /// The instance lock, in the store folder.
    QString lockPath() const override;

    /// Whether the socket has a private place to live in.
    bool isAvailable() const override;
    /// `unavailable` when the store folder is no private folder of the user's; the runtime folder only
    /// decides whether the running instance hears later starts. A claim made before the application exists
    /// takes the lock only: the socket is set up by `hear()` once the application is there. A lock file that
    /// cannot be judged (empty, not a lock, unreadable, or written on another computer) is taken over when
    /// no process holds it and no running instance accepts a connection on the socket.
    [[nodiscard]] Result<Claim, Failure> claim(std::chrono::milliseconds wait) override;
    /// Listens for later starts, when this process holds the claim; false when it does not or the socket
    /// cannot be set up. A claim made while the application exists listens at once.
    bool hear();
    [[nodiscard]] bool send(const QString& message) override;

    /// Whether the running instance listens now.
    bool isListening() const { return m_server.isListening(); }

private:
    enum class FolderUse
    {
        check,
        create,
    };

    bool runtimeFolderExists() const;
    /// Removes a lock file that QLockFile cannot judge when nothing shows that an instance holds it; true
    /// when the place is free.
    bool removeUnjudgedLock();
    /// Whether the socket's folder is fit to use (narrowed to 0700 when it is the user's); `create` makes it
    /// when it is missing.
    bool folderIsPrivate(FolderUse use) const;
    /// Listens on the socket unless it already does; false when it cannot.
    bool listen();
    void accept();
    void answer(QLocalSocket* socket);
    /// Closes the connections open longer than the idle limit, and listens again if Qt closed the server.
    void sweep();

    struct Connection
    {
        QPointer<QLocalSocket> socket;
        QDeadlineTimer idleUntil;
    };

    QString m_runtimeFolder;
    QString m_storeFolder;
    std::chrono::milliseconds m_answerTimeout;
    std::chrono::milliseconds m_idleLimit;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer m_server;
    /// The connections open now, oldest first.
    std::deque<Connection> m_open;
    /// Runs `sweep` every idle limit while this process is the instance.
    QTimer m_sweep;
};
