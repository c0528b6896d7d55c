#pragma once

#include "core/Paths.h"
#include "platform/Platform.h"

/// The platform of a Linux desktop session: the system clock, the user-defaults file of `paths`, the
/// desktop's keychain, and the session's runtime folder, desktop settings and sound players.
Platform makeLinuxPlatform(const Paths& paths);
