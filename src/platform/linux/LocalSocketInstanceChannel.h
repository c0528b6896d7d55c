#pragma once

#include <memory>

#include <QLocalServer>
#include <QLockFile>

#include "platform/InstanceChannel.h"

/// One instance per user: a `QLockFile` decides which process runs, and that process listens on a local
/// socket for the requests of later starts. Both live in a "zelmar" folder of the user's runtime folder that
/// only the user can enter; a folder that is not the user's own, or that others may enter, is refused.
///
/// Wire form: the sender writes one message as a UTF-8 line; the running instance answers "ok" or "no" on
/// a line and closes the connection.
class LocalSocketInstanceChannel final : public InstanceChannel
{
    Q_OBJECT

public:
    /// `runtimeFolder` is the user's runtime folder (`$XDG_RUNTIME_DIR`).
    explicit LocalSocketInstanceChannel(QString runtimeFolder,
                                        std::chrono::milliseconds answerTimeout = std::chrono::seconds(2),
                                        QObject* parent = nullptr);
    ~LocalSocketInstanceChannel() override;

    /// `$XDG_RUNTIME_DIR`, else Qt's private fallback for it.
    static QString sessionRuntimeFolder();

    /// The folder the lock and the socket live in.
    QString folder() const;
    QString socketPath() const;
    QString lockPath() const;

    bool isAvailable() const override;
    [[nodiscard]] Result<Claim, Failure> claim(std::chrono::milliseconds wait) override;
    [[nodiscard]] bool send(const QString& message) override;

private:
    enum class FolderUse
    {
        check,
        create,
    };

    /// Whether the private folder is fit to use; `create` makes it (owner-only) when it is missing.
    bool folderIsPrivate(FolderUse use) const;
    void accept();

    QString m_runtimeFolder;
    std::chrono::milliseconds m_answerTimeout;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer m_server;
};
