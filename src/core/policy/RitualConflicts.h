#pragma once

#include <optional>
#include <utility>
#include <vector>

#include <QDateTime>
#include <QString>

#include "core/model/Program.h"
#include "core/model/RitualFolder.h"

struct AppState;
struct Config;
class Calendar;

/// Whether two rituals would want the machine at the same time, the window labels of the folders, and
/// whether a folder may be deleted now.
namespace Rituals {

/// Minutes in the week on which collisions are judged; minute 0 is Sunday 00:00.
inline constexpr qint64 weekMinutes = 7 * 1440;

/// The program's window as half-open intervals of week minutes, one per weekday in ascending order; none
/// for an empty window. A window that crosses midnight runs into the next day, Saturday's past the week.
std::vector<std::pair<qint64, qint64>> intervals(const Program& program);

/// True when the two windows share at least one minute of the week, across the week's end too.
bool overlaps(const Program& a, const Program& b);

/// True when the program's window contains the morning ritual's start on one of its active days.
bool coversMorning(const Program& program, const Config& config);

/// The name of the first folder the program collides with: the morning ritual (unless ignored, and never
/// for a night block), then the enabled programs other than itself in settings order.
std::optional<QString> conflict(const Program& program, const Config& config, bool ignoringMorning);

/// The French message for a collision with `name`.
QString conflictMessage(const QString& name);

/// The folder's window as the editors show it.
QString windowLabel(const RitualFolder& folder, const Config& config);

/// False for the morning folder, during a commitment, and for a program whose current run is not recorded
/// as done yet.
bool canDelete(const RitualFolder& folder,
               const QDateTime& now,
               const Config& config,
               const AppState& state,
               bool engaged,
               const Calendar& calendar);

}  // namespace Rituals
