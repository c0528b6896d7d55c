#pragma once

#include "platform/IdleTime.h"

/// An idle time set by the test; unknown until set.
class FakeIdleTime final : public IdleTime
{
public:
    std::optional<int> idleSeconds() override { return m_seconds; }

    void setIdleSeconds(std::optional<int> seconds) { m_seconds = seconds; }

private:
    std::optional<int> m_seconds;
};
