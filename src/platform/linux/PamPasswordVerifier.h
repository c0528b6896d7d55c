#pragma once

#include <map>

#include <QObject>
#include <QPointer>
#include <QThreadPool>

#include "platform/PasswordVerifier.h"

/// Checks the password through PAM with the program's own service (its file includes the system's common
/// authentication), one check at a time on a worker thread: a refusal makes PAM wait a few seconds, which
/// must not freeze the lock screen.
class PamPasswordVerifier final : public QObject, public PasswordVerifier
{
    Q_OBJECT

public:
    static constexpr const char* defaultService = "zelmar";

    /// `user` is the account checked; empty for the account that runs the process.
    explicit PamPasswordVerifier(QString service = QString::fromLatin1(defaultService),
                                 QString user = QString(),
                                 QObject* parent = nullptr);
    /// Waits for a check still running: its thread uses this object's service and user.
    ~PamPasswordVerifier() override;

    void verify(QString&& password, QObject* context, std::function<void(bool)> done) override;
    /// The program's service is installed (`make install-pam`) and the account has a name.
    bool canVerify() const override;

    /// The login name of the account that runs the process; empty when the system knows none.
    static QString currentUser();

private:
    struct Pending
    {
        QPointer<QObject> context;
        std::function<void(bool)> done;
    };

    void answer(quint64 id, bool accepted);

    QString m_service;
    QString m_user;
    QThreadPool m_worker;
    quint64 m_nextId = 0;
    std::map<quint64, Pending> m_pending;
};
