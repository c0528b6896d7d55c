#include "core/policy/TimerStep.h"

#include <cmath>
#include <numbers>

namespace TimerStep {

int clamp(int minutes)
{
    if (minutes < 2) {
        return 1;
    }
    if (minutes > 59) {
        return 60;
    }
    return minutes;
}

qint64 remaining(const QDateTime& end, const QDateTime& now)
{
    if (!end.isValid() || !now.isValid()) {
        return 0;
    }
    const qint64 millis = now.msecsTo(end);
    if (millis <= 0) {
        return 0;
    }
    // Rounded up, so that the last fraction of a second still shows as 1.
    return (millis + 999) / 1000;
}

QString clock(qint64 seconds)
{
    const qint64 shown = seconds < 0 ? 0 : seconds;
    return QStringLiteral("%1:%2").arg(shown / 60).arg(shown % 60, 2, 10, QLatin1Char('0'));
}

Breath breath(double elapsed)
{
    const double cycle = inhale + exhale;
    double phase = std::isfinite(elapsed) ? std::fmod(elapsed, cycle) : 0.0;
    if (phase < 0) {
        phase += cycle;
    }
    if (phase < inhale) {
        return {true, (1 - std::cos(std::numbers::pi * phase / inhale)) / 2};
    }
    return {false, 1 - (1 - std::cos(std::numbers::pi * (phase - inhale) / exhale)) / 2};
}

}  // namespace TimerStep
