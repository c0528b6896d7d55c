#pragma once

#include <map>

#include <QString>

/// The next-action checks of the self-check mode: three models over a throw-away folder, driven through
/// saving, journal prefill, start, interruption, stop, a refused start, a wall-clock jump and a failed pause
/// write. Never touches the user's data; the folder is removed before returning.
namespace NextActionExperience {

/// Check name to whether it held; the eleven `next_action_*` entries.
std::map<QString, bool> check();

}  // namespace NextActionExperience
