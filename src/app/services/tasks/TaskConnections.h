#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QObject>
#include <QSet>
#include <QString>
#include <QUuid>

#include "app/services/publish/OutboundCall.h"
#include "core/connections/TaskDeliveryLog.h"
#include "core/model/Config.h"

class RemindersStore;
class SchemeHandlers;

/// The task delivery service: queues a finished ritual's list lines in the delivery log, then sends the
/// queued ones to Todoist, Things and Reminders one after the other, writing each outcome back into the log
/// as soon as the tool has answered. Nothing is retried by itself.
class TaskConnections : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)

public:
    /// Why one attempt failed, beyond the tool's own replies.
    enum class ConnectorIssue
    {
        missingApp,
        permission,
        calendar,
        read,
        tooLong,
    };

    static QString issueMessage(ConnectorIssue issue);

    /// The Todoist API's address; the tests give their own server.
    static QUrl todoistOrigin();

    /// The longest title sent, in characters as the user sees them.
    static constexpr int maxTitleLength = 500;
    /// The most attempts one flush makes.
    static constexpr int maxAttempts = 20;

    /// Settings asked again before each delivery.
    using ConfigProvider = std::function<Config()>;

    /// `todoist` carries every Todoist call; the handlers and the reminders store must outlive the service.
    TaskConnections(OutboundLink todoist,
                    SchemeHandlers& things,
                    RemindersStore& reminders,
                    QObject* parent = nullptr);
    ~TaskConnections() override;

    int revision() const { return m_revision; }

    bool busy() const { return m_busy; }

    /// The last status text for the user; empty when there is nothing to say.
    const QString& message() const { return m_message; }

    void setMessage(const QString& message);

    const OutboundLink& todoistLink() const { return m_todoist; }

    RemindersStore& reminders() { return m_reminders; }

    /// Queues the deliveries of a finished ritual in the log of `directory`. True when the log holds all the
    /// result calls for (or there is nothing to deliver); false, with `message`, when the log cannot be read
    /// or written, which is then left as it was.
    [[nodiscard]] bool prepare(const RitualResult& result,
                               const Config& config,
                               const QString& directory,
                               const QString& folderID,
                               const std::optional<QString>& occurrenceID);

    /// Sends the queued deliveries of `directory` that the settings still allow (only those of `selected`
    /// when given), at most twenty; a connector's first failure holds its other deliveries until the next
    /// flush. `done` is called once it is over, also when a flush already running refused it.
    void flush(const Config& config,
               const QString& directory,
               const std::optional<QSet<QUuid>>& selected,
               ConfigProvider currentConfiguration = {},
               std::function<void()> done = {});

signals:
    void revisionChanged();
    void busyChanged();
    void messageChanged();

private:
    struct Walk;

    void setBusy(bool busy);
    void next(const std::shared_ptr<Walk>& walk);
    void attempt(const std::shared_ptr<Walk>& walk, TaskDelivery delivery, const Config& config);
    void attemptTodoist(const std::shared_ptr<Walk>& walk, TaskDelivery delivery, const Config& config);
    void attemptThings(const std::shared_ptr<Walk>& walk, TaskDelivery delivery);
    /// Writes the delivery back into the file; false when that failed.
    [[nodiscard]] bool record(const std::shared_ptr<Walk>& walk, const TaskDelivery& delivery);
    /// Records a confirmed delivery; when that write fails, `queued` (the delivery as it was) fails instead.
    void succeed(const std::shared_ptr<Walk>& walk, const TaskDelivery& queued, const TaskDelivery& delivery);
    void fail(const std::shared_ptr<Walk>& walk, TaskDelivery delivery, const QString& issue);
    void finish(const std::shared_ptr<Walk>& walk, const QString& message = {});
    void raiseRevision();

    OutboundLink m_todoist;
    SchemeHandlers& m_things;
    RemindersStore& m_reminders;
    int m_revision = 0;
    bool m_busy = false;
    QString m_message;
};
