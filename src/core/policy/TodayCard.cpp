#include "core/policy/TodayCard.h"

#include <algorithm>
#include <limits>

#include <QCoreApplication>

#include "core/policy/MorningSchedule.h"
#include "core/policy/Policy.h"

namespace TodayCard {

QDateTime nextLock(const QDateTime& now,
                   const Config& config,
                   const AppState& state,
                   const std::optional<Engagement>& engagement,
                   const Calendar& calendar)
{
    if (const std::optional<QDateTime> next =
            MorningSchedule::next(now, config, state, engagement, calendar)) {
        return *next;
    }
    const Policy::Schedule schedule = Policy::scheduleInForce(now, config, engagement);
    return Policy::nextLock(
        now, config, state, schedule.resetHour, schedule.resetMinute, schedule.activeWeekdays, calendar);
}

QDateTime unlockStart(const QDateTime& now,
                      const Config& config,
                      const AppState& state,
                      const QString& todayKey,
                      const Calendar& calendar)
{
    if (state.unlockedAt) {
        return *state.unlockedAt;
    }
    const auto record = std::find_if(state.history.rbegin(),
                                     state.history.rend(),
                                     [&todayKey](const auto& day) { return day.day == todayKey; });
    if (record != state.history.rend()) {
        return record->unlockedAt;
    }
    // Stored values are any 64-bit numbers: bound so that an impossible time stays impossible, not wrapped.
    const QDateTime reset = calendar.at(calendar.dayOf(now),
                                        static_cast<int>(std::clamp<qint64>(config.resetHour, -1, 24)),
                                        static_cast<int>(std::clamp<qint64>(config.resetMinute, -1, 60)));
    return reset.isValid() ? reset : now;
}

int minutesLeft(const QDateTime& now, const QDateTime& next)
{
    const qint64 minutes = now.secsTo(next) / 60;
    return minutes < 1 ? 0 : static_cast<int>(std::min<qint64>(minutes, std::numeric_limits<int>::max()));
}

QString remainingText(int minutes)
{
    if (minutes < 60) {
        return QCoreApplication::translate("TodayCard", "%1 min").arg(minutes);
    }
    return QCoreApplication::translate("TodayCard", "%1 h %2 min").arg(minutes / 60).arg(minutes % 60);
}

double unlockedShare(const QDateTime& now, const QDateTime& unlockStart, const QDateTime& nextLock)
{
    const QDateTime from = std::min(now, unlockStart);
    return Policy::elapsedShare(now, from, nextLock);
}

}  // namespace TodayCard
