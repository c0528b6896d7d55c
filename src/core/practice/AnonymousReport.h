#pragma once

#include <optional>

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QUrl>

#include "core/model/Engagement.h"

struct AppState;
struct Config;

/// The anonymous practice summary the user may send to the maker: counts, step kinds and fixed words only,
/// never a title, a written text, a name or a key.
namespace AnonymousReport {

/// The path of the report on the maker's web service.
inline constexpr const char* path = "/api/retour";
inline constexpr int timeoutSeconds = 15;

/// The POST that carries a report, ready for the application's HTTP client.
struct Request
{
    QUrl url;
    QByteArray contentType = QByteArrayLiteral("application/json");
    /// Compact JSON: "type" "bilan", "message" the report, "lang" the language code.
    QByteArray body;
    int timeoutSeconds = AnonymousReport::timeoutSeconds;

    bool operator==(const Request&) const = default;
};

/// The thirteen lines of the report, joined by line feeds with none after the last. `engagement` is what
/// the machine-wide commitment file holds (nothing when it is missing or unreadable); it counts as running
/// while `now` is before its end.
QString text(const Config& config,
             const AppState& state,
             const QString& today,
             const QString& version,
             const std::optional<Engagement>& engagement,
             const QDateTime& now);

/// The request sending `report` to the service at `origin`, or nothing when no web address can be formed
/// from it.
std::optional<Request> request(const QString& report, const QString& language, const QUrl& origin);

/// Whether a reply means the report arrived: only the HTTP status 200 does.
bool accepted(int httpStatus);

}  // namespace AnonymousReport
