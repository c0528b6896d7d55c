#pragma once

#include <optional>

#include <QStringList>

#include "platform/InstanceChannel.h"

/// An instance channel in memory: the test says whether this process is the first, whether a running
/// instance answers, and hands it messages as a second start would.
class FakeInstanceChannel final : public InstanceChannel
{
    Q_OBJECT

public:
    explicit FakeInstanceChannel(QObject* parent = nullptr)
        : InstanceChannel(parent)
    {}

    void setAvailable(bool available) { m_available = available; }

    void setClaim(Result<Claim, Failure> claim) { m_claim = claim; }

    /// What a claim gives once a running instance took the request to quit; by default what `setClaim` said.
    void setClaimAfterQuit(Result<Claim, Failure> claim) { m_claimAfterQuit = claim; }

    /// Whether a running instance takes the messages this process sends.
    void setAnswering(bool answering) { m_answering = answering; }

    /// The messages this process sent, answered or not.
    const QStringList& sent() const { return m_sent; }

    /// A message arriving from a second start; false when it is no message of the channel.
    bool receive(const QString& message) { return deliver(message); }

    bool isAvailable() const override { return m_available; }

    QString lockPath() const override { return QStringLiteral("/store/instance.lock"); }

    [[nodiscard]] Result<Claim, Failure> claim(std::chrono::milliseconds /*wait*/) override
    {
        if (!m_available) {
            return make_unexpected(Failure::unavailable);
        }
        return m_quitTaken && m_claimAfterQuit ? *m_claimAfterQuit : m_claim;
    }

    [[nodiscard]] bool send(const QString& message) override
    {
        m_sent.append(message);
        const bool taken = m_available && m_answering && isMessage(message);
        m_quitTaken = m_quitTaken || (taken && message == quit);
        return taken;
    }

private:
    Result<Claim, Failure> m_claim = Claim::first;
    std::optional<Result<Claim, Failure>> m_claimAfterQuit;
    bool m_quitTaken = false;
    QStringList m_sent;
    bool m_available = true;
    bool m_answering = true;
};
