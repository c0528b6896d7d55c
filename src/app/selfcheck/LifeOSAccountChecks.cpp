/*
 * Puts the queue of LifeOS items through changes of key and records, under fixed names, that
 * nothing queued for one account goes out under another until it is reassigned. Each scenario
 * prepares the queue or the key, clears the recorded requests, flushes, then judges by the
 * requests made and the items still pending. The scenarios share one store, and the account made
 * by the second key stays current through the restart, the reassignment and the older item, so
 * their order counts. The last one starts from a fresh queue and swaps the key while a request is
 * out.
 */
#include <algorithm>

#include "app/selfcheck/CheckGroups.h"
#include "app/selfcheck/CheckRun.h"
#include "core/connections/LifeOSOutbox.h"
#include "core/connections/LifeOSTasks.h"
#include "core/records/RitualResult.h"

using namespace Qt::Literals::StringLiterals;

namespace {

using AccountReply = ReliabilityNetwork::Reply;

/// Every pending item is re-bound to the current account and none is sent.
bool reassignAll(CheckRun& run)
{
    const std::optional<QString> destination = run.store().config().lifeOSDestinationID;
    // Without a destination there is nothing to bind to, and the false result fails the caller's
    // check.
    if (!destination) {
        return false;
    }
    return run.store().update(LifeOSOutbox::reassignPending(run.store().state(), *destination));
}

/// Exactly one request, carrying `key` as its bearer.
bool oneRequestWithKey(const std::vector<ReliabilityNetwork::Recorded>& recorded, const QString& key)
{
    // The size is tested first, since front() on an empty vector is undefined.
    return recorded.size() == 1 && recorded.front().header("Authorization") == "Bearer " + key.toUtf8();
}

}  // namespace

void CheckGroups::lifeOSAccountChange(CheckRun& run)
{
    ReliabilityNetwork& network = run.network();
    Store& store = run.store();
    const QString day = QString::fromLatin1(CheckRun::fixtureDay);

    // A new key is a new account: what was queued for the previous one waits.
    run.reset();
    // Account and identifiers are read before the key changes: they are the baseline compared with
    // further down.
    const std::optional<QString> firstAccount = store.config().lifeOSDestinationID;
    const std::vector<QUuid> queuedIDs = run.pendingIDs();
    const QString secondKey = u"pretend-member-login-xy"_s;
    const bool saved = run.saveLifeOSKey(secondKey);
    network.clearRecorded();
    bool ended = run.flush();
    run.set(u"account_change_holds_previous_queue"_s,
            saved && ended && network.recorded().empty() && run.pending().size() == 2
                && store.config().lifeOSDestinationID != firstAccount);

    {
        const std::unique_ptr<Store> restarted = run.reopen();
        network.clearRecorded();
        ended = run.flush(std::nullopt, restarted.get());
        run.set(u"held_queue_survives_restart_without_sending"_s,
                ended && network.recorded().empty() && restarted->state().lifeOSPending.size() == 2);
    }

    const std::optional<QString> secondAccount = store.config().lifeOSDestinationID;
    const bool reassigned = reassignAll(run);
    const std::vector<LifeOSItem> rebound = run.pending();
    run.set(u"explicit_reassignment_uses_new_identifiers"_s,
            reassigned && run.pendingIDs() != queuedIDs
                && std::all_of(rebound.begin(), rebound.end(), [&](const LifeOSItem& item) {
                       return LifeOSOutbox::eligible(item, secondAccount);
                   }));
    // The record was last cleared before the restarted store's flush, so an empty list here covers
    // that flush and the reassignment.
    run.set(u"reassignment_itself_sends_nothing"_s, network.recorded().empty());
    // A failure ends the batch, so two rebound items give exactly one request.
    network.setReply(AccountReply::withStatus(429));
    ended = run.flush();
    run.set(u"reassigned_queue_can_send_to_current_account"_s,
            ended && oneRequestWithKey(network.recorded(), secondKey));

    // An item queued before accounts were told apart belongs to none.
    const bool legacySaved = store.update(
        LifeOSOutbox::enqueue({u"Legacy fictitious item"_s}, day, u"tache"_s, std::nullopt, AppState()));
    network.clearRecorded();
    ended = run.flush();
    // The item was built on a blank AppState, which replaced the earlier queue: hence 1 pending
    // and not 3.
    run.set(u"legacy_unbound_queue_never_sends_automatically"_s,
            legacySaved && ended && network.recorded().empty() && run.pending().size() == 1);

    // The day plan is held like the tasks.
    const bool plannedSaved = store.update(LifeOSTasks::outbox(
        CheckRun::twoEntryRitual(), day, u"les-deux"_s, store.config().lifeOSDestinationID, AppState()));
    // Counted before the key changes; at least 3 because the plan queues an intention, a priority
    // and a task.
    const size_t planned = run.pending().size();
    const QString thirdKey = u"sample-guest-profile-zq"_s;
    const bool thirdSaved = run.saveLifeOSKey(thirdKey);
    network.clearRecorded();
    ended = run.flush();
    run.set(u"account_change_holds_planner_intention_and_tasks"_s,
            plannedSaved && thirdSaved && ended && planned >= 3 && network.recorded().empty()
                && run.pending().size() == planned);

    const bool plannerReassigned = reassignAll(run);
    network.setReply(AccountReply::withStatus(429));
    ended = run.flush();
    const auto plannerRequests = network.recorded();
    // The day plan goes first and fails, so the tasks behind it are not tried. The single-request
    // test also guards the front() after it.
    run.set(u"reassigned_planner_uses_current_account_and_stops_on_failure"_s,
            plannerReassigned && ended && oneRequestWithKey(plannerRequests, thirdKey)
                && plannerRequests.front().url.path() == QLatin1String(LifeOSTasks::plannerEndpoint));

    // The key changes while the request made with the previous one waits for its answer.
    run.reset();
    network.clearRecorded();
    network.setReply(AccountReply::withStatus(200, run.sharedReplayReceipt));
    network.setBeforeReply([&network, &run] {
        network.setBeforeReply(nullptr);
        static_cast<void>(run.saveLifeOSKey(u"demo-stand-by-credentials-swap"_s));
    });
    ended = run.flush();
    // The answer is a 200 with a receipt, yet it must confirm nothing: 1 request made, 0 sent, 2
    // still pending.
    run.set(u"old_account_inflight_response_does_not_certify_new_account"_s,
            ended && run.sent().empty() && run.pending().size() == 2 && network.recorded().size() == 1);

    // Removes the hook even if the flush made no request and so never ran it.
    network.setBeforeReply(nullptr);
    network.clearRecorded();
    // The scripted answer is still the 200, so an empty record comes from the items' binding to
    // the previous account.
    ended = run.flush();
    run.set(u"old_inflight_request_cannot_retry_on_new_account"_s, ended && network.recorded().empty());
}
