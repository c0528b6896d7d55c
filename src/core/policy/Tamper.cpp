#include "core/policy/Tamper.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "core/policy/DayClock.h"
#include "core/policy/Emergency.h"

namespace {

int clampedToInt(qint64 value)
{
    return static_cast<int>(
        std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Seconds from `from` to `to`, keeping the milliseconds so that tolerances compare exactly.
double secondsBetween(const QDateTime& from, const QDateTime& to)
{
    return static_cast<double>(from.msecsTo(to)) / 1000.0;
}

// Whole minutes of a non-negative span, the fraction dropped.
int truncatedMinutes(const QDateTime& from, const QDateTime& to)
{
    return clampedToInt(from.msecsTo(to) / 60000);
}

// Steps from the later of `now` − 24 h and `from` to `now` every 15 minutes, stopping at the first due
// moment.
bool dueDuringScan(const QDateTime& now, const QDateTime& from, const Tamper::DuePredicate& dueAt)
{
    QDateTime t = std::max(now.addSecs(-Tamper::scanWindow), from);
    while (t <= now) {
        if (dueAt(t)) {
            return true;
        }
        t = t.addSecs(Tamper::scanStep);
    }
    return false;
}

}  // namespace

namespace Tamper {

std::optional<Anomaly> clockAnomaly(const QDateTime& now,
                                    const std::optional<QDateTime>& lastSeen,
                                    int resetHour,
                                    int resetMinute,
                                    const Calendar& calendar)
{
    if (!lastSeen || !lastSeen->isValid() || !now.isValid()) {
        return std::nullopt;
    }
    const double back = secondsBetween(now, *lastSeen);
    // std::round takes halves away from zero: 10.5 minutes are 11.
    const double rounded = std::clamp(std::round(back / 60.0),
                                      static_cast<double>(std::numeric_limits<int>::min()),
                                      static_cast<double>(std::numeric_limits<int>::max()));
    const int minutes = static_cast<int>(rounded);
    if (back > static_cast<double>(clockBackTolerance)) {
        return Anomaly{now, Anomaly::Kind::clockBack, minutes, false};
    }
    if (back > static_cast<double>(dayBackTolerance)
        && DayClock::dayKey(now, resetHour, resetMinute, calendar)
               < DayClock::dayKey(*lastSeen, resetHour, resetMinute, calendar)) {
        return Anomaly{now, Anomaly::Kind::dayBack, std::max(minutes, 1), false};
    }
    return std::nullopt;
}

std::optional<Anomaly> missedLaunch(const QDateTime& now,
                                    const std::optional<QDateTime>& sessionStart,
                                    const std::optional<QDateTime>& lastSeen,
                                    const DuePredicate& dueAt)
{
    if (!sessionStart || !lastSeen || !now.isValid() || !sessionStart->isValid() || !lastSeen->isValid()) {
        return std::nullopt;
    }
    // Only a launch missed since this session began: the application was last seen before it.
    if (!(*sessionStart < now) || !(*lastSeen < *sessionStart)) {
        return std::nullopt;
    }
    if (secondsBetween(*sessionStart, now) <= static_cast<double>(launchTolerance)) {
        return std::nullopt;
    }
    if (!dueDuringScan(now, *sessionStart, dueAt) && !dueAt(now)) {
        return std::nullopt;
    }
    return Anomaly{now, Anomaly::Kind::missedLaunch, truncatedMinutes(*sessionStart, now), false};
}

std::optional<Anomaly> stoppedDuringSession(const QDateTime& now,
                                            const std::optional<QDateTime>& sessionStart,
                                            const std::optional<QDateTime>& lastSeen,
                                            const DuePredicate& dueAt)
{
    if (!sessionStart || !lastSeen || !now.isValid() || !sessionStart->isValid() || !lastSeen->isValid()) {
        return std::nullopt;
    }
    // Only an application that ran during this session and has not been seen since.
    if (*lastSeen < *sessionStart || !(*lastSeen < now)) {
        return std::nullopt;
    }
    if (secondsBetween(*lastSeen, now) <= static_cast<double>(stoppedTolerance)) {
        return std::nullopt;
    }
    if (!dueDuringScan(now, *lastSeen, dueAt)) {
        return std::nullopt;
    }
    return Anomaly{now, Anomaly::Kind::stopped, truncatedMinutes(*lastSeen, now), false};
}

AppState record(const Anomaly& anomaly,
                AppState state,
                int resetHour,
                int resetMinute,
                const Calendar& calendar,
                int monthlyLimit)
{
    Anomaly recorded = anomaly;
    // Only a pass spent here may be claimed: an anomaly handed in already marked would otherwise stand for
    // a pass that was never taken, and would spare the rest of its day.
    recorded.usedPass = false;
    const QString day = DayClock::dayKey(anomaly.date, resetHour, resetMinute, calendar);
    const bool dayAlreadyCharged =
        std::any_of(state.anomalies.cbegin(), state.anomalies.cend(), [&](const Anomaly& earlier) {
            return earlier.usedPass
                   && DayClock::dayKey(earlier.date, resetHour, resetMinute, calendar) == day;
        });
    if (!dayAlreadyCharged) {
        const int limit = Emergency::clamped(monthlyLimit);
        const int used = Emergency::usesThisMonth(state.emergencyUses, anomaly.date, calendar);
        if (limit - used > 0) {
            state.emergencyUses.push_back(anomaly.date);
            recorded.usedPass = true;
        }
    }
    return noted(recorded, std::move(state));
}

AppState noted(const Anomaly& anomaly, AppState state)
{
    state.anomalies.push_back(anomaly);
    if (static_cast<qsizetype>(state.anomalies.size()) > maxAnomalies) {
        state.anomalies.erase(state.anomalies.begin(),
                              state.anomalies.end() - static_cast<std::ptrdiff_t>(maxAnomalies));
    }
    return state;
}

}  // namespace Tamper
