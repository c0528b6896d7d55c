/*
 * Checks what each ritual shows at a given moment and which one locks the screen, from a config,
 * the saved progress and an optional commitment. Times are fixed Paris moments around Monday 9
 * March 2026, so window edges, midnight and run days can be tested exactly. Progress is kept as
 * keys made of a program and the day its run started; markDone writes them, and the state, active
 * and history functions read them. The tables build a fresh config and state per case, change
 * them, and only then look up the folder.
 */
#include "core/policy/RitualStates.h"

#include <functional>

#include <gtest/gtest.h>

#include "core/json/Json.h"
#include "core/model/Config.h"
#include "core/policy/Blocks.h"
#include "core/policy/Rituals.h"
#include "core/time/Calendar.h"
#include "support/TestTimes.h"

using namespace Qt::StringLiterals;

namespace {

using FolderKind = FolderState::Kind;

// Windows start and end on the full hour. An end hour of 0 means midnight at the close of the same
// evening, so 20 and 0 give 20:00 to 00:00.
Program
timedRitual(const char* name, int startHour, int endHour, std::set<int> weekdays = {1, 2, 3, 4, 5, 6, 7})
{
    Program program =
        Program::make(QString::fromUtf8(name), startHour, 0, endHour, 0, {Step::defaultWrite()}, {}, {});
    program.weekdays = std::move(weekdays);
    return program;
}

// Only the hours are replaced. Minutes, weekdays and the rest come from Blocks::make, and the
// expected moments below count on those minutes being zero.
Program nightBlock(int startHour, int endHour)
{
    Program block = Blocks::make();
    block.startHour = startHour;
    block.endHour = endHour;
    return block;
}

// The morning ritual locks from 07:00 every day; an emergency code is set.
Config ritualSettings(std::vector<Program> programs)
{
    Config config;
    // Tests clear this hash to show that without a code a timed ritual or block does not lock and
    // reads as off.
    config.emergencyCodeHash = u"hash"_s;
    config.resetHour = 7;
    config.programs = std::move(programs);
    return config;
}

// Finds the folder by the program's id, so it works on copies of the program. The result is
// dereferenced unchecked: the program must be in the given config.
RitualFolder folderOf(const Config& config, const Program& program)
{
    return *Rituals::folder(config, Json::uuidText(program.id));
}

// 9 March 2026 is a Monday.
}  // namespace

