/*
 * Checks what happens when the user edits or deletes a night block, and how many minutes the
 * blocks have won back. Proposals go through Blocks::propose with the stored block, the time, the
 * settings and the state: during a run they apply at once or are refused, while outside a run a
 * schedule change is parked in pending until the next day. Deletion takes the same route as a
 * pending removal. The helpers build each proposal from one stored block with a fixed id, so whole
 * programs can be compared.
 */
#include "core/policy/BlockChanges.h"

#include <functional>

#include <gtest/gtest.h>

#include "core/model/AppState.h"
#include "core/model/Config.h"
#include "core/policy/Blocks.h"
#include "core/time/Calendar.h"
#include "support/TestTimes.h"

using namespace Qt::StringLiterals;

namespace {

// Weekday numbers start at Sunday, so 1 is Sunday, 2 is Monday and 7 is Saturday.
const std::set<int> kEveryDay{1, 2, 3, 4, 5, 6, 7};

// The block as the user edits it: 23:00 to 06:00 every day, strict.
Program storedBlock()
{
    Program block = Blocks::make();
    // Blocks::make draws a new id on each call. Without this fixed one, two storedBlock() results
    // would differ, and neither the equality checks nor the done keys built from a fresh copy
    // would match.
    block.id = QUuid(u"5F0C1E2A-3B4D-4E5F-8A9B-0C1D2E3F4A5B"_s);
    return block;
}

Program edited(std::function<void(Program&)> change)
{
    // Each proposal starts from a fresh stored block, so it differs from the base only in what the
    // callback changes.
    Program program = storedBlock();
    change(program);
    return program;
}

Program hours(int startHour, int endHour, std::set<int> weekdays = kEveryDay)
{
    // The minutes stay at 0 as Blocks::make sets them, so hours(22, 7) means 22:00 to 07:00.
    return edited([&](Program& p) {
        p.startHour = startHour;
        p.endHour = endHour;
        p.weekdays = weekdays;
    });
}

Program difficulty(const char* text)
{
    return edited([&](Program& p) { p.difficulty = QString::fromLatin1(text); });
}

Config blockSettings(std::vector<Program> others = {})
{
    Config config;
    // The hash must not be empty: without an emergency code no block covers any moment, and the
    // cases set during a run would behave as if nothing were running.
    config.emergencyCodeHash = u"hash"_s;
    config.programs = {storedBlock()};
    // The stored block comes first and is itself part of the settings, so a proposal has to be
    // compared with the other programs and not clash with its own old version.
    config.programs.insert(config.programs.end(), others.begin(), others.end());
    return config;
}

// 9 March 2026 is a Monday; the block runs from 23:00.
const char* const kBlockRunning = "2026-03-09T23:30";
const char* const kBlockDaytime = "2026-03-09T12:00";

using EditErrorKind = BlockEditError::Kind;

}  // namespace

TEST(BlockChangesTest, ErrorMessages)
{
    EXPECT_EQ((BlockEditError{EditErrorKind::onlyLonger, {}}).message(),
              u"Blocage en cours : tu peux seulement le prolonger ou le rendre plus strict."_s);
    EXPECT_EQ((BlockEditError{EditErrorKind::empty, {}}).message(),
              u"Le début et la fin doivent être différents."_s);
    // The second field carries the name of the program in the way and ends up inside the quotation
    // marks; the other two kinds leave it empty.
    EXPECT_EQ((BlockEditError{EditErrorKind::overlap, u"Lecture"_s}).message(),
              u"Cette plage chevauche « Lecture ». Deux zelmars ne peuvent pas avoir lieu en même temps : "
              u"choisis d'autres heures ou d'autres jours."_s);
}

