#pragma once

#include <functional>
#include <vector>

#include <QPointer>

#include "platform/PasswordVerifier.h"

/// A verifier that knows one password and answers when the test says so, as a slow system would.
class FakePasswordVerifier final : public PasswordVerifier
{
public:
    void setPassword(QString password) { m_password = std::move(password); }

    /// Answer at once instead of waiting for `answerAll`.
    void setImmediate(bool immediate) { m_immediate = immediate; }

    /// Plays a system with no password check set up.
    void setAvailable(bool available) { m_available = available; }

    bool canVerify() const override { return m_available; }

    void verify(QString&& password, QObject* context, std::function<void(bool)> done) override
    {
        ++m_requests;
        const bool accepted = !password.isEmpty() && password == m_password;
        wipe(password);
        Pending pending{QPointer<QObject>(context), std::move(done), accepted};
        if (m_immediate) {
            deliver(pending);
        } else {
            m_pending.push_back(std::move(pending));
        }
    }

    /// Delivers every answer still waiting.
    void answerAll()
    {
        std::vector<Pending> pending = std::move(m_pending);
        m_pending.clear();
        for (Pending& one : pending) {
            deliver(one);
        }
    }

    int requests() const { return m_requests; }

    int waiting() const { return static_cast<int>(m_pending.size()); }

private:
    struct Pending
    {
        QPointer<QObject> context;
        std::function<void(bool)> done;
        bool accepted = false;
    };

    static void deliver(Pending& pending)
    {
        if (pending.context && pending.done) {
            pending.done(pending.accepted);
        }
    }

    QString m_password;
    bool m_immediate = true;
    bool m_available = true;
    int m_requests = 0;
    std::vector<Pending> m_pending;
};
