/*
 * Checks when a block runs, which one counts and when the next one starts. A run is named by the
 * day on which it starts, even after midnight; occurrence adds a pending schedule to that,
 * covering picks one block out of the settings, and active also takes pauses and finished runs
 * into account. nextStart looks ahead for the warning, and settle writes due schedule changes into
 * the stored blocks. Much of the file deals with edges: ends that are excluded, clock changes, and
 * the night on which an old schedule hands over to a new one.
 */
#include "core/policy/Blocks.h"

#include <limits>

#include <gtest/gtest.h>

#include "core/model/AppState.h"
#include "core/model/Config.h"
#include "core/model/Program.h"
#include "core/time/Calendar.h"
#include "support/TestTimes.h"

using namespace Qt::StringLiterals;

TEST(BlocksTest, MakeGivesAStrictNightBlock)
{
    const Program block = Blocks::make();
    EXPECT_FALSE(block.id.isNull());
    EXPECT_EQ(block.name, u"Blocage de nuit"_s);
    EXPECT_TRUE(block.enabled);
    EXPECT_EQ(block.startHour, 23);
    EXPECT_EQ(block.startMinute, 0);
    EXPECT_EQ(block.endHour, 6);
    EXPECT_EQ(block.endMinute, 0);
    EXPECT_EQ(block.weekdays, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_TRUE(block.steps.empty());
    EXPECT_EQ(block.symbol, u"moon.zzz.fill"_s);
    EXPECT_EQ(block.color, u"indigo"_s);
    EXPECT_EQ(block.kind, u"block"_s);
    EXPECT_TRUE(block.isBlock());
    EXPECT_FALSE(block.pending);
    EXPECT_TRUE(block.pendingFrom.isEmpty());
    EXPECT_EQ(block.difficulty, u"stricte"_s);
    EXPECT_FALSE(block.look);
    // One hour up to midnight and six after it make 420 minutes.
    EXPECT_EQ(block.length(), 420);

    // Each call draws a new id, so tests that compare whole blocks must reuse one copy instead of
    // calling make twice.
    EXPECT_NE(Blocks::make().id, block.id);
    // The stored form reads back as the same block.
    EXPECT_EQ(Program::fromJson(block.toJson()), block);
}

TEST(BlocksTest, DifficultyOfTakesEveryUnknownTextAsStrict)
{
    struct Case
    {
        const char* text;
        BlockDifficulty difficulty;
    };

    // The match is exact, with no trimming and no change of case, so " souple" and "Souple" both
    // count as strict. A damaged setting can therefore not make a block milder.
    const Case cases[] = {
        {"souple", BlockDifficulty::souple},
        {"stricte", BlockDifficulty::stricte},
        {"sansissue", BlockDifficulty::sansissue},
        {"", BlockDifficulty::stricte},
        {"Souple", BlockDifficulty::stricte},
        {"sans issue", BlockDifficulty::stricte},
        {" souple", BlockDifficulty::stricte},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Program program;
        program.difficulty = QString::fromUtf8(c.text);
        EXPECT_EQ(BlockDifficulties::of(program), c.difficulty);
    }
}

TEST(BlocksTest, DifficultyTable)
{
    ASSERT_EQ(BlockDifficulties::all.size(), 3u);
    int rank = 0;
    for (const BlockDifficulty difficulty : BlockDifficulties::all) {
        SCOPED_TRACE(BlockDifficulties::id(difficulty).toStdString());
        // The rank must equal the position in the list, counted from 0, so reordering the list
        // without the ranks fails here.
        EXPECT_EQ(BlockDifficulties::rank(difficulty), rank++);
        EXPECT_EQ(BlockDifficulties::fromId(BlockDifficulties::id(difficulty)), difficulty);
        EXPECT_FALSE(BlockDifficulties::label(difficulty).isEmpty());
        EXPECT_FALSE(BlockDifficulties::detail(difficulty).isEmpty());
    }
    EXPECT_EQ(BlockDifficulties::id(BlockDifficulty::sansissue), u"sansissue"_s);
    EXPECT_EQ(BlockDifficulties::label(BlockDifficulty::sansissue), u"Sans issue"_s);
    EXPECT_EQ(BlockDifficulties::detail(BlockDifficulty::souple),
              u"Pause de 15 min tout de suite, 5 par semaine."_s);
    // fromId reports an unknown text as nothing; falling back to strict is left to
    // BlockDifficulties::of.
    EXPECT_FALSE(BlockDifficulties::fromId(u"Stricte"));
    EXPECT_FALSE(BlockDifficulties::fromId(u""));
}

namespace {

// This zone changes its clocks at midnight, so the gap and the repeated hour touch the boundary
// between two days, which the Paris changes do not.
const Calendar santiagoCalendar(QTimeZone("America/Santiago"));

// A wall time in the calendar's zone, "yyyy-MM-ddTHH:mm" (seconds optional).
QDateTime wall(const Calendar& calendar, const char* text)
{
    const QDateTime read = QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate);
    // Only the date and the time of day are taken from the parsed value; the calendar decides
    // which instant they mean in its zone.
    return calendar.at(read.date(), read.time());
}

QDateTime utcWall(const char* text)
{
    QDateTime read = QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate);
    // Relabels the parsed digits as UTC without shifting them. A conversion to UTC would move them
    // by the machine's own offset.
    read.setTimeZone(QTimeZone::utc());
    return read;
}

