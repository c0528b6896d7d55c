/*
 * Checks how weekly windows are laid out in minutes, which of them overlap, which ritual a program
 * collides with, how a window is worded and when a ritual may be deleted. Weekdays run from 1 for
 * Sunday to 7 for Saturday, and a window includes its start but not its end. Small helpers build
 * programs and settings, and the tests change copies of them. Folders are picked by position: the
 * morning comes first, then the programs in the order of the config.
 */
#include "core/policy/RitualConflicts.h"

#include <gtest/gtest.h>

#include "core/json/Json.h"
#include "core/model/AppState.h"
#include "core/model/Config.h"
#include "core/policy/Blocks.h"
#include "core/policy/Rituals.h"
#include "core/time/Calendar.h"
#include "support/TestTimes.h"

using namespace Qt::StringLiterals;

namespace {

// Builds a timed ritual with one writing step, on all seven days unless told otherwise. An end
// before the start, such as 23:00 to 01:00, runs into the next day; an end equal to the start is
// an empty window.
Program ritualWindow(int startHour,
                     int startMinute,
                     int endHour,
                     int endMinute,
                     std::set<int> weekdays = {1, 2, 3, 4, 5, 6, 7},
                     const char* name = "Rituel")
{
    Program program = Program::make(
        QString::fromUtf8(name), startHour, startMinute, endHour, endMinute, {Step::defaultWrite()}, {}, {});
    program.weekdays = std::move(weekdays);
    return program;
}

// Works on its own copy: the caller's ritual keeps its kind and steps, while the block has the
// same window, weekdays, name and id.
Program asBlock(Program program)
{
    program.kind = u"block"_s;
    program.steps.clear();
    return program;
}

// The morning stays switched on with its default weekdays, which the coverage cases rely on.
Config morningAt(int hour, int minute, std::vector<Program> programs = {})
{
    Config config;
    config.resetHour = hour;
    config.resetMinute = minute;
    config.programs = std::move(programs);
    return config;
}

}  // namespace

TEST(RitualConflictsTest, IntervalsOnTheSundayWeek)
{
    using Intervals = std::vector<std::pair<qint64, qint64>>;
    // Sunday starts at minute 0 and Monday at 1440, so 09:00 to 10:00 gives 540 to 600 and 1980 to
    // 2040, in week order whatever order the days were written in.
    EXPECT_EQ(Rituals::intervals(ritualWindow(9, 0, 10, 0, {2, 1})), (Intervals{{540, 600}, {1980, 2040}}));
    // Saturday starts at 6 * 1440 = 8640, so 23:00 is 10020. The end is not wrapped to 60 but runs
    // past the 10080 minutes of the week, which keeps it after the start.
    EXPECT_EQ(Rituals::intervals(ritualWindow(23, 0, 1, 0, {7})), (Intervals{{10020, 10080 + 60}}));
    EXPECT_TRUE(Rituals::intervals(ritualWindow(9, 0, 9, 0)).empty());
}

TEST(RitualConflictsTest, Overlaps)
{
    struct Case
    {
        const char* name;
        Program a;
        Program b;
        bool overlap;
    };

    // Saturday 23:00 to 01:00 is 10020 to 10140. Sunday 00:30 to 02:00 is 30 to 120, and meets it
    // only when moved on by one week, to 10110 to 10200. Windows that merely touch at 10:00 do not
    // overlap.
    const Case cases[] = {
        {"across the week's end", ritualWindow(23, 0, 1, 0, {7}), ritualWindow(0, 30, 2, 0, {1}), true},
        {"touching", ritualWindow(9, 0, 10, 0), ritualWindow(10, 0, 11, 0), false},
        {"inside", ritualWindow(9, 0, 12, 0, {3}), ritualWindow(10, 0, 11, 0, {3}), true},
        {"other days", ritualWindow(9, 0, 12, 0, {3}), ritualWindow(10, 0, 11, 0, {4}), false},
        {"overnight into the next day", ritualWindow(22, 0, 2, 0, {2}), ritualWindow(1, 0, 3, 0, {3}), true},
        {"empty window", ritualWindow(9, 0, 9, 0), ritualWindow(0, 0, 23, 59), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Rituals::overlaps(c.a, c.b), c.overlap);
        // The answer must not depend on which window is given first.
        EXPECT_EQ(Rituals::overlaps(c.b, c.a), c.overlap);
    }
}

