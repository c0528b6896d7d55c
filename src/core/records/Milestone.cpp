#include "core/records/Milestone.h"

#include <algorithm>
#include <limits>

#include <QCoreApplication>

#include "core/records/Plural.h"

namespace {

class MilestoneTexts
{
    Q_DECLARE_TR_FUNCTIONS(Milestone)
};

}  // namespace

namespace Milestone {

std::optional<int> reached(int streak)
{
    if (std::find(all.begin(), all.end(), streak) != all.end()) {
        return streak;
    }
    return std::nullopt;
}

std::vector<int> earned(int best)
{
    std::vector<int> result;
    std::copy_if(all.begin(), all.end(), std::back_inserter(result), [best](int m) { return m <= best; });
    return result;
}

int next(int count)
{
    const auto above = std::find_if(all.begin(), all.end(), [count](int m) { return m > count; });
    if (above != all.end()) {
        return *above;
    }
    constexpr int step = 100;
    return count > std::numeric_limits<int>::max() - step ? std::numeric_limits<int>::max() : count + step;
}

QString label(int days)
{
    return Plural::pick(
        days,
        [&] { return MilestoneTexts::tr("%1 jour !").arg(days); },
        [&] { return MilestoneTexts::tr("%1 jours !").arg(days); });
}

QString symbol(int count)
{
    if (count < 7) {
        return QStringLiteral("flame.fill");
    }
    if (count < 14) {
        return QStringLiteral("star.fill");
    }
    if (count < 30) {
        return QStringLiteral("bolt.fill");
    }
    if (count < 60) {
        return QStringLiteral("medal.fill");
    }
    if (count < 100) {
        return QStringLiteral("crown.fill");
    }
    if (count < 365) {
        return QStringLiteral("trophy.fill");
    }
    return QStringLiteral("sun.max.fill");
}

QDateTime nextLock(const QDateTime& moment, int hour, int minute, bool doneToday, const Calendar& calendar)
{
    const QDate today = calendar.dayOf(moment);
    const QDateTime todayLock = calendar.at(today, hour, minute);
    if (!todayLock.isValid()) {
        // No start time can be placed: show a day from now rather than nothing.
        const QDateTime later = calendar.addDays(moment, 1);
        return later.isValid() ? later : moment;
    }
    if (moment < todayLock && !doneToday) {
        return todayLock;
    }
    // Tomorrow's start time is placed on its own day: after a spring-forward day that moved today's lock to
    // the end of the gap, tomorrow's still comes at the chosen time.
    const QDateTime tomorrowLock = calendar.at(today.addDays(1), hour, minute);
    return tomorrowLock.isValid() ? tomorrowLock : todayLock;
}

}  // namespace Milestone
