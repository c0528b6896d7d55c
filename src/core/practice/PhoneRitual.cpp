/*
 * Decides which ritual is due at a given moment and derives new progress from completing it or
 * spending a pass. `due` makes the central choice; `status`, `snapshot` and `usePass` all build on
 * it, and `today` names the day that they and `complete` work with. Nothing here changes its
 * inputs: `complete` and `usePass` return a modified copy of the state, which the caller has to
 * keep for the change to count. The time is always passed in, so one call sees a single consistent
 * `now`.
 */
#include "core/practice/PhoneRitual.h"

#include <algorithm>

#include "core/model/Config.h"
#include "core/policy/Blocks.h"
#include "core/policy/DayClock.h"
#include "core/policy/Emergency.h"
#include "core/policy/EmergencyInputs.h"
#include "core/policy/Policy.h"
#include "core/policy/RitualStates.h"
#include "core/policy/Streak.h"
#include "core/records/RitualLength.h"

namespace {

// Upper bounds for the lists that grow with use; `keepLast` enforces them right after an append.
constexpr qsizetype kMaxHistory = 400;
constexpr qsizetype kMaxDoneKeys = 1500;
constexpr qsizetype kMaxPassKeys = 300;

// Trims from the front, so it relies on new entries being added at the back: 401 entries with a
// count of 400 lose the first one. Shorter lists stay untouched.
template <typename List>
void keepLast(List& list, qsizetype count)
{
    const auto size = static_cast<qsizetype>(list.size());
    if (size > count) {
        list.erase(list.begin(), list.begin() + (size - count));
    }
}

// Appends `key` unless present; true when the list changed.
bool appendOnce(QStringList& list, const QString& key, qsizetype cap)
{
    // A key already present keeps its old place, so recording it again does not protect it from
    // being trimmed.
    if (list.contains(key)) {
        return false;
    }
    list.append(key);
    keepLast(list, cap);
    return true;
}

// Returns the count as computed, without a floor: `snapshot` clamps it at 0 for display and
// `usePass` refuses anything below 1.
int passesLeft(const QDateTime& now,
               const Config& config,
               const AppState& state,
               const std::optional<Engagement>& engagement,
               const Calendar& calendar)
{
    return EmergencyInputs::remaining(config, state, engagement, now, calendar);
}

}  // namespace

