/*
 * Builds the request for a day's summary, reads the summary line from the reply, and decides which
 * ritual steps it belongs beside.
 */
#include "core/connections/LifeOSDayLine.h"

#include <QJsonDocument>

#include "core/text/Graphemes.h"

using namespace Qt::StringLiterals;

namespace LifeOSDayLine {

std::optional<HttpRequest> request(const QString& day, const QString& key)
{
    if (key.isEmpty()) {
        return std::nullopt;
    }
    HttpRequest request;
    request.method = HttpRequest::Method::get;
    request.path = u"/api/v1/activity/journee"_s;
    request.query = {{u"jour"_s, day}};
    request.timeoutSeconds = 8;
    // A header that is refused cancels the whole request, so it is not sent without its key.
    if (!request.addHeader("Authorization", u"Bearer "_s + key)) {
        return std::nullopt;
    }
    return request;
}

std::optional<QString> line(const QByteArray& data)
{
    // Bytes that are not a JSON object give an empty object here, and its missing value then fails
    // the string test below.
    const QJsonValue value = QJsonDocument::fromJson(data).object().value(u"ligne"_s);
    if (!value.isString()) {
        return std::nullopt;
    }
    const QString text = value.toString().trimmed();
    if (text.isEmpty()) {
        return std::nullopt;
    }
    return Graphemes::prefix(text, 300);
}

bool concerns(const QString& stepTitle, StepKind kind)
{
    if (kind != StepKind::write) {
        return false;
    }
    // Lowering the title first lets "Bilan du soir" match "bilan".
    const QString title = stepTitle.toLower();
    return title.contains(u"bilan"_s) || title.contains(u"review"_s) || title.contains(u"balance"_s);
}

}  // namespace LifeOSDayLine
