#pragma once

#include <optional>

#include <QUrl>

#include "platform/Geocoder.h"

class HttpClient;

/// Place search and place names from a web service that speaks Nominatim's JSON ("/search", "/reverse"),
/// through the program's HTTP client. Names come in the language of the process's locale.
class NominatimGeocoder final : public Geocoder
{
public:
    /// `address` is the service's base address (a folder under a host is allowed); `userAgent` names the
    /// program, as the public servers require. An address that is not http or https answers every question
    /// with a failure, without sending anything.
    NominatimGeocoder(HttpClient& http, const QUrl& address, QString userAgent);

    void search(const QString& text,
                QObject* context,
                std::function<void(std::optional<std::vector<Geocoding::Place>>)> done) override;

    void
    placeName(Coordinate point, QObject* context, std::function<void(std::optional<QString>)> done) override;

private:
    Geocoding::Service service() const;

    HttpClient& m_http;
    std::optional<std::pair<QUrl, QString>> m_address;
    QString m_userAgent;
};
