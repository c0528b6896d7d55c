#pragma once

#include <optional>

#include <QDateTime>

#include "core/model/AppState.h"
#include "core/model/Config.h"
#include "core/model/Engagement.h"
#include "core/time/Calendar.h"

/// When the morning ritual locks next, whether the morning lock may be switched
/// on, and whether the first-morning tip shows.
namespace MorningSchedule {

/// Calendar days looked at by `next`: today and the 366 following.
inline constexpr int scanDays = 367;

/// The moment the morning ritual shows next: `now` when it is due now, else the
/// earliest moment among the relock and the coming reset times at which the
/// lock rule holds. A moment inside a night block moves to the block's end, or
/// is dropped when the ritual is no longer due then. Nothing when no such
/// moment comes within the scan.
std::optional<QDateTime> next(const QDateTime& now,
                              const Config& config,
                              const AppState& state,
                              const std::optional<Engagement>& engagement,
                              const Calendar& calendar);

/// True once a code is set, a test run has passed, some weekday is active and
/// the ritual has enabled steps, none of them lacking anything.
bool canActivate(const Config& config, const AppState& state);

/// True after the very first completed morning, until the user dismisses it.
bool showFirstMorningTip(const AppState& state);

}  // namespace MorningSchedule
