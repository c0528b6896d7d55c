#include "core/policy/Policy.h"

#include <algorithm>
#include <limits>

#include <QDate>

#include "core/policy/DayClock.h"

namespace {

// Stored settings hold 64-bit integers; a value no `int` can hold becomes `outside`, so that it cannot wrap
// into a valid hour or weekday.
int narrowed(qint64 value, int outside)
{
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return outside;
    }
    return static_cast<int>(value);
}

std::vector<int> narrowedWeekdays(const std::vector<qint64>& weekdays)
{
    std::vector<int> days;
    days.reserve(weekdays.size());
    for (const qint64 day : weekdays) {
        days.push_back(narrowed(day, 0));
    }
    return days;
}

bool contains(const std::vector<int>& weekdays, int weekday)
{
    return std::find(weekdays.cbegin(), weekdays.cend(), weekday) != weekdays.cend();
}

// The last unlock plus the relock delay. A delay too long to place on the calendar never comes, rather than
// wrapping around or turning into an invalid moment that would compare as long past.
std::optional<QDateTime> relockMoment(const Config& config, const AppState& state)
{
    if (config.relockAfterMinutes <= 0 || !state.unlockedAt || !state.unlockedAt->isValid()) {
        return std::nullopt;
    }
    if (config.relockAfterMinutes > std::numeric_limits<qint64>::max() / 60) {
        return std::nullopt;
    }
    const QDateTime moment = state.unlockedAt->addSecs(config.relockAfterMinutes * 60);
    if (!moment.isValid()) {
        return std::nullopt;
    }
    return moment;
}

}  // namespace

