#include "app/composition/TaskServiceLink.h"

#include "app/services/tasks/RemindersStore.h"
#include "app/services/tasks/SchemeHandlers.h"
#include "app/services/tasks/TaskConnections.h"
#include "app/services/tasks/TaskDeliveryFile.h"
#include "app/services/tasks/TodoistAccount.h"

using namespace Qt::StringLiterals;

TaskServiceLink::TaskServiceLink(TaskConnections& tasks, SchemeHandlers& schemes, QObject* parent)
    : TaskDeliveryService(parent)
    , m_tasks(tasks)
    , m_schemes(schemes)
{
    // Three signals feed the one changed(), so a listener cannot tell which value moved and has to
    // read again all that it shows.
    connect(&m_tasks, &TaskConnections::busyChanged, this, &TaskDeliveryService::changed);
    connect(&m_tasks, &TaskConnections::messageChanged, this, &TaskDeliveryService::changed);
    connect(&m_tasks, &TaskConnections::revisionChanged, this, &TaskDeliveryService::changed);
}

bool TaskServiceLink::busy() const
{
    return m_tasks.busy();
}

QString TaskServiceLink::message() const
{
    return m_tasks.message();
}

int TaskServiceLink::revision() const
{
    return m_tasks.revision();
}

void TaskServiceLink::verifyTodoist(const QString& key, QObject* context, std::function<void(QString)> done)
{
    TodoistAccount::verify(m_tasks.todoistLink(), key, context, std::move(done));
}

void TaskServiceLink::todoistProjects(const QString& key,
                                      QObject* context,
                                      std::function<void(TaskProjectListing)> done)
{
    TodoistAccount::projects(
        m_tasks.todoistLink(), key, context, [done = std::move(done)](const TodoistProjectListing& listing) {
            TaskProjectListing read;
            for (const TodoistProjectChoice& project : listing.projects) {
                read.projects.push_back({project.id, project.name});
            }
            // An incomplete listing still hands over the projects it has, with its mark and its
            // notice beside them.
            read.partial = listing.partial;
            read.notice = listing.notice;
            done(read);
        });
}

bool TaskServiceLink::thingsInstalled() const
{
    // Things counts as installed when some application handles the "things" scheme.
    return m_schemes.handler(u"things"_s).has_value();
}

void TaskServiceLink::requestReminders(std::function<void(bool, std::vector<ReminderList>)> done)
{
    // This system's reminders store has no lists to offer, even when it answers yes.
    m_tasks.reminders().requestFullAccess([done = std::move(done)](bool granted) { done(granted, {}); });
}

std::optional<TaskDeliveryLog> TaskServiceLink::readLog(const QString& directory) const
{
    Result<TaskDeliveryLog, TaskDeliveryFile::Failure> log = TaskDeliveryFile::load(directory);
    if (!log) {
        // The reason of the failure is dropped here: the caller learns only that there is no log,
        // while a log that loads without entries still gives a value.
        return std::nullopt;
    }
    return std::move(*log);
}

QString TaskServiceLink::logPath(const QString& directory) const
{
    return TaskDeliveryFile::path(directory);
}

void TaskServiceLink::flush(const Config& config,
                            const QString& directory,
                            const std::optional<QSet<QUuid>>& selected,
                            std::function<Config()> currentConfiguration,
                            std::function<void()> done)
{
    // An absent `selected` and an empty set are different values, and each reaches the service as
    // given.
    m_tasks.flush(config, directory, selected, std::move(currentConfiguration), std::move(done));
}
