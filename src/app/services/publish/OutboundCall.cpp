/*
 * Bounds an HTTP call by a deadline and makes sure its caller hears one answer, the reply or the
 * timeout, whichever comes first. Both paths share `pending`, and a helper object under `context`
 * carries the timer and the request, so deleting the context ends both without an answer.
 */
#include "app/services/publish/OutboundCall.h"

#include <chrono>
#include <memory>
#include <utility>

#include "core/ports/HttpClient.h"
#include "platform/Clock.h"

namespace OutboundCall {

std::optional<QString> sendableKey(const QString& key)
{
    const QString trimmed = key.trimmed();
    // Line breaks at the ends are trimmed away, so "ab\n" becomes "ab", but "a\nb" is refused.
    if (trimmed.isEmpty() || trimmed.contains(QLatin1Char('\r')) || trimmed.contains(QLatin1Char('\n'))) {
        return std::nullopt;
    }
    return trimmed;
}

void send(const OutboundLink& link,
          const QUrl& origin,
          const HttpRequest& request,
          QObject* context,
          std::function<void(HttpReply)> done)
{
    // One object per call: deleting it silences whichever of the reply and the deadline comes second.
    auto* call = new QObject(context);
    auto pending = std::make_shared<std::function<void(HttpReply)>>(std::move(done));
    auto finish = [call, pending](HttpReply reply) {
        if (!*pending) {
            return;
        }
        // Emptied before the call, so that a second answer arriving while the callback runs is
        // ignored.
        const std::function<void(HttpReply)> callback = std::exchange(*pending, nullptr);
        call->deleteLater();
        callback(std::move(reply));
    };
    link.clock->singleShot(std::chrono::seconds(request.timeoutSeconds), call, [finish] {
        finish(make_unexpected(HttpError::timedOut));
    });
    link.client->send(origin, request, call, finish);
}

bool isSuccess(const HttpReply& reply)
{
    return reply.has_value() && reply->status >= 200 && reply->status <= 299;
}

}  // namespace OutboundCall
