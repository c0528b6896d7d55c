/*
 * Works out what each ritual folder shows at a given moment, which one should hold the machine,
 * and how past days went. Settings and progress come in as values; recording a run returns a
 * changed copy of the progress, which later calls must receive for the run to count. Done keys,
 * made of a program's id and a day, link these parts: `markDone` writes them, the states read them
 * to tell done from missed, and the history reads them again. Night blocks take precedence over
 * the morning ritual, which comes before timed rituals.
 */
#include "core/policy/RitualStates.h"

#include <algorithm>
#include <array>

#include "core/json/Json.h"
#include "core/model/Config.h"
#include "core/policy/Blocks.h"
#include "core/policy/DayClock.h"
#include "core/policy/Policy.h"
#include "core/policy/Rituals.h"
#include "core/time/Calendar.h"
#include "core/time/DayKey.h"

namespace {

bool hasEnabledStep(const Program& program)
{
    return std::any_of(
        program.steps.cbegin(), program.steps.cend(), [](const Step& step) { return step.enabled; });
}

// Keeps at most `keep` keys by dropping from the front, the oldest additions: with `keep` 3,
// adding d to a, b, c leaves b, c, d. A key already present keeps its place and is not renewed.
void appendOnce(QStringList& keys, const QString& key, qsizetype keep)
{
    if (!keys.contains(key)) {
        keys.append(key);
    }
    if (keys.size() > keep) {
        keys.remove(0, keys.size() - keep);
    }
}

// The moment of `hour`:`minute` on `day`, read as every schedule reads it; invalid out of range.
QDateTime timeOn(QDate day, qint64 hour, qint64 minute, const Calendar& calendar)
{
    // The check comes before the casts, as a large 64-bit value could otherwise narrow to a
    // plausible hour.
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59) {
        return {};
    }
    return calendar.at(day, static_cast<int>(hour), static_cast<int>(minute));
}

// The first moment of `hour`:`minute` strictly after `after` within eight days; a week later when none.
QDateTime nextTime(const QDateTime& after, qint64 hour, qint64 minute, const Calendar& calendar)
{
    const QDate first = calendar.dayOf(after);
    // Offset 0 is today, whose time may already be past: after 10:00, a 09:00 time is found at
    // offset 1. An out-of-range time yields no valid candidate and falls through to the week-later
    // answer.
    for (int offset = 0; offset <= 7; ++offset) {
        const QDateTime candidate = timeOn(first.addDays(offset), hour, minute, calendar);
        if (candidate.isValid() && candidate > after) {
            return candidate;
        }
    }
    const QDateTime weekLater = calendar.addDays(after, 7);
    return weekLater.isValid() ? weekLater : after;
}

// Only for ordering: a double holds any stored pair closely enough.
double startMinute(qint64 hour, qint64 minute)
{
    return static_cast<double>(hour) * 60.0 + static_cast<double>(minute);
}

FolderState morningState(const QDateTime& now,
                         const Config& config,
                         const AppState& state,
                         const std::optional<Engagement>& engagement,
                         const Calendar& calendar)
{
    const Policy::Schedule schedule = Policy::scheduleInForce(now, config, engagement);
    const QString day = DayClock::dayKey(now, schedule.resetHour, schedule.resetMinute, calendar);
    // Tested before the lock: an unlocked morning stays settled until its relock time, after which
    // the lock test decides again.
    if (Policy::dayUnlocked(day, state) && !Policy::relockDue(now, config, state)) {
        // Looks up the last unlocked day, not `day`, because `dayUnlocked` also accepts the day
        // just before it. An unlock without a completed ritual shows as passed.
        return FolderState::of(state.completedDays.contains(state.lastUnlockedDay)
                                   ? FolderState::Kind::done
                                   : FolderState::Kind::passed);
    }
    // No location fix is passed, so this state is judged without knowing where the machine is.
    if (Policy::shouldLock(now, config, state, engagement, std::nullopt, calendar)) {
        // A night block holds the morning ritual back until it ends.
        if (const std::optional<BlockOccurrence> block = Blocks::covering(now, config, calendar)) {
            if (const std::optional<QDateTime> end = Blocks::end(*block, calendar)) {
                return FolderState::upcoming(*end);
            }
        }
        // Also reached when a covering block has no computable end, so the morning shows as due
        // rather than waiting for an unknown moment.
        return FolderState::of(FolderState::Kind::due);
    }
    return FolderState::of(FolderState::Kind::off);
}

