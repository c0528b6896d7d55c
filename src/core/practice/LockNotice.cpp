/*
 * Works out when the notice for a coming lock is due and composes its text, purely from the
 * arguments passed in.
 */
#include "core/practice/LockNotice.h"

#include <QStringList>

#include "core/records/RitualLength.h"

namespace LockNotice {

Time time(int hour, int minute)
{
    constexpr int day = 24 * 60;
    const int notice = hour * 60 + minute - minutesBefore;
    // A lock at 00:03 gives notice -2, wrapped to 1438, so 23:58 the day before; `%` alone would
    // leave it negative.
    const int wrapped = ((notice % day) + day) % day;
    return Time{wrapped / 60, wrapped % 60, notice < 0};
}

QString summary(const std::vector<Step>& steps)
{
    QStringList names;
    for (const Step& step : steps) {
        names.append(step.title.isEmpty() ? StepKinds::label(step.kind) : step.title);
    }
    return names.join(QStringLiteral(" · ")) + QStringLiteral(" (") + RitualLength::label(steps)
           + QStringLiteral(")");
}

}  // namespace LockNotice
