#pragma once

#include <memory>

#include <QMainWindow>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "core/connections/TaskConnector.h"
#include "core/model/Config.h"

class Clock;
class FakePlatform;
class HttpClient;
class QAction;
class QPushButton;
class SchemeHandlers;
class TaskConnectorsModel;
class TaskDeliveryService;
class ToneLabel;

/// The developer preview of the task connectors settings on fictional settings, in a private throw-away
/// folder: the program is assembled there over stand-in backends (no keychain, preferences in memory, lock
/// windows that lock nothing), so that the user's store, keys and commitment are never read. Its diagnostics
/// go through the program's own task services to the real tools: the network, the Reminders store and the
/// desktop's address handlers.
namespace TaskConnectorPreview {

inline constexpr char argument[] = "--preview-task-connectors";

/// True when the arguments hold `argument`.
bool isAsked(const QStringList& arguments);

/// A new folder "zelmar-connectors-preview-…" in the temporary folder, readable by its owner only and kept
/// after the preview; empty when it could not be made.
QString makeFolder();

/// The default settings with two fictional timed rituals, both switched off.
Config fictionalSettings();

}  // namespace TaskConnectorPreview

/// The preview's window: the connectors page shown whole over `settings`, and one diagnostic per connector.
class TaskConnectorPreviewWindow final : public QMainWindow
{
    Q_OBJECT

public:
    /// What the diagnostics reach the tools through.
    struct Outside
    {
        /// The process's HTTP client.
        HttpClient& http;
        /// Where Todoist answers; empty: Todoist's own address.
        QUrl todoistOrigin = {};
        /// The applications that open the tools' addresses; null: the desktop's.
        SchemeHandlers* schemes = nullptr;
    };

    /// `fakes` is the system the preview runs on; the running preview puts the system clock in it.
    TaskConnectorPreviewWindow(const QString& folder,
                               FakePlatform& fakes,
                               Outside outside,
                               QWidget* parent = nullptr);
    ~TaskConnectorPreviewWindow() override;

    const Config& settings() const { return m_settings; }

    const QString& folder() const { return m_folder; }

    TaskConnectorsModel& page() { return *m_page; }

    QPushButton& todoistDiagnostic() { return *m_todoist; }

    QPushButton& remindersDiagnostic() { return *m_reminders; }

    QPushButton& thingsDiagnostic() { return *m_things; }

    QAction& quitAction() { return *m_quit; }

    /// The status line under the diagnostics.
    QString diagnosticStatus() const { return m_status; }

    /// Queues one fictional task for `connector` and sends it; the Todoist and Reminders ones once per
    /// window.
    void diagnose(TaskConnector connector);

private:
    void sendFictional(const Config& config, const QString& title, bool reportStatus);
    void refresh();

    struct Backends;

    QString m_folder;
    Clock& m_clock;
    Config m_settings;
    std::unique_ptr<Backends> m_backends;
    TaskDeliveryService* m_link = nullptr;
    TaskConnectorsModel* m_page = nullptr;
    QSet<TaskConnector> m_tested;
    QString m_status;
    QPushButton* m_todoist = nullptr;
    QPushButton* m_reminders = nullptr;
    QPushButton* m_things = nullptr;
    ToneLabel* m_statusLabel = nullptr;
    QAction* m_quit = nullptr;
};

/// Runs the preview until the user quits it and returns the exit status (0). Needs the QApplication made and
/// nothing of the regular application started; the folder is left in place.
int runTaskConnectorPreview(FakePlatform& fakes, HttpClient& http);
