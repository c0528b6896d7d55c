#pragma once

#include <functional>
#include <memory>

#include <QFile>

#include <gtest/gtest.h>

#include "app/lock/LockController.h"
#include "app/lock/LockEmergency.h"
#include "app/lock/RitualRecovery.h"
#include "app/lock/SessionActions.h"
#include "app/lock/StepRunner.h"
#include "platform/fake/FakeLockWindowHost.h"
#include "platform/fake/FakePlatform.h"
#include "support/StoreFixture.h"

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
/// the lock screen's action target, over a store in a temporary folder. The fake clock starts on Monday
/// 2026-03-02 at 07:00 in the home zone (Paris).
class SessionFixture : public StoreFixture
{
protected:
    void SetUp() override
    {
        store = openStore();
        makeSession();
        fake->idle().setIdleSeconds(300);
        configure([](Config& c) { c.enabled = true; });
    }

    std::unique_ptr<Store> openStore()
    {
        Store::Setup with = setup(otherDirectory());
        with.now = [this] {
            return fake->clock().now();
        };
        return open(std::move(with));
    }

    /// A new controller and its parts on the current store, as after a restart of the application.
    void makeSession()
    {
        actions.reset();
        recovery.reset();
        emergency.reset();
        runner.reset();
        controller.reset();
        controller = std::make_unique<LockController>(*store,
                                                      fake->clock(),
                                                      fake->idle(),
                                                      fake->displayAwake(),
                                                      fake->account(),
                                                      fake->sound(),
                                                      host,
                                                      zone);
        runner = std::make_unique<StepRunner>(*controller, *store, fake->clock(), outlets);
        emergency =
            std::make_unique<LockEmergency>(*controller, *store, fake->clock(), fake->preferences(), zone);
        recovery = std::make_unique<RitualRecovery>(*controller, *store, fake->clock());
        actions = std::make_unique<SessionActions>(*controller, *runner, *emergency, *recovery);
        controller->setHooks({runner.get(), &outside, nullptr, nullptr, nullptr, nullptr, &outlets});
    }

    void configure(const std::function<void(Config&)>& change)
    {
        Config config = store->config();
        change(config);
        ASSERT_TRUE(store->update(config));
    }

    void progress(const std::function<void(AppState&)>& change)
    {
        AppState state = store->state();
        change(state);
        ASSERT_TRUE(store->update(state));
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

    LockModel& model() { return controller->model(); }

    QDateTime now() { return fake->clock().now(); }

    /// The journal once the checkpoints handed over are written.
    QString journal() const
    {
        store->waitForCheckpoints();
        QFile file(store->journalPath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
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
    std::unique_ptr<FakePlatform> fake = makeFakePlatform();
    FakeLockWindowHost host;
    ScriptedOutsideSteps outside;
    SessionOutletsLog outlets;
    std::unique_ptr<Store> store;
    std::unique_ptr<LockController> controller;
    std::unique_ptr<StepRunner> runner;
    std::unique_ptr<LockEmergency> emergency;
    std::unique_ptr<RitualRecovery> recovery;
    std::unique_ptr<SessionActions> actions;
};
