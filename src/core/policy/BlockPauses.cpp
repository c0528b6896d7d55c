/*
 * Rations the short pauses that lift a running night block. The pause log and the pause end both
 * live in the app state: the weekly quota is counted from the logged pauses, and the stored end is
 * what makes `active` report no block until it passes. `startPause` saves nothing itself but
 * returns a changed copy, so a pause takes effect once the caller stores that copy.
 */
#include "core/policy/BlockPauses.h"

#include <algorithm>

#include <QCoreApplication>

#include "core/model/Config.h"
#include "core/policy/Blocks.h"
#include "core/text/Graphemes.h"
#include "core/time/Calendar.h"

namespace Blocks {

QString message(PauseError error)
{
    switch (error) {
    case PauseError::noBlock:
        return QCoreApplication::translate("PauseError", "Le blocage est terminé.");
    case PauseError::noneLeft:
        return QCoreApplication::translate("PauseError",
                                           "Plus de pause cette semaine. Reste le code de secours.");
    case PauseError::reasonTooShort:
        return QCoreApplication::translate("PauseError",
                                           "Écris en quelques mots pourquoi tu as besoin de l'ordinateur.");
    case PauseError::noWayOut:
        return QCoreApplication::translate("PauseError", "Blocage sans issue : aucune pause possible.");
    }
    return {};
}

// With Monday as 1, a Wednesday (3) goes back 1 - 3 = -2 days and a Monday stays where it is.
QDateTime weekStart(const QDateTime& moment, const Calendar& calendar)
{
    const QDate day = calendar.dayOf(moment);
    // Qt numbers Monday 1 … Sunday 7: the pause week starts on Monday whatever the locale.
    const QDateTime monday = calendar.startOfDay(day.addDays(1 - day.dayOfWeek()));
    return monday.isValid() ? monday : calendar.startOfDay(day);
}

int pausesLeft(const QDateTime& now, const AppState& state, const Calendar& calendar)
{
    const QDateTime start = weekStart(now, calendar);
    // Both bounds are inclusive, so a pause taken exactly at Monday's start uses up this week's
    // quota, not last week's.
    const auto taken =
        std::count_if(state.nightPauses.cbegin(), state.nightPauses.cend(), [&](const NightPause& pause) {
            return start <= pause.date && pause.date <= now;
        });
    return taken < pausesPerWeek ? pausesPerWeek - static_cast<int>(taken) : 0;
}

Result<AppState, PauseError> startPause(const QString& reason,
                                        const QDateTime& now,
                                        const Config& config,
                                        const AppState& state,
                                        const Calendar& calendar)
{
    // `active` returns nothing while a pause runs, so a second pause cannot be stacked on the
    // first or extend it.
    const std::optional<BlockOccurrence> running = active(now, config, state, calendar);
    if (!running) {
        return make_unexpected(PauseError::noBlock);
    }
    // The stored texts themselves: any text but "souple" asks for a reason, only "sansissue" refuses.
    const QString& difficulty = running->program.difficulty;
    if (difficulty == QLatin1String("sansissue")) {
        return make_unexpected(PauseError::noWayOut);
    }
    if (pausesLeft(now, state, calendar) < 1) {
        return make_unexpected(PauseError::noneLeft);
    }
    const QString trimmed = reason.trimmed();
    if (difficulty != QLatin1String("souple") && Graphemes::count(trimmed) < minReasonLength) {
        return make_unexpected(PauseError::reasonTooShort);
    }
    AppState paused = state;
    paused.nightPauses.push_back(NightPause{now, Graphemes::prefix(trimmed, maxReasonLength)});
    // New pauses go in at the back, so the front holds the earliest recorded: with 201 entries the
    // first one is dropped.
    if (static_cast<qsizetype>(paused.nightPauses.size()) > maxNightPauses) {
        paused.nightPauses.erase(paused.nightPauses.begin(), paused.nightPauses.end() - maxNightPauses);
    }
    paused.blockPauseUntil = now.addSecs(qint64{pauseMinutes} * 60);
    return paused;
}

bool relockWarningDue(const QDateTime& now, const AppState& state)
{
    if (!state.blockPauseUntil) {
        return false;
    }
    // Counted in milliseconds: 60000 left is due, 60001 is not yet, and at the end itself nothing
    // is due any more.
    const qint64 left = now.msecsTo(*state.blockPauseUntil);
    return left > 0 && left <= qint64{relockWarningSeconds} * 1000;
}

}  // namespace Blocks
