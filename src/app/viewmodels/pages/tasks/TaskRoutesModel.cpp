/*
 * Edits the export route of one ritual as a draft and hands it to the host only on confirmation.
 * reloadDraft() fills m_proposed from the settings, the setters change it, openPreview() puts it
 * up and confirm() passes it to the host's commitRoute. The settings are read through the host at
 * each use, so the checks follow changes made elsewhere. usable() guards the edits, the loads, the
 * preview and the confirmation, and a running load makes it false. commitThroughPage() uses none
 * of this state: it writes a route through a page context and checks that it was stored.
 */
#include "app/viewmodels/pages/tasks/TaskRoutesModel.h"

#include <QCoreApplication>
#include <QPointer>

#include "app/viewmodels/shared/PageContext.h"
#include "app/viewmodels/window/MainModel.h"
#include "core/connections/TaskExportScope.h"
#include "core/connections/ThingsDestinationInput.h"
#include "core/policy/Rituals.h"
#include "core/store/Store.h"

using namespace Qt::StringLiterals;

namespace {

class TaskRoutesTexts
{
    Q_DECLARE_TR_FUNCTIONS(TaskRoutesModel)
};

// A missing folder or one without a program gives false, so this does not tell whether the ritual
// exists.
bool routesIsBlock(const std::optional<RitualFolder>& folder)
{
    return folder && folder->program && folder->program->isBlock();
}

}  // namespace

TaskRoutesModel::TaskRoutesModel(TaskSettingsHost host,
                                 std::optional<TaskConnector> connector,
                                 QObject* parent)
    : QObject(parent)
    , m_host(std::move(host))
    , m_connector(connector)
    , m_folderID(QString::fromLatin1(TaskExportScope::morningFolderID))
{
    // Kept so that settingsChanged() can tell a new key from any other change of the settings.
    m_lastKey = config().todoistKey;
    if (m_host.service != nullptr) {
        connect(m_host.service, &TaskDeliveryService::changed, this, &TaskRoutesModel::stateChanged);
    }
    reloadDraft();
}

TaskRoutesModel::~TaskRoutesModel() = default;

Config TaskRoutesModel::config() const
{
    // A host without a config function reads as default settings, so callers need no test of their
    // own.
    return m_host.config ? m_host.config() : Config();
}

bool TaskRoutesModel::busy() const
{
    return m_host.service != nullptr && m_host.service->busy();
}

bool TaskRoutesModel::shows(TaskConnector connector) const
{
    return !m_connector || *m_connector == connector;
}

std::vector<RitualFolder> TaskRoutesModel::folders() const
{
    std::vector<RitualFolder> shown;
    for (RitualFolder& folder : Rituals::folders(config())) {
        // Block rituals are not offered here, in line with confirm() and commitThroughPage(),
        // which refuse them.
        if (!(folder.program && folder.program->isBlock())) {
            shown.push_back(std::move(folder));
        }
    }
    return shown;
}

void TaskRoutesModel::setFolderID(const QString& id)
{
    // Choosing the current ritual again must not reload, as that would discard the unsaved draft.
    // The test is pickerEnabled() and not usable(), so the user can still move away from a ritual
    // that no longer exists.
    if (id == m_folderID || !pickerEnabled()) {
        return;
    }
    m_folderID = id;
    reloadDraft();
}

void TaskRoutesModel::reloadDraft()
{
    m_proposed = TaskExportScope::taskRoute(config(), m_folderID);
    // Both flags tell the outcome of the last commit and mean nothing for a freshly loaded draft.
    m_applied = false;
    m_commitFailed = false;
    emit stateChanged();
}

void TaskRoutesModel::setRouteEnabled(TaskConnector connector, bool on)
{
    if (!usable()) {
        return;
    }
    switch (connector) {
    case TaskConnector::todoist:
        m_proposed.todoist = on;
        break;
    case TaskConnector::things:
        m_proposed.things = on;
        break;
    case TaskConnector::reminders:
        m_proposed.reminders = on;
        break;
    }
    emit stateChanged();
}

