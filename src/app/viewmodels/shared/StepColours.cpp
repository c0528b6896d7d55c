/*
 * Derives step palettes from the settings: shown starts from accented and adds the two display
 * switches, so both share one accent.
 */
#include "app/viewmodels/shared/StepColours.h"

#include "app/theme/Brand.h"

namespace StepColours {

StepPalette shown(const Config& config)
{
    StepPalette palette = accented(config);
    palette.monochrome = config.monochromeSteps;
    palette.hideMissed = config.hideMissedCrosses;
    return palette;
}

StepPalette accented(const Config& config)
{
    StepPalette palette;
    palette.accent = Brand::accentColor(config.accent);
    return palette;
}

}  // namespace StepColours
