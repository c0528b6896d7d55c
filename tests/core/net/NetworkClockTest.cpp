/*
 * Tests reading the time from the Date header of web servers. NetworkClock::parse accepts one
 * strict text form, and NetworkClock::now asks the servers in order until one gives a date that
 * parses, then hands it to a callback, or hands over nullopt when none does. The helper answer
 * builds replies for a fake client, and ask turns the callback into a return value by running the
 * event loop.
 */
#include "core/net/NetworkClock.h"

#include <QCoreApplication>
#include <QObject>

#include "platform/fake/FakeHttpClient.h"

namespace {

// The date shared by the parse and server tests. It was a Sunday, which matters because the day
// name is checked against the date.
const QDateTime november6 = QDateTime(QDate(1994, 11, 6), QTime(8, 49, 37), Qt::UTC);

TEST(NetworkClockTest, ParseAcceptsOnlyTheWellFormedPreferredForm)
{
    struct Case
    {
        const char* text;
        bool accepted;
    };

    // The text has to match to the character: two-digit day, exact case, GMT, and no space or line
    // break around it. It must also name a real moment, so 31 November and hour 24 are refused.
    const Case cases[] = {
        {"Sun, 06 Nov 1994 08:49:37 GMT", true},
        {"Sunday, 06-Nov-94 08:49:37 GMT", false},  // RFC 850
        {"Sun Nov  6 08:49:37 1994", false},        // asctime
        {"", false},
        {"Mon, 06 Nov 1994 08:49:37 GMT", false},  // wrong day name
        {"Sun, 6 Nov 1994 08:49:37 GMT", false},
        {"Sun, 06 Nov 1994 08:49:37 UTC", false},
        {"Sun, 06 Nov 1994 08:49:37 GMT ", false},
        {"Sun, 06 Nov 1994 08:49:37 GMT\n", false},
        {"\nSun, 06 Nov 1994 08:49:37 GMT", false},
        {"Sun, 31 Nov 1994 08:49:37 GMT", false},
        {"Sun, 06 Nov 1994 24:49:37 GMT", false},
        {"sun, 06 nov 1994 08:49:37 GMT", false},
    };
    for (const auto& c : cases) {
        const auto parsed = NetworkClock::parse(c.text);
        EXPECT_EQ(parsed.has_value(), c.accepted) << c.text;
    }
    EXPECT_EQ(NetworkClock::parse("Sun, 06 Nov 1994 08:49:37 GMT"), november6);
}

HttpResponse answer(int status, QByteArray date)
{
    HttpResponse response;
    response.status = status;
    // An empty date leaves the header out altogether, which stands for a server that does not send
    // one.
    if (!date.isEmpty()) {
        response.headers.emplace_back("date", date);
    }
    return response;
}

// The outer optional tells whether the callback ran, the inner one is what it delivered. "No date
// found" and "never called back" thus stay distinct.
std::optional<std::optional<QDateTime>> ask(FakeHttpClient& client, const QList<QUrl>& servers)
{
    QObject context;
    std::optional<std::optional<QDateTime>> result;
    NetworkClock::now(
        client, &context, [&](std::optional<QDateTime> date) { result = date; }, servers);
    // The number of passes is bounded, so a callback that never comes fails the caller's assertion
    // and does not hang the test.
    for (int i = 0; i < 20 && !result; ++i) {
        QCoreApplication::processEvents();
    }
    return result;
}

TEST(NetworkClockTest, NowTakesTheFirstUsableDateInServerOrder)
{
    const QUrl first(QStringLiteral("https://first.test/"));
    const QUrl second(QStringLiteral("https://second.test/"));

    struct Case
    {
        const char* name;
        std::optional<HttpReply> firstReply;
        std::optional<HttpReply> secondReply;
        std::optional<QDateTime> expected;
    };

    const QByteArray good = "Sun, 06 Nov 1994 08:49:37 GMT";
    const QByteArray later = "Mon, 07 Nov 1994 08:49:37 GMT";
    // The second server's date is one day later, so the result tells which server supplied it. The
    // status is irrelevant: a 404 with a good date is used. A reply of nullopt means that nothing
    // is queued for that server.
    const Case cases[] = {
        {"first answers", answer(200, good), answer(200, later), november6},
        {"error status counts", answer(404, good), answer(200, later), november6},
        {"first unreachable", make_unexpected(HttpError::timedOut), answer(200, later), november6.addDays(1)},
        {"first without header", answer(200, {}), answer(200, later), november6.addDays(1)},
        {"first garbled",
         answer(200, "Sunday, 06-Nov-94 08:49:37 GMT"),
         answer(200, later),
         november6.addDays(1)},
        {"no network", std::nullopt, std::nullopt, std::nullopt},
        {"both garbled", answer(200, "yesterday"), answer(500, "now"), std::nullopt},
    };
    for (const auto& c : cases) {
        // A new client per row, so that sent() holds the requests of this row alone.
        FakeHttpClient client;
        if (c.firstReply) {
            client.queue(first, *c.firstReply);
        }
        if (c.secondReply) {
            client.queue(second, *c.secondReply);
        }
        // The empty URL in the middle must be skipped without a request: when the first server
        // fails, two requests are counted, not three.
        const auto result = ask(client, {first, QUrl(), second});
        ASSERT_TRUE(result.has_value()) << c.name;
        EXPECT_EQ(*result, c.expected) << c.name;
        ASSERT_FALSE(client.sent().empty());
        const FakeHttpClient::Sent& sent = client.sent().front();
        // The time is asked for with a HEAD request on the root path, without headers and with a
        // timeout of 8 seconds.
        EXPECT_EQ(sent.origin, first);
        EXPECT_EQ(sent.request.method, HttpRequest::Method::head);
        EXPECT_EQ(sent.request.path, QStringLiteral("/"));
        EXPECT_TRUE(sent.request.headers.empty());
        EXPECT_EQ(sent.request.timeoutSeconds, 8);
        // A usable first answer ends the search after one request; otherwise the second server is
        // asked as well.
        EXPECT_EQ(client.sent().size(), c.expected == november6 ? 1U : 2U) << c.name;
    }
}

TEST(NetworkClockTest, DefaultServersAreHttps)
{
    const auto servers = NetworkClock::defaultServers();
    // Without this check an empty list would pass the loop below.
    ASSERT_EQ(servers.size(), 2);
    for (const auto& url : servers) {
        EXPECT_EQ(url.scheme(), QStringLiteral("https"));
    }
}

}  // namespace