TEST(RitualConflictsTest, MorningCoverageAndConflicts)
{
    struct Case
    {
        const char* name;
        Program program;
        int resetHour;
        int resetMinute;
        bool covers;
    };

    // A reset at 07:00 is inside 07:00 to 08:00, one at 08:00 is not. For Saturday's night, 10020
    // to 10500, Sunday 06:00 is minute 360 and counts as 10440 in the following week.
    const Case cases[] = {
        {"reset inside", ritualWindow(7, 0, 8, 0), 7, 30, true},
        {"reset at the end", ritualWindow(7, 0, 8, 0), 8, 0, false},
        {"reset before", ritualWindow(7, 0, 8, 0), 6, 59, false},
        {"reset at the start", ritualWindow(7, 0, 8, 0), 7, 0, true},
        {"overnight window", ritualWindow(23, 0, 7, 0), 6, 0, true},
        {"sunday reset in saturday's night", ritualWindow(23, 0, 7, 0, {7}), 6, 0, true},
        {"empty window", ritualWindow(7, 0, 7, 0), 7, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Rituals::coversMorning(c.program, morningAt(c.resetHour, c.resetMinute)), c.covers);
    }
    // A morning that is switched off, or has no active weekday, never shows, so no window can
    // cover it.
    Config off = morningAt(7, 30);
    off.enabled = false;
    EXPECT_FALSE(Rituals::coversMorning(ritualWindow(7, 0, 8, 0), off));
    Config noDays = morningAt(7, 30);
    noDays.activeWeekdays.clear();
    EXPECT_FALSE(Rituals::coversMorning(ritualWindow(7, 0, 8, 0), noDays));

    // A night block over the reset time is not reported against the morning; a timed ritual is.
    Config config = morningAt(6, 0);
    config.morningName = u"Réveil"_s;
    EXPECT_FALSE(Rituals::conflict(asBlock(ritualWindow(23, 0, 7, 0)), config, false));
    EXPECT_EQ(Rituals::conflict(ritualWindow(23, 0, 7, 0), config, false), u"Réveil"_s);
    // True as the last argument leaves the morning out of the search. Other programs are still
    // compared, as the later calls with true show.
    EXPECT_FALSE(Rituals::conflict(ritualWindow(23, 0, 7, 0), config, true));

    Program self = ritualWindow(20, 0, 21, 0, {1, 2, 3, 4, 5, 6, 7}, "Soi");
    Program off1 = ritualWindow(20, 0, 21, 0, {1, 2, 3, 4, 5, 6, 7}, "Éteint");
    off1.enabled = false;
    const Program unnamed = ritualWindow(20, 30, 22, 0, {1, 2, 3, 4, 5, 6, 7}, "");
    const Program second = ritualWindow(20, 0, 22, 0, {1, 2, 3, 4, 5, 6, 7}, "Second");
    const Program night = asBlock(ritualWindow(20, 45, 6, 0, {1, 2, 3, 4, 5, 6, 7}, "Nuit"));
    // The program itself and the disabled one are skipped, though both stand earlier in the list.
    // The unnamed one shares 20:30 to 21:00 and is reported under a fallback name; "Second"
    // overlaps too but comes later.
    config = morningAt(6, 0, {self, off1, unnamed, second});
    EXPECT_EQ(Rituals::conflict(self, config, false), u"Sans nom"_s);
    // "Second" and the night block both overlap, and the first in list order is the one named.
    config.programs = {self, off1, second, night};
    EXPECT_EQ(Rituals::conflict(self, config, false), u"Second"_s);
    // Blocks collide with timed rituals both ways, their own enabled flag not looked at.
    Program quietNight = night;
    quietNight.enabled = false;
    config.programs = {self};
    EXPECT_EQ(Rituals::conflict(quietNight, config, true), u"Soi"_s);
    config.programs = {night};
    EXPECT_EQ(Rituals::conflict(self, config, true), u"Nuit"_s);
    // A saved program is found in its own config and must not be reported against itself.
    config.programs = {self};
    EXPECT_FALSE(Rituals::conflict(self, config, false));
}

TEST(RitualConflictsTest, WindowLabels)
{
    Config config = morningAt(6, 5, {ritualWindow(9, 0, 10, 30), asBlock(ritualWindow(23, 0, 6, 0))});
    const std::vector<RitualFolder> folders = Rituals::folders(config);
    EXPECT_EQ(Rituals::windowLabel(folders[0], config), u"Dès 06:05, jusqu'à ce qu'il soit fait"_s);
    EXPECT_EQ(Rituals::windowLabel(folders[1], config), u"09:00 \u2013 10:30"_s);
    EXPECT_EQ(Rituals::windowLabel(folders[2], config), u"Blocage 23:00 \u2013 06:00"_s);
}

TEST(RitualConflictsTest, CanDelete)
{
    const Program work = ritualWindow(9, 0, 10, 0);
    Program workOff = work;
    workOff.enabled = false;
    Program noStep = work;
    noStep.steps.front().enabled = false;
    const Program block = Blocks::make();
    AppState workDone;
    // The key carries the day the run started. The block that runs at 05:00 on 10 March began on 9
    // March, so blockDone below uses that date.
    workDone.programsDone = {work.doneKey(u"2026-03-09"_s)};
    AppState blockDone;
    blockDone.programsDone = {block.doneKey(u"2026-03-09"_s)};

    struct Case
    {
        const char* name;
        std::optional<Program> program;
        const char* now;
        AppState state;
        bool engaged;
        bool deletable;
    };

    // A timed ritual or block is protected only while its window is open and it still has to be
    // done. Being engaged forbids deletion even at 12:00, outside the window, and the morning
    // can't be deleted at all.
    const Case cases[] = {
        {"morning never", std::nullopt, "2026-03-09T12:00", {}, false, false},
        {"nothing while engaged", work, "2026-03-09T12:00", {}, true, false},
        {"timed, outside its window", work, "2026-03-09T12:00", {}, false, true},
        {"timed, inside its window", work, "2026-03-09T09:30", {}, false, false},
        {"timed, inside but done", work, "2026-03-09T09:30", workDone, false, true},
        {"timed, switched off", workOff, "2026-03-09T09:30", {}, false, true},
        {"timed, no enabled step", noStep, "2026-03-09T09:30", {}, false, true},
        {"block running", block, "2026-03-09T23:30", {}, false, false},
        {"block running but done", block, "2026-03-10T05:00", blockDone, false, true},
        {"block outside", block, "2026-03-09T12:00", {}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Config config;  // no emergency code: a timed ritual in its window is protected all the same
        if (c.program) {
            config.programs = {*c.program};
        }
        // Index 0 is the morning, which stands for a case without a program; index 1 is the only
        // program in the config.
        const RitualFolder folder = Rituals::folders(config)[c.program ? 1 : 0];
        EXPECT_EQ(Rituals::canDelete(folder, parisMoment(c.now), config, c.state, c.engaged, parisCalendar()),
                  c.deletable);
    }
}
