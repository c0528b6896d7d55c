#include "core/net/HttpRequest.h"

QByteArray HttpRequest::header(const QByteArray& name) const
{
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            return value;
        }
    }
    return {};
}

Result<void, HttpRequest::Failure> HttpRequest::addHeader(const QByteArray& name, const QString& value)
{
    const QByteArray bytes = value.toUtf8();
    if (bytes.contains('\r') || bytes.contains('\n')) {
        return make_unexpected(Failure::unsafeHeader);
    }
    headers.emplace_back(name, bytes);
    return {};
}

QByteArray HttpRequest::queryValue(const QString& value)
{
    // The characters a query value may hold as they are, less the ones that separate items or end the query.
    return value.toUtf8().toPercentEncoding(QByteArrayLiteral("!$'()*,;:@/?"));
}
