#pragma once

#include "platform/IdleTime.h"

/// An idle time set by the test; unknown until set.
class FakeIdleTime final : public IdleTime
{
public:
    std::optional<int> idleSeconds() override { return m_seconds; }

    /// The next readings (nothing: not known yet); sources that can tell.
    void setIdleSeconds(std::optional<int> seconds)
    {
        m_seconds = seconds;
        m_canTell = true;
    }

    bool canTell() const override { return m_canTell; }

    /// No source of the session can tell the idle time: every reading is nothing.
    void setCannotTell()
    {
        m_canTell = false;
        m_seconds.reset();
    }

private:
    std::optional<int> m_seconds;
    bool m_canTell = true;
};
