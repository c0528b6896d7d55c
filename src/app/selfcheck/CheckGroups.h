#pragma once

#include <vector>

#include "app/services/local/LocalDeliveries.h"

class CheckRun;

/// The self-check's groups of named checks over the fake network. Each group lives in a file of its own and
/// continues from what the group before it left in the check store and the fake network.
namespace CheckGroups {

struct Group
{
    /// For the log only.
    const char* name;
    void (*run)(CheckRun&);
};

/// The groups in the order they run.
std::vector<Group> inOrder();

/// LifeOS delivery: failures keep the queue and stop the batch, each with its own diagnostic; a retry
/// keeps its idempotency key; a replayed creation confirms one item; queue and receipt survive a restart.
void lifeOSFailures(CheckRun& run);
/// LifeOS delivery across a change of account: held queues, explicit reassignment, in-flight replies.
void lifeOSAccountChange(CheckRun& run);
/// LifeOS delivery of a chosen few items, and a switched-off connection.
void lifeOSSelection(CheckRun& run);
/// LifeOS delivery over a failing network: a time-out, a second delivery during a slow first one, and a
/// refused day plan.
void networkFailures(CheckRun& run);
/// The daily-note folder probe, the webhook's success flag, and the language model's key check and review
/// replies.
void serviceProbes(CheckRun& run);
/// The read-only overview of a LifeOS day: two filtered reads, strict paging, refusals that stay failures.
void lifeOSOverview(CheckRun& run);
/// The automation consent: each system status to its code, and the applications each connection drives.
void automationPermission(CheckRun& run);
/// The same checks of another consent table and list of driven applications.
void automationPermissionOf(CheckRun& run,
                            LocalDeliveries::Permission (*permission)(int),
                            QStringList (*targets)(ConnectionKind));

}  // namespace CheckGroups
