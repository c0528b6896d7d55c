/*
 * Flushes the LifeOS queue with a set of chosen identifiers and records that nothing outside the
 * set is transmitted, marked or confirmed. The first half works on the two tasks of a fresh queue,
 * the second on a day plan whose priorities and intention are chosen separately, judged by the
 * body of the request. Failing answers keep the items in the queue, so it can be examined after
 * the attempt. The end switches the connection off, then restores the setting and the queue, since
 * the store is shared.
 */
#include <algorithm>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "app/selfcheck/CheckGroups.h"
#include "app/selfcheck/CheckRun.h"
#include "core/connections/LifeOSTasks.h"
#include "core/records/RitualResult.h"

using namespace Qt::Literals::StringLiterals;

namespace {

using SelectionReply = ReliabilityNetwork::Reply;

/// The body of the only recorded request as a JSON object; nothing unless exactly one was made.
std::optional<QJsonObject> onlyPlannerBody(const std::vector<ReliabilityNetwork::Recorded>& recorded)
{
    if (recorded.size() != 1) {
        return std::nullopt;
    }
    const QJsonDocument document = QJsonDocument::fromJson(recorded.front().body);
    // A body that does not parse gives a null document, which is not an object either, so both
    // cases end here.
    if (!document.isObject()) {
        return std::nullopt;
    }
    return document.object();
}

// Takes the first match in queue order, or nothing when the kind is absent.
std::optional<QUuid> firstOfKind(const std::vector<LifeOSItem>& items, const QString& kind)
{
    const auto found =
        std::find_if(items.begin(), items.end(), [&](const LifeOSItem& item) { return item.kind == kind; });
    return found == items.end() ? std::nullopt : std::optional<QUuid>(found->id);
}

}  // namespace

void CheckGroups::lifeOSSelection(CheckRun& run)
{
    ReliabilityNetwork& network = run.network();
    Store& store = run.store();

    run.reset();
    network.clearRecorded();
    network.setReply(SelectionReply::withStatus(429));
    std::vector<LifeOSItem> pending = run.pending();
    const std::optional<QUuid> first = pending.empty() ? std::nullopt : std::optional<QUuid>(pending[0].id);
    const std::optional<QUuid> second =
        pending.size() < 2 ? std::nullopt : std::optional<QUuid>(pending[1].id);
    // The second item is chosen on purpose: a flush that ignored the set would start with the
    // first. `second` is tested before it is dereferenced.
    bool ended = second && run.flush(std::set<QUuid>{*second});
    const auto chosen = network.recorded();
    const QString chosenBody = chosen.size() == 1 ? QString::fromUtf8(chosen.front().body) : QString();
    // Neither title contains the other, so the two searches cannot satisfy or spoil each other.
    run.set(u"selection_only_chosen_task_is_transmitted"_s,
            ended && chosen.size() == 1 && chosenBody.contains(u"Deuxième priorité"_s)
                && !chosenBody.contains(u"Priorité fictive"_s));
    pending = run.pending();
    // An attempt that fails leaves an error on its item, so the first task must have none.
    run.set(u"selection_unselected_task_remains_untouched"_s,
            ended && pending.size() == 2
                && std::none_of(pending.begin(), pending.end(), [&](const LifeOSItem& item) {
                       return first && item.id == *first && item.error;
                   }));

    network.clearRecorded();
    // An empty set means nothing is chosen; leaving the argument out means the whole queue.
    ended = run.flush(std::set<QUuid>{});
    run.set(u"empty_selection_never_flushes_all"_s, ended && network.recorded().empty());

    ended = run.flush(std::set<QUuid>{QUuid::createUuid()});
    // The record was not cleared since the empty selection, so it covers both flushes.
    run.set(u"stale_selection_never_flushes_all"_s, ended && network.recorded().empty());

    run.reset();
    const std::optional<QUuid> confirmed =
        run.pending().empty() ? std::nullopt : std::optional<QUuid>(run.pending().front().id);
    // This receipt is the one lifeOSFailures stores on the run.
    network.setReply(SelectionReply::withStatus(200, run.sharedReplayReceipt));
    network.clearRecorded();
    ended = confirmed && run.flush(std::set<QUuid>{*confirmed});
    pending = run.pending();
    run.set(u"confirmed_selection_keeps_other_task_pending"_s,
            ended && network.recorded().size() == 1 && run.sent().size() == 1 && pending.size() == 1
                && pending.front().title == u"Deuxième priorité"_s);

    // One priority of the day plan, then the intention alone.
    const QString day = QString::fromLatin1(CheckRun::fixtureDay);
    const std::vector<RitualResult::Entry> entries{
        {u"Intention"_s, StepKind::write, u"Intention fictive"_s, std::nullopt},
        {u"Priorités"_s, StepKind::bullets, std::nullopt, QStringList{u"Choisie"_s, u"À garder"_s}},
    };
    // Built on a blank state, so saving it replaces the queue. It is kept whole because it is
    // saved a second time further down.
    const AppState planned =
        LifeOSTasks::outbox(entries, day, u"planning"_s, store.config().lifeOSDestinationID, AppState());
    bool saved = store.update(planned);
    const std::optional<QUuid> priority = firstOfKind(planned.lifeOSPending, u"planning"_s);
    network.setReply(SelectionReply::withStatus(429));
    network.clearRecorded();
    ended = saved && priority && run.flush(std::set<QUuid>{*priority});
    const std::optional<QJsonObject> priorityBody = onlyPlannerBody(network.recorded());
    // Equality with a one-entry array rules out the other priority, and the intention's key must
    // be absent, not merely empty.
    run.set(u"planner_selection_excludes_other_priorities_and_intention"_s,
            ended && priorityBody && priorityBody->value(u"priorites"_s) == QJsonArray{u"Choisie"_s}
                && !priorityBody->contains(u"intention"_s));
    pending = run.pending();
    // `priority` can be dereferenced here because `ended` is true only if it holds a value.
    run.set(u"planner_selection_preserves_unselected_records"_s,
            ended && std::all_of(pending.begin(), pending.end(), [&](const LifeOSItem& item) {
                return item.id == *priority || !item.error;
            }));

    // Saved again, which undoes what the failed attempt wrote.
    saved = store.update(planned);
    network.clearRecorded();
    const std::optional<QUuid> intention = firstOfKind(planned.lifeOSPending, u"intention"_s);
    ended = saved && intention && run.flush(std::set<QUuid>{*intention});
    const std::optional<QJsonObject> intentionBody = onlyPlannerBody(network.recorded());
    // Unlike the intention, unchosen priorities leave an empty array. A missing key would read as
    // undefined, which differs from an empty array.
    run.set(u"intention_selection_does_not_send_priorities"_s,
            ended && intentionBody && intentionBody->value(u"priorites"_s) == QJsonArray()
                && intentionBody->value(u"intention"_s) == u"Intention fictive"_s);

    Config config = store.config();
    config.lifeOSEnabled = false;
    saved = store.update(config);
    network.clearRecorded();
    // The plan is still queued and no selection is given, so only the switch can hold it back.
    ended = run.flush();
    run.set(u"disabled_connection_sends_nothing"_s, saved && ended && network.recorded().empty());

    config = store.config();
    config.lifeOSEnabled = true;
    // The store is shared with other groups, which need the connection enabled again.
    static_cast<void>(store.update(config));
    run.reset();
}
