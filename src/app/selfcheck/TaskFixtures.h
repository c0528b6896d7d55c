#pragma once

#include <memory>
#include <optional>

#include <QSet>
#include <QString>
#include <QUuid>

#include "app/services/tasks/RemindersStore.h"
#include "app/services/tasks/SchemeHandlers.h"
#include "app/services/tasks/TaskConnections.h"
#include "app/services/tasks/TodoistAccount.h"
#include "core/connections/TaskDeliveryLog.h"
#include "core/model/Config.h"
#include "core/records/RitualResult.h"

class CheckRun;

/// A desktop on which no application opens any address: the task checks never hand anything to Things.
class NoCheckSchemeHandlers final : public SchemeHandlers
{
public:
    std::optional<QString> handler(const QString&) const override { return std::nullopt; }

    void open(const QUrl&, QObject*, std::function<void(bool)> done) override { done(false); }
};

/// What the task-connector checks share: settings with only Todoist on, a finished ritual with one list line,
/// the export folder in the throw-away folder, and a task service of their own over the fake network.
struct TaskFixtures
{
    /// No service knows it; the fake network never looks at it.
    static constexpr char todoistKey[] = "fixture-todoist-key1";
    /// The ritual day of the task fixtures.
    static constexpr char day[] = "2026-10-28";

    explicit TaskFixtures(CheckRun& run);

    /// A fresh task service over the fake network, as after a restart of the application.
    std::unique_ptr<TaskConnections> makeService();

    /// Runs a delivery of `directory` (the export folder when empty) on `service` (the fixtures' own when
    /// none) and waits for its end; false when it did not end in time.
    [[nodiscard]] bool flush(const Config& config,
                             const QString& directory = {},
                             TaskConnections::ConfigProvider current = {},
                             TaskConnections* service = nullptr);
    /// The Todoist key check's status text; nothing when no answer came in time.
    std::optional<QString> verify();
    /// The Todoist project listing; nothing when no answer came in time.
    std::optional<TodoistProjectListing> projects();

    /// The delivery log of `directory` (the export folder when empty); nothing when it cannot be read.
    std::optional<TaskDeliveryLog> load(const QString& directory = {}) const;

    /// The first delivery of the log of `directory` (the export folder when empty); nothing when the log
    /// cannot be read or is empty.
    std::optional<TaskDelivery> first(const QString& directory = {}) const;

    /// A Todoist sync reply that confirms the command of the delivery `id` as the task `taskID`.
    static QByteArray confirmation(const QUuid& id, const QString& taskID);

    /// The copy of `settings` with the morning ritual routed to Todoist's "fixture-project".
    static Config routed(const Config& settings);

    /// Asks with a context that lives for the wait, and waits for the one answer; nothing when none came in
    /// time.
    template <typename Answer>
    std::optional<Answer> answerOf(const std::function<void(QObject*, std::function<void(Answer)>)>& ask);

    CheckRun& run;
    Config settings;
    RitualResult result;
    /// "task-exports" in the throw-away folder.
    QString exports;
    NoCheckSchemeHandlers things;
    RemindersStore reminders;
    std::unique_ptr<TaskConnections> service;
};