TEST(RitualStatesTest, ActiveFollowsTheOneOrder)
{
    // The block, 06:00 to 08:00, the timed ritual, 07:00 to 09:00, and the morning from 07:00 all
    // claim 07:30. The ritual is listed before the block, so the block wins by its kind and not by
    // its place.
    const Program block = nightBlock(6, 8);
    const Program reading = timedRitual("Lecture", 7, 9);
    const Config config = ritualSettings({reading, block});

    struct Case
    {
        const char* name;
        const char* now;
        // Changes an empty progress to the one the case needs.
        std::function<void(AppState&)> progress;
        // The id of the folder that locks; empty when nothing does.
        std::optional<QString> folder;
    };

    const QString blockID = Json::uuidText(block.id);
    const QString readingID = Json::uuidText(reading.id);
    // A block whose window is open decides alone: done, or paused until 07:31, it locks nothing,
    // and neither the morning nor the timed ritual steps in at 07:30. Once it ends at 08:00, the
    // morning comes first and the timed ritual only after the morning is unlocked.
    const Case cases[] = {
        {"block first", "2026-03-09T07:30", [](AppState&) {}, blockID},
        {"done block lets nothing lock",
         "2026-03-09T07:30",
         [&](AppState& s) { s.programsDone = {block.doneKey(u"2026-03-09"_s)}; },
         std::nullopt},
        {"paused block lets nothing lock",
         "2026-03-09T07:30",
         [](AppState& s) { s.blockPauseUntil = parisMoment("2026-03-09T07:31"); },
         std::nullopt},
        {"then the morning", "2026-03-09T08:30", [](AppState&) {}, u"matin"_s},
        {"then the timed ritual",
         "2026-03-09T08:30",
         [](AppState& s) { s.lastUnlockedDay = u"2026-03-09"_s; },
         readingID},
        {"nothing once done",
         "2026-03-09T08:30",
         [&](AppState& s) {
             s.lastUnlockedDay = u"2026-03-09"_s;
             s.programsDone = {reading.doneKey(u"2026-03-09"_s)};
         },
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppState state;
        c.progress(state);
        const std::optional<RitualFolder> found =
            Rituals::active(parisMoment(c.now), config, state, std::nullopt, parisCalendar());
        EXPECT_EQ(found ? std::optional<QString>(found->id) : std::nullopt, c.folder);
    }

    Config noCode = config;
    // The day is unlocked as well, so that the morning is out of the way and the open timed ritual
    // alone is tested: without a code it does not lock.
    noCode.emergencyCodeHash.clear();
    AppState unlocked;
    unlocked.lastUnlockedDay = u"2026-03-09"_s;
    EXPECT_FALSE(
        Rituals::active(parisMoment("2026-03-09T08:30"), noCode, unlocked, std::nullopt, parisCalendar()));
}

TEST(RitualStatesTest, MarkDoneRecordsEachRunOnceAndKeepsTheNewestKeys)
{
    const Program evening = timedRitual("Soir", 20, 0, {2});  // Mondays, across midnight
    const QString key = evening.doneKey(u"2026-03-09"_s);

    // One minute before the start there is no run to record, so the state comes back unchanged.
    EXPECT_EQ(Rituals::markDone(evening, parisMoment("2026-03-09T19:59"), true, AppState(), parisCalendar()),
              AppState());
    // The hour fits but the day is a Tuesday, and the ritual runs on Mondays only.
    EXPECT_EQ(Rituals::markDone(evening, parisMoment("2026-03-10T20:30"), true, AppState(), parisCalendar()),
              AppState());

    // The last minute of the window still counts. With false as the third argument the run is
    // recorded as done but not as passed.
    const AppState once =
        Rituals::markDone(evening, parisMoment("2026-03-09T23:59"), false, AppState(), parisCalendar());
    EXPECT_EQ(once.programsDone, QStringList{key});
    EXPECT_TRUE(once.programPasses.isEmpty());
    // Marking the same run again does not add its done key twice. True adds the key to the passes
    // too, even though the run was already done.
    const AppState passed =
        Rituals::markDone(evening, parisMoment("2026-03-09T20:00"), true, once, parisCalendar());
    EXPECT_EQ(passed.programsDone, QStringList{key});
    EXPECT_EQ(passed.programPasses, QStringList{key});

    // Both lists are filled to their limits, 1500 and 300, so that one more key must push an old
    // one out.
    AppState full;
    for (int i = 0; i < 1500; ++i) {
        full.programsDone.append(u"old:"_s + QString::number(i));
    }
    for (int i = 0; i < 300; ++i) {
        full.programPasses.append(u"old:"_s + QString::number(i));
    }
    const AppState trimmed =
        Rituals::markDone(evening, parisMoment("2026-03-09T21:00"), true, full, parisCalendar());
    // Asserted first, as the size must be right before front and back mean anything. The new key
    // goes to the end and "old:0", the oldest, is dropped from the front of each list.
    ASSERT_EQ(trimmed.programsDone.size(), 1500);
    EXPECT_EQ(trimmed.programsDone.front(), u"old:1"_s);
    EXPECT_EQ(trimmed.programsDone.back(), key);
    ASSERT_EQ(trimmed.programPasses.size(), 300);
    EXPECT_EQ(trimmed.programPasses.front(), u"old:1"_s);
    EXPECT_EQ(trimmed.programPasses.back(), key);
}

TEST(RitualStatesTest, MarkDoneEndsTheBlockRunThatLocks)
{
    // From Wednesday the block runs 00:00 to 07:00: at 06:30 only the new schedule covers the moment.
    Program block = nightBlock(23, 6);
    // Takes over from the day in pendingFrom; until then the stored 23:00 to 06:00 holds.
    block.pending = BlockSchedule{0, 0, 7, 0, {1, 2, 3, 4, 5, 6, 7}, true, false};
    block.pendingFrom = u"2026-03-11"_s;
    const Config config = ritualSettings({block});
    // The stored run that began on Tuesday at 23:00 ended at 06:00, so at 06:30 only the pending
    // run, 00:00 to 07:00, is open.
    const QDateTime now = parisMoment("2026-03-11T06:30");
    // Makes sure the block really locks beforehand; otherwise the check that it stops after
    // markDone would prove nothing.
    ASSERT_TRUE(Blocks::active(now, config, AppState(), parisCalendar()));

    // The key must name 11 March, the day the pending run started. Active looks for that key, so
    // one with the stored run's day, 10 March, would leave the block locking.
    const AppState done = Rituals::markDone(block, now, true, AppState(), parisCalendar());
    EXPECT_EQ(done.programsDone, QStringList{block.doneKey(u"2026-03-11"_s)});
    EXPECT_FALSE(Blocks::active(now, config, done, parisCalendar()));

    // Under the stored schedule the key is the start day of the stored run, as before.
    EXPECT_EQ(Rituals::markDone(block, parisMoment("2026-03-11T00:30"), false, AppState(), parisCalendar())
                  .programsDone,
              QStringList{block.doneKey(u"2026-03-10"_s)});
}

TEST(RitualStatesTest, StateOfATimedRitual)
{
    const Program work = timedRitual("Travail", 9, 10);
    const Program evening = timedRitual("Soir", 20, 0, {2});  // Mondays only
    // Sunday and Saturday, the two ends of the weekday numbers, so Monday 9 March is not among
    // them.
    const Program weekend = timedRitual("Week-end", 9, 10, {1, 7});
    Program off = work;
    off.enabled = false;
    Program noStep = work;
    noStep.steps.front().enabled = false;
    // Start and end are equal, so the ritual has no window and reads as off even at 08:00, before
    // its hour.
    const Program empty = timedRitual("Vide", 9, 9);

    struct Case
    {
        const char* name;
        Program program;
        const char* now;
        std::function<void(Config&, AppState&)> change;
        FolderState expected;
    };

    const auto none = [](Config&, AppState&) {
    };
    // The state speaks of the current day only. At 23:59 on Monday the evening ritual is due; one
    // minute later it is not missed but off, or upcoming for 20:00 if it also runs on Tuesday.
    // After a window's end the keys decide between missed, done and passed.
    const Case cases[] = {
        {"upcoming", work, "2026-03-09T08:00", none, FolderState::upcoming(parisMoment("2026-03-09T09:00"))},
        {"due", work, "2026-03-09T09:30", none, FolderState::of(FolderKind::due)},
        {"due without a code is off",
         work,
         "2026-03-09T09:30",
         [](Config& c, AppState&) { c.emergencyCodeHash.clear(); },
         FolderState::of(FolderKind::off)},
        {"done inside",
         work,
         "2026-03-09T09:30",
         [&](Config&, AppState& s) { s.programsDone = {work.doneKey(u"2026-03-09"_s)}; },
         FolderState::of(FolderKind::done)},
        {"missed", work, "2026-03-09T10:30", none, FolderState::of(FolderKind::missed)},
        {"done after",
         work,
         "2026-03-09T10:30",
         [&](Config&, AppState& s) { s.programsDone = {work.doneKey(u"2026-03-09"_s)}; },
         FolderState::of(FolderKind::done)},
        {"passed after",
         work,
         "2026-03-09T10:30",
         [&](Config&, AppState& s) {
             // With both keys present the pass wins: the case before has the done key alone and
             // reads as done.
             s.programsDone = {work.doneKey(u"2026-03-09"_s)};
             s.programPasses = {work.doneKey(u"2026-03-09"_s)};
         },
         FolderState::of(FolderKind::passed)},
        {"late evening still due", evening, "2026-03-09T23:59", none, FolderState::of(FolderKind::due)},
        {"midnight: off on a day it does not run",
         evening,
         "2026-03-10T00:00",
         none,
         FolderState::of(FolderKind::off)},
        {"midnight: upcoming on a day it runs",
         timedRitual("Soir", 20, 0),
         "2026-03-10T00:00",
         none,
         FolderState::upcoming(parisMoment("2026-03-10T20:00"))},
        {"not a weekday", weekend, "2026-03-09T09:30", none, FolderState::of(FolderKind::off)},
        {"switched off", off, "2026-03-09T09:30", none, FolderState::of(FolderKind::off)},
        {"no enabled step", noStep, "2026-03-09T09:30", none, FolderState::of(FolderKind::off)},
        {"empty window", empty, "2026-03-09T08:00", none, FolderState::of(FolderKind::off)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The change runs before the folder is looked up, so a case that edits the config is
        // judged on the edited one.
        Config config = ritualSettings({c.program});
        AppState state;
        c.change(config, state);
        EXPECT_EQ(Rituals::state(folderOf(config, c.program),
                                 parisMoment(c.now),
                                 config,
                                 state,
                                 std::nullopt,
                                 parisCalendar()),
                  c.expected);
    }
}

TEST(RitualStatesTest, StateOfANightBlock)
{
    const Program block = nightBlock(23, 6);
    Program moved = block;  // from Wednesday on, 01:00 to 07:00
    // On Wednesday the stored run from Tuesday evening still reaches to 06:00, and the new one,
    // 01:00 to 07:00, overlaps it.
    moved.pending = BlockSchedule{1, 0, 7, 0, {1, 2, 3, 4, 5, 6, 7}, true, false};
    moved.pendingFrom = u"2026-03-11"_s;
    Program removed = block;
    // A removal is also a pending schedule: true marks it, and the block goes on as before until
    // pendingFrom.
    removed.pending = BlockSchedule::of(block, true);
    removed.pendingFrom = u"2026-03-10"_s;
    Program mondays = block;
    // Runs on Mondays only, to show how far ahead a start is announced.
    mondays.weekdays = {2};

    struct Case
    {
        const char* name;
        Program program;
        const char* now;
        std::function<void(Config&, AppState&)> change;
        FolderState expected;
    };

    const auto none = [](Config&, AppState&) {
    };
    // The run that begins on Monday at 23:00 keeps Monday's key after midnight, so it also fits
    // the case at 01:00 on Tuesday.
    const QString night = block.doneKey(u"2026-03-09"_s);
    // A done key alone leaves the block reading as blocked; only a pass changes that. A pause is
    // over at its very end, so 23:45 is blocked again. A start is announced for today or tomorrow:
    // from Sunday 23:30 Monday's 23:00 shows, from Saturday noon it does not. The removal from 10
    // March leaves the start on 9 March in place.
    const Case cases[] = {
        {"blocked until its end",
         block,
         "2026-03-09T23:30",
         none,
         FolderState::blocked(parisMoment("2026-03-10T06:00"))},
        {"done still reads blocked",
         block,
         "2026-03-09T23:30",
         [&](Config&, AppState& s) { s.programsDone = {night}; },
         FolderState::blocked(parisMoment("2026-03-10T06:00"))},
        {"passed",
         block,
         "2026-03-10T01:00",
         [&](Config&, AppState& s) { s.programPasses = {night}; },
         FolderState::of(FolderKind::passed)},
        {"paused",
         block,
         "2026-03-09T23:30",
         [](Config&, AppState& s) { s.blockPauseUntil = parisMoment("2026-03-09T23:45"); },
         FolderState::paused(parisMoment("2026-03-09T23:45"))},
        {"pause over",
         block,
         "2026-03-09T23:45",
         [](Config&, AppState& s) { s.blockPauseUntil = parisMoment("2026-03-09T23:45"); },
         FolderState::blocked(parisMoment("2026-03-10T06:00"))},
        {"running without a code is off",
         block,
         "2026-03-09T23:30",
         [](Config& c, AppState&) { c.emergencyCodeHash.clear(); },
         FolderState::of(FolderKind::off)},
        {"starts tonight",
         block,
         "2026-03-09T12:00",
         none,
         FolderState::blockStarts(parisMoment("2026-03-09T23:00"))},
        {"starts tomorrow",
         mondays,
         "2026-03-08T23:30",
         none,
         FolderState::blockStarts(parisMoment("2026-03-09T23:00"))},
        {"not for two days", mondays, "2026-03-07T12:00", none, FolderState::of(FolderKind::off)},
        {"removed from tomorrow",
         removed,
         "2026-03-09T12:00",
         none,
         FolderState::blockStarts(parisMoment("2026-03-09T23:00"))},
        {"removed today", removed, "2026-03-10T12:00", none, FolderState::of(FolderKind::off)},
        // The start probed is the current one: 23:00 on Wednesday falls in no run of the new schedule.
        {"pending schedule from its day", moved, "2026-03-11T12:00", none, FolderState::of(FolderKind::off)},
        {"pending run now",
         moved,
         "2026-03-11T06:30",
         none,
         FolderState::blocked(parisMoment("2026-03-11T07:00"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Config config = ritualSettings({c.program});
        AppState state;
        c.change(config, state);
        EXPECT_EQ(Rituals::state(folderOf(config, c.program),
                                 parisMoment(c.now),
                                 config,
                                 state,
                                 std::nullopt,
                                 parisCalendar()),
                  c.expected);
    }
}

TEST(RitualStatesTest, StateOfTheMorning)
{
    struct Case
    {
        const char* name;
        const char* now;
        std::function<void(Config&, AppState&)> change;
        FolderState expected;
        // Adds a running commitment with a reset at 06:00, one hour before the one in the config.
        bool engaged = false;
    };

    // The morning's day begins at the reset, so at 06:30 it is still 8 March and that day is due.
    // An unlocked day reads as done only if it is also among the completed days, else as passed.
    // An open block from 06:00 to 08:00 puts the morning off until its end.
    const Case cases[] = {
        {"due", "2026-03-09T07:30", [](Config&, AppState&) {}, FolderState::of(FolderKind::due)},
        {"before the reset it is yesterday's, due",
         "2026-03-09T06:30",
         [](Config&, AppState&) {},
         FolderState::of(FolderKind::due)},
        {"done",
         "2026-03-09T07:30",
         [](Config&, AppState& s) {
             s.lastUnlockedDay = u"2026-03-09"_s;
             s.completedDays = {u"2026-03-09"_s};
         },
         FolderState::of(FolderKind::done)},
        {"passed",
         "2026-03-09T07:30",
         [](Config&, AppState& s) { s.lastUnlockedDay = u"2026-03-09"_s; },
         FolderState::of(FolderKind::passed)},
        {"held back by a block",
         "2026-03-09T07:30",
         [](Config& c, AppState&) { c.programs = {nightBlock(6, 8)}; },
         FolderState::upcoming(parisMoment("2026-03-09T08:00"))},
        {"switched off",
         "2026-03-09T07:30",
         [](Config& c, AppState&) { c.enabled = false; },
         FolderState::of(FolderKind::off)},
        {"commitment's reset time",
         "2026-03-09T06:30",
         [](Config&, AppState& s) { s.lastUnlockedDay = u"2026-03-09"_s; },
         FolderState::of(FolderKind::passed),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Config config = ritualSettings({});
        AppState state;
        c.change(config, state);
        std::optional<Engagement> engagement;
        if (c.engaged) {
            Engagement running;
            running.until = parisMoment("2026-04-01T00:00");
            // At 06:30 this reset has gone by, so the day is already 9 March and the unlock
            // recorded for it counts. With the config's 07:00 the day would still be 8 March.
            running.resetHour = 6;
            running.activeWeekdays = {1, 2, 3, 4, 5, 6, 7};
            engagement = running;
        }
        EXPECT_EQ(Rituals::state(Rituals::folders(config).front(),
                                 parisMoment(c.now),
                                 config,
                                 state,
                                 engagement,
                                 parisCalendar()),
                  c.expected);
    }
}

TEST(RitualStatesTest, TodayKeepsTheMorningAndOrdersByStart)
{
    const Program late = timedRitual("Tard", 21, 22);
    const Program early = timedRitual("Tôt", 7, 8);
    const Program sameAsEarly = timedRitual("Aussi tôt", 7, 9, {2});
    // At 06:00 this window is just open, so it is the switch and not the hour that keeps the
    // ritual off the list.
    Program off = timedRitual("Éteint", 6, 7);
    off.enabled = false;
    // Listed out of order on purpose: the result must be sorted by start, not copied from the
    // config.
    Config config = ritualSettings({late, off, early, sameAsEarly});
    config.enabled = false;  // the morning reads "off" and stays listed

    const std::vector<Rituals::FolderEntry> list =
        Rituals::today(parisMoment("2026-03-09T06:00"), config, AppState(), std::nullopt, parisCalendar());
    std::vector<QString> names;
    for (const Rituals::FolderEntry& entry : list) {
        names.push_back(entry.folder.name);
    }
    // The two rituals that start at 07:00 keep their config order, even though they end at
    // different hours. The morning stays in front although it is off, while the disabled timed
    // ritual is dropped.
    EXPECT_EQ(names, (std::vector<QString>{u"Matin"_s, u"Tôt"_s, u"Aussi tôt"_s, u"Tard"_s}));
    EXPECT_EQ(list.front().state, FolderState::of(FolderKind::off));
    EXPECT_EQ(list.back().state, FolderState::upcoming(parisMoment("2026-03-09T21:00")));
}

TEST(RitualStatesTest, HistoryAndCompletion)
{
    const Program mondays = timedRitual("Lundi", 9, 10, {2});
    Config config = ritualSettings({mondays});
    config.activeWeekdays = {2, 3, 4, 5, 6};
    AppState state;
    // The later day stands first, so the first record has to be found as the earliest day, 3
    // March, and not taken from the front of the list.
    state.completedDays = {u"2026-03-10"_s, u"2026-03-03"_s};
    // The second key carries another id and is no record of the Monday ritual.
    state.programsDone = {mondays.doneKey(u"2026-03-02"_s), u"OTHER:2026-01-01"_s};

    // Holds days before the first record, days that are not scheduled, missed and done days, and
    // one without a padded month. Only a scheduled day from the first record on gets true or
    // false; the badly written "2026-3-10" stays empty although 10 March was completed.
    const QStringList days{u"2026-03-01"_s,
                           u"2026-03-02"_s,
                           u"2026-03-03"_s,
                           u"2026-03-04"_s,
                           u"2026-03-08"_s,
                           u"2026-03-09"_s,
                           u"2026-3-10"_s,
                           u"2026-03-10"_s};
    using Day = std::optional<bool>;
    // Morning: first record 3 March; weekdays Monday to Friday.
    EXPECT_EQ(
        Rituals::history(Rituals::folders(config)[0], days, config, state, parisCalendar()),
        (std::vector<Day>{std::nullopt, std::nullopt, true, false, std::nullopt, false, std::nullopt, true}));
    // The Monday ritual: first record 2 March; Mondays only.
    EXPECT_EQ(Rituals::history(Rituals::folders(config)[1], days, config, state, parisCalendar()),
              (std::vector<Day>{std::nullopt,
                                true,
                                std::nullopt,
                                std::nullopt,
                                std::nullopt,
                                false,
                                std::nullopt,
                                std::nullopt}));
    // Counts the done days and the days with an answer: 3 and 10 March out of 3, 4, 9 and 10 March
    // give 2 of 4.
    EXPECT_EQ(Rituals::completion(Rituals::folders(config)[0], days, config, state, parisCalendar()),
              (Rituals::Completion{2, 4}));
    // The Monday ritual has an answer for 2 and 9 March only, and was done on the first, so 1 of
    // 2.
    EXPECT_EQ(Rituals::completion(Rituals::folders(config)[1], days, config, state, parisCalendar()),
              (Rituals::Completion{1, 2}));

    // Without a first record nothing is known.
    EXPECT_EQ(Rituals::history(Rituals::folders(config)[0], days, config, AppState(), parisCalendar()),
              std::vector<Day>(8));
}

TEST(RitualStatesTest, NextProgramChange)
{
    // Neither this ritual nor the empty one below may give a change, although 05:00 and 09:00 both
    // lie ahead within a day.
    Program off = timedRitual("Éteint", 5, 6);
    off.enabled = false;
    const Program empty = timedRitual("Vide", 9, 9);

    struct Case
    {
        const char* name;
        std::vector<Program> programs;
        const char* after;
        std::optional<QDateTime> expected;
    };

    // The change is the nearest start or end strictly after the given moment: at 09:00 sharp it is
    // the end at 10:00. The morning's reset at 07:00 plays no part, so without programs the result
    // is empty. On 29 March the clocks in Paris skip from 02:00 to 03:00, and a start at 02:00
    // falls on 03:00.
    const Case cases[] = {
        {"none", {}, "2026-03-09T08:00", std::nullopt},
        {"only off or empty", {off, empty}, "2026-03-09T08:00", std::nullopt},
        {"next start",
         {timedRitual("A", 9, 10), timedRitual("B", 12, 13)},
         "2026-03-09T08:00",
         parisMoment("2026-03-09T09:00")},
        {"next end",
         {timedRitual("A", 9, 10), timedRitual("B", 12, 13)},
         "2026-03-09T09:00",
         parisMoment("2026-03-09T10:00")},
        {"tomorrow", {timedRitual("A", 9, 10)}, "2026-03-09T10:00", parisMoment("2026-03-10T09:00")},
        {"weekdays are not looked at",
         {timedRitual("A", 9, 10, {1})},
         "2026-03-09T10:00",
         parisMoment("2026-03-10T09:00")},
        {"a block takes part", {nightBlock(23, 6)}, "2026-03-09T12:00", parisMoment("2026-03-09T23:00")},
        {"gap start", {timedRitual("A", 2, 4)}, "2026-03-29T01:30", parisMoment("2026-03-29T03:00")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            Rituals::nextProgramChange(parisMoment(c.after), ritualSettings(c.programs), parisCalendar()),
            c.expected);
    }
}
