#pragma once

struct Config;

/// The reduced page set of the main window, shown while `Config::advancedMode` is off.
namespace SimpleMode {

/// True when the settings already use a feature outside the simple page set; settings files older than the
/// page-set switch take this as their `advancedMode`.
bool inferAdvanced(const Config& config);

}  // namespace SimpleMode
