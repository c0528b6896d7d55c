#include "platform/linux/NetworkHttpClient.h"

#include <functional>
#include <map>
#include <memory>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>

#include "core/net/NetworkClock.h"

namespace {

/// A request as the local server received it.
struct Received
{
    QByteArray method;
    QByteArray path;
    std::map<QByteArray, QByteArray> headers;  // lower-case names
    QByteArray body;
};

/// An HTTP/1.1 server on 127.0.0.1 answering each path with a fixed raw response, one request per
/// connection.
class LocalServer
{
public:
    LocalServer()
    {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { serve(socket); });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    QUrl origin() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort())); }

    QUrl url(const QByteArray& path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2")
                        .arg(m_server.serverPort())
                        .arg(QString::fromLatin1(path)));
    }

    void answer(const QByteArray& path, QByteArray raw) { m_answers[path] = std::move(raw); }

    const std::vector<Received>& received() const { return m_received; }

private:
    void serve(QTcpSocket* socket)
    {
        QByteArray& buffer = m_buffers[socket];
        buffer += socket->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0) {
            return;
        }
        Received request;
        const QList<QByteArray> lines = buffer.left(end).split('\n');
        const QList<QByteArray> first = lines.front().trimmed().split(' ');
        request.method = first.value(0);
        request.path = first.value(1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            request.headers[lines[i].left(colon).trimmed().toLower()] = lines[i].mid(colon + 1).trimmed();
        }
        const qsizetype length = request.headers["content-length"].toLongLong();
        if (buffer.size() < end + 4 + length) {
            return;
        }
        request.body = buffer.mid(end + 4, length);
        m_received.push_back(request);
        m_buffers.erase(socket);
        const auto found = m_answers.find(request.path);
        socket->write(found != m_answers.end() ? found->second
                                               : QByteArray("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n"
                                                            "Connection: close\r\n\r\n"));
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    std::map<QByteArray, QByteArray> m_answers;
    std::map<QTcpSocket*, QByteArray> m_buffers;
    std::vector<Received> m_received;
};

QByteArray response(const QByteArray& statusLine, const QByteArray& headers, const QByteArray& body = {})
{
    return "HTTP/1.1 " + statusLine + "\r\n" + headers + "Content-Length: " + QByteArray::number(body.size())
           + "\r\nConnection: close\r\n\r\n" + body;
}

HttpReply run(HttpClient& client, const QUrl& origin, const HttpRequest& request)
{
    QObject context;
    std::optional<HttpReply> reply;
    client.send(origin, request, &context, [&](HttpReply r) { reply = std::move(r); });
    QElapsedTimer elapsed;
    elapsed.start();
    while (!reply && elapsed.elapsed() < 10'000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return reply.value_or(make_unexpected(HttpError::failed));
}

TEST(NetworkHttpClientTest, SendsTheRequestAndReturnsAnyStatus)
{
    LocalServer server;
    server.answer("/echo", response("418 Teapot", "X-Answer: yes\r\n", "brewed"));
    NetworkHttpClient client;
    HttpRequest request;
    request.method = HttpRequest::Method::post;
    request.path = QStringLiteral("/echo");
    request.headers = {{"Authorization", "Bearer secret"}, {"Content-Type", "application/json"}};
    request.body = R"({"a":1})";
    const HttpReply reply = run(client, server.origin(), request);
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->status, 418);
    EXPECT_EQ(reply->header("x-answer"), QByteArray("yes"));
    EXPECT_EQ(reply->body, "brewed");
    ASSERT_EQ(server.received().size(), 1U);
    const Received& got = server.received().front();
    EXPECT_EQ(got.method, "POST");
    EXPECT_EQ(got.headers.at("authorization"), "Bearer secret");
    EXPECT_EQ(got.body, R"({"a":1})");
}

TEST(NetworkHttpClientTest, RefusedRequestsNeverReachTheServer)
{
    LocalServer server;
    NetworkHttpClient client;
    HttpRequest injected;
    injected.path = QStringLiteral("/x");
    injected.headers = {{"X-Key", "k\r\nX-Other: 1"}};
    HttpRequest plain;
    plain.path = QStringLiteral("/hostname");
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
    LocalServer server;
    LocalServer other;
    other.answer("/landing", response("200 OK", ""));
    server.answer("/landing", response("200 OK", ""));
    server.answer("/here", response("302 Found", "Location: /landing\r\n"));
    server.answer(
        "/away",
        response("307 Temporary Redirect", "Location: " + other.url("/landing").toEncoded() + "\r\n"));
    server.answer("/loop", response("302 Found", "Location: /loop\r\n"));
    NetworkHttpClient client;
    HttpRequest request;
    request.headers = {{"Authorization", "Bearer secret"}};

    request.path = QStringLiteral("/here");
    ASSERT_TRUE(run(client, server.origin(), request).has_value());
    ASSERT_EQ(server.received().size(), 2U);
    EXPECT_EQ(server.received().back().headers.count("authorization"), 1U);

    request.path = QStringLiteral("/away");
    const HttpReply away = run(client, server.origin(), request);
    ASSERT_TRUE(away.has_value());
    EXPECT_EQ(away->status, 200);
    ASSERT_EQ(other.received().size(), 1U);
    EXPECT_EQ(other.received().front().headers.count("authorization"), 0U);

    // A body is never sent on to another server: the call fails instead.
    request.method = HttpRequest::Method::post;
    request.body = "payload";
    const HttpReply withBody = run(client, server.origin(), request);
    ASSERT_FALSE(withBody.has_value());
    EXPECT_EQ(withBody.error(), HttpError::redirectRefused);
    EXPECT_EQ(other.received().size(), 1U);

    request.method = HttpRequest::Method::get;
    request.body.clear();
    request.path = QStringLiteral("/loop");
    const HttpReply loop = run(client, server.origin(), request);
    ASSERT_FALSE(loop.has_value());
    EXPECT_EQ(loop.error(), HttpError::redirectRefused);
}

TEST(NetworkHttpClientTest, UnreachableServerFails)
{
    quint16 port = 0;
    {
        QTcpServer closed;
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
    LocalServer server;
    server.answer("/", response("404 Not Found", "Date: Sun, 06 Nov 1994 08:49:37 GMT\r\n"));
    quint16 closedPort = 0;
    {
        QTcpServer closed;
        closed.listen(QHostAddress::LocalHost);
        closedPort = closed.serverPort();
    }
    NetworkHttpClient client;
    QObject context;
    std::optional<std::optional<QDateTime>> result;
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
    EXPECT_EQ(server.received().front().method, "HEAD");
}

}  // namespace
