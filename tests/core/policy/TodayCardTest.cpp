#include "core/policy/TodayCard.h"

#include <gtest/gtest.h>

#include "MorningFixtures.h"

using namespace MorningFixtures;

namespace {

TEST(TodayCardTest, MinutesLeftAndTheirText)
{
    const QDateTime now = isoMoment("2026-03-28T08:00:00+01:00");
    const std::pair<qint64, const char*> cases[] = {
        {59 * 60, "59 min"},
        {59 * 60 + 59, "59 min"},
        {125 * 60, "2 h 5 min"},
        {120 * 60, "2 h 0 min"},
        {30, "0 min"},
        {-600, "0 min"},
    };
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(TodayCard::remainingText(TodayCard::minutesLeft(now, now.addSecs(seconds))),
                  QString::fromUtf8(text))
            << seconds;
    }
    // Across the clock change the real time counts: 07:40 to 06:30 the next morning is 21 h 50 min.
    EXPECT_EQ(TodayCard::minutesLeft(isoMoment("2026-03-28T07:40:00+01:00"),
                                     isoMoment("2026-03-29T06:30:00+02:00")),
              21 * 60 + 50);
}

TEST(TodayCardTest, NextLockIsTheNextShowingElseTheNextResetOfTheScheduleInForce)
{
    Config config = morningRitual(6, 30);
    AppState state;
    state.lastUnlockedDay = QStringLiteral("2026-03-28");
    EXPECT_EQ(TodayCard::nextLock(
                  isoMoment("2026-03-28T07:40:00+01:00"), config, state, std::nullopt, parisCalendar()),
              isoMoment("2026-03-29T06:30:00+02:00"));

    // Switched off: nothing shows, so the card counts to the next reset time of the settings.
    config.enabled = false;
    EXPECT_EQ(TodayCard::nextLock(
                  isoMoment("2026-03-28T07:40:00+01:00"), config, state, std::nullopt, parisCalendar()),
              isoMoment("2026-03-29T06:30:00+02:00"));
    // A running commitment gives its own time even then.
    const Engagement running = commitmentUntil("2026-04-30T00:00:00Z", 5, 0, {1, 2, 3, 4, 5, 6, 7});
    config.emergencyCodeHash.clear();
    EXPECT_EQ(
        TodayCard::nextLock(isoMoment("2026-03-28T07:40:00+01:00"), config, state, running, parisCalendar()),
        isoMoment("2026-03-29T05:00:00+02:00"));
}

TEST(TodayCardTest, TheUnlockStartAndTheShareOfTheUnlockedWindow)
{
    const Config config = morningRitual(6, 30);
    const QDateTime now = isoMoment("2026-03-28T12:00:00+01:00");
    AppState state;
    // No unlock known: today's reset time.
    EXPECT_EQ(TodayCard::unlockStart(now, config, state, QStringLiteral("2026-03-28"), parisCalendar()),
              isoMoment("2026-03-28T06:30:00+01:00"));
    DayRecord record;
    record.day = QStringLiteral("2026-03-28");
    record.unlockedAt = isoMoment("2026-03-28T07:10:00+01:00");
    state.history = {record};
    EXPECT_EQ(TodayCard::unlockStart(now, config, state, QStringLiteral("2026-03-28"), parisCalendar()),
              record.unlockedAt);
    state.unlockedAt = isoMoment("2026-03-28T07:40:00+01:00");
    EXPECT_EQ(TodayCard::unlockStart(now, config, state, QStringLiteral("2026-03-28"), parisCalendar()),
              *state.unlockedAt);
    // A reset time that cannot be formed: now.
    Config broken = config;
    broken.resetHour = 31;
    EXPECT_EQ(TodayCard::unlockStart(now, broken, AppState(), QStringLiteral("2026-03-28"), parisCalendar()),
              now);

    const QDateTime start = isoMoment("2026-03-28T07:40:00+01:00");
    const QDateTime next = isoMoment("2026-03-29T06:30:00+02:00");
    EXPECT_DOUBLE_EQ(TodayCard::unlockedShare(start, start, next), 0.0);
    EXPECT_NEAR(TodayCard::unlockedShare(start.addSecs(655 * 60), start, next), 0.5, 1e-9);
    EXPECT_DOUBLE_EQ(TodayCard::unlockedShare(next.addSecs(60), start, next), 1.0);
    // An unlock start after now starts the window now; an empty window is full.
    EXPECT_DOUBLE_EQ(TodayCard::unlockedShare(start, start.addSecs(600), next), 0.0);
    EXPECT_DOUBLE_EQ(TodayCard::unlockedShare(start, start, start), 1.0);
}

}  // namespace
