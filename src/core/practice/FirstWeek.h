#pragma once

#include <optional>

#include <QDateTime>
#include <QString>

#include "core/shell/Page.h"
#include "core/time/Calendar.h"

struct AppState;
struct Config;

/// The coaching of the first seven days after the first launch: which day it is, which page to suggest and
/// which sentence to show on the Today page.
namespace FirstWeek {

/// The calendar day since the first launch's day, 1 on that day; nothing without a first launch or outside
/// 1 … 7.
std::optional<int>
day(const std::optional<QDateTime>& firstLaunch, const QDateTime& now, const Calendar& calendar);

/// The page worth opening: the commitment while one runs, the statistics when the ritual takes far longer
/// than planned or a step is often skipped, the schedule after two passes this month, else the ritual.
Page destination(const Config& config,
                 const AppState& state,
                 const QDateTime& now,
                 bool engaged,
                 const Calendar& calendar);

/// The sentence of the day, translated: advice drawn from the same signals as `destination` first, else the
/// day's own sentence.
QString tip(int day,
            const Config& config,
            const AppState& state,
            const QDateTime& now,
            bool engaged,
            const Calendar& calendar);

}  // namespace FirstWeek
