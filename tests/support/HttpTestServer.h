#pragma once

#include <deque>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

/// An HTTP/1.1 server on 127.0.0.1 for the tests of outbound calls. It keeps every request it received and
/// answers each from a script kept per path: a status, headers and a body, after an optional delay, or a
/// connection dropped without an answer; a body may also trickle in one byte at a time, and the server counts
/// the clients that go away before such a body ends. A path's replies are used in order; once they are used
/// up, the last one answers again. A path with no script answers 404.
///
/// Defined in the header, with no signals of its own, so that any test folder can use it without a build
/// change.
class HttpTestServer
{
public:
    /// A request as it arrived.
    struct Request
    {
        QByteArray method;
        /// The path without its query, as sent (still percent-encoded).
        QByteArray path;
        /// What follows "?" in the request target, empty when there is none.
        QByteArray query;
        /// Names as sent, in order.
        std::vector<std::pair<QByteArray, QByteArray>> headers;
        QByteArray body;

        /// The first header of that name (compared without regard to case), or nothing.
        std::optional<QByteArray> header(const QByteArray& name) const
        {
            for (const auto& [key, value] : headers) {
                if (key.compare(name, Qt::CaseInsensitive) == 0) {
                    return value;
                }
            }
            return std::nullopt;
        }

        /// The request target: path, then "?" and the query when there is one.
        QByteArray target() const { return query.isEmpty() ? path : path + '?' + query; }
    };

    /// One scripted answer.
    struct Reply
    {
        int status = 200;
        std::vector<std::pair<QByteArray, QByteArray>> headers;
        QByteArray body;
        /// Milliseconds between the end of the request and the answer (or the drop).
        int delayMs = 0;
        /// Close the connection without answering.
        bool drop = false;
        /// Milliseconds between the bytes of the body; 0 sends it whole at once.
        int trickleMs = 0;
        /// The length the head declares; -1 for the body's own. A longer one makes the answer end early.
        qint64 declaredLength = -1;
    };

    /// A body of `bytes` bytes sent one byte every `everyMs` milliseconds.
    static Reply trickle(qint64 bytes, int everyMs)
    {
        Reply reply;
        reply.body = QByteArray(bytes, 'a');
        reply.trickleMs = everyMs;
        return reply;
    }

    static Reply json(int status, QByteArray body)
    {
        return Reply{status, {{"Content-Type", "application/json"}}, std::move(body)};
    }

    static Reply redirect(int status, QByteArray location)
    {
        return Reply{status, {{"Location", std::move(location)}}, {}};
    }

    static Reply dropped(int delayMs = 0) { return Reply{0, {}, {}, delayMs, true}; }

    HttpTestServer()
        : m_server(std::make_unique<QTcpServer>())
    {
        m_server->listen(QHostAddress::LocalHost);
        QObject::connect(m_server.get(), &QTcpServer::newConnection, m_server.get(), [this] {
            while (QTcpSocket* socket = m_server->nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { serve(socket); });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    quint16 port() const { return m_server->serverPort(); }

    QUrl origin() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port())); }

    /// The server's address for `target` (a path, with a query when needed).
    QUrl url(const QByteArray& target) const
    {
        return QUrl::fromEncoded("http://127.0.0.1:" + QByteArray::number(port()) + target);
    }

    /// Queues `reply` for `path` (without query) after those already queued.
    void answer(const QByteArray& path, Reply reply) { m_script[path].push_back(std::move(reply)); }

    /// Every request received so far, in order of arrival.
    const std::vector<Request>& received() const { return m_received; }

    /// The requests received for `path`.
    std::vector<Request> receivedAt(const QByteArray& path) const
    {
        std::vector<Request> found;
        for (const Request& request : m_received) {
            if (request.path == path) {
                found.push_back(request);
            }
        }
        return found;
    }

    /// How many clients closed their connection while a trickled body was still on its way.
    int abandoned() const { return m_abandoned; }

