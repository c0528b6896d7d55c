/*
 * Checks when a queued task delivery may be sent again, how it is kept on disk before sending, and
 * what stops a batch under way. The groups work on the run's shared fixtures and fake network, so
 * recorded requests are cleared before a step whose requests are counted. Outcomes are judged from
 * the delivery log read back from disk and from those recorded requests. Fixture steps that fail
 * only warn, and the checks depending on them are left to fail.
 */
#include <memory>

#include <QDir>
#include <QFile>

#include "app/selfcheck/CheckGroups.h"
#include "app/selfcheck/CheckRun.h"
#include "app/selfcheck/TaskFixtures.h"
#include "app/services/tasks/TaskDeliveryFile.h"
#include "core/model/RitualFolder.h"
#include "core/policy/Rituals.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const QString& morningFolder()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QString id = QString::fromLatin1(RitualFolder::morningID);
    return id;
}

/// The delivery log of `directory` holds exactly `count` deliveries.
bool holdsDeliveries(const TaskFixtures& tasks, const QString& directory, size_t count)
{
    const std::optional<TaskDeliveryLog> log = tasks.load(directory);
    // A log that cannot be read gives false for every count, zero included.
    return log && log->items.size() == count;
}

}  // namespace

// Expects `queued` to have been enqueued under the fixtures' own settings, since the first check
// requires those to accept it.
void CheckGroups::taskRetrySelection(CheckRun& run, const TaskDelivery& queued)
{
    const Config& settings = run.tasks().settings;
    // Each call starts from a new copy of the settings, so one change never carries over into the
    // next check.
    const auto retryWith = [&queued, &settings](const std::function<void(Config&)>& change) {
        Config changed = settings;
        change(changed);
        return TaskDeliveryLog::canRetry(queued, changed);
    };
    // The baseline for the refusals below: without it they would also pass if `canRetry` refused
    // everything.
    run.set(u"task_retry_accepts_only_queued_same_destination"_s,
            TaskDeliveryLog::canRetry(queued, settings));
    run.set(u"task_retry_disabled_connector_not_selectable"_s,
            !retryWith([](Config& c) { c.todoistEnabled = false; }));
    // White space alone is no key.
    run.set(u"task_retry_removed_key_not_selectable"_s,
            !retryWith([](Config& c) { c.todoistKey = u"  "_s; }));
    run.set(u"task_retry_new_destination_not_selectable"_s,
            !retryWith([](Config& c) { c.todoistKey = u"another-fixture-todoist"_s; }));
    // The copies differ from `queued` in their status alone and are tried with the unchanged
    // settings, so a refusal can come from nothing but the status.
    TaskDelivery confirmed = queued;
    confirmed.status = QLatin1String(TaskDelivery::confirmed);
    TaskDelivery handedOff = queued;
    handedOff.status = QLatin1String(TaskDelivery::handoff);
    run.set(u"task_retry_confirmed_and_handoff_not_selectable"_s,
            !TaskDeliveryLog::canRetry(confirmed, settings)
                && !TaskDeliveryLog::canRetry(handedOff, settings));
}

