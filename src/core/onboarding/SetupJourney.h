#pragma once

#include <array>

struct AppState;
struct Config;

/// How far the first setup has come: the first ritual hour to propose, whether setup can finish, and the
/// six points of the setup journey.
namespace SetupJourney {

/// The points in the order `progress` gives them.
enum class Point
{
    steps,
    schedule,
    emergencyCode,
    testRun,
    activation,
    nextDay,
};

/// The settings with the ritual proposed at 07:00 on a fresh install whose reset time is still 00:00;
/// otherwise unchanged.
Config proposingFirstHour(Config config, const AppState& state);

/// True once there are steps without issue, valid active weekdays, an emergency code and a passed test run.
bool canFinish(const Config& config, const AppState& state);

/// Whether each point is done, indexed by `Point`.
std::array<bool, 6> progress(const Config& config, const AppState& state);

}  // namespace SetupJourney
