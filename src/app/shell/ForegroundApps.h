#pragma once

// The interface moved to the platform layer, where the lock's outside steps use it too.
#include "platform/ForegroundApp.h"
