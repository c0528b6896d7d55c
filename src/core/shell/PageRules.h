#pragma once

#include <optional>

#include <QDateTime>
#include <QString>

#include "core/model/AppState.h"
#include "core/model/Config.h"
#include "core/model/Engagement.h"
#include "core/model/Step.h"
#include "core/time/Calendar.h"

/// The small read-only rules that the main window's pages share: whether a commitment runs, the day in force,
/// the limits a commitment sets, how a step and the morning ritual's state are told in one line. Every input
/// is passed in: the stored settings and progress, the commitment the window knows, the moment and the home
/// calendar.
namespace PageRules {

/// The idle-lock limit, in minutes, when no commitment sets one.
inline constexpr int idleLimitMaximum = 120;
inline constexpr int idleLimitMinimum = 5;

/// The one-line state of the morning ritual.
struct Status
{
    QString symbol;
    QString title;
    QString detail;

    bool operator==(const Status&) const = default;
};

/// A commitment runs: it is known and `now` lies strictly before its end. An ended one may stay known.
bool engaged(const std::optional<Engagement>& engagement, const QDateTime& now);

/// The idle-lock limit a running commitment allows: its own limit (120 when it froze none) within 5 … 120;
/// 120 without a running commitment.
int idleLimit(const std::optional<Engagement>& engagement, const QDateTime& now);

/// How many steps the commitment signed (at least 1), whether or not it still runs; 1 without a frozen list.
int signedStepCount(const std::optional<Engagement>& engagement);

/// Today's ritual day key: with the running commitment's reset time, else the settings'.
QString todayKey(const QDateTime& now,
                 const Config& config,
                 const std::optional<Engagement>& engagement,
                 const Calendar& calendar);

/// The stored reset time as "HH:mm", also while a commitment with another time runs.
QString lockTime(const Config& config);

/// One line that says what a step asks ("30 mots minimum", "Notes · 5 min" …), translated except the
/// shortcut's name and the signal address.
QString summary(const Step& step);

/// The first that applies: no code yet, switched off, done today, due now, nothing due.
Status status(const QDateTime& now,
              const Config& config,
              const AppState& state,
              const std::optional<Engagement>& engagement,
              const Calendar& calendar);

/// Today's ritual is done and the lock is not due again yet (its relock time has not come).
bool unlockedNow(const QDateTime& now,
                 const Config& config,
                 const AppState& state,
                 const std::optional<Engagement>& engagement,
                 const Calendar& calendar);

/// A relock delay in words: "45 min", "2 h", "1 h 30 min".
QString relockLabel(qint64 minutes);

}  // namespace PageRules
