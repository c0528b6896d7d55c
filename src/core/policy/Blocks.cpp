/*
 * Works out which run of a night block governs a moment. A run is named by the day it starts on,
 * even when it ends the next morning, and that day key decides whether the stored or the pending
 * schedule applies. `scheduledOccurrence` finds a run from plain hours, `occurrence` adds the
 * switch and the pending change, `covering` picks the first matching block, and `active` takes
 * away finished and paused runs. `nextStart` looks ahead through the same `occurrence` test, while
 * `settle` writes due changes into the settings.
 */
#include "core/policy/Blocks.h"

#include <algorithm>

#include <QCoreApplication>

#include "core/model/AppState.h"
#include "core/model/Config.h"
#include "core/model/Program.h"
#include "core/time/Calendar.h"
#include "core/time/DayKey.h"

namespace {

// Takes the stored 64-bit values, so the range is checked before they are narrowed to `int` for
// the calendar.
bool inRange(qint64 hour, qint64 minute)
{
    return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59;
}

// `nextStart` looks at today's and tomorrow's starts only; a longer warning window finds nothing more.
constexpr qint64 kLongestWarningMinutes = 3 * 1440;

}  // namespace

namespace BlockDifficulties {

QString id(BlockDifficulty difficulty)
{
    return Json::enumText(difficulty);
}

std::optional<BlockDifficulty> fromId(QStringView id)
{
    return Json::enumFromText<BlockDifficulty>(id);
}

BlockDifficulty of(const Program& program)
{
    return fromId(program.difficulty).value_or(BlockDifficulty::stricte);
}

int rank(BlockDifficulty difficulty)
{
    switch (difficulty) {
    case BlockDifficulty::souple:
        return 0;
    case BlockDifficulty::stricte:
        return 1;
    case BlockDifficulty::sansissue:
        return 2;
    }
    // Reached only by a value outside the enum, which then ranks like `stricte`, the same fallback
    // as in `of`.
    return 1;
}

QString label(BlockDifficulty difficulty)
{
    switch (difficulty) {
    case BlockDifficulty::souple:
        return QCoreApplication::translate("BlockDifficulty", "Souple");
    case BlockDifficulty::stricte:
        return QCoreApplication::translate("BlockDifficulty", "Stricte");
    case BlockDifficulty::sansissue:
        return QCoreApplication::translate("BlockDifficulty", "Sans issue");
    }
    return {};
}

QString detail(BlockDifficulty difficulty)
{
    switch (difficulty) {
    case BlockDifficulty::souple:
        return QCoreApplication::translate("BlockDifficulty",
                                           "Pause de 15 min tout de suite, 5 par semaine.");
    case BlockDifficulty::stricte:
        return QCoreApplication::translate(
            "BlockDifficulty", "Pause de 15 min après 60 s d'attente et une raison écrite, 5 par semaine.");
    case BlockDifficulty::sansissue:
        return QCoreApplication::translate("BlockDifficulty",
                                           "Aucune pause : seul le code de secours ouvre l'ordinateur.");
    }
    return {};
}

}  // namespace BlockDifficulties