    /// Runs the event loop until `count` requests have arrived or `ms` have passed.
    bool waitForRequests(std::size_t count, int ms = 10'000) const
    {
        QElapsedTimer elapsed;
        elapsed.start();
        while (m_received.size() < count && elapsed.elapsed() < ms) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return m_received.size() >= count;
    }

    /// A free port on 127.0.0.1 where nothing listens: a server that cannot be reached.
    static QUrl unreachableOrigin()
    {
        QTcpServer closed;
        closed.listen(QHostAddress::LocalHost);
        const quint16 port = closed.serverPort();
        closed.close();
        return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));
    }

    static QByteArray reason(int status)
    {
        switch (status) {
        case 200:
            return "OK";
        case 201:
            return "Created";
        case 204:
            return "No Content";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 307:
            return "Temporary Redirect";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 429:
            return "Too Many Requests";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
        }
    }

private:
    void serve(QTcpSocket* socket)
    {
        QByteArray& buffer = m_buffers[socket];
        buffer += socket->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0) {
            return;
        }
        Request request;
        const QList<QByteArray> lines = buffer.left(end).split('\n');
        const QList<QByteArray> first = lines.front().trimmed().split(' ');
        request.method = first.value(0);
        const QByteArray target = first.value(1);
        const qsizetype question = target.indexOf('?');
        request.path = question < 0 ? target : target.left(question);
        request.query = question < 0 ? QByteArray() : target.mid(question + 1);
        qsizetype length = 0;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            const QByteArray name = lines[i].left(colon).trimmed();
            const QByteArray value = lines[i].mid(colon + 1).trimmed();
            request.headers.emplace_back(name, value);
            if (name.compare("content-length", Qt::CaseInsensitive) == 0) {
                length = value.toLongLong();
            }
        }
        if (buffer.size() < end + 4 + length) {
            return;
        }
        request.body = buffer.mid(end + 4, length);
        m_buffers.erase(socket);
        m_received.push_back(request);

        Reply reply{404, {}, {}};
        auto found = m_script.find(request.path);
        if (found != m_script.end() && !found->second.empty()) {
            m_last[request.path] = found->second.front();
            found->second.pop_front();
        }
        if (auto last = m_last.find(request.path); last != m_last.end()) {
            reply = last->second;
        }
        QPointer<QTcpSocket> guard(socket);
        QTimer::singleShot(reply.delayMs, socket, [this, guard, reply] {
            if (guard.isNull()) {
                return;
            }
            if (reply.drop) {
                guard->abort();
                return;
            }
            QByteArray raw =
                "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reason(reply.status) + "\r\n";
            for (const auto& [name, value] : reply.headers) {
                raw += name + ": " + value + "\r\n";
            }
            const qint64 declared = reply.declaredLength >= 0 ? reply.declaredLength : reply.body.size();
            raw += "Content-Length: " + QByteArray::number(declared) + "\r\nConnection: close\r\n\r\n";
            if (reply.trickleMs > 0) {
                guard->write(raw);
                trickle(guard.data(), reply.body, reply.trickleMs);
                return;
            }
            raw += reply.body;
            guard->write(raw);
            guard->disconnectFromHost();
        });
    }

    /// Sends `body` one byte every `everyMs` milliseconds, then closes; a client leaving first is counted.
    void trickle(QTcpSocket* socket, const QByteArray& body, int everyMs)
    {
        auto* timer = new QTimer(socket);
        auto sent = std::make_shared<qsizetype>(0);
        QObject::connect(socket, &QTcpSocket::disconnected, timer, [this, timer] {
            if (timer->isActive()) {
                ++m_abandoned;
                timer->stop();
            }
        });
        QObject::connect(timer, &QTimer::timeout, socket, [socket, timer, body, sent] {
            if (*sent >= body.size()) {
                timer->stop();
                socket->disconnectFromHost();
                return;
            }
            socket->write(body.mid((*sent)++, 1));
        });
        timer->start(everyMs);
    }

    std::unique_ptr<QTcpServer> m_server;
    std::map<QByteArray, std::deque<Reply>> m_script;
    std::map<QByteArray, Reply> m_last;
    std::map<QTcpSocket*, QByteArray> m_buffers;
    std::vector<Request> m_received;
    int m_abandoned = 0;
};
