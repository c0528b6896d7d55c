/*
 * Places ritual windows on a week counted in minutes to tell whether two of them collide or one
 * contains the morning's start, and derives from that the name and message of a collision. The
 * comparisons run on 128-bit intervals built from a program's hours and weekdays; the public
 * 64-bit form is a clamped copy of them. Window labels and the permission to delete a folder
 * depend on the folder's kind instead: no program means the morning, and night blocks are told
 * apart from timed rituals. No state is kept between calls.
 */
#include "core/policy/RitualConflicts.h"

#include <algorithm>
#include <limits>

#include <QCoreApplication>

#include "core/model/AppState.h"
#include "core/model/Config.h"
#include "core/policy/Blocks.h"

namespace {

class RitualConflictsTexts
{
    Q_DECLARE_TR_FUNCTIONS(Rituals)
};

// Stored hours and minutes are any 64-bit values: the week arithmetic is done wide enough for all of them.
__extension__ using Wide = __int128;

struct Interval
{
    Wide start;
    Wide end;
};

constexpr Wide kDay = 1440;
constexpr Wide kWeek = Rituals::weekMinutes;

Wide minutes(qint64 hour, qint64 minute)
{
    return static_cast<Wide>(hour) * 60 + minute;
}

std::vector<Interval> wideIntervals(const Program& program)
{
    const Wide start = minutes(program.startHour, program.startMinute);
    const Wide end = minutes(program.endHour, program.endMinute);
    // The double remainder brings a negative difference into 0 … 1439, since C++ keeps the sign of
    // the dividend. For 22:00 to 06:00: 360 - 1320 = -960, and -960 + 1440 = 480 minutes. Equal
    // start and end give 0, an empty window rather than a full day.
    const Wide length = ((end - start) % kDay + kDay) % kDay;
    std::vector<Interval> list;
    if (length == 0) {
        return list;
    }
    for (const int day : program.weekdays) {
        // Weekday 1 is Sunday, hence the minus one. Saturday 22:00 to 06:00 starts at 6 * 1440 +
        // 1320 = 9960 and ends at 10440, past the 10080 minutes of the week; it is left unwrapped
        // so that start stays below end.
        const Wide from = static_cast<Wide>(day - 1) * kDay + start;
        list.push_back(Interval{from, from + length});
    }
    return list;
}

// Clamps instead of casting directly, because an extreme stored hour would not fit in 64 bits. The
// comparisons below use the wide values, so clamping cannot alter their answer.
qint64 saturated(Wide value)
{
    const Wide lowest = std::numeric_limits<qint64>::min();
    const Wide highest = std::numeric_limits<qint64>::max();
    return static_cast<qint64>(std::clamp(value, lowest, highest));
}

QString range(const Program& program)
{
    return QString::asprintf("%02lld:%02lld – %02lld:%02lld",
                             static_cast<long long>(program.startHour),
                             static_cast<long long>(program.startMinute),
                             static_cast<long long>(program.endHour),
                             static_cast<long long>(program.endMinute));
}

}  // namespace

