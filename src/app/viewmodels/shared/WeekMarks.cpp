/*
 * Turns day keys into marks, and marks into the letters and texts of a week strip. For each day,
 * strip asks mark for the state once and passes the result to help and spoken, so picture and
 * texts agree. The ring functions stand apart and work from the streak and goal alone.
 */
#include "app/viewmodels/shared/WeekMarks.h"

#include <algorithm>
#include <optional>

#include <QCoreApplication>

#include "core/records/DayState.h"
#include "core/records/Plural.h"
#include "core/text/DayLabels.h"

namespace {

class WeekMarksTexts
{
    Q_DECLARE_TR_FUNCTIONS(WeekMarks)
};

}  // namespace

namespace WeekMarks {

Mark mark(const QString& day,
          const QString& today,
          const std::set<QString>& completed,
          const std::set<QString>& emergency,
          const std::optional<QString>& since,
          bool hideMissed)
{
    // DayState decides the order of precedence; this switch only translates its answer and applies
    // the hiding of missed days.
    switch (DayState::of(day, today, completed, emergency, since.value_or(QString()))) {
    case DayState::Kind::done:
        return Mark::done;
    case DayState::Kind::emergency:
        return Mark::emergency;
    case DayState::Kind::missed:
        // Hiding affects missed days alone: completed days and emergency passes keep their marks.
        return hideMissed ? Mark::none : Mark::missed;
    case DayState::Kind::none:
        break;
    }
    return Mark::none;
}

std::vector<Day> strip(const QStringList& days,
                       const QString& today,
                       const std::set<QString>& completed,
                       const std::set<QString>& emergency,
                       const std::optional<QString>& since,
                       bool hideMissed,
                       const QLocale& locale)
{
    std::vector<Day> list;
    for (const QString& day : days) {
        // Because the texts are built from this mark and not from the day's state, a hidden missed
        // day is also spoken as " : rien" and its absence is not given away.
        const Mark shown = mark(day, today, completed, emergency, since, hideMissed);
        list.push_back({day,
                        DayLabels::letter(day, locale),
                        shown,
                        day == today,
                        help(day, shown),
                        spoken(day, shown, locale)});
    }
    return list;
}

QString help(const QString& day, Mark mark)
{
    // Missed shares the wording of none here, whereas spoken names it; the two switches differ on
    // purpose and should not be merged.
    switch (mark) {
    case Mark::done:
        return WeekMarksTexts::tr("%1 : zelmar fait").arg(day);
    case Mark::emergency:
        return WeekMarksTexts::tr("%1 : passage de secours").arg(day);
    case Mark::missed:
    case Mark::none:
        break;
    }
    return WeekMarksTexts::tr("%1 : rien").arg(day);
}

QString spoken(const QString& day, Mark mark, const QLocale& locale)
{
    const QString date = DayLabels::dayLabel(day, locale);
    switch (mark) {
    case Mark::done:
        return WeekMarksTexts::tr("%1 : zelmar fait").arg(date);
    case Mark::emergency:
        return WeekMarksTexts::tr("%1 : passage de secours").arg(date);
    case Mark::missed:
        return WeekMarksTexts::tr("%1 : manqué").arg(date);
    case Mark::none:
        break;
    }
    return WeekMarksTexts::tr("%1 : rien").arg(date);
}

QString ringText(int streak, int goal)
{
    // Only the streak picks between singular and plural; the goal is just filled in as %2.
    return Plural::pick(
        streak,
        [&] {
            return WeekMarksTexts::tr("Série actuelle : %1 jour. Prochain palier : %2.")
                .arg(streak)
                .arg(goal);
        },
        [&] {
            return WeekMarksTexts::tr("Série actuelle : %1 jours. Prochain palier : %2.")
                .arg(streak)
                .arg(goal);
        });
}

double ringProgress(int streak, int goal)
{
    // Keeps a zero goal out of the division below and gives a negative one an empty ring.
    if (goal <= 0) {
        return 0;
    }
    // The cast comes before the division, or whole numbers would lose the fraction: 2 of 4 gives
    // 0.5, not 0. A streak of 5 with a goal of 4 gives 1.25, held to 1.
    return std::clamp(static_cast<double>(streak) / goal, 0.0, 1.0);
}

}  // namespace WeekMarks
