#pragma once

#include <chrono>
#include <memory>
#include <optional>

#include <QDateTime>
#include <QWidget>

#include "core/model/Step.h"

class Clock;
class LockActions;
class LockModel;
class QLabel;
class QProgressBar;
class QStackedLayout;
class StepActionButton;
class Timer;
struct StepPalette;

/// What a timer step shows at one moment: its length, the seconds left and the breathing guide.
struct TimerFrame
{
    /// Seconds the step lasts.
    qint64 duration = 0;
    /// Whole seconds left, never below 0.
    qint64 remaining = 0;
    /// Seconds into the breathing, which may be negative before the start.
    double elapsed = 0;
    bool inhaling = true;
    /// How full the circle is, 0 … 1.
    double fill = 0;

    /// The frame at `now`. `dryRun` is a preview; `driven` says whether a preview driver walks it, which
    /// shortens the step to 3 seconds. A static preview (no driver, no deadline) breathes on the wall clock
    /// and shows the full time.
    static TimerFrame at(const Step& step,
                         const std::optional<QDateTime>& timerEnd,
                         bool dryRun,
                         bool driven,
                         const QDateTime& now);

    /// How often the running view redraws: 1/30 s while the circle breathes, else twice a second.
    static std::chrono::milliseconds refresh(const Step& step, bool reduceMotion);

    /// The step's minutes limited to 1 … 60.
    static int minutes(const Step& step);
};

/// The body of a timer step: an explanation and a start button, then, once started, the time left, a bar
/// and, with the breathing guide, a circle that grows on the breath in and shrinks on the breath out.
class BreathingTimer final : public QWidget
{
    Q_OBJECT

public:
    BreathingTimer(LockModel& model,
                   LockActions* actions,
                   Step step,
                   Clock& clock,
                   const StepPalette& palette,
                   bool reduceMotion,
                   QWidget* parent);
    ~BreathingTimer() override;

    void sync();

    bool running() const;

    /// The frame last drawn.
    const TimerFrame& frame() const { return m_frame; }

private:
    void redraw();

    LockModel& m_model;
    Step m_step;
    Clock& m_clock;
    QColor m_color;
    bool m_reduceMotion;
    TimerFrame m_frame;
    QStackedLayout* m_stack = nullptr;
    QWidget* m_start = nullptr;
    QWidget* m_running = nullptr;
    QWidget* m_circle = nullptr;
    QLabel* m_clockLabel = nullptr;
    QProgressBar* m_bar = nullptr;
    std::unique_ptr<Timer> m_timer;
};
