#pragma once

#include "app/theme/StepPalette.h"
#include "core/model/Config.h"

/// The one place the views take the colours of steps from, as the settings ask for them.
namespace StepColours {

/// The brand accent of `config`, every step in it when its steps are monochrome, missed days faint when it
/// hides the crosses: how a ritual's steps are shown.
StepPalette shown(const Config& config);

/// The brand accent of `config` alone: each colour as it is, for pickers, editors and figures.
StepPalette accented(const Config& config);

}  // namespace StepColours
