/*
 * Holds the ticks on the waiting LifeOS requests and leads them to one of two confirmed actions, a
 * resend or a re-attachment to the current account. Each action freezes its requests when it
 * starts and checks the settings again when it is confirmed. The store stays the source of the
 * requests, and its signals prune the ticks and, on a change of account, drop whatever was being
 * prepared. While a resend is in work, ticks are frozen and neither action can start.
 */
#include "app/viewmodels/pages/lifeos/LifeOSPendingModel.h"

#include "app/viewmodels/shared/PageContext.h"
#include "app/viewmodels/window/Dialogs.h"
#include "core/connections/LifeOSOutbox.h"
#include "core/store/Store.h"

namespace {

// Ids in stored order, used both to notice a changed list and to tick everything.
std::vector<QUuid> lifeOSPendingIDs(const AppState& state)
{
    std::vector<QUuid> ids;
    for (const LifeOSItem& item : state.lifeOSPending) {
        ids.push_back(item.id);
    }
    return ids;
}

}  // namespace

LifeOSPendingModel::LifeOSPendingModel(PageContext& context,
                                       std::function<bool()> configurationSaved,
                                       QObject* parent)
    : QObject(parent)
    , m_context(context)
    , m_configurationSaved(std::move(configurationSaved))
    , m_pendingIDs(lifeOSPendingIDs(context.store.state()))
    , m_destination(context.store.config().lifeOSDestinationID)
{
    Store& store = context.store;
    connect(&store, &Store::stateChanged, this, &LifeOSPendingModel::storeChanged);
    connect(&store, &Store::configChanged, this, &LifeOSPendingModel::storeChanged);
    // These two change only what may be done, not the requests or the account, so they go straight
    // to the view.
    connect(&store, &Store::credentialErrorChanged, this, &LifeOSPendingModel::changed);
    connect(&store, &Store::pendingLocalWritesChanged, this, &LifeOSPendingModel::changed);
}

void LifeOSPendingModel::storeChanged()
{
    std::vector<QUuid> ids = lifeOSPendingIDs(m_context.store.state());
    if (ids != m_pendingIDs) {
        m_pendingIDs = std::move(ids);
        const std::set<QUuid> still(m_pendingIDs.begin(), m_pendingIDs.end());
        // A request that has left the list loses its tick, otherwise the selection would keep ids
        // that no row shows.
        std::erase_if(m_selected, [&](const QUuid& id) { return !still.contains(id); });
    }
    const std::optional<QString>& destination = m_context.store.config().lifeOSDestinationID;
    if (destination != m_destination) {
        m_destination = destination;
        // Another account: every choice made for the former one goes, an open review closes.
        m_selected.clear();
        m_assignmentIDs.clear();
        m_askReassign = false;
        m_sendReview.reset();
    }
    emit changed();
}

std::vector<LifeOSRow> LifeOSPendingModel::rows() const
{
    std::vector<LifeOSRow> rows;
    for (const LifeOSItem& item : m_context.store.state().lifeOSPending) {
        rows.push_back(LifeOSRow::make(
            item, m_context.store.config().lifeOSDestinationID, m_context.locale(), m_context.homeZone));
    }
    return rows;
}

bool LifeOSPendingModel::empty() const
{
    return m_context.store.state().lifeOSPending.empty();
}

bool LifeOSPendingModel::isSelected(const QUuid& id) const
{
    return m_selected.contains(id);
}

void LifeOSPendingModel::setSelected(const QUuid& id, bool on)
{
    // The selection stays as it was for as long as a resend has not reported its end.
    if (m_busy) {
        return;
    }
    if (on) {
        m_selected.insert(id);
    } else {
        m_selected.erase(id);
    }
    emit changed();
}

void LifeOSPendingModel::selectAll()
{
    if (m_busy) {
        return;
    }
    m_selected = std::set<QUuid>(m_pendingIDs.begin(), m_pendingIDs.end());
    emit changed();
}

void LifeOSPendingModel::deselectAll()
{
    if (m_busy) {
        return;
    }
    m_selected.clear();
    emit changed();
}

std::set<QUuid> LifeOSPendingModel::ready() const
{
    std::set<QUuid> ids;
    const std::optional<QString>& destination = m_context.store.config().lifeOSDestinationID;
    for (const LifeOSItem& item : m_context.store.state().lifeOSPending) {
        // Ready and held split the ticked requests by the same test. With three ticked, two
        // eligible for the current account and one not, two are ready and one is held; an id no
        // longer pending falls in neither.
        if (m_selected.contains(item.id) && LifeOSOutbox::eligible(item, destination)) {
            ids.insert(item.id);
        }
    }
    return ids;
}

