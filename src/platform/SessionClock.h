#pragma once

#include <optional>

#include <QDateTime>

/// When the machine started and when the current user's login session began.
class SessionClock
{
public:
    virtual ~SessionClock() = default;

    /// The moment the machine booted; nothing when it cannot be read.
    virtual std::optional<QDateTime> bootTime() = 0;

    /// The later of the boot time and the start of the user's latest login at the machine itself (not a
    /// terminal or a remote login); nothing when the boot time cannot be read.
    virtual std::optional<QDateTime> sessionStart() = 0;

protected:
    SessionClock() = default;
    SessionClock(const SessionClock&) = default;
    SessionClock& operator=(const SessionClock&) = default;
};
