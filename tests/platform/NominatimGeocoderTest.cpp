/*
 * Checks NominatimGeocoder over HTTP against a local server with prepared JSON answers. The
 * fixture owns the server, the client and the callback context, and its `search` and `name` wait
 * for the callback and return what it brought. The tests look at both sides: the path, query and
 * headers that were sent, and the places or town names read from the answer. Error answers,
 * dropped connections and unusable addresses must all end in a callback with nothing.
 */
#include "platform/linux/NominatimGeocoder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocale>

#include <gtest/gtest.h>

#include "platform/linux/NetworkHttpClient.h"
#include "support/HttpTestServer.h"

using namespace Qt::StringLiterals;

namespace {

using Reply = HttpTestServer::Reply;

/// Runs the event loop until `answer` holds something or ten seconds have passed.
template <typename T>
bool waitFor(const std::optional<T>& answer)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (!answer && elapsed.elapsed() < 10'000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return answer.has_value();
}

class NominatimGeocoderTest : public testing::Test
{
protected:
    // The default locale belongs to the whole process. It is set before a test builds its
    // geocoder, and the accept-language=fr expected below follows from it.
    NominatimGeocoderTest() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }

    // Keeps French from leaking into tests that run later in the same process.
    ~NominatimGeocoderTest() override { QLocale::setDefault(QLocale::c()); }

    std::optional<std::vector<Geocoding::Place>> search(Geocoder& geocoder, const QString& text)
    {
        // The outer optional says that the callback came, the inner one is the geocoder's result.
        std::optional<std::optional<std::vector<Geocoding::Place>>> answer;
        geocoder.search(text, &context, [&](auto places) { answer = std::move(places); });
        EXPECT_TRUE(waitFor(answer));
        // A missing callback also gives nothing here, but the check above has then already failed
        // the test, so silence does not pass for an empty result.
        return answer.value_or(std::nullopt);
    }

    std::optional<QString> name(Geocoder& geocoder, Coordinate point)
    {
        std::optional<std::optional<QString>> answer;
        geocoder.placeName(point, &context, [&](auto found) { answer = std::move(found); });
        EXPECT_TRUE(waitFor(answer));
        return answer.value_or(std::nullopt);
    }

    // Members are destroyed in reverse order: the context goes first, then the client, then the
    // server.
    HttpTestServer server;
    NetworkHttpClient http;
    QObject context;
};

TEST_F(NominatimGeocoderTest, SearchesUnderTheBaseAddressAndNamesItself)
{
    server.answer("/geo/search",
                  HttpTestServer::json(200,
                                       R"([{"name": "Annecy", "display_name": "Annecy, Haute-Savoie, France",
                                            "lat": "45.8992", "lon": "6.1294"}])"));
    // The base address has a path of its own, and the request must go to /geo/search, not to
    // /search.
    NominatimGeocoder geocoder(http, server.url("/geo/"), u"Zelmar/1.2.3"_s);

    const auto places = search(geocoder, u"Annecy & lac"_s);
    ASSERT_TRUE(places);
    ASSERT_EQ(places->size(), 1u);
    // The second text is the display name without the leading name: "Annecy, Haute-Savoie, France"
    // leaves "Haute-Savoie, France". The coordinates arrive as strings and are turned into
    // numbers.
    EXPECT_EQ(places->front(),
              (Geocoding::Place{u"Annecy"_s, u"Haute-Savoie, France"_s, Coordinate{45.8992, 6.1294}}));

    ASSERT_EQ(server.received().size(), 1u);
    const HttpTestServer::Request& request = server.received().front();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.header("User-Agent"), "Zelmar/1.2.3");
    // Left unescaped, the ampersand would end `q`, and "lac" would become a parameter of its own.
    EXPECT_TRUE(request.query.contains("q=Annecy%20%26%20lac")) << request.query.toStdString();
    EXPECT_TRUE(request.query.contains("limit=5"));
    EXPECT_TRUE(request.query.contains("accept-language=fr"));
}

TEST_F(NominatimGeocoderTest, ReverseNamesTheTownAndFailuresGiveNothing)
{
    server.answer("/reverse",
                  HttpTestServer::json(200, R"({"name": "Quai", "address": {"town": "Annecy"}})"));
    server.answer("/reverse", HttpTestServer::json(200, R"({"error": "Unable to geocode"})"));
    server.answer("/reverse", HttpTestServer::json(500, R"({"address": {"town": "Annecy"}})"));
    NominatimGeocoder geocoder(http, server.origin(), u"Zelmar/1.2.3"_s);

    // The three answers are used up in order, one for each call. In this first one the town wins
    // over the name "Quai".
    EXPECT_EQ(name(geocoder, {45.8992, 6.1294}), u"Annecy"_s);
    // Status 200 alone is not enough: the body reports an error and holds no address.
    EXPECT_EQ(name(geocoder, {45.0, -30.0}), std::nullopt);
    // The opposite case: a usable town, but under status 500, so it is ignored.
    EXPECT_EQ(name(geocoder, {45.8992, 6.1294}), std::nullopt);
    ASSERT_EQ(server.receivedAt("/reverse").size(), 3u);
    // Coordinates are written with six fixed decimals: 45.8992 becomes 45.899200.
    EXPECT_TRUE(server.receivedAt("/reverse").front().query.contains("lat=45.899200"));

    server.answer("/search", HttpTestServer::dropped());
    EXPECT_EQ(search(geocoder, u"Annecy"_s), std::nullopt);
}

TEST_F(NominatimGeocoderTest, AnAddressThatIsNotAWebAddressSendsNothing)
{
    NominatimGeocoder geocoder(http, QUrl(u"file:///tmp/places"_s), u"Zelmar/1.2.3"_s);
    EXPECT_EQ(search(geocoder, u"Annecy"_s), std::nullopt);
    EXPECT_EQ(name(geocoder, {45.8992, 6.1294}), std::nullopt);

    // A proper web address this time, but one that cannot be reached.
    NominatimGeocoder unreachable(http, HttpTestServer::unreachableOrigin(), u"Zelmar/1.2.3"_s);
    EXPECT_EQ(search(unreachable, u"Annecy"_s), std::nullopt);
}

}  // namespace