void TaskRoutesModel::setProjectID(const QString& id)
{
    if (usable()) {
        m_proposed.todoistProjectID = id;
        emit stateChanged();
    }
}

void TaskRoutesModel::setThingsListID(const QString& text)
{
    if (usable()) {
        m_proposed.thingsListID = text;
        emit stateChanged();
    }
}

void TaskRoutesModel::setRemindersCalendarID(const QString& id)
{
    if (usable()) {
        m_proposed.remindersCalendarID = id;
        emit stateChanged();
    }
}

bool TaskRoutesModel::engaged() const
{
    return m_host.engaged && m_host.engaged();
}

bool TaskRoutesModel::pickerEnabled() const
{
    // Locks the ritual while a delivery run or a load is under way, so an answer arrives with the
    // same ritual still selected.
    return !busy() && !m_loadingProjects && !m_loadingLists;
}

bool TaskRoutesModel::usable() const
{
    return Rituals::folder(config(), m_folderID).has_value() && pickerEnabled() && !engaged();
}

bool TaskRoutesModel::changed() const
{
    // Compared with the settings as they are now, so editing a value back to the stored one makes
    // this false again.
    return m_proposed != TaskExportScope::taskRoute(config(), m_folderID);
}

bool TaskRoutesModel::thingsInputValid() const
{
    return ThingsDestinationInput::identifier(m_proposed.thingsListID).has_value();
}

bool TaskRoutesModel::allDestinationsReady() const
{
    if (m_proposed.reminders && m_proposed.remindersCalendarID.isEmpty()) {
        return false;
    }
    return !m_proposed.things || thingsInputValid();
}

QString TaskRoutesModel::projectName() const
{
    if (m_proposed.todoistProjectID.isEmpty()) {
        return TaskRoutesTexts::tr("Boîte de réception Todoist");
    }
    for (const TaskProject& project : m_projects) {
        if (project.id == m_proposed.todoistProjectID) {
            return project.name;
        }
    }
    // A project that is not in the loaded list, or any project before a load, shows as its raw id.
    return m_proposed.todoistProjectID;
}

QString TaskRoutesModel::remindersName() const
{
    for (const ReminderList& list : m_lists) {
        if (list.id == m_proposed.remindersCalendarID) {
            return list.title;
        }
    }
    return m_proposed.remindersCalendarID;
}

std::vector<TaskRoutesModel::Choice> TaskRoutesModel::projectChoices() const
{
    std::vector<Choice> choices{{TaskRoutesTexts::tr("Boîte de réception Todoist"), QString()}};
    const QString& stored = m_proposed.todoistProjectID;
    const bool known = std::any_of(m_projects.begin(),
                                   m_projects.end(),
                                   [&stored](const TaskProject& project) { return project.id == stored; });
    // Keeps the stored project selectable when the loaded list lacks it. With "42" stored and
    // nothing loaded, the choices are the inbox and "42".
    if (!stored.isEmpty() && !known) {
        choices.push_back({stored, stored});
    }
    for (const TaskProject& project : m_projects) {
        choices.push_back({project.name, project.id});
    }
    return choices;
}

std::vector<TaskRoutesModel::Choice> TaskRoutesModel::listChoices() const
{
    std::vector<Choice> choices{{TaskRoutesTexts::tr("Choisir une liste…"), QString()}};
    const QString& stored = m_proposed.remindersCalendarID;
    const bool known = std::any_of(
        m_lists.begin(), m_lists.end(), [&stored](const ReminderList& list) { return list.id == stored; });
    // Same rule as for projects, except that the label asks for a reload instead of showing the
    // stored id.
    if (!stored.isEmpty() && !known) {
        choices.push_back({TaskRoutesTexts::tr("Liste enregistrée — recharger pour vérifier"), stored});
    }
    for (const ReminderList& list : m_lists) {
        choices.push_back({list.title, list.id});
    }
    return choices;
}

