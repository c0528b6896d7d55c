#pragma once

#include <optional>

#include <QDateTime>
#include <QString>

#include "core/Result.h"
#include "core/model/Program.h"

struct AppState;
struct Config;
class Calendar;

/// Why an edit of a night block was refused.
struct BlockEditError
{
    enum class Kind
    {
        /// The window overlaps the folder named `name`.
        overlap,
        /// A run is going on and the edit would weaken it.
        onlyLonger,
        /// Start and end are the same time.
        empty,
    };

    Kind kind = Kind::empty;
    /// The other folder's name, for `overlap` only.
    QString name;

    bool operator==(const BlockEditError&) const = default;

    /// The French message the editors show, translated for the current locale.
    QString message() const;
};

/// The rules that keep a night block from being weakened on the spot.
namespace Blocks {

/// The program to store for the user's edit `proposed` of the block `stored`. During an unfinished run only
/// a longer or stricter block is accepted, at once; otherwise hours, weekdays and the switch wait for the
/// next day as a pending change, a weaker difficulty is dropped, and the rest applies at once. A block the
/// editor created itself (`createdToday`) takes any edit at once outside a run.
[[nodiscard]] Result<Program, BlockEditError> propose(const Program& proposed,
                                                      const Program& stored,
                                                      const QDateTime& now,
                                                      const Config& config,
                                                      const AppState& state,
                                                      bool createdToday,
                                                      const Calendar& calendar);

/// The block to store in place of `stored` for its deletion: a pending removal from tomorrow. Nothing while
/// a run of the block goes on and is not done.
std::optional<Program>
proposeDelete(const Program& stored, const QDateTime& now, const AppState& state, const Calendar& calendar);

/// The minutes the enabled blocks' own schedules covered over the last `days` days before today (at least
/// one), runs ended with an emergency pass and days before the first launch left out, less 15 minutes per
/// night pause taken since; never negative.
qint64 reclaimedMinutes(
    int days, const QDateTime& now, const Config& config, const AppState& state, const Calendar& calendar);

}  // namespace Blocks