namespace PhoneRitual {

// `complete` and `usePass` store the key made here and `status` looks it up again, so all must
// pass the same config, engagement and calendar to agree on the day.
QString today(const QDateTime& moment,
              const Config& config,
              const std::optional<Engagement>& engagement,
              const Calendar& calendar)
{
    const Policy::Schedule schedule = Policy::scheduleInForce(moment, config, engagement);
    return DayClock::dayKey(moment, schedule.resetHour, schedule.resetMinute, calendar);
}

std::optional<Due> due(const QDateTime& now,
                       const Config& config,
                       const AppState& state,
                       const std::optional<Engagement>& engagement,
                       const Calendar& calendar)
{
    // The block comes first because its answer is final: the function returns from this branch
    // either way, and the morning and timed rituals are not consulted.
    if (const std::optional<BlockOccurrence> block = Blocks::covering(now, config, calendar)) {
        // A covering block that is done or paused leaves nothing due, whatever the other rituals say.
        const bool done = state.programsDone.contains(block->doneKey());
        // The end of the pause is exclusive: at exactly `blockPauseUntil` the block is due again.
        const bool paused = state.blockPauseUntil && now < *state.blockPauseUntil;
        if (done || paused) {
            return std::nullopt;
        }
        return Due{block->program, block->program.name, block->program.steps};
    }
    if (Policy::shouldLock(now, config, state, engagement, std::nullopt, calendar)) {
        // The absent program marks the morning ritual; `usePass` and the program form of
        // `complete` branch on it.
        return Due{std::nullopt, config.morningDisplayName(), config.steps};
    }
    if (const std::optional<Program> program = Policy::dueProgram(now, config, state, calendar)) {
        return Due{program, program->name, program->steps};
    }
    return std::nullopt;
}

// The order of the checks sets the precedence: a missing code hides everything else, and a day
// already unlocked still reports `due` when a timed ritual or block is waiting.
DayStatus status(const QDateTime& now,
                 const Config& config,
                 const AppState& state,
                 const std::optional<Engagement>& engagement,
                 const Calendar& calendar)
{
    if (!config.hasEmergencyCode()) {
        return DayStatus::setup;
    }
    if (due(now, config, state, engagement, calendar)) {
        return DayStatus::due;
    }
    const QString day = today(now, config, engagement, calendar);
    if (Policy::dayUnlocked(day, state)) {
        // `complete` adds the day to `completedDays`, `usePass` only sets `lastUnlockedDay`; that
        // difference separates the two. A day completed first and passed later still reads as
        // done.
        return state.completedDays.contains(state.lastUnlockedDay) ? DayStatus::done : DayStatus::pass;
    }
    return DayStatus::off;
}

RitualSnapshot snapshot(const QDateTime& now,
                        const Config& config,
                        const AppState& state,
                        const std::optional<Engagement>& engagement,
                        const Calendar& calendar)
{
    RitualSnapshot snapshot;
    snapshot.today = today(now, config, engagement, calendar);
    snapshot.status = status(now, config, state, engagement, calendar);
    snapshot.streak = Streak::current(state.completedDays, snapshot.today);
    snapshot.atRisk = Streak::atRisk(state.completedDays, snapshot.today);
    snapshot.passesLeft = std::max(0, passesLeft(now, config, state, engagement, calendar));

    const std::optional<Due> shown = due(now, config, state, engagement, calendar);
    // With nothing due, the morning ritual's steps supply the count and minutes, while
    // `activeName` stays absent.
    const std::vector<Step>& steps = shown ? shown->steps : config.steps;
    if (shown) {
        snapshot.activeName = shown->name;
    }
    snapshot.stepCount = static_cast<int>(steps.size());
    snapshot.minutes = steps.empty() ? 0 : RitualLength::minutes(steps);

    const Policy::Schedule schedule = Policy::scheduleInForce(now, config, engagement);
    const QDateTime nextMorning = Policy::nextBoundary(
        now, schedule.resetHour, schedule.resetMinute, schedule.activeWeekdays, calendar);
    // Starts from the next morning boundary and only ever moves earlier. With the boundary
    // tomorrow at 04:00, a relock at 10:00 today and a program change at 09:30, the result is
    // 09:30.
    QDateTime candidate = nextMorning;
    if (const std::optional<QDateTime> relock = Policy::relockDate(config, state);
        relock && *relock < nextMorning) {
        // A relock moment already past is raised to `now`, so it does not yield a change time
        // behind the present.
        candidate = std::max(now, *relock);
    }
    if (const std::optional<QDateTime> change = Rituals::nextProgramChange(now, config, calendar);
        change && *change < candidate) {
        candidate = *change;
    }
    snapshot.nextChange = candidate;
    return snapshot;
}

AppState complete(const AppState& state,
                  const std::vector<QUuid>& stepIDs,
                  const QDateTime& startedAt,
                  const QDateTime& now,
                  const Config& config,
                  const std::optional<Engagement>& engagement,
                  const Calendar& calendar)
{
    AppState result = state;
    // The day is that of the finish, not of `startedAt`: a ritual begun before the reset time and
    // ended after it counts for the new day.
    const QString day = today(now, config, engagement, calendar);
    result.lastUnlockedDay = day;
    result.unlockedAt = now;
    // The day is listed once however often the ritual is completed, whereas the history below
    // gains a record each time.
    if (!result.completedDays.contains(day)) {
        result.completedDays.append(day);
    }
    for (const QUuid& id : stepIDs) {
        result.recordStep(id, day);
    }
    result.history.push_back(DayRecord{day, startedAt, now, false});
    keepLast(result.history, kMaxHistory);
    return result;
}

AppState complete(const std::optional<Program>& program,
                  const AppState& state,
                  const std::vector<QUuid>& stepIDs,
                  const QDateTime& startedAt,
                  const QDateTime& now,
                  const Config& config,
                  const std::optional<Engagement>& engagement,
                  const Calendar& calendar)
{
    if (!program) {
        return complete(state, stepIDs, startedAt, now, config, engagement, calendar);
    }
    // A timed ritual leaves `lastUnlockedDay`, `unlockedAt`, `completedDays` and the history
    // alone, so finishing one does not unlock the morning.
    AppState result = state;
    // A ritual started before its window opened marks the occurrence that holds now.
    bool changed = false;
    if (const std::optional<QString> occurrence = program->occurrence(startedAt, calendar)) {
        changed = appendOnce(result.programsDone, program->doneKey(*occurrence), kMaxDoneKeys);
    }
    // Also reached when the occurrence at the start was already recorded; `appendOnce` then adds
    // nothing if `now` lies in that same occurrence.
    if (!changed) {
        if (const std::optional<QString> occurrence = program->occurrence(now, calendar)) {
            appendOnce(result.programsDone, program->doneKey(*occurrence), kMaxDoneKeys);
        }
    }
    const QString day = today(now, config, engagement, calendar);
    for (const QUuid& id : stepIDs) {
        result.recordStep(id, day);
    }
    return result;
}

Result<AppState, PassError> usePass(const QString& code,
                                    const AppState& state,
                                    const QDateTime& now,
                                    const Config& config,
                                    const std::optional<Engagement>& engagement,
                                    const Calendar& calendar)
{
    if (!config.hasEmergencyCode()) {
        return tl::unexpected(PassError::noCode);
    }
    // No pass left is said before the code is even checked.
    if (passesLeft(now, config, state, engagement, calendar) < 1) {
        return tl::unexpected(PassError::noneLeft);
    }
    if (!Emergency::verify(code, Emergency::StoredCode{config.emergencyCodeHash, config.emergencySalt})) {
        return tl::unexpected(PassError::wrongCode);
    }

    // Every check has passed by here, so a refused attempt costs no pass and yields no state.
    AppState result = state;
    const std::optional<Due> current = due(now, config, state, engagement, calendar);
    if (current && current->program) {
        if (const std::optional<QString> occurrence = current->program->occurrence(now, calendar)) {
            const QString key = current->program->doneKey(*occurrence);
            // The key goes into both lists: `programsDone` stops a block from being due again, and
            // `programPasses` lets the practice review tell this occurrence from a real
            // completion.
            appendOnce(result.programsDone, key, kMaxDoneKeys);
            appendOnce(result.programPasses, key, kMaxPassKeys);
        }
        result.emergencyUses.push_back(now);
        // Returning here keeps a pass spent on a block or timed ritual from unlocking the day.
        return result;
    }
    const QString day = today(now, config, engagement, calendar);
    result.emergencyUses.push_back(now);
    result.lastUnlockedDay = day;
    // A pass starts no relock delay.
    result.unlockedAt.reset();
    // Lock and end are both `now`, giving a record of zero length flagged as an emergency.
    // `completedDays` is left alone, so the pass does not count as a completed morning.
    result.history.push_back(DayRecord{day, now, now, true});
    keepLast(result.history, kMaxHistory);
    return result;
}

std::vector<QDateTime> passesThisMonth(const AppState& state, const QDateTime& now, const Calendar& calendar)
{
    // Months follow the calendar date, not the ritual day, so the reset time plays no part here.
    const QDate month = calendar.dayOf(now);
    std::vector<QDateTime> passes;
    for (const QDateTime& use : state.emergencyUses) {
        const QDate day = calendar.dayOf(use);
        // The year is compared too, or passes from the same month of an earlier year would be
        // counted.
        if (day.isValid() && day.year() == month.year() && day.month() == month.month()) {
            passes.push_back(use);
        }
    }
    std::stable_sort(
        passes.begin(), passes.end(), [](const QDateTime& a, const QDateTime& b) { return a > b; });
    return passes;
}

bool isNative(StepKind kind)
{
    return kind != StepKind::openApp;
}

}  // namespace PhoneRitual
