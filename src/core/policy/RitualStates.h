#pragma once

#include <optional>
#include <vector>

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "core/model/AppState.h"
#include "core/model/Engagement.h"
#include "core/model/RitualFolder.h"

struct Config;
class Calendar;

/// Which folder is due, where each folder stands, how a program's run is recorded and which days each
/// folder was done on.
namespace Rituals {

/// Most keys kept in `AppState.programsDone` and `AppState.programPasses`.
inline constexpr qsizetype maxDoneKeys = 1500;
inline constexpr qsizetype maxPassKeys = 300;

/// A folder with its state now, as the Today page lists them.
struct FolderEntry
{
    RitualFolder folder;
    FolderState state;

    bool operator==(const FolderEntry&) const = default;
};

/// How many of the scheduled days a folder was done on.
struct Completion
{
    int done = 0;
    int scheduled = 0;

    bool operator==(const Completion&) const = default;
};

/// The plain calendar day of `moment` ("yyyy-MM-dd", no reset time): "today" for timed rituals.
QString dayKey(const QDateTime& moment, const Calendar& calendar);

/// The folder that must lock now: a covering night block (one that is done or paused lets nothing else
/// lock), then the morning ritual, then the first timed ritual that covers `now` and is not done, the last
/// only with an emergency code.
std::optional<RitualFolder> active(const QDateTime& now,
                                   const Config& config,
                                   const AppState& state,
                                   const std::optional<Engagement>& engagement,
                                   const Calendar& calendar);

/// The progress with the program's run at `at` recorded as done (and as passed when `pass`), each key once,
/// the lists cut to their newest keys; unchanged when no run of the program covers `at`. A night block's run
/// follows its pending schedule where that applies.
AppState markDone(
    const Program& program, const QDateTime& at, bool pass, const AppState& state, const Calendar& calendar);

/// The next moment after `after` at which the window of an enabled program opens or closes; nothing when
/// no enabled program has a window.
std::optional<QDateTime>
nextProgramChange(const QDateTime& after, const Config& config, const Calendar& calendar);

/// Where `folder` stands at `now`.
FolderState state(const RitualFolder& folder,
                  const QDateTime& now,
                  const Config& config,
                  const AppState& state,
                  const std::optional<Engagement>& engagement,
                  const Calendar& calendar);

/// Where the night block `program` stands at `now`: running, paused, starting today or tomorrow, or off.
FolderState blockState(const Program& program,
                       const QDateTime& now,
                       const Config& config,
                       const AppState& state,
                       const Calendar& calendar);

/// Every folder with its state, program folders that are off left out, ordered by start time of day (the
/// morning folder first among equals).
std::vector<FolderEntry> today(const QDateTime& now,
                               const Config& config,
                               const AppState& state,
                               const std::optional<Engagement>& engagement,
                               const Calendar& calendar);

/// For each day key of `days`: true when the folder was done that day, false when it was scheduled and not
/// done, nothing when it was not scheduled, does not parse or comes before the folder's first record.
std::vector<std::optional<bool>> history(const RitualFolder& folder,
                                         const QStringList& days,
                                         const Config& config,
                                         const AppState& state,
                                         const Calendar& calendar);

/// The days of `history` that were scheduled, and how many of them were done.
Completion completion(const RitualFolder& folder,
                      const QStringList& days,
                      const Config& config,
                      const AppState& state,
                      const Calendar& calendar);

}  // namespace Rituals
