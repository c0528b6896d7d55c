#pragma once

#include <functional>
#include <optional>

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

#include "core/net/HttpRequest.h"
#include "core/net/HttpResponse.h"

class Clock;
class HttpClient;

/// How the outbound services reach a server: the HTTP facility, the base address their caller gives, and the
/// clock that bounds each call.
struct OutboundLink
{
    HttpClient* client = nullptr;
    /// Scheme, host and port; the services append their paths.
    QUrl origin;
    Clock* clock = nullptr;
};

namespace OutboundCall {

/// The key as it may be sent: trimmed of white space and line breaks; nothing when that leaves it empty or
/// it still holds a line break (sent, it would split the request's head).
std::optional<QString> sendableKey(const QString& key);

/// Sends `request` through `link` and calls `done` once, on this thread, unless `context` goes first. A
/// reply that has not come `request.timeoutSeconds` after the start is answered `HttpError::timedOut`, so
/// that a server trickling its answer cannot hold a call open beyond its time.
void send(const OutboundLink& link,
          const QUrl& origin,
          const HttpRequest& request,
          QObject* context,
          std::function<void(HttpReply)> done);

/// True for a reply with a status from 200 to 299.
bool isSuccess(const HttpReply& reply);

}  // namespace OutboundCall
