#pragma once

#include <optional>

/// How long the user has left every input device alone.
class IdleTime
{
public:
    virtual ~IdleTime() = default;

    /// Whole seconds since the last input event of any kind in the session; nothing when no source can
    /// tell (an unknown idle time is never read as zero or as long).
    virtual std::optional<int> idleSeconds() = 0;

    /// False where no source of this session can tell the idle time at all, as opposed to an answer still
    /// awaited.
    virtual bool canTell() const { return true; }

protected:
    IdleTime() = default;
    IdleTime(const IdleTime&) = default;
    IdleTime& operator=(const IdleTime&) = default;
};
