/*
 * Checks how map tile keys become HTTP requests and how the pictures are fetched and kept, with a
 * fake client and a fake clock standing in for the network and real time. The fetch tests queue
 * replies by address first, then call want, then run the event loop until the expected requests or
 * arrivals have been counted. What tile returns afterwards shows whether a picture was kept, and
 * the client's list of sent requests shows what was asked. The last test passes no client at all.
 */
#include "app/viewmodels/shared/MapTiles.h"

#include <QBuffer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/fake/FakeClock.h"
#include "platform/fake/FakeHttpClient.h"

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

const QString kTileAddress = u"https://tiles.example.org:8080/osm/{z}/{x}/{y}.png?key=abc"_s;

QByteArray png(int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::green);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Builds the address without going through MapTiles, so it serves both to queue replies and as an
// independent check of the request: {7, 65, 44} ends in /7/65/44.png.
QUrl urlOf(MapTiles::Key key)
{
    return QUrl(
        u"https://tiles.example.org:8080/osm/%1/%2/%3.png?key=abc"_s.arg(key.zoom).arg(key.x).arg(key.y));
}

HttpReply ok(QByteArray body)
{
    return HttpResponse{200, {}, std::move(body)};
}

TEST(MapTilesTest, TheTileAddressGivesTheServerAndThePath)
{
    const auto call = MapTiles::request(kTileAddress, u"Zelmar/1.0"_s, MapTiles::Key{7, 65, 44});
    ASSERT_TRUE(call);
    EXPECT_EQ(call->first, QUrl(u"https://tiles.example.org:8080"_s));
    EXPECT_EQ(call->second.path, u"/osm/7/65/44.png"_s);
    EXPECT_EQ(call->second.encodedQuery, "key=abc");
    EXPECT_EQ(call->second.header("User-Agent"), "Zelmar/1.0");
    EXPECT_EQ(Http::address(call->first, call->second), urlOf({7, 65, 44}));

    // Neither a file address nor one without a scheme and server gives a request.
    EXPECT_FALSE(MapTiles::request(u"file:///tiles/{z}/{x}/{y}.png"_s, u"Zelmar"_s, {1, 0, 0}));
    EXPECT_FALSE(MapTiles::request(u"tiles/{z}/{x}/{y}.png"_s, u"Zelmar"_s, {1, 0, 0}));
}

class MapTilesFetchTest : public testing::Test
{
protected:
    FakeClock clock;
    FakeHttpClient http;
    // Declared last, so it is built after the client and clock it receives and destroyed before
    // them.
    MapTiles tiles{&http, kTileAddress, u"Zelmar/1.0"_s, clock};
};

TEST_F(MapTilesFetchTest, FetchesTwoAtATimeMostWantedFirstAndKeepsThemInMemory)
{
    const std::vector<MapTiles::Key> wanted{{3, 4, 2}, {3, 5, 2}, {3, 4, 3}, {3, 9, 0}, {3, -1, 0}};
    for (const MapTiles::Key& key : wanted) {
        http.queue(urlOf(key), ok(png(256)));
    }
    QSignalSpy arrived(&tiles, &MapTiles::arrived);
    tiles.want(wanted);
    // Both requests leave inside want itself, before the event loop runs; the third key waits
    // until a reply has come in.
    ASSERT_EQ(http.sent().size(), 2u);
    EXPECT_EQ(http.sent()[0].request.path, u"/osm/3/4/2.png"_s);
    EXPECT_EQ(http.sent()[1].request.path, u"/osm/3/5/2.png"_s);

    ASSERT_TRUE(QTest::qWaitFor([&] { return arrived.count() == 3; }));
    // Keys outside the world of zoom 3 (8 tiles a side) are never asked.
    EXPECT_EQ(http.sent().size(), 3u);
    EXPECT_NE(tiles.tile({3, 4, 3}), nullptr);
    EXPECT_EQ(tiles.tile({3, 4, 3})->size(), QSize(256, 256));

    // What is in memory is not asked again.
    tiles.want(wanted);
    // One turn of the event loop lets a deferred request go out before the count is read.
    QTest::qWait(0);
    EXPECT_EQ(http.sent().size(), 3u);

    // Once no window shows the map, its pictures go; a map shown again fetches them again.
    tiles.dropPictures();
    EXPECT_EQ(tiles.tile({3, 4, 3}), nullptr);
    http.queue(urlOf({3, 4, 3}), ok(png(256)));
    tiles.want({{3, 4, 3}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return arrived.count() == 4; }));
    EXPECT_NE(tiles.tile({3, 4, 3}), nullptr);
}

TEST_F(MapTilesFetchTest, AFailedTileWaitsAMinuteAndAnOversizePictureIsRefused)
{
    http.queue(urlOf({2, 1, 1}), make_unexpected(HttpError::failed));
    // One pixel too many on each side: the reply succeeds and the PNG is valid, yet no picture is
    // kept.
    http.queue(urlOf({2, 2, 1}), ok(png(MapTiles::maxSide + 1)));
    tiles.want({{2, 1, 1}, {2, 2, 1}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return http.sent().size() == 2; }));
    QTest::qWait(0);
    EXPECT_EQ(tiles.tile({2, 2, 1}), nullptr);

    http.queue(urlOf({2, 1, 1}), ok(png(256)));
    // A good reply is ready, but the clock has not moved since the failure, so the count stays at
    // two.
    tiles.want({{2, 1, 1}});
    EXPECT_EQ(http.sent().size(), 2u);
    // Advancing by exactly the delay is enough to ask again.
    clock.advance(MapTiles::retryAfter);
    QSignalSpy arrived(&tiles, &MapTiles::arrived);
    tiles.want({{2, 1, 1}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return arrived.count() == 1; }));
    EXPECT_NE(tiles.tile({2, 1, 1}), nullptr);
}

TEST(MapTilesOffline, WithoutAClientNothingIsAsked)
{
    FakeClock clock;
    MapTiles tiles(nullptr, kTileAddress, u"Zelmar"_s, clock);
    tiles.want({{1, 0, 0}});
    EXPECT_EQ(tiles.tile({1, 0, 0}), nullptr);
}

}  // namespace
