#pragma once

#include <array>
#include <optional>

#include <QDateTime>
#include <QString>

#include "core/json/Json.h"
#include "core/model/Program.h"

struct AppState;
struct Config;
class Calendar;

/// How hard a night block is to leave. The case names are the stored texts.
enum class BlockDifficulty
{
    souple,
    stricte,
    sansissue,
};

template <>
struct Json::EnumTable<BlockDifficulty>
{
    static constexpr std::pair<BlockDifficulty, const char*> entries[] = {
        {BlockDifficulty::souple, "souple"},
        {BlockDifficulty::stricte, "stricte"},
        {BlockDifficulty::sansissue, "sansissue"},
    };
};

namespace BlockDifficulties {

/// Every difficulty, from the mildest to the strictest, in the order the editors show them.
inline constexpr std::array<BlockDifficulty, 3> all = {
    BlockDifficulty::souple,
    BlockDifficulty::stricte,
    BlockDifficulty::sansissue,
};

/// The stored text, which is also the difficulty's identity.
QString id(BlockDifficulty difficulty);
/// Exactly one of the three stored texts; nothing for any other text.
std::optional<BlockDifficulty> fromId(QStringView id);
/// The program's difficulty; any text but "souple" and "sansissue" reads as `stricte`.
BlockDifficulty of(const Program& program);
/// Higher is stricter: 0, 1, 2.
int rank(BlockDifficulty difficulty);
/// French name, translated for the current locale.
QString label(BlockDifficulty difficulty);
/// French sentence on what the difficulty allows, translated for the current locale.
QString detail(BlockDifficulty difficulty);

}  // namespace BlockDifficulties

/// One run of a night block: the block as it applies to that run (its pending schedule already applied when
/// that governs the run) and the calendar day on which the run starts.
struct BlockOccurrence
{
    Program program;
    QString dayKey;

    bool operator==(const BlockOccurrence&) const = default;

    /// "<UPPER-CASE UUID>:<dayKey>", the key under which the run is remembered as done or passed.
    QString doneKey() const { return program.doneKey(dayKey); }
};

/// The night-block rules: when a block runs, which one covers a moment and when the next one starts. Every
/// wall time is read on the calendar passed in.
namespace Blocks {

/// A new night block: "Blocage de nuit", on, 23:00 to 06:00 every day, strict, nothing pending, no own look.
Program make();

/// The plain calendar day of `moment` ("yyyy-MM-dd", no reset time), which names a block's run.
QString dayKey(const QDateTime& moment, const Calendar& calendar);

/// The day key of the run of the program's own hours and weekdays that covers `moment`, the run that started
/// today tried before the one that started yesterday; nothing outside every run. Looks neither at `enabled`
/// nor at `kind` or `pending`.
std::optional<QString>
scheduledOccurrence(const Program& program, const QDateTime& moment, const Calendar& calendar);

/// The run in force at `moment`: the stored schedule for runs that start before `pendingFrom`, the pending
/// one for runs that start on or after it; nothing when the governing schedule is off or a removal.
std::optional<BlockOccurrence>
occurrence(const Program& program, const QDateTime& moment, const Calendar& calendar);

/// The end of the program's run that starts on `dayKey`: the end time on that day or the next when the
/// window crosses midnight, the later of a repeated time. Nothing for an empty window, hours out of range or
/// a day key that does not parse.
std::optional<QDateTime> end(const Program& program, QStringView dayKey, const Calendar& calendar);
std::optional<QDateTime> end(const BlockOccurrence& occurrence, const Calendar& calendar);

/// The run of the first night block of the settings that covers `now`; nothing without an emergency code.
std::optional<BlockOccurrence> covering(const QDateTime& now, const Config& config, const Calendar& calendar);

/// The covering run when it locks: not recorded as done and no night pause running. When the first
/// covering block is done or paused, no later block is looked at.
std::optional<BlockOccurrence>
active(const QDateTime& now, const Config& config, const AppState& state, const Calendar& calendar);

/// The earliest start of a night-block run strictly after `after` and at most `withinMinutes` later;
/// nothing without an emergency code or for a non-positive number of minutes.
std::optional<QDateTime>
nextStart(const QDateTime& after, qint64 withinMinutes, const Config& config, const Calendar& calendar);

/// The settings with every pending change of a night block whose day has come written into the block (a
/// removal drops it), except while the last run of the old schedule still goes on.
Config settle(const Config& config, const QDateTime& now, const Calendar& calendar);

}  // namespace Blocks