// Loads
// ---------------------------------------------------------------------------------------------------------

bool TaskRoutesModel::canLoadProjects() const
{
    return !config().todoistKey.trimmed().isEmpty() && !m_loadingProjects && usable();
}

void TaskRoutesModel::loadProjects()
{
    if (!canLoadProjects() || m_host.service == nullptr) {
        return;
    }
    const QString key = config().todoistKey;
    // Raised before the call: if the service answered within it, raising the flag afterwards would
    // leave it set and the page locked.
    m_loadingProjects = true;
    emit stateChanged();
    m_host.service->todoistProjects(key, this, [this, key](const TaskProjectListing& listing) {
        // A listing read with a key that has changed meanwhile belongs to another account.
        if (config().todoistKey == key) {
            m_projects = listing.projects;
            // A failure notice goes before the partial one, and the projects are replaced by the
            // listing in both cases.
            if (!listing.notice.isEmpty()) {
                m_projectNotice = listing.notice;
            } else if (listing.partial) {
                m_projectNotice = TaskRoutesTexts::tr(
                    "Liste partielle : la limite de lecture a été atteinte. Tu peux garder la "
                    "boîte de réception ou choisir un projet affiché.");
            } else {
                m_projectNotice =
                    TaskRoutesTexts::tr("Projets chargés en lecture seule. Aucune tâche créée.");
            }
        }
        // Cleared even when the listing was dropped for a changed key; otherwise pickerEnabled()
        // would stay false.
        m_loadingProjects = false;
        emit stateChanged();
    });
}

void TaskRoutesModel::loadLists()
{
    if (!usable() || m_host.service == nullptr) {
        return;
    }
    m_loadingLists = true;
    emit stateChanged();
    m_host.service->requestReminders([self = QPointer<TaskRoutesModel>(this)](
                                         bool granted, std::vector<ReminderList> lists) {
        if (!self) {
            return;
        }
        if (granted) {
            self->m_lists = std::move(lists);
            self->m_listNotice =
                self->m_lists.empty() ? TaskRoutesTexts::tr(
                    "Aucune liste modifiable. Crée une liste dans Rappels puis recharge ici.")
                                      : TaskRoutesTexts::tr("Choisis une liste. Aucune tâche créée.");
        } else {
            // A refusal changes just the notice; lists from an earlier load stay in the picker.
            self->m_listNotice = TaskRoutesTexts::tr(
                "Rappels n’est pas disponible sur cet ordinateur : aucune liste ne peut être chargée ici.");
        }
        self->m_loadingLists = false;
        emit self->stateChanged();
    });
}

// Preview and confirmation
// ---------------------------------------------------------------------------------------------------------

bool TaskRoutesModel::canPreview() const
{
    return allDestinationsReady() && usable();
}

void TaskRoutesModel::openPreview()
{
    if (!canPreview()) {
        return;
    }
    // Puts the extracted identifier into the draft, so the preview shows the value that would be
    // committed. With Things switched off the typed text is left alone, since it was not
    // validated.
    if (m_proposed.things) {
        if (const std::optional<QString> id = ThingsDestinationInput::identifier(m_proposed.thingsListID)) {
            m_proposed.thingsListID = *id;
        }
    }
    m_preview = true;
    emit stateChanged();
}

void TaskRoutesModel::cancelPreview()
{
    if (m_preview) {
        m_preview = false;
        emit stateChanged();
    }
}

