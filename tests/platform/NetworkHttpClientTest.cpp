/*
 * Sends requests from NetworkHttpClient to servers on the local machine and checks both ends: the
 * HttpReply that comes back, and what the HttpTestServer recorded. `run` turns the client's
 * callback into a plain return value by driving the event loop until the answer is there. A reply
 * holds either a status with headers and body or an HttpError, and the tests pin down which error
 * belongs to which failure: refusal, redirect, size, deadline or broken transfer. The last test
 * hands the same client to NetworkClock.
 */
#include "platform/linux/NetworkHttpClient.h"

#include <functional>
#include <memory>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTest>

#include "core/net/NetworkClock.h"
#include "support/HttpTestServer.h"

namespace {

using Reply = HttpTestServer::Reply;

HttpReply run(HttpClient& client, const QUrl& origin, const HttpRequest& request)
{
    // Lives only as long as this call, so an answer that comes after the wait is over has no
    // context left and cannot write to the local `reply`.
    QObject context;
    std::optional<HttpReply> reply;
    client.send(origin, request, &context, [&](HttpReply r) { reply = std::move(r); });
    QElapsedTimer elapsed;
    elapsed.start();
    // Each turn handles pending events for at most 20 ms and returns even when there are none, so
    // the ten-second limit is checked again and again and a lost answer cannot hang the test.
    while (!reply && elapsed.elapsed() < 10'000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // No answer within the wait reads as HttpError::failed, the same value as a broken transfer.
    return reply.value_or(make_unexpected(HttpError::failed));
}

TEST(NetworkHttpClientTest, SendsTheRequestAndReturnsAnyStatus)
{
    HttpTestServer server;
    // An error status is still an answer: 418 must arrive as a value with its headers and body,
    // not as an HttpError.
    server.answer("/echo", Reply{418, {{"X-Answer", "yes"}}, "brewed"});
    NetworkHttpClient client;
    HttpRequest request;
    request.method = HttpRequest::Method::post;
    request.path = QStringLiteral("/echo");
    request.headers = {{"Authorization", "Bearer secret"}, {"Content-Type", "application/json"}};
    request.body = R"({"a":1})";
    const HttpReply reply = run(client, server.origin(), request);
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->status, 418);
    // Sent as "X-Answer" and asked for in lower case, since header names do not depend on case.
    EXPECT_EQ(reply->header("x-answer"), QByteArray("yes"));
    EXPECT_EQ(reply->body, "brewed");
    ASSERT_EQ(server.received().size(), 1U);
    const HttpTestServer::Request& got = server.received().front();
    EXPECT_EQ(got.method, "POST");
    EXPECT_EQ(got.header("authorization"), "Bearer secret");
    EXPECT_EQ(got.body, R"({"a":1})");
}

TEST(NetworkHttpClientTest, RefusedRequestsNeverReachTheServer)
{
    HttpTestServer server;
    NetworkHttpClient client;
    HttpRequest injected;
    injected.path = QStringLiteral("/x");
    // Written out as it stands, the line break would end X-Key and start a second header, X-Other.
    injected.headers = {{"X-Key", "k\r\nX-Other: 1"}};
    HttpRequest plain;
    plain.path = QStringLiteral("/hostname");
    // Each pair has one fault only: the first a good origin with a bad header, the second a
    // harmless request with an origin that is no web address. Origin and path together would name
    // the local file /etc/hostname.
    const std::pair<QUrl, HttpRequest> refused[] = {
        {server.origin(), injected},
        {QUrl(QStringLiteral("file:///etc")), plain},
    };
    for (const auto& [origin, request] : refused) {
        const HttpReply reply = run(client, origin, request);
        ASSERT_FALSE(reply.has_value());
        EXPECT_EQ(reply.error(), HttpError::invalidRequest);
    }
    EXPECT_TRUE(server.received().empty());
}

TEST(NetworkHttpClientTest, RedirectsKeepHeadersOnlyOnTheSameServer)
{
    HttpTestServer server;
    HttpTestServer other;
    other.answer("/landing", Reply{});
    server.answer("/landing", Reply{});
    server.answer("/here", HttpTestServer::redirect(302, "/landing"));
    server.answer("/away", HttpTestServer::redirect(307, other.url("/landing").toEncoded()));
    server.answer("/loop", HttpTestServer::redirect(302, "/loop"));
    NetworkHttpClient client;
    HttpRequest request;
    request.headers = {{"Authorization", "Bearer secret"}};

    request.path = QStringLiteral("/here");
    ASSERT_TRUE(run(client, server.origin(), request).has_value());
    // One call, two requests: /here and then the /landing it points to. The last one received is
    // therefore the redirected one.
    ASSERT_EQ(server.received().size(), 2U);
    EXPECT_EQ(server.received().back().header("authorization").has_value(), true);

    // Another server gets only a bare request, and never one whose caller gave it a key: that server's
    // answer would stand for the one asked.
    request.path = QStringLiteral("/away");
    const HttpReply keyed = run(client, server.origin(), request);
    ASSERT_FALSE(keyed.has_value());
    EXPECT_EQ(keyed.error(), HttpError::redirectRefused);
    EXPECT_TRUE(other.received().empty());
    // Without the key the same redirect is followed, but X-Trace is left behind on the way.
    request.headers = {{"X-Trace", "1"}};
    const HttpReply away = run(client, server.origin(), request);
    ASSERT_TRUE(away.has_value());
    EXPECT_EQ(away->status, 200);
    // Exactly one: the keyed call before it added none.
    ASSERT_EQ(other.received().size(), 1U);
    EXPECT_FALSE(other.received().front().header("x-trace").has_value());

    // A body is never sent on to another server: the call fails instead.
    request.method = HttpRequest::Method::post;
    // A 307 asks for the same method and body again, unlike a 302, which clients commonly follow
    // with a GET. Following it here would mean posting the payload to `other`.
    request.body = "payload";
    const HttpReply withBody = run(client, server.origin(), request);
    ASSERT_FALSE(withBody.has_value());
    EXPECT_EQ(withBody.error(), HttpError::redirectRefused);
    // Still the single request of the X-Trace call.
    EXPECT_EQ(other.received().size(), 1U);

    request.method = HttpRequest::Method::get;
    request.body.clear();
    // The target is on the same server, so the rules for other servers do not come into play: the
    // client has to stop following by itself, and reports that with the same error.
    request.path = QStringLiteral("/loop");
    const HttpReply loop = run(client, server.origin(), request);
    ASSERT_FALSE(loop.has_value());
    EXPECT_EQ(loop.error(), HttpError::redirectRefused);
}

TEST(NetworkHttpClientTest, ABodyOverTheLimitIsAbandoned)
{
    HttpTestServer server;
    server.answer("/small", Reply{200, {}, QByteArray(1000, 'a')});
    server.answer("/large", Reply{200, {}, QByteArray(1001, 'a')});
    NetworkHttpClient client;
    HttpRequest request;
    // The limit is inclusive: a body of 1000 bytes passes, one of 1001 fails as a whole instead of
    // being cut to size.
    request.maxReplyBytes = 1000;
    request.path = QStringLiteral("/small");
    const HttpReply small = run(client, server.origin(), request);
    ASSERT_TRUE(small.has_value());
    EXPECT_EQ(small->body.size(), 1000);
    request.path = QStringLiteral("/large");
    const HttpReply large = run(client, server.origin(), request);
    ASSERT_FALSE(large.has_value());
    EXPECT_EQ(large.error(), HttpError::tooLarge);

    // A request that names no limit has one all the same, held while the body arrives.
    server.answer("/default", Reply{200, {}, QByteArray(HttpRequest::defaultMaxReplyBytes + 1, 'a')});
    HttpRequest plain;
    plain.path = QStringLiteral("/default");
    const HttpReply unbounded = run(client, server.origin(), plain);
    ASSERT_FALSE(unbounded.has_value());
    EXPECT_EQ(unbounded.error(), HttpError::tooLarge);
}

TEST(NetworkHttpClientTest, TheDeadlineStopsATrickleAndAShortBodyIsNoAnswer)
{
    HttpTestServer server;
    // A byte every 100 ms: Qt's transfer timeout never sees a silent second.
    server.answer("/trickle", HttpTestServer::trickle(100'000, 100));
    Reply cut{200, {}, "only a part"};
    // The reply announces 1000 bytes but carries 11, so the body ends early although the status
    // line said 200.
    cut.declaredLength = 1000;
    server.answer("/cut", cut);
    NetworkHttpClient client;
    HttpRequest request;
    request.timeoutSeconds = 1;
    request.path = QStringLiteral("/trickle");
    const HttpReply trickled = run(client, server.origin(), request);
    ASSERT_FALSE(trickled.has_value());
    // `run` would give up only after ten seconds, and with `failed`; timedOut can come only from
    // the client's own limit of one second.
    EXPECT_EQ(trickled.error(), HttpError::timedOut);
    // The client must also drop the connection, not just report the timeout. The server notices
    // this a little later, hence the wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.abandoned() == 1; }));

    request.path = QStringLiteral("/cut");
    const HttpReply shortened = run(client, server.origin(), request);
    ASSERT_FALSE(shortened.has_value());
    EXPECT_EQ(shortened.error(), HttpError::failed);
}

TEST(NetworkHttpClientTest, ACallerThatGoesAwayStopsTheTransfer)
{
    HttpTestServer server;
    server.answer("/trickle", HttpTestServer::trickle(100'000, 10));
    NetworkHttpClient client;
    HttpRequest request;
    request.path = QStringLiteral("/trickle");
    // Declared outside the block, so that a callback coming too late would still write to a living
    // variable and be seen.
    bool answered = false;
    {
        QObject context;
        client.send(server.origin(), request, &context, [&](HttpReply) { answered = true; });
        // Waits until the request has arrived, so that the context dies during a transfer and not
        // before it began.
        ASSERT_TRUE(server.waitForRequests(1));
    }
    // This wait keeps the event loop turning after the context is gone, which gives a wrongly kept
    // callback the chance to run before `answered` is checked.
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.abandoned() == 1; }));
    EXPECT_FALSE(answered);
}

TEST(NetworkHttpClientTest, UnreachableServerFails)
{
    quint16 port = 0;
    {
        QTcpServer closed;
        // With no port named, the system picks a free one. The server closes at the end of the
        // block, which leaves a port number on which nothing listens.
        closed.listen(QHostAddress::LocalHost);
        port = closed.serverPort();
    }
    NetworkHttpClient client;
    HttpRequest request;
    request.path = QStringLiteral("/");
    const HttpReply reply = run(client, QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port)), request);
    ASSERT_FALSE(reply.has_value());
    EXPECT_EQ(reply.error(), HttpError::failed);
}

