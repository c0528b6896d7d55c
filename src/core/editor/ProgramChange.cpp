/*
 * Turns one edit of a program into a verdict plus the Config to keep, leaving the given draft
 * untouched. The static factories return closures that alter a Program; `apply` finds the program
 * by id, runs the closure on a copy and checks the result. Blocks are judged by `Blocks::propose`,
 * which may hand back a block with a pending change, while other programs are tested here for an
 * empty window and for a conflict. The caller has to store the returned config itself.
 */
#include "core/editor/ProgramChange.h"

#include <algorithm>

#include <QCoreApplication>

#include "core/editor/NewBlocks.h"
#include "core/policy/BlockChanges.h"
#include "core/policy/Blocks.h"
#include "core/policy/RitualConflicts.h"
#include "core/text/DayLabels.h"

// `now` is copied once, so each `apply` on the same object judges by that instant, however much
// later it is called.
ProgramChange::ProgramChange(const AppState& state,
                             const QDateTime& now,
                             const Calendar& calendar,
                             const NewBlocks& newBlocks,
                             QLocale locale)
    : m_state(state)
    , m_now(now)
    , m_calendar(calendar)
    , m_newBlocks(newBlocks)
    , m_locale(std::move(locale))
{}

ProgramChange::Outcome ProgramChange::apply(const Config& draft, const QUuid& id, const Edit& edit) const
{
    const auto found = std::find_if(
        draft.programs.cbegin(), draft.programs.cend(), [&](const Program& p) { return p.id == id; });
    if (found == draft.programs.cend()) {
        return {Outcome::Kind::unknown, draft, {}};
    }
    // The position found in `draft` also holds in `changed`, which is a plain copy with the
    // programs in the same order.
    const auto index = static_cast<std::size_t>(found - draft.programs.cbegin());
    const Program& current = *found;
    Config changed = draft;

    if (current.isBlock()) {
        // Successive deferred changes build on each other: the edit starts from tomorrow's block.
        Program proposed = upcoming(current);
        edit(proposed);
        // The day key comes from the same `now` and calendar that `propose` receives, so "created
        // today" and "from tomorrow" agree on where the day ends.
        const bool createdToday = m_newBlocks.isNew(id, Blocks::dayKey(m_now, m_calendar));
        // Both versions are needed: `proposed` holds the wish, built on a change already waiting,
        // while `current` is the block as it stands today.
        const Result<Program, BlockEditError> result =
            Blocks::propose(proposed, current, m_now, draft, m_state, createdToday, m_calendar);
        if (!result) {
            return {Outcome::Kind::refused, draft, result.error().message()};
        }
        changed.programs[index] = *result;
        // The block written into `changed` just above carries the waiting change inside it, so a
        // deferred outcome's config must be kept too or the change is lost.
        if (result->pending) {
            const QString notice =
                QCoreApplication::translate(
                    "RitualEditor", "Changement enregistré : il s'appliquera à partir de demain (%1).")
                    .arg(DayLabels::dayLabel(result->pendingFrom, m_locale));
            return {Outcome::Kind::deferred, changed, notice};
        }
        return {Outcome::Kind::applied, changed, {}};
    }

    Program edited = current;
    edit(edited);
    // Tested even for a ritual that is off, unlike the conflict below, so a window of no length
    // cannot be stored now and switched on later.
    if (edited.length() == 0) {
        return {Outcome::Kind::refused,
                draft,
                QCoreApplication::translate("BlockEditError", "Le début et la fin doivent être différents.")};
    }
    // A ritual that is off never collides with anything.
    if (edited.enabled) {
        if (const std::optional<QString> other = Rituals::conflict(edited, draft, false)) {
            return {Outcome::Kind::refused, draft, Rituals::conflictMessage(*other)};
        }
    }
    changed.programs[index] = std::move(edited);
    return {Outcome::Kind::applied, changed, {}};
}

Program ProgramChange::upcoming(const Program& program)
{
    return program.pending ? program.pending->apply(program) : program;
}

ProgramChange::Edit ProgramChange::setEnabled(bool enabled)
{
    return [enabled](Program& program) {
        program.enabled = enabled;
    };
}

ProgramChange::Edit ProgramChange::flipEnabled()
{
    // Flips the value found when the edit runs, not when it is built. For a block that is the
    // upcoming state: one that is on today but has a switch-off waiting is flipped back to on.
    return [](Program& program) {
        program.enabled = !program.enabled;
    };
}

ProgramChange::Edit ProgramChange::setDifficulty(const QString& difficulty)
{
    return [difficulty](Program& program) {
        program.difficulty = difficulty;
    };
}

ProgramChange::Edit ProgramChange::setTime(bool start, int hour, int minute)
{
    // One call moves one end, and `apply` checks each step alone. To shift a ritual from
    // 07:00–08:00 to 08:00–09:00, move the end first; moving the start first gives 08:00–08:00,
    // which is refused.
    return [start, hour, minute](Program& program) {
        (start ? program.startHour : program.endHour) = hour;
        (start ? program.startMinute : program.endMinute) = minute;
    };
}

ProgramChange::Edit ProgramChange::setWeekdays(const std::set<int>& days)
{
    return [days](Program& program) {
        program.weekdays = days;
    };
}
