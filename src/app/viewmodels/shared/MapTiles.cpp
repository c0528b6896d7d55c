/*
 * Fetches map pictures on demand, a few at a time, and keeps the decoded ones in a bounded cache.
 * `want` replaces the queue, `sendNext` moves keys from it to the in-flight set while there is
 * room, and `received` frees the slot, stores the picture or notes the failure, then calls
 * `sendNext` again, so replies drive the queue forward.
 */
#include "app/viewmodels/shared/MapTiles.h"

#include <QBuffer>
#include <QImageReader>

#include "core/ports/HttpClient.h"
#include "platform/Clock.h"

namespace {

constexpr int tileTimeoutSeconds = 20;
constexpr qint64 maxTileBytes = 512 * 1024;

// `y` takes the low 26 bits, `x` the next 26 and the zoom those above: zoom 1, x 1, y 0 gives 2^52
// + 2^26. A negative part would spill over the others, so `want` drops such keys before packing.
quint64 packed(MapTiles::Key key)
{
    // Zoom levels stay under 32 and tile indices under 2^26.
    return (quint64(key.zoom) << 52) | (quint64(key.x) << 26) | quint64(key.y);
}

/// The picture of a tile reply; nothing when it is not a picture or is larger than a tile can be.
std::optional<QImage> decode(const QByteArray& body)
{
    QBuffer buffer;
    buffer.setData(body);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    // A format that cannot tell its size before decoding gives an invalid one and is refused too.
    if (!size.isValid() || size.width() > MapTiles::maxSide || size.height() > MapTiles::maxSide) {
        return std::nullopt;
    }
    QImage image = reader.read();
    if (image.isNull()) {
        return std::nullopt;
    }
    return image;
}

}  // namespace

MapTiles::MapTiles(HttpClient* http, QString address, QString userAgent, Clock& clock, QObject* parent)
    : QObject(parent)
    , m_http(http)
    , m_address(std::move(address))
    , m_userAgent(std::move(userAgent))
    , m_clock(clock)
    , m_cache(cachedTiles)
{}

MapTiles::~MapTiles() = default;

std::optional<std::pair<QUrl, HttpRequest>>
MapTiles::request(const QString& address, const QString& userAgent, Key key)
{
    QString filled = address;
    filled.replace(QLatin1StringView("{z}"), QString::number(key.zoom))
        .replace(QLatin1StringView("{x}"), QString::number(key.x))
        .replace(QLatin1StringView("{y}"), QString::number(key.y));
    // Strict mode makes an address with illegal characters invalid instead of quietly repairing
    // it.
    const QUrl url(filled, QUrl::StrictMode);
    const std::optional<QUrl> origin = Http::webOrigin(url);
    if (!origin) {
        return std::nullopt;
    }
    HttpRequest request;
    request.path = url.path();
    request.encodedQuery = url.query(QUrl::FullyEncoded).toUtf8();
    request.timeoutSeconds = tileTimeoutSeconds;
    request.maxReplyBytes = maxTileBytes;
    if (!request.addHeader("User-Agent", userAgent)) {
        static_cast<void>(request.addHeader("User-Agent", QStringLiteral("Zelmar")));
    }
    return std::pair{*origin, request};
}

const QImage* MapTiles::tile(Key key) const
{
    // The cache owns the picture and may delete it at a later insert or clear, so the pointer is
    // for immediate use.
    return m_cache.object(packed(key));
}

void MapTiles::want(const std::vector<Key>& keys)
{
    if (!m_http) {
        return;
    }
    const std::chrono::milliseconds now = m_clock.sinceBoot();
    m_queue.clear();
    for (const Key& key : keys) {
        // At zoom 3 the indices run from 0 to 7. The zoom is tested first, because shifting by a
        // negative or too large count is undefined.
        if (key.zoom < 0 || key.zoom > maxZoom || key.x < 0 || key.y < 0 || key.x >= (1 << key.zoom)
            || key.y >= (1 << key.zoom)) {
            continue;
        }
        if (m_cache.contains(packed(key)) || m_inFlight.contains(key)) {
            continue;
        }
        if (const auto failed = m_failedAt.find(key); failed != m_failedAt.end()) {
            // After a failure at 100 s, a call at 159 s skips the tile and one at 160 s queues it.
            // No timer retries: the map has to ask again.
            if (now - failed->second < retryAfter) {
                continue;
            }
            m_failedAt.erase(failed);
        }
        m_queue.push_back(key);
    }
    sendNext();
}

void MapTiles::dropPictures()
{
    // Requests under way are not cancelled, so their pictures still enter the cache. Failure times
    // stay as well.
    m_cache.clear();
    m_queue.clear();
}

void MapTiles::sendNext()
{
    while (static_cast<int>(m_inFlight.size()) < maxInFlight && !m_queue.empty()) {
        const Key key = m_queue.front();
        m_queue.pop_front();
        const auto call = request(m_address, m_userAgent, key);
        if (!call) {
            // The address gives no request for any tile: nothing is ever fetched.
            m_queue.clear();
            return;
        }
        // Marked before sending: if the reply came during `send`, a later insert would leave the
        // slot taken for good.
        m_inFlight.insert(key);
        m_http->send(call->first, call->second, this, [this, key](const HttpReply& reply) {
            received(key,
                     reply && reply->status >= 200 && reply->status <= 299 ? std::optional(reply->body)
                                                                           : std::nullopt);
        });
    }
}

void MapTiles::received(Key key, const std::optional<QByteArray>& body)
{
    // Freed on success and failure alike, before `sendNext` counts the slots.
    m_inFlight.erase(key);
    std::optional<QImage> image = body ? decode(*body) : std::nullopt;
    if (image) {
        // The cache takes ownership. Each picture has the default cost of 1, so the cache's limit
        // is a number of tiles.
        m_cache.insert(packed(key), new QImage(std::move(*image)));
        emit arrived();
    } else {
        m_failedAt[key] = m_clock.sinceBoot();
    }
    sendNext();
}
