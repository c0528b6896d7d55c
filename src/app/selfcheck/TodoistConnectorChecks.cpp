#include <QCoreApplication>
#include <QFile>

#include "app/selfcheck/CheckGroups.h"
#include "app/selfcheck/CheckRun.h"
#include "app/selfcheck/TaskFixtures.h"
#include "app/services/tasks/TaskDeliveryFile.h"
#include "core/model/RitualFolder.h"

using namespace Qt::Literals::StringLiterals;

namespace {

using TodoistReply = ReliabilityNetwork::Reply;

/// The status text of a Todoist key that was accepted, as the user reads it.
QString grantedText()
{
    return QCoreApplication::translate("TodoistAccount",
                                       "Accès autorisé. Aucune tâche créée par cette vérification.");
}

/// The body of the first recorded request; nothing when there is none or it carries none.
std::optional<QByteArray> firstBody(const std::vector<ReliabilityNetwork::Recorded>& recorded)
{
    if (recorded.empty() || recorded.front().body.isEmpty()) {
        return std::nullopt;
    }
    return recorded.front().body;
}

}  // namespace

void CheckGroups::todoistConnector(CheckRun& run)
{
    ReliabilityNetwork& network = run.network();
    TaskFixtures& tasks = run.tasks();

    // The key check reads the user and trusts only a reply that names one.
    std::optional<QString> text = tasks.verify();
    const std::vector<ReliabilityNetwork::Recorded> recorded = network.recorded();
    run.set(u"todoist_auth_validates_user_without_writing"_s,
            text == grantedText() && !recorded.empty() && recorded.front().method == "GET");
    network.setReply(TodoistReply::withStatus(401));
    text = tasks.verify();
    run.set(u"todoist_auth_denied_not_confirmed"_s, text && *text != grantedText());
    network.setReply(TodoistReply::withStatus(200, "{}"));
    text = tasks.verify();
    run.set(u"todoist_auth_empty_user_not_confirmed"_s, text && *text != grantedText());

    // One queued delivery for the line "Fictitious task".
    TaskDeliveryLog fixtureLog;
    fixtureLog.enqueue(
        tasks.result, tasks.settings, QString::fromLatin1(RitualFolder::morningID), std::nullopt);
    if (!TaskDeliveryFile::save(fixtureLog, tasks.exports)) {
        qWarning("self-check: the task delivery log could not be written");
    }
    const TaskDelivery queued = fixtureLog.items.empty() ? TaskDelivery() : fixtureLog.items.front();
    taskRetrySelection(run, queued);

    // A rate limit keeps the delivery queued, and nothing retries by itself.
    network.setReply(TodoistReply::withStatus(429));
    network.clearRecorded();
    bool ended = tasks.flush(tasks.settings);
    std::optional<TaskDelivery> first = tasks.first();
    run.set(u"todoist_rate_limit_keeps_request"_s,
            ended && first && first->status == QLatin1String(TaskDelivery::queued)
                && network.recorded().size() == 1);

    // A lost connection keeps the delivery's identity, hence the command's.
    network.setReply(TodoistReply::of(TodoistReply::Kind::lost));
    network.clearRecorded();
    ended = tasks.flush(tasks.settings);
    const std::optional<QByteArray> lostBody = firstBody(network.recorded());
    first = tasks.first();
    run.set(u"todoist_loss_retains_uuid"_s, ended && first && first->id == queued.id);

    // The retry sends the same bytes and its receipt confirms the delivery.
    network.setReply(
        TodoistReply::withStatus(200, TaskFixtures::confirmation(queued.id, u"fictional-task-id"_s)));
    network.clearRecorded();
    ended = tasks.flush(tasks.settings);
    const std::optional<QByteArray> retryBody = firstBody(network.recorded());
    first = tasks.first();
    run.set(u"todoist_retry_same_command_then_confirmed"_s,
            ended && retryBody == lostBody && first && first->receipt == u"fictional-task-id"_s);

    network.clearRecorded();
    ended = tasks.flush(tasks.settings);
    run.set(u"todoist_confirmed_never_sent_twice"_s, ended && network.recorded().empty());

    // Queued again, then held back by settings that name another account.
    if (!TaskDeliveryFile::save(fixtureLog, tasks.exports)) {
        qWarning("self-check: the task delivery log could not be written again");
    }
    Config otherAccount = tasks.settings;
    otherAccount.todoistKey = u"other-account-1"_s;
    network.clearRecorded();
    ended = tasks.flush(otherAccount);
    run.set(u"todoist_changed_account_held"_s, ended && network.recorded().empty());

    // A success without a receipt for the command confirms nothing.
    network.setReply(TodoistReply::withStatus(200, "{}"));
    ended = tasks.flush(tasks.settings);
    first = tasks.first();
    run.set(u"todoist_empty_receipt_not_confirmed"_s,
            ended && first && first->status == QLatin1String(TaskDelivery::queued));

    // A journal that no longer reads stops every sending and tells the user.
    QFile journal(TaskDeliveryFile::path(tasks.exports));
    const bool broken =
        journal.open(QIODevice::WriteOnly | QIODevice::Truncate) && journal.write("broken") == 6;
    journal.close();
    if (!broken) {
        qWarning("self-check: the task delivery log could not be damaged");
    }
    network.clearRecorded();
    ended = tasks.flush(tasks.settings);
    run.set(u"task_corrupt_journal_fails_closed"_s,
            ended && network.recorded().empty() && !tasks.service->message().isEmpty());
}
