#pragma once

#include <optional>
#include <set>
#include <vector>

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUuid>

#include "core/connections/LifeOSItem.h"
#include "core/model/AppState.h"

/// The rules of the LifeOS outbox kept in the progress: pending requests, the history of confirmed ones, and
/// what makes two requests the same.
namespace LifeOSOutbox {

/// Confirmed requests kept in the history.
inline constexpr qsizetype keepSent = 60;

/// "<destination or unassigned>|<kind>|<day>|<title in lower case>": two items with the same key are the
/// same request.
QString duplicateKey(const LifeOSItem& item);

/// The progress with one new pending item per title, as given and in order, unless the same request is
/// already pending, sent or added by this call.
AppState enqueue(const QStringList& titles,
                 const QString& day,
                 const QString& kind,
                 const std::optional<QString>& destinationID,
                 AppState state);

/// The progress after a send of pending item `id`: with an error it stays pending, in place, with that
/// text; without, it moves to the end of the history with its moment and receipt (the oldest beyond 60
/// go). An unknown id changes nothing.
AppState record(const QUuid& id,
                const std::optional<QString>& error,
                const QDateTime& at,
                AppState state,
                const std::optional<QString>& receipt = std::nullopt);

/// True when the item is addressed to `destinationID`, which is given and not empty.
bool eligible(const LifeOSItem& item, const std::optional<QString>& destinationID);

/// The progress with the chosen pending items (all when `selectedIDs` is nothing) addressed to
/// `destinationID`, each as a new request (new id, no error); one the destination already holds, pending or
/// sent, is dropped.
AppState reassignPending(AppState state,
                         const QString& destinationID,
                         const std::optional<std::set<QUuid>>& selectedIDs = std::nullopt);

/// The sent items of the newest sent item's day, in stored order.
std::vector<LifeOSItem> lastReceived(const AppState& state);

/// French explanation of a refused HTTP status.
QString explain(int status);

}  // namespace LifeOSOutbox
