/*
 * Makes LifeOS deliveries fail by status code, by a body that is no receipt and by a lost
 * connection, and records that the queue is kept, the batch stops and the diagnostic fits the
 * cause. Most scenarios start from a fresh queue, script one answer, clear the recorded requests
 * and flush. The retry at the end does not: it needs the queue and the identifier left by the lost
 * connection, so the two must stay together and in order.
 */
#include "app/selfcheck/CheckGroups.h"
#include "app/selfcheck/CheckRun.h"
#include "core/json/Json.h"

using namespace Qt::Literals::StringLiterals;

namespace {

using FailureReply = ReliabilityNetwork::Reply;

/// Both items still queued, nothing confirmed, and only the first one asked for.
bool failureStoppedBatch(CheckRun& run, bool ended)
{
    // Relies on the two items that run.reset() queues: 1 request with 2 still pending means the
    // second was not tried after the first failed.
    return ended && run.network().recorded().size() == 1 && run.pending().size() == 2 && run.sent().empty();
}

}  // namespace

void CheckGroups::lifeOSFailures(CheckRun& run)
{
    ReliabilityNetwork& network = run.network();

    run.reset();
    network.setReply(FailureReply::withStatus(429));
    network.clearRecorded();
    bool ended = run.flush();
    run.set(u"rate_limit_stops_batch"_s, failureStoppedBatch(run, ended));
    run.set(u"rate_limit_has_specific_diagnostic"_s, ended && run.latestSendCode() == u"rate-limit"_s);

    // 401 and 403 share one diagnostic code, so the status goes into the result names to keep
    // their outcomes apart, as in http_401_ and http_403_.
    for (const auto& [status, code] : {std::pair{401, u"refused"_s},
                                       std::pair{403, u"refused"_s},
                                       std::pair{503, u"service-unavailable"_s}}) {
        run.reset();
        network.setReply(FailureReply::withStatus(status));
        network.clearRecorded();
        ended = run.flush();
        const QString prefix = u"http_%1_"_s.arg(status);
        run.set(prefix + u"keeps_queue_and_stops_batch"_s, failureStoppedBatch(run, ended));
        run.set(prefix + u"specific_diagnostic"_s, ended && run.latestSendCode() == code);
    }

    run.reset();
    // The status alone must not confirm an item; the body has to be a receipt.
    network.setReply(FailureReply::withStatus(200, "<html>not a receipt</html>"));
    network.clearRecorded();
    ended = run.flush();
    run.set(u"http_success_without_receipt_stays_pending"_s,
            ended && network.recorded().size() == 1 && run.sent().empty() && !run.pending().empty()
                && run.pending().front().error.has_value());
    run.set(u"invalid_receipt_keeps_invalid_response_diagnostic"_s,
            ended && run.latestSendCode() == u"invalid-response"_s);

    run.reset();
    // Kept from before the loss, because the retry is later compared with this identifier.
    const std::optional<QUuid> first =
        run.pending().empty() ? std::nullopt : std::optional<QUuid>(run.pending().front().id);
    network.setReply(FailureReply::of(FailureReply::Kind::lost));
    network.clearRecorded();
    ended = run.flush();
    // Stays empty when no request was recorded, which makes the retry check fail rather than
    // compare two missing headers.
    std::optional<QByteArray> idempotencyKey;
    if (const auto recorded = network.recorded(); !recorded.empty()) {
        idempotencyKey = recorded.front().header("Idempotency-Key");
    }
    run.set(u"network_loss_keeps_original_request"_s,
            ended && first && !run.pending().empty() && run.pending().front().id == *first
                && run.sent().empty());
    run.set(u"network_loss_has_network_diagnostic"_s, ended && run.latestSendCode() == u"network"_s);

    // No fresh queue: the one the lost connection left is sent again.
    const QUuid replayed = QUuid::createUuid();
    // Kept on the run because the account and selection groups answer with the same receipt.
    run.sharedReplayReceipt = CheckRun::replayReceipt(replayed);
    network.setReply(FailureReply::withStatus(200, run.sharedReplayReceipt));
    network.clearRecorded();
    ended = run.flush();
    const auto retried = network.recorded();
    // Three values must agree: the lost request's key, the text of the item's identifier and the
    // retry's key.
    run.set(u"retry_reuses_same_idempotency_key"_s,
            ended && idempotencyKey && first && *idempotencyKey == Json::uuidText(*first).toLatin1()
                && !retried.empty() && retried.front().header("Idempotency-Key") == idempotencyKey);
    // Both items are pending and the scripted answer does not change between requests, yet one
    // receipt may confirm one item: 1 sent, 1 left.
    run.set(u"replayed_task_confirmed_only_once"_s,
            ended && run.sent().size() == 1
                && run.sent().front().receipt == u"task-replayed:"_s + Json::uuidText(replayed)
                && run.pending().size() == 1);
    // The reopened store is read directly, without a flush, so the counts come from what was
    // saved.
    const std::unique_ptr<Store> restarted = run.reopen();
    run.set(u"queue_and_receipt_survive_restart"_s,
            restarted->state().lifeOSSent.size() == 1 && restarted->state().lifeOSPending.size() == 1);
}
