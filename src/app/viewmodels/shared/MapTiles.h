#pragma once

#include <chrono>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

#include <QCache>
#include <QImage>
#include <QObject>
#include <QUrl>

#include "core/net/HttpRequest.h"

class Clock;
class HttpClient;

/// The map's square pictures, fetched from a tile address through the program's HTTP client and kept in
/// memory. A tile that fails is not asked again for a minute; the map draws its plain grid where tiles are
/// missing.
class MapTiles final : public QObject
{
    Q_OBJECT

public:
    struct Key
    {
        int zoom = 0;
        int x = 0;
        int y = 0;

        bool operator==(const Key&) const = default;

        bool operator<(const Key& other) const
        {
            return std::tie(zoom, x, y) < std::tie(other.zoom, other.x, other.y);
        }
    };

    /// The deepest zoom tile servers offer.
    static constexpr int maxZoom = 19;
    /// Tiles asked at once: the public servers ask programs to stay at two.
    static constexpr int maxInFlight = 2;
    /// Tiles kept in memory (a 256-pixel tile takes 256 KiB).
    static constexpr int cachedTiles = 128;
    static constexpr std::chrono::seconds retryAfter{60};
    /// Tile pictures larger than this are refused before they are decoded.
    static constexpr int maxSide = 512;

    /// `address` holds "{z}", "{x}" and "{y}"; without an HTTP client or with an address that is not http
    /// or https, no tile is ever fetched.
    MapTiles(HttpClient* http, QString address, QString userAgent, Clock& clock, QObject* parent = nullptr);
    ~MapTiles() override;

    /// The request and its server for a tile; nothing when the address cannot give one.
    static std::optional<std::pair<QUrl, HttpRequest>>
    request(const QString& address, const QString& userAgent, Key key);

    /// The tile when it is in memory.
    const QImage* tile(Key key) const;

    /// The tiles the map needs now, the most wanted first: those not in memory are fetched in that order;
    /// tiles wanted before and not yet asked are forgotten, and keys outside the world are ignored.
    void want(const std::vector<Key>& keys);

    /// Forgets the tiles kept and those waiting to be asked: once no window shows the map, its pictures
    /// would otherwise be kept for the whole run (up to `cachedTiles` of them).
    void dropPictures();

signals:
    /// A tile came into memory: the map draws again.
    void arrived();

private:
    void sendNext();
    void received(Key key, const std::optional<QByteArray>& body);

    HttpClient* m_http;
    QString m_address;
    QString m_userAgent;
    Clock& m_clock;
    QCache<quint64, QImage> m_cache;
    std::deque<Key> m_queue;
    std::set<Key> m_inFlight;
    std::map<Key, std::chrono::milliseconds> m_failedAt;
};
