#pragma once

#include <optional>

#include <QDateTime>
#include <QString>

#include "core/model/AppState.h"
#include "core/model/Config.h"
#include "core/model/Engagement.h"
#include "core/model/LocationFix.h"

class Calendar;

/// The one line of the tray panel that says where the lock stands, and the figures the panel shows.
namespace StatusLine {

/// Everything the line depends on, read at the moment it is asked.
struct Inputs
{
    const Config& config;
    const AppState& state;
    std::optional<Engagement> engagement;
    std::optional<LocationFix> fix;
    bool isLocked = false;
    QDateTime now;
};

/// The first of the eight cases that holds, in their order of precedence.
QString text(const Inputs& inputs, const Calendar& calendar);

/// A duration in seconds as the panel and the statistics write it: "12 min" under an hour, "1 h 30" from
/// one hour on.
QString duration(double seconds);

/// The panel's height for a main screen whose free area is `screenHeight` high (none: no screen): it leaves
/// 100 of the screen free, never shrinks under 300 and never grows past 660.
int panelHeight(std::optional<int> screenHeight);

}  // namespace StatusLine
