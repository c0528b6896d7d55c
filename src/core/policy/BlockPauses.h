#pragma once

#include <QDateTime>
#include <QString>

#include "core/Result.h"
#include "core/model/AppState.h"

struct Config;
class Calendar;

/// Why a night pause was refused.
enum class PauseError
{
    /// No night block is in force now: none covers the moment, its run is done, or a pause already runs.
    noBlock,
    /// This week's pauses are used up.
    noneLeft,
    /// The trimmed reason is too short for the block's difficulty.
    reasonTooShort,
    /// The block grants no pause at all.
    noWayOut,
};

/// The rationed short pauses of a running night block.
namespace Blocks {

inline constexpr int pausesPerWeek = 5;
inline constexpr int pauseMinutes = 15;
/// The wait before a strict pause, applied by the lock session.
inline constexpr int pauseDelaySeconds = 60;
/// How long before a pause ends its warning is due.
inline constexpr int relockWarningSeconds = 60;
/// Shortest reason, in characters as the user sees them, for every difficulty but the mildest.
inline constexpr int minReasonLength = 8;
/// Longest reason kept, in characters as the user sees them.
inline constexpr int maxReasonLength = 300;
/// Most pauses kept in the progress.
inline constexpr qsizetype maxNightPauses = 200;

/// The French message the lock session shows for `error`, translated for the current locale.
QString message(PauseError error);

/// Monday 00:00 of the week of `moment` in the calendar's zone (the start of the moment's day when that
/// Monday cannot be formed).
QDateTime weekStart(const QDateTime& moment, const Calendar& calendar);

/// The night pauses still allowed this week, 0 to 5: pauses dated after `now` do not count.
int pausesLeft(const QDateTime& now, const AppState& state, const Calendar& calendar);

/// The progress with a new 15-minute pause of the active block, its trimmed reason recorded; or why none is
/// granted (checked in the order: no block, no way out, none left, reason too short).
[[nodiscard]] Result<AppState, PauseError> startPause(const QString& reason,
                                                      const QDateTime& now,
                                                      const Config& config,
                                                      const AppState& state,
                                                      const Calendar& calendar);

/// True when the running pause ends within the next 60 seconds.
bool relockWarningDue(const QDateTime& now, const AppState& state);

}  // namespace Blocks