// The steps build on one another in the folder `preparation`: its log holds one delivery after the
// first preparation, still one after the repeat, and two once the evening ritual is added.
// Reordering them changes the expected counts.
void CheckGroups::taskPreparation(CheckRun& run)
{
    ReliabilityNetwork& network = run.network();
    TaskFixtures& tasks = run.tasks();
    const Config routed = TaskFixtures::routed(tasks.settings);

    // A new project on the ritual's route is a new destination.
    TaskDeliveryLog projectLog;
    // This log lives in memory alone; nothing is written or sent for the project check.
    projectLog.enqueue(tasks.result, routed, morningFolder(), std::nullopt);
    Config moved = routed;
    moved.taskExportRoutes[morningFolder()].todoistProjectID = u"other-project"_s;
    run.set(u"task_project_change_holds_previous_destination"_s,
            !projectLog.items.empty() && !TaskDeliveryLog::canRetry(projectLog.items.front(), moved)
                && TaskDeliveryLog::canRetry(projectLog.items.front(), routed));

    // Prepared on disk before anything is sent, and read again by a service started afresh.
    const QString preparation = QDir(run.folder()).filePath(u"route-preparation"_s);
    if (!QDir().mkpath(preparation)) {
        qWarning("self-check: the preparation folder could not be made");
    }
    // Cleared right before the preparation, so an empty record afterwards shows that preparing
    // sent nothing.
    network.clearRecorded();
    const bool prepared =
        tasks.service->prepare(tasks.result, routed, preparation, morningFolder(), std::nullopt);
    const std::unique_ptr<TaskConnections> restarted = tasks.makeService();
    run.set(u"task_prepared_before_delivery_survives_service_restart"_s,
            prepared && holdsDeliveries(tasks, preparation, 1) && network.recorded().empty());

    // Prepared again for the same occurrence: still the one request, under the same identity.
    const std::optional<TaskDelivery> before = tasks.first(preparation);
    // Goes through the restarted service, which did not make the first preparation itself, so the
    // existing delivery has to be recognised from what is on disk.
    const bool again = restarted->prepare(tasks.result, routed, preparation, morningFolder(), std::nullopt);
    const std::optional<TaskDelivery> after = tasks.first(preparation);
    // Both conditions are needed: the same first id alone would also hold if a second delivery had
    // been appended behind it.
    run.set(u"task_reprepare_same_occurrence_keeps_request_identity"_s,
            again && before && after && after->id == before->id && holdsDeliveries(tasks, preparation, 1));

    // The evening ritual's delivery stays out of the morning's automatic batch.
    Program evening = Rituals::make(u"soir"_s);
    evening.enabled = false;
    const QString eveningID = Json::uuidText(evening.id);
    Config eveningSettings = routed;
    eveningSettings.programs = {evening};
    // `routed` is const, so the route is read with `at`, which throws when the key is missing;
    // `TaskFixtures::routed` has set it.
    eveningSettings.taskExportRoutes[eveningID] = routed.taskExportRoutes.at(morningFolder());
    const bool eveningPrepared =
        restarted->prepare(tasks.result, eveningSettings, preparation, eveningID, std::nullopt);
    const QString day = QString::fromLatin1(TaskFixtures::day);
    // The occurrence is named by the folder id, a colon and the day, so here it ends in
    // ":2026-10-28".
    const QSet<QUuid> batch =
        TaskDeliveryFile::preparedIDs(morningFolder(), morningFolder() + u":"_s + day, day, preparation);
    // Both deliveries come from the same result and day, so a batch of one out of a log of two
    // shows that the ritual decides.
    run.set(u"task_automatic_batch_scoped_to_completed_occurrence"_s,
            eveningPrepared && batch.size() == 1 && holdsDeliveries(tasks, preparation, 2));

    // A preparation that cannot be kept sends nothing.
    QFile plain(QDir(run.folder()).filePath(u"not-a-directory"_s));
    // "fixture" is seven bytes; any other count, such as -1 for an error, means the file was not
    // fully written.
    if (!plain.open(QIODevice::WriteOnly | QIODevice::Truncate) || plain.write("fixture") != 7) {
        qWarning("self-check: the plain file in place of a folder could not be written");
    }
    plain.close();
    network.clearRecorded();
    // A plain file stands at the path given as the folder, so no log can be created inside it.
    const bool refused =
        !restarted->prepare(tasks.result, routed, plain.fileName(), morningFolder(), std::nullopt);
    run.set(u"task_prepare_failure_never_sends"_s, refused && network.recorded().empty());
}

void CheckGroups::taskGlobalStop(CheckRun& run)
{
    ReliabilityNetwork& network = run.network();
    TaskFixtures& tasks = run.tasks();

    // Two queued deliveries, "First" then "Second".
    RitualResult twoLines = tasks.result;
    twoLines.entries = {{u"Two"_s, StepKind::bullets, std::nullopt, QStringList{u"First"_s, u"Second"_s}}};
    const QString folder = QDir(run.folder()).filePath(u"live-export-stop"_s);
    if (!QDir().mkpath(folder)) {
        qWarning("self-check: the folder of the stopped batch could not be made");
    }
    // The outcome is not looked at here because a failed preparation shows below, where the log
    // must hold exactly two statuses.
    static_cast<void>(
        tasks.service->prepare(twoLines, tasks.settings, folder, morningFolder(), std::nullopt));

    // The connector is switched off while the first request waits for its reply.
    const auto current = std::make_shared<Config>(tasks.settings);
    // Read before the flush because the reply must carry this delivery's id to confirm it. Without
    // a delivery the null id is used and the final check fails.
    const std::optional<TaskDelivery> first = tasks.first(folder);
    network.setReply(ReliabilityNetwork::Reply::withStatus(
        200, TaskFixtures::confirmation(first ? first->id : QUuid(), u"first-confirmed"_s)));
    network.clearRecorded();
    network.setBeforeReply([current] { current->todoistEnabled = false; });
    const bool ended = tasks.flush(tasks.settings, folder, [current] { return *current; });
    // The network is shared by the run, so the hook is taken off before later checks use it.
    network.setBeforeReply(nullptr);

    const std::optional<TaskDeliveryLog> log = tasks.load(folder);
    std::vector<QString> statuses;
    // A log that cannot be read leaves `statuses` empty, which cannot equal the expected pair.
    for (const TaskDelivery& delivery : log ? log->items : std::vector<TaskDelivery>()) {
        statuses.push_back(delivery.status);
    }
    // One request for two deliveries: "First" was already on its way and ends confirmed, while
    // "Second" is never sent and stays queued for later.
    run.set(u"task_global_stop_during_batch_holds_following_requests"_s,
            ended && network.recorded().size() == 1
                && statuses
                       == std::vector<QString>{QLatin1String(TaskDelivery::confirmed),
                                               QLatin1String(TaskDelivery::queued)});
}
