/*
 * Turns a delivery log and the settings being edited into what the history list and the resend
 * preview show, keeping no state between calls. TaskDeliveryLog::canRetry is the shared test
 * behind the row switches, the valid selection, the held marks and the confirm button, so these
 * agree as long as they get the same settings. view() narrows the log to the connector in focus,
 * builds rows from the end of the log backwards and counts the usable ticks. pick() copies
 * deliveries out of a log by id, and eligible() filters such a list under the settings of that
 * moment.
 */
#include "app/viewmodels/pages/tasks/TaskDeliveryHistory.h"

#include <QCoreApplication>

#include "core/connections/TaskConnector.h"
#include "core/connections/TaskExportScope.h"
#include "core/policy/Rituals.h"

using namespace Qt::StringLiterals;

namespace {

class TaskDeliveryHistoryTexts
{
    Q_DECLARE_TR_FUNCTIONS(TaskDeliveryHistory)
};

// An empty target id counts as no choice, just like a missing one.
bool historyHasTarget(const TaskDelivery& delivery)
{
    return delivery.targetID && !delivery.targetID->isEmpty();
}

}  // namespace

namespace TaskDeliveryHistory {

QString folderOf(const TaskDelivery& delivery)
{
    return delivery.folderID.value_or(QString::fromLatin1(TaskExportScope::morningFolderID));
}

QString ritualName(const TaskDelivery& delivery, const Config& config)
{
    if (const std::optional<RitualFolder> folder = Rituals::folder(config, folderOf(delivery))) {
        return folder->name;
    }
    return TaskDeliveryHistoryTexts::tr("Zelmar supprimé");
}

bool rerouted(const TaskDelivery& delivery, const Config& config)
{
    // The settings are first resolved for the delivery's own ritual. No result counts as rerouted,
    // and testing it first keeps the dereference valid. A delivery logged for destination "A"
    // whose ritual now resolves to "B" gives true.
    const std::optional<Config> routed = TaskExportScope::taskConfiguration(config, folderOf(delivery));
    return !routed || TaskConnectors::destination(delivery.connector, *routed) != delivery.destination;
}

std::vector<TaskDelivery> mine(const TaskDeliveryLog& log, const std::optional<TaskConnector>& connector)
{
    std::vector<TaskDelivery> found;
    for (const TaskDelivery& delivery : log.items) {
        if (!connector || delivery.connector == *connector) {
            found.push_back(delivery);
        }
    }
    return found;
}

QSet<QUuid> validSelection(const TaskDeliveryLog& log,
                           const Config& config,
                           const std::optional<TaskConnector>& connector,
                           const QSet<QUuid>& selected)
{
    // Built from the log and not from the ticks, so a tick whose delivery left the log, belongs to
    // another connector or can no longer be retried drops out without `selected` being cleaned
    // first.
    QSet<QUuid> valid;
    for (const TaskDelivery& delivery : mine(log, connector)) {
        if (selected.contains(delivery.id) && TaskDeliveryLog::canRetry(delivery, config)) {
            valid.insert(delivery.id);
        }
    }
    return valid;
}

std::vector<TaskDelivery> pick(const TaskDeliveryLog& log, const QSet<QUuid>& ids)
{
    // Walking the log gives the result a stable order, which a QSet lacks. Ids absent from the log
    // are ignored, and canRetry is not asked here.
    std::vector<TaskDelivery> picked;
    for (const TaskDelivery& delivery : log.items) {
        if (ids.contains(delivery.id)) {
            picked.push_back(delivery);
        }
    }
    return picked;
}

View view(const std::optional<TaskDeliveryLog>& log,
          const Config& config,
          const std::optional<TaskConnector>& connector,
          bool showAll,
          const QSet<QUuid>& selected,
          bool busy)
{
    View result;
    if (!log) {
        result.state = View::State::unreadable;
        return result;
    }
    // Tests the whole log, not the connector's share: a log holding only other connectors'
    // deliveries goes on as history, with mineEmpty set.
    if (log->items.empty()) {
        result.state = View::State::empty;
        return result;
    }
    result.state = View::State::history;
    const std::vector<TaskDelivery> deliveries = mine(*log, connector);
    result.mineEmpty = deliveries.empty();
    // Signed on purpose: the loop below counts down past zero, and an unsigned index would never
    // be less than `first` when that is 0. With no deliveries the index starts at -1 and no row is
    // built.
    const auto count = static_cast<std::ptrdiff_t>(deliveries.size());
    // With 45 deliveries and a limit of 30, `first` is 15 and indexes 44 down to 15 are shown.
    // With 12, the -18 is raised to 0 and all 12 show.
    const std::ptrdiff_t first = showAll ? 0 : std::max<std::ptrdiff_t>(0, count - recentCount);
    for (std::ptrdiff_t index = count - 1; index >= first; --index) {
        const TaskDelivery& delivery = deliveries[static_cast<size_t>(index)];
        const bool retryable = TaskDeliveryLog::canRetry(delivery, config);
        Row row;
        row.id = delivery.id;
        row.title = delivery.title;
        row.queued = delivery.status == QLatin1String(TaskDelivery::queued);
        // The raw tick, even when the delivery can no longer be sent, so more rows may look ticked
        // than validCount says.
        row.selected = selected.contains(delivery.id);
        row.switchEnabled = row.queued && retryable && !busy;
        row.connectorName = TaskConnectors::name(delivery.connector);
        row.ritualLine =
            ritualName(delivery, config) + u" · "_s
            + (historyHasTarget(delivery) ? TaskDeliveryHistoryTexts::tr("Destination choisie")
                                          : TaskDeliveryHistoryTexts::tr("Destination par défaut"));
        row.statusLabel = statusLabel(delivery.status);
        row.rerouted = rerouted(delivery, config);
        row.suspended = row.queued && !retryable;
        row.issue = delivery.issue.value_or(QString());
        result.rows.push_back(std::move(row));
    }
    // Counted over all the connector's deliveries, not just the rows built above, so a tick on an
    // older, hidden delivery still counts.
    result.validCount = static_cast<int>(validSelection(*log, config, connector, selected).size());
    result.resendEnabled = result.validCount > 0 && !busy;
    // Does not depend on showAll, so the switch stays available for going back to the short list.
    // Exactly 30 deliveries do not offer it.
    result.offersAll = count > recentCount;
    // The number in the second text is written out, not taken from recentCount; change both
    // together.
    result.note = showAll ? TaskDeliveryHistoryTexts::tr(
                      "Tout l’historique est affiché. Les créations confirmées et transmissions "
                      "Things ne sont jamais renvoyées.")
                          : TaskDeliveryHistoryTexts::tr(
                              "Les 30 dernières demandes sont affichées. Les créations confirmées et "
                              "transmissions Things ne sont jamais renvoyées.");
    return result;
}

QString statusLabel(const QString& status)
{
    if (status == QLatin1String(TaskDelivery::confirmed)) {
        return TaskDeliveryHistoryTexts::tr("Création confirmée");
    }
    if (status == QLatin1String(TaskDelivery::handoff)) {
        return TaskDeliveryHistoryTexts::tr("Transmission à vérifier dans Things");
    }
    // Every status other than the two above ends here, queued included.
    return TaskDeliveryHistoryTexts::tr("Conservée sur cet ordinateur");
}

QString busyText()
{
    return TaskDeliveryHistoryTexts::tr(
        "Envoi en cours. Tu peux couper un connecteur pour arrêter les demandes suivantes ; un envoi déjà "
        "parti peut encore aboutir. Les destinations attendent la fin du lot.");
}

QString unreadableText()
{
    return TaskDeliveryHistoryTexts::tr(
        "Journal d’envoi illisible. Aucun envoi automatique ; conserve ce fichier pour la récupération.");
}

QString emptyText()
{
    return TaskDeliveryHistoryTexts::tr(
        "Aucun envoi pour ces trois connecteurs. Active uniquement les outils que tu souhaites recevoir après "
        "ton prochain zelmar.");
}

QString mineEmptyText()
{
    return TaskDeliveryHistoryTexts::tr("Aucun envoi enregistré pour cet outil.");
}

QString reroutedText()
{
    return TaskDeliveryHistoryTexts::tr(
        "Zelmar supprimé ou destination modifiée : aucun reroutage. Vérifie l’ancien outil avant de recréer "
        "manuellement cette tâche dans la destination voulue.");
}

QString suspendedText()
{
    return TaskDeliveryHistoryTexts::tr(
        "Envoi suspendu : configure puis active ce connecteur pour pouvoir sélectionner la demande.");
}

QString selectionCount(int count)
{
    return TaskDeliveryHistoryTexts::tr("Demandes sélectionnées pour cet envoi : %1").arg(count);
}

std::vector<PreviewItem> previewItems(const std::vector<TaskDelivery>& items, const Config& config)
{
    std::vector<PreviewItem> blocks;
    for (const TaskDelivery& delivery : items) {
        PreviewItem item;
        item.title = delivery.title;
        item.line = TaskConnectors::name(delivery.connector) + u" · "_s + ritualName(delivery, config);
        item.day = delivery.day;
        // A chosen target wins. Without one, reminders show the destination logged with the
        // delivery, and the other connectors get the default label.
        if (historyHasTarget(delivery)) {
            item.target = *delivery.targetID;
        } else if (delivery.connector == TaskConnector::reminders) {
            item.target = delivery.destination;
        } else {
            item.target = TaskDeliveryHistoryTexts::tr("Destination par défaut");
        }
        item.held = !TaskDeliveryLog::canRetry(delivery, config);
        blocks.push_back(std::move(item));
    }
    return blocks;
}

std::vector<TaskDelivery> eligible(const std::vector<TaskDelivery>& items, const Config& config)
{
    std::vector<TaskDelivery> found;
    for (const TaskDelivery& delivery : items) {
        if (TaskDeliveryLog::canRetry(delivery, config)) {
            found.push_back(delivery);
        }
    }
    return found;
}

bool canConfirm(const std::vector<TaskDelivery>& items, const Config& config, bool busy)
{
    // One sendable delivery is enough: with three previewed and two held, confirming stays
    // possible.
    return !busy && !eligible(items, config).empty();
}

}  // namespace TaskDeliveryHistory
