/*
 * Runs timers on time that moves by hand. The clock keeps bare pointers to the timers it makes;
 * advance repeatedly picks the earliest one due, moves both clocks to that moment and fires it.
 * Timers and clock may be destroyed in either order, since each tells the other when it goes.
 */
#include "platform/fake/FakeClock.h"

#include <algorithm>

/// A timer of the fake clock: due at a moment of the clock's `sinceBoot` time.
class FakeTimer final : public Timer
{
public:
    FakeTimer(FakeClock& clock, QObject* parent)
        : Timer(parent)
        , m_clock(&clock)
    {}

    ~FakeTimer() override
    {
        if (m_clock != nullptr) {
            m_clock->forget(this);
        }
    }

    void start(std::chrono::milliseconds interval, Mode mode) override
    {
        // A timer that outlives its clock has no time to run on and never fires.
        if (m_clock == nullptr) {
            return;
        }
        // A negative interval counts as zero, so the timer is due at the present moment.
        m_interval = std::max(interval, std::chrono::milliseconds(0));
        m_mode = mode;
        m_due = m_clock->sinceBoot() + m_interval;
        m_active = true;
        // Restarting takes a new, higher number, so the timer goes behind others due at the same
        // moment.
        m_order = ++m_clock->m_started;
    }

    void stop() override { m_active = false; }

    bool isActive() const override { return m_active; }

    void detach()
    {
        m_clock = nullptr;
        m_active = false;
    }

    void fire()
    {
        if (m_mode == Mode::once) {
            // Cleared before the signal, so that a slot can start the timer again without its
            // restart being undone.
            m_active = false;
        } else {
            // A zero interval would fire forever within one advance.
            m_due += std::max(m_interval, std::chrono::milliseconds(1));
        }
        emit fired();
    }

    std::chrono::milliseconds due() const { return m_due; }

    quint64 order() const { return m_order; }

private:
    FakeClock* m_clock;
    std::chrono::milliseconds m_interval{0};
    std::chrono::milliseconds m_due{0};
    Mode m_mode = Mode::once;
    bool m_active = false;
    quint64 m_order = 0;
};

FakeClock::FakeClock(QDateTime start)
    : m_now(start.toUTC())
{}

FakeClock::~FakeClock()
{
    // The caller owns the timers, so some may outlive the clock; once detached, their destructors
    // no longer call forget on it.
    for (FakeTimer* timer : m_timers) {
        timer->detach();
    }
}

std::unique_ptr<Timer> FakeClock::makeTimer(QObject* parent)
{
    auto timer = std::make_unique<FakeTimer>(*this, parent);
    m_timers.push_back(timer.get());
    return timer;
}

void FakeClock::advance(std::chrono::milliseconds span)
{
    // With a repeating 400 ms timer started at 0, advancing by 1000 ms fires it at 400 and 800,
    // then leaves the clock at 1000 with the timer due at 1200.
    const std::chrono::milliseconds until = m_sinceBoot + std::max(span, std::chrono::milliseconds(0));
    // Searched afresh after each firing, because a slot may start, stop or destroy timers.
    while (FakeTimer* timer = nextDue(until)) {
        m_now = m_now.addMSecs((timer->due() - m_sinceBoot).count());
        m_sinceBoot = timer->due();
        timer->fire();
    }
    m_now = m_now.addMSecs((until - m_sinceBoot).count());
    m_sinceBoot = until;
}

int FakeClock::activeTimerCount() const
{
    return static_cast<int>(std::count_if(
        m_timers.begin(), m_timers.end(), [](const FakeTimer* timer) { return timer->isActive(); }));
}

void FakeClock::forget(FakeTimer* timer)
{
    std::erase(m_timers, timer);
}

FakeTimer* FakeClock::nextDue(std::chrono::milliseconds until) const
{
    FakeTimer* next = nullptr;
    for (FakeTimer* timer : m_timers) {
        // The end of the span is included: a timer due exactly then fires.
        if (!timer->isActive() || timer->due() > until) {
            continue;
        }
        // Equal due moments fire in the order the timers were started, as a real event loop would.
        if (next == nullptr || timer->due() < next->due()
            || (timer->due() == next->due() && timer->order() < next->order())) {
            next = timer;
        }
    }
    return next;
}
