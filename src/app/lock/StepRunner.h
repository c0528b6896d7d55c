#pragma once

#include <memory>

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUuid>

#include "app/lock/LockServices.h"
#include "core/model/Step.h"

class Clock;
class LockController;
class Store;
class Timer;

/// Walks a lock session through its steps: starts the current one, accepts the answers typed at the lock,
/// runs timer steps, skips and replaces steps, and collects what each completed step leaves behind.
class StepRunner final : public QObject, public LockStepRunner
{
    Q_OBJECT

public:
    /// `outlets` receives the LifeOS requests of a finished list; it and the others must outlive the runner.
    StepRunner(LockController& controller,
               Store& store,
               Clock& clock,
               SessionOutlets& outlets,
               QObject* parent = nullptr);
    ~StepRunner() override;

    /// The owner of the steps that run in another application; none keeps them "not yet available".
    void setOutsideStarter(LockOutsideStarter* starter) { m_outsideStarter = starter; }

    void startCurrent() override;
    void advance(bool completed, bool record) override;
    void submitChecklist() override;
    void stop() override;

    void submitWriting();
    void submitBullets();
    void skipCurrent();
    /// Replaces the current step, which cannot run, by a writing step and shows `message`.
    void skipBroken(const QString& message) override;
    /// The timer of the step `id` fired.
    void finishTimer(const QUuid& id);
    /// Queues a finished list for LifeOS at once, for the morning ritual of a real session.
    void sendPrioritiesNow(const Step& step, const QStringList& written);

private:
    bool outsideRunning() const;
    void startOutside(const Step& step);
    void addPiece(const Step& step, const QString& body);

    LockController& m_controller;
    Store& m_store;
    Clock& m_clock;
    SessionOutlets& m_outlets;
    LockOutsideStarter* m_outsideStarter = nullptr;
    std::unique_ptr<Timer> m_stepTimer;
    /// The step whose timer runs.
    QUuid m_timerStep;
};
