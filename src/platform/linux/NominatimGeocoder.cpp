/*
 * Turns a place search or a point into one GET-style question to the web service and its reply
 * into places or a name. Both methods follow the same path: check the address split in the
 * constructor, build the request from `service`, send it, then pass the body of a 2xx reply to the
 * parser. Every failure reaches the caller as an empty optional, without its cause.
 */
#include "platform/linux/NominatimGeocoder.h"

#include <QLocale>
#include <QTimer>

#include "core/ports/HttpClient.h"

namespace {

/// The body of a successful reply; nothing for a failure or an error status.
std::optional<QByteArray> body(const HttpReply& reply)
{
    // An error page, say with a 404, is dropped here and does not reach the parser.
    if (!reply || reply->status < 200 || reply->status > 299) {
        return std::nullopt;
    }
    return reply->body;
}

/// Answers `done` with nothing once the event loop is back, as a failed request would be.
template <typename T>
void failLater(QObject* context, std::function<void(std::optional<T>)> done)
{
    // Bound to `context`: if that object dies first, `done` is not called.
    QTimer::singleShot(0, context, [done = std::move(done)] { done(std::nullopt); });
}

}  // namespace

NominatimGeocoder::NominatimGeocoder(HttpClient& http, const QUrl& address, QString userAgent)
    : m_http(http)
    , m_address(Geocoding::split(address))
    , m_userAgent(std::move(userAgent))
{}

Geocoding::Service NominatimGeocoder::service() const
{
    // Built anew for each request, so it takes the locale in force at that moment.
    return Geocoding::Service{m_address ? m_address->second : QString(), QLocale().bcp47Name(), m_userAgent};
}

void NominatimGeocoder::search(const QString& text,
                               QObject* context,
                               std::function<void(std::optional<std::vector<Geocoding::Place>>)> done)
{
    if (!m_address) {
        failLater(context, std::move(done));
        return;
    }
    m_http.send(m_address->first,
                Geocoding::searchRequest(service(), text),
                context,
                [done = std::move(done)](const HttpReply& reply) {
                    const std::optional<QByteArray> answer = body(reply);
                    done(answer ? Geocoding::parseSearch(*answer) : std::nullopt);
                });
}

void NominatimGeocoder::placeName(Coordinate point,
                                  QObject* context,
                                  std::function<void(std::optional<QString>)> done)
{
    // An invalid point gets the same delayed failure as an unusable address, and nothing is sent.
    if (!m_address || !point.isValid()) {
        failLater(context, std::move(done));
        return;
    }
    m_http.send(m_address->first,
                Geocoding::reverseRequest(service(), point),
                context,
                [done = std::move(done)](const HttpReply& reply) {
                    const std::optional<QByteArray> answer = body(reply);
                    done(answer ? Geocoding::parseReverse(*answer) : std::nullopt);
                });
}
