#pragma once

#include <optional>
#include <vector>

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTimeZone>
#include <QUrl>
#include <QUuid>

#include "core/connections/LifeOSItem.h"
#include "core/model/AppState.h"
#include "core/model/Config.h"

/// How one LifeOS request reads in the connection's lists: the history, the pending panel, the received
/// items and the resend review all show the same lines for it.
struct LifeOSRow
{
    /// Where the request stands.
    enum class Sending
    {
        /// LifeOS confirmed it.
        received,
        /// Its last attempt failed.
        actionNeeded,
        /// Never tried yet.
        waiting,
    };

    QUuid id;
    QString title;
    /// What it is, " · ", its day.
    QString line;
    /// The receipt sentence of a confirmed request.
    std::optional<QString> detail;
    /// Not addressed to the LifeOS account now configured: "Destination à confirmer".
    bool toConfirm = false;
    /// The request's day in the LifeOS planner (only planner requests of a real day have one).
    std::optional<QUrl> planner;
    Sending sending = Sending::waiting;
    /// "Reçu par LifeOS", "Une action est nécessaire" or "En attente d’envoi".
    QString sendingLabel;
    /// The moment of reception, or the error text.
    QString sendingDetail;
    /// The error text left by the last failed attempt, as stored.
    std::optional<QString> error;

    bool operator==(const LifeOSRow&) const = default;

    static LifeOSRow make(const LifeOSItem& item,
                          const std::optional<QString>& destinationID,
                          const QLocale& locale,
                          const QTimeZone& zone);
    /// The symbol of the sending state.
    static QString symbol(Sending sending);
};

/// The LifeOS status rows' own values, read from the stored settings, the progress and the draft.
namespace LifeOSStatus {

/// The LifeOS switch and key being edited are those stored.
bool configurationSaved(const Config& draft, const Config& stored);

/// The requests of the last day that LifeOS confirmed for the account now configured, in stored order.
std::vector<LifeOSItem> receivedPriorities(const AppState& state,
                                           const std::optional<QString>& destinationID);

/// "Dernières priorités reçues": their number, " le " and the moment of the last; "aucune pour l'instant".
QString receivedValue(const std::vector<LifeOSItem>& received, const QLocale& locale, const QTimeZone& zone);

/// The address of `day` in the LifeOS planner; nothing when the day is not a real "yyyy-MM-dd" day.
std::optional<QUrl> plannerDay(const QString& day);

}  // namespace LifeOSStatus

class LifeOSRowTexts
{
    Q_DECLARE_TR_FUNCTIONS(LifeOSRowTexts)
};
