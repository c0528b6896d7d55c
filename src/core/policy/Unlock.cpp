#include "core/policy/Unlock.h"

namespace Unlock {

int required(qint64 required, int total)
{
    if (required > 0 && required < total) {
        return static_cast<int>(required);
    }
    return total;
}

bool canSkip(int index, int total, int completed, int required)
{
    if (index >= total || completed >= required) {
        return false;
    }
    // Counted in 64 bits so that extreme arguments cannot overflow.
    const qint64 after = qint64(total) - qint64(index) - 1;
    const qint64 stillNeeded = qint64(required) - qint64(completed);
    return after >= stillNeeded;
}

}  // namespace Unlock
