#pragma once

#include <optional>

#include <QDateTime>
#include <QLocale>
#include <QString>

#include "core/model/AppState.h"
#include "core/model/Config.h"
#include "core/time/Calendar.h"

/// The short panel that tells a new user, before the first morning, what the ritual holds and when it would
/// first show: its rows, worked out afresh from the settings, the progress and the moment of each drawing.
struct ScheduleSummary
{
    static QString title();
    static QString nextLabel();

    /// The steps in order, each by its title or else its kind, joined by arrows; empty without steps.
    QString steps;
    /// When the ritual would show if it were switched on now; none when no such moment comes.
    std::optional<QString> next;
    /// Only while the ritual is switched off.
    std::optional<QString> pausedNote;
    /// Only when the ritual waits for the computer to wake or unlock rather than locking at its time.
    std::optional<QString> wakeNote;

    static ScheduleSummary of(const Config& config,
                              const AppState& state,
                              const QDateTime& now,
                              const Calendar& calendar,
                              const QLocale& locale);
};