TEST(NetworkHttpClientTest, NetworkClockReadsTheDateOfALocalServer)
{
    HttpTestServer server;
    // The status is 404 on purpose: the Date header counts whatever the status.
    server.answer("/", Reply{404, {{"Date", "Sun, 06 Nov 1994 08:49:37 GMT"}}, {}});
    quint16 closedPort = 0;
    {
        QTcpServer closed;
        closed.listen(QHostAddress::LocalHost);
        closedPort = closed.serverPort();
    }
    NetworkHttpClient client;
    QObject context;
    // The outer optional tells whether the callback came, the inner one whether it brought a date.
    // A single one could not tell a clock that found nothing from one that never answered.
    std::optional<std::optional<QDateTime>> result;
    // Nothing listens at the first address, so the date has to come from the second: one failed
    // address must not end the search.
    NetworkClock::now(client,
                      &context,
                      [&](std::optional<QDateTime> date) { result = date; },
                      {QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(closedPort)), server.url("/")});
    QElapsedTimer elapsed;
    elapsed.start();
    while (!result && elapsed.elapsed() < 10'000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, QDateTime(QDate(1994, 11, 6), QTime(8, 49, 37), Qt::UTC));
    ASSERT_EQ(server.received().size(), 1U);
    // Only the headers are of use, so no body is asked for.
    EXPECT_EQ(server.received().front().method, "HEAD");
}

}  // namespace
