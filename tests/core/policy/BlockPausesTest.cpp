/*
 * Checks the short pauses a user may take from a running block. The allowance is counted from the
 * recorded pauses of the current week, and startPause runs its checks in a fixed order before it
 * returns a new state holding the recorded pause and its end. That end then suspends the block,
 * refuses a second pause and times the warning before the screen locks again.
 */
#include "core/policy/BlockPauses.h"

#include <gtest/gtest.h>

#include "core/model/Config.h"
#include "core/policy/Blocks.h"
#include "core/time/Calendar.h"
#include "support/TestTimes.h"

using namespace Qt::StringLiterals;

namespace {

Config nightConfig(const QString& difficulty)
{
    Program block = Blocks::make();  // 23:00 to 06:00 every day
    block.difficulty = difficulty;
    Config config;
    // A block covers nothing without an emergency code, and each pause would then be refused with
    // noBlock.
    config.emergencyCodeHash = u"hash"_s;
    config.programs = {block};
    return config;
}

std::vector<NightPause> pausesAt(std::initializer_list<const char*> moments)
{
    std::vector<NightPause> pauses;
    for (const char* moment : moments) {
        // The reason plays no part in counting; only the dates matter to the weekly allowance.
        pauses.push_back(NightPause{parisMoment(moment), u"raison valable"_s});
    }
    return pauses;
}

// 9 March 2026 is a Monday: the pause week starts at its midnight.
const char* const kNight = "2026-03-09T23:30";

}  // namespace

TEST(BlockPausesTest, MessagesAreTheFrenchTexts)
{
    EXPECT_EQ(Blocks::message(PauseError::noBlock), u"Le blocage est terminé."_s);
    EXPECT_EQ(Blocks::message(PauseError::noneLeft),
              u"Plus de pause cette semaine. Reste le code de secours."_s);
    EXPECT_EQ(Blocks::message(PauseError::reasonTooShort),
              u"Écris en quelques mots pourquoi tu as besoin de l'ordinateur."_s);
    EXPECT_EQ(Blocks::message(PauseError::noWayOut), u"Blocage sans issue : aucune pause possible."_s);
}

