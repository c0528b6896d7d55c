/*
 * Answers HTTP requests inside the process. `createRequest` records what was asked, picks the
 * canned answer under the mutex and returns a reply object at once; a queued call then runs the
 * hook and has that object deliver its answer. The reply imitates a real one through the usual
 * signals and through reads from a byte array. The record and the canned answers are guarded by
 * the mutex, while the hook is not.
 */
#include "app/selfcheck/ReliabilityNetwork.h"

#include <algorithm>
#include <cstring>

#include <QIODevice>
#include <QMutexLocker>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

namespace {

// Custom requests have no operation of their own: Qt keeps their verb in an attribute, so a PATCH
// sent that way is recorded as "PATCH".
QByteArray verbOf(QNetworkAccessManager::Operation operation, const QNetworkRequest& request)
{
    switch (operation) {
    case QNetworkAccessManager::HeadOperation:
        return "HEAD";
    case QNetworkAccessManager::GetOperation:
        return "GET";
    case QNetworkAccessManager::PutOperation:
        return "PUT";
    case QNetworkAccessManager::PostOperation:
        return "POST";
    case QNetworkAccessManager::DeleteOperation:
        return "DELETE";
    default:
        return request.attribute(QNetworkRequest::CustomVerbAttribute).toByteArray();
    }
}

/// A reply that never touched a socket: its status, body or failure come from the canned reply.
class CannedNetworkReply final : public QNetworkReply
{
public:
    CannedNetworkReply(QNetworkAccessManager::Operation operation,
                       const QNetworkRequest& request,
                       QObject* parent)
        : QNetworkReply(parent)
    {
        setRequest(request);
        setUrl(request.url());
        setOperation(operation);
        // The device must be open before a caller can read. Unbuffered, because the body already
        // lies in memory and reads can go straight to `readData`.
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    // Status and body are stored before the first signal, because a receiver may read them from
    // within its slot. An empty body, such as that of a 204, gives no `readyRead`, only the end.
    void deliver(const ReliabilityNetwork::Reply& reply)
    {
        using Kind = ReliabilityNetwork::Reply::Kind;
        switch (reply.kind) {
        case Kind::status:
            setAttribute(QNetworkRequest::HttpStatusCodeAttribute, reply.status);
            m_body = reply.body;
            emit metaDataChanged();
            emit downloadProgress(m_body.size(), m_body.size());
            if (!m_body.isEmpty()) {
                emit readyRead();
            }
            end();
            return;
        case Kind::lost:
            fail(QNetworkReply::RemoteHostClosedError);
            return;
        case Kind::timedOut:
            fail(QNetworkReply::TimeoutError);
            return;
        case Kind::delayedLost:
            // With this reply as context, the timer's call is dropped if the reply is deleted
            // during the wait.
            QTimer::singleShot(ReliabilityNetwork::delayedLossMilliseconds, this, [this] {
                fail(QNetworkReply::RemoteHostClosedError);
            });
            return;
        }
    }

    // Harmless after the end, since `fail` then returns at once. During a delayed loss it ends the
    // reply as cancelled, and the later timer changes nothing.
    void abort() override { fail(QNetworkReply::OperationCanceledError); }

    // Counts the unread rest of the body plus what the base class holds: after 4 of 10 bytes are
    // read, 6 come from the body.
    qint64 bytesAvailable() const override { return m_body.size() - m_read + QIODevice::bytesAvailable(); }

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        // A 10-byte body read 4 bytes at a time gives 4, 4 and 2. After that the answer is 0 while
        // the reply is still open, meaning nothing for now, and -1 once it has ended.
        const qint64 count = std::min(maxSize, m_body.size() - m_read);
        if (count <= 0) {
            return m_ended ? -1 : 0;
        }
        std::memcpy(data, m_body.constData() + m_read, static_cast<size_t>(count));
        m_read += count;
        return count;
    }

private:
    void fail(QNetworkReply::NetworkError error)
    {
        // The first ending wins: a late error may neither replace it nor emit a second signal.
        if (m_ended) {
            return;
        }
        setError(error, QString());
        emit errorOccurred(error);
        end();
    }

    void end()
    {
        if (m_ended) {
            return;
        }
        // Both marks are set before the signal, so a slot sees a finished reply and an abort
        // called from it does nothing.
        m_ended = true;
        setFinished(true);
        emit finished();
    }

    QByteArray m_body;
    qint64 m_read = 0;
    bool m_ended = false;
};

}  // namespace

std::optional<QByteArray> ReliabilityNetwork::Recorded::header(const QByteArray& name) const
{
    // With a repeated name, the first one in recorded order is returned.
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            return value;
        }
    }
    return std::nullopt;
}

ReliabilityNetwork::ReliabilityNetwork(QObject* parent)
    : QNetworkAccessManager(parent)
{}

void ReliabilityNetwork::setReply(Reply reply)
{
    const QMutexLocker lock(&m_mutex);
    m_reply = std::move(reply);
}

void ReliabilityNetwork::setResponses(std::map<QString, Reply> responses)
{
    const QMutexLocker lock(&m_mutex);
    m_responses = std::move(responses);
}

void ReliabilityNetwork::setBeforeReply(std::function<void()> hook)
{
    // Not under the mutex, so set it on the thread that delivers the replies.
    m_beforeReply = std::move(hook);
}

std::vector<ReliabilityNetwork::Recorded> ReliabilityNetwork::recorded() const
{
    const QMutexLocker lock(&m_mutex);
    // Returns a copy made under the lock, which the caller can walk through while further requests
    // are recorded.
    return m_recorded;
}

void ReliabilityNetwork::clearRecorded()
{
    const QMutexLocker lock(&m_mutex);
    m_recorded.clear();
}

ReliabilityNetwork::Reply ReliabilityNetwork::chooseLocked(const QUrl& url) const
{
    const QString path = url.path();
    // The question mark is added even when the address has no query: "/hook" is looked up as
    // "/hook?" first, then as "/hook". The more exact entry therefore wins over the one for the
    // bare path.
    if (const auto found = m_responses.find(path + QLatin1Char('?') + url.query());
        found != m_responses.end()) {
        return found->second;
    }
    if (const auto found = m_responses.find(path); found != m_responses.end()) {
        return found->second;
    }
    return m_reply;
}

QNetworkReply* ReliabilityNetwork::createRequest(Operation operation,
                                                 const QNetworkRequest& request,
                                                 QIODevice* outgoingData)
{
    // The base class is never asked: it would open a connection.
    Recorded seen;
    seen.method = verbOf(operation, request);
    seen.url = request.url();
    for (const QByteArray& name : request.rawHeaderList()) {
        seen.headers.emplace_back(name, request.rawHeader(name));
    }
    if (outgoingData) {
        seen.body = outgoingData->readAll();
    }
    seen.transferTimeout = request.transferTimeout();

    Reply reply;
    {
        const QMutexLocker lock(&m_mutex);
        m_recorded.push_back(std::move(seen));
        // The answer is fixed when the request arrives. A `setReply` made between this point and
        // the delivery counts for later requests only.
        reply = chooseLocked(request.url());
    }
    // The manager is the parent, so a reply the caller never deletes goes away with it.
    auto* answer = new CannedNetworkReply(operation, request, this);
    // Never within this call: the caller connects to the reply once it has it.
    QTimer::singleShot(0, answer, [this, answer, reply = std::move(reply)] {
        // Runs a copy, because a hook may replace or clear `m_beforeReply` and would otherwise
        // destroy the function while it is running.
        if (const std::function<void()> hook = m_beforeReply) {
            hook();
        }
        answer->deliver(reply);
    });
    return answer;
}
