#pragma once

#include <optional>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QUrl>

#include "core/geo/Coordinate.h"
#include "core/net/HttpRequest.h"

/// The requests and replies of a place-search service that speaks the JSON of Nominatim ("search" and
/// "reverse"): building them and reading them, with no network of their own.
namespace Geocoding {

/// A place a search offers: a short title, the rest of its full name, and where it lies.
struct Place
{
    QString title;
    QString subtitle;
    Coordinate coordinate;

    bool operator==(const Place&) const = default;
};

/// The most places a search asks for and shows.
constexpr int maxPlaces = 5;

/// What every request carries besides its own query: the path of the service under its origin (a base
/// address may name a folder), the language of the names, and the name the program gives itself.
struct Service
{
    QString basePath;
    QString language;
    QString userAgent;
};

/// The service's origin and base path from its address as the user set it; nothing when it is not an http
/// or https address with a host.
std::optional<std::pair<QUrl, QString>> split(const QUrl& address);

/// The search for `text`, at most `maxPlaces` answers, names in the service's language.
HttpRequest searchRequest(const Service& service, const QString& text);

/// The name of the place at `point`, at the scale of a town.
HttpRequest reverseRequest(const Service& service, Coordinate point);

/// The places of a search reply, in its order; entries without a name are left out, and an entry without a
/// readable coordinate keeps an invalid one. Nothing when the reply is not a JSON array.
std::optional<std::vector<Place>> parseSearch(const QByteArray& body);

/// A short name for the place of a reverse reply: its town, else its county, else its region, else its own
/// name; nothing when the reply names nothing (the sea, an error).
std::optional<QString> parseReverse(const QByteArray& body);

}  // namespace Geocoding
