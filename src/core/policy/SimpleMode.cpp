/*
 * Decides which pages the sidebar lists and whether existing settings call for the full set.
 */
#include "core/policy/SimpleMode.h"

#include <algorithm>

#include "core/model/Config.h"

namespace SimpleMode {

bool isVisible(Page page, bool advanced, bool engaged, std::optional<Page> current)
{
    if (advanced) {
        return true;
    }
    // An empty `current` equals no page, so it reveals nothing extra.
    return std::find(simplePages.cbegin(), simplePages.cend(), page) != simplePages.cend()
           || (engaged && page == Page::engagement) || current == page;
}

bool inferAdvanced(const Config& config)
{
    // One setting is enough: a single program with everything else off gives true.
    return !config.programs.empty() || config.requiredSteps > 0 || config.relockAfterMinutes > 0
           || config.obsidianEnabled || !config.webhookURL.isEmpty() || config.lifeOSEnabled
           || config.notesEnabled || config.partnerEnabled || config.iCloudBackup || !config.pauses.empty()
           || config.vacationZone.enabled;
}

}  // namespace SimpleMode
