#pragma once

#include <optional>
#include <vector>

#include <QObject>
#include <QString>
#include <QStringList>

#include "app/viewmodels/pages/tasks/TaskDeliveryService.h"
#include "app/viewmodels/pages/tasks/TaskSettingsHost.h"
#include "core/connections/TaskConnector.h"
#include "core/connections/TaskExportRoute.h"
#include "core/model/RitualFolder.h"

struct PageContext;

/// The routing editor: ritual by ritual, which task connectors receive its list lines and where. It edits one
/// route as a proposal, previews it, and hands it on confirmation to the host's commit; it never writes the
/// settings itself and never sends anything. While a commitment runs only the ritual picker stays usable.
class TaskRoutesModel final : public QObject
{
    Q_OBJECT

public:
    struct Choice
    {
        QString label;
        QString value;

        bool operator==(const Choice&) const = default;
    };

    /// What the preview sheet lists.
    struct PreviewBody
    {
        struct ListStep
        {
            QString title;
            QStringList items;
        };

        /// The ritual's name, "Zelmar indisponible" when it is gone.
        QString ritualName;
        std::vector<ListStep> steps;
        /// One line per connector switched on, in connector order.
        QStringList connectorLines;
        /// No connector is switched on.
        bool noConnector = false;
    };

    TaskRoutesModel(TaskSettingsHost host, std::optional<TaskConnector> connector, QObject* parent = nullptr);
    ~TaskRoutesModel() override;

    const TaskSettingsHost& host() const { return m_host; }

    std::optional<TaskConnector> connector() const { return m_connector; }

    /// Whether the section of `connector` shows.
    bool shows(TaskConnector connector) const;

    /// The morning ritual and every timed ritual, in settings order; never a night block.
    std::vector<RitualFolder> folders() const;

    const QString& folderID() const { return m_folderID; }

    void setFolderID(const QString& id);
    /// The proposal starts again from the stored route of the chosen ritual.
    void reloadDraft();

    const TaskExportRoute& proposed() const { return m_proposed; }

    void setRouteEnabled(TaskConnector connector, bool on);
    void setProjectID(const QString& id);
    void setThingsListID(const QString& text);
    void setRemindersCalendarID(const QString& id);

    bool engaged() const;
    /// The ritual picker can be used.
    bool pickerEnabled() const;
    /// The connector group can be used.
    bool usable() const;
    /// The proposal differs from the stored route.
    bool changed() const;
    bool allDestinationsReady() const;
    /// The Things text is empty, a link or an id.
    bool thingsInputValid() const;
    QString projectName() const;
    QString remindersName() const;
    std::vector<Choice> projectChoices() const;
    std::vector<Choice> listChoices() const;

    // Loads
    bool canLoadProjects() const;
    void loadProjects();

    bool loadingProjects() const { return m_loadingProjects; }

    const std::optional<QString>& projectNotice() const { return m_projectNotice; }

    void loadLists();

    bool loadingLists() const { return m_loadingLists; }

    const std::optional<QString>& listNotice() const { return m_listNotice; }

    // Preview and confirmation
    bool canPreview() const;
    void openPreview();

    bool previewShown() const { return m_preview; }

    void cancelPreview();
    PreviewBody previewBody() const;
    bool canConfirm() const;
    void confirm();

    bool applied() const { return m_applied; }

    bool commitFailed() const { return m_commitFailed; }

    QString commitFailure() const;

    /// Tells the editor that the settings changed: a new Todoist key drops the projects read with the old.
    void settingsChanged();

    /// The route commit of the connections page: refused during a commitment and for a night block;
    /// otherwise the route goes into the window's draft, which is saved through the settings commit; true
    /// only when the stored settings then hold exactly that route.
    static bool
    commitThroughPage(PageContext& context, const QString& folderID, const TaskExportRoute& route);

signals:
    void stateChanged();

private:
    Config config() const;
    bool busy() const;

    TaskSettingsHost m_host;
    std::optional<TaskConnector> m_connector;
    QString m_folderID;
    TaskExportRoute m_proposed;
    QString m_lastKey;
    std::vector<TaskProject> m_projects;
    std::vector<ReminderList> m_lists;
    std::optional<QString> m_projectNotice;
    std::optional<QString> m_listNotice;
    bool m_loadingProjects = false;
    bool m_loadingLists = false;
    bool m_preview = false;
    bool m_applied = false;
    bool m_commitFailed = false;
};