TEST(BlockChangesTest, DuringARunOnlyLongerOrStricterAppliesAtOnce)
{
    // Ends at 23:30, half an hour after the stored block starts, so a block from 23:00 to 07:00
    // clashes with it.
    Program reading = Program::make(u"Lecture"_s, 21, 0, 23, 30, {Step::defaultWrite()}, {}, {});

    struct Case
    {
        const char* name;
        Program proposed;
        std::vector<Program> others;
        std::optional<BlockEditError> error;
    };

    // During a run the start is fixed: 22:00 to 07:00 contains the old window and is still
    // refused. One gain does not pay for a loss, as with a later end and a milder level, or a
    // later end and no Saturday. A new name alone is refused too, since nothing gets longer or
    // stricter. The last two cases show that an empty window is reported before an overlap, and
    // that an overlap stops even an allowed extension.
    const Case cases[] = {
        {"longer", hours(23, 7), {}, std::nullopt},
        {"earlier start", hours(22, 7), {}, BlockEditError{EditErrorKind::onlyLonger, {}}},
        {"shorter", hours(23, 5), {}, BlockEditError{EditErrorKind::onlyLonger, {}}},
        {"stricter", difficulty("sansissue"), {}, std::nullopt},
        {"milder", difficulty("souple"), {}, BlockEditError{EditErrorKind::onlyLonger, {}}},
        {"longer and milder",
         edited([](Program& p) {
             p.endHour = 7;
             p.difficulty = u"souple"_s;
         }),
         {},
         BlockEditError{EditErrorKind::onlyLonger, {}}},
        {"longer without a day",
         hours(23, 7, {1, 2, 3, 4, 5, 6}),
         {},
         BlockEditError{EditErrorKind::onlyLonger, {}}},
        {"switched off",
         edited([](Program& p) { p.enabled = false; }),
         {},
         BlockEditError{EditErrorKind::onlyLonger, {}}},
        {"only renamed",
         edited([](Program& p) { p.name = u"Dodo"_s; }),
         {},
         BlockEditError{EditErrorKind::onlyLonger, {}}},
        {"empty first", hours(22, 22), {reading}, BlockEditError{EditErrorKind::empty, {}}},
        {"overlap even while running",
         hours(23, 7),
         {reading},
         BlockEditError{EditErrorKind::overlap, u"Lecture"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The false before the calendar says that the block was already stored; true stands for
        // one the editor has just made.
        const Result<Program, BlockEditError> result = Blocks::propose(c.proposed,
                                                                       storedBlock(),
                                                                       parisMoment(kBlockRunning),
                                                                       blockSettings(c.others),
                                                                       AppState(),
                                                                       false,
                                                                       parisCalendar());
        if (c.error) {
            ASSERT_FALSE(result.has_value());
            EXPECT_EQ(result.error(), *c.error);
        } else {
            ASSERT_TRUE(result.has_value());
            // The proposal takes effect whole, with no pending change left in the result.
            EXPECT_EQ(*result, c.proposed);
        }
    }

    // A waiting change is dropped when a longer block applies at once.
    Program withPending = storedBlock();
    // The fields are start hour and minute, end hour and minute, weekdays, the enabled flag and
    // the remove flag.
    withPending.pending = BlockSchedule{22, 0, 5, 0, kEveryDay, true, false};
    withPending.pendingFrom = u"2026-03-12"_s;
    Program longer = withPending;
    // The copy still carries the pending change, so the cleared fields checked below come from
    // propose and not from the input.
    longer.endHour = 8;
    const Result<Program, BlockEditError> applied = Blocks::propose(
        longer, withPending, parisMoment(kBlockRunning), blockSettings(), AppState(), false, parisCalendar());
    ASSERT_TRUE(applied.has_value());
    EXPECT_FALSE(applied->pending);
    EXPECT_TRUE(applied->pendingFrom.isEmpty());
    EXPECT_EQ(applied->endHour, 8);
}

TEST(BlockChangesTest, OutsideARunScheduleChangesWaitForTomorrow)
{
    // Stored hours of 23:00 to 06:00, with 22:00 to 07:00 waiting for 10 March; this is the base
    // of the cancelling case.
    Program waiting = storedBlock();
    waiting.pending = BlockSchedule{22, 0, 7, 0, kEveryDay, true, false};
    waiting.pendingFrom = u"2026-03-10"_s;
    Program reading = Program::make(u"Lecture"_s, 21, 0, 23, 30, {Step::defaultWrite()}, {}, {});

    AppState done;
    // With the run of 9 March marked done, 23:30 that evening no longer counts as being inside a
    // run, so an edit is deferred instead of refused.
    done.programsDone = {storedBlock().doneKey(u"2026-03-09"_s)};

    struct Case
    {
        const char* name;
        Program proposed;
        Program base;
        const char* now;
        AppState state;
        Program expected;
    };

    // A deferred edit keeps the stored hours and puts the new ones in pending, dated the day after
    // now: 9 March gives "2026-03-10". A milder level alone is dropped without an error, and the
    // result is the stored block. Proposing the stored hours again over a waiting change clears
    // that change.
    const Case cases[] = {
        {"run done: deferred", hours(22, 7), storedBlock(), kBlockRunning, done, edited([](Program& p) {
             p.pending = BlockSchedule{22, 0, 7, 0, kEveryDay, true, false};
             p.pendingFrom = u"2026-03-10"_s;
         })},
        {"milder only: dropped", difficulty("souple"), storedBlock(), kBlockDaytime, {}, storedBlock()},
        {"stricter only: at once",
         difficulty("sansissue"),
         storedBlock(),
         kBlockDaytime,
         {},
         difficulty("sansissue")},
        {"looks at once, hours later",
         edited([](Program& p) {
             p.name = u"Dodo"_s;
             p.symbol = u"bed.double.fill"_s;
             p.color = u"blue"_s;
             p.enabled = false;
         }),
         storedBlock(),
         kBlockDaytime,
         {},
         edited([](Program& p) {
             p.name = u"Dodo"_s;
             p.symbol = u"bed.double.fill"_s;
             p.color = u"blue"_s;
             // Only the name, symbol and colour change today. Switching off is part of the
             // schedule, so the block itself stays enabled and the false goes into the pending
             // schedule beside the unchanged hours.
             p.pending = BlockSchedule{23, 0, 6, 0, kEveryDay, false, false};
             p.pendingFrom = u"2026-03-10"_s;
         })},
        {"back to the stored hours cancels", storedBlock(), waiting, kBlockDaytime, {}, storedBlock()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result<Program, BlockEditError> result = Blocks::propose(
            c.proposed, c.base, parisMoment(c.now), blockSettings(), c.state, false, parisCalendar());
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(*result, c.expected);
    }

    // A disabled proposal is never refused for an overlap.
    Program off = hours(22, 7);
    // From 22:00 to 07:00 it would clash with the reading from 21:00 to 23:30 if it were enabled.
    off.enabled = false;
    EXPECT_TRUE(Blocks::propose(off,
                                storedBlock(),
                                parisMoment(kBlockDaytime),
                                blockSettings({reading}),
                                {},
                                false,
                                parisCalendar())
                    .has_value());

    // A block the editor made itself takes the proposal as it is, pending change included.
    Program fresh = hours(21, 5);
    // These values match neither the proposal's own hours nor the next day, so they survive only
    // if propose leaves the pending fields alone.
    fresh.pending = BlockSchedule{1, 0, 2, 0, {3}, true, false};
    fresh.pendingFrom = u"2026-04-01"_s;
    EXPECT_EQ(
        Blocks::propose(
            fresh, storedBlock(), parisMoment(kBlockDaytime), blockSettings(), {}, true, parisCalendar()),
        fresh);
    // …but not during a run.
    EXPECT_FALSE(Blocks::propose(hours(22, 6),
                                 storedBlock(),
                                 parisMoment(kBlockRunning),
                                 blockSettings(),
                                 {},
                                 true,
                                 parisCalendar())
                     .has_value());
}

TEST(BlockChangesTest, DeletionIsARemovalFromTomorrow)
{
    // No value comes back while the run is going on, so there is no changed block to save.
    EXPECT_FALSE(
        Blocks::proposeDelete(storedBlock(), parisMoment(kBlockRunning), AppState(), parisCalendar()));

    Program expected = storedBlock();
    // The block stays in place with its present hours, and only the pending schedule carries the
    // remove flag. Tonight's run therefore still takes place.
    expected.pending = BlockSchedule::of(storedBlock(), true);
    expected.pendingFrom = u"2026-03-10"_s;
    EXPECT_EQ(Blocks::proposeDelete(storedBlock(), parisMoment(kBlockDaytime), AppState(), parisCalendar()),
              expected);

    AppState done;
    done.programsDone = {storedBlock().doneKey(u"2026-03-09"_s)};
    // Once the run is done, deletion at 23:30 gives the same result as at noon, because both fall
    // on 9 March.
    EXPECT_EQ(Blocks::proposeDelete(storedBlock(), parisMoment(kBlockRunning), done, parisCalendar()),
              expected);
}

TEST(BlockChangesTest, ReclaimedMinutes)
{
    const QDateTime now = parisMoment("2026-03-16T10:00");
    AppState longAgo;
    // Far enough back that the first launch does not shorten the span in the cases that leave it
    // alone.
    longAgo.firstLaunch = parisMoment("2025-01-01T08:00");

    struct Case
    {
        const char* name;
        int days;
        std::function<void(Config&, AppState&)> change;
        qint64 minutes;
    };

    // A full night is 420 minutes and a pause costs 15. Seven nights give 2940, two pauses bring
    // that to 2910, and one passed night leaves six, or 2520. A first launch on 14 March at 23:00
    // leaves the nights of the 14th and 15th, or 840.
    const Case cases[] = {
        {"seven nights", 7, [](Config&, AppState&) {}, 2940},
        {"two pauses",
         7,
         [](Config&, AppState& s) {
             s.nightPauses = {NightPause{parisMoment("2026-03-10T01:00"), {}},
                              NightPause{parisMoment("2026-03-14T02:00"), {}}};
         },
         2910},
        {"pause before the span",
         7,
         [](Config&, AppState& s) {
             // One minute before the seven days that end at 10:00 on 16 March, so nothing is taken
             // off.
             s.nightPauses = {NightPause{parisMoment("2026-03-09T09:59"), {}}};
         },
         2940},
        {"zero days: yesterday, pauses from now",
         0,
         [](Config&, AppState& s) {
             // Zero days still counts last night's 420 minutes, but the pause span starts at now.
             // The pause at 09:00 falls outside and the one at exactly 10:00 counts, which leaves
             // 405.
             s.nightPauses = {NightPause{parisMoment("2026-03-16T09:00"), {}},
                              NightPause{parisMoment("2026-03-16T10:00"), {}}};
         },
         405},
        {"a passed night",
         7,
         [](Config&, AppState& s) { s.programPasses = {storedBlock().doneKey(u"2026-03-15"_s)}; },
         2520},
        {"first launch two days ago",
         7,
         [](Config&, AppState& s) { s.firstLaunch = parisMoment("2026-03-14T23:00"); },
         840},
        {"switched off", 7, [](Config& c, AppState&) { c.programs[0].enabled = false; }, 0},
        {"never negative",
         1,
         [](Config&, AppState& s) {
             // Forty pauses cost 600 minutes against one night of 420; the result stops at 0
             // instead of going to -180.
             s.nightPauses.assign(40, NightPause{parisMoment("2026-03-16T09:00"), {}});
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Config config = blockSettings();
        AppState state = longAgo;
        // The change works on fresh copies, so no case sees the pauses or passes of an earlier
        // one.
        c.change(config, state);
        EXPECT_EQ(Blocks::reclaimedMinutes(c.days, now, config, state, parisCalendar()), c.minutes);
    }
}
