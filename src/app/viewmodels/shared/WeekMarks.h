#pragma once

#include <optional>
#include <set>
#include <vector>

#include <QLocale>
#include <QString>
#include <QStringList>

/// How a strip of ritual days marks each day, and what the streak ring says: the rules and texts behind the
/// week strip and the streak ring that the Today page, the tray and the statistics show.
namespace WeekMarks {

enum class Mark
{
    done,
    emergency,
    missed,
    none,
};

/// Done when completed, else an emergency pass, else missed when `since` is given, missed days are not
/// hidden and the day lies from `since` up to (not including) today; else nothing.
Mark mark(const QString& day,
          const QString& today,
          const std::set<QString>& completed,
          const std::set<QString>& emergency,
          const std::optional<QString>& since,
          bool hideMissed);

/// One day of a strip as it is shown.
struct Day
{
    QString key;
    /// The weekday's initial, upper case.
    QString letter;
    Mark mark = Mark::none;
    bool today = false;
    QString help;
    QString spoken;

    bool operator==(const Day&) const = default;
};

/// The strip of `days` with their marks and texts.
std::vector<Day> strip(const QStringList& days,
                       const QString& today,
                       const std::set<QString>& completed,
                       const std::set<QString>& emergency,
                       const std::optional<QString>& since,
                       bool hideMissed,
                       const QLocale& locale);

/// The hover text: the key and " : zelmar fait", " : passage de secours" or " : rien" (also for a missed
/// day).
QString help(const QString& day, Mark mark);

/// The spoken text: the full date (the key itself when it does not read) and the mark, " : manqué" for a
/// missed day.
QString spoken(const QString& day, Mark mark, const QLocale& locale);

/// "Série actuelle : 1 jour. Prochain palier : 3."
QString ringText(int streak, int goal);

/// The share of the ring drawn: streak over goal, at most 1; 0 without a goal.
double ringProgress(int streak, int goal);

}  // namespace WeekMarks
