/*
 * Turns day keys and the sets of done and emergency days into week columns, each cell carrying its
 * marks and its texts. Keys are compared as strings, so their text order must be their date order.
 */
#include "app/viewmodels/shared/RitualCalendar.h"

#include <QCoreApplication>

#include "core/records/DayState.h"
#include "core/text/DayLabels.h"

namespace RitualCalendar {

Cell cell(const Input& input, const QString& day, const QLocale& locale)
{
    Cell cell;
    cell.day = day;
    cell.done = input.completed.contains(day);
    const bool emergency = input.emergency.contains(day);
    const bool before = day < input.since;
    const bool currentOrLater = day >= input.today;
    cell.emergencyBorder = emergency && !cell.done;
    cell.missed = DayState::of(day, input.today, input.completed, input.emergency, input.since)
                  == DayState::Kind::missed;
    // An emergency day left undone yesterday, and not before `since`, gets both the border and the
    // grey; the same day dated today does not get the grey from this second condition.
    cell.marked = cell.missed || (cell.emergencyBorder && !before && !currentOrLater);
    const QString spokenDay = DayLabels::dayLabel(day, locale);
    // The order decides: a day both done and in emergency reads as done, just as its border is
    // withheld.
    const auto texts = [&](const QString& name) -> QString {
        if (cell.done) {
            return QCoreApplication::translate("RitualCalendar", "%1 : zelmar fait").arg(name);
        }
        if (emergency) {
            return QCoreApplication::translate("RitualCalendar", "%1 : passage de secours").arg(name);
        }
        if (cell.missed) {
            return QCoreApplication::translate("RitualCalendar", "%1 : manqué").arg(name);
        }
        return name;
    };
    cell.help = texts(day);
    cell.spoken = texts(spokenDay);
    return cell;
}

std::vector<std::vector<Cell>> columns(const Input& input, const QLocale& locale)
{
    std::vector<std::vector<Cell>> result;
    // Whole division drops an incomplete week: 86 days give 12 columns, and the last two days, the
    // newest, are not drawn.
    const qsizetype weeks = input.days.size() / 7;
    for (qsizetype week = 0; week < weeks; ++week) {
        std::vector<Cell> column;
        for (qsizetype row = 0; row < 7; ++row) {
            column.push_back(cell(input, input.days[week * 7 + row], locale));
        }
        result.push_back(std::move(column));
    }
    return result;
}

}  // namespace RitualCalendar
