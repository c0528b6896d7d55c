/*
 * Holds the state of the task connector settings and answers the view's questions: which sections
 * to show, which actions are possible, which hints and choices to offer, and what the delivery
 * history contains. Settings stay with the host: `config` reads them at each call, and the setters
 * go through `edit`, which writes back only real changes. Longer work goes to the delivery
 * service, whose callbacks store a result and emit `changed`. Resending takes two steps:
 * `openResendPreview` fixes the deliveries to show, then `confirmResendPreview` sends those still
 * eligible.
 */
#include "app/viewmodels/pages/tasks/TaskConnectorsModel.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>

#include "core/connections/TaskExportScope.h"

using namespace Qt::StringLiterals;

namespace {

// Gives the texts below the translation context named in the macro, `TaskConnectorsModel`, and not
// the name of this helper class.
class TaskConnectorsTexts
{
    Q_DECLARE_TR_FUNCTIONS(TaskConnectorsModel)
};

bool connectorsBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

}  // namespace

TaskConnectorsModel::TaskConnectorsModel(TaskSettingsHost host,
                                         std::optional<TaskConnector> connector,
                                         int phase,
                                         QObject* parent)
    : QObject(parent)
    , m_host(std::move(host))
    , m_connector(connector)
    , m_phase(phase)
{
    // Recorded at construction so that the first `settingsChanged` has a key to compare with.
    m_lastKey = config().todoistKey;
    if (m_host.service != nullptr) {
        connect(m_host.service, &TaskDeliveryService::changed, this, &TaskConnectorsModel::changed);
    }
}

TaskConnectorsModel::~TaskConnectorsModel() = default;

std::vector<TaskConnectorsModel::Section>
TaskConnectorsModel::sections(const std::optional<TaskConnector>& connector, int phase)
{
    // Without a connector all sections stand on one page and the phase plays no part.
    if (!connector) {
        return {Section::beforeFirstSend,
                Section::todoist,
                Section::things,
                Section::reminders,
                Section::routing,
                Section::history};
    }
    // With a connector the phase decides: 0 shows the connector's own section, 1 that section and
    // the history, and 2 the notice before the first send, the routing and the history.
    std::vector<Section> shown;
    if (phase >= 2) {
        shown.push_back(Section::beforeFirstSend);
    }
    if (phase <= 1) {
        switch (*connector) {
        case TaskConnector::todoist:
            shown.push_back(Section::todoist);
            break;
        case TaskConnector::things:
            shown.push_back(Section::things);
            break;
        case TaskConnector::reminders:
            shown.push_back(Section::reminders);
            break;
        }
    }
    if (phase >= 2) {
        shown.push_back(Section::routing);
    }
    if (phase >= 1) {
        shown.push_back(Section::history);
    }
    return shown;
}

// With a connector the switch belongs to phase 0, and the tests and the footer to phase 1. Without
// one all three show, as `sections` then puts everything on one page.
bool TaskConnectorsModel::showsSwitch(const std::optional<TaskConnector>& connector, int phase)
{
    return !connector || phase <= 0;
}

bool TaskConnectorsModel::showsTests(const std::optional<TaskConnector>& connector, int phase)
{
    return !connector || phase == 1;
}

bool TaskConnectorsModel::showsFooter(const std::optional<TaskConnector>& connector, int phase)
{
    return !connector || phase == 1;
}

Config TaskConnectorsModel::config() const
{
    // A host without a reader gives a default configuration, so the callers need no test of their
    // own.
    return m_host.config ? m_host.config() : Config();
}

bool TaskConnectorsModel::busy() const
{
    return m_host.service != nullptr && m_host.service->busy();
}

QString TaskConnectorsModel::serviceMessage() const
{
    return m_host.service != nullptr ? m_host.service->message() : QString();
}

void TaskConnectorsModel::settingsChanged()
{
    // Whatever changed the key, the verdict of the old one no longer holds.
    const QString key = config().todoistKey;
    if (key != m_lastKey) {
        m_lastKey = key;
        m_todoistStatus.reset();
    }
    emit changed();
}

// Applies the change to a copy and compares it with the original: setting a switch to the value it
// already has writes nothing and emits nothing. Without a writer in the host the edit is dropped.
void TaskConnectorsModel::edit(const std::function<void(Config&)>& change)
{
    Config edited = config();
    const Config before = edited;
    change(edited);
    if (edited == before || !m_host.setConfig) {
        return;
    }
    m_host.setConfig(edited);
    // Must follow the write, because it reads the key back from the host to see whether the old
    // verdict still applies.
    settingsChanged();
}

// Todoist
// ---------------------------------------------------------------------------------------------------------

void TaskConnectorsModel::setTodoistEnabled(bool on)
{
    edit([on](Config& config) { config.todoistEnabled = on; });
}

void TaskConnectorsModel::setTodoistKey(const QString& key)
{
    edit([&key](Config& config) { config.todoistKey = key; });
}

