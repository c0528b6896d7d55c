/*
 * Turns one `send` into a chain of `start` calls, one per hop, and answers the caller once, or not
 * at all when the context is gone. `send` builds the first hop and a deadline that later hops
 * share. `start` puts a hop on the wire, arms the handlers that may abort it, and lets its
 * `finished` handler choose between an error, a further hop from `redirected` and a response. The
 * handlers share `stopped`, which names the cause of an abort. An error status such as 404 is
 * returned as an ordinary response.
 */
#include "platform/linux/NetworkHttpClient.h"

#include <algorithm>
#include <memory>
#include <optional>

#include <QDeadlineTimer>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

namespace {

bool isRedirect(int status)
{
    // Other 3xx statuses, such as 304, go to the caller as they came.
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

QNetworkRequest toQt(const NetworkHttpClient::Hop& request)
{
    QNetworkRequest qt(request.url);
    // If Qt followed redirects itself, `start` would not see the 3xx reply and `redirected` could
    // not refuse the hop.
    qt.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    qt.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    qt.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    qt.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    qt.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    // Qt counts in milliseconds, so 30 becomes 30000. Zero switches this check off, but the
    // deadline in `start` has then already expired.
    qt.setTransferTimeout(request.timeoutSeconds * 1000);
    for (const auto& [name, value] : request.headers) {
        qt.setRawHeader(name, value);
    }
    return qt;
}

HttpError errorOf(QNetworkReply::NetworkError error)
{
    // Qt reports its own transfer timeout as a cancelled operation. The aborts made in `start` do
    // not get this far: `finished` handles a vanished context and `stopped` first.
    switch (error) {
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:
        return HttpError::timedOut;
    default:
        return HttpError::failed;
    }
}

/// The request for the next hop of a redirect, or nothing when it must not be followed.
std::optional<NetworkHttpClient::Hop>
redirected(const NetworkHttpClient::Hop& current, int status, const QUrl& target)
{
    const QString scheme = target.scheme();
    if (!target.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        || target.host().isEmpty()) {
        return std::nullopt;
    }
    NetworkHttpClient::Hop next = current;
    next.url = target;
    // A 302 turns POST into GET but leaves PUT as it is; a 303 turns everything except HEAD into
    // GET; 307 and 308 keep method and body.
    const bool becomesGet = (status == 303 && current.method != "HEAD")
                            || ((status == 301 || status == 302) && current.method == "POST");
    if (becomesGet) {
        next.method = "GET";
        next.body.clear();
    }
    // Tested after the body may have been cleared: a POST without credentials can follow a 303 to
    // another server as a GET, while a 307 still holds its body and is refused.
    if (!Http::isSameOrigin(current.url, target)) {
        // Keys and bodies are for the server the caller named; elsewhere only the bare request goes.
        if (!next.body.isEmpty() || Http::carriesCredentials(current.headers)) {
            return std::nullopt;
        }
        // `next` is the basis of any later hop, so these headers do not come back even if the
        // chain returns to the first server.
        next.headers.clear();
    }
    return next;
}

}  // namespace

NetworkHttpClient::NetworkHttpClient(std::unique_ptr<QNetworkAccessManager> manager)
    : m_manager(manager ? std::move(manager) : std::make_unique<QNetworkAccessManager>())
{
    m_manager->setCookieJar(nullptr);
}

void NetworkHttpClient::send(const QUrl& origin,
                             const HttpRequest& request,
                             QObject* context,
                             std::function<void(HttpReply)> done)
{
    const std::optional<QUrl> address = Http::address(origin, request);
    if (!address) {
        // Answered later all the same, as every other outcome, so callers have one path.
        QTimer::singleShot(
            0, context, [done = std::move(done)] { done(make_unexpected(HttpError::invalidRequest)); });
        return;
    }
    // The deadline is made once and handed from hop to hop, so redirects do not extend it: with 30
    // seconds allowed and 12 spent on the first hop, the second has 18.
    start(Hop{Http::verb(request.method),
              *address,
              request.headers,
              request.body,
              request.timeoutSeconds,
              request.maxReplyBytes},
          0,
          QDeadlineTimer(std::chrono::seconds(std::max(request.timeoutSeconds, 0))),
          context,
          std::move(done));
}

void NetworkHttpClient::start(Hop request,
                              int redirects,
                              QDeadlineTimer deadline,
                              QObject* context,
                              std::function<void(HttpReply)> done)
{
    const QNetworkRequest qt = toQt(request);
    QNetworkReply* reply = request.method == "HEAD"
                               ? m_manager->head(qt)
                               : m_manager->sendCustomRequest(qt, request.method, request.body);
    QPointer<QObject> guard(context);
    // Why the transfer was stopped before its end, if it was.
    auto stopped = std::make_shared<std::optional<HttpError>>();
    // The reason is stored before the abort because `abort` emits `finished` at once, and that
    // handler reads it.
    const auto stop = [reply, stopped](HttpError why) {
        *stopped = why;
        reply->abort();
    };
    // Whoever waits for the answer is gone: nothing more is downloaded for it.
    QObject::connect(context, &QObject::destroyed, reply, [reply] { reply->abort(); });
    // The call's deadline stops the transfer itself; Qt's own timeout only notices a silent server.
    auto* deadlineTimer = new QTimer(reply);
    deadlineTimer->setSingleShot(true);
    QObject::connect(deadlineTimer, &QTimer::timeout, reply, [stop] { stop(HttpError::timedOut); });
    // A deadline already past gives 0, which fires on the next turn of the event loop instead of
    // passing a negative interval.
    deadlineTimer->start(std::max<qint64>(deadline.remainingTime(), 0));
    // A body over the caller's limit stops the download there rather than at its end.
    const qint64 limit = request.maxReplyBytes;
    // Stops early when the server announces its length: with a limit of 1000, 1001 is refused and
    // 1000 goes on.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, stop, limit] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > limit) {
            stop(HttpError::tooLarge);
        }
    });
    // Covers a body whose length was not announced, or was announced too small.
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [stop, limit](qint64 got) {
        if (got > limit) {
            stop(HttpError::tooLarge);
        }
    });
    QObject::connect(reply,
                     &QNetworkReply::finished,
                     reply,
                     [this,
                      reply,
                      guard,
                      stopped,
                      deadline,
                      request = std::move(request),
                      redirects,
                      done = std::move(done)]() mutable {
                         // Deferred because this code runs inside a signal of the reply, which
                         // also owns the running handler.
                         reply->deleteLater();
                         if (guard.isNull()) {
                             return;
                         }
                         // Comes before the status check: a transfer cut off after its headers has
                         // a valid status but must not pass for an answer.
                         if (*stopped) {
                             done(make_unexpected(**stopped));
                             return;
                         }
                         const QVariant statusValue =
                             reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
                         // A connection lost in the middle of the body leaves a status but no whole answer.
                         const bool transportFailed =
                             reply->error() > QNetworkReply::NoError
                             && reply->error() < QNetworkReply::ProxyConnectionRefusedError;
                         if (!statusValue.isValid() || transportFailed) {
                             done(make_unexpected(errorOf(reply->error())));
                             return;
                         }
                         const int status = statusValue.toInt();
                         const QByteArray location = reply->rawHeader("Location");
                         // A redirect status without a Location is returned as a plain response.
                         if (isRedirect(status) && !location.isEmpty()) {
                             // Location may be relative: `b` received from `/maps/a` leads to
                             // `/maps/b`.
                             const QUrl target = request.url.resolved(QUrl::fromEncoded(location));
                             const auto next = redirected(request, status, target);
                             // `redirects` counts the hops already followed, so ten are followed
                             // and the eleventh redirect is refused.
                             if (!next || redirects >= maxRedirects) {
                                 done(make_unexpected(HttpError::redirectRefused));
                                 return;
                             }
                             start(*next, redirects + 1, deadline, guard.data(), std::move(done));
                             return;
                         }
                         HttpResponse response;
                         response.status = status;
                         for (const auto& [name, value] : reply->rawHeaderPairs()) {
                             response.headers.emplace_back(name, value);
                         }
                         response.body = reply->readAll();
                         // Measures the body itself, where the handlers above went by the
                         // announced length and the progress signals.
                         if (response.body.size() > request.maxReplyBytes) {
                             done(make_unexpected(HttpError::tooLarge));
                             return;
                         }
                         done(std::move(response));
                     });
}
