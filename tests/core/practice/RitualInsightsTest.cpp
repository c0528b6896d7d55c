/*
 * Pins down the rules that turn stored practice days into advice: which steps count as often
 * skipped, how a step is halved, how long a ritual typically takes, and from such signals the page
 * and sentence shown during the first week. The larger tests run a table of cases through the same
 * calls, and SCOPED_TRACE names the failing row. Two limits link the groups: a median needs three
 * usable records, and a ritual is too long from twice its plan plus two minutes. The lock notice
 * and the engagement durations stand apart and are checked at midnight, at month end and across a
 * clock change.
 */
#include "core/practice/RitualInsights.h"

#include <gtest/gtest.h>

#include "PracticeBuilders.h"
#include "core/model/Config.h"
#include "core/practice/EngagementDuration.h"
#include "core/practice/FirstWeek.h"
#include "core/practice/LockNotice.h"
#include "support/TestTimes.h"

using namespace PracticeBuilders;

namespace {

TEST(RitualInsights, OftenSkippedLooksAtTheLastCompletedDaysOnly)
{
    // The four steps differ in how many of the four days they were done: all, two, three and none.
    // The names say which, the kinds play no part.
    const Step always = practiceStep(StepKind::timer);
    const Step half = practiceStep(StepKind::write);
    const Step most = practiceStep(StepKind::signal);
    const Step never = practiceStep(StepKind::shortcut);
    const QStringList four = dayKeys({"2026-03-04", "2026-03-01", "2026-03-03", "2026-03-02"});

    // Three completed days are too few to tell anything.
    const AppState three = done(dayKeys({"2026-03-01", "2026-03-02", "2026-03-03"}), {{&never, {}}});
    EXPECT_TRUE(RitualInsights::oftenSkipped({never}, three, 14).empty());

    // The step `never` has no entry at all here, which must count as missed every day and not as
    // unknown. The days are listed out of order on purpose, since callers need not sort them.
    const AppState state = done(four,
                                {{&always, four},
                                 {&half, dayKeys({"2026-03-01", "2026-03-02"})},
                                 {&most, dayKeys({"2026-03-01", "2026-03-02", "2026-03-03"})}});
    const std::vector<RitualInsights::Skipped> skipped =
        RitualInsights::oftenSkipped({never, always, half, most}, state, 14);
    // Missing half of the days is enough: `half` missed 2 of 4 and is reported, while `most`
    // missed 1 of 4 and `always` none, so both stay out. Each result holds the step, its misses
    // and the number of days looked at.
    ASSERT_EQ(skipped.size(), 2u);
    EXPECT_EQ(skipped[0], (RitualInsights::Skipped{never, 4, 4}));
    EXPECT_EQ(skipped[1], (RitualInsights::Skipped{half, 2, 4}));

    // Only the last n completed days in date order count: done on the three oldest of five, the step was
    // missed on two of the last four but only on two of all five.
    const AppState longer =
        done(dayKeys({"2026-03-05", "2026-03-01", "2026-03-02", "2026-03-03", "2026-03-04"}),
             {{&half, dayKeys({"2026-03-01", "2026-03-02", "2026-03-03"})}});
    // With n = 4 the days are 2 to 5 March and the misses 2 of 4, which reaches one half. With n =
    // 5 the misses are 2 of 5, which does not.
    EXPECT_EQ(RitualInsights::oftenSkipped({half}, longer, 4).size(), 1u);
    EXPECT_TRUE(RitualInsights::oftenSkipped({half}, longer, 5).empty());
}

TEST(RitualInsights, ShortenedHalvesWhatCanBeHalved)
{
    struct Case
    {
        StepKind kind;
        int minutes;
        int minWords;
        std::optional<int> shorter;  // minWords for writing, minutes otherwise
    };

    // Halving is whole-number division. Writing has a floor of 10 words: 45 gives 22, 21 gives 10,
    // 11 would give 5 and is raised to 10, and 10 itself cannot get shorter. Timed kinds need at
    // least one minute left, so 9 gives 4, 2 gives 1, and 1 gives nothing. A checklist or a signal
    // has nothing to halve, even with 9 minutes set.
    const Case cases[] = {
        {StepKind::write, 5, 10, std::nullopt},
        {StepKind::write, 5, 11, 10},
        {StepKind::write, 5, 15, 10},
        {StepKind::write, 5, 20, 10},
        {StepKind::write, 5, 21, 10},
        {StepKind::write, 5, 40, 20},
        {StepKind::write, 5, 45, 22},
        {StepKind::timer, 1, 30, std::nullopt},
        {StepKind::timer, 5, 30, 2},
        {StepKind::openApp, 2, 30, 1},
        {StepKind::openURL, 9, 30, 4},
        {StepKind::checklist, 9, 30, std::nullopt},
        {StepKind::signal, 9, 30, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(StepKinds::id(c.kind).toStdString() + " " + std::to_string(c.minutes) + "/"
                     + std::to_string(c.minWords));
        const Step original = practiceStep(c.kind, c.minutes, c.minWords);
        const std::optional<Step> shorter = RitualInsights::shortened(original);
        // This must stop the test on a mismatch, because both optionals are read below once
        // `shorter` is known to hold a value.
        ASSERT_EQ(shorter.has_value(), c.shorter.has_value());
        if (!shorter) {
            continue;
        }
        // The expectation is a copy of the original with one field changed, so the comparison also
        // fails if shortening alters anything else that Step compares.
        Step expected = original;
        (c.kind == StepKind::write ? expected.minWords : expected.minutes) = *c.shorter;
        EXPECT_EQ(*shorter, expected);
    }
}

TEST(RitualInsights, TypicalMinutesIsTheRoundedUpperMedianOfTheLastRituals)
{
    struct Case
    {
        const char* name;
        std::vector<DayRecord> records;
        int count;
        std::optional<int> expected;
    };

    // Records are filtered first, then the middle is taken at index size / 2: 5, 7, 9, 30 gives 9.
    // Dropping 0, 240 and the emergency leaves two records, below the three needed, hence no
    // value. In the "last count" row the three kept are 2, 2 and 3, giving 2; had the emergency
    // used up a place, two would remain and there would be no result.
    const Case cases[] = {
        {"upper of the two middle values",
         {lasting("2026-03-01", 5),
          lasting("2026-03-02", 7),
          lasting("2026-03-03", 9),
          lasting("2026-03-04", 30)},
         14,
         9},
        {"zero, 240 and emergencies are left out",
         {lasting("2026-03-01", 0),
          lasting("2026-03-02", 240),
          lasting("2026-03-03", 3, true),
          lasting("2026-03-04", 4),
          lasting("2026-03-05", 6)},
         14,
         std::nullopt},
        {"half a minute rounds away from zero",
         {lasting("a", 6.5), lasting("b", 6.5), lasting("c", 6.5)},
         14,
         7},
        {"a few seconds count as one minute",
         {lasting("a", 0.2), lasting("b", 0.2), lasting("c", 0.2)},
         14,
         1},
        {"only the last count non-emergency records",
         {lasting("a", 100), lasting("b", 2), lasting("c", 50, true), lasting("d", 2), lasting("e", 3)},
         3,
         2},
        {"a negative count keeps nothing",
         {lasting("a", 2), lasting("b", 2), lasting("c", 3)},
         -1,
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RitualInsights::typicalMinutes(c.records, c.count), c.expected);
    }
}

TEST(FirstWeek, DayCountsCalendarDaysInTheHomeZone)
{
    // The zone matters because a day starts at midnight in Paris, not 24 hours after the launch.
    const Calendar calendar(parisZone());
    // Launching ten minutes before midnight separates calendar days from elapsed time: 15 minutes
    // later, at 00:05, it is already day 2.
    const QDateTime lateFirstLaunch(QDate(2026, 3, 1), QTime(23, 50), parisZone());

    struct Case
    {
        QDateTime now;
        std::optional<int> day;
    };

    // Days run from 1 to 7. The first minute of 8 March is past the week, and a clock set before
    // the launch gives no day instead of zero or a negative number.
    const Case cases[] = {
        {QDateTime(QDate(2026, 3, 1), QTime(23, 59), parisZone()), 1},
        {QDateTime(QDate(2026, 3, 2), QTime(0, 5), parisZone()), 2},
        {QDateTime(QDate(2026, 3, 7), QTime(23, 0), parisZone()), 7},
        {QDateTime(QDate(2026, 3, 8), QTime(0, 0), parisZone()), std::nullopt},
        {QDateTime(QDate(2026, 2, 28), QTime(12, 0), parisZone()), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(FirstWeek::day(lateFirstLaunch, c.now, calendar), c.day);
    }
    // Without a recorded first launch there is nothing to count from.
    EXPECT_EQ(FirstWeek::day(std::nullopt, lateFirstLaunch, calendar), std::nullopt);
}

TEST(FirstWeek, DestinationAndTipFollowTheFirstSignalThatApplies)
{
    const Calendar calendar(parisZone());
    const QDateTime now(QDate(2026, 3, 20), QTime(9, 0), parisZone());

    Config config;
    Step timer = practiceStep(StepKind::timer, 5);
    // An empty title makes the tip fall back to the name of the step's kind, which the
    // skipped-step case expects as « Minuteur ».
    timer.title.clear();
    config.steps = {timer};  // planned: 5 minutes, so 12 is too long and 11 is not

    const auto lengths = [](double minutes) {
        return std::vector<DayRecord>{
            lasting("2026-03-01", minutes), lasting("2026-03-02", minutes), lasting("2026-03-03", minutes)};
    };
    const QStringList days = dayKeys({"2026-03-16", "2026-03-17", "2026-03-18", "2026-03-19"});

    // The baseline gives no signal: the step was done on all four days, and 11 minutes is just
    // under the limit of 2 × 5 + 2 = 12. The states copied from it each change one thing, so a
    // different page can be put down to that change.
    AppState calm = done(days, {{&timer, days}});
    calm.history = lengths(11);
    AppState tooLong = calm;
    tooLong.history = lengths(12);
    // The days are completed but no step is recorded on them, so the timer is missed on 4 of 4.
    AppState skipping = done(days);
    AppState passes = calm;
    passes.emergencyUses = {QDateTime(QDate(2026, 3, 2), QTime(8, 0), parisZone()),
                            QDateTime(QDate(2026, 3, 5), QTime(8, 0), parisZone())};
    AppState lastMonthPasses = calm;
    // One use falls in February and one in March. With `now` in March a single use counts, and two
    // are needed.
    lastMonthPasses.emergencyUses = {QDateTime(QDate(2026, 2, 2), QTime(8, 0), parisZone()),
                                     QDateTime(QDate(2026, 3, 5), QTime(8, 0), parisZone())};

    struct Case
    {
        const char* name;
        // The rows refer to the states above instead of copying them, so those locals must outlive
        // the table.
        const AppState& state;
        bool engaged;
        Page page;
        QString tip;
    };

    // The rows follow the order of precedence: commitment, length, skipped step, emergency passes,
    // then the day's sentence. The first two share one state and differ in `engaged` alone, which
    // shows that a commitment outranks a ritual that is too long.
    const Case cases[] = {
        {"commitment first",
         tooLong,
         true,
         Page::engagement,
         QStringLiteral(
             "Ton engagement garde les règles signées. Consulte son récapitulatif pour connaître les "
             "pauses et les secours disponibles ; tu pourras alléger ton zelmar après sa fin.")},
        {"twice the plan plus two",
         tooLong,
         false,
         Page::stats,
         QStringLiteral(
             "Ton zelmar prend 12 min au lieu des 5 prévues. Cette semaine, garde l'étape qui compte le "
             "plus et retire les autres.")},
        {"a skipped step by its kind when untitled",
         skipping,
         false,
         Page::stats,
         QStringLiteral("« Minuteur » est souvent passée. Raccourcis-la dans Statistiques › Pour ajuster, ou "
                        "remplace-la.")},
        {"two passes this month",
         passes,
         false,
         Page::schedule,
         QStringLiteral(
             "Déjà plusieurs passages de secours : une heure un peu plus tard ou un zelmar plus court "
             "t'aideront à tenir.")},
        {"a pass last month does not count",
         lastMonthPasses,
         false,
         Page::ritual,
         QStringLiteral(
             "Troisième jour, souvent le plus dur. Une étape faite vaut mieux qu'un zelmar sauté.")},
        {"nothing to say: the day's sentence",
         calm,
         false,
         Page::ritual,
         QStringLiteral(
             "Troisième jour, souvent le plus dur. Une étape faite vaut mieux qu'un zelmar sauté.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Page and sentence are asked for with the same inputs, so that the tip never speaks of
        // something other than the page it leads to. Day 3 matters just for the rows that fall
        // through to the day's sentence.
        EXPECT_EQ(FirstWeek::destination(config, c.state, now, c.engaged, calendar), c.page);
        EXPECT_EQ(FirstWeek::tip(3, config, c.state, now, c.engaged, calendar), c.tip);
    }
    const QString week = QStringLiteral(
        "Une semaine ! Si tu veux aider Zelmar, envoie ton bilan anonyme depuis Statistiques.");
    // Day 9 gets the sentence of day 7, so a day past the week still has a text.
    EXPECT_EQ(FirstWeek::tip(7, config, calm, now, false, calendar), week);
    EXPECT_EQ(FirstWeek::tip(9, config, calm, now, false, calendar), week);
}

TEST(LockNotice, ComesFiveMinutesBeforeTheLock)
{
    // The flag tells that the notice falls on the day before the lock: 00:03 minus five minutes is
    // 23:58 of the previous evening. At 00:05 the result is exactly midnight, which still belongs
    // to the same day.
    EXPECT_EQ(LockNotice::time(0, 3), (LockNotice::Time{23, 58, true}));
    EXPECT_EQ(LockNotice::time(0, 5), (LockNotice::Time{0, 0, false}));
    EXPECT_EQ(LockNotice::time(7, 30), (LockNotice::Time{7, 25, false}));
    EXPECT_EQ(LockNotice::time(8, 2), (LockNotice::Time{7, 57, false}));
}

TEST(LockNotice, SummaryNamesTheStepsAndTheLength)
{
    Step timer = practiceStep(StepKind::timer, 10);
    timer.title = QStringLiteral("Respirer");
    Step writing = practiceStep(StepKind::write, 5, 20);
    writing.title.clear();
    // The total is 10 + 1: the writing step adds one minute for its 20 words, and its own 5
    // minutes are not used, or the sum would be 15. The untitled step appears under its kind's
    // label.
    EXPECT_EQ(LockNotice::summary({timer, writing}),
              QStringLiteral("Respirer · ") + StepKinds::label(StepKind::write)
                  + QStringLiteral(" (≈ 11 min)"));
}

TEST(EngagementDuration, CatalogueAndEnds)
{
    const std::vector<EngagementDuration> all = EngagementDuration::all();
    QStringList ids;
    for (const EngagementDuration& duration : all) {
        ids.append(duration.id);
    }
    // The order is part of the expectation, from the shortest duration to the longest.
    EXPECT_EQ(ids, dayKeys({"24h", "3j", "1s", "2s", "1m", "3m", "6m", "1a"}));
    EXPECT_EQ(all.front().label, QStringLiteral("24 heures"));
    EXPECT_EQ(all.back().label, QStringLiteral("1 an"));

    const Calendar calendar(parisZone());
    // Searches the one vector held above, since begin and end must belong to the same container.
    // The result is dereferenced unchecked, so the id has to be in the catalogue.
    const auto byId = [&all](const char* id) {
        return *std::find_if(
            all.begin(), all.end(), [id](const EngagementDuration& d) { return d.id == QLatin1String(id); });
    };

    struct Case
    {
        const char* id;
        QDateTime start;
        QDateTime end;
    };

    // Months and years stop at the last day the target month has: 31 January plus a month is 28
    // February, and 29 February 2028 plus a year is 28 February 2029. The time of day is kept to
    // the second.
    const Case cases[] = {
        {"1m",
         QDateTime(QDate(2026, 1, 31), QTime(9, 15, 30), parisZone()),
         QDateTime(QDate(2026, 2, 28), QTime(9, 15, 30), parisZone())},
        // Across the spring clock change: 24 elapsed hours, but 3 days keep the wall time.
        {"24h",
         QDateTime(QDate(2026, 3, 28), QTime(12, 0), parisZone()),
         QDateTime(QDate(2026, 3, 29), QTime(13, 0), parisZone())},
        {"3j",
         QDateTime(QDate(2026, 3, 28), QTime(12, 0), parisZone()),
         QDateTime(QDate(2026, 3, 31), QTime(12, 0), parisZone())},
        {"1a",
         QDateTime(QDate(2028, 2, 29), QTime(8, 0), parisZone()),
         QDateTime(QDate(2029, 2, 28), QTime(8, 0), parisZone())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const std::optional<QDateTime> end = byId(c.id).end(c.start, calendar);
        ASSERT_TRUE(end.has_value());
        EXPECT_EQ(*end, c.end);
    }
    // An invalid start gives no end, so callers have to check the optional.
    EXPECT_FALSE(byId("1m").end(QDateTime(), calendar).has_value());
}

}  // namespace
