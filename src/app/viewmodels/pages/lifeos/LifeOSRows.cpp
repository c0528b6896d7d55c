/*
 * Turns stored LifeOS requests and settings into the texts and values that the connection's lists
 * and status rows display. LifeOSRow::make resolves one request into a finished row, its sending
 * state included, so a view has nothing left to decide. The LifeOSStatus functions work on whole
 * settings and progress: receivedPriorities picks the confirmed requests and receivedValue sums
 * that list up in one line. Nothing here writes to the state.
 */
#include "app/viewmodels/pages/lifeos/LifeOSRows.h"

#include "core/connections/LifeOSOutbox.h"
#include "core/connections/LifeOSReceipt.h"
#include "core/text/DayLabels.h"

using namespace Qt::StringLiterals;

LifeOSRow LifeOSRow::make(const LifeOSItem& item,
                          const std::optional<QString>& destinationID,
                          const QLocale& locale,
                          const QTimeZone& zone)
{
    LifeOSRow row;
    row.id = item.id;
    row.title = item.title;
    row.line = LifeOSReceipt::destination(item) + u" · "_s + item.day;
    row.detail = LifeOSReceipt::detail(item);
    row.toConfirm = !LifeOSOutbox::eligible(item, destinationID);
    row.planner = LifeOSReceipt::plannerURL(item);
    row.error = item.error;
    // The reception moment is tested before the error, so a request that has both reads as
    // received; its old error text still travels in `error`.
    if (item.sentAt) {
        row.sending = Sending::received;
        row.sendingLabel = LifeOSRowTexts::tr("Reçu par LifeOS");
        row.sendingDetail = DayLabels::shortDateAndTime(*item.sentAt, locale, zone);
    } else if (item.error) {
        row.sending = Sending::actionNeeded;
        row.sendingLabel = LifeOSRowTexts::tr("Une action est nécessaire");
        row.sendingDetail = *item.error;
    } else {
        row.sending = Sending::waiting;
        row.sendingLabel = LifeOSRowTexts::tr("En attente d’envoi");
    }
    return row;
}

QString LifeOSRow::symbol(Sending sending)
{
    switch (sending) {
    case Sending::received:
        return u"checkmark.circle"_s;
    case Sending::actionNeeded:
        return u"exclamationmark.circle"_s;
    case Sending::waiting:
        break;
    }
    return u"clock"_s;
}

namespace LifeOSStatus {

bool configurationSaved(const Config& draft, const Config& stored)
{
    return draft.lifeOSKey == stored.lifeOSKey && draft.lifeOSEnabled == stored.lifeOSEnabled;
}

std::vector<LifeOSItem> receivedPriorities(const AppState& state, const std::optional<QString>& destinationID)
{
    // The filter runs on a copy, before lastReceived, so that requests for another account cannot
    // influence which ones count as last. The caller's state stays untouched.
    AppState mine = state;
    std::erase_if(mine.lifeOSSent,
                  [&](const LifeOSItem& item) { return !LifeOSOutbox::eligible(item, destinationID); });
    return LifeOSOutbox::lastReceived(mine);
}

QString receivedValue(const std::vector<LifeOSItem>& received, const QLocale& locale, const QTimeZone& zone)
{
    // The emptiness test has to come first, since back() on an empty vector is undefined. A last
    // item without a moment also gives the "aucune" text, whatever the others hold.
    if (received.empty() || !received.back().sentAt) {
        return LifeOSRowTexts::tr("aucune pour l'instant");
    }
    return LifeOSRowTexts::tr("%1 le %2")
        .arg(QString::number(received.size()),
             DayLabels::shortDateAndTime(*received.back().sentAt, locale, zone));
}

std::optional<QUrl> plannerDay(const QString& day)
{
    LifeOSItem item;
    item.kind = u"planning"_s;
    item.day = day;
    return LifeOSReceipt::plannerURL(item);
}

}  // namespace LifeOSStatus
