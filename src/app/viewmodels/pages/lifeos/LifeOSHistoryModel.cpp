/*
 * Keeps the rows of the exchange history in step with the store. Both store signals and a filter
 * change lead to one reload, which first compares the pending items, the sent items and the
 * destination with the copies made at the last reading. Only a difference, or a cleared read flag,
 * rebuilds the rows, raises the revision and tells the view.
 */
#include "app/viewmodels/pages/lifeos/LifeOSHistoryModel.h"

#include <algorithm>

#include "app/viewmodels/shared/PageContext.h"
#include "core/store/Store.h"

LifeOSHistoryModel::LifeOSHistoryModel(PageContext& context, QObject* parent)
    : QObject(parent)
    , m_context(context)
{
    connect(&context.store, &Store::stateChanged, this, &LifeOSHistoryModel::reload);
    connect(&context.store, &Store::configChanged, this, &LifeOSHistoryModel::reload);
    reload();
}

std::vector<std::pair<LifeOSHistoryModel::Filter, QString>> LifeOSHistoryModel::filters()
{
    return {{Filter::all, tr("Tous les échanges")},
            {Filter::pending, tr("À renvoyer")},
            {Filter::sent, tr("Reçus par LifeOS")}};
}

void LifeOSHistoryModel::setFilter(Filter filter)
{
    if (filter == m_filter) {
        return;
    }
    m_filter = filter;
    // The filter is not among the values the reload compares, so without this the old rows would
    // stay.
    m_read = false;
    reload();
}

std::vector<LifeOSItem> LifeOSHistoryModel::items(const AppState& state, Filter filter)
{
    std::vector<LifeOSItem> items;
    if (filter != Filter::sent) {
        items.insert(items.end(), state.lifeOSPending.begin(), state.lifeOSPending.end());
    }
    if (filter != Filter::pending) {
        items.insert(items.end(), state.lifeOSSent.begin(), state.lifeOSSent.end());
    }
    // For example, a sent item of the 3rd comes first, then of the 2nd an unsent item, one sent at
    // 11:00 and one sent at 9:00.
    std::stable_sort(items.begin(), items.end(), [](const LifeOSItem& a, const LifeOSItem& b) {
        if (a.day != b.day) {
            return a.day > b.day;
        }
        // An unsent item counts as sent in the most distant future.
        if (a.sentAt.has_value() != b.sentAt.has_value()) {
            return !a.sentAt.has_value();
        }
        // Here both items have a sending moment or neither has; two unsent ones compare as equal
        // and keep their stored order.
        return a.sentAt && *a.sentAt > *b.sentAt;
    });
    return items;
}

void LifeOSHistoryModel::reload()
{
    const AppState& state = m_context.store.state();
    const std::optional<QString>& destination = m_context.store.config().lifeOSDestinationID;
    // Most changes of the progress or the settings leave the outbox alone: the rows stay as they are.
    if (m_read && state.lifeOSPending == m_pending && state.lifeOSSent == m_sent
        && destination == m_destination) {
        return;
    }
    m_read = true;
    m_pending = state.lifeOSPending;
    m_sent = state.lifeOSSent;
    m_destination = destination;
    std::vector<LifeOSRow> rows;
    for (const LifeOSItem& item : items(state, m_filter)) {
        rows.push_back(LifeOSRow::make(item, destination, m_context.locale(), m_context.homeZone));
    }
    m_rows = std::move(rows);
    ++m_revision;
    emit changed();
}
