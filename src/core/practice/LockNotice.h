#pragma once

#include <vector>

#include <QString>

#include "core/model/Step.h"

/// The notice posted shortly before a ritual locks the screen.
namespace LockNotice {

/// Minutes between the notice and the lock.
inline constexpr int minutesBefore = 5;

/// When the notice goes out, as a time of day.
struct Time
{
    int hour = 0;
    int minute = 0;
    /// True when the lock comes so soon after midnight that the notice falls the evening before.
    bool dayBefore = false;

    bool operator==(const Time&) const = default;
};

/// The notice's time for a lock starting at `hour`:`minute`.
Time time(int hour, int minute);

/// The coming steps by title (their kind's label when untitled) joined by " · ", then the ritual's estimated
/// length in parentheses.
QString summary(const std::vector<Step>& steps);

}  // namespace LockNotice
