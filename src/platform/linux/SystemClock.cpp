#include "platform/linux/SystemClock.h"

#include <QTimer>

#include <time.h>

namespace {

/// A timer on the event loop of the thread that made it.
class QtTimer final : public Timer
{
public:
    explicit QtTimer(QObject* parent)
        : Timer(parent)
        , m_timer(this)
    {
        connect(&m_timer, &QTimer::timeout, this, &Timer::fired);
    }

    void start(std::chrono::milliseconds interval, Mode mode) override
    {
        m_timer.stop();
        // Long timers may be late by a few percent, so the system can group wake-ups; short ones stay exact.
        m_timer.setTimerType(interval >= std::chrono::seconds(1) ? Qt::CoarseTimer : Qt::PreciseTimer);
        m_timer.setSingleShot(mode == Mode::once);
        m_timer.start(std::max(interval, std::chrono::milliseconds(0)));
    }

    void stop() override { m_timer.stop(); }

    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

}  // namespace

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTimeUtc();
}

std::chrono::milliseconds SystemClock::sinceBoot() const
{
    timespec moment{};
    if (clock_gettime(CLOCK_BOOTTIME, &moment) != 0) {
        // Every kernel since 2.6.39 has it; the monotonic clock at least never goes back.
        clock_gettime(CLOCK_MONOTONIC, &moment);
    }
    return std::chrono::seconds(moment.tv_sec)
           + std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::nanoseconds(moment.tv_nsec));
}

std::unique_ptr<Timer> SystemClock::makeTimer(QObject* parent)
{
    return std::make_unique<QtTimer>(parent);
}
