/*
 * Checks, without any network, how requests to a Nominatim geocoder are built and how its replies
 * are read. A Service value supplies the base path, language and agent name for both kinds of
 * request, and the address split gives the origin and the base path. On the way back, reply bytes
 * become a list of places for a search or a single name for a reverse lookup. An unusable reply
 * yields no value, which is kept apart from a valid reply that found nothing.
 */
#include "core/geo/Geocoding.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The base path has no final slash, the same form that split returns.
const Geocoding::Service geocoder{u"/nominatim"_s, u"fr"_s, u"Zelmar/0.1.0"_s};

// Returns the first value under the name. The marker for a missing key keeps "not sent" distinct
// from "sent empty".
QString query(const HttpRequest& request, const QString& name)
{
    for (const auto& [key, value] : request.query) {
        if (key == name) {
            return value;
        }
    }
    return u"(absent)"_s;
}

TEST(GeocodingTest, SearchAsksForFivePlacesInTheLanguageUnderTheBasePath)
{
    const HttpRequest request = Geocoding::searchRequest(geocoder, u"Saint-Étienne & co"_s);
    EXPECT_EQ(request.method, HttpRequest::Method::get);
    EXPECT_EQ(request.path, u"/nominatim/search"_s);
    // The ampersand, spaces and accents are still unescaped here; the request holds plain values,
    // not an encoded query string.
    EXPECT_EQ(query(request, u"q"_s), u"Saint-Étienne & co"_s);
    EXPECT_EQ(query(request, u"format"_s), u"jsonv2"_s);
    EXPECT_EQ(query(request, u"limit"_s), u"5"_s);
    EXPECT_EQ(query(request, u"accept-language"_s), u"fr"_s);
    EXPECT_EQ(request.header("User-Agent"), "Zelmar/0.1.0");
    // Guards against a request that leaves the size of the reply without a positive limit.
    EXPECT_GT(request.maxReplyBytes, 0);
}

TEST(GeocodingTest, ReverseAsksForTheTownAtThePoint)
{
    const HttpRequest request = Geocoding::reverseRequest(geocoder, Coordinate{45.764043, 4.835659});
    EXPECT_EQ(request.path, u"/nominatim/reverse"_s);
    // Coordinates are written with a decimal point and keep their six decimals. Zoom 10 is
    // Nominatim's city level, so the reply describes the town rather than the street.
    EXPECT_EQ(query(request, u"lat"_s), u"45.764043"_s);
    EXPECT_EQ(query(request, u"lon"_s), u"4.835659"_s);
    EXPECT_EQ(query(request, u"zoom"_s), u"10"_s);
}

TEST(GeocodingTest, AnAgentNameThatWouldSplitTheRequestIsReplaced)
{
    const HttpRequest request =
        Geocoding::searchRequest(Geocoding::Service{{}, {}, u"Zelmar\r\nX-Injected: 1"_s}, u"Lyon"_s);
    // A line break inside a header value would begin a new header line, so nothing from the break
    // onward may reach the header. The empty language of this service leaves its parameter out
    // altogether.
    EXPECT_EQ(request.header("User-Agent"), "Zelmar");
    EXPECT_EQ(query(request, u"accept-language"_s), u"(absent)"_s);
}

TEST(GeocodingTest, TheAddressSplitsIntoOriginAndBasePath)
{
    // The port belongs to the origin. The final slash is dropped so that appending "/search" does
    // not give a double slash.
    const auto split = Geocoding::split(QUrl(u"https://geo.example.org:8443/nominatim/"_s));
    ASSERT_TRUE(split);
    EXPECT_EQ(split->first, QUrl(u"https://geo.example.org:8443"_s));
    EXPECT_EQ(split->second, u"/nominatim"_s);
    // A file address is refused for its scheme. A bare host name has no scheme, and QUrl reads it
    // as a relative path.
    EXPECT_FALSE(Geocoding::split(QUrl(u"file:///etc/passwd"_s)));
    EXPECT_FALSE(Geocoding::split(QUrl(u"nominatim.openstreetmap.org"_s)));
}

TEST(GeocodingTest, SearchRepliesBecomePlacesWithTitleAndRest)
{
    // Covers coordinates as strings and as numbers, an empty name, an unreadable latitude, and an
    // entry without any text. That last one is dropped, so four entries give three places.
    const QByteArray body = R"([
        {"name": "Lyon", "display_name": "Lyon, Métropole de Lyon, Rhône, France", "lat": "45.7578137",
         "lon": "4.8320114"},
        {"name": "", "display_name": "12 Rue de la Paix, Paris, France", "lat": 48.869, "lon": 2.331},
        {"name": "Lyon", "display_name": "Lyon", "lat": "nope", "lon": "4.8"},
        {"display_name": ""}
    ])";
    const auto places = Geocoding::parseSearch(body);
    ASSERT_TRUE(places);
    ASSERT_EQ(places->size(), 3u);
    EXPECT_EQ((*places)[0],
              (Geocoding::Place{u"Lyon"_s, u"Métropole de Lyon, Rhône, France"_s, {45.7578137, 4.8320114}}));
    // With an empty name, the first comma-separated part of the display name becomes the title and
    // the rest the subtitle.
    EXPECT_EQ((*places)[1].title, u"12 Rue de la Paix"_s);
    EXPECT_EQ((*places)[1].subtitle, u"Paris, France"_s);
    EXPECT_EQ((*places)[1].coordinate, (Coordinate{48.869, 2.331}));
    // A place without a readable coordinate is still offered; choosing it is refused.
    EXPECT_TRUE((*places)[2].subtitle.isEmpty());
    EXPECT_FALSE((*places)[2].coordinate.isValid());

    // An empty array is a successful search without results. An error object or a page of HTML is
    // a failure, so no list is returned.
    EXPECT_EQ(Geocoding::parseSearch("[]"), std::vector<Geocoding::Place>{});
    EXPECT_FALSE(Geocoding::parseSearch(R"({"error": "busy"})"));
    EXPECT_FALSE(Geocoding::parseSearch("<html>"));
}

TEST(GeocodingTest, ReverseRepliesNameTheTownElseTheLargerArea)
{
    struct Case
    {
        const char* body;
        std::optional<QString> name;
    };

    // The town comes first, whether city or village, then the county, then the state. The name of
    // the place itself is used only when the address offers none of these: "Place Bellecour" gives
    // way to "Lyon", while "Mont Blanc" with an empty address is kept.
    const Case cases[] = {
        {R"({"name": "Place Bellecour", "address": {"city": "Lyon", "county": "Rhône", "state": "ARA"}})",
         u"Lyon"_s},
        {R"({"address": {"village": "Gordes", "county": "Vaucluse"}})", u"Gordes"_s},
        {R"({"address": {"county": "Vaucluse", "state": "PACA"}})", u"Vaucluse"_s},
        {R"({"address": {"state": "Bretagne"}})", u"Bretagne"_s},
        {R"({"name": "Mont Blanc", "address": {}})", u"Mont Blanc"_s},
        {R"({"error": "Unable to geocode"})", std::nullopt},
        {R"({"address": {}})", std::nullopt},
        {"[]", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(Geocoding::parseReverse(c.body), c.name);
    }
}

}  // namespace
