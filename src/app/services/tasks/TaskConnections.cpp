/*
 * Turns the list lines of a ritual into deliveries kept in a log on disk, then sends them to the
 * task tools one at a time. Queuing and sending are separate: prepare() only writes the log, and
 * flush() loads it again and walks through it. During a walk, next() picks a delivery, attempt()
 * hands it to its connector, and the outcome is recorded before next() goes on, until finish()
 * ends the flush. Callbacks share the walk's state through a shared pointer, and the busy flag
 * keeps a second flush from starting meanwhile.
 */
#include "app/services/tasks/TaskConnections.h"

#include <QCoreApplication>

#include "app/services/tasks/RemindersStore.h"
#include "app/services/tasks/SchemeHandlers.h"
#include "app/services/tasks/TaskDeliveryFile.h"
#include "core/connections/TaskConnector.h"
#include "core/connections/TaskExportScope.h"
#include "core/text/Graphemes.h"

namespace {

// Gives the free functions and the methods here one translation context, TaskConnections.
class TaskConnectionsTexts
{
    Q_DECLARE_TR_FUNCTIONS(TaskConnections)
};

QString interrupted()
{
    return TaskConnectionsTexts::tr(
        "Connexion interrompue. La demande reste conservée ; réessaie plus tard.");
}

QString unconfirmed()
{
    return TaskConnectionsTexts::tr("Réception non confirmée. Réessaie avec la même demande.");
}

QString logFailure()
{
    return TaskConnectionsTexts::tr(
        "Le journal d’envoi est illisible ou ne peut pas être enregistré. Aucun autre envoi : conserve ce "
        "fichier pour la récupération.");
}

}  // namespace

/// One flush: its copy of the log, where it stands, and what it has held back.
struct TaskConnections::Walk
{
    // Used when no `current` provider was given; otherwise the provider's answer replaces it for
    // each delivery.
    Config config;
    QString directory;
    // Without a value, every delivery is considered; an empty set lets none through.
    std::optional<QSet<QUuid>> selected;
    ConfigProvider current;
    std::function<void()> done;
    // Loaded at the start of the flush and updated by record() after each write, so it follows
    // what this flush puts on disk.
    TaskDeliveryLog log;
    // Index of the next delivery to look at. It only moves forward, so a delivery is tried at most
    // once in a flush.
    size_t position = 0;
    int attempts = 0;
    // Connectors that failed in this flush; their remaining deliveries wait for a later one.
    QSet<TaskConnector> held;
};

QString TaskConnections::issueMessage(ConnectorIssue issue)
{
    switch (issue) {
    case ConnectorIssue::missingApp:
        return TaskConnectionsTexts::tr("Installe Things 3 sur cet ordinateur, puis réessaie.");
    case ConnectorIssue::permission:
        return TaskConnectionsTexts::tr(
            "Autorise Rappels avec le bouton prévu dans les réglages du connecteur.");
    case ConnectorIssue::calendar:
        return TaskConnectionsTexts::tr(
            "Cette liste Rappels est indisponible. Choisis une liste accessible ; les anciennes demandes "
            "restent liées à leur liste.");
    case ConnectorIssue::read:
        return TaskConnectionsTexts::tr(
            "Rappels ne confirme pas la lecture. Réessaie ; la même référence évite de recréer le rappel.");
    // The limit is written out in this text, while attempt() tests maxTitleLength: a change to one
    // calls for a change to the other.
    case ConnectorIssue::tooLong:
        return TaskConnectionsTexts::tr(
            "Cette ligne dépasse 500 caractères. Conserve-la dans ton journal et crée une tâche plus courte "
            "dans ton outil.");
    }
    return {};
}

// The sends below go to the origin held by the link given to the constructor, not to this value
// directly.
QUrl TaskConnections::todoistOrigin()
{
    return QUrl(QStringLiteral("https://api.todoist.com"));
}

TaskConnections::TaskConnections(OutboundLink todoist,
                                 SchemeHandlers& things,
                                 RemindersStore& reminders,
                                 QObject* parent)
    : QObject(parent)
    , m_todoist(std::move(todoist))
    , m_things(things)
    , m_reminders(reminders)
{}

TaskConnections::~TaskConnections() = default;

void TaskConnections::setMessage(const QString& message)
{
    if (m_message != message) {
        m_message = message;
        emit messageChanged();
    }
}

void TaskConnections::setBusy(bool busy)
{
    if (m_busy != busy) {
        m_busy = busy;
        emit busyChanged();
    }
}

// Called after the log on disk has changed, so whoever reloads it on the signal finds the new
// state.
void TaskConnections::raiseRevision()
{
    ++m_revision;
    emit revisionChanged();
}