std::set<QUuid> LifeOSPendingModel::held() const
{
    std::set<QUuid> ids;
    const std::optional<QString>& destination = m_context.store.config().lifeOSDestinationID;
    for (const LifeOSItem& item : m_context.store.state().lifeOSPending) {
        if (m_selected.contains(item.id) && !LifeOSOutbox::eligible(item, destination)) {
            ids.insert(item.id);
        }
    }
    return ids;
}

bool LifeOSPendingModel::configurationSaved() const
{
    // A model built without this function counts its configuration as saved.
    return !m_configurationSaved || m_configurationSaved();
}

bool LifeOSPendingModel::mayAct() const
{
    const Store& store = m_context.store;
    // A local write the store still owes blocks both actions, as do a credential error, an empty
    // key and LifeOS being switched off.
    return configurationSaved() && !store.credentialError() && !store.pendingLocalWrites()
           && store.config().lifeOSEnabled && !store.config().lifeOSKey.isEmpty();
}

bool LifeOSPendingModel::unavailable() const
{
    return m_busy || !mayAct();
}

bool LifeOSPendingModel::canReassign() const
{
    // Without a current account there is nothing to attach the held requests to, even when some
    // are ticked.
    return !unavailable() && !held().empty() && m_context.store.config().lifeOSDestinationID.has_value();
}

bool LifeOSPendingModel::canResend() const
{
    return !unavailable() && !ready().empty();
}

void LifeOSPendingModel::startResend()
{
    if (!canResend()) {
        return;
    }
    // The review is made from the settings and requests of this moment, which later checks compare
    // with the store's.
    m_sendReview = LifeOSSendReview::make(ready(), m_context.store.config(), m_context.store.state());
    emit changed();
}

bool LifeOSPendingModel::reviewCurrent() const
{
    // Asked of the store at each call, so an open review stops being current as soon as the
    // settings or its requests no longer match.
    return m_sendReview && mayAct()
           && m_sendReview->isCurrent(m_context.store.config(), m_context.store.state());
}

void LifeOSPendingModel::cancelReview()
{
    m_sendReview.reset();
    emit changed();
}

void LifeOSPendingModel::confirmReview()
{
    if (m_busy || !reviewCurrent()) {
        return;
    }
    // Copied out first, because the next line destroys the review that holds them.
    const std::set<QUuid> ids = m_sendReview->selectedIDs();
    m_sendReview.reset();
    // Set before the hook is called, so that the ticks are already frozen and a second
    // confirmation is refused, and an answer given at once still finds the flag to lower.
    m_busy = true;
    emit changed();
    // The hook never answers once this model is gone (it is the receiver).
    const auto finished = [this] {
        m_busy = false;
        emit changed();
    };
    // Without a hook nothing is sent, but the busy flag must still come down or the panel would
    // stay locked.
    if (!m_context.resendLifeOS) {
        finished();
        return;
    }
    m_context.resendLifeOS(ids, this, finished);
}

void LifeOSPendingModel::startReassign()
{
    if (!canReassign()) {
        return;
    }
    // The ids and the account are frozen together here, so ticks changed while the dialog is open
    // do not alter what the user was asked about.
    m_assignmentIDs = held();
    m_assignmentDestination = m_context.store.config().lifeOSDestinationID;
    // Doubles as the mark that the question is still open: a change of account lowers it, and the
    // dialog's late answer is then ignored.
    m_askReassign = true;
    emit changed();
    m_context.dialogs.confirm(
        {tr("Rattacher uniquement les demandes sélectionnées au compte actuel ?"),
         tr("Cette action ne transmet rien. Les autres demandes restent inchangées ; les doublons déjà "
            "présents sur ce compte sont réunis."),
         tr("Confirmer le rattachement"),
         tr("Annuler")},
        this,
        [this](bool yes) {
            // A dialog the account change already closed answers nothing.
            if (!m_askReassign) {
                return;
            }
            if (yes) {
                confirmReassign();
            } else {
                dismissReassign();
            }
        });
}

void LifeOSPendingModel::confirmReassign()
{
    // Lowered before the checks, so that the question is closed on each path, whether or not the
    // requests move.
    m_askReassign = false;
    const std::optional<QString>& destination = m_context.store.config().lifeOSDestinationID;
    // The settings may have changed while the question was open. If it was asked for account A and
    // the store now names B, nothing moves, and the same holds if the key was emptied meanwhile.
    if (m_busy || !mayAct() || !m_assignmentDestination || destination != m_assignmentDestination) {
        emit changed();
        return;
    }
    // The outcome is not looked at: a failed write leaves the store owing it, which makes the panel
    // unavailable until it is written.
    [[maybe_unused]] const bool written = m_context.store.update(
        LifeOSOutbox::reassignPending(m_context.store.state(), *m_assignmentDestination, m_assignmentIDs));
    emit changed();
}

void LifeOSPendingModel::dismissReassign()
{
    // Only the question closes; the ticks remain, so the user can start again with the same
    // requests.
    m_askReassign = false;
    emit changed();
}
