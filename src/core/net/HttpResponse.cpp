/*
 * Builds the one URL a request may be sent to and answers a client's questions about headers,
 * redirects and method names. `address` is the gate: it checks the origin, the path and each
 * header through `isSafeHeader`, joins the parts as encoded bytes and parses the result strictly,
 * so a failure at any step yields nothing. `isSameOrigin` and `carriesCredentials` give the facts
 * needed to decide on a redirect. The functions share no state.
 */
#include "core/net/HttpResponse.h"

#include <algorithm>

namespace {

// Plain ASCII ranges, so the locale plays no part and the bytes of a non-ASCII letter are refused.
bool isTokenChar(char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
        return true;
    }
    return QByteArrayView("!#$%&'*+-.^_`|~").contains(c);
}

int effectivePort(const QUrl& url)
{
    return url.port(url.scheme() == QLatin1String("https") ? 443 : 80);
}

}  // namespace

// Unlike `HttpRequest::header`, this tells a missing header (nothing) from one with an empty value
// (an empty array).
std::optional<QByteArray> HttpResponse::header(const QByteArray& name) const
{
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            return value;
        }
    }
    return std::nullopt;
}

namespace Http {

bool isSafeHeader(const QByteArray& name, const QByteArray& value)
{
    // `all_of` is true for an empty range, so the empty name needs its own test.
    if (name.isEmpty() || !std::all_of(name.begin(), name.end(), isTokenChar)) {
        return false;
    }
    return !value.contains('\r') && !value.contains('\n') && !value.contains('\0');
}

std::optional<QUrl> address(const QUrl& origin, const HttpRequest& request)
{
    const QString scheme = origin.scheme();
    if (!origin.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        || origin.host().isEmpty() || !request.path.startsWith(QLatin1Char('/'))) {
        return std::nullopt;
    }
    for (const auto& [name, value] : request.headers) {
        if (!isSafeHeader(name, value)) {
            return std::nullopt;
        }
    }
    QByteArray encoded =
        origin.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo)
            .toEncoded();
    // "?", "#" and "%" are not in the kept set, so a path cannot start a query or fragment, and
    // one that is already encoded is encoded again ("%20" becomes "%2520").
    encoded += QUrl::toPercentEncoding(request.path, QByteArrayLiteral("/!$&'()*+,;=:@"));
    for (std::size_t i = 0; i < request.query.size(); ++i) {
        encoded += (i == 0 ? '?' : '&');
        encoded += HttpRequest::queryValue(request.query[i].first) + '='
                   + HttpRequest::queryValue(request.query[i].second);
    }
    if (request.query.empty() && !request.encodedQuery.isEmpty()) {
        // A "#" would end the query early and leave the rest unsent; strict parsing below refuses the rest.
        if (request.encodedQuery.contains('#')) {
            return std::nullopt;
        }
        encoded += '?' + request.encodedQuery;
    }
    // Strict parsing refuses a malformed address, where the tolerant mode would repair it into
    // something the caller did not ask for.
    const QUrl url = QUrl::fromEncoded(encoded, QUrl::StrictMode);
    if (!url.isValid()) {
        return std::nullopt;
    }
    return url;
}

bool carriesCredentials(const std::vector<std::pair<QByteArray, QByteArray>>& headers)
{
    for (const auto& [name, value] : headers) {
        for (const char* credential : {"authorization", "proxy-authorization", "x-api-key", "cookie"}) {
            if (name.compare(credential, Qt::CaseInsensitive) == 0) {
                return true;
            }
        }
    }
    return false;
}

bool isSameOrigin(const QUrl& from, const QUrl& to)
{
    // A change from http to https on the same host is already another origin.
    return from.scheme() == to.scheme() && from.host().compare(to.host(), Qt::CaseInsensitive) == 0
           && effectivePort(from) == effectivePort(to);
}

std::optional<QUrl> webOrigin(const QUrl& address)
{
    const QString scheme = address.scheme();
    if (!address.isValid() || address.host().isEmpty()
        || (scheme != QLatin1StringView("https") && scheme != QLatin1StringView("http"))) {
        return std::nullopt;
    }
    return address.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment
                            | QUrl::RemoveUserInfo);
}

QByteArray verb(HttpRequest::Method method)
{
    switch (method) {
    case HttpRequest::Method::get:
        return QByteArrayLiteral("GET");
    case HttpRequest::Method::post:
        return QByteArrayLiteral("POST");
    case HttpRequest::Method::head:
        return QByteArrayLiteral("HEAD");
    }
    return QByteArrayLiteral("GET");
}

}  // namespace Http