FolderState programState(const Program& program,
                         const QDateTime& now,
                         const Config& config,
                         const AppState& state,
                         const Calendar& calendar)
{
    if (program.isBlock()) {
        return Rituals::blockState(program, now, config, state, calendar);
    }
    if (!program.enabled || !hasEnabledStep(program) || program.length() == 0) {
        return FolderState::of(FolderState::Kind::off);
    }
    // Passes are tested first because `markDone` puts a passed run in both lists; the other order
    // would show it as done.
    const auto recorded = [&](const QString& key, FolderState::Kind otherwise) {
        if (state.programPasses.contains(key)) {
            return FolderState::of(FolderState::Kind::passed);
        }
        if (state.programsDone.contains(key)) {
            return FolderState::of(FolderState::Kind::done);
        }
        return FolderState::of(otherwise);
    };
    // An occurrence covers `now`, possibly one begun yesterday, so its own day key is used rather
    // than today's. Without an emergency code an unrecorded run shows as off, since it cannot
    // lock.
    if (const std::optional<QString> key = program.occurrence(now, calendar)) {
        return recorded(program.doneKey(*key),
                        config.hasEmergencyCode() ? FolderState::Kind::due : FolderState::Kind::off);
    }
    // From here no run covers `now`, and only today's run is considered; a day off shows nothing
    // to come.
    if (program.weekdays.count(calendar.weekday(now)) == 0) {
        return FolderState::of(FolderState::Kind::off);
    }
    const QDateTime start = timeOn(calendar.dayOf(now), program.startHour, program.startMinute, calendar);
    if (!start.isValid()) {
        return FolderState::of(FolderState::Kind::off);
    }
    if (now < start) {
        return FolderState::upcoming(start);
    }
    // The start is past and no run covers `now`, so today's window is over. For 08:00–09:00, the
    // state is upcoming at 07:00, due at 08:30 and missed at 10:00 unless the run was recorded.
    return recorded(program.doneKey(Rituals::dayKey(now, calendar)), FolderState::Kind::missed);
}

}  // namespace