void TaskConnectorsModel::pasteKey(const std::optional<QString>& clipboard)
{
    if (!clipboard || !keyEditable()) {
        return;
    }
    // Trimming removes the spaces or line break that are easily copied along with a key.
    setTodoistKey(clipboard->trimmed());
}

bool TaskConnectorsModel::keyEditable() const
{
    return !busy();
}

bool TaskConnectorsModel::canCheckTodoist() const
{
    // The checking flag keeps a second check from starting before the first has answered.
    return !connectorsBlank(config().todoistKey) && !busy() && !m_checkingTodoist;
}

void TaskConnectorsModel::checkTodoist()
{
    if (!canCheckTodoist() || m_host.service == nullptr) {
        return;
    }
    // The callback keeps its own copy of the key that was sent, to compare with the one configured
    // when the verdict arrives.
    const QString key = config().todoistKey;
    // Set before the request, so a callback that ran at once would still have the last word on the
    // flag.
    m_checkingTodoist = true;
    emit changed();
    m_host.service->verifyTodoist(key, this, [this, key](const QString& verdict) {
        // A key changed during the check never shows the old key's verdict.
        if (config().todoistKey == key) {
            m_todoistStatus = verdict;
        }
        // Cleared even when the verdict was dropped, or `canCheckTodoist` would stay false.
        m_checkingTodoist = false;
        emit changed();
    });
}

std::optional<TaskConnectorsModel::Hint> TaskConnectorsModel::todoistHint() const
{
    const Config settings = config();
    // The tests go from the most basic obstacle on: switched off, then no key, then a key not yet
    // checked. Once a verdict is present no hint is given.
    if (!settings.todoistEnabled) {
        return Hint{
            TaskConnectorsTexts::tr("Désactivé : aucun nouvel envoi vers Todoist. Active cette option "
                                    "seulement si tu souhaites exporter tes listes."),
            QString()};
    }
    if (connectorsBlank(settings.todoistKey)) {
        return Hint{TaskConnectorsTexts::tr("Ajoute ta clé personnelle, puis clique sur Vérifier l’accès."),
                    u"key"_s};
    }
    if (m_todoistStatus) {
        return std::nullopt;
    }
    return Hint{
        TaskConnectorsTexts::tr("Une clé est enregistrée. Vérifie son accès avant ton premier envoi ; "
                                "sa présence seule ne confirme pas qu’elle est encore valide."),
        QString()};
}

// Things
// ---------------------------------------------------------------------------------------------------------

void TaskConnectorsModel::setThingsEnabled(bool on)
{
    edit([on](Config& config) { config.thingsEnabled = on; });
}

void TaskConnectorsModel::testThings()
{
    // A missing service counts as not installed.
    const bool installed = m_host.service != nullptr && m_host.service->thingsInstalled();
    m_thingsStatus = installed
                         ? TaskConnectorsTexts::tr("Things est disponible. Son autorisation URL peut être "
                                                   "demandée au premier envoi.")
                         : TaskConnectorsTexts::tr("Installe Things 3 sur cet ordinateur.");
    emit changed();
}

// Reminders
// ---------------------------------------------------------------------------------------------------------

void TaskConnectorsModel::setRemindersEnabled(bool on)
{
    edit([on](Config& config) { config.remindersEnabled = on; });
}

void TaskConnectorsModel::setRemindersCalendar(const QString& id)
{
    edit([&id](Config& config) { config.remindersCalendarID = id; });
}

bool TaskConnectorsModel::canLoadReminders() const
{
    return !m_loadingReminders && !busy();
}

void TaskConnectorsModel::loadReminders()
{
    if (!canLoadReminders() || m_host.service == nullptr) {
        return;
    }
    m_loadingReminders = true;
    emit changed();
    // The guarded pointer becomes null when the model is destroyed, so an answer that comes later
    // is dropped instead of reaching a dead object.
    m_host.service->requestReminders([self = QPointer<TaskConnectorsModel>(this)](
                                         bool granted, std::vector<ReminderList> lists) {
        if (!self) {
            return;
        }
        if (granted) {
            self->m_calendars = std::move(lists);
            self->m_reminderStatus =
                self->m_calendars.empty()
                    ? TaskConnectorsTexts::tr("Aucune liste modifiable. Ouvre Rappels, crée ou rejoins une "
                                              "liste que tu peux modifier, puis recharge les listes ici.")
                    : TaskConnectorsTexts::tr(
                        "Choisis la liste destinataire. Aucune tâche n’est créée par ce contrôle.");
        } else {
            self->m_reminderStatus = TaskConnectorsTexts::tr(
                "Accès refusé. Rappels n’est pas disponible sur cet ordinateur : aucune liste ne peut être "
                "chargée ici.");
        }
        self->m_loadingReminders = false;
        emit self->changed();
    });
}

