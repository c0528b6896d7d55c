#pragma once

#include <vector>

#include <QPointer>

#include "platform/Clock.h"

class FakeTimer;

/// A clock moved by hand. `advance` walks time forward and fires every timer that falls due, in the order of
/// their due moments, so that half-second, five-second and twenty-second timers run in tests without
/// sleeping.
class FakeClock final : public Clock
{
public:
    explicit FakeClock(QDateTime start = QDateTime(QDate(2026, 3, 2), QTime(6, 0), Qt::UTC));
    ~FakeClock() override;

    QDateTime now() const override { return m_now; }

    std::chrono::milliseconds sinceBoot() const override { return m_sinceBoot; }

    std::unique_ptr<Timer> makeTimer(QObject* parent = nullptr) override;

    /// Moves both clocks forward by `span`, firing the timers that fall due on the way; a timer started by a
    /// firing timer fires too when it falls due within the span.
    void advance(std::chrono::milliseconds span);

    /// Sets the wall clock alone, as a user changing the date would: timers and `sinceBoot` do not move.
    void setNow(const QDateTime& moment) { m_now = moment.toUTC(); }

    /// How many timers are running now.
    int activeTimerCount() const;

private:
    friend class FakeTimer;

    void forget(FakeTimer* timer);
    FakeTimer* nextDue(std::chrono::milliseconds until) const;

    QDateTime m_now;
    std::chrono::milliseconds m_sinceBoot{0};
    std::vector<FakeTimer*> m_timers;
    quint64 m_started = 0;
};
