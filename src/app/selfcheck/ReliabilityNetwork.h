#pragma once

#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QString>
#include <QUrl>

/// The self-check's network: every request made through it is recorded and answered from canned replies,
/// and none ever leaves the process. Handed to the program's HTTP client in place of the real manager, so
/// that the services under check run their own request and reply code unchanged.
class ReliabilityNetwork final : public QNetworkAccessManager
{
    Q_OBJECT

public:
    /// One canned answer.
    struct Reply
    {
        enum class Kind
        {
            /// An HTTP response with `status` and `body`.
            status,
            /// The connection drops at once.
            lost,
            /// The transfer times out at once.
            timedOut,
            /// The connection drops after `delayedLossMilliseconds`, so that another call can start first.
            delayedLost,
        };

        Kind kind = Kind::lost;
        int status = 0;
        QByteArray body;

        static Reply withStatus(int status, QByteArray body = {})
        {
            return Reply{Kind::status, status, std::move(body)};
        }

        static Reply of(Kind kind) { return Reply{kind, 0, {}}; }
    };

    /// A request as it reached the network.
    struct Recorded
    {
        QByteArray method;
        QUrl url;
        std::vector<std::pair<QByteArray, QByteArray>> headers;
        QByteArray body;
        /// The transfer time-out the request carried, in milliseconds.
        int transferTimeout = 0;

        /// The value of header `name` (compared without case); nothing when the request has none.
        std::optional<QByteArray> header(const QByteArray& name) const;
    };

    static constexpr int delayedLossMilliseconds = 200;

    explicit ReliabilityNetwork(QObject* parent = nullptr);

    /// The answer when no registered one matches.
    void setReply(Reply reply);
    /// Answers by address: "<path>?<query>" first, then "<path>" alone.
    void setResponses(std::map<QString, Reply> responses);
    /// Runs once per reply, on this object's thread, after the request is recorded and before its answer is
    /// delivered. A hook that must run once removes itself.
    void setBeforeReply(std::function<void()> hook);

    std::vector<Recorded> recorded() const;
    void clearRecorded();

protected:
    QNetworkReply*
    createRequest(Operation operation, const QNetworkRequest& request, QIODevice* outgoingData) override;

private:
    /// The reply for `url`: by path and query, by path, else the default one. Called under the lock.
    Reply chooseLocked(const QUrl& url) const;

    // Guards what requests touch as they arrive: the record and the choice of reply.
    mutable QMutex m_mutex;
    Reply m_reply;
    std::map<QString, Reply> m_responses;
    std::vector<Recorded> m_recorded;
    std::function<void()> m_beforeReply;
};
