/*
 * Turns the text of one address into an AddressRequest without acting on it. The host is cut from
 * the raw text and looked up in a table to pick the kind, and the kind then decides which parts of
 * the path and query are read. Fields that a kind does not use keep their defaults. The step
 * number stays text here, since its range depends on a list known to the caller, who passes both
 * to stepIndex.
 */
#include "app/shell/Address.h"

#include <array>
#include <utility>

#include <QUrl>
#include <QUrlQuery>

#include "app/shell/ShellLog.h"

namespace {

const QString scheme = QStringLiteral("zelmar");

// A kind missing from this table cannot be reached from an address: parse treats its host as
// unknown.
constexpr std::array<std::pair<AddressRequest::Kind, const char*>, 6> hosts = {{
    {AddressRequest::Kind::done, "done"},
    {AddressRequest::Kind::essai, "essai"},
    {AddressRequest::Kind::essaiBlocage, "essai-blocage"},
    {AddressRequest::Kind::finEssai, "fin-essai"},
    {AddressRequest::Kind::apercu, "apercu"},
    {AddressRequest::Kind::ouvrir, "ouvrir"},
}};

// QUrl folds the scheme and the host to lower case; both must match exactly, so they are read from the
// text itself.
std::optional<QString> rawHost(const QString& address)
{
    const QString prefix = scheme + QStringLiteral("://");
    if (!address.startsWith(prefix)) {
        return std::nullopt;
    }
    const qsizetype start = prefix.size();
    qsizetype end = start;
    while (end < address.size() && address[end] != QLatin1Char('/') && address[end] != QLatin1Char('?')
           && address[end] != QLatin1Char('#')) {
        ++end;
    }
    return address.mid(start, end - start);
}

std::optional<QString> firstValue(const QUrlQuery& query, std::initializer_list<QStringView> names)
{
    // Items are tried in the order of the query, not of `names`. The first match ends the search
    // even when it is empty, so "?cle=&key=abc" gives nothing.
    for (const auto& [name, value] : query.queryItems(QUrl::FullyDecoded)) {
        for (const QStringView wanted : names) {
            if (name == wanted) {
                return value.isEmpty() ? std::nullopt : std::optional<QString>(value);
            }
        }
    }
    return std::nullopt;
}

QString lastComponent(const QUrl& url)
{
    // Decoding comes before the split, so an encoded slash separates too: both "/a/b/" and
    // "/a%2Fb" give "b".
    const QStringList parts = url.path(QUrl::FullyDecoded).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return parts.isEmpty() ? QString() : parts.last();
}

}  // namespace

namespace Address {

std::optional<AddressRequest> parse(const QString& address)
{
    const QUrl url(address, QUrl::StrictMode);
    const std::optional<QString> host = rawHost(address);
    if (!host || host->isEmpty() || !url.isValid()) {
        qCInfo(shellLog) << "Ignored an address: not a zelmar address with a host";
        return std::nullopt;
    }
    std::optional<AddressRequest::Kind> kind;
    for (const auto& [candidate, name] : hosts) {
        if (*host == QLatin1String(name)) {
            kind = candidate;
        }
    }
    if (!kind) {
        qCInfo(shellLog) << "Ignored a zelmar address with an unknown host";
        return std::nullopt;
    }
    AddressRequest request;
    request.kind = *kind;
    const QUrlQuery query(url);
    switch (*kind) {
    case AddressRequest::Kind::done:
        request.key = firstValue(query, {u"cle", u"key"});
        break;
    case AddressRequest::Kind::apercu:
        request.lastComponent = lastComponent(url);
        break;
    case AddressRequest::Kind::ouvrir:
        request.lastComponent = lastComponent(url);
        request.etape = firstValue(query, {u"etape"});
        request.icone = firstValue(query, {u"icone"});
        break;
    case AddressRequest::Kind::essai:
    case AddressRequest::Kind::essaiBlocage:
    case AddressRequest::Kind::finEssai:
        break;
    }
    return request;
}

std::optional<std::size_t> stepIndex(const std::optional<QString>& text, std::size_t count)
{
    if (!text) {
        return std::nullopt;
    }
    bool ok = false;
    const qlonglong number = text->toLongLong(&ok);
    // The test for less than 1 must come before the cast, which would turn a negative number into
    // a huge unsigned one. With a count of 3, "3" gives index 2, while "0" and "4" give nothing; a
    // count of 0 refuses every number.
    if (!ok || number < 1 || static_cast<std::size_t>(number) > count) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(number - 1);
}

}  // namespace Address
