#include "core/policy/Streak.h"

#include <algorithm>

#include <QSet>

#include "core/time/DayKey.h"

namespace Streak {

int current(const QStringList& completed, const QString& today)
{
    const std::optional<QDate> todayDate = DayKey::parse(today);
    if (!todayDate || completed.isEmpty()) {
        return 0;
    }
    const QSet<QString> done(completed.begin(), completed.end());
    const QString earliest = *std::min_element(completed.begin(), completed.end());

    // An unfinished today neither counts nor breaks the run.
    QDate cursor = done.contains(today) ? *todayDate : todayDate->addDays(-1);
    if (!cursor.isValid()) {
        cursor = *todayDate;
    }
    int count = 0;
    bool missed = false;
    while (cursor.isValid()) {
        const QString key = DayKey::format(cursor);
        if (key < earliest) {
            break;
        }
        if (done.contains(key)) {
            ++count;
            missed = false;
        } else if (missed) {
            break;
        } else {
            missed = true;
        }
        cursor = cursor.addDays(-1);
    }
    return count;
}

bool atRisk(const QStringList& completed, const QString& today)
{
    const QSet<QString> done(completed.begin(), completed.end());
    if (done.contains(today)) {
        return false;
    }
    const std::optional<QDate> todayDate = DayKey::parse(today);
    if (!todayDate) {
        return false;
    }
    const QDate yesterday = todayDate->addDays(-1);
    const QDate dayBefore = todayDate->addDays(-2);
    if (!yesterday.isValid() || !dayBefore.isValid()) {
        return false;
    }
    return !done.contains(DayKey::format(yesterday)) && done.contains(DayKey::format(dayBefore));
}

}  // namespace Streak
