/*
 * Exercises the queue of items waiting for LifeOS, held in AppState next to the history of those
 * already sent. Items enter through enqueue, which drops duplicates; record then keeps a failed
 * one in the queue or moves a confirmed one to the history, and reassignPending gives waiting
 * items another destination. The functions take a state and return a new one, so the tests chain
 * the results or compare them with the state passed in.
 */
#include "core/connections/LifeOSOutbox.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QDateTime kAt = QDateTime::fromString(u"2026-03-29T06:05:00Z"_s, Qt::ISODate);

// No id is set here. The tests that pick one item by its id rely on each new LifeOSItem already
// having its own.
LifeOSItem outboxItem(const QString& title,
                      std::optional<QString> destination,
                      const QString& day = u"2026-03-29"_s,
                      const QString& kind = u"planning"_s)
{
    LifeOSItem item;
    item.title = title;
    item.day = day;
    item.kind = kind;
    item.destinationID = std::move(destination);
    return item;
}

QStringList itemTitles(const std::vector<LifeOSItem>& items)
{
    QStringList out;
    for (const LifeOSItem& item : items) {
        out.append(item.title);
    }
    return out;
}

TEST(LifeOSOutbox, DuplicateKeyAndEnqueue)
{
    // The key joins destination, kind, day and lowercased title. A missing destination becomes
    // "unassigned", and the accented capital is lowered too.
    EXPECT_EQ(LifeOSOutbox::duplicateKey(outboxItem(u"Appeler LÉA"_s, std::nullopt)),
              u"unassigned|planning|2026-03-29|appeler léa"_s);
    AppState state;
    LifeOSItem sent = outboxItem(u"Appeler"_s, u"D1"_s);
    sent.sentAt = kAt;
    state.lifeOSSent = {sent};
    // "APPELER" is dropped because the history already holds the same key, and the second " Lire "
    // because the first was queued earlier in the same call. "lire" stays, since its key has no
    // spaces.
    state = LifeOSOutbox::enqueue(
        {u"APPELER"_s, u" Lire "_s, u"lire"_s, u" Lire "_s}, u"2026-03-29"_s, u"planning"_s, u"D1"_s, state);
    // Titles are taken as given: only the case is ignored, never surrounding spaces.
    EXPECT_EQ(itemTitles(state.lifeOSPending), (QStringList{u" Lire "_s, u"lire"_s}));
    // The same title passes twice more, once under another kind and once without a destination,
    // because both are part of the key. That makes two plus two items.
    state = LifeOSOutbox::enqueue({u"Appeler"_s}, u"2026-03-29"_s, u"tache"_s, u"D1"_s, state);
    state = LifeOSOutbox::enqueue({u"Appeler"_s}, u"2026-03-29"_s, u"planning"_s, std::nullopt, state);
    EXPECT_EQ(state.lifeOSPending.size(), 4u);
}

TEST(LifeOSOutbox, RecordKeepsAFailureInPlaceAndMovesAConfirmationToTheHistory)
{
    AppState state;
    // Fills the history to its limit of 60, so the next confirmation has to push out the oldest
    // entry.
    for (int i = 0; i < 60; ++i) {
        state.lifeOSSent.push_back(outboxItem(u"Ancien %1"_s.arg(i), u"D1"_s));
    }
    state.lifeOSPending = {outboxItem(u"A"_s, u"D1"_s), outboxItem(u"B"_s, u"D1"_s)};
    const QUuid first = state.lifeOSPending[0].id;

    // An error text means failure: the item keeps its place in the queue, and the receipt passed
    // along is not stored.
    AppState failed = LifeOSOutbox::record(first, u"clé refusée"_s, kAt, state, u"ignored"_s);
    EXPECT_EQ(itemTitles(failed.lifeOSPending), (QStringList{u"A"_s, u"B"_s}));
    EXPECT_EQ(failed.lifeOSPending[0].error, u"clé refusée"_s);
    EXPECT_EQ(failed.lifeOSPending[0].receipt, std::nullopt);

    // No error text means confirmed. Starting from the failed state also shows that the old error
    // is cleared on the way to the history.
    const AppState sent = LifeOSOutbox::record(first, std::nullopt, kAt, failed, u"placed:07:30"_s);
    EXPECT_EQ(itemTitles(sent.lifeOSPending), (QStringList{u"B"_s}));
    ASSERT_EQ(sent.lifeOSSent.size(), 60u);
    // After the sixty-first item arrives, "Ancien 0" has gone from the front and the confirmed
    // item is at the back.
    EXPECT_EQ(sent.lifeOSSent.front().title, u"Ancien 1"_s);
    const LifeOSItem& last = sent.lifeOSSent.back();
    EXPECT_EQ(last.id, first);
    EXPECT_EQ(last.error, std::nullopt);
    EXPECT_EQ(last.sentAt, kAt);
    EXPECT_EQ(last.receipt, u"placed:07:30"_s);

    // An id that is not in the queue leaves the state unchanged.
    EXPECT_EQ(LifeOSOutbox::record(QUuid::createUuid(), std::nullopt, kAt, state), state);
}

