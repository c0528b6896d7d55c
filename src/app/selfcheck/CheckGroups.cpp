#include "app/selfcheck/CheckGroups.h"

namespace CheckGroups {

std::vector<Group> inOrder()
{
    return {
        {"lifeos-failures", &lifeOSFailures},
        {"lifeos-account-change", &lifeOSAccountChange},
        {"lifeos-selection", &lifeOSSelection},
        {"network-failures", &networkFailures},
        {"service-probes", &serviceProbes},
        {"lifeos-overview", &lifeOSOverview},
        {"automation-permission", &automationPermission},
        {"cloud-restore-and-journey", &cloudRestoreAndJourney},
        {"todoist-connector", &todoistConnector},
        {"task-preparation", &taskPreparation},
        {"todoist-projects", &todoistProjects},
        // Last, as it leaves the connector switched off in the middle of a batch.
        {"task-global-stop", &taskGlobalStop},
    };
}

}  // namespace CheckGroups
