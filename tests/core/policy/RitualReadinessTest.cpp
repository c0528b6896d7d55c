/*
 * Checks how settings, progress, a commitment, unsaved writes and the login agent are turned into
 * six readiness checks, two summaries and the next morning. The table starts each case from inputs
 * that are fully ready and changes what the case is about, so a failing check points at its cause.
 * The later tests cover the next morning across a clock change and a long pause, and then the list
 * of checks as it is ordered for display, with the page that puts the steps or days right.
 */
#include "core/policy/RitualReadiness.h"

#include <array>
#include <functional>

#include <gtest/gtest.h>

#include "MorningFixtures.h"

namespace {

using namespace MorningFixtures;

// Defaults describe a ritual that is ready except for the test run: a caller must set
// state.trialPassed itself before expecting a ready result.
struct ReadinessInputs
{
    Config config = morningRitual(7, 0);
    AppState state;
    std::optional<Engagement> engagement;
    bool pendingWrites = false;
    // Three answers are possible: loaded, not loaded, and not known when the optional is empty.
    std::optional<bool> loginAgentLoaded = true;
};

TEST(RitualReadinessTest, EachCheckAndTheTwoSummaries)
{
    // A step that opens a terminal does not make a ritual valid on its own, although the step is
    // enabled and names its application.
    Step terminal = Step::make(StepKind::openApp);
    terminal.bundleID = QStringLiteral("org.gnome.Terminal");
    terminal.appName = QStringLiteral("Terminal");

    struct Case
    {
        const char* name;
        std::function<void(ReadinessInputs&)> change;
        // ritual, schedule, code, trial, saved, active; then the two summaries.
        std::array<bool, 6> checks;
        // True when the first five checks hold; the last one, active, has no part in it, so a
        // ritual that is prepared but switched off still counts as complete.
        bool preparationComplete;
        // Needs the complete preparation, an active ritual, a login agent known to be loaded and a
        // next morning. An unknown agent counts against it just like one that is not loaded.
        bool ready;
    };

    const Case cases[] = {
        {"everything ready", [](ReadinessInputs&) {}, {true, true, true, true, true, true}, true, true},
        {"only a terminal step enabled",
         [terminal](ReadinessInputs& s) {
             // The fixture's own step is switched off, which leaves the terminal step as the only
             // enabled one.
             s.config.steps.front().enabled = false;
             s.config.steps.push_back(terminal);
         },
         {false, true, true, true, true, true},
         false,
         false},
        {"no enabled step",
         [](ReadinessInputs& s) { s.config.steps.front().enabled = false; },
         {false, true, true, true, true, true},
         false,
         false},
        {"weekday 0",
         [](ReadinessInputs& s) {
             // Valid weekdays are 1 to 7. One number outside that range fails the schedule even
             // though Monday, 2, is also in the set.
             s.config.activeWeekdays = {0, 2};
         },
         {true, false, true, true, true, true},
         false,
         false},
        {"weekday 8",
         [](ReadinessInputs& s) {
             // The same rule at the upper end: 8 is refused and not wrapped round to Sunday.
             s.config.activeWeekdays = {2, 8};
         },
         {true, false, true, true, true, true},
         false,
         false},
        {"no code",
         [](ReadinessInputs& s) { s.config.emergencyCodeHash.clear(); },
         {true, true, false, true, true, true},
         false,
         false},
        {"no test run",
         [](ReadinessInputs& s) { s.state.trialPassed = false; },
         {true, true, true, false, true, true},
         false,
         false},
        {"a write still owed",
         [](ReadinessInputs& s) { s.pendingWrites = true; },
         {true, true, true, true, false, true},
         false,
         false},
        {"switched off",
         [](ReadinessInputs& s) { s.config.enabled = false; },
         {true, true, true, true, true, false},
         true,
         false},
        {"switched off during a commitment",
         [](ReadinessInputs& s) {
             // The commitment runs until 30 April, after the tested moment of 28 March, and keeps
             // the ritual active although its own switch is off.
             s.config.enabled = false;
             s.engagement = commitmentUntil("2026-04-30T12:00:00+02:00", 6, 0, {1, 2, 3, 4, 5, 6, 7});
         },
         {true, true, true, true, true, true},
         true,
         true},
        {"switched off after a commitment",
         [](ReadinessInputs& s) {
             // This commitment ended on 20 March, eight days before the tested moment, so the
             // switch counts again and the ritual is not active.
             s.config.enabled = false;
             s.engagement = commitmentUntil("2026-03-20T12:00:00+01:00", 6, 0, {1, 2, 3, 4, 5, 6, 7});
         },
         {true, true, true, true, true, false},
         true,
         false},
        {"login agent not known",
         [](ReadinessInputs& s) { s.loginAgentLoaded = std::nullopt; },
         {true, true, true, true, true, true},
         true,
         false},
        {"login agent not loaded",
         [](ReadinessInputs& s) { s.loginAgentLoaded = false; },
         {true, true, true, true, true, true},
         true,
         false},
    };
    const QDateTime now = isoMoment("2026-03-28T09:00:00+01:00");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReadinessInputs inputs;
        // Set before the case's change runs, because "no test run" has to be able to clear it
        // again.
        inputs.state.trialPassed = true;
        c.change(inputs);
        const RitualReadiness readiness = RitualReadiness::make(now,
                                                                inputs.config,
                                                                inputs.state,
                                                                inputs.engagement,
                                                                inputs.pendingWrites,
                                                                inputs.loginAgentLoaded,
                                                                parisCalendar());
        // The order must match the one written above Case::checks, since the two arrays are
        // compared position by position.
        const std::array<bool, 6> checks{readiness.ritualValid,
                                         readiness.scheduleValid,
                                         readiness.emergencyReady,
                                         readiness.trialPassed,
                                         readiness.writesSaved,
                                         readiness.active};
        EXPECT_EQ(checks, c.checks);
        // The agent's answer is handed on as it came, so an unknown one stays empty and does not
        // turn into false.
        EXPECT_EQ(readiness.loginAgentLoaded, inputs.loginAgentLoaded);
        EXPECT_EQ(readiness.preparationComplete(), c.preparationComplete);
        EXPECT_EQ(readiness.readyFromKnownChecks(), c.ready);
    }
}

