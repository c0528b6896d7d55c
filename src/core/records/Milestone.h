#pragma once

#include <array>
#include <optional>
#include <vector>

#include <QDateTime>
#include <QString>

#include "core/time/Calendar.h"

/// Streak milestones, their badges, and the moment of the next morning lock shown beside them.
namespace Milestone {

/// The milestones in days, in order. Past the last one, the next goal is always 100 days further.
inline constexpr std::array<int, 7> all = {3, 7, 14, 30, 60, 100, 365};

/// `streak` when it is one of `all`, else nothing.
std::optional<int> reached(int streak);

/// The milestones not above `best`, in order.
std::vector<int> earned(int best);

/// The first milestone above `count`; from 365 on, `count` + 100 (held at the largest int).
int next(int count);

/// "3 jours !": the badge's label for a milestone of `days` days, in the statistics and at the lock.
QString label(int days);

/// The badge's symbol name for a streak of `count` days.
QString symbol(int count);

/// The next morning lock after `moment`: today's start time (`hour`:`minute`) while it is still ahead and
/// today's ritual is not done, else tomorrow's. A start time skipped by a clock change resolves to the end of
/// the gap; one that occurs twice, to its first occurrence.
QDateTime nextLock(const QDateTime& moment, int hour, int minute, bool doneToday, const Calendar& calendar);

}  // namespace Milestone
