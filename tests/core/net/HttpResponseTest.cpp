/*
 * Checks the rules applied between a request and the network: Http::address joins an origin and a
 * request into the final URL or refuses, and Http::isSameOrigin compares two URLs by scheme, host
 * and port. The last test covers header lookup in a response. The tables hold accepted and refused
 * inputs side by side, and nothing is sent.
 */
#include "core/net/HttpResponse.h"

namespace {

TEST(HttpTest, AddressesOnlyHttpServersWithSafeHeaders)
{
    struct Case
    {
        const char* name;
        const char* origin;
        const char* path;
        std::pair<QByteArray, QByteArray> header;
        const char* address;  // nullptr: refused
    };

    // Only scheme, host and port survive from the origin; its path, query and fragment are
    // dropped. Each refused row breaks a single rule: a scheme other than http or https, no host,
    // a path without its leading slash, or a header name or value with a forbidden character. The
    // NUL row passes its length explicitly, because a C string would end at the NUL.
    const Case cases[] = {
        {"https",
         "https://api.example.test",
         "/v1/items",
         {"Authorization", "Bearer k"},
         "https://api.example.test/v1/items"},
        {"origin path dropped",
         "https://api.example.test/other?x=1#f",
         "/v1",
         {"X", "y"},
         "https://api.example.test/v1"},
        {"port kept", "http://127.0.0.1:8080", "/", {"X", "y"}, "http://127.0.0.1:8080/"},
        {"path encoded", "https://a.test", "/a b/é", {"X", "y"}, "https://a.test/a%20b/%C3%A9"},
        {"file", "file:///etc", "/passwd", {"X", "y"}, nullptr},
        {"ftp", "ftp://a.test", "/", {"X", "y"}, nullptr},
        {"no host", "https://", "/", {"X", "y"}, nullptr},
        {"relative path", "https://a.test", "v1", {"X", "y"}, nullptr},
        {"line feed in value", "https://a.test", "/", {"X", "a\nInjected: 1"}, nullptr},
        {"carriage return in value", "https://a.test", "/", {"X", "a\rb"}, nullptr},
        {"NUL in value", "https://a.test", "/", {"X", QByteArray("a\0b", 3)}, nullptr},
        {"space in name", "https://a.test", "/", {"X Y", "b"}, nullptr},
        {"colon in name", "https://a.test", "/", {"X:", "b"}, nullptr},
        {"empty name", "https://a.test", "/", {"", "b"}, nullptr},
    };
    for (const auto& c : cases) {
        HttpRequest request;
        request.path = QString::fromUtf8(c.path);
        // Assigned directly, without addHeader, so the refusals show that address checks the
        // headers itself.
        request.headers = {c.header};
        const auto address = Http::address(QUrl(QString::fromLatin1(c.origin)), request);
        if (c.address == nullptr) {
            EXPECT_FALSE(address.has_value()) << c.name;
        } else {
            // The value is read on the next line, so a missing one has to end the test here.
            ASSERT_TRUE(address.has_value()) << c.name;
            EXPECT_EQ(address->toEncoded(), QByteArray(c.address)) << c.name;
        }
    }
}

TEST(HttpTest, QueryItemsAreEncodedSoTheyCannotAddItems)
{
    HttpRequest request;
    request.path = QStringLiteral("/search");
    // Inside the value, &, = and # become %26, %3D and %23. The bare & and = in the expected
    // address are only those that separate the items, which keep their order.
    request.query = {{QStringLiteral("q"), QStringLiteral("a&b=c#d")},
                     {QStringLiteral("n"), QStringLiteral("2")}};
    const auto address = Http::address(QUrl(QStringLiteral("https://a.test")), request);
    ASSERT_TRUE(address.has_value());
    EXPECT_EQ(address->toEncoded(), QByteArray("https://a.test/search?q=a%26b%3Dc%23d&n=2"));
}

TEST(HttpTest, SameOriginComparesSchemeHostAndPort)
{
    struct Case
    {
        const char* from;
        const char* to;
        bool same;
    };

    // Host case, path and query do not matter, and a missing port equals the default of the
    // scheme, 443 for https. The last row begins with the same host name, so comparing prefixes
    // would wrongly accept it.
    const Case cases[] = {
        {"https://a.test/x", "https://A.test/y?z", true},
        {"https://a.test/", "https://a.test:443/", true},
        {"https://a.test/", "https://b.test/", false},
        {"https://a.test/", "http://a.test/", false},
        {"http://a.test/", "https://a.test/", false},
        {"http://a.test:8080/", "http://a.test:8081/", false},
        {"https://a.test/", "https://a.test.evil.test/", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Http::isSameOrigin(QUrl(QString::fromLatin1(c.from)), QUrl(QString::fromLatin1(c.to))),
                  c.same)
            << c.from << " -> " << c.to;
    }
}

TEST(HttpTest, HeaderLookupIgnoresCase)
{
    HttpResponse response;
    response.headers = {{"Content-Type", "text/plain"}, {"DATE", "first"}, {"date", "second"}};
    // DATE and date both match; the first in list order is returned. A missing header gives
    // nullopt here, whereas HttpRequest::header gives an empty array.
    EXPECT_EQ(response.header("date"), QByteArray("first"));
    EXPECT_EQ(response.header("Missing"), std::nullopt);
}

}  // namespace