TaskRoutesModel::PreviewBody TaskRoutesModel::previewBody() const
{
    const Config settings = config();
    PreviewBody body;
    const std::optional<RitualFolder> folder = Rituals::folder(settings, m_folderID);
    body.ritualName = folder ? folder->name : TaskRoutesTexts::tr("Zelmar indisponible");
    if (folder) {
        for (const Step& step : folder->steps) {
            if (step.kind == StepKind::bullets) {
                body.steps.push_back({step.title, step.items});
            }
        }
    }
    const QString off = u" · "_s + TaskRoutesTexts::tr("coupé globalement");
    if (m_proposed.todoist) {
        body.connectorLines.append(u"Todoist · "_s + projectName()
                                   + (settings.todoistEnabled ? QString() : off));
    }
    if (m_proposed.things) {
        const QString list = m_proposed.thingsListID.isEmpty() ? TaskRoutesTexts::tr("Destination par défaut")
                                                               : m_proposed.thingsListID;
        body.connectorLines.append(u"Things 3 · "_s + list + (settings.thingsEnabled ? QString() : off));
    }
    if (m_proposed.reminders) {
        body.connectorLines.append(TaskConnectors::name(TaskConnector::reminders) + u" · "_s + remindersName()
                                   + (settings.remindersEnabled ? QString() : off));
    }
    body.noConnector = !m_proposed.todoist && !m_proposed.things && !m_proposed.reminders;
    return body;
}

bool TaskRoutesModel::canConfirm() const
{
    // Asked again after openPreview(), because the settings, the service or the host's engagement
    // may have changed while the preview was up.
    return usable() && allDestinationsReady();
}

void TaskRoutesModel::confirm()
{
    // The block test comes on top of canConfirm(), which checks that the ritual exists but not its
    // kind.
    if (!canConfirm() || routesIsBlock(Rituals::folder(config(), m_folderID))) {
        return;
    }
    // Trimmed in the draft itself and not in a copy, so that after a commit changed() compares the
    // same text that was handed over.
    m_proposed.todoistProjectID = m_proposed.todoistProjectID.trimmed();
    m_proposed.thingsListID = m_proposed.thingsListID.trimmed();
    if (!m_host.commitRoute) {
        m_commitFailed = true;
        m_applied = false;
    } else if (m_host.commitRoute(m_folderID, m_proposed)) {
        m_applied = true;
        m_commitFailed = false;
        m_preview = false;
    } else {
        m_commitFailed = true;
        m_applied = false;
    }
    emit stateChanged();
}

QString TaskRoutesModel::commitFailure() const
{
    if (!m_host.commitRoute) {
        return TaskRoutesTexts::tr("L’enregistrement est indisponible dans cet aperçu.");
    }
    return TaskRoutesTexts::tr(
        "Ces choix n’ont pas pu être enregistrés. Ils restent dans cet aperçu : vérifie le "
        "dossier et le trousseau, puis réessaie.");
}

void TaskRoutesModel::settingsChanged()
{
    const QString key = config().todoistKey;
    // The loaded projects belong to the old key's account, so they go with their notice. The draft
    // is kept, and an answer still on its way for the old key is dropped in loadProjects().
    if (key != m_lastKey) {
        m_lastKey = key;
        m_projects.clear();
        m_projectNotice.reset();
    }
    emit stateChanged();
}

bool TaskRoutesModel::commitThroughPage(PageContext& context,
                                        const QString& folderID,
                                        const TaskExportRoute& route)
{
    if (context.engaged()) {
        return false;
    }
    // Starts from the page's settings draft, not the stored settings, so the commit carries the
    // route along with whatever else that draft holds.
    Config draft = context.model.settingsDraft().draft();
    if (routesIsBlock(Rituals::folder(draft, folderID))) {
        return false;
    }
    draft.taskExportRoutes[folderID] = route;
    if (!context.commit(draft)) {
        return false;
    }
    // A commit that reports success is not enough: the route is read back from the store, and true
    // is returned just when an equal one is found there. A missing or altered route counts as a
    // failure, which confirm() shows if it came through the host.
    const std::map<QString, TaskExportRoute>& stored = context.store.config().taskExportRoutes;
    const auto found = stored.find(folderID);
    return found != stored.end() && found->second == route;
}
