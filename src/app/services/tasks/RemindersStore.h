#pragma once

#include <functional>

/// Access to the user's reminders. This system has no reminders store of its own: the default answers as a
/// desktop without one does, with no access and none granted.
class RemindersStore
{
public:
    virtual ~RemindersStore() = default;

    /// Whether the user gave full access to reminders.
    virtual bool fullAccess() const { return false; }

    /// Asks for full access and calls `done` once with the answer.
    virtual void requestFullAccess(const std::function<void(bool)>& done) { done(false); }
};
