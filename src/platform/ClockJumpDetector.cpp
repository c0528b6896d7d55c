/*
 * Each tick measures how far both clocks moved since the readings kept from the tick before, has
 * judge() compare the two gaps, and emits one signal per finding. start() must run first, since it
 * takes the initial readings.
 */
#include "platform/ClockJumpDetector.h"

#include <cstdlib>

ClockJumpDetector::Jump ClockJumpDetector::judge(std::chrono::milliseconds bootGap,
                                                 std::chrono::milliseconds wallGap,
                                                 std::chrono::milliseconds interval)
{
    Jump jump;
    jump.slept = bootGap > 2 * interval;
    // Either direction counts: 10 s since boot against 4 s of wall time differs by 6000 ms, past
    // the tolerance.
    jump.clockSet = std::llabs((wallGap - bootGap).count()) > tolerance.count();
    return jump;
}

ClockJumpDetector::ClockJumpDetector(Clock& clock, std::chrono::milliseconds interval, QObject* parent)
    : QObject(parent)
    , m_clock(clock)
    , m_interval(interval)
    , m_timer(clock.makeTimer(this))
{
    connect(m_timer.get(), &Timer::fired, this, &ClockJumpDetector::tick);
}

void ClockJumpDetector::start()
{
    m_lastBoot = m_clock.sinceBoot();
    m_lastWall = m_clock.now();
    m_timer->start(m_interval, Timer::Mode::repeating);
}

void ClockJumpDetector::tick()
{
    const std::chrono::milliseconds boot = m_clock.sinceBoot();
    const QDateTime wall = m_clock.now();
    const Jump jump =
        judge(boot - m_lastBoot, std::chrono::milliseconds(m_lastWall.msecsTo(wall)), m_interval);
    // Moving the baseline on makes each jump count in one tick only.
    m_lastBoot = boot;
    m_lastWall = wall;
    if (jump.slept) {
        emit slept();
    }
    if (jump.clockSet) {
        emit clockChanged();
    }
}
