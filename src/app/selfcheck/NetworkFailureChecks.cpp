#include "app/selfcheck/CheckGroups.h"
#include "app/selfcheck/CheckRun.h"
#include "app/services/lifeos/LifeOSFlush.h"
#include "core/connections/LifeOSTasks.h"

using namespace Qt::Literals::StringLiterals;

namespace {

using NetworkFailureReply = ReliabilityNetwork::Reply;

/// The transfer time-out every LifeOS request carries.
constexpr int lifeOSTimeoutMilliseconds = 15'000;

}  // namespace

void CheckGroups::networkFailures(CheckRun& run)
{
    ReliabilityNetwork& network = run.network();
    Store& store = run.store();

    // A time-out is a transport failure like a lost connection: the queue stays as it was.
    std::vector<QUuid> before = run.pendingIDs();
    network.setReply(NetworkFailureReply::of(NetworkFailureReply::Kind::timedOut));
    network.clearRecorded();
    bool ended = run.flush();
    const auto timedOut = network.recorded();
    run.set(u"timeout_keeps_requests_and_network_diagnostic"_s,
            ended && run.pendingIDs() == before && run.latestSendCode() == u"network"_s && !timedOut.empty()
                && timedOut.front().transferTimeout == lifeOSTimeoutMilliseconds);

    // A second delivery asked for while the first waits on a slow connection sends nothing.
    run.reset();
    network.setReply(NetworkFailureReply::of(NetworkFailureReply::Kind::delayedLost));
    network.clearRecorded();
    LifeOSFlush& first = run.delivery();
    first.flush();
    // Bounded: the first delivery has made its request, or is over without one, or the wait ran out.
    const bool inFlight =
        run.waitUntil([&] { return !network.recorded().empty() || !first.flushing(); }) && first.flushing();
    ended = run.flush();
    ended = run.waitUntil([&] { return !first.flushing(); }) && ended;
    run.set(u"slow_connection_repeated_send_does_not_duplicate"_s,
            inFlight && ended && network.recorded().size() == 1 && run.pending().size() == 2);

    // A refused, limited or unavailable day plan keeps the intention, the priority and the task.
    const QString day = QString::fromLatin1(CheckRun::fixtureDay);
    for (const auto& [status, code] : {std::pair{401, u"refused"_s},
                                       std::pair{429, u"rate-limit"_s},
                                       std::pair{503, u"service-unavailable"_s}}) {
        const bool saved = store.update(LifeOSTasks::outbox(
            CheckRun::twoEntryRitual(), day, u"les-deux"_s, store.config().lifeOSDestinationID, AppState()));
        before = run.pendingIDs();
        network.setReply(NetworkFailureReply::withStatus(status));
        network.clearRecorded();
        ended = run.flush();
        run.set(u"planner_http_%1_keeps_queue_and_diagnostic"_s.arg(status),
                saved && ended && run.pendingIDs() == before && run.latestSendCode() == code
                    && network.recorded().size() == 1);
    }
}