TEST(LifeOSOutbox, EligibleOnlyForItsOwnNonEmptyDestination)
{
    EXPECT_TRUE(LifeOSOutbox::eligible(outboxItem(u"A"_s, u"D1"_s), u"D1"_s));
    EXPECT_FALSE(LifeOSOutbox::eligible(outboxItem(u"A"_s, u"D1"_s), u"D2"_s));
    EXPECT_FALSE(LifeOSOutbox::eligible(outboxItem(u"A"_s, std::nullopt), u"D1"_s));
    // Two empty destinations are equal, yet they do not make an item eligible.
    EXPECT_FALSE(LifeOSOutbox::eligible(outboxItem(u"A"_s, QString()), QString()));
    EXPECT_FALSE(LifeOSOutbox::eligible(outboxItem(u"A"_s, u"D1"_s), std::nullopt));
}

TEST(LifeOSOutbox, ReassignReaddressesAsNewRequestsAndDropsWhatTheDestinationHolds)
{
    AppState state;
    LifeOSItem sentThere = outboxItem(u"Déjà"_s, u"NEW"_s);
    sentThere.sentAt = kAt;
    state.lifeOSSent = {sentThere};
    LifeOSItem failed = outboxItem(u"A"_s, std::nullopt);
    failed.error = u"HTTP 418"_s;
    // Five of the six are chosen. "A" moves; "déjà" is dropped because NEW's history holds it
    // under another case; "Ici" is already there and stays as it is; "B" moves, after which "b"
    // would duplicate it and is dropped. "C" is not chosen and keeps its destination.
    state.lifeOSPending = {failed,
                           outboxItem(u"déjà"_s, u"OLD"_s),
                           outboxItem(u"Ici"_s, u"NEW"_s),
                           outboxItem(u"B"_s, u"OLD"_s),
                           outboxItem(u"b"_s, std::nullopt),
                           outboxItem(u"C"_s, u"OLD"_s)};
    const QUuid here = state.lifeOSPending[2].id;
    const QUuid notChosen = state.lifeOSPending[5].id;
    std::set<QUuid> chosen;
    for (const LifeOSItem& pending : state.lifeOSPending) {
        if (pending.id != notChosen) {
            chosen.insert(pending.id);
        }
    }

    const AppState moved = LifeOSOutbox::reassignPending(state, u"NEW"_s, chosen);
    EXPECT_EQ(itemTitles(moved.lifeOSPending), (QStringList{u"A"_s, u"Ici"_s, u"B"_s, u"C"_s}));
    EXPECT_EQ(moved.lifeOSSent, state.lifeOSSent);
    const LifeOSItem& readdressed = moved.lifeOSPending[0];
    EXPECT_EQ(readdressed.destinationID, u"NEW"_s);
    EXPECT_EQ(readdressed.error, std::nullopt);
    // A readdressed item gets a new id and loses its old error, so it counts as a fresh request.
    // One already at the destination keeps its id.
    EXPECT_NE(readdressed.id, failed.id);
    EXPECT_EQ(moved.lifeOSPending[1].id, here);
    EXPECT_EQ(moved.lifeOSPending[3].id, notChosen);
    EXPECT_EQ(moved.lifeOSPending[3].destinationID, u"OLD"_s);

    // Without a set of ids the whole queue is readdressed, including "C" at the back.
    const AppState all = LifeOSOutbox::reassignPending(state, u"NEW"_s);
    EXPECT_EQ(all.lifeOSPending.back().destinationID, u"NEW"_s);
}

TEST(LifeOSOutbox, LastReceivedIsTheNewestSentDay)
{
    AppState state;
    EXPECT_TRUE(LifeOSOutbox::lastReceived(state).empty());
    // The older day sits between two items of the newest one, so the result must come from
    // comparing days and not from taking the tail of the list. Both matches keep their order.
    state.lifeOSSent = {outboxItem(u"A"_s, u"D"_s, u"2026-03-29"_s),
                        outboxItem(u"B"_s, u"D"_s, u"2026-03-28"_s),
                        outboxItem(u"C"_s, u"D"_s, u"2026-03-29"_s)};
    EXPECT_EQ(itemTitles(LifeOSOutbox::lastReceived(state)), (QStringList{u"A"_s, u"C"_s}));
}

TEST(LifeOSOutbox, ExplainsRefusedStatuses)
{
    // 500 and 599 mark the two ends of the range that shares one text. 600 lies just outside it
    // and, like the unlisted 418, falls back to the bare status number.
    const std::pair<int, QString> cases[] = {
        {400, u"demande refusée : vérifie le contenu de cette priorité"_s},
        {401, u"clé refusée : vérifie-la dans LifeOS › Réglages › API"_s},
        {403, u"clé en lecture seule : crée une clé avec le droit d'écriture"_s},
        {404, u"connexion introuvable : vérifie LifeOS et la version de Zelmar"_s},
        {409, u"demande déjà reçue avec un contenu différent : vérifie tes priorités dans LifeOS"_s},
        {429, u"trop d'envois d'un coup : réessaie dans une minute"_s},
        {500, u"LifeOS est temporairement indisponible : réessaie plus tard"_s},
        {599, u"LifeOS est temporairement indisponible : réessaie plus tard"_s},
        {418, u"HTTP 418"_s},
        {600, u"HTTP 600"_s},
    };
    for (const auto& [status, text] : cases) {
        EXPECT_EQ(LifeOSOutbox::explain(status), text) << status;
    }
}

}  // namespace
