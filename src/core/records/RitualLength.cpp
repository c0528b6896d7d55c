#include "core/records/RitualLength.h"

#include <algorithm>
#include <limits>

#include <QCoreApplication>

namespace RitualLength {

qint64 seconds(const Step& step)
{
    switch (step.kind) {
    case StepKind::write:
        return std::max<qint64>(60, 3 * qint64{step.minWords});
    case StepKind::bullets:
        return 90;
    case StepKind::checklist:
        // Blank entries count too: the estimate follows what the editor shows.
        return std::max<qint64>(30, 15 * qint64{step.items.size()});
    case StepKind::shortcut:
    case StepKind::signal:
        return 30;
    case StepKind::openApp:
    case StepKind::openURL:
    case StepKind::timer:
        return std::max<qint64>(60, 60 * qint64{step.minutes});
    }
    return 60;
}

int minutes(const std::vector<Step>& steps)
{
    // Each step's seconds stay far below 2^40, so the sum cannot overflow for any list that fits in memory.
    qint64 total = 0;
    for (const Step& step : steps) {
        total += seconds(step);
    }
    const qint64 rounded = (total + 30) / 60;
    return static_cast<int>(std::clamp<qint64>(rounded, 1, std::numeric_limits<int>::max()));
}

QString label(const std::vector<Step>& steps)
{
    return QCoreApplication::translate("RitualLength", "≈ %1 min").arg(minutes(steps));
}

}  // namespace RitualLength
