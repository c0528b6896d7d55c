#pragma once

#include <optional>

#include <QDateTime>
#include <QString>

#include "core/model/AppState.h"

/// The home time zone every calendar works in: a new system zone becomes home only once it has been seen for
/// a full day, so that travelling or moving the clock's zone does not shift the rituals at once.
namespace HomeZone {

/// Seconds a new system zone must be seen before it becomes home.
inline constexpr qint64 delay = 86400;

/// True for a non-empty identifier the time-zone database can load.
bool isKnown(const QString& id);

/// The progress with `homeTimeZone`, `pendingTimeZone` and `pendingTimeZoneSince` brought up to date with the
/// system zone `system` seen at `now`. A system identifier the database cannot load (or an empty one) changes
/// nothing, since no calendar could be built on it.
AppState resolve(AppState state, const QString& system, const QDateTime& now);

/// When the waiting zone will be adopted; nothing when no zone is waiting.
std::optional<QDateTime> adoptionDate(const AppState& state);

}  // namespace HomeZone
