#pragma once

#include <vector>

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QUuid>

#include "core/Result.h"
#include "core/model/Pause.h"

class Calendar;

/// Declaring and removing the vacation pauses of the morning ritual: a planned holiday, never a last-minute
/// way out.
namespace VacationPauses {

/// Why a pause was refused, in the order the checks run.
enum class Refusal
{
    /// The last day comes before the first.
    endBeforeStart,
    /// Less than 48 hours remain until the midnight that begins the first day.
    tooSoon,
    /// More than 20 days lie between the first and the last day.
    tooLong,
};

/// A new pause from `first` to `last` (days of the calendar, both included) declared at `now`, or the first
/// check it fails. Pauses already declared are not consulted: an identical pause is accepted again.
[[nodiscard]] Result<Pause, Refusal>
plan(QDate first, QDate last, const QDateTime& now, const Calendar& calendar);

/// The French sentence of a refusal, translated for the current locale.
QString message(Refusal refusal);

/// The French sentence of an accepted pause.
QString planned();

/// `pauses` without the ones whose id is `id`.
std::vector<Pause> removing(std::vector<Pause> pauses, const QUuid& id);

}  // namespace VacationPauses
