#pragma once

#include <chrono>
#include <memory>

#include <QDateTime>
#include <QObject>

#include "platform/Clock.h"

/// The last resort for sleeps that no one announced and for a wall clock set by hand: a repeating timer
/// that compares, at each tick, the time since boot (sleep included) and the wall clock with the tick
/// before.
class ClockJumpDetector : public QObject
{
    Q_OBJECT

public:
    struct Jump
    {
        bool slept = false;
        bool clockSet = false;

        bool operator==(const Jump&) const = default;
    };

    /// A timer runs on time that stops during sleep, so a gap since boot beyond twice its interval means
    /// the machine slept; wall time that moved otherwise than the time since boot means the clock was set.
    static Jump judge(std::chrono::milliseconds bootGap,
                      std::chrono::milliseconds wallGap,
                      std::chrono::milliseconds interval);

    /// How far the wall clock may drift from the time since boot between two ticks (time daemons slew it).
    static constexpr std::chrono::milliseconds tolerance{5000};

    ClockJumpDetector(Clock& clock, std::chrono::milliseconds interval, QObject* parent = nullptr);

    void start();

signals:
    void slept();
    void clockChanged();

private:
    void tick();

    Clock& m_clock;
    std::chrono::milliseconds m_interval;
    std::unique_ptr<Timer> m_timer;
    std::chrono::milliseconds m_lastBoot{0};
    QDateTime m_lastWall;
};
