#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QObject>
#include <QSet>
#include <QString>
#include <QUuid>

#include "core/connections/TaskDeliveryLog.h"
#include "core/model/Config.h"

/// A writable reminders list as the pickers offer it.
struct ReminderList
{
    QString id;
    QString title;

    bool operator==(const ReminderList&) const = default;
};

/// One Todoist project as the routing editor offers it.
struct TaskProject
{
    QString id;
    QString name;

    bool operator==(const TaskProject&) const = default;
};

/// What a reading of the Todoist projects gave: `partial` when more may exist; `notice` when it failed.
struct TaskProjectListing
{
    std::vector<TaskProject> projects;
    bool partial = false;
    QString notice;
};

/// The task-delivery service as the task pages see it: its published state and the few calls they make.
/// The application hands the real service through it; the tests hand a fake.
class TaskDeliveryService : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    /// A delivery run is under way.
    virtual bool busy() const = 0;
    /// The service's last status text; empty when there is nothing to say.
    virtual QString message() const = 0;
    /// Goes up at every save of a delivery log.
    virtual int revision() const = 0;

    /// Asks the account behind `key`; `done` gets the French verdict once, unless `context` goes first.
    virtual void verifyTodoist(const QString& key, QObject* context, std::function<void(QString)> done) = 0;
    /// Reads the account's projects; `done` once, unless `context` goes first.
    virtual void
    todoistProjects(const QString& key, QObject* context, std::function<void(TaskProjectListing)> done) = 0;
    /// Whether an application is registered for Things addresses; nothing is opened.
    virtual bool thingsInstalled() const = 0;
    /// Asks for reminders access; `done` once with the answer and the writable lists when granted.
    virtual void requestReminders(std::function<void(bool, std::vector<ReminderList>)> done) = 0;

    /// The delivery log of `directory`: empty without a file, nothing when it cannot be read.
    virtual std::optional<TaskDeliveryLog> readLog(const QString& directory) const = 0;
    /// The file of that log, so that a change of it is noticed.
    virtual QString logPath(const QString& directory) const = 0;

    /// Sends the queued deliveries of `directory` the settings still allow (only `selected` when given);
    /// `done` once it is over.
    virtual void flush(const Config& config,
                       const QString& directory,
                       const std::optional<QSet<QUuid>>& selected,
                       std::function<Config()> currentConfiguration,
                       std::function<void()> done) = 0;

signals:
    /// `busy`, `message` or `revision` changed.
    void changed();
};
