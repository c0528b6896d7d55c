#pragma once

#include <array>
#include <vector>

#include <QDateTime>
#include <QUuid>

#include "core/model/AppState.h"
#include "core/model/Config.h"
#include "core/time/Calendar.h"

/// The plan of wake-alarm rings offered to an alarm-capable client, with a stable identifier per ring so
/// that the client can replace its own alarms and leave the others alone.
namespace WakeChain {

/// Ring intervals offered to the user, in minutes.
inline constexpr std::array<int, 5> intervals = {1, 2, 3, 5, 10};
/// Chain lengths offered to the user, in minutes.
inline constexpr std::array<int, 5> durations = {15, 30, 60, 90, 120};
/// Most rings in one chain.
inline constexpr int maxRings = 40;
/// Every ring identifier begins with this; the last 12 hex digits are the ring's Unix seconds.
inline constexpr char idPrefix[] = "5EA1A12A-0000-4000-8000-";

/// `first`, then every `interval` minutes (at least 1) up to `maxMinutes` later, at most 40 rings.
std::vector<QDateTime> rings(const QDateTime& first, int interval, int maxMinutes);

/// The rings still to come (strictly after `now`) of the first morning among today and the next seven days
/// on which the alarm should ring: an active ritual weekday, not paused and not yet unlocked. Empty when the
/// alarm, the emergency code or the morning ritual is off, or when no morning qualifies.
std::vector<QDateTime>
plan(const QDateTime& now, const Config& config, const AppState& state, const Calendar& calendar);

/// The ring's identifier, the same for every moment within one whole second.
QUuid id(const QDateTime& ring);

/// True for identifiers made by `id`.
bool isOurs(const QUuid& id);

}  // namespace WakeChain
