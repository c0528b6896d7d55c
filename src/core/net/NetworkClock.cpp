/*
 * Gets the time from the "Date" header of web servers' replies, trying one server after another.
 * `now` puts the callback in a shared pointer and starts `ask`, which sends one request and, from
 * the reply handler, calls itself with the next index until `parse` accepts a date or the list
 * ends. The handler holds the client by reference, so the client must outlive the pending request.
 */
#include "core/net/NetworkClock.h"

#include <array>
#include <memory>

#include <QRegularExpression>

#include "core/ports/HttpClient.h"

namespace {

constexpr int requestTimeoutSeconds = 8;

// Monday comes first to match `QDate::dayOfWeek`, which counts from 1 for Monday: index plus one
// is Qt's day number, as it is for the months below.
constexpr std::array<const char*, 7> dayNames{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
constexpr std::array<const char*, 12> monthNames{
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

template <std::size_t N>
int indexOf(const std::array<const char*, N>& names, QStringView name)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (name == QLatin1String(names[i])) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// `done` is shared because each step's handler captures it: the steps pass on one callable instead
// of copying it.
void ask(HttpClient& client,
         QObject* context,
         std::shared_ptr<std::function<void(std::optional<QDateTime>)>> done,
         QList<QUrl> servers,
         qsizetype index)
{
    // Invalid addresses are skipped without a request; an empty list, or one with no valid address
    // left, ends with nothing.
    while (index < servers.size() && !servers[index].isValid()) {
        ++index;
    }
    if (index >= servers.size()) {
        (*done)(std::nullopt);
        return;
    }
    HttpRequest request;
    request.method = HttpRequest::Method::head;
    request.path = QStringLiteral("/");
    request.timeoutSeconds = requestTimeoutSeconds;
    client.send(servers[index], request, context, [&client, context, done, servers, index](HttpReply reply) {
        // A transport error, a missing header and an unusable date all fall through to the next
        // server.
        if (reply) {
            if (const auto header = reply->header("Date")) {
                if (const auto date = NetworkClock::parse(*header)) {
                    (*done)(date);
                    return;
                }
            }
        }
        ask(client, context, done, servers, index + 1);
    });
}

}  // namespace

namespace NetworkClock {

QList<QUrl> defaultServers()
{
    return {QUrl(QStringLiteral("https://www.debian.org/")),
            QUrl(QStringLiteral("https://www.wikipedia.org/"))};
}

std::optional<QDateTime> parse(QByteArrayView text)
{
    // Anchored on the whole text: "$" alone would let a final line break through.
    static const QRegularExpression form(QRegularExpression::anchoredPattern(
        QStringLiteral(R"(([A-Z][a-z]{2}), (\d{2}) ([A-Z][a-z]{2}) (\d{4}) (\d{2}):(\d{2}):(\d{2}) GMT)")));
    const auto match = form.match(QString::fromLatin1(text));
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const int weekday = indexOf(dayNames, match.capturedView(1));
    const int month = indexOf(monthNames, match.capturedView(3));
    if (weekday < 0 || month < 0) {
        return std::nullopt;
    }
    const QDate date(match.capturedView(4).toInt(), month + 1, match.capturedView(2).toInt());
    const QTime time(
        match.capturedView(5).toInt(), match.capturedView(6).toInt(), match.capturedView(7).toInt());
    // 06 Nov 1994 is a Sunday: index 6, day number 7, so "Sun" passes and "Mon" is refused. A
    // seconds value of 60 makes the time invalid and is refused too.
    if (!date.isValid() || !time.isValid() || date.dayOfWeek() != weekday + 1) {
        return std::nullopt;
    }
    return QDateTime(date, time, Qt::UTC);
}

void now(HttpClient& client,
         QObject* context,
         std::function<void(std::optional<QDateTime>)> done,
         QList<QUrl> servers)
{
    ask(client,
        context,
        std::make_shared<std::function<void(std::optional<QDateTime>)>>(std::move(done)),
        std::move(servers),
        0);
}

}  // namespace NetworkClock
