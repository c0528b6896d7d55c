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
    };
}

}  // namespace CheckGroups