TEST(BlockPausesTest, WeekStartsOnMondayMidnight)
{
    EXPECT_EQ(Blocks::weekStart(parisMoment(kNight), parisCalendar()), parisMoment("2026-03-09T00:00"));
    // 15 March is a Sunday, so its last minute still belongs to the week that began on the 9th.
    EXPECT_EQ(Blocks::weekStart(parisMoment("2026-03-15T23:59"), parisCalendar()),
              parisMoment("2026-03-09T00:00"));
    // The week of the spring change is a wall-clock week, one hour short.
    EXPECT_EQ(Blocks::weekStart(parisMoment("2026-03-29T12:00"), parisCalendar()),
              parisMoment("2026-03-23T00:00"));

    struct Case
    {
        const char* name;
        std::vector<NightPause> pauses;
        const char* now;
        int left;
    };

    // Five pauses a week, counted from Monday midnight up to now. A pause taken twenty minutes
    // earlier, on Sunday at 23:50, costs nothing, while one at midnight exactly does. A sixth
    // record leaves 0, not -1.
    const Case cases[] = {
        {"none", {}, kNight, 5},
        {"sunday before does not count", pausesAt({"2026-03-08T23:50"}), "2026-03-09T00:10", 5},
        {"monday midnight counts", pausesAt({"2026-03-09T00:00"}), "2026-03-09T00:10", 4},
        {"dated after now does not count", pausesAt({"2026-03-09T23:31"}), kNight, 5},
        {"five used",
         pausesAt({"2026-03-09T00:00",
                   "2026-03-09T01:00",
                   "2026-03-09T02:00",
                   "2026-03-09T03:00",
                   "2026-03-09T04:00"}),
         kNight,
         0},
        {"a sixth recorded anyway",
         pausesAt({"2026-03-09T00:00",
                   "2026-03-09T01:00",
                   "2026-03-09T02:00",
                   "2026-03-09T03:00",
                   "2026-03-09T04:00",
                   "2026-03-09T05:00"}),
         kNight,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppState state;
        state.nightPauses = c.pauses;
        EXPECT_EQ(Blocks::pausesLeft(parisMoment(c.now), state, parisCalendar()), c.left);
    }
}

TEST(BlockPausesTest, StartPauseChecksInOrderAndRecordsTheTrimmedReason)
{
    // Counting UTF-16 units would let these 14 pass the minimum of eight; the length has to be
    // counted in characters as the user sees them.
    const QString sevenAccented = QString(7, u'x').replace(u"x"_s, u"e\u0301"_s);  // 14 units, 7 characters
    const QString eightAccented = sevenAccented + u"e\u0301"_s;
    // Each family is one visible character made of eight units, three surrogate pairs and two
    // joiners, so seven of them are 56 units and still too short.
    const QString sevenFamilies = QString(u"👨‍👩‍👧"_s).repeated(7);
    // These all fall on the Monday of kNight and before it, so they use up the whole allowance.
    const std::vector<NightPause> fiveUsed = pausesAt(
        {"2026-03-09T00:00", "2026-03-09T01:00", "2026-03-09T02:00", "2026-03-09T03:00", "2026-03-09T04:00"});

    struct Case
    {
        const char* name;
        QString difficulty;
        QString reason;
        const char* now;
        std::vector<NightPause> pauses;
        std::optional<PauseError> error;
        QString recorded;
    };

    // Several cases break more than one rule, which fixes the order: a running block first, then
    // the level, then the allowance, then the reason. With five pauses used and no reason,
    // "sansissue" reports noWayOut and "stricte" reports noneLeft. The reason is trimmed before it
    // is measured, needs eight characters only at the strict level, and is cut to 300 when
    // recorded.
    const Case cases[] = {
        {"no block now", u"souple"_s, {}, "2026-03-09T22:00", {}, PauseError::noBlock, {}},
        {"no way out before the allowance", u"sansissue"_s, {}, kNight, fiveUsed, PauseError::noWayOut, {}},
        {"none left before the reason", u"stricte"_s, {}, kNight, fiveUsed, PauseError::noneLeft, {}},
        {"seven letters", u"stricte"_s, u"  \n abcdefg \n"_s, kNight, {}, PauseError::reasonTooShort, {}},
        {"eight letters", u"stricte"_s, u" \tabcdefgh\n"_s, kNight, {}, std::nullopt, u"abcdefgh"_s},
        {"seven accented", u"stricte"_s, sevenAccented, kNight, {}, PauseError::reasonTooShort, {}},
        {"eight accented", u"stricte"_s, eightAccented, kNight, {}, std::nullopt, eightAccented},
        {"seven families", u"stricte"_s, sevenFamilies, kNight, {}, PauseError::reasonTooShort, {}},
        {"empty difficulty is strict", QString(), u"court"_s, kNight, {}, PauseError::reasonTooShort, {}},
        {"misspelt is strict", u"Souple"_s, {}, kNight, {}, PauseError::reasonTooShort, {}},
        {"mild needs no reason", u"souple"_s, u"  "_s, kNight, {}, std::nullopt, QString()},
        {"long reason cut", u"souple"_s, QString(500, u'a'), kNight, {}, std::nullopt, QString(300, u'a')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppState state;
        state.nightPauses = c.pauses;
        const QDateTime now = parisMoment(c.now);
        const Result<AppState, PauseError> result =
            Blocks::startPause(c.reason, now, nightConfig(c.difficulty), state, parisCalendar());
        if (c.error) {
            ASSERT_FALSE(result.has_value());
            EXPECT_EQ(result.error(), *c.error);
            // A refused pause has no state to compare, so the checks below must not read the
            // result.
            continue;
        }
        ASSERT_TRUE(result.has_value());
        AppState expected = state;
        expected.nightPauses.push_back(NightPause{now, c.recorded});
        // The pause lasts 900 seconds, or 15 minutes. Comparing the whole state also proves that
        // nothing but the new record and this end has changed.
        expected.blockPauseUntil = now.addSecs(900);
        EXPECT_EQ(*result, expected);
    }
}

TEST(BlockPausesTest, ARunningPauseOrADoneRunRefusesAnotherPause)
{
    const Config config = nightConfig(u"souple"_s);
    const QDateTime now = parisMoment(kNight);
    const Result<AppState, PauseError> first =
        Blocks::startPause({}, now, config, AppState(), parisCalendar());
    ASSERT_TRUE(first.has_value());
    // One minute into the pause the block is not active, so the refusal is noBlock and not an
    // error about the allowance.
    const Result<AppState, PauseError> second =
        Blocks::startPause({}, now.addSecs(60), config, *first, parisCalendar());
    ASSERT_FALSE(second.has_value());
    EXPECT_EQ(second.error(), PauseError::noBlock);
    // Once the pause is over the same run takes another one.
    EXPECT_TRUE(Blocks::startPause({}, now.addSecs(900), config, *first, parisCalendar()).has_value());

    AppState done;
    // The key must come from this config's own block, since another nightConfig call would make a
    // block with a new id.
    done.programsDone = {config.programs[0].doneKey(u"2026-03-09"_s)};
    EXPECT_EQ(Blocks::startPause({}, now, config, done, parisCalendar()).error(), PauseError::noBlock);
}

TEST(BlockPausesTest, OnlyTheLastTwoHundredPausesAreKept)
{
    AppState state;
    for (int i = 0; i < 200; ++i) {
        // The dates run backwards, one second per entry, so "0" is the newest and "199" the
        // oldest. They lie in January and leave the allowance of the March week untouched.
        state.nightPauses.push_back(
            NightPause{parisMoment("2026-01-05T23:00").addSecs(-i), QString::number(i)});
    }
    const Result<AppState, PauseError> result =
        Blocks::startPause({}, parisMoment(kNight), nightConfig(u"souple"_s), state, parisCalendar());
    ASSERT_TRUE(result.has_value());
    ASSERT_EQ(result->nightPauses.size(), 200u);
    // The new pause makes 201 entries and the first one goes. It is dropped by position, not by
    // date: "0" disappears although it is newer than "1".
    EXPECT_EQ(result->nightPauses.front().reason, u"1"_s);
    EXPECT_EQ(result->nightPauses.back().date, parisMoment(kNight));
}

TEST(BlockPausesTest, RelockWarningInTheLastMinute)
{
    AppState state;
    // Without a pause end there is nothing to warn about.
    EXPECT_FALSE(Blocks::relockWarningDue(parisMoment(kNight), state));
    const QDateTime until = parisMoment(kNight).addSecs(900);
    state.blockPauseUntil = until;

    struct Case
    {
        qint64 beforeEndMs;
        bool due;
    };

    // The warning is due from exactly 60,000 ms before the end down to 1 ms before it. At the end
    // itself and afterwards it is too late.
    const Case cases[] = {
        {61'000, false}, {60'001, false}, {60'000, true}, {1, true}, {0, false}, {-1'000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.beforeEndMs);
        EXPECT_EQ(Blocks::relockWarningDue(until.addMSecs(-c.beforeEndMs), state), c.due);
    }
}