TEST(RitualReadinessTest, NextMorningIsTheScheduledShowing)
{
    ReadinessInputs inputs;
    inputs.state.trialPassed = true;
    // Today's morning is already unlocked, so the search has to move on to 29 March.
    inputs.state.lastUnlockedDay = QStringLiteral("2026-03-28");
    const RitualReadiness readiness = RitualReadiness::make(isoMoment("2026-03-28T09:00:00+01:00"),
                                                            inputs.config,
                                                            inputs.state,
                                                            std::nullopt,
                                                            false,
                                                            true,
                                                            parisCalendar());
    // Clocks in Paris go forward in that night. The reset stays at 07:00 local time, now at
    // +02:00, which is 21 hours after the tested moment and not 22.
    EXPECT_EQ(readiness.nextMorning, std::optional(isoMoment("2026-03-29T07:00:00+02:00")));
    EXPECT_TRUE(readiness.readyFromKnownChecks());

    // Every check but the next morning: a ritual with no day left in the year is not ready.
    inputs.config.pauses = {Pause::make(
        QStringLiteral("2026-03-29"), QStringLiteral("2027-12-31"), isoMoment("2026-01-01T00:00:00Z"))};
    // The pause starts tomorrow and lasts beyond the end of the next year, and today is already
    // unlocked, so no morning is left to find. The preparation stays complete, because a pause
    // breaks none of its checks; only the readiness falls.
    const RitualReadiness paused = RitualReadiness::make(isoMoment("2026-03-28T09:00:00+01:00"),
                                                         inputs.config,
                                                         inputs.state,
                                                         std::nullopt,
                                                         false,
                                                         true,
                                                         parisCalendar());
    EXPECT_EQ(paused.nextMorning, std::nullopt);
    EXPECT_TRUE(paused.preparationComplete());
    EXPECT_FALSE(paused.readyFromKnownChecks());
}

}  // namespace

namespace {

TEST(RitualReadinessTest, ChecksInTheirOrderAndWhereTheStepsAreSetRight)
{
    using Check = RitualReadiness::Check;
    // Filled in by hand, without make. The trial and active fields are left alone and are expected
    // to start as false.
    RitualReadiness readiness;
    readiness.ritualValid = true;
    readiness.scheduleValid = false;
    readiness.emergencyReady = true;
    readiness.writesSaved = true;
    // Six flags become five entries: steps and days share one, which is false as soon as either
    // flag is. The order is part of the contract, as the vectors are compared whole.
    const std::vector<RitualReadiness::CheckState> expected{
        {Check::stepsAndDays, false},
        {Check::trial, false},
        {Check::code, true},
        {Check::localSaves, true},
        {Check::activation, false},
    };
    EXPECT_EQ(readiness.checks(), expected);
    // Valid steps but no day: the schedule; a step that lacks something: the ritual, whatever the days.
    EXPECT_EQ(readiness.stepsAndDaysPage(), Page::schedule);
    // With the flags swapped the shared entry stays false, and only the page tells which half is
    // at fault.
    readiness.ritualValid = false;
    readiness.scheduleValid = true;
    EXPECT_EQ(readiness.stepsAndDaysPage(), Page::ritual);
    EXPECT_EQ(readiness.checks().front(), (RitualReadiness::CheckState{Check::stepsAndDays, false}));
}

}  // namespace