std::vector<TaskConnectorsModel::Choice> TaskConnectorsModel::reminderChoices() const
{
    const QString stored = config().remindersCalendarID;
    // The first choice carries an empty id, the value that `remindersHint` treats as no list
    // chosen.
    std::vector<Choice> choices{{TaskConnectorsTexts::tr("Choisir une liste…"), QString()}};
    const bool known = std::any_of(m_calendars.begin(),
                                   m_calendars.end(),
                                   [&stored](const ReminderList& list) { return list.id == stored; });
    // A stored list that is not among the loaded ones keeps an entry of its own, so the current
    // choice remains visible. This is also the case before the first load, when `m_calendars` is
    // empty.
    if (!stored.isEmpty() && !known) {
        choices.push_back({TaskConnectorsTexts::tr("Liste enregistrée — recharger pour vérifier"), stored});
    }
    for (const ReminderList& list : m_calendars) {
        choices.push_back({list.title, list.id});
    }
    return choices;
}

bool TaskConnectorsModel::remindersHint() const
{
    const Config settings = config();
    return settings.remindersEnabled && settings.remindersCalendarID.isEmpty();
}

QString TaskConnectorsModel::remindersUnavailableText()
{
    return TaskConnectorsTexts::tr(
        "Pas disponible sur ce système : Rappels n’existe pas ici, aucune tâche n’y est créée. Ton réglage "
        "reste dans le fichier de réglages.");
}

// History
// ---------------------------------------------------------------------------------------------------------

const std::optional<TaskDeliveryLog>& TaskConnectorsModel::log() const
{
    // Without a service the log is present but empty, which differs from the absent log that makes
    // `openResendPreview` give up.
    if (m_host.service == nullptr) {
        m_log = TaskDeliveryLog();
        return m_log;
    }
    const QFileInfo file(m_host.service->logPath(m_host.directory));
    LogStamp stamp;
    stamp.revision = m_host.service->revision();
    stamp.exists = file.exists();
    if (stamp.exists) {
        stamp.modified = file.lastModified();
        stamp.size = file.size();
    }
    // The file is read again only when the service's revision or the file's existence, time or
    // size differs from the last reading, which keeps repeated calls to `history` cheap. The stamp
    // is taken before the read, so a later write that alters it causes a new read at the next
    // call. The returned reference is to this cache, whose content a later call may replace.
    if (m_logStamp != stamp) {
        m_logStamp = stamp;
        m_log = m_host.service->readLog(m_host.directory);
    }
    return m_log;
}

TaskDeliveryHistory::View TaskConnectorsModel::history() const
{
    return TaskDeliveryHistory::view(log(), config(), m_connector, m_showAll, m_selected, busy());
}

void TaskConnectorsModel::setSelected(const QUuid& id, bool on)
{
    // Nothing to do when the selection already agrees, so no signal is emitted.
    if (on == m_selected.contains(id)) {
        return;
    }
    if (on) {
        m_selected.insert(id);
    } else {
        m_selected.remove(id);
    }
    emit changed();
}

void TaskConnectorsModel::setShowAll(bool on)
{
    if (m_showAll != on) {
        m_showAll = on;
        emit changed();
    }
}

void TaskConnectorsModel::openResendPreview()
{
    const std::optional<TaskDeliveryLog>& current = log();
    if (!current || busy()) {
        return;
    }
    // The selection may still hold deliveries that no longer qualify, so it is filtered against
    // the present log and settings; if none remains, no preview opens.
    const QSet<QUuid> valid =
        TaskDeliveryHistory::validSelection(*current, config(), m_connector, m_selected);
    if (valid.isEmpty()) {
        return;
    }
    // The preview keeps the deliveries picked now, so the confirmation works from what was shown
    // even if the log changes meanwhile.
    m_deliveryPreview = TaskDeliveryHistory::pick(*current, valid);
    m_previewShown = true;
    emit changed();
}

void TaskConnectorsModel::cancelResendPreview()
{
    if (m_previewShown) {
        m_previewShown = false;
        emit changed();
    }
}

void TaskConnectorsModel::confirmResendPreview()
{
    const Config confirmed = config();
    QSet<QUuid> ids;
    // Eligibility is tested again with the present configuration, since the settings may have
    // changed while the preview was open.
    for (const TaskDelivery& delivery : TaskDeliveryHistory::eligible(m_deliveryPreview, confirmed)) {
        ids.insert(delivery.id);
    }
    m_previewShown = false;
    emit changed();
    if (m_host.service == nullptr) {
        return;
    }
    // The host is copied into the configuration callback, so that callback does not depend on this
    // model still existing. The completion callback does touch the model and therefore checks its
    // guarded pointer first.
    m_host.service->flush(
        confirmed,
        m_host.directory,
        ids,
        [host = m_host] { return host.config ? host.config() : Config(); },
        [self = QPointer<TaskConnectorsModel>(this), ids] {
            if (!self) {
                return;
            }
            // Only the deliveries handed over are unselected; others selected during the send stay
            // selected.
            for (const QUuid& id : ids) {
                self->m_selected.remove(id);
            }
            emit self->changed();
        });
}
