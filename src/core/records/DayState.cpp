/*
 * Classifies ritual days and computes the share that were done, both relative to the first day
 * that counts. That day is passed in as a key, and an empty one turns off missed days and rates.
 */
#include "core/records/DayState.h"

#include <QDate>

#include "core/records/Statistics.h"

namespace DayState {

QString firstCounted(const AppState& state, const Calendar& calendar)
{
    if (!state.firstLaunch || !state.firstLaunch->isValid()) {
        return {};
    }
    const QDate installed = calendar.dayOf(*state.firstLaunch);
    if (!installed.isValid()) {
        return {};
    }
    const QString installDay = installed.toString(Qt::ISODate);
    // An install on the 4th counts from the 4th if a morning ran that day, otherwise from the 5th.
    return state.morningRan(installDay) ? installDay : installed.addDays(1).toString(Qt::ISODate);
}

Kind of(const QString& day,
        const QString& today,
        const std::set<QString>& done,
        const std::set<QString>& emergency,
        const QString& since)
{
    // Tested first, so a day found in both sets is done.
    if (done.contains(day)) {
        return Kind::done;
    }
    if (emergency.contains(day)) {
        return Kind::emergency;
    }
    if (!since.isEmpty() && day >= since && day < today) {
        return Kind::missed;
    }
    return Kind::none;
}

double rate(const std::set<QString>& done, int count, const QString& today, const QString& since)
{
    if (since.isEmpty()) {
        return 0;
    }
    qint64 counted = 0;
    qint64 hits = 0;
    for (const QString& day : Stats::lastDays(count, today)) {
        const bool isDone = done.contains(day);
        // Today is left out until it is done, so an open morning does not lower the rate. With
        // three of the six earlier days done, the rate is 3/6, then 4/7 once today is done.
        if (day < since || (day == today && !isDone)) {
            continue;
        }
        ++counted;
        hits += isDone ? 1 : 0;
    }
    return counted == 0 ? 0.0 : static_cast<double>(hits) / static_cast<double>(counted);
}

}  // namespace DayState
