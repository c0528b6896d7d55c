/*
 * Tests the rules of the first setup, which are computed from a Config and an AppState alone.
 * proposingFirstHour suggests a reset hour, canFinish decides whether setup may end, and progress
 * reports six points as flags. The tests start from a known state, apply one change and compare,
 * so a different result can be traced to that change.
 */
#include "core/onboarding/SetupJourney.h"

#include <functional>

#include <gtest/gtest.h>

#include "core/model/AppState.h"
#include "core/model/Config.h"

using namespace Qt::StringLiterals;

namespace {

// A setup that canFinish accepts. Only the emergency code and the passed test run are filled in;
// the steps and weekdays come from the defaults of Config, so a change to those defaults can break
// the "ready" row.
struct Ready
{
    Config config;
    AppState state;

    Ready()
    {
        config.emergencyCodeHash = u"pbkdf2-sha256$1$00"_s;
        state.trialPassed = true;
    }
};

TEST(SetupJourney, ProposesSevenOnlyOnAFreshInstallAtMidnight)
{
    struct Case
    {
        const char* name;
        std::function<void(Config&, AppState&)> change;
        qint64 hour;
    };

    // The hour 7 is proposed only while the reset time is 00:00 and onboarding has not begun. In
    // the 00:30 row the hour is 0 as well, but the minute shows that a time was chosen, so it is
    // kept.
    const Case cases[] = {
        {"fresh", [](Config&, AppState&) {}, 7},
        {"00:30", [](Config& c, AppState&) { c.resetMinute = 30; }, 0},
        {"template chosen", [](Config&, AppState& s) { s.onboardingTemplate = u"calme"_s; }, 0},
        {"stage 1", [](Config&, AppState& s) { s.onboardingStage = 1; }, 0},
        {"onboarded", [](Config&, AppState& s) { s.onboarded = true; }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Config config;
        AppState state;
        c.change(config, state);
        const Config proposed = SetupJourney::proposingFirstHour(config, state);
        EXPECT_EQ(proposed.resetHour, c.hour);
        // Even when the hour is replaced, the minute is left alone.
        EXPECT_EQ(proposed.resetMinute, config.resetMinute);
    }
}

TEST(SetupJourney, FinishesOnlyWithSoundStepsDaysCodeAndTestRun)
{
    struct Case
    {
        const char* name;
        std::function<void(Ready&)> change;
        bool finish;
    };

    // Switching a step off does not excuse its issue: the openApp step has no app to open and
    // still blocks. Weekdays run from 1 to 7, and one value outside, 0 or 8, spoils a list whose
    // other entry is valid.
    const Case cases[] = {
        {"ready", [](Ready&) {}, true},
        {"no step", [](Ready& r) { r.config.steps.clear(); }, false},
        {"disabled step with an issue",
         [](Ready& r) {
             Step open = Step::make(StepKind::openApp);
             open.enabled = false;
             r.config.steps.push_back(open);
         },
         false},
        {"no weekday", [](Ready& r) { r.config.activeWeekdays.clear(); }, false},
        {"weekday 0",
         [](Ready& r) {
             r.config.activeWeekdays = {0, 2};
         },
         false},
        {"weekday 8",
         [](Ready& r) {
             r.config.activeWeekdays = {2, 8};
         },
         false},
        {"no code", [](Ready& r) { r.config.emergencyCodeHash.clear(); }, false},
        {"no test run", [](Ready& r) { r.state.trialPassed = false; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each row, so every change starts from a setup that could finish.
        Ready r;
        c.change(r);
        EXPECT_EQ(SetupJourney::canFinish(r.config, r.state), c.finish);
    }
}

TEST(SetupJourney, ProgressOfTheSixPoints)
{
    Config config;
    config.enabled = false;
    AppState state;
    // An array initialised with empty braces holds six times false. The default step in the
    // configuration does not count as progress yet.
    EXPECT_EQ(SetupJourney::progress(config, state), (std::array<bool, 6>{}));

    state.onboardingStage = 2;
    // Stage 2 completes the first two points. The first also needs a step to exist, so clearing
    // the list below takes back that point alone.
    EXPECT_EQ(SetupJourney::progress(config, state),
              (std::array<bool, 6>{true, true, false, false, false, false}));
    config.steps.clear();
    EXPECT_EQ(SetupJourney::progress(config, state),
              (std::array<bool, 6>{false, true, false, false, false, false}));

    const Ready ready;
    // The stage keeps its default here, so the second point stays open although the later ones are
    // done: each point is judged separately, not as a sequence.
    AppState done = ready.state;
    done.onboardingTemplate = u"calme"_s;
    done.completedDays = {u"2026-03-29"_s};
    EXPECT_EQ(SetupJourney::progress(ready.config, done),
              (std::array<bool, 6>{true, false, true, true, true, true}));
}

}  // namespace
