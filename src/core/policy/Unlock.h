#pragma once

#include <QtGlobal>

/// How many steps a lock session needs before it lifts, and which steps may be passed over.
namespace Unlock {

/// Steps that must be done: `required` when it lies between 1 and `total` − 1, otherwise every step (0 means
/// all of them).
int required(qint64 required, int total);

/// Whether the step at `index` may be skipped: it exists, the session still needs steps, and the steps after
/// it are enough for the ones still needed.
bool canSkip(int index, int total, int completed, int required);

}  // namespace Unlock
