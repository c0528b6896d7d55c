/*
 * Decides what an edit or a deletion of a block may change now and what waits until tomorrow, and
 * works out the minutes the blocks won back. propose() and proposeDelete() save nothing: they
 * return the Program to store, or a refusal. Both use unfinishedRun() to learn whether the block
 * is running. Outside a run, a new schedule goes into pending with its first day in pendingFrom,
 * so today's schedule stays in force.
 */
#include "core/policy/BlockChanges.h"

#include <algorithm>
#include <limits>

#include <QCoreApplication>

#include "core/model/AppState.h"
#include "core/model/Config.h"
#include "core/policy/BlockPauses.h"
#include "core/policy/Blocks.h"
#include "core/policy/RitualConflicts.h"
#include "core/time/Calendar.h"

namespace {

int rank(const Program& program)
{
    return BlockDifficulties::rank(BlockDifficulties::of(program));
}

bool sameSchedule(const Program& a, const Program& b)
{
    return a.startHour == b.startHour && a.startMinute == b.startMinute && a.endHour == b.endHour
           && a.endMinute == b.endMinute && a.weekdays == b.weekdays && a.enabled == b.enabled;
}

// The run of `stored` going on at `now` and not finished yet.
std::optional<BlockOccurrence>
unfinishedRun(const Program& stored, const QDateTime& now, const AppState& state, const Calendar& calendar)
{
    std::optional<BlockOccurrence> run = Blocks::occurrence(stored, now, calendar);
    // The key takes the run's own day rather than the day of now, so a run is matched with its own
    // completion.
    if (run && state.programsDone.contains(stored.doneKey(run->dayKey))) {
        return std::nullopt;
    }
    return run;
}

// Tomorrow's day key, or today's when tomorrow cannot be formed.
QString nextDayKey(const QDateTime& now, const Calendar& calendar)
{
    const QDateTime tomorrow = calendar.addDays(now, 1);
    return Blocks::dayKey(tomorrow.isValid() ? tomorrow : now, calendar);
}

}  // namespace

QString BlockEditError::message() const
{
    switch (kind) {
    case Kind::overlap:
        return Rituals::conflictMessage(name);
    case Kind::onlyLonger:
        return QCoreApplication::translate(
            "BlockEditError", "Blocage en cours : tu peux seulement le prolonger ou le rendre plus strict.");
    case Kind::empty:
        return QCoreApplication::translate("BlockEditError", "Le début et la fin doivent être différents.");
    }
    return {};
}

namespace Blocks {

Result<Program, BlockEditError> propose(const Program& proposed,
                                        const Program& stored,
                                        const QDateTime& now,
                                        const Config& config,
                                        const AppState& state,
                                        bool createdToday,
                                        const Calendar& calendar)
{
    if (proposed.length() == 0) {
        return make_unexpected(BlockEditError{BlockEditError::Kind::empty, {}});
    }
    if (proposed.enabled) {
        if (std::optional<QString> other = Rituals::conflict(proposed, config, true)) {
            return make_unexpected(BlockEditError{BlockEditError::Kind::overlap, std::move(*other)});
        }
    }

    if (const std::optional<BlockOccurrence> run = unfinishedRun(stored, now, state, calendar)) {
        // Judged against the schedule that governs this run, the pending one when it applies.
        const Program& current = run->program;
        // std::includes needs both day lists sorted. Days may be added but not dropped: going from
        // 1, 2 to 1, 2, 3 keeps them, going to 1 alone narrows.
        const bool keepsStartAndDays = proposed.startHour == current.startHour
                                       && proposed.startMinute == current.startMinute
                                       && std::includes(proposed.weekdays.cbegin(),
                                                        proposed.weekdays.cend(),
                                                        current.weekdays.cbegin(),
                                                        current.weekdays.cend());
        const bool narrows = !keepsStartAndDays || proposed.length() < current.length();
        // A longer block may keep its rank, while an unchanged length needs a higher one. From 60
        // minutes at rank 1, both 90 minutes at rank 1 and 60 at rank 2 pass; 60 at rank 1 and 90
        // at rank 0 are refused.
        const bool accepted = proposed.enabled && !narrows
                              && (current.length() < proposed.length() ? rank(proposed) >= rank(current)
                                                                       : rank(proposed) > rank(current));
        if (!accepted) {
            return make_unexpected(BlockEditError{BlockEditError::Kind::onlyLonger, {}});
        }
        Program applied = proposed;
        // The accepted edit applies at once, so a waiting schedule must not replace it later.
        applied.pending.reset();
        applied.pendingFrom.clear();
        return applied;
    }

    // Comes after the run check: even a block created today cannot be loosened while it runs.
    if (createdToday) {
        return proposed;
    }
    // Starting from the stored block keeps its times, days and switch for today; just the
    // difficulty, name, symbol and colour can change now.
    Program kept = stored;
    // A weaker difficulty outside a run is dropped without a word.
    if (rank(proposed) >= rank(stored)) {
        kept.difficulty = proposed.difficulty;
    }
    kept.name = proposed.name;
    kept.symbol = proposed.symbol;
    kept.color = proposed.color;
    if (sameSchedule(proposed, stored)) {
        // Returning to the stored schedule cancels a change or removal that was waiting.
        kept.pending.reset();
        kept.pendingFrom.clear();
    } else {
        kept.pending = BlockSchedule::of(proposed, false);
        kept.pendingFrom = nextDayKey(now, calendar);
    }
    return kept;
}

std::optional<Program>
proposeDelete(const Program& stored, const QDateTime& now, const AppState& state, const Calendar& calendar)
{
    if (unfinishedRun(stored, now, state, calendar)) {
        return std::nullopt;
    }
    Program removed = stored;
    // The block keeps its present schedule until that day; the true flag marks a removal, where
    // propose() passes false.
    removed.pending = BlockSchedule::of(stored, true);
    removed.pendingFrom = nextDayKey(now, calendar);
    return removed;
}

qint64 reclaimedMinutes(
    int days, const QDateTime& now, const Config& config, const AppState& state, const Calendar& calendar)
{
    const int counted = std::max(days, 1);
    // Taking the start of the day makes the launch day count: launched Monday at 18:00 and asked
    // on Wednesday at 09:00, two days back is Monday 09:00, before the launch but after midnight.
    const QDateTime firstDay =
        state.firstLaunch ? calendar.startOfDay(calendar.dayOf(*state.firstLaunch)) : QDateTime();
    qint64 total = 0;
    for (int back = 1; back <= counted; ++back) {
        const QDateTime day = calendar.addDays(now, -back);
        if (!day.isValid() || (firstDay.isValid() && day < firstDay)) {
            continue;
        }
        const QString key = dayKey(day, calendar);
        const int weekday = calendar.weekday(day);
        for (const Program& program : config.programs) {
            if (program.isBlock() && program.enabled && program.weekdays.count(weekday) != 0
                && !state.programPasses.contains(program.doneKey(key))) {
                // Past days are valued with the block's present length, so changing it also
                // changes their share.
                total += program.length();
            }
        }
    }
    // The pauses are counted over `days` itself, even when no day was counted for it.
    const QDateTime shifted = calendar.addDays(now, -std::max(days, -std::numeric_limits<int>::max()));
    // The bound on days above is there because negating the smallest int would overflow.
    const QDateTime since = shifted.isValid() ? shifted : now;
    const auto pauses = std::count_if(state.nightPauses.cbegin(),
                                      state.nightPauses.cend(),
                                      [&since](const NightPause& pause) { return pause.date >= since; });
    return std::max<qint64>(total - qint64{pauseMinutes} * pauses, 0);
}

}  // namespace Blocks