Program block(int startHour,
              int startMinute,
              int endHour,
              int endMinute,
              std::set<int> weekdays = {1, 2, 3, 4, 5, 6, 7})
{
    // Kind, level and the enabled flag come from Blocks::make. The hours are stored unchecked, so
    // cases can pass values such as 24:00 or 06:60.
    Program program = Blocks::make();
    program.startHour = startHour;
    program.startMinute = startMinute;
    program.endHour = endHour;
    program.endMinute = endMinute;
    program.weekdays = std::move(weekdays);
    return program;
}

Config withBlocks(std::vector<Program> programs)
{
    Config config;
    config.emergencyCodeHash = u"hash"_s;
    // The order of the list is kept, and it matters: the first block that covers a moment is the
    // one that counts.
    config.programs = std::move(programs);
    return config;
}

}  // namespace

TEST(BlocksTest, ScheduledOccurrenceNamesTheStartDayAndExcludesTheEnd)
{
    struct Case
    {
        const char* name;
        Program program;
        const char* now;
        // The start day as yyyy-MM-dd, or nothing when no run covers the moment. A Monday-only
        // block at 05:59 on Tuesday still gives "2026-03-09", while 23:30 on Tuesday gives nothing
        // because weekday 3 is not in its set.
        std::optional<QString> key;
    };

    // 9 March 2026 is a Monday (weekday 2).
    const Case cases[] = {
        {"monday evening", block(23, 0, 6, 0, {2}), "2026-03-09T23:30", u"2026-03-09"_s},
        {"tuesday small hours", block(23, 0, 6, 0, {2}), "2026-03-10T05:59", u"2026-03-09"_s},
        {"end excluded overnight", block(23, 0, 6, 0, {2}), "2026-03-10T06:00", std::nullopt},
        {"tuesday evening", block(23, 0, 6, 0, {2}), "2026-03-10T23:30", std::nullopt},
        {"before the start", block(23, 0, 6, 0, {2}), "2026-03-09T22:59", std::nullopt},
        {"start included", block(6, 0, 23, 0), "2026-03-09T06:00", u"2026-03-09"_s},
        {"end excluded by day", block(6, 0, 23, 0), "2026-03-09T23:00", std::nullopt},
        {"empty window", block(22, 0, 22, 0), "2026-03-09T22:00", std::nullopt},
        {"start hour out of range", block(24, 0, 6, 0), "2026-03-10T05:00", std::nullopt},
        {"end minute out of range", block(23, 0, 6, 60), "2026-03-09T23:30", std::nullopt},
        {"no weekday", block(23, 0, 6, 0, {}), "2026-03-09T23:30", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Blocks::scheduledOccurrence(c.program, wall(parisCalendar(), c.now), parisCalendar()),
                  c.key);
    }
    // An empty window has no end, and neither does a day key without its padding zeros.
    EXPECT_FALSE(Blocks::end(block(22, 0, 22, 0), u"2026-03-09", parisCalendar()));
    EXPECT_FALSE(Blocks::end(block(23, 0, 6, 0), u"2026-3-9", parisCalendar()));
    // 06:00 comes before 23:00 on the clock, so the end falls on the day after the key.
    EXPECT_EQ(Blocks::end(block(23, 0, 6, 0), u"2026-03-09", parisCalendar()),
              wall(parisCalendar(), "2026-03-10T06:00"));
}

