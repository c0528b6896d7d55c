#include "app/selfcheck/TaskFixtures.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>

#include "app/selfcheck/CheckRun.h"
#include "app/services/tasks/TaskDeliveryFile.h"
#include "core/model/RitualFolder.h"
#include "platform/Clock.h"

using namespace Qt::Literals::StringLiterals;

template <typename Answer>
std::optional<Answer>
TaskFixtures::answerOf(const std::function<void(QObject*, std::function<void(Answer)>)>& ask)
{
    // Declared before `context`, so it is destroyed after it: the callback writes into this
    // variable by reference, and locals go in reverse order.
    std::optional<Answer> answer;
    QObject context;
    ask(&context, [&answer](Answer given) { answer = std::move(given); });
    static_cast<void>(run.waitUntil([&answer] { return answer.has_value(); }));
    return answer;
}

TaskFixtures::TaskFixtures(CheckRun& checkRun)
    : run(checkRun)
    , exports(QDir(checkRun.folder()).filePath(u"task-exports"_s))
{
    // The service is made last, in the body, because `makeService` hands over `things` and
    // `reminders`, which must be constructed by then.
    settings.todoistEnabled = true;
    settings.todoistKey = QString::fromLatin1(todoistKey);
    result.day = QString::fromLatin1(day);
    result.completedAt = run.clock().now();
    result.entries = {{u"Tasks"_s, StepKind::bullets, std::nullopt, QStringList{u"Fictitious task"_s}}};
    // When it cannot be made, the checks that write into it fail on their own.
    if (!QDir().mkpath(exports)) {
        qWarning("self-check: the task export folder could not be made");
    }
    service = makeService();
}

std::unique_ptr<TaskConnections> TaskFixtures::makeService()
{
    return std::make_unique<TaskConnections>(run.link(TaskConnections::todoistOrigin()), things, reminders);
}

bool TaskFixtures::flush(const Config& config,
                         const QString& directory,
                         TaskConnections::ConfigProvider current,
                         TaskConnections* on)
{
    TaskConnections& delivering = on ? *on : *service;
    bool ended = false;
    delivering.flush(
        config, directory.isEmpty() ? exports : directory, std::nullopt, std::move(current), [&ended] {
            ended = true;
        });
    // True says that the delivery ended, not that anything was sent or confirmed; callers look at
    // the log or the recorded requests for that.
    return run.waitUntil([&ended] { return ended; });
}

std::optional<QString> TaskFixtures::verify()
{
    return answerOf<QString>([this](QObject* context, std::function<void(QString)> done) {
        TodoistAccount::verify(
            run.link(TaskConnections::todoistOrigin()), settings.todoistKey, context, std::move(done));
    });
}

std::optional<TodoistProjectListing> TaskFixtures::projects()
{
    return answerOf<TodoistProjectListing>(
        [this](QObject* context, std::function<void(TodoistProjectListing)> done) {
            TodoistAccount::projects(
                run.link(TaskConnections::todoistOrigin()), settings.todoistKey, context, std::move(done));
        });
}

std::optional<TaskDeliveryLog> TaskFixtures::load(const QString& directory) const
{
    Result<TaskDeliveryLog, TaskDeliveryFile::Failure> log =
        TaskDeliveryFile::load(directory.isEmpty() ? exports : directory);
    // The reason of the failure is dropped here. A log that reads but holds nothing is still a
    // value, so callers can tell the two apart.
    if (!log) {
        return std::nullopt;
    }
    return std::move(*log);
}

std::optional<TaskDelivery> TaskFixtures::first(const QString& directory) const
{
    const std::optional<TaskDeliveryLog> log = load(directory);
    if (!log || log->items.empty()) {
        return std::nullopt;
    }
    return log->items.front();
}

QByteArray TaskFixtures::confirmation(const QUuid& id, const QString& taskID)
{
    // The same text keys both objects, so the reply fits a command whose uuid and temporary id are
    // both the delivery's id. Task "first-confirmed" gives
    // {"sync_status":{ID:"ok"},"temp_id_mapping":{ID:"first-confirmed"}}.
    const QString command = Json::uuidText(id);
    return QJsonDocument(QJsonObject{{u"sync_status"_s, QJsonObject{{command, u"ok"_s}}},
                                     {u"temp_id_mapping"_s, QJsonObject{{command, taskID}}}})
        .toJson(QJsonDocument::Compact);
}

Config TaskFixtures::routed(const Config& settings)
{
    TaskExportRoute route;
    route.todoist = true;
    route.todoistProjectID = u"fixture-project"_s;
    Config copy = settings;
    // Adds the morning route or replaces it; other routes in the copy stay.
    copy.taskExportRoutes[QString::fromLatin1(RitualFolder::morningID)] = route;
    return copy;
}
