#pragma once

#include <utility>
#include <vector>

#include <QByteArray>
#include <QString>

#include "core/Result.h"

/// One web request as the core builds it: the sending client adds the service's origin and sends it
/// unchanged.
struct HttpRequest
{
    enum class Method
    {
        get,
        post,
        /// The head of the answer only (a server's date, a presence check).
        head,
    };

    /// Why a request was not built.
    enum class Failure
    {
        /// A header value holds a line break: sent, it would add headers or end the head of the request.
        unsafeHeader,
    };

    Method method = Method::get;
    /// Path on the service's origin, beginning with "/".
    QString path;
    /// Query items in order, not yet percent-encoded.
    std::vector<std::pair<QString, QString>> query;
    /// A query already percent-encoded, sent as it stands when `query` is empty: the query of an address the
    /// user typed whole, kept byte for byte.
    QByteArray encodedQuery;
    /// Header names and values, in order.
    std::vector<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;
    /// The whole call, its reply and any redirects included, ends within this time: the transfer is then
    /// stopped, however steadily the server trickles its answer.
    int timeoutSeconds = 60;
    /// The largest reply body a request accepts unless it asks for more.
    static constexpr qint64 defaultMaxReplyBytes = 4 * 1024 * 1024;
    /// The largest reply body accepted: a longer one is abandoned while it arrives. Every request has one;
    /// raise it only for a service whose answers are larger.
    qint64 maxReplyBytes = defaultMaxReplyBytes;

    bool operator==(const HttpRequest&) const = default;

    /// The value of header `name` (compared without regard to case), or an empty array.
    QByteArray header(const QByteArray& name) const;

    /// Adds a header; `unsafeHeader` when the value holds a carriage return or a line feed.
    [[nodiscard]] Result<void, Failure> addHeader(const QByteArray& name, const QString& value);

    /// `value` encoded as a URL query value: letters, digits and "-._~!$'()*,;:@/?" stay, every other byte of
    /// its UTF-8 form (among them "&", "=", "#" and "+") becomes "%" and two upper-case hexadecimal digits.
    static QByteArray queryValue(const QString& value);
};
