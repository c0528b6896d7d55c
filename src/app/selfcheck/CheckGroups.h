#pragma once

#include <vector>

#include "app/services/local/LocalDeliveries.h"
#include "core/connections/TaskDeliveryLog.h"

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

/// An automation refusal read from a question put in place of the system's; a cloud restore and its undo on
/// a sealed store, across a restart; connection evidence per operation and key; the first-setup journey.
/// Ends by preparing the task-connector fixtures.
void cloudRestoreAndJourney(CheckRun& run);
/// Makes the task-connector fixtures afresh and sets the fake network to accept a Todoist key.
void prepareTaskChecks(CheckRun& run);
/// The Todoist key check, and one queued delivery through rate limit, lost connection, confirmed retry,
/// changed account, empty receipt and a damaged delivery journal.
void todoistConnector(CheckRun& run);
/// Which deliveries may be sent again: only `queued` itself, under the settings it was queued with.
void taskRetrySelection(CheckRun& run, const TaskDelivery& queued);
/// A changed project, a preparation kept before delivery and across a restart of the service, preparing
/// twice, the scope of a ritual's batch, and a preparation that cannot be kept.
void taskPreparation(CheckRun& run);
/// The Todoist project listing: pages, a refusal, a cursor that comes back.
void todoistProjects(CheckRun& run);
/// The connector switched off while a batch waits for its first reply. The last check of a run.
void taskGlobalStop(CheckRun& run);

}  // namespace CheckGroups
