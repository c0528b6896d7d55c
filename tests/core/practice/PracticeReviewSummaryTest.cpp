#include "core/practice/PracticeReviewSummary.h"

#include <gtest/gtest.h>

#include "PracticeBuilders.h"
#include "core/json/Json.h"
#include "core/model/Config.h"

using namespace PracticeBuilders;

namespace {

const QTimeZone paris("Europe/Paris");

QDateTime at(int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2026, 3, day), QTime(hour, minute), paris);
}

NightPause pauseAt(const QDateTime& moment)
{
    NightPause pause;
    pause.date = moment;
    return pause;
}

TEST(PracticeReviewSummary, SevenRitualDaysEndingWithToday)
{
    const Calendar calendar(paris);
    Config config;
    config.resetHour = 4;
    // 02:00 on the 18th belongs to the ritual day of the 17th: the week runs from the 11th to the 17th.
    const QDateTime now = at(18, 2);

    AppState state = done(keys({"2026-03-10", "2026-03-11", "2026-03-15", "2026-03-15", "2026-03-18"}));
    state.history = {
        DayRecord{QStringLiteral("2026-03-15"), at(15, 7), at(15, 7, 20), false},
        DayRecord{QStringLiteral("2026-03-15"), at(15, 9), at(15, 9, 5), false},
        DayRecord{QStringLiteral("2026-03-16"), at(16, 7), at(18, 3), false},  // ends after now
        DayRecord{QStringLiteral("2026-03-10"), at(10, 7), at(10, 7, 10), false},
    };
    state.emergencyUses = {at(12, 8), at(12, 9), at(12, 9), at(11, 3), at(18, 3)};
    const NightPause early = pauseAt(at(16, 1));  // the ritual day of the 15th
    const NightPause late = pauseAt(at(17, 23));
    const NightPause outside = pauseAt(at(11, 1));  // the ritual day of the 10th
    const NightPause future = pauseAt(at(18, 3));
    state.nightPauses = {early, outside, late, future};

    PracticeReviewSummary expected;
    expected.days = keys(
        {"2026-03-11", "2026-03-12", "2026-03-13", "2026-03-14", "2026-03-15", "2026-03-16", "2026-03-17"});
    expected.completedMorningDays = 2;
    expected.morningDaysWithRecordedOutcome = 1;
    expected.emergencyPasses = 2;
    expected.recentNightPauses = {late, early};
    EXPECT_EQ(PracticeReviewSummary::make(state, config, std::nullopt, now, calendar), expected);

    // A running commitment resetting at 01:00 makes 02:00 on the 18th part of the 18th.
    Engagement engagement;
    engagement.until = at(31, 0);
    engagement.resetHour = 1;
    EXPECT_EQ(PracticeReviewSummary::make(state, config, engagement, now, calendar).days.back(),
              QStringLiteral("2026-03-18"));
}

TEST(PracticeReviewSummary, FolderMarks)
{
    const QStringList days = keys({"2026-03-15", "2026-03-16", "2026-03-17"});
    Program ritual;
    Program block;
    block.kind = QLatin1String(Program::kindBlock);

    AppState state = done(keys({"2026-03-16", "2026-03-01"}));
    state.programsDone = {ritual.doneKey(QStringLiteral("2026-03-15")),
                          ritual.doneKey(QStringLiteral("2026-03-17")),
                          block.doneKey(QStringLiteral("2026-03-16")),
                          Program().doneKey(QStringLiteral("2026-03-16"))};
    state.programPasses = {ritual.doneKey(QStringLiteral("2026-03-17"))};

    using Marks = std::vector<std::optional<bool>>;
    EXPECT_EQ(PracticeReviewSummary::completionMarks(std::nullopt, days, state),
              (Marks{std::nullopt, true, std::nullopt}));
    EXPECT_EQ(PracticeReviewSummary::completionMarks(ritual, days, state),
              (Marks{true, std::nullopt, std::nullopt}));
    EXPECT_EQ(PracticeReviewSummary::completionMarks(block, days, state),
              (Marks{std::nullopt, std::nullopt, std::nullopt}));
    EXPECT_EQ(PracticeReviewSummary::completedDays(ritual, days, state),
              (std::set<QString>{QStringLiteral("2026-03-15")}));
    EXPECT_EQ(PracticeReviewSummary::recordedMorningDays(
                  state, keys({"2026-03-16", "2026-03-16", "2026-03-01", "2026-03-02"})),
              2);
}

}  // namespace
