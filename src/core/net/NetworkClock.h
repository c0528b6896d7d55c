#pragma once

#include <functional>
#include <optional>

#include <QByteArrayView>
#include <QDateTime>
#include <QList>
#include <QUrl>

class HttpClient;
class QObject;

/// The date and time told by public web servers, which the user cannot set back as they can the computer's
/// clock. Asked before a commitment's protections are lifted.
namespace NetworkClock {

/// The servers asked, in this order.
QList<QUrl> defaultServers();

/// The moment in an HTTP "Date" header of the preferred form ("Sun, 06 Nov 1994 08:49:37 GMT"); nothing for
/// any other form, a garbled value or a day name that does not match the date.
[[nodiscard]] std::optional<QDateTime> parse(QByteArrayView text);

/// Asks each server in turn with a bare HEAD request and calls `done` with the first usable "Date" header,
/// whatever the status, or with nothing once every server failed. `done` is not called when `context` is
/// destroyed first.
void now(HttpClient& client,
         QObject* context,
         std::function<void(std::optional<QDateTime>)> done,
         QList<QUrl> servers = defaultServers());

}  // namespace NetworkClock
