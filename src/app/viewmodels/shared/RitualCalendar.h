#pragma once

#include <set>
#include <vector>

#include <QLocale>
#include <QString>
#include <QStringList>

/// The twelve-week grid of the morning ritual: which mark each day takes and what it says.
namespace RitualCalendar {

/// What the grid is built from.
struct Input
{
    /// Oldest first; only whole weeks are drawn.
    QStringList days;
    QString today;
    /// Days before it are never missed.
    QString since;
    /// "dot", "none", anything else draws a cross.
    QString mark;
    std::set<QString> completed;
    std::set<QString> emergency;
};

/// How a day is drawn.
struct Cell
{
    QString day;
    bool done = false;
    /// An emergency day not done: the orange border.
    bool emergencyBorder = false;
    bool missed = false;
    /// The stronger grey: missed, or an emergency day not done from `since` to before today.
    bool marked = false;
    QString help;
    QString spoken;

    bool operator==(const Cell&) const = default;
};

/// The drawn columns, seven days each, oldest first.
std::vector<std::vector<Cell>> columns(const Input& input, const QLocale& locale);

Cell cell(const Input& input, const QString& day, const QLocale& locale);

}  // namespace RitualCalendar
