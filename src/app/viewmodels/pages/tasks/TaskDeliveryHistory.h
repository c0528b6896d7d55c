#pragma once

#include <optional>
#include <vector>

#include <QSet>
#include <QString>
#include <QUuid>

#include "core/connections/TaskDeliveryLog.h"
#include "core/model/Config.h"

/// The delivery history of the task connectors page and the preview shown before a resend: pure readings
/// of the delivery log under the settings being edited.
namespace TaskDeliveryHistory {

/// The most deliveries shown until the user asks for all of them.
inline constexpr int recentCount = 30;

/// One delivery of the list, newest first.
struct Row
{
    QUuid id;
    QString title;
    /// Still "queued": the row has a switch.
    bool queued = false;
    bool selected = false;
    /// The switch can be used: retryable and the service idle.
    bool switchEnabled = false;
    QString connectorName;
    /// The ritual's name, " · ", and whether a destination was chosen.
    QString ritualLine;
    QString statusLabel;
    /// The ritual is gone or its destination changed: nothing is rerouted.
    bool rerouted = false;
    /// Queued but no longer sendable.
    bool suspended = false;
    QString issue;
};

/// The section as the log and the settings give it.
struct View
{
    enum class State
    {
        /// The log holds at least one delivery: the history block shows.
        history,
        /// The log cannot be read: only the warning shows.
        unreadable,
        /// No delivery at all (also without a file).
        empty,
    };

    State state = State::empty;
    /// With a connector in focus, none of its deliveries is logged.
    bool mineEmpty = false;
    std::vector<Row> rows;
    /// Ticked deliveries that may be sent now.
    int validCount = 0;
    bool resendEnabled = false;
    /// More than the recent ones exist: the "show all" switch shows.
    bool offersAll = false;
    QString note;
};

/// The ritual folder a delivery belongs to: its own, the morning's when it has none.
QString folderOf(const TaskDelivery& delivery);

/// The ritual's name in the settings, "Zelmar supprimé" when it is gone.
QString ritualName(const TaskDelivery& delivery, const Config& config);

/// The folder is gone, or the connector's destination under it is no longer the delivery's.
bool rerouted(const TaskDelivery& delivery, const Config& config);

/// The deliveries of the connector in focus (all without one), in log order.
std::vector<TaskDelivery> mine(const TaskDeliveryLog& log, const std::optional<TaskConnector>& connector);

/// The ticked ids that belong to deliveries of `mine` that may be sent again now.
QSet<QUuid> validSelection(const TaskDeliveryLog& log,
                           const Config& config,
                           const std::optional<TaskConnector>& connector,
                           const QSet<QUuid>& selected);

/// The deliveries of the log, in log order, whose id is in `ids`.
std::vector<TaskDelivery> pick(const TaskDeliveryLog& log, const QSet<QUuid>& ids);

/// The section for `log` (none: unreadable).
View view(const std::optional<TaskDeliveryLog>& log,
          const Config& config,
          const std::optional<TaskConnector>& connector,
          bool showAll,
          const QSet<QUuid>& selected,
          bool busy);

QString statusLabel(const QString& status);
QString busyText();
QString unreadableText();
QString emptyText();
QString mineEmptyText();
QString reroutedText();
QString suspendedText();
QString selectionCount(int count);

/// The resend preview: one block per delivery put up, eligible or not.
struct PreviewItem
{
    QString title;
    /// Connector name, " · ", ritual name.
    QString line;
    QString day;
    QString target;
    /// It may no longer leave under the settings: it stays kept.
    bool held = false;
};

std::vector<PreviewItem> previewItems(const std::vector<TaskDelivery>& items, const Config& config);

/// The deliveries of `items`, in order, that may leave under `config`.
std::vector<TaskDelivery> eligible(const std::vector<TaskDelivery>& items, const Config& config);

/// "Confirmer l’envoi" can be used.
bool canConfirm(const std::vector<TaskDelivery>& items, const Config& config, bool busy);

}  // namespace TaskDeliveryHistory
