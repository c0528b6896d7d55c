#pragma once

/// How long a test waits for the X server to reach a state. A wait on a condition ends as soon as it holds,
/// so the bound only matters on a loaded machine, where a few suites at once can hold the server for seconds.
inline constexpr int xPatience = 20000;