TEST(BlocksTest, ClockChangesMoveStartsForwardAndEndsToTheLastRepeat)
{
    struct Case
    {
        const char* name;
        const Calendar* calendar;
        Program program;
        const char* day;
        QDateTime start;
        QDateTime end;
    };

    // A time inside a gap moves to the first instant after it: 02:30 on 29 March becomes 03:00 in
    // Paris, or 01:00 UTC. In a repeated hour a start takes the first pass and an end the second.
    // On 25 October 02:30 is therefore 00:30 UTC as a start and 01:30 UTC as an end, so the
    // repeated hour is fully covered.
    const Case cases[] = {
        // Paris skips 02:00–03:00 on 29 March 2026 and repeats 02:00–03:00 on 25 October 2026.
        {"start in the gap",
         &parisCalendar(),
         block(2, 30, 5, 0),
         "2026-03-29",
         utcWall("2026-03-29T01:00"),
         utcWall("2026-03-29T03:00")},
        {"repeated start",
         &parisCalendar(),
         block(2, 30, 5, 0),
         "2026-10-25",
         utcWall("2026-10-25T00:30"),
         utcWall("2026-10-25T04:00")},
        {"repeated end",
         &parisCalendar(),
         block(1, 0, 2, 30),
         "2026-10-25",
         utcWall("2026-10-24T23:00"),
         utcWall("2026-10-25T01:30")},
        {"overnight across the repeat",
         &parisCalendar(),
         block(23, 0, 2, 30),
         "2026-10-24",
         utcWall("2026-10-24T21:00"),
         utcWall("2026-10-25T01:30")},
        // Santiago jumps from 00:00 to 01:00 on 6 September and repeats 23:00–24:00 on 4 April 2026.
        {"midnight start in the gap",
         &santiagoCalendar,
         block(0, 0, 6, 0),
         "2026-09-06",
         utcWall("2026-09-06T04:00"),
         utcWall("2026-09-06T09:00")},
        {"overnight end in the gap",
         &santiagoCalendar,
         block(22, 0, 0, 30),
         "2026-09-05",
         utcWall("2026-09-06T02:00"),
         utcWall("2026-09-06T04:00")},
        {"start in the repeated hour",
         &santiagoCalendar,
         block(23, 30, 6, 0),
         "2026-04-04",
         utcWall("2026-04-05T02:30"),
         utcWall("2026-04-05T10:00")},
        {"end in the repeated hour",
         &santiagoCalendar,
         block(21, 0, 23, 30),
         "2026-04-04",
         utcWall("2026-04-05T00:00"),
         utcWall("2026-04-05T03:30")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString day = QString::fromLatin1(c.day);
        EXPECT_EQ(Blocks::end(c.program, day, *c.calendar), c.end);
        EXPECT_EQ(Blocks::scheduledOccurrence(c.program, c.start, *c.calendar), day);
        // One millisecond to each side of both edges pins the run exactly: the start belongs to it
        // and the end does not. The outer probes ask only for a different answer, be it nothing or
        // another day's key.
        EXPECT_NE(Blocks::scheduledOccurrence(c.program, c.start.addMSecs(-1), *c.calendar), day);
        EXPECT_EQ(Blocks::scheduledOccurrence(c.program, c.end.addMSecs(-1), *c.calendar), day);
        EXPECT_NE(Blocks::scheduledOccurrence(c.program, c.end, *c.calendar), day);
    }
}

TEST(BlocksTest, PendingScheduleGovernsRunsFromItsDay)
{
    Program stored = block(23, 0, 6, 0);
    // From Wednesday the block is to run from 00:00 to 07:00, so its first new window overlaps the
    // tail of the old run that began on Tuesday at 23:00.
    stored.pending = BlockSchedule{0, 0, 7, 0, {1, 2, 3, 4, 5, 6, 7}, true, false};
    stored.pendingFrom = u"2026-03-11"_s;  // a Wednesday
    Program removed = stored;
    // The pending hours stay filled in, yet no run may come from them once the remove flag is set.
    removed.pending->remove = true;
    Program switchedOff = stored;
    // Only the present schedule is off; the pending one has its own enabled flag, which is true.
    switchedOff.enabled = false;

    struct Case
    {
        const char* name;
        const Program* program;
        const char* now;
        std::optional<QString> key;
        bool pendingApplied;
        // A null pointer skips the check of the end.
        const char* end;
    };

    // At 00:30 on the 11th both windows fit, and the old run wins and keeps its end at 06:00. At
    // 06:30 the new schedule answers with a run that counts as started at midnight. That evening
    // at 23:30 the old hours no longer apply, and the new ones start again at 00:00.
    const Case cases[] = {
        {"old run goes on", &stored, "2026-03-11T00:30", u"2026-03-10"_s, false, "2026-03-11T06:00"},
        {"new run", &stored, "2026-03-11T06:30", u"2026-03-11"_s, true, "2026-03-11T07:00"},
        {"old evening unused", &stored, "2026-03-11T23:30", std::nullopt, false, nullptr},
        {"next new run", &stored, "2026-03-12T00:30", u"2026-03-12"_s, true, "2026-03-12T07:00"},
        {"before the change", &stored, "2026-03-09T23:30", u"2026-03-09"_s, false, "2026-03-10T06:00"},
        {"removal keeps the old run", &removed, "2026-03-11T00:30", u"2026-03-10"_s, false, nullptr},
        {"removal from its day", &removed, "2026-03-11T06:30", std::nullopt, false, nullptr},
        {"removal later on", &removed, "2026-03-14T23:30", std::nullopt, false, nullptr},
        {"old schedule off", &switchedOff, "2026-03-10T23:30", std::nullopt, false, nullptr},
        {"pending turns it on", &switchedOff, "2026-03-11T06:30", u"2026-03-11"_s, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<BlockOccurrence> found =
            Blocks::occurrence(*c.program, wall(parisCalendar(), c.now), parisCalendar());
        ASSERT_EQ(found.has_value(), c.key.has_value());
        if (!found) {
            // A moment without a run has no occurrence to look into.
            continue;
        }
        EXPECT_EQ(found->dayKey, *c.key);
        // Only the ids are compared, because the program in the occurrence may already carry the
        // new hours.
        EXPECT_EQ(found->program.id, c.program->id);
        // An occurrence under the new schedule holds a program whose pending change has been
        // applied and cleared. One from the old schedule still carries it.
        EXPECT_EQ(!found->program.pending, c.pendingApplied);
        if (c.end != nullptr) {
            EXPECT_EQ(Blocks::end(*found, parisCalendar()), wall(parisCalendar(), c.end));
        }
    }
}

TEST(BlocksTest, OnlyTheFirstCoveringBlockCounts)
{
    const Program first = block(22, 0, 6, 0);
    const Program second = block(23, 0, 7, 0);
    const Config config = withBlocks({first, second});
    const QDateTime now = wall(parisCalendar(), "2026-03-09T23:30");

    // Both blocks cover 23:30; the order in the settings decides, so the first one is returned.
    ASSERT_EQ(Blocks::covering(now, config, parisCalendar()), (BlockOccurrence{first, u"2026-03-09"_s}));
    EXPECT_EQ(Blocks::active(now, config, AppState(), parisCalendar()),
              Blocks::covering(now, config, parisCalendar()));

    AppState done;
    done.programsDone = {first.doneKey(u"2026-03-09"_s)};
    // The second block still covers this moment, but active does not move on to it: once the first
    // covering block is done, nothing is active.
    EXPECT_FALSE(Blocks::active(now, config, done, parisCalendar()));
    // Done for another night does not count.
    done.programsDone = {first.doneKey(u"2026-03-08"_s)};
    EXPECT_TRUE(Blocks::active(now, config, done, parisCalendar()));

    AppState paused;
    // A pause holds while its end lies after now. With the end equal to now the block is active
    // again, so the end is exclusive.
    paused.blockPauseUntil = now.addSecs(1);
    EXPECT_FALSE(Blocks::active(now, config, paused, parisCalendar()));
    paused.blockPauseUntil = now;
    EXPECT_TRUE(Blocks::active(now, config, paused, parisCalendar()));

    // A timed ritual never counts as a block, and a switched-off block lets the next one cover.
    Program ritual = first;
    ritual.kind = u"ritual"_s;
    Program off = first;
    off.enabled = false;
    // Both skipped entries have the hours of the first block, so only their kind and their enabled
    // flag can have ruled them out.
    EXPECT_EQ(Blocks::covering(now, withBlocks({ritual, off, second}), parisCalendar())->program, second);

    const Config noCode = withBlocks({first});
    Config bare = noCode;
    // An empty hash means that no emergency code is set, which turns off covering, active and
    // nextStart alike.
    bare.emergencyCodeHash.clear();
    EXPECT_FALSE(Blocks::covering(now, bare, parisCalendar()));
    EXPECT_FALSE(Blocks::active(now, bare, AppState(), parisCalendar()));
    // One minute before the 22:00 start and well within the 60 minutes, so only the missing code
    // explains the empty answer.
    EXPECT_FALSE(Blocks::nextStart(wall(parisCalendar(), "2026-03-09T21:59"), 60, bare, parisCalendar()));
}

TEST(BlocksTest, NextStartWithinTheWarningWindow)
{
    Program removed = block(21, 0, 6, 0);
    // The hours stay the same and only the remove flag is set, so without the removal the 21:00
    // start would be found in its case.
    removed.pending = BlockSchedule::of(removed, true);
    removed.pendingFrom = u"2026-03-09"_s;

    struct Case
    {
        const char* name;
        std::vector<Program> programs;
        const char* after;
        // Minutes after the given moment, with the last one included.
        qint64 within;
        const char* expected;
    };

    // From 22:50 a window of 10 minutes reaches 23:00 and one of 9 does not, while a start at the
    // given moment itself is already too late. The search crosses midnight: 23:58 plus 10 minutes
    // finds 00:05. The window counts real minutes: 01:55 on 29 March plus 10 reaches 03:05 on the
    // clock, and the 02:30 start, moved to 03:00, lies inside it.
    const Case cases[] = {
        {"none within 0", {block(23, 0, 6, 0)}, "2026-03-09T22:50", 0, nullptr},
        {"inside the window", {block(23, 0, 6, 0)}, "2026-03-09T22:50", 15, "2026-03-09T23:00"},
        {"at the limit", {block(23, 0, 6, 0)}, "2026-03-09T22:50", 10, "2026-03-09T23:00"},
        {"past the limit", {block(23, 0, 6, 0)}, "2026-03-09T22:50", 9, nullptr},
        {"start at after excluded", {block(23, 0, 6, 0)}, "2026-03-09T23:00", 60, nullptr},
        {"tomorrow's start", {block(0, 5, 6, 0)}, "2026-03-09T23:58", 10, "2026-03-10T00:05"},
        {"earliest of two",
         {block(23, 0, 6, 0), block(22, 55, 23, 0)},
         "2026-03-09T22:50",
         30,
         "2026-03-09T22:55"},
        {"not a start day", {block(23, 0, 6, 0, {3})}, "2026-03-09T22:50", 30, nullptr},
        {"removed from today", {removed}, "2026-03-09T20:50", 30, nullptr},
        {"gap start", {block(2, 30, 5, 0)}, "2026-03-29T01:55", 10, "2026-03-29T03:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QDateTime> next = Blocks::nextStart(
            wall(parisCalendar(), c.after), c.within, withBlocks(c.programs), parisCalendar());
        if (c.expected == nullptr) {
            EXPECT_FALSE(next);
        } else {
            EXPECT_EQ(next, wall(parisCalendar(), c.expected));
        }
    }
    // Turning this many minutes into seconds would overflow 64 bits, so the huge window must not
    // wrap round and hide tonight's start.
    EXPECT_TRUE(Blocks::nextStart(wall(parisCalendar(), "2026-03-09T22:50"),
                                  std::numeric_limits<qint64>::max(),
                                  withBlocks({block(23, 0, 6, 0)}),
                                  parisCalendar()));
}

TEST(BlocksTest, SettleWritesDueChangesIntoTheBlocks)
{
    Program moved = block(23, 0, 6, 0);
    // The new schedule holds only on Mondays and Tuesdays, while its first day, the 11th, is a
    // Wednesday. Settling depends on the date, not on whether a new run starts that day.
    moved.pending = BlockSchedule{0, 0, 7, 0, {2, 3}, true, false};
    moved.pendingFrom = u"2026-03-11"_s;
    Program removed = block(22, 0, 5, 0);
    removed.pending = BlockSchedule::of(removed, true);
    removed.pendingFrom = u"2026-03-11"_s;
    Program ritual = moved;
    ritual.kind = u"ritual"_s;
    Program noDay = moved;
    // A pending change without a date never falls due here, so this block must come through each
    // case unchanged.
    noDay.pendingFrom.clear();
    const Config config = withBlocks({moved, removed, ritual, noDay});

    // The expected form comes from the schedule's own apply, so the test checks when settle acts
    // and on which blocks, not how the fields are copied.
    Program settledMoved = moved.pending->apply(moved);

    struct Case
    {
        const char* name;
        const char* now;
        std::vector<Program> expected;
    };

    // A change waits for the old run to end, block by block. At 04:30 on the 11th both runs of the
    // night before are still going. At 05:30 the one that ended at 05:00 is removed, while the
    // other, which lasts until 06:00, keeps its pending change. By noon that change has been
    // written in. The ritual is left alone although its change has the same date.
    const Case cases[] = {
        {"before the day", "2026-03-10T12:00", config.programs},
        {"old runs still going", "2026-03-11T04:30", config.programs},
        {"between runs", "2026-03-11T05:30", {moved, ritual, noDay}},
        {"after the runs", "2026-03-11T12:00", {settledMoved, ritual, noDay}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Config expected = config;
        expected.programs = c.expected;
        // The whole settings are compared, so the emergency code and the order of the remaining
        // programs must survive as well.
        EXPECT_EQ(Blocks::settle(config, wall(parisCalendar(), c.now), parisCalendar()), expected);
    }
}
