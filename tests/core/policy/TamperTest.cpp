/*
 * Covers the detection of a clock set back, a session the application never saw and a stop in the
 * middle of one, and then the recording of such an anomaly. The three detectors only return an
 * Anomaly with its pass unspent; Tamper::record then decides whether a pass is taken and returns a
 * changed copy of the state. Moments are written with their UTC offset, and several fall on the
 * days when Paris or Lord Howe moves its clocks, so elapsed time and wall time differ.
 */
#include "core/policy/Tamper.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

#include "support/TestTimes.h"

namespace {

// Two rules apply in turn. A step back of more than 600 s is clockBack on any day; a smaller one
// is dayBack if it crosses the daily reset and is more than a brief correction. So 600 s from
// 05:05 to 04:55 is a dayBack of 10 minutes, while the same 600 s at 08:00 is nothing.
TEST(TamperTest, ClockAnomalyUsesItsTolerancesAndRoundsHalvesAway)
{
    struct Case
    {
        const char* name;
        const char* now;
        // A positive figure means that the clock now shows an earlier time than when the
        // application was last seen.
        std::optional<qint64> lastSeenAfterNow;  // seconds; nothing: never seen
        int resetHour;
        int resetMinute;
        std::optional<Anomaly::Kind> kind;
        int minutes;
    };

    // In Paris on 2026-03-29 a reset at 02:30 falls in the gap and resolves to 03:00 CEST (01:00Z).
    const Case cases[] = {
        {"never seen", "2026-03-10T08:00:00+01:00", std::nullopt, 5, 0, std::nullopt, 0},
        {"601 s back", "2026-03-10T08:00:00+01:00", 601, 5, 0, Anomaly::Kind::clockBack, 10},
        {"630 s back rounds 10.5 up", "2026-03-10T08:00:00+01:00", 630, 5, 0, Anomaly::Kind::clockBack, 11},
        {"exactly 600 s, same day", "2026-03-10T08:00:00+01:00", 600, 5, 0, std::nullopt, 0},
        {"90 s back, same day", "2026-03-10T08:00:00+01:00", 90, 5, 0, std::nullopt, 0},
        {"90 s back across the shifted reset",
         "2026-03-29T01:59:15+01:00",
         90,
         2,
         30,
         Anomaly::Kind::dayBack,
         2},
        {"30 s back across the shifted reset", "2026-03-29T01:59:45+01:00", 30, 2, 30, std::nullopt, 0},
        {"600 s back across the reset", "2026-03-10T04:55:00+01:00", 600, 5, 0, Anomaly::Kind::dayBack, 10},
        {"61 s back across the reset", "2026-03-10T04:59:30+01:00", 61, 5, 0, Anomaly::Kind::dayBack, 1},
        {"clock moved forward", "2026-03-10T08:00:00+01:00", -7200, 5, 0, std::nullopt, 0},
        {"a day back", "2026-03-10T08:00:00+01:00", 86400, 5, 0, Anomaly::Kind::clockBack, 1440},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QDateTime now = isoMoment(c.now);
        const std::optional<QDateTime> lastSeen =
            c.lastSeenAfterNow ? std::optional(now.addSecs(*c.lastSeenAfterNow)) : std::nullopt;
        const std::optional<Anomaly> anomaly =
            Tamper::clockAnomaly(now, lastSeen, c.resetHour, c.resetMinute, parisCalendar());
        // Stops before the optional kind is read, which has no value in the rows that expect
        // nothing.
        ASSERT_EQ(anomaly.has_value(), c.kind.has_value());
        if (anomaly) {
            // The anomaly carries the time the clock shows now, not the later moment last seen,
            // and its pass is still unspent.
            EXPECT_EQ(*anomaly, (Anomaly{now, *c.kind, c.minutes, false}));
        }
    }
}

TEST(TamperTest, ClockAnomalyRoundsFractionsOfSecondsOnTheExactFigure)
{
    const QDateTime now = isoMoment("2026-03-10T08:00:00+01:00");
    // 600.5 s is over the tolerance; 10.008 minutes round to 10.
    const std::optional<Anomaly> anomaly =
        Tamper::clockAnomaly(now, now.addMSecs(600500), 5, 0, parisCalendar());
    ASSERT_TRUE(anomaly);
    EXPECT_EQ(anomaly->minutes, 10);
    EXPECT_FALSE(Tamper::clockAnomaly(now, now.addMSecs(600000), 5, 0, parisCalendar()));
}

// A due-time predicate that notes every moment it is asked about.
struct DueAt
{
    std::vector<QDateTime> asked;
    std::function<bool(const QDateTime&)> due;

