#pragma once

#include <set>

#include <QString>

#include "core/model/AppState.h"
#include "core/time/Calendar.h"

/// What a ritual day was, the one rule every view of past days follows (the weeks, the day grids, the step
/// strips, the rates). A day before the practice began is no day at all: neither done nor missed, and left
/// out of every rate. Day keys are "yyyy-MM-dd", which order by date as text.
namespace DayState {

enum class Kind
{
    done,
    /// Ended with an emergency pass, not done.
    emergency,
    /// A counted day before today with neither.
    missed,
    /// Today, a later day, or a day before the practice began.
    none,
};

/// The first ritual day that counts: the first morning the lock could come after the first launch. The
/// install's calendar day never locks (its morning came before the install, or the first code set that day
/// keeps it from locking) unless the ritual was on before a morning that came later that day, which then left
/// a done or passed morning. Either way the answer holds whatever the morning time was then or is now. Empty
/// without a first launch, so that nothing counts as missed.
QString firstCounted(const AppState& state, const Calendar& calendar);

/// What `day` was, counting from `since` (an empty `since` counts nothing as missed).
Kind of(const QString& day,
        const QString& today,
        const std::set<QString>& done,
        const std::set<QString>& emergency,
        const QString& since);

/// The share of the counted days among the `count` days ending with `today` that were done: the days from
/// `since` on before today, and today once it is done. 0 when no day counts.
double rate(const std::set<QString>& done, int count, const QString& today, const QString& since);

}  // namespace DayState
