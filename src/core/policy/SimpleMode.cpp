#include "core/policy/SimpleMode.h"

#include "core/model/Config.h"

namespace SimpleMode {

bool inferAdvanced(const Config& config)
{
    return !config.programs.empty() || config.requiredSteps > 0 || config.relockAfterMinutes > 0
           || config.obsidianEnabled || !config.webhookURL.isEmpty() || config.lifeOSEnabled
           || config.notesEnabled || config.partnerEnabled || config.iCloudBackup || !config.pauses.empty()
           || config.vacationZone.enabled;
}

}  // namespace SimpleMode