namespace Policy {

Schedule
scheduleInForce(const QDateTime& now, const Config& config, const std::optional<Engagement>& engagement)
{
    if (engagement && engagement->isActive(now)) {
        return {narrowed(engagement->resetHour, -1),
                narrowed(engagement->resetMinute, -1),
                narrowedWeekdays(engagement->activeWeekdays),
                true};
    }
    return {narrowed(config.resetHour, -1),
            narrowed(config.resetMinute, -1),
            narrowedWeekdays(config.activeWeekdays),
            false};
}

bool shouldLock(const QDateTime& now,
                const Config& config,
                const AppState& state,
                const std::optional<Engagement>& engagement,
                const std::optional<LocationFix>& location,
                const Calendar& calendar)
{
    if (config.emergencyCodeHash.isEmpty()) {
        return false;
    }
    const Schedule schedule = scheduleInForce(now, config, engagement);
    // A commitment locks even with the ritual switched off or emptied: the session then runs the default
    // writing step.
    if (!schedule.engaged) {
        const bool anyEnabled = std::any_of(
            config.steps.cbegin(), config.steps.cend(), [](const Step& step) { return step.enabled; });
        if (!config.enabled || !anyEnabled) {
            return false;
        }
    }
    const int weekday = DayClock::weekday(now, schedule.resetHour, schedule.resetMinute, calendar);
    if (!contains(schedule.activeWeekdays, weekday)) {
        return false;
    }
    const QString day = DayClock::dayKey(now, schedule.resetHour, schedule.resetMinute, calendar);
    for (const Pause& pause : config.pauses) {
        // During a commitment a pause declared at the last minute would be a way out, so it must have been
        // declared 48 hours ahead.
        if (pause.covers(day) && (!schedule.engaged || pause.isHonored(calendar))) {
            return false;
        }
    }
    if (config.vacationZone.isAway(location, now, schedule.engaged)) {
        return false;
    }
    if (dayUnlocked(day, state)) {
        return relockDue(now, config, state);
    }
    return true;
}

bool dayUnlocked(const QString& day, const AppState& state)
{
    if (state.lastUnlockedDay.isEmpty()) {
        return false;
    }
    if (state.lastUnlockedDay == day) {
        return true;
    }
    const QDate date = QDate::fromString(day, Qt::ISODate);
    return date.isValid() && date.addDays(1).toString(Qt::ISODate) == state.lastUnlockedDay;
}

QString morningOf(const QString& day, const AppState& state)
{
    return dayUnlocked(day, state) ? state.lastUnlockedDay : day;
}

std::optional<AppState> carriedUnlock(const QDateTime& now,
                                      const Schedule& before,
                                      const Schedule& after,
                                      const AppState& state,
                                      const Calendar& calendar)
{
    const QString was = DayClock::dayKey(now, before.resetHour, before.resetMinute, calendar);
    const QString is = DayClock::dayKey(now, after.resetHour, after.resetMinute, calendar);
    if (!now.isValid() || was == is || dayUnlocked(is, state)) {
        return std::nullopt;
    }
    // Day keys order by date as text. A later day has begun under the new time: its ritual is owed like any
    // other, or the time could be moved earlier every morning to skip it. Only the day the first code was set
    // on (unlocked with no morning run) never locks.
    if (is > was && !(state.lastUnlockedDay == was && !state.morningRan(was))) {
        return std::nullopt;
    }
    AppState carried = state;
    if (state.lastUnlockedDay != was) {
        carried.unlockedAt.reset();
    }
    carried.lastUnlockedDay = is;
    return carried;
}

bool relockDue(const QDateTime& now, const Config& config, const AppState& state)
{
    const std::optional<QDateTime> relock = relockMoment(config, state);
    return relock && now.isValid() && now >= *relock;
}

std::optional<QDateTime> relockDate(const Config& config, const AppState& state)
{
    return relockMoment(config, state);
}

QDateTime nextBoundary(
    const QDateTime& after, int hour, int minute, const std::vector<int>& weekdays, const Calendar& calendar)
{
    const QDate first = calendar.dayOf(after);
    if (first.isValid()) {
        // Eight days: today's boundary may already be past, and the same weekday comes back a week later.
        for (int offset = 0; offset <= 7; ++offset) {
            const QDateTime candidate = calendar.at(first.addDays(offset), hour, minute);
            if (!candidate.isValid() || candidate <= after) {
                continue;
            }
            if (weekdays.empty() || contains(weekdays, calendar.weekday(candidate))) {
                return candidate;
            }
        }
    }
    const QDateTime weekLater = calendar.addDays(after, 7);
    return weekLater.isValid() ? weekLater : after;
}

QDateTime nextLock(const QDateTime& now,
                   const Config& config,
                   const AppState& state,
                   int hour,
                   int minute,
                   const std::vector<int>& weekdays,
                   const Calendar& calendar)
{
    const QDateTime boundary = nextBoundary(now, hour, minute, weekdays, calendar);
    const std::optional<QDateTime> relock = relockMoment(config, state);
    if (relock && *relock < boundary) {
        return now >= *relock ? now : *relock;
    }
    return boundary;
}

double elapsedShare(const QDateTime& now, const QDateTime& from, const QDateTime& to)
{
    // msecsTo gives 0 when either moment is invalid, so an unknown period counts as over.
    const qint64 total = from.msecsTo(to);
    if (total <= 0) {
        return 1.0;
    }
    if (!now.isValid()) {
        return 0.0;
    }
    const double share = static_cast<double>(from.msecsTo(now)) / static_cast<double>(total);
    if (!(share > 0)) {
        return 0.0;
    }
    return std::min(share, 1.0);
}

std::vector<Step> effectiveSteps(const Config& config, bool engaged)
{
    if (engaged && config.steps.empty()) {
        return {Step::defaultWrite()};
    }
    return config.steps;
}

std::optional<Program>
dueProgram(const QDateTime& now, const Config& config, const AppState& state, const Calendar& calendar)
{
    if (config.emergencyCodeHash.isEmpty()) {
        return std::nullopt;
    }
    for (const Program& program : config.programs) {
        if (!program.enabled) {
            continue;
        }
        // A night block has no steps, so this rule never returns one.
        if (std::none_of(program.steps.cbegin(), program.steps.cend(), [](const Step& step) {
                return step.enabled;
            })) {
            continue;
        }
        const std::optional<QString> occurrence = program.occurrence(now, calendar);
        if (!occurrence) {
            continue;
        }
        const QString doneKey = program.doneKey(*occurrence);
        if (std::find(state.programsDone.cbegin(), state.programsDone.cend(), doneKey)
            != state.programsDone.cend()) {
            continue;
        }
        return program;
    }
    return std::nullopt;
}

}  // namespace Policy