namespace Rituals {

std::vector<std::pair<qint64, qint64>> intervals(const Program& program)
{
    std::vector<std::pair<qint64, qint64>> list;
    for (const Interval& interval : wideIntervals(program)) {
        list.emplace_back(saturated(interval.start), saturated(interval.end));
    }
    return list;
}

bool overlaps(const Program& a, const Program& b)
{
    const std::vector<Interval> first = wideIntervals(a);
    const std::vector<Interval> second = wideIntervals(b);
    for (const Interval& x : first) {
        for (const Interval& y : second) {
            // Shifting by a week lets a window past Saturday's end meet Sunday's.
            for (const Wide shift : {-kWeek, Wide{0}, kWeek}) {
                // Strict comparisons let windows touch: 08:00–09:00 and 09:00–10:00 do not
                // collide. With Saturday's 9960–10440 against Sunday 05:00–07:00 (300–420), the
                // shift by a week gives 10380–10500, and the two meet.
                if (x.start < y.end + shift && y.start + shift < x.end) {
                    return true;
                }
            }
        }
    }
    return false;
}

bool coversMorning(const Program& program, const Config& config)
{
    // A morning that is switched off or has no active day never starts, so nothing can cover it.
    if (!config.enabled || config.activeWeekdays.empty()) {
        return false;
    }
    const Wide reset = minutes(config.resetHour, config.resetMinute);
    const std::vector<Interval> list = wideIntervals(program);
    for (const qint64 day : config.activeWeekdays) {
        const Wide start = static_cast<Wide>(day - 1) * kDay + reset;
        for (const Wide shift : {-kWeek, Wide{0}, kWeek}) {
            const Wide moment = start + shift;
            if (std::any_of(list.cbegin(), list.cend(), [moment](const Interval& interval) {
                    // The end is excluded: a window that finishes exactly at the reset time leaves
                    // the morning free. The shifted moments let a Saturday window that crosses
                    // midnight cover Sunday's reset.
                    return interval.start <= moment && moment < interval.end;
                })) {
                return true;
            }
        }
    }
    return false;
}

std::optional<QString> conflict(const Program& program, const Config& config, bool ignoringMorning)
{
    // A night block may hold the morning back; it never collides with it.
    if (!ignoringMorning && !program.isBlock() && coversMorning(program, config)) {
        return config.morningDisplayName();
    }
    for (const Program& other : config.programs) {
        // Skipping the same id lets an edited program be checked against settings that still hold
        // its stored copy. Whether `program` itself is enabled is not looked at.
        if (other.id == program.id || !other.enabled || !overlaps(program, other)) {
            continue;
        }
        return other.name.isEmpty() ? RitualConflictsTexts::tr("Sans nom") : other.name;
    }
    return std::nullopt;
}

QString conflictMessage(const QString& name)
{
    return RitualConflictsTexts::tr(
               "Cette plage chevauche « %1 ». Deux zelmars ne peuvent pas avoir lieu en même temps : choisis "
               "d'autres heures ou d'autres jours.")
        .arg(name);
}

QString windowLabel(const RitualFolder& folder, const Config& config)
{
    if (!folder.program) {
        const QString reset = QString::asprintf("%02lld:%02lld",
                                                static_cast<long long>(config.resetHour),
                                                static_cast<long long>(config.resetMinute));
        return RitualConflictsTexts::tr("Dès %1, jusqu'à ce qu'il soit fait").arg(reset);
    }
    if (folder.program->isBlock()) {
        return RitualConflictsTexts::tr("Blocage %1").arg(range(*folder.program));
    }
    return range(*folder.program);
}

bool canDelete(const RitualFolder& folder,
               const QDateTime& now,
               const Config& /*config: the folder carries its program*/,
               const AppState& state,
               bool engaged,
               const Calendar& calendar)
{
    // The morning folder is the one without a program; a commitment blocks deletion whatever the
    // time.
    if (!folder.program || engaged) {
        return false;
    }
    const Program& program = *folder.program;
    if (program.isBlock()) {
        // A block can be deleted between its runs, or during a run whose key is already recorded
        // as done.
        const std::optional<BlockOccurrence> running = Blocks::occurrence(program, now, calendar);
        return !running || state.programsDone.contains(running->doneKey());
    }
    const std::optional<QString> day = program.occurrence(now, calendar);
    // A timed ritual holds its folder only while its run would lock: one that is switched off or
    // has no enabled step can be deleted even inside its window.
    const bool locksNow = day && program.enabled
                          && std::any_of(program.steps.cbegin(), program.steps.cend(), [](const Step& step) {
                                 return step.enabled;
                             });
    return !locksNow || state.programsDone.contains(program.doneKey(*day));
}

}  // namespace Rituals
