#pragma once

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

    /// Whether a running instance takes the messages this process sends.
    void setAnswering(bool answering) { m_answering = answering; }

    /// The messages this process sent, answered or not.
    const QStringList& sent() const { return m_sent; }

    /// A message arriving from a second start; false when it is no message of the channel.
    bool receive(const QString& message) { return deliver(message); }

    bool isAvailable() const override { return m_available; }

    [[nodiscard]] Result<Claim, Failure> claim(std::chrono::milliseconds /*wait*/) override
    {
        if (!m_available) {
            return make_unexpected(Failure::unavailable);
        }
        return m_claim;
    }

    [[nodiscard]] bool send(const QString& message) override
    {
        m_sent.append(message);
        return m_available && m_answering && isMessage(message);
    }

private:
    Result<Claim, Failure> m_claim = Claim::first;
    QStringList m_sent;
    bool m_available = true;
    bool m_answering = true;
};
