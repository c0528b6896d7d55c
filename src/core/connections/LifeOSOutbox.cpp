/*
 * Applies the outbox rules to a copy of the progress and returns it, so the caller must keep the
 * result. New requests enter the pending list through enqueue, and record either notes an error on
 * one or moves it to the history. reassignPending readdresses waiting requests to another account.
 * Both enqueue and reassignPending rely on duplicateKey to avoid asking for the same thing twice.
 */
#include "core/connections/LifeOSOutbox.h"

#include <algorithm>

#include <QCoreApplication>
#include <QSet>

using namespace Qt::StringLiterals;

namespace LifeOSOutbox {
namespace {

// Gives the free functions below a tr() with the translation context "LifeOSOutbox".
class LifeOSOutboxTexts
{
    Q_DECLARE_TR_FUNCTIONS(LifeOSOutbox)
};

bool addressedTo(const LifeOSItem& item, const QString& destinationID)
{
    return !destinationID.isEmpty() && item.destinationID == destinationID;
}

}  // namespace

QString duplicateKey(const LifeOSItem& item)
{
    // Kind and day are part of the key, so "Call" as a "tache" and "Call" as a "planning" are two
    // requests, while "Call" and "call" of one kind, day and destination are the same.
    return item.destinationID.value_or(u"unassigned"_s) + u'|' + item.kind + u'|' + item.day + u'|'
           + item.title.toLower();
}

AppState enqueue(const QStringList& titles,
                 const QString& day,
                 const QString& kind,
                 const std::optional<QString>& destinationID,
                 AppState state)
{
    QSet<QString> keys;
    // The history counts too, so a confirmed request is not queued again while it is still among
    // the kept items.
    for (const std::vector<LifeOSItem>* list : {&state.lifeOSPending, &state.lifeOSSent}) {
        for (const LifeOSItem& item : *list) {
            keys.insert(duplicateKey(item));
        }
    }
    for (const QString& title : titles) {
        LifeOSItem item;
        item.title = title;
        item.day = day;
        item.kind = kind;
        item.destinationID = destinationID;
        const QString key = duplicateKey(item);
        if (keys.contains(key)) {
            continue;
        }
        // Added at once so that a repeated title in the same call is caught: "Call" then "call"
        // gives one item.
        keys.insert(key);
        state.lifeOSPending.push_back(std::move(item));
    }
    return state;
}

AppState record(const QUuid& id,
                const std::optional<QString>& error,
                const QDateTime& at,
                AppState state,
                const std::optional<QString>& receipt)
{
    auto& pending = state.lifeOSPending;
    const auto found =
        std::find_if(pending.begin(), pending.end(), [&](const LifeOSItem& item) { return item.id == id; });
    if (found == pending.end()) {
        return state;
    }
    if (error) {
        found->error = error;
        return state;
    }
    // The item must be moved out before the erase, which invalidates the iterator.
    LifeOSItem sent = std::move(*found);
    pending.erase(found);
    sent.error.reset();
    sent.sentAt = at;
    sent.receipt = receipt;
    state.lifeOSSent.push_back(std::move(sent));
    // New items go to the end, so the oldest are at the front. With 61 items the excess is 1 and
    // the first one goes.
    if (const auto excess = static_cast<qsizetype>(state.lifeOSSent.size()) - keepSent; excess > 0) {
        state.lifeOSSent.erase(state.lifeOSSent.begin(), state.lifeOSSent.begin() + excess);
    }
    return state;
}

bool eligible(const LifeOSItem& item, const std::optional<QString>& destinationID)
{
    // An item without a destination fails this test until reassignPending gives it one.
    return destinationID && !destinationID->isEmpty() && item.destinationID == *destinationID;
}

AppState reassignPending(AppState state,
                         const QString& destinationID,
                         const std::optional<std::set<QUuid>>& selectedIDs)
{
    // Just the requests of the new destination are collected. Including the others would make each
    // moved item look like a duplicate of itself.
    QSet<QString> keys;
    for (const std::vector<LifeOSItem>* list : {&state.lifeOSPending, &state.lifeOSSent}) {
        for (const LifeOSItem& item : *list) {
            if (addressedTo(item, destinationID)) {
                keys.insert(duplicateKey(item));
            }
        }
    }
    std::vector<LifeOSItem> pending;
    pending.reserve(state.lifeOSPending.size());
    for (const LifeOSItem& item : state.lifeOSPending) {
        // Items already at this destination keep their id, and with it their idempotency key;
        // unselected ones are left alone too.
        if (addressedTo(item, destinationID) || (selectedIDs && !selectedIDs->contains(item.id))) {
            pending.push_back(item);
            continue;
        }
        LifeOSItem copy = item;
        copy.destinationID = destinationID;
        // The key is computed after the destination is set, so it can be compared with those
        // collected above. Two items from different accounts with the same kind, day and title
        // become one.
        const QString key = duplicateKey(copy);
        if (keys.contains(key)) {
            // The destination already holds this request.
            continue;
        }
        keys.insert(key);
        // A new id makes it a new request for the new account, with its own idempotency key.
        copy.id = QUuid::createUuid();
        copy.error.reset();
        pending.push_back(std::move(copy));
    }
    state.lifeOSPending = std::move(pending);
    return state;
}

std::vector<LifeOSItem> lastReceived(const AppState& state)
{
    std::vector<LifeOSItem> items;
    if (state.lifeOSSent.empty()) {
        return items;
    }
    // record appends to the history, so the last item is the newest. The filter then covers the
    // whole history, since items of one day need not be adjacent.
    const QString day = state.lifeOSSent.back().day;
    std::copy_if(state.lifeOSSent.begin(),
                 state.lifeOSSent.end(),
                 std::back_inserter(items),
                 [&](const LifeOSItem& item) { return item.day == day; });
    return items;
}

QString explain(int status)
{
    switch (status) {
    case 400:
        return LifeOSOutboxTexts::tr("demande refusée : vérifie le contenu de cette priorité");
    case 401:
        return LifeOSOutboxTexts::tr("clé refusée : vérifie-la dans LifeOS › Réglages › API");
    case 403:
        return LifeOSOutboxTexts::tr("clé en lecture seule : crée une clé avec le droit d'écriture");
    case 404:
        return LifeOSOutboxTexts::tr("connexion introuvable : vérifie LifeOS et la version de Zelmar");
    case 409:
        return LifeOSOutboxTexts::tr(
            "demande déjà reçue avec un contenu différent : vérifie tes priorités dans LifeOS");
    case 429:
        return LifeOSOutboxTexts::tr("trop d'envois d'un coup : réessaie dans une minute");
    default:
        break;
    }
    if (status >= 500 && status <= 599) {
        return LifeOSOutboxTexts::tr("LifeOS est temporairement indisponible : réessaie plus tard");
    }
    // Any other status is shown as its bare number, for example "HTTP 418".
    return u"HTTP "_s + QString::number(status);
}

}  // namespace LifeOSOutbox
