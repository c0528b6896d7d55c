/*
 * Reduces user text to a Things id in two stages: identifier takes the id out of a link through
 * linkedID or keeps bare text as it is, then acceptable applies the same checks to both.
 */
#include "core/connections/ThingsDestinationInput.h"

#include <QUrl>
#include <QUrlQuery>

using namespace Qt::StringLiterals;

namespace ThingsDestinationInput {
namespace {

constexpr qsizetype maximumBytes = 256;

bool acceptable(const QString& candidate)
{
    if (candidate.isEmpty() || candidate.toUtf8().size() > maximumBytes) {
        return false;
    }
    static constexpr const char16_t* reserved[] = {
        u"inbox", u"today", u"upcoming", u"anytime", u"someday", u"logbook", u"trash"};
    // Compared in lower case, so "Inbox" and "INBOX" are both refused; the candidate itself keeps
    // its case.
    const QString lower = candidate.toLower();
    for (const char16_t* name : reserved) {
        if (lower == QStringView(name)) {
            return false;
        }
    }
    for (const QChar c : candidate) {
        const char16_t unit = c.unicode();
        const bool allowed = (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z')
                             || (unit >= u'0' && unit <= u'9') || unit == u'-' || unit == u'_';
        if (!allowed) {
            return false;
        }
    }
    return true;
}

std::optional<QString> linkedID(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().toLower() != u"things"_s || !url.host().isEmpty()
        || url.path() != u"/show"_s || url.hasFragment()) {
        return std::nullopt;
    }
    // Percent escapes are decoded here, so the character check sees the real id. A second query
    // item refuses the whole link.
    const QList<std::pair<QString, QString>> items = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
    if (items.size() != 1 || items.front().first != u"id"_s) {
        return std::nullopt;
    }
    return items.front().second;
}

}  // namespace

std::optional<QString> identifier(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        // An empty string is a valid answer, distinct from the nullopt that reports unusable
        // input.
        return QString();
    }
    // A colon is not allowed in an id, so its presence safely marks the text as a link.
    std::optional<QString> candidate = trimmed.contains(u':') ? linkedID(trimmed) : trimmed;
    if (!candidate || !acceptable(*candidate)) {
        return std::nullopt;
    }
    return candidate;
}

}  // namespace ThingsDestinationInput