// True also covers "nothing to queue"; false means that the log could not be loaded or saved.
// Nothing is sent from here.
bool TaskConnections::prepare(const RitualResult& result,
                              const Config& config,
                              const QString& directory,
                              const QString& folderID,
                              const std::optional<QString>& occurrenceID)
{
    if (result.emergency) {
        return true;
    }
    // The scoped configuration serves to decide whether a connector is on for this folder;
    // enqueue() receives the full one together with the folder's ID.
    const std::optional<Config> scoped = TaskExportScope::taskConfiguration(config, folderID);
    if (!scoped) {
        return true;
    }
    const bool anyOn = std::any_of(TaskConnectors::all.begin(),
                                   TaskConnectors::all.end(),
                                   [&](TaskConnector c) { return TaskConnectors::enabled(c, *scoped); });
    // Tested before the log is loaded, so that a log that cannot be read raises no message for a
    // ritual with nothing to export.
    if (!anyOn || TaskExportScope::listItems(result.entries).isEmpty()) {
        return true;
    }
    setMessage({});
    const QString failure = TaskConnectionsTexts::tr(
        "Impossible de conserver les demandes. Aucun nouvel envoi : vérifie l’espace disque.");
    Result<TaskDeliveryLog, TaskDeliveryFile::Failure> log = TaskDeliveryFile::load(directory);
    if (!log) {
        setMessage(failure);
        return false;
    }
    // A longer list is the sign that enqueue() added something. With an unchanged count the log is
    // not rewritten and the revision stays as it is.
    const size_t before = log->items.size();
    log->enqueue(result, config, folderID, occurrenceID);
    if (log->items.size() == before) {
        return true;
    }
    if (!TaskDeliveryFile::save(*log, directory)) {
        setMessage(failure);
        return false;
    }
    raiseRevision();
    return true;
}

// `done` may run before this returns: at once when another flush is busy, and also when the log
// cannot be loaded or holds nothing to send. A call made while busy is not kept for later.
void TaskConnections::flush(const Config& config,
                            const QString& directory,
                            const std::optional<QSet<QUuid>>& selected,
                            ConfigProvider currentConfiguration,
                            std::function<void()> done)
{
    if (m_busy) {
        if (done) {
            done();
        }
        return;
    }
    setBusy(true);
    setMessage({});
    auto walk = std::make_shared<Walk>();
    walk->config = config;
    walk->directory = directory;
    walk->selected = selected;
    walk->current = std::move(currentConfiguration);
    walk->done = std::move(done);
    Result<TaskDeliveryLog, TaskDeliveryFile::Failure> log = TaskDeliveryFile::load(directory);
    if (!log) {
        finish(walk, logFailure());
        return;
    }
    walk->log = std::move(*log);
    next(walk);
}

// Looks for the next delivery that may go and starts it, then returns; the outcome calls this
// again, from a callback or directly. Reaching the end of the log ends the flush.
void TaskConnections::next(const std::shared_ptr<Walk>& walk)
{
    while (walk->position < walk->log.items.size()) {
        // A copy, because record() overwrites the log's item while the attempt still needs the
        // delivery as it was.
        const TaskDelivery delivery = walk->log.items[walk->position++];
        // Asked again for each delivery, so that a setting changed during the flush, such as a
        // replaced key, counts from the next delivery on.
        const Config config = walk->current ? walk->current() : walk->config;
        if (walk->attempts >= maxAttempts || walk->held.contains(delivery.connector)) {
            continue;
        }
        if (!TaskDeliveryLog::canRetry(delivery, config)) {
            continue;
        }
        if (walk->selected && !walk->selected->contains(delivery.id)) {
            continue;
        }
        // Counted before the outcome is known, so failed attempts use up the allowance as well.
        ++walk->attempts;
        attempt(walk, delivery, config);
        return;
    }
    finish(walk);
}

// The busy flag is cleared before `done` runs, so `done` may start another flush. The exchange
// empties the stored function first, which keeps it from being called twice and lets go of what it
// captured.
void TaskConnections::finish(const std::shared_ptr<Walk>& walk, const QString& message)
{
    setMessage(message);
    setBusy(false);
    if (walk->done) {
        std::exchange(walk->done, nullptr)();
    }
}

void TaskConnections::attempt(const std::shared_ptr<Walk>& walk, TaskDelivery delivery, const Config& config)
{
    // Counts characters as a reader sees them, so an emoji made of several code points counts
    // once. A title of exactly maxTitleLength still goes.
    if (Graphemes::count(delivery.title) > maxTitleLength) {
        fail(walk, std::move(delivery), issueMessage(ConnectorIssue::tooLong));
        return;
    }
    switch (delivery.connector) {
    case TaskConnector::todoist:
        attemptTodoist(walk, std::move(delivery), config);
        return;
    case TaskConnector::things:
        attemptThings(walk, std::move(delivery));
        return;
    case TaskConnector::reminders:
        // This system has no reminders store to write to: without full access the delivery stops at the
        // permission, and with it there is still no list to add the task to.
        fail(walk,
             std::move(delivery),
             issueMessage(m_reminders.fullAccess() ? ConnectorIssue::calendar : ConnectorIssue::permission));
        return;
    }
}