namespace Rituals {

// Delegates to the block code so that days named here and there use the same key.
QString dayKey(const QDateTime& moment, const Calendar& calendar)
{
    return Blocks::dayKey(moment, calendar);
}

std::optional<RitualFolder> active(const QDateTime& now,
                                   const Config& config,
                                   const AppState& state,
                                   const std::optional<Engagement>& engagement,
                                   const Calendar& calendar)
{
    // Blocks are asked first, so during a block neither the morning nor a timed ritual is
    // returned, even if it is due.
    if (const std::optional<BlockOccurrence> block = Blocks::covering(now, config, calendar)) {
        // A covering block that is done or paused still keeps everything else from locking.
        if (!Blocks::active(now, config, state, calendar)) {
            return std::nullopt;
        }
        return folder(config, Json::uuidText(block->program.id));
    }
    if (Policy::shouldLock(now, config, state, engagement, std::nullopt, calendar)) {
        // Relies on `folders` putting the morning folder first.
        return folders(config).front();
    }
    if (const std::optional<Program> due = Policy::dueProgram(now, config, state, calendar)) {
        return folder(config, Json::uuidText(due->id));
    }
    return std::nullopt;
}

AppState markDone(
    const Program& program, const QDateTime& at, bool pass, const AppState& state, const Calendar& calendar)
{
    // A night block's run is named as the lock named it, its pending schedule included: a run of the new
    // hours must be recordable, or an emergency unlock would never end it.
    std::optional<QString> day;
    if (program.isBlock()) {
        if (const std::optional<BlockOccurrence> run = Blocks::occurrence(program, at, calendar)) {
            day = run->dayKey;
        }
    }
    if (!day) {
        day = program.occurrence(at, calendar);
    }
    // No run at `at` means there is nothing to name, and the progress comes back unchanged.
    if (!day) {
        return state;
    }
    const QString key = program.doneKey(*day);
    AppState changed = state;
    // A pass is recorded as done too, so code that only asks whether the run is finished needs no
    // second lookup.
    appendOnce(changed.programsDone, key, maxDoneKeys);
    if (pass && !changed.programPasses.contains(key)) {
        appendOnce(changed.programPasses, key, maxPassKeys);
    }
    return changed;
}

std::optional<QDateTime>
nextProgramChange(const QDateTime& after, const Config& config, const Calendar& calendar)
{
    // Stays empty when no enabled program has a window, which tells the caller there is no change
    // to wait for.
    std::optional<QDateTime> answer;
    for (const Program& program : config.programs) {
        if (!program.enabled || program.length() == 0) {
            continue;
        }
        // Starts and ends both count, since a state can change at either. Weekdays are not
        // consulted, so the answer may fall on a day the program skips. After 10:00, with
        // 08:00–09:30 and 22:00–06:00, the result is 22:00 the same day.
        const std::array<std::pair<qint64, qint64>, 2> times{
            std::pair{program.startHour, program.startMinute}, std::pair{program.endHour, program.endMinute}};
        for (const auto& [hour, minute] : times) {
            const QDateTime candidate = nextTime(after, hour, minute, calendar);
            if (!answer || candidate < *answer) {
                answer = candidate;
            }
        }
    }
    return answer;
}

FolderState state(const RitualFolder& folder,
                  const QDateTime& now,
                  const Config& config,
                  const AppState& state,
                  const std::optional<Engagement>& engagement,
                  const Calendar& calendar)
{
    if (folder.program) {
        return programState(*folder.program, now, config, state, calendar);
    }
    return morningState(now, config, state, engagement, calendar);
}

FolderState blockState(const Program& program,
                       const QDateTime& now,
                       const Config& config,
                       const AppState& state,
                       const Calendar& calendar)
{
    if (const std::optional<BlockOccurrence> running = Blocks::occurrence(program, now, calendar)) {
        // The pass is looked up before the pause, so a run ended by a pass shows as passed even
        // while a pause is in force.
        if (state.programPasses.contains(program.doneKey(running->dayKey))) {
            return FolderState::of(FolderState::Kind::passed);
        }
        // A pause ending exactly at `now` is already over. The pause is a single moment in the
        // progress, not one per program.
        if (!state.blockPauseUntil || *state.blockPauseUntil <= now) {
            if (!config.hasEmergencyCode()) {
                return FolderState::of(FolderState::Kind::off);
            }
            return FolderState::blocked(Blocks::end(*running, calendar).value_or(now));
        }
        return FolderState::paused(*state.blockPauseUntil);
    }
    // Today's start may already be past, so tomorrow is tried as well; a block that starts later
    // than that shows as off.
    for (const int offset : {0, 1}) {
        const QDateTime day = calendar.addDays(now, offset);
        if (!day.isValid()) {
            continue;
        }
        // The current start time, also when the run it opens follows the pending schedule.
        const QDateTime start = timeOn(calendar.dayOf(day), program.startHour, program.startMinute, calendar);
        if (!start.isValid() || start <= now) {
            continue;
        }
        // Probes one second into the window, at 22:00:01 for a 22:00 start, to ask whether a run
        // is really open then. Comparing day keys rejects a run that belongs to another day and
        // merely covers that moment.
        const std::optional<BlockOccurrence> next = Blocks::occurrence(program, start.addSecs(1), calendar);
        if (next && next->dayKey == Blocks::dayKey(start, calendar)) {
            return FolderState::blockStarts(start);
        }
    }
    return FolderState::of(FolderState::Kind::off);
}

std::vector<FolderEntry> today(const QDateTime& now,
                               const Config& config,
                               const AppState& state,
                               const std::optional<Engagement>& engagement,
                               const Calendar& calendar)
{
    std::vector<FolderEntry> list;
    for (RitualFolder& folder : folders(config)) {
        // The state is computed before the folder is moved into the list, as it reads the folder.
        FolderState current = Rituals::state(folder, now, config, state, engagement, calendar);
        // The morning folder stays listed even when off; other folders appear only when they have
        // something to show.
        if (!folder.isMorning() && current.kind == FolderState::Kind::off) {
            continue;
        }
        list.push_back(FolderEntry{std::move(folder), std::move(current)});
    }
    const auto start = [&config](const FolderEntry& entry) {
        return entry.folder.program
                   ? startMinute(entry.folder.program->startHour, entry.folder.program->startMinute)
                   : startMinute(config.resetHour, config.resetMinute);
    };
    // Sorts by the stored start time alone, and the stable sort keeps folder order for equal
    // times. A 22:00 block (1320) comes after an 08:00 ritual (480), even at 02:00 while last
    // night's run still holds.
    std::stable_sort(list.begin(), list.end(), [&start](const FolderEntry& a, const FolderEntry& b) {
        return start(a) < start(b);
    });
    return list;
}

std::vector<std::optional<bool>> history(const RitualFolder& folder,
                                         const QStringList& days,
                                         const Config& config,
                                         const AppState& state,
                                         const Calendar& /*calendar: a date's weekday needs no zone*/)
{
    // One slot per requested day, in the same order. An empty slot means the day was not scheduled
    // or cannot be judged, which differs from false, a scheduled day not done.
    std::vector<std::optional<bool>> answer(static_cast<std::size_t>(days.size()));
    std::optional<QString> first;
    const auto consider = [&first](const QString& day) {
        if (!first || day < *first) {
            first = day;
        }
    };
    if (folder.program) {
        // The prefix must match the form of `doneKey`, id then colon then day. The colon is
        // included so that what remains of the key is the day alone.
        const QString prefix = Json::uuidText(folder.program->id) + u':';
        for (const QString& key : state.programsDone) {
            if (key.startsWith(prefix)) {
                consider(key.mid(prefix.size()));
            }
        }
    } else {
        for (const QString& day : state.completedDays) {
            consider(day);
        }
    }
    if (!first) {
        return answer;
    }
    for (qsizetype i = 0; i < days.size(); ++i) {
        const QString& day = days[i];
        const std::optional<QDate> date = DayKey::parse(day);
        // Days before the earliest record stay empty instead of counting as missed. `markDone`
        // trims old keys, so for a program this limit moves forward as they drop out. An
        // unreadable day is left empty as well.
        if (!date || day < *first) {
            continue;
        }
        const int weekday = Calendar::weekday(*date);
        std::optional<bool>& slot = answer[static_cast<std::size_t>(i)];
        if (folder.program) {
            // Past days are judged by today's weekdays: changing the schedule changes which of
            // them count.
            if (folder.program->weekdays.count(weekday) != 0) {
                // A passed run reads as true here, because `markDone` also lists it as done.
                slot = state.programsDone.contains(folder.program->doneKey(day));
            }
        } else if (std::find(config.activeWeekdays.cbegin(), config.activeWeekdays.cend(), weekday)
                   != config.activeWeekdays.cend()) {
            // For the morning only completed days count, so one unlocked without being completed
            // reads as false.
            slot = state.completedDays.contains(day);
        }
    }
    return answer;
}

Completion completion(const RitualFolder& folder,
                      const QStringList& days,
                      const Config& config,
                      const AppState& state,
                      const Calendar& calendar)
{
    Completion counted;
    for (const std::optional<bool>& day : history(folder, days, config, state, calendar)) {
        // Tests whether the slot holds a value, not whether it is true: nothing, true, false, true
        // counts three scheduled and two done.
        if (day) {
            ++counted.scheduled;
            counted.done += *day ? 1 : 0;
        }
    }
    return counted;
}

}  // namespace Rituals
