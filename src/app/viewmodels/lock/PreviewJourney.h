#pragma once

#include <chrono>
#include <memory>

#include <QPointer>

#include "app/viewmodels/lock/LockActions.h"

class Clock;
class LockModel;
class Timer;

/// Walks a lock-screen preview through its steps without locking, opening or saving anything. It drives
/// only a model that is a preview and has no lock session; the model owns its journey, which refers back to
/// it weakly. Answers are checked as at the lock; steps done elsewhere complete at once and a timer step
/// lasts `timerLength` whatever its length.
class PreviewJourney final : public LockActions
{
public:
    static constexpr std::chrono::seconds timerLength{3};
    static constexpr std::chrono::milliseconds tickInterval{100};

    /// `schedulesTimers` false: nothing ticks by itself, the caller calls `tick`.
    PreviewJourney(LockModel& model, Clock& clock, bool schedulesTimers);
    ~PreviewJourney() override;

    PreviewJourney(const PreviewJourney&) = delete;
    PreviewJourney& operator=(const PreviewJourney&) = delete;

    /// The driven model while the walk-through may act on its current step: still there, a preview, without
    /// a lock session, not finished, its position inside its steps. Nothing otherwise.
    LockModel* activeModel() const;

    /// Starts the current step: a timer step gets its deadline (once per visit), a step done elsewhere
    /// completes at once.
    void startCurrent() override;
    void submitWriting() override;
    void submitBullets() override;
    void submitChecklist() override;
    /// Passes over the current step when the ritual allows it.
    void skipCurrent() override;
    /// Leaves the current step, counted when `completed`; the walk-through ends once enough steps are done
    /// or none is left.
    void advance(bool completed);
    /// Completes a running timer step whose deadline has come.
    void tick();

    /// Back one step (never before the first); from the finished state, back to the last step.
    void previous();
    /// On to the next step without completing the current one; nothing on the last step.
    void next();
    /// Shows step `index`: that step and every later one count as not done again, the input is cleared.
    void navigate(int index);
    /// The walk-through again from the first step, nothing done, no input, no end state.
    void startOver();
    /// Stops the ticks and clears the deadline of a running timer step.
    void cancel();

    Clock& clock() const { return m_clock; }

    bool schedulesTimers() const { return m_schedulesTimers; }

private:
    /// The model when it still exists, is a preview and has no lock session; unlike `activeModel`, a
    /// finished walk-through still passes, so that it can be brought back to a step.
    LockModel* drivenModel() const;
    static void clearInput(LockModel& model);

    QPointer<LockModel> m_model;
    Clock& m_clock;
    bool m_schedulesTimers;
    std::unique_ptr<Timer> m_timer;
};
