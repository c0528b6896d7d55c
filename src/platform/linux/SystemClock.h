#pragma once

#include "platform/Clock.h"

/// The machine's clock: UTC wall time, CLOCK_BOOTTIME, and timers on the Qt event loop.
class SystemClock final : public Clock
{
public:
    QDateTime now() const override;
    std::chrono::milliseconds sinceBoot() const override;
    std::unique_ptr<Timer> makeTimer(QObject* parent = nullptr) override;
};
