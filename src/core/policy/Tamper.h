#pragma once

#include <functional>
#include <optional>

#include <QDateTime>

#include "core/model/AppState.h"
#include "core/policy/Anomaly.h"
#include "core/time/Calendar.h"

/// Notices after the fact that the lock was dodged (clock set back, launch missed, application stopped) and
/// records each anomaly in the progress, charging the first one of a ritual day an emergency pass.
namespace Tamper {

/// Seconds a clock may be set back before it is an anomaly on its own.
inline constexpr qint64 clockBackTolerance = 600;
/// Seconds a smaller setback may take before it counts, when it moves the ritual day back.
inline constexpr qint64 dayBackTolerance = 60;
/// A login session younger than this (seconds) is not judged for a missed launch.
inline constexpr qint64 launchTolerance = 600;
/// An absence shorter than this (seconds) is not judged as a stop.
inline constexpr qint64 stoppedTolerance = 1200;
/// The shell refreshes the last-seen moment when it is absent, this old (seconds) or more, or in the future.
inline constexpr qint64 heartbeat = 300;
/// How far back (seconds) the due-time scans look, and their step.
inline constexpr qint64 scanWindow = 86400;
inline constexpr qint64 scanStep = 900;
/// The most anomalies the progress keeps, the newest ones.
inline constexpr qsizetype maxAnomalies = 50;

/// Was a ritual due at that moment.
using DuePredicate = std::function<bool(const QDateTime&)>;

/// A `clockBack` anomaly when `lastSeen` lies more than 600 s after `now`; a `dayBack` one when it lies more
/// than 60 s after and the ritual day of `now` comes before that of `lastSeen`; otherwise nothing.
std::optional<Anomaly> clockAnomaly(const QDateTime& now,
                                    const std::optional<QDateTime>& lastSeen,
                                    int resetHour,
                                    int resetMinute,
                                    const Calendar& calendar);

/// A `missedLaunch` anomaly when the application was last seen before a login session older than 600 s
/// began and a ritual was due during the session's last 24 hours (or at `now`).
std::optional<Anomaly> missedLaunch(const QDateTime& now,
                                    const std::optional<QDateTime>& sessionStart,
                                    const std::optional<QDateTime>& lastSeen,
                                    const DuePredicate& dueAt);

/// A `stopped` anomaly when the application ran during this login session, has not been seen for more than
/// 1200 s, and a ritual was due since then (within the last 24 hours).
std::optional<Anomaly> stoppedDuringSession(const QDateTime& now,
                                            const std::optional<QDateTime>& sessionStart,
                                            const std::optional<QDateTime>& lastSeen,
                                            const DuePredicate& dueAt);

/// The progress with the anomaly appended, the last 50 kept, and no pass spent: for signs the application
/// notices while it runs, which are not the user's doing for sure.
AppState noted(const Anomaly& anomaly, AppState state);

/// The progress with the anomaly appended (the last 50 kept). The first anomaly of a ritual day spends an
/// emergency pass when the month (allowance clamped to 1…31) still has one; it is then marked `usedPass`.
AppState record(const Anomaly& anomaly,
                AppState state,
                int resetHour,
                int resetMinute,
                const Calendar& calendar,
                int monthlyLimit);

}  // namespace Tamper
