#pragma once

#include <optional>
#include <vector>

#include <QDateTime>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUuid>

#include "app/viewmodels/pages/tasks/TaskDeliveryHistory.h"
#include "app/viewmodels/pages/tasks/TaskDeliveryService.h"
#include "app/viewmodels/pages/tasks/TaskSettingsHost.h"
#include "core/connections/TaskConnector.h"

/// The settings page of the three task connectors: the switches, the Todoist key and its check, the Things
/// presence test, the reminders list, and the delivery history with its resend. It writes the settings only
/// through its host and never saves them. Shown whole (no connector in focus) or for one connector at one
/// stage of the connections page's setup flow.
class TaskConnectorsModel final : public QObject
{
    Q_OBJECT

public:
    enum class Section
    {
        beforeFirstSend,
        todoist,
        things,
        reminders,
        routing,
        history,
    };

    /// An option of a picker: what it shows and the value it stands for.
    struct Choice
    {
        QString label;
        QString value;

        bool operator==(const Choice&) const = default;
    };

    /// A hint under a connector; `symbol` set: shown as a label with that symbol, in the normal style.
    struct Hint
    {
        QString text;
        QString symbol;

        bool operator==(const Hint&) const = default;
    };

    TaskConnectorsModel(TaskSettingsHost host,
                        std::optional<TaskConnector> connector,
                        int phase,
                        QObject* parent = nullptr);
    ~TaskConnectorsModel() override;

    const TaskSettingsHost& host() const { return m_host; }

    std::optional<TaskConnector> connector() const { return m_connector; }

    int phase() const { return m_phase; }

    /// The sections shown, in order.
    static std::vector<Section> sections(const std::optional<TaskConnector>& connector, int phase);
    /// The switch (and the Todoist key) shows.
    static bool showsSwitch(const std::optional<TaskConnector>& connector, int phase);
    /// The tests and lists show.
    static bool showsTests(const std::optional<TaskConnector>& connector, int phase);
    static bool showsFooter(const std::optional<TaskConnector>& connector, int phase);

    Config config() const;
    bool busy() const;
    QString serviceMessage() const;

    /// Tells the page that the settings it edits changed, whatever changed them.
    void settingsChanged();

    // Todoist
    void setTodoistEnabled(bool on);
    void setTodoistKey(const QString& key);
    /// The clipboard's text, trimmed at both ends; no text: nothing happens.
    void pasteKey(const std::optional<QString>& clipboard);
    bool keyEditable() const;
    bool canCheckTodoist() const;
    void checkTodoist();

    bool checkingTodoist() const { return m_checkingTodoist; }

    const std::optional<QString>& todoistStatus() const { return m_todoistStatus; }

    std::optional<Hint> todoistHint() const;

    // Things
    void setThingsEnabled(bool on);
    void testThings();

    const std::optional<QString>& thingsStatus() const { return m_thingsStatus; }

    // Reminders
    void setRemindersEnabled(bool on);
    void setRemindersCalendar(const QString& id);
    bool canLoadReminders() const;
    void loadReminders();

    bool loadingReminders() const { return m_loadingReminders; }

    const std::optional<QString>& reminderStatus() const { return m_reminderStatus; }

    std::vector<Choice> reminderChoices() const;
    bool remindersHint() const;
    /// There is no reminders store on this system: the section says so and the switch stays a setting.
    static QString remindersUnavailableText();

    // History
    /// The log of the page's folder: read again only when the service saved one or the file changed.
    const std::optional<TaskDeliveryLog>& log() const;
    TaskDeliveryHistory::View history() const;
    void setSelected(const QUuid& id, bool on);

    const QSet<QUuid>& selected() const { return m_selected; }

    void setShowAll(bool on);

    bool showAll() const { return m_showAll; }

    /// Puts the ticked deliveries that may be sent up for the preview.
    void openResendPreview();

    bool previewShown() const { return m_previewShown; }

    const std::vector<TaskDelivery>& deliveryPreview() const { return m_deliveryPreview; }

    void cancelResendPreview();
    /// Closes the preview and sends the previewed deliveries that may still leave under the settings now.
    void confirmResendPreview();

signals:
    /// Everything the page shows may read differently now.
    void changed();

private:
    void edit(const std::function<void(Config&)>& change);

    TaskSettingsHost m_host;
    std::optional<TaskConnector> m_connector;
    int m_phase = 0;
    QString m_lastKey;
    std::optional<QString> m_todoistStatus;
    bool m_checkingTodoist = false;
    std::optional<QString> m_thingsStatus;
    std::optional<QString> m_reminderStatus;
    bool m_loadingReminders = false;
    std::vector<ReminderList> m_calendars;
    QSet<QUuid> m_selected;
    bool m_showAll = false;
    std::vector<TaskDelivery> m_deliveryPreview;
    bool m_previewShown = false;

    struct LogStamp
    {
        int revision = -1;
        QDateTime modified;
        qint64 size = -1;
        bool exists = false;

        bool operator==(const LogStamp&) const = default;
    };

    mutable std::optional<LogStamp> m_logStamp;
    mutable std::optional<TaskDeliveryLog> m_log;
};
