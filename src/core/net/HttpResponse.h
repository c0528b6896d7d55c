#pragma once

#include <optional>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QUrl>

#include "core/Result.h"
#include "core/net/HttpRequest.h"

/// The server's answer, whatever its status: an error status is an answer too.
struct HttpResponse
{
    int status = 0;
    std::vector<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;

    /// The value of the first header of that name (names compare without regard to case).
    std::optional<QByteArray> header(const QByteArray& name) const;
};

enum class HttpError
{
    /// Not sent: an origin other than http or https, a path that does not begin with "/", or a header name or
    /// value that could split the request.
    invalidRequest,
    /// No whole answer in time; the transfer was stopped.
    timedOut,
    /// A redirect that is not followed (too many, or one that would carry a body to another server).
    redirectRefused,
    /// No connection, TLS failure or any other transport error.
    failed,
    /// The reply's body is longer than the request's `maxReplyBytes`; its download was stopped.
    tooLarge,
};

using HttpReply = Result<HttpResponse, HttpError>;

namespace Http {

/// The address `request` goes to on `origin` (scheme, host and port; any path of `origin` is dropped): its
/// path percent-encoded, then its query items or its encoded query; nothing when it may not be sent: not http
/// or https, no host, a path not beginning with "/", a header name that is not a token or a value holding a
/// line break or NUL.
[[nodiscard]] std::optional<QUrl> address(const QUrl& origin, const HttpRequest& request);

/// Whether a header can be sent as it is: a token name, a value without line breaks or NUL.
[[nodiscard]] bool isSafeHeader(const QByteArray& name, const QByteArray& value);

/// Whether the headers carry a credential (a bearer key, an API key, a cookie): such a request goes only to
/// the server its caller named.
[[nodiscard]] bool carriesCredentials(const std::vector<std::pair<QByteArray, QByteArray>>& headers);

/// Whether a redirect from `from` to `to` stays with the same server (scheme, host and port) so that the
/// request's headers and body may follow it.
[[nodiscard]] bool isSameOrigin(const QUrl& from, const QUrl& to);

/// The scheme, host and port of an http or https address the user gave (a service's base address, a tile
/// address); nothing for any other address or one without a host.
[[nodiscard]] std::optional<QUrl> webOrigin(const QUrl& address);

/// The method's name on the wire.
QByteArray verb(HttpRequest::Method method);

}  // namespace Http
