#pragma once

#include <functional>

#include "app/views/lock/LockViewKit.h"
#include "app/views/lock/steps/StepArea.h"

class LockActions;
class LockModel;

/// The pieces a session's lock view places: the step card, the list of steps and the footer, the password
/// prompt and the night block. `context` is asked each time a piece is built, so that the palette and the
/// accessibility settings of the moment apply. `model` and `actions` must outlive the pieces.
LockViewSlots
lockScreenPieces(LockModel& model, LockActions* actions, std::function<StepAreaContext()> context);
