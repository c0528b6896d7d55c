#pragma once

#include <optional>

#include <QString>

/// What the shell asks of the lock session; the lock controller implements it and tests stand in for it.
class LockControl
{
public:
    virtual ~LockControl() = default;

    /// Whether a lock is up.
    virtual bool isLocked() const = 0;
    /// Whether the lock that is up is a test.
    virtual bool isTest() const = 0;

    /// Decides whether something is due and raises the lock for it; re-raises the windows when one is up.
    virtual void checkAndLock() = 0;
    /// Raises the morning ritual's lock at once, or a test of it.
    virtual void lock(bool test) = 0;
    /// Starts the two-minute test of the night-block screen.
    virtual void lockBlockTrial() = 0;
    /// Ends a test lock with no outcome; does nothing during a real one.
    virtual void endTest() = 0;
    /// An outside signal that the current signal step is done; the key is checked by the controller.
    virtual void handleSignal(const std::optional<QString>& key) = 0;
    /// Saves the ritual draft as it stands and returns once it is on disk.
    virtual void persistProgress() = 0;

protected:
    LockControl() = default;
    LockControl(const LockControl&) = default;
    LockControl& operator=(const LockControl&) = default;
};
