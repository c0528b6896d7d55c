/*
 * Checks the weekly summary of practice and the marks shown for single days. The summary first
 * fixes seven ritual days ending with the current one, then counts completions, recorded outcomes,
 * passes and night pauses that fall in them and are not later than now. A ritual day starts at the
 * reset hour, so a moment shortly after midnight belongs to the day before, and a running
 * commitment can move that hour. The marks are worked out from a list of days given by the caller.
 */
#include "core/practice/PracticeReviewSummary.h"

#include <gtest/gtest.h>

#include "PracticeBuilders.h"
#include "core/json/Json.h"
#include "core/model/Config.h"

using namespace PracticeBuilders;

namespace {

NightPause pauseAt(const QDateTime& moment)
{
    NightPause pause;
    pause.date = moment;
    return pause;
}

TEST(PracticeReviewSummary, SevenRitualDaysEndingWithToday)
{
    const Calendar calendar(parisZone());
    Config config;
    config.resetHour = 4;
    // 02:00 on the 18th belongs to the ritual day of the 17th: the week runs from the 11th to the 17th.
    const QDateTime now = marchInParis(18, 2);

    // Of these days the 11th and the 15th count, the repeated 15th once; the 10th is before the
    // week and the 18th after it.
    AppState state = done(dayKeys({"2026-03-10", "2026-03-11", "2026-03-15", "2026-03-15", "2026-03-18"}));
    // Two records on the 15th make one day with an outcome. The record of the 16th ends at 03:00
    // on the 18th, an hour after now, so its outcome is not yet known.
    state.history = {
        DayRecord{QStringLiteral("2026-03-15"), marchInParis(15, 7), marchInParis(15, 7, 20), false},
        DayRecord{QStringLiteral("2026-03-15"), marchInParis(15, 9), marchInParis(15, 9, 5), false},
        DayRecord{
            QStringLiteral("2026-03-16"), marchInParis(16, 7), marchInParis(18, 3), false},  // ends after now
        DayRecord{QStringLiteral("2026-03-10"), marchInParis(10, 7), marchInParis(10, 7, 10), false},
    };
    // Two passes remain: 08:00 and 09:00 on the 12th, with the repeated 09:00 counted once. 03:00
    // on the 11th is before the 04:00 reset and so belongs to the 10th, and the last one lies in
    // the future.
    state.emergencyUses = {marchInParis(12, 8),
                           marchInParis(12, 9),
                           marchInParis(12, 9),
                           marchInParis(11, 3),
                           marchInParis(18, 3)};
    const NightPause early = pauseAt(marchInParis(16, 1));  // the ritual day of the 15th
    const NightPause late = pauseAt(marchInParis(17, 23));
    const NightPause outside = pauseAt(marchInParis(11, 1));  // the ritual day of the 10th
    const NightPause future = pauseAt(marchInParis(18, 3));
    state.nightPauses = {early, outside, late, future};

    PracticeReviewSummary expected;
    expected.days = dayKeys(
        {"2026-03-11", "2026-03-12", "2026-03-13", "2026-03-14", "2026-03-15", "2026-03-16", "2026-03-17"});
    expected.completedMorningDays = 2;
    expected.morningDaysWithRecordedOutcome = 1;
    expected.emergencyPasses = 2;
    // Newest first, whatever the order in which the pauses were stored.
    expected.recentNightPauses = {late, early};
    EXPECT_EQ(PracticeReviewSummary::make(state, config, std::nullopt, now, calendar), expected);

    // A running commitment resetting at 01:00 makes 02:00 on the 18th part of the 18th.
    Engagement engagement;
    engagement.until = marchInParis(31, 0);
    engagement.resetHour = 1;
    EXPECT_EQ(PracticeReviewSummary::make(state, config, engagement, now, calendar).days.back(),
              QStringLiteral("2026-03-18"));
}

TEST(PracticeReviewSummary, FolderMarks)
{
    const QStringList days = dayKeys({"2026-03-15", "2026-03-16", "2026-03-17"});
    Program ritual;
    Program block;
    block.kind = QLatin1String(Program::kindBlock);

    AppState state = done(dayKeys({"2026-03-16", "2026-03-01"}));
    // The last key comes from a different program, so a completion on the 16th must not show up
    // for the ritual.
    state.programsDone = {ritual.doneKey(QStringLiteral("2026-03-15")),
                          ritual.doneKey(QStringLiteral("2026-03-17")),
                          block.doneKey(QStringLiteral("2026-03-16")),
                          Program().doneKey(QStringLiteral("2026-03-16"))};
    state.programPasses = {ritual.doneKey(QStringLiteral("2026-03-17"))};

    using Marks = std::vector<std::optional<bool>>;
    // With no program given, the marks are those of the morning ritual. A day without completion
    // is left empty, not marked false.
    EXPECT_EQ(PracticeReviewSummary::completionMarks(std::nullopt, days, state),
              (Marks{std::nullopt, true, std::nullopt}));
    // The 17th is done but also listed as passed, and a pass does not earn a mark.
    EXPECT_EQ(PracticeReviewSummary::completionMarks(ritual, days, state),
              (Marks{true, std::nullopt, std::nullopt}));
    // A block gets no marks, even with a done key for the 16th.
    EXPECT_EQ(PracticeReviewSummary::completionMarks(block, days, state),
              (Marks{std::nullopt, std::nullopt, std::nullopt}));
    EXPECT_EQ(PracticeReviewSummary::completedDays(ritual, days, state),
              (std::set<QString>{QStringLiteral("2026-03-15")}));
    // The repeated 16th counts once and the 2nd was not completed, which leaves the 16th and the
    // 1st. No history is needed: a completed day is an outcome in itself.
    EXPECT_EQ(PracticeReviewSummary::recordedMorningDays(
                  state, dayKeys({"2026-03-16", "2026-03-16", "2026-03-01", "2026-03-02"})),
              2);
}

}  // namespace
