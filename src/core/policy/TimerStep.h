#pragma once

#include <QDateTime>
#include <QString>

/// The maths of a timer step: its duration range, the countdown and the guided breathing cycle.
namespace TimerStep {

/// Seconds of one breath in, then out: a cycle lasts ten seconds.
inline constexpr double inhale = 4.0;
inline constexpr double exhale = 6.0;

/// Where the breathing guide stands: which way the user breathes and how full the lungs are, 0 … 1.
struct Breath
{
    bool inhaling = true;
    double fill = 0;

    bool operator==(const Breath&) const = default;
};

/// Minutes limited to 1 … 60.
int clamp(int minutes);

/// Whole seconds from `now` to `end`, rounded up; 0 once less than one is left or for an invalid moment.
qint64 remaining(const QDateTime& end, const QDateTime& now);

/// "m:ss", minutes unpadded (125 gives "2:05"); a negative count shows as "0:00".
QString clock(qint64 seconds);

/// The breathing guide `elapsed` seconds after the timer started: a smooth rise over the breath in, a smooth
/// fall over the breath out.
Breath breath(double elapsed);

}  // namespace TimerStep
