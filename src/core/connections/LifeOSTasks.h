#pragma once

#include <optional>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "core/model/AppState.h"
#include "core/records/RitualResult.h"

/// What a completed morning ritual hands to the LifeOS planning service: its lines and intention, queued in
/// the outbox, and the exact request bodies.
namespace LifeOSTasks {

/// The service's https origin, on which the API paths and the web planner lie.
inline constexpr char origin[] = "https://lifeos.app";

/// POST, one task.
inline constexpr char endpoint[] = "/api/v1/tasks";
/// POST, the day plan.
inline constexpr char plannerEndpoint[] = "/api/v1/planner/jour";
/// GET, the key check.
inline constexpr char meEndpoint[] = "/api/v1/me";

inline constexpr int maxPriorities = 3;
/// Characters as the user sees them.
inline constexpr int maxTitle = 500;
inline constexpr int maxTasks = 20;
inline constexpr int maxIntention = 300;

/// `path` on the service's origin.
QUrl url(const char* path);

/// True when the text has the shape of a day key, four, two and two ASCII digits (not whether the day
/// exists).
bool isValidDay(QStringView day);

/// {"date":…,"intention":…,"priorites":[…]}: compact, keys sorted, "/" written "\/"; the intention only when
/// given and not empty, the first three priorities in order.
QByteArray
plannerBody(const QString& day, const std::optional<QString>& intention, const QStringList& priorities);

/// {"echeance":…,"titre":…} in the same form.
QByteArray body(const QString& title, const QString& day);

/// True only when the key-check reply is an object whose "portees" is an array of strings holding "write".
bool canWrite(const QByteArray& data);

/// The list lines: trimmed, cut to 500 characters, blank ones and repeats (ignoring case) left out, at most
/// 20.
QStringList titles(const std::vector<RitualResult::Entry>& entries);

/// The first writing step's text, trimmed and cut to 300 characters; nothing when that step is blank or
/// there is none.
std::optional<QString> intention(const std::vector<RitualResult::Entry>& entries);

/// The progress with the ritual's requests queued: "taches" queues tasks only, "planning" the day plan only
/// (three priorities and the intention), anything else both. Requests already pending or sent are not
/// queued again.
AppState outbox(const std::vector<RitualResult::Entry>& entries,
                const QString& day,
                const QString& target,
                const std::optional<QString>& destinationID,
                AppState state);

}  // namespace LifeOSTasks
