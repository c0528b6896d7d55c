/*
 * Lets the task pages work through the TaskDeliveryService interface alone, while this
 * implementation reaches the running services behind it. Changes come back through the signal
 * inherited from that interface.
 */
#pragma once

#include "app/viewmodels/pages/tasks/TaskDeliveryService.h"

class SchemeHandlers;
class TaskConnections;

/// The task pages' view of the running delivery service, its Todoist account checks, the desktop's Things
/// handler and the reminders store.
class TaskServiceLink final : public TaskDeliveryService
{
    Q_OBJECT

public:
    TaskServiceLink(TaskConnections& tasks, SchemeHandlers& schemes, QObject* parent = nullptr);

    bool busy() const override;
    QString message() const override;
    int revision() const override;
    void verifyTodoist(const QString& key, QObject* context, std::function<void(QString)> done) override;
    void todoistProjects(const QString& key,
                         QObject* context,
                         std::function<void(TaskProjectListing)> done) override;
    bool thingsInstalled() const override;
    void requestReminders(std::function<void(bool, std::vector<ReminderList>)> done) override;
    // Gives nothing when the log cannot be loaded, so a caller must test the result before reading
    // it.
    std::optional<TaskDeliveryLog> readLog(const QString& directory) const override;
    QString logPath(const QString& directory) const override;
    void flush(const Config& config,
               const QString& directory,
               const std::optional<QSet<QUuid>>& selected,
               std::function<Config()> currentConfiguration,
               std::function<void()> done) override;

private:
    // Both are borrowed, not owned: they must outlive this object, which reaches through them
    // without any check.
    TaskConnections& m_tasks;
    SchemeHandlers& m_schemes;
};
