#pragma once

#include <array>
#include <optional>
#include <set>
#include <vector>

#include <QLocale>
#include <QString>
#include <QStringList>

#include "core/records/StepStats.h"

/// What the year grid of a step shows, apart from drawing it: the labels of its rows and columns, which days
/// carry a miss mark, and the count it reads out.
namespace YearGridRules {

/// The seven row labels, Monday to Sunday, from weekday symbols that start with Sunday: Monday, Wednesday
/// and Friday are named (first letter in capitals), the other rows are blank. Seven blanks unless exactly
/// seven symbols are given.
std::array<QString, 7> weekdayLabels(const QStringList& symbolsFromSunday);

/// The row labels in `locale`: its short stand-alone day names, or its short day names when those are
/// missing.
std::array<QString, 7> weekdayLabels(const QLocale& locale);

/// The month named above a column: the month that starts in it; the first column also names the month it
/// opens with, unless that month began more than ten days before it. Nothing otherwise.
std::optional<QString> monthLabel(const StepStats::Week& column, bool first, const QLocale& locale);

/// The smallest key of `done` (the step's first done day); empty when `done` is empty.
QString firstDone(const std::set<QString>& done);

/// True when `day` is crossed: shown, not done, after the step's first done day and before today (an empty
/// `today` puts no end to it), unless missed days are hidden.
bool missed(const std::optional<QString>& day,
            const std::set<QString>& done,
            const QString& firstDoneDay,
            const QString& today,
            bool hideMissed);

/// The shown days of `weeks` that are in `done`.
int doneCount(const std::vector<StepStats::Week>& weeks, const std::set<QString>& done);

/// The word under a number of days: "jour" or "jours".
QString dayWord(qint64 count);

}  // namespace YearGridRules