namespace Blocks {

Program make()
{
    Program block;
    // The translated name becomes ordinary text in the block, so a later change of locale does not
    // rename it.
    block.name = QCoreApplication::translate("Blocks", "Blocage de nuit");
    block.startHour = 23;
    block.startMinute = 0;
    block.endHour = 6;
    block.endMinute = 0;
    block.symbol = QStringLiteral("moon.zzz.fill");
    block.color = QStringLiteral("indigo");
    block.kind = QLatin1String(Program::kindBlock);
    block.difficulty = BlockDifficulties::id(BlockDifficulty::stricte);
    // Everything else keeps the new-program values: on, every day, no steps, nothing pending, no own look.
    return block;
}

QString dayKey(const QDateTime& moment, const Calendar& calendar)
{
    return DayKey::format(calendar.dayOf(moment));
}

std::optional<QString>
scheduledOccurrence(const Program& program, const QDateTime& moment, const Calendar& calendar)
{
    if (!moment.isValid() || program.length() == 0 || !inRange(program.startHour, program.startMinute)) {
        return std::nullopt;
    }
    const QDate today = calendar.dayOf(moment);
    // Yesterday is needed for runs that cross midnight. For 23:00 to 06:00 at 02:00 on Tuesday,
    // Tuesday's start is still ahead, so the second pass finds the run keyed Monday. The weekday
    // tested is therefore that of the start, not of the moment.
    for (const int offset : {0, -1}) {
        const QDate day = today.addDays(offset);
        if (!day.isValid() || program.weekdays.count(Calendar::weekday(day)) == 0) {
            continue;
        }
        const QDateTime start = calendar.at(day,
                                            static_cast<int>(program.startHour),
                                            static_cast<int>(program.startMinute),
                                            Calendar::Repeated::earlier);
        // A clock change can push the resolved start onto another date; such a day is skipped,
        // because the key must name the day on which the run really starts.
        if (!start.isValid() || calendar.dayOf(start) != day) {
            continue;
        }
        const QString key = DayKey::format(day);
        const std::optional<QDateTime> until = end(program, key, calendar);
        // The start belongs to the run and the end does not: a block until 06:00 no longer covers
        // 06:00:00.
        if (until && start <= moment && moment < *until) {
            return key;
        }
    }
    return std::nullopt;
}

std::optional<BlockOccurrence>
occurrence(const Program& program, const QDateTime& moment, const Calendar& calendar)
{
    const std::optional<QString> key = scheduledOccurrence(program, moment, calendar);
    // Day keys are zero-padded from year to day, so comparing them as text orders them by date.
    // The comparison uses the run's start day, so a run begun the evening before `pendingFrom`
    // keeps its old hours past midnight.
    if (key && program.enabled && (!program.pending || *key < program.pendingFrom)) {
        return BlockOccurrence{program, *key};
    }
    if (!program.pending) {
        return std::nullopt;
    }
    // Runs that start on or after the change's day follow the new schedule; a removal has none.
    Program changed = program.pending->apply(program);
    if (!changed.enabled) {
        return std::nullopt;
    }
    std::optional<QString> changedKey = scheduledOccurrence(changed, moment, calendar);
    // The new hours may also match a run that would have started before the change's day. It is
    // rejected here, or the new schedule would reach back into a night the old one governs.
    if (!changedKey || *changedKey < program.pendingFrom) {
        return std::nullopt;
    }
    return BlockOccurrence{std::move(changed), std::move(*changedKey)};
}

std::optional<QDateTime> end(const Program& program, QStringView dayKey, const Calendar& calendar)
{
    // The start is checked too: a window whose start is not a time of day has no end either.
    if (program.length() == 0 || !program.hasValidHours()) {
        return std::nullopt;
    }
    const std::optional<QDate> start = DayKey::parse(dayKey);
    if (!start) {
        return std::nullopt;
    }
    // Compared in minutes of the day: 23:00 to 06:00 gives 360 < 1380, so the end falls on the
    // next day, while 13:00 to 15:00 gives 900 against 780 and stays on the same day.
    const bool crossesMidnight =
        program.endHour * 60 + program.endMinute < program.startHour * 60 + program.startMinute;
    const QDate day = start->addDays(crossesMidnight ? 1 : 0);
    if (!day.isValid()) {
        return std::nullopt;
    }
    // A repeated end time takes its second occurrence: the block runs through the whole repeated hour.
    const QDateTime until = calendar.at(day,
                                        static_cast<int>(program.endHour),
                                        static_cast<int>(program.endMinute),
                                        Calendar::Repeated::later);
    // An end the calendar cannot place on its own day gives no end, and `scheduledOccurrence` then
    // treats that run as not existing.
    if (!until.isValid() || calendar.dayOf(until) != day) {
        return std::nullopt;
    }
    return until;
}

std::optional<QDateTime> end(const BlockOccurrence& occurrence, const Calendar& calendar)
{
    return end(occurrence.program, occurrence.dayKey, calendar);
}

std::optional<BlockOccurrence> covering(const QDateTime& now, const Config& config, const Calendar& calendar)
{
    // No block locks the machine before an emergency code exists.
    if (!config.hasEmergencyCode()) {
        return std::nullopt;
    }
    for (const Program& program : config.programs) {
        if (!program.isBlock()) {
            continue;
        }
        if (std::optional<BlockOccurrence> found = occurrence(program, now, calendar)) {
            return found;
        }
    }
    return std::nullopt;
}

std::optional<BlockOccurrence>
active(const QDateTime& now, const Config& config, const AppState& state, const Calendar& calendar)
{
    std::optional<BlockOccurrence> found = covering(now, config, calendar);
    if (!found) {
        return std::nullopt;
    }
    // The done key includes the run's day, so finishing tonight's run leaves the same block's next
    // run in force.
    if (state.programsDone.contains(found->doneKey())) {
        return std::nullopt;
    }
    // The pause end is not tied to a block: until it passes, it lifts whichever run covers the
    // moment. At the end time itself the block locks again.
    if (state.blockPauseUntil && now < *state.blockPauseUntil) {
        return std::nullopt;
    }
    return found;
}

std::optional<QDateTime>
nextStart(const QDateTime& after, qint64 withinMinutes, const Config& config, const Calendar& calendar)
{
    if (withinMinutes <= 0 || !config.hasEmergencyCode() || !after.isValid()) {
        return std::nullopt;
    }
    // The cap is applied before the multiplication, which also keeps a huge number of minutes from
    // overflowing the seconds.
    const QDateTime limit = after.addSecs(std::min(withinMinutes, kLongestWarningMinutes) * 60);
    std::optional<QDateTime> best;
    for (const Program& program : config.programs) {
        if (!program.isBlock() || !inRange(program.startHour, program.startMinute)) {
            continue;
        }
        // Tomorrow matters when the window passes midnight: at 23:50 with 30 minutes, a start at
        // 00:10 belongs to the next date.
        for (const int offset : {0, 1}) {
            const QDateTime day = calendar.addDays(after, offset);
            if (!day.isValid()) {
                continue;
            }
            const QDateTime start = calendar.at(calendar.dayOf(day),
                                                static_cast<int>(program.startHour),
                                                static_cast<int>(program.startMinute),
                                                Calendar::Repeated::earlier);
            if (!start.isValid() || start <= after || start > limit) {
                continue;
            }
            // Only a start that opens a run in force counts: the block is on, the day is one of its days
            // and no pending change has moved or removed that run.
            const std::optional<BlockOccurrence> run = occurrence(program, start.addSecs(1), calendar);
            // The run is probed one second after its start. Its key must be this start's own day,
            // since a run begun the day before could also cover that second.
            if (!run || run->dayKey != dayKey(start, calendar)) {
                continue;
            }
            if (!best || start < *best) {
                best = start;
            }
        }
    }
    return best;
}

// Builds a new list in the original order, which must be kept because `covering` returns the first
// block that matches. A block whose change is not due is copied unchanged, so calling this often
// does no harm.
Config settle(const Config& config, const QDateTime& now, const Calendar& calendar)
{
    const QString today = dayKey(now, calendar);
    Config settled = config;
    settled.programs.clear();
    for (const Program& program : config.programs) {
        if (!program.isBlock() || !program.pending || program.pendingFrom.isEmpty()
            || today < program.pendingFrom) {
            settled.programs.push_back(program);
            continue;
        }
        // A block that is switched off has no run to wait for, so its due change goes in at once.
        // For one that is on from 23:00 to 06:00 with a change from Tuesday, the run at 01:00 on
        // Tuesday is keyed Monday, and the change waits until 06:00.
        if (program.enabled) {
            const std::optional<QString> running = scheduledOccurrence(program, now, calendar);
            if (running && *running < program.pendingFrom) {
                // The last run of the old schedule is still going on.
                settled.programs.push_back(program);
                continue;
            }
        }
        // Leaving the block out of the new list is what deletes it.
        if (program.pending->remove) {
            continue;
        }
        // Only the schedule and the switch come from the pending change; the name, difficulty and
        // other fields stay. Clearing both pending fields keeps the change from being applied
        // again.
        Program changed = program;
        changed.startHour = program.pending->startHour;
        changed.startMinute = program.pending->startMinute;
        changed.endHour = program.pending->endHour;
        changed.endMinute = program.pending->endMinute;
        changed.weekdays = program.pending->weekdays;
        changed.enabled = program.pending->enabled;
        changed.pending.reset();
        changed.pendingFrom.clear();
        settled.programs.push_back(std::move(changed));
    }
    return settled;
}

}  // namespace Blocks
