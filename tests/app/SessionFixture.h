#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "app/lock/LockEmergency.h"
#include "app/lock/RitualRecovery.h"
#include "app/lock/SessionActions.h"
#include "app/lock/StepRunner.h"
#include "support/LockSessionFixture.h"

/// Where a session's results would go, kept for the test to read.
struct SessionOutletsLog final : SessionOutlets
{
    std::vector<RitualResult> published;
    std::vector<int> partnerMessages;
    int lifeOSFlushes = 0;

    void publish(const RitualResult& result, const Config&) override { published.push_back(result); }

    void notifyPartner(const Config&, int remaining) override { partnerMessages.push_back(remaining); }

    void flushLifeOS() override { ++lifeOSFlushes; }
};

/// An outside step that the test declares running or not.
struct ScriptedOutsideSteps final : LockOutsideSteps
{
    bool isRunning = false;

    bool running() const override { return isRunning; }
};

/// A real session on fakes: the controller with the step runner, the emergency code, the resume offer and
/// the lock screen's action target.
class SessionFixture : public LockSessionFixture
{
protected:
    void SetUp() override
    {
        store = openStore();
        makeSession();
        fake->idle().setIdleSeconds(300);
        configure([](Config& c) { c.enabled = true; });
    }

    /// A new controller and its parts on the current store, as after a restart of the application.
    void makeSession()
    {
        actions.reset();
        recovery.reset();
        emergency.reset();
        runner.reset();
        controller.reset();
        controller = makeController();
        runner = std::make_unique<StepRunner>(*controller, *store, fake->clock(), outlets);
        emergency =
            std::make_unique<LockEmergency>(*controller, *store, fake->clock(), fake->preferences(), zone);
        recovery = std::make_unique<RitualRecovery>(*controller, *store, fake->clock());
        actions = std::make_unique<SessionActions>(*controller, *runner, *emergency, *recovery);
        controller->setHooks({runner.get(), &outside, nullptr, nullptr, nullptr, nullptr, &outlets});
    }

    /// Raises the morning ritual with these steps, all of them required unless `required` says otherwise.
    void raise(const std::vector<Step>& steps, int required = 0, bool test = false)
    {
        configure([&](Config& c) {
            c.steps = steps;
            c.requiredSteps = required;
        });
        controller->lock(test, std::nullopt);
        ASSERT_TRUE(controller->isLocked());
    }

    /// Lets the celebration run out, so that the session ends.
    void finishCelebration() { fake->clock().advance(std::chrono::milliseconds(1900)); }

    static Step step(StepKind kind, const QString& title) { return Step::make(kind, title); }

    static Step writing(const QString& title, qint64 minWords)
    {
        Step s = Step::make(StepKind::write, title);
        s.minWords = minWords;
        return s;
    }

    static Step list(StepKind kind, const QString& title, const QStringList& items)
    {
        Step s = Step::make(kind, title);
        s.items = items;
        return s;
    }

    static Step timer(const QString& title, qint64 minutes)
    {
        Step s = Step::make(StepKind::timer, title);
        s.minutes = minutes;
        return s;
    }

    const QString today = QStringLiteral("2026-03-02");
    ScriptedOutsideSteps outside;
    SessionOutletsLog outlets;
    std::unique_ptr<StepRunner> runner;
    std::unique_ptr<LockEmergency> emergency;
    std::unique_ptr<RitualRecovery> recovery;
    std::unique_ptr<SessionActions> actions;
};