    // The returned function points back at this object, so the DueAt must stay in place and
    // outlive every call made through it.
    Tamper::DuePredicate predicate()
    {
        return [this](const QDateTime& t) {
            asked.push_back(t);
            return due(t);
        };
    }
};

// A launch counts as missed when the session is more than 600 s old, the application was last seen
// before it began, and the rituals were due at some moment since. Having been seen exactly at the
// start is enough to clear it.
TEST(TamperTest, MissedLaunchJudgesOnlySessionsTheApplicationMissed)
{
    const QDateTime now = isoMoment("2026-10-04T07:00:00+11:00");

    struct Case
    {
        const char* name;
        // Both ages are in seconds before now; without a value the moment is unknown and nothing
        // can be judged.
        std::optional<qint64> sessionAgo;
        std::optional<qint64> lastSeenAgo;
        std::function<bool(const QDateTime&)> due;
        std::optional<int> minutes;
    };

    const auto onlyNow = [now](const QDateTime& t) {
        return t == now;
    };
    const auto always = [](const QDateTime&) {
        return true;
    };
    // In the first row the scan starts 601 s ago and its next step, 900 s later, is already past
    // now, so only the separate test at now can find the due moment. Minutes are cut here, not
    // rounded as for the clock: 3659 s is 60.98 minutes and gives 60.
    const Case cases[] = {
        {"due only at now: the last test finds it", 601, 86400, onlyNow, 10},
        {"session 600 s old", 600, 86400, always, std::nullopt},
        {"minutes are truncated", 3659, 86400, always, 60},
        {"seen when the session began", 3600, 3600, always, std::nullopt},
        {"seen during the session", 3600, 60, always, std::nullopt},
        {"never due", 3600, 86400, [](const QDateTime&) { return false; }, std::nullopt},
        {"no session start", std::nullopt, 86400, always, std::nullopt},
        {"never seen", 3600, std::nullopt, always, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DueAt dueAt{{}, c.due};
        // Turns an age into a moment and passes a missing age on as a missing moment.
        const auto ago = [&now](std::optional<qint64> seconds) {
            return seconds ? std::optional(now.addSecs(-*seconds)) : std::nullopt;
        };
        const std::optional<Anomaly> anomaly =
            Tamper::missedLaunch(now, ago(c.sessionAgo), ago(c.lastSeenAgo), dueAt.predicate());
        ASSERT_EQ(anomaly.has_value(), c.minutes.has_value());
        if (anomaly) {
            EXPECT_EQ(*anomaly, (Anomaly{now, Anomaly::Kind::missedLaunch, *c.minutes, false}));
        }
    }
}

TEST(TamperTest, MissedLaunchScansOnlyTheLastDayEveryQuarterHour)
{
    const QDateTime now = isoMoment("2026-10-04T07:00:00+11:00");
    // Never due, so the scan can't stop early and its full extent becomes visible.
    DueAt dueAt{{}, [](const QDateTime&) {
                    return false;
                }};
    // The session began three days ago, but the scan reaches back one day at most, which bounds
    // the number of calls: 86400 / 900 gives 96 steps and so 97 moments.
    EXPECT_FALSE(
        Tamper::missedLaunch(now, now.addSecs(-3 * 86400), now.addSecs(-4 * 86400), dueAt.predicate()));
    // 97 scanned moments from now − 24 h to now, then the final test at now.
    ASSERT_EQ(dueAt.asked.size(), 98u);
    EXPECT_EQ(dueAt.asked.front(), now.addSecs(-86400));
    // Checks the spacing inside the scan only. The last entry repeats now and would show a
    // distance of 0 instead of 900.
    for (std::size_t i = 1; i < 97; ++i) {
        EXPECT_EQ(dueAt.asked[i - 1].secsTo(dueAt.asked[i]), 900);
    }
    EXPECT_EQ(dueAt.asked[96], now);
    EXPECT_EQ(dueAt.asked[97], now);

    // A due moment stops the scan.
    DueAt early{{}, [](const QDateTime&) {
                    return true;
                }};
    // This session began two hours ago, within the one-day limit, so the scan starts at its first
    // moment and a single call settles the answer.
    EXPECT_TRUE(Tamper::missedLaunch(now, now.addSecs(-7200), now.addSecs(-86400), early.predicate()));
    EXPECT_EQ(early.asked, std::vector<QDateTime>{now.addSecs(-7200)});
}

TEST(TamperTest, StoppedDuringSessionNeedsADueMomentOnTheScan)
{
    // Lord Howe's clocks jump from 02:00 to 02:30 this morning: the scan counts real seconds.
    const QDateTime session = isoMoment("2026-10-04T01:00:00+10:30");
    const QDateTime now = isoMoment("2026-10-04T03:00:00+11:00");

    struct Case
    {
        const char* name;
        qint64 lastSeenAgo;
        std::function<bool(const QDateTime&)> due;
        std::optional<int> minutes;
    };

    const auto dueFrom = [](const QDateTime& from) {
        return [from](const QDateTime& t) {
            return t >= from;
        };
    };
    // In the first row the scan tries 1201 s and 301 s before now; the second try is the due
    // moment, and 1201 s cut to minutes is 20. The next step would fall after now, so a rule that
    // is true only at now is not found, unlike in missedLaunch. An absence must exceed 1200 s.
    // Last seen one second before the session gives nothing here, as that case belongs to
    // missedLaunch.
    const Case cases[] = {
        {"due 15 minutes after it was last seen", 1201, dueFrom(now.addSecs(-1201 + 900)), 20},
        {"due only at now, off the scan", 1201, [now](const QDateTime& t) { return t == now; }, std::nullopt},
        {"absent exactly 1200 s", 1200, dueFrom(now.addSecs(-1200)), std::nullopt},
        {"last seen when the session began", session.secsTo(now), dueFrom(session), 90},
        {"last seen before the session", session.secsTo(now) + 1, dueFrom(session), std::nullopt},
        {"never due", 3000, [](const QDateTime&) { return false; }, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DueAt dueAt{{}, c.due};
        const std::optional<Anomaly> anomaly =
            Tamper::stoppedDuringSession(now, session, now.addSecs(-c.lastSeenAgo), dueAt.predicate());
        ASSERT_EQ(anomaly.has_value(), c.minutes.has_value());
        if (anomaly) {
            EXPECT_EQ(*anomaly, (Anomaly{now, Anomaly::Kind::stopped, *c.minutes, false}));
        }
    }
    // Without a session start or a last moment seen there is nothing to measure, even if the rule
    // is always true.
    EXPECT_FALSE(
        Tamper::stoppedDuringSession(now, std::nullopt, now.addSecs(-3000), [](auto&) { return true; }));
    EXPECT_FALSE(Tamper::stoppedDuringSession(now, session, std::nullopt, [](auto&) { return true; }));
}

// The kind and the 12 minutes are fixed so that the record tests vary only the date; the expected
// state further down repeats the 12.
Anomaly anomalyAt(const QDateTime& date)
{
    return Anomaly{date, Anomaly::Kind::clockBack, 12, false};
}

// Gathers the flags in recording order, so one comparison checks which anomalies took a pass.
std::vector<bool> passesSpent(const AppState& state)
{
    std::vector<bool> spent;
    for (const Anomaly& anomaly : state.anomalies) {
        spent.push_back(anomaly.usedPass);
    }
    return spent;
}

TEST(TamperTest, RecordSpendsOnePassPerRitualDayAcrossTheShiftedReset)
{
    // Reset 02:00 is skipped on 2026-10-04 and resolves to 02:30 LHDT.
    AppState state;
    const QDateTime first = isoMoment("2026-10-04T01:50:00+10:30");   // ritual day 10-03
    const QDateTime second = isoMoment("2026-10-04T01:59:00+10:30");  // still 10-03
    const QDateTime third = isoMoment("2026-10-04T02:31:00+11:00");   // ritual day 10-04
    for (const QDateTime& date : {first, second, third}) {
        // Each result is fed into the next call, since record returns a new state and the passes
        // already taken must be known to the following one.
        state = Tamper::record(anomalyAt(date), state, 2, 0, lordHoweCalendar(), 5);
    }
    EXPECT_EQ(passesSpent(state), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(state.emergencyUses, (std::vector<QDateTime>{first, third}));

    AppState other = state;
    other.anomalies.clear();
    other.emergencyUses.clear();
    // Gives a field that record has no business with a value of its own, so that losing it would
    // show in the full comparison.
    other.lastUnlockedDay = QStringLiteral("2026-10-03");
    const AppState recorded = Tamper::record(anomalyAt(first), other, 2, 0, lordHoweCalendar(), 5);
    other.anomalies.push_back(Anomaly{first, Anomaly::Kind::clockBack, 12, true});
    other.emergencyUses.push_back(first);
    EXPECT_EQ(recorded, other) << "no other field changes";
}

TEST(TamperTest, RecordClampsTheMonthlyLimit)
{
    struct Case
    {
        int monthlyLimit;
        int earlierUses;
        bool spends;
    };

    // The limit is held between 1 and 31: 0 and -4 still allow one pass, and 40 allows the 31st
    // use but not a 32nd. Within that range it applies as given, so with 5 the fifth use is the
    // last.
    const Case cases[] = {
        {0, 0, true},
        {0, 1, false},
        {-4, 0, true},
        {40, 30, true},
        {40, 31, false},
        {5, 4, true},
        {5, 5, false},
    };
    const QDateTime date = isoMoment("2026-04-20T09:00:00+10:30");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.monthlyLimit << " allowed, " << c.earlierUses << " used");
        AppState state;
        for (int i = 0; i < c.earlierUses; ++i) {
            // Up to 31 uses a minute apart, all around noon on April 1. They count towards the
            // month of the tested date but lie on another ritual day, so the monthly limit alone
            // decides.
            state.emergencyUses.push_back(isoMoment("2026-04-01T12:00:00+11:00").addSecs(i * 60));
        }
        // Uses of the previous month do not count.
        state.emergencyUses.push_back(isoMoment("2026-03-31T12:00:00+11:00"));
        const AppState recorded =
            Tamper::record(anomalyAt(date), state, 5, 0, lordHoweCalendar(), c.monthlyLimit);
        ASSERT_EQ(recorded.anomalies.size(), 1u);
        EXPECT_EQ(recorded.anomalies.back().usedPass, c.spends);
        // A pass taken adds exactly one use; otherwise the list keeps its length.
        EXPECT_EQ(recorded.emergencyUses.size(), state.emergencyUses.size() + (c.spends ? 1 : 0));
    }
}

TEST(TamperTest, RecordKeepsTheLastFiftyAndNeverClaimsAPassItDidNotTake)
{
    AppState state;
    const QDateTime start = isoMoment("2026-05-01T08:00:00+02:00");
    // The index is stored as the minutes and so serves as a serial number. After 60 calls the ten
    // oldest are gone, leaving 10 at the front and 59 at the back.
    for (int i = 0; i < 60; ++i) {
        state = Tamper::record(Anomaly{start.addSecs(i * 86400), Anomaly::Kind::stopped, i, false},
                               state,
                               5,
                               0,
                               parisCalendar(),
                               31);
    }
    ASSERT_EQ(state.anomalies.size(), 50u);
    EXPECT_EQ(state.anomalies.front().minutes, 10);
    EXPECT_EQ(state.anomalies.back().minutes, 59);

    // Passes used up: an anomaly marked as paying is still recorded, but as not paying.
    AppState spent;
    spent.emergencyUses = {start, start, start};
    const AppState recorded =
        Tamper::record(Anomaly{start, Anomaly::Kind::fileEdited, 0, true}, spent, 5, 0, parisCalendar(), 3);
    ASSERT_EQ(recorded.anomalies.size(), 1u);
    EXPECT_FALSE(recorded.anomalies.front().usedPass);
    EXPECT_EQ(recorded.emergencyUses.size(), 3u);
}

}  // namespace