void TaskConnections::attemptTodoist(const std::shared_ptr<Walk>& walk,
                                     TaskDelivery delivery,
                                     const Config& config)
{
    Result<HttpRequest, TaskDeliveryLog::Failure> request =
        TaskDeliveryLog::todoistRequest(delivery, config.todoistKey);
    // Covers a request that could not be built from the delivery and key, and a link without a
    // client. The delivery keeps its status and gains the text of the issue.
    if (!request || !m_todoist.client) {
        fail(walk, std::move(delivery), interrupted());
        return;
    }
    OutboundCall::send(
        m_todoist, m_todoist.origin, *request, this, [this, walk, delivery](HttpReply reply) mutable {
            if (!reply) {
                fail(walk, std::move(delivery), interrupted());
                return;
            }
            if (reply->status == 401 || reply->status == 403) {
                fail(walk,
                     std::move(delivery),
                     TaskConnectionsTexts::tr("Clé refusée. Remplace-la puis vérifie l’accès."));
                return;
            }
            if (reply->status == 429) {
                fail(walk,
                     std::move(delivery),
                     TaskConnectionsTexts::tr("Limite Todoist atteinte. Réessaie plus tard."));
                return;
            }
            // Two layers: the outer result fails when the receipt cannot be read, and the inner
            // value is absent when there is none. A status other than 200, say 500, becomes an
            // absent receipt, so the task is reported as unconfirmed rather than as not created.
            const Result<std::optional<QString>, TaskDeliveryLog::Failure> receipt =
                reply->status == 200 ? TaskDeliveryLog::todoistReceipt(reply->body, delivery)
                                     : std::optional<QString>();
            if (!receipt || !*receipt) {
                fail(walk, std::move(delivery), unconfirmed());
                return;
            }
            // `delivery` itself stays unchanged, since succeed() needs the earlier state in case
            // the confirmation cannot be written.
            TaskDelivery confirmed = delivery;
            confirmed.status = QLatin1String(TaskDelivery::confirmed);
            confirmed.receipt = **receipt;
            // Removes the text left by an earlier failed attempt, which would otherwise stay
            // beside the confirmed status.
            confirmed.issue.reset();
            succeed(walk, delivery, confirmed);
        });
}

// Checks what can fail without side effects first, the address and then its handler, so that a
// delivery is marked as handed over only when there is an application to receive it.
void TaskConnections::attemptThings(const std::shared_ptr<Walk>& walk, TaskDelivery delivery)
{
    const Result<QUrl, TaskDeliveryLog::Failure> url = TaskDeliveryLog::thingsURL(delivery);
    if (!url) {
        fail(walk, std::move(delivery), interrupted());
        return;
    }
    if (!m_things.handler(url->scheme())) {
        fail(walk, std::move(delivery), issueMessage(ConnectorIssue::missingApp));
        return;
    }
    // Things cannot confirm a creation: the handoff is on disk before the address leaves, so that no later
    // flush hands the same line over again.
    const TaskDelivery queued = delivery;
    delivery.status = QLatin1String(TaskDelivery::handoff);
    delivery.issue = TaskConnectionsTexts::tr(
        "Transmis à Things. Vérifie sa présence dans l’app ; la création n’est pas confirmée par "
        "Zelmar.");
    // Without a record the address is not opened. `queued` holds the state before the handoff, so
    // fail() notes the issue on a delivery that does not claim to have left.
    if (!record(walk, delivery)) {
        fail(walk, queued, interrupted());
        return;
    }
    // The status stays at handoff even when the opening fails, because Things may have received
    // the address all the same; only the issue text changes. The walk goes on either way, and
    // Things is not held.
    m_things.open(*url, this, [this, walk, delivery](bool opened) mutable {
        if (!opened) {
            delivery.issue = TaskConnectionsTexts::tr(
                "Ouverture de Things non confirmée. Vérifie Things avant de recréer cette tâche.");
            // The handoff itself is already recorded; a failed note about the opening changes nothing sent.
            (void)record(walk, delivery);
        }
        next(walk);
    });
}

// Writes to disk first and touches the walk's copy only after that succeeded, so on false the copy
// still shows the earlier state.
bool TaskConnections::record(const std::shared_ptr<Walk>& walk, const TaskDelivery& delivery)
{
    if (!TaskDeliveryFile::persist(delivery, walk->directory)) {
        return false;
    }
    for (TaskDelivery& item : walk->log.items) {
        if (item.id == delivery.id) {
            item = delivery;
        }
    }
    raiseRevision();
    return true;
}

// `queued` is the delivery as it was before the send, `delivery` the confirmed one.
void TaskConnections::succeed(const std::shared_ptr<Walk>& walk,
                              const TaskDelivery& queued,
                              const TaskDelivery& delivery)
{
    if (!record(walk, delivery)) {
        // The tool has the task but the log does not say so: the delivery stays queued under its own id,
        // which Todoist recognises on the next send.
        fail(walk, queued, interrupted());
        return;
    }
    next(walk);
}

// Notes the issue without changing the status, holds the connector for the rest of the flush and
// goes on with the others. When even the issue cannot be written, the whole flush stops: further
// sends would leave no trace in the log.
void TaskConnections::fail(const std::shared_ptr<Walk>& walk, TaskDelivery delivery, const QString& issue)
{
    delivery.issue = issue;
    if (!record(walk, delivery)) {
        finish(walk, logFailure());
        return;
    }
    walk->held.insert(delivery.connector);
    next(walk);
}
