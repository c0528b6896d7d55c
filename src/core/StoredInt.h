#pragma once

#include <algorithm>
#include <limits>

#include <QtGlobal>

/// A stored 64-bit number as the `int` the rules take: bound to the `int` range, never wrapped, so that a
/// hand-edited hour of 4294967303 stays out of range instead of reading as 7.
inline int storedInt(qint64 value)
{
    return static_cast<int>(
        std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
