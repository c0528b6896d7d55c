#include "core/policy/WakeChain.h"

#include <algorithm>

#include "core/policy/DayClock.h"
#include "core/policy/Policy.h"

namespace WakeChain {

std::vector<QDateTime> rings(const QDateTime& first, int interval, int maxMinutes)
{
    const int step = interval >= 1 ? interval : 1;
    // Division truncates toward zero, so a slightly negative length still leaves the first ring.
    const int count = maxMinutes / step + 1;
    if (count < 1) {
        return {};
    }
    const int n = std::min(count, maxRings);
    std::vector<QDateTime> result;
    result.reserve(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        result.push_back(first.addSecs(static_cast<qint64>(k) * step * 60));
    }
    return result;
}

std::vector<QDateTime>
plan(const QDateTime& now, const Config& config, const AppState& state, const Calendar& calendar)
{
    const WakeAlarm& alarm = config.wakeAlarm;
    if (!alarm.enabled || config.emergencyCodeHash.isEmpty() || !config.enabled) {
        return {};
    }
    const Policy::Schedule settings = Policy::scheduleInForce(now, config, std::nullopt);
    const QDate today = calendar.dayOf(now);
    if (!today.isValid()) {
        return {};
    }
    for (int offset = 0; offset <= 7; ++offset) {
        const QDate day = today.addDays(offset);
        const QDateTime ring = calendar.at(day, alarm.hour, alarm.minute);
        if (!ring.isValid()) {
            continue;
        }
        // A ring before the reset time wakes the user for the ritual day that began the day before.
        const QString key = DayClock::dayKey(ring, settings.resetHour, settings.resetMinute, calendar);
        const int weekday = DayClock::weekday(ring, settings.resetHour, settings.resetMinute, calendar);
        if (std::find(settings.activeWeekdays.cbegin(), settings.activeWeekdays.cend(), weekday)
            == settings.activeWeekdays.cend()) {
            continue;
        }
        // Any declared pause silences the alarm, whatever its notice.
        if (std::any_of(config.pauses.cbegin(), config.pauses.cend(), [&](const Pause& pause) {
                return pause.covers(key);
            })) {
            continue;
        }
        if (state.lastUnlockedDay == key) {
            continue;
        }
        std::vector<QDateTime> upcoming = rings(ring, alarm.intervalMinutes, alarm.maxMinutes);
        std::erase_if(upcoming, [&now](const QDateTime& moment) { return moment <= now; });
        if (!upcoming.empty()) {
            return upcoming;
        }
    }
    return {};
}

QUuid id(const QDateTime& ring)
{
    // Whole seconds, truncated; moments before 1970 count as 0.
    const qint64 seconds = ring.isValid() ? std::max<qint64>(0, ring.toMSecsSinceEpoch() / 1000) : 0;
    const QString digits = QString::number(seconds, 16).rightJustified(12, QLatin1Char('0'));
    // More than 12 digits cannot form an identifier (the parser would quietly cut them): such a ring gets a
    // random identifier, which is not ours.
    const QUuid parsed = digits.size() == 12 ? QUuid::fromString(QLatin1String(idPrefix) + digits) : QUuid();
    if (parsed.isNull()) {
        return QUuid::createUuid();
    }
    return parsed;
}

bool isOurs(const QUuid& id)
{
    return id.toString(QUuid::WithoutBraces).toUpper().startsWith(QLatin1String(idPrefix));
}

}  // namespace WakeChain
