/*
 * Builds the search and reverse requests and reads their JSON replies, leaving the sending to the
 * caller. `split` cuts a service address into an origin and a base path in the form that `base`
 * expects in front of "/search" or "/reverse". Both builders start from `base`, then set their
 * query, then add the language. The parsers return nothing for a reply of the wrong shape, which
 * differs from a search that found no places.
 */
#include "core/geo/Geocoding.h"

#include <limits>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include "core/net/HttpResponse.h"

namespace Geocoding {

namespace {

constexpr int replyTimeoutSeconds = 15;
// A search of five places and a reverse reply are a few kilobytes.
constexpr qint64 maxReplyBytes = 256 * 1024;

HttpRequest base(const Service& service, const QString& path)
{
    HttpRequest request;
    request.path = service.basePath + path;
    request.timeoutSeconds = replyTimeoutSeconds;
    request.maxReplyBytes = maxReplyBytes;
    // The result is dropped here because name and value are fixed; the user agent comes from the
    // caller, so its result is checked below.
    static_cast<void>(request.addHeader("Accept", QStringLiteral("application/json")));
    // The public servers ask every program to name itself; a name that would split the request falls back
    // to the bare program name.
    if (!request.addHeader("User-Agent", service.userAgent)) {
        static_cast<void>(request.addHeader("User-Agent", QStringLiteral("Zelmar")));
    }
    return request;
}

// Appends to the query, so it must run after the builder has assigned its own list, which would
// overwrite it. An empty language leaves the parameter out.
void addLanguage(HttpRequest& request, const Service& service)
{
    if (!service.language.isEmpty()) {
        request.query.emplace_back(QStringLiteral("accept-language"), service.language);
    }
}

/// A number written as a JSON number or as text (the service writes coordinates as text).
double number(const QJsonValue& value)
{
    if (value.isDouble()) {
        return value.toDouble();
    }
    bool ok = false;
    const double parsed = value.toString().toDouble(&ok);
    // NaN marks an unreadable number, which `Coordinate::isValid` then rejects. A fallback of 0
    // would pass for a real place on the equator or the prime meridian.
    return ok ? parsed : std::numeric_limits<double>::quiet_NaN();
}

// A missing key and a value that is not text, such as a number, both come out as an empty string.
QString text(const QJsonObject& object, const char* key)
{
    return object.value(QLatin1StringView(key)).toString().trimmed();
}

/// The first of `keys` that `object` holds as non-empty text.
QString firstOf(const QJsonObject& object, std::initializer_list<const char*> keys)
{
    // The order of `keys` is the order of preference, and a key holding only white space is passed
    // over.
    for (const char* key : keys) {
        const QString value = text(object, key);
        if (!value.isEmpty()) {
            return value;
        }
    }
    return {};
}

}  // namespace

std::optional<std::pair<QUrl, QString>> split(const QUrl& address)
{
    const std::optional<QUrl> origin = Http::webOrigin(address);
    if (!origin) {
        return std::nullopt;
    }
    QString path = address.path();
    // The request paths begin with a slash, so a trailing one here would double it: "/geo/"
    // becomes "/geo" and then "/geo/search". A bare "/" becomes empty.
    while (path.endsWith(QLatin1Char('/'))) {
        path.chop(1);
    }
    return std::pair{*origin, path};
}

HttpRequest searchRequest(const Service& service, const QString& text)
{
    HttpRequest request = base(service, QStringLiteral("/search"));
    request.query = {
        {QStringLiteral("q"), text},
        {QStringLiteral("format"), QStringLiteral("jsonv2")},
        {QStringLiteral("limit"), QString::number(maxPlaces)},
    };
    addLanguage(request, service);
    return request;
}

HttpRequest reverseRequest(const Service& service, Coordinate point)
{
    // Coordinates are written in fixed notation with six decimals, about a tenth of a metre, so a
    // tiny value such as 0.00001 does not turn into exponent form.
    HttpRequest request = base(service, QStringLiteral("/reverse"));
    request.query = {
        {QStringLiteral("lat"), QString::number(point.latitude, 'f', 6)},
        {QStringLiteral("lon"), QString::number(point.longitude, 'f', 6)},
        {QStringLiteral("format"), QStringLiteral("jsonv2")},
        // Town level: a zone is at least 10 km across.
        {QStringLiteral("zoom"), QStringLiteral("10")},
        {QStringLiteral("addressdetails"), QStringLiteral("1")},
    };
    addLanguage(request, service);
    return request;
}

std::optional<std::vector<Place>> parseSearch(const QByteArray& body)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    // Text that is not JSON gives a null document and fails here as well. An empty array passes
    // and yields an empty list.
    if (!document.isArray()) {
        return std::nullopt;
    }
    std::vector<Place> places;
    for (const QJsonValue& entry : document.array()) {
        // An entry that is not an object reads as an empty one, so it ends up without a title and
        // is skipped.
        const QJsonObject object = entry.toObject();
        const QString full = text(object, "display_name");
        QString title = text(object, "name");
        if (title.isEmpty()) {
            // Without a name of its own, "Lyon, Rhône, France" gets the title "Lyon".
            title = full.section(QLatin1Char(','), 0, 0).trimmed();
        }
        if (title.isEmpty()) {
            continue;
        }
        QString subtitle = full;
        // The comma is part of the test so that only a whole first part is removed: "Lyon, Rhône,
        // France" leaves "Rhône, France", but the title "Saint" does not cut into "Saint-Denis,
        // France".
        if (subtitle.startsWith(title + QLatin1Char(','))) {
            subtitle = subtitle.mid(title.size() + 1).trimmed();
        } else if (subtitle == title) {
            subtitle.clear();
        }
        places.push_back(Place{title,
                               subtitle,
                               Coordinate{number(object.value(QLatin1StringView("lat"))),
                                          number(object.value(QLatin1StringView("lon")))}});
    }
    return places;
}

std::optional<QString> parseReverse(const QByteArray& body)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (!document.isObject()) {
        return std::nullopt;
    }
    const QJsonObject object = document.object();
    // An error reply is a JSON object too, so the shape test above lets it through.
    if (object.contains(QLatin1StringView("error"))) {
        return std::nullopt;
    }
    // A reply without an address gives an empty object here; the address lookups then find nothing
    // and the reply's own name is used.
    const QJsonObject address = object.value(QLatin1StringView("address")).toObject();
    QString name = firstOf(address, {"city", "town", "village", "hamlet", "municipality"});
    if (name.isEmpty()) {
        name = firstOf(address, {"county"});
    }
    if (name.isEmpty()) {
        name = firstOf(address, {"state"});
    }
    if (name.isEmpty()) {
        name = text(object, "name");
    }
    if (name.isEmpty()) {
        return std::nullopt;
    }
    return name;
}

}  // namespace Geocoding
