#pragma once

#include <optional>
#include <vector>

#include <QDateTime>
#include <QString>

#include "core/model/AppState.h"
#include "core/model/Config.h"

class Calendar;
class Store;

/// The fictional user the screenshot mode shows: three morning steps, three further rituals, about twelve
/// weeks of mornings with gaps and two emergency passes, timed rituals done, a night pause and a week of
/// screen time. Fixed but for the current moment, fresh ids and the emergency code.
namespace DemoData {

/// What the environment asks of the demo settings.
struct Choices
{
    /// The settings without the advanced mode.
    bool simple = false;
    std::optional<QString> accent;
    std::optional<QString> style;
};

/// One application's screen time on one calendar day.
struct Usage
{
    QString bundleID;
    QString name;
    QString day;
    double seconds = 0;
};

/// The demo settings. The emergency code is a fresh random one, used for its hash and forgotten.
Config settings(const Choices& choices);

/// The demo progress for `config` (made by `settings`) at `now`.
AppState progress(const Config& config, const QDateTime& now, const Calendar& calendar);

/// Seven days of screen time of six applications, the newest day first.
std::vector<Usage> usage(const QDateTime& now, const Calendar& calendar);

/// The fixed time of day "H:M" on the day of `now`; nothing for any other form or a time out of range.
std::optional<QDateTime> fixedClock(const QString& value, const QDateTime& now, const Calendar& calendar);

/// Writes the settings, the progress and the screen time into `store`, in that order. A failed write is not
/// looked at: the pictures then show what the store holds.
void fill(Store& store, const Choices& choices, const QDateTime& now, const Calendar& calendar);

}  // namespace DemoData
