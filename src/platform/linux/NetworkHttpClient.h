#pragma once

#include <memory>

#include <QDeadlineTimer>
#include <QNetworkAccessManager>

#include "core/ports/HttpClient.h"

/// The HTTP facility over one `QNetworkAccessManager`. Redirects are followed here, not by Qt, so that the
/// request's headers and body reach only the server they were meant for: a request carrying a key is never
/// redirected to another server at all, since that server's answer would stand for the one asked. No cookies
/// are kept and no cache is read: every call reaches the server and carries only what the caller gave. A
/// call's transfer stops at its deadline, once its body outgrows the request's limit, and as soon as the
/// caller's context is destroyed.
class NetworkHttpClient final : public HttpClient
{
public:
    /// One request on the wire: the caller's, or the next hop of a redirect.
    struct Hop
    {
        QByteArray method;
        QUrl url;
        std::vector<std::pair<QByteArray, QByteArray>> headers;
        QByteArray body;
        int timeoutSeconds = 0;
        qint64 maxReplyBytes = 0;
    };

    /// Over `manager` when one is given (the self-check's fake network), else over a manager of its own.
    explicit NetworkHttpClient(std::unique_ptr<QNetworkAccessManager> manager = nullptr);

    void send(const QUrl& origin,
              const HttpRequest& request,
              QObject* context,
              std::function<void(HttpReply)> done) override;

    /// Redirects followed for one call before it fails with `HttpError::redirectRefused`.
    static constexpr int maxRedirects = 10;

private:
    void start(Hop hop,
               int redirects,
               QDeadlineTimer deadline,
               QObject* context,
               std::function<void(HttpReply)> done);

    std::unique_ptr<QNetworkAccessManager> m_manager;
};
