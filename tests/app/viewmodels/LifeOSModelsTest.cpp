/*
 * Checks the view models behind the LifeOS pages: the history, the pending list with its resend
 * and reattach actions, the reading of a day, the connection summary and the status helpers. A
 * base fixture saves an enabled configuration and keeps the destination account that results. Two
 * derived fixtures replace callbacks of the context with ones that record the call and hold its
 * completion, so a test decides when a send or a reading ends. Changes reach the models through
 * the store, edited with progress() and configure(), and the tests then read what the models show.
 */
#include <gtest/gtest.h>

#include "app/viewmodels/pages/lifeos/LifeOSHistoryModel.h"
#include "app/viewmodels/pages/lifeos/LifeOSOverviewModel.h"
#include "app/viewmodels/pages/lifeos/LifeOSPendingModel.h"
#include "app/viewmodels/pages/lifeos/LifeOSSummaryModel.h"
#include "core/connections/LifeOSConnection.h"
#include "support/PageFixture.h"

using namespace Qt::StringLiterals;

namespace {

class LifeOSModelsTest : public PageFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because configure() and store are used right after it.
        PageFixture::SetUp();
        configure([](Config& c) {
            c.lifeOSEnabled = true;
            c.lifeOSKey = u"lfos_live_abc"_s;
        });
        // The lambda above sets no destination: the id is read back from the saved configuration.
        // Items built by item() carry it by default, which makes them belong to the current
        // account.
        account = store->config().lifeOSDestinationID;
        ASSERT_TRUE(account.has_value());
    }

    // Builds an unsent request. Leaving out the destination attaches it to the current account;
    // passing another id makes it a request of another account, which the models hold back until
    // it is confirmed.
    LifeOSItem item(const QString& title,
                    const QString& day,
                    const QString& kind = u"planning"_s,
                    std::optional<QString> destination = std::nullopt) const
    {
        LifeOSItem made;
        made.title = title;
        made.day = day;
        made.kind = kind;
        // The test is on the optional, not on the text, so an explicitly passed empty id would be
        // kept and not replaced by the account.
        made.destinationID = destination ? destination : account;
        return made;
    }

    // Takes the item by value and returns the changed copy, so the caller's request stays unsent.
    // The default receipt has the "placed:" form; the tests on tasks pass a "task:" receipt
    // followed by an id.
    static LifeOSItem sent(LifeOSItem item, const QDateTime& at, const QString& receipt = u"placed:09:00"_s)
    {
        item.sentAt = at;
        item.receipt = receipt;
        return item;
    }

    // Reduces items to their titles in list order, so one comparison checks both the selection and
    // the sorting.
    static QStringList titles(const std::vector<LifeOSItem>& items)
    {
        QStringList out;
        for (const LifeOSItem& i : items) {
            out << i.title;
        }
        return out;
    }

    // A moment in March 2026, in UTC. Texts are expected in the fixture's zone, one hour ahead on
    // the days used here: utc(27, 7) is shown as "27 mars 2026 08:00".
    static QDateTime utc(int day, int hour)
    {
        return QDateTime(QDate(2026, 3, day), QTime(hour, 0), Qt::UTC);
    }

    std::optional<QString> account;
};

// The day of the request outranks the moment it was sent. E left on 3 March at 23:00, later than
// the others, yet comes last because its day is 1 March. Within 2 March the unsent B and F keep
// their stored order, then D (09:00) precedes C (08:00). An error on B does not move it.
TEST_F(LifeOSModelsTest, HistoryListsNewestDayFirstThenUnsentThenLatestSentUnderEachFilter)
{
    AppState state;
    LifeOSItem failed = item(u"B"_s, u"2026-03-02"_s);
    failed.error = u"refusé"_s;
    state.lifeOSPending = {item(u"A"_s, u"2026-03-01"_s), failed, item(u"F"_s, u"2026-03-02"_s)};
    state.lifeOSSent = {sent(item(u"C"_s, u"2026-03-02"_s), utc(2, 8)),
                        sent(item(u"E"_s, u"2026-03-01"_s), utc(3, 23)),
                        sent(item(u"D"_s, u"2026-03-02"_s), utc(2, 9))};
    using F = LifeOSHistoryModel::Filter;

    // The two narrower filters keep the order of the full list: each expected list is the first
    // one with the other group taken out.
    const struct
    {
        F filter;
        QStringList expected;
    } cases[] = {
        {F::all, {u"B"_s, u"F"_s, u"D"_s, u"C"_s, u"A"_s, u"E"_s}},
        {F::pending, {u"B"_s, u"F"_s, u"A"_s}},
        {F::sent, {u"D"_s, u"C"_s, u"E"_s}},
    };

    for (const auto& c : cases) {
        EXPECT_EQ(titles(LifeOSHistoryModel::items(state, c.filter)), c.expected) << int(c.filter);
        EXPECT_TRUE(LifeOSHistoryModel::items(AppState{}, c.filter).empty());
    }
}

TEST_F(LifeOSModelsTest, HistoryRowsTellDestinationLinkAndSendingState)
{
    LifeOSItem failed = item(u"Relire"_s, u"2026-03-27"_s);
    failed.error = u"LifeOS a refusé la clé."_s;
    // This destination differs from the current account, which is what makes the last row ask for
    // a confirmation. Its earlier day places it after the received request.
    LifeOSItem elsewhere = item(u"Ailleurs"_s, u"2026-03-26"_s, u"planning"_s, u"autre-compte"_s);
    progress([&](AppState& s) {
        s.lifeOSPending = {failed, item(u"Courir"_s, u"2026-03-27"_s, u"tache"_s), elsewhere};
        s.lifeOSSent = {sent(item(u"Écrire"_s, u"2026-03-27"_s), utc(27, 7))};
    });
    LifeOSHistoryModel history(*context);
    // An assertion and not an expectation, since the rows are indexed up to 3 below. Four rows,
    // three pending and one sent, also show that the model starts without narrowing the list.
    ASSERT_EQ(history.rows().size(), 4U);
    const LifeOSRow& first = history.rows()[0];
    EXPECT_EQ(first.title, u"Relire"_s);
    EXPECT_EQ(first.sending, LifeOSRow::Sending::actionNeeded);
    EXPECT_EQ(first.sendingLabel, u"Une action est nécessaire"_s);
    EXPECT_EQ(first.sendingDetail, u"LifeOS a refusé la clé."_s);
    EXPECT_FALSE(first.toConfirm);
    EXPECT_EQ(first.planner, QUrl(u"https://lifeos.app/planner/2026-03-27"_s));
    // A dated task gets no planner link, while the planning request above links to the page of its
    // own day.
    const LifeOSRow& task = history.rows()[1];
    EXPECT_EQ(task.sendingLabel, u"En attente d’envoi"_s);
    EXPECT_EQ(task.line, u"Tâche datée · 2026-03-27"_s);
    EXPECT_FALSE(task.planner);
    const LifeOSRow& received = history.rows()[2];
    EXPECT_EQ(received.sendingLabel, u"Reçu par LifeOS"_s);
    EXPECT_EQ(LifeOSRow::symbol(received.sending), u"checkmark.circle"_s);
    EXPECT_EQ(received.sendingDetail, u"27 mars 2026 08:00"_s);
    EXPECT_TRUE(received.detail.has_value());
    EXPECT_TRUE(history.rows()[3].toConfirm);

    // Without an account (absent or empty id) every request asks to confirm its destination.
    for (const std::optional<QString>& none : {std::optional<QString>(), std::optional<QString>(QString())}) {
        EXPECT_TRUE(LifeOSRow::make(failed, none, context->locale(), zone).toConfirm);
    }
}

// The revision tells a view when to read the rows again. A change of lifeOSCheck alone must leave
// it as it is, and one change of the pending list must raise it by exactly one.
TEST_F(LifeOSModelsTest, HistoryReadsTheOutboxAgainOnlyWhenItChanges)
{
    LifeOSHistoryModel history(*context);
    EXPECT_TRUE(history.rows().empty());
    const int first = history.revision();
    progress([](AppState& s) { s.lifeOSCheck = u"ok"_s; });
    EXPECT_EQ(history.revision(), first);
    progress([&](AppState& s) { s.lifeOSPending = {item(u"Lire"_s, u"2026-03-27"_s)}; });
    EXPECT_EQ(history.revision(), first + 1);
    // The only request is unsent, so the same outbox gives no row under one filter and one row
    // under the other.
    history.setFilter(LifeOSHistoryModel::Filter::sent);
    EXPECT_TRUE(history.rows().empty());
    history.setFilter(LifeOSHistoryModel::Filter::pending);
    ASSERT_EQ(history.rows().size(), 1U);
    EXPECT_EQ(LifeOSHistoryModel::filters()[1].second, u"À renvoyer"_s);
}

// Starts with one request of the current account and one of another account, and controls both
// inputs of the model: whether the settings are saved, and when a resend ends.
class LifeOSPendingFixture : public LifeOSModelsTest
{
protected:
    void SetUp() override
    {
        LifeOSModelsTest::SetUp();
        mine = item(u"Écrire"_s, u"2026-03-27"_s);
        theirs = item(u"Courir"_s, u"2026-03-27"_s, u"planning"_s, u"ancien-compte"_s);
        progress([&](AppState& s) { s.lifeOSPending = {mine, theirs}; });
        // Nothing is sent: the ids are noted and the completion is kept. The model therefore stays
        // busy until the test calls finish().
        context->resendLifeOS = [this](const std::set<QUuid>& ids, QObject*, std::function<void()> done) {
            resent.push_back(ids);
            finish = std::move(done);
        };
        // The callback reads the member at each call, so changing saved in a test takes effect
        // without telling the model.
        pending = std::make_unique<LifeOSPendingModel>(*context, [this] { return saved; });
    }

    LifeOSItem mine;
    LifeOSItem theirs;
    bool saved = true;
    std::vector<std::set<QUuid>> resent;
    std::function<void()> finish;
    // Declared after saved, so it is destroyed before the flag its callback reads.
    std::unique_ptr<LifeOSPendingModel> pending;
};

// Ticks are split by destination. A request of the current account is ready to resend; one of
// another account is held and can only be reattached. Ticking theirs alone allows reattaching but
// not resending; adding mine allows both, as a held tick does not block the ready ones.
TEST_F(LifeOSPendingFixture, TicksSplitIntoReadyAndHeldAndTheButtonsFollowTheRules)
{
    EXPECT_FALSE(pending->canResend());
    EXPECT_FALSE(pending->canReassign());
    pending->setSelected(theirs.id, true);
    EXPECT_FALSE(pending->canResend());
    EXPECT_TRUE(pending->canReassign());
    pending->setSelected(mine.id, true);
    EXPECT_EQ(pending->ready(), std::set<QUuid>{mine.id});
    EXPECT_EQ(pending->held(), std::set<QUuid>{theirs.id});
    EXPECT_TRUE(pending->canResend());
    ASSERT_EQ(pending->rows().size(), 2U);
    EXPECT_TRUE(pending->rows()[1].toConfirm);

    // Each reason makes both actions unavailable, whatever is ticked.
    const struct
    {
        const char* name;
        std::function<void()> apply;
        std::function<void()> undo;
    } reasons[] = {
        {"unsaved",
         [&] { saved = false; },
         [&] {
             saved = true;
         }},
        {"off",
         [&] { configure([](Config& c) { c.lifeOSEnabled = false; }); },
         [&] {
             configure([](Config& c) { c.lifeOSEnabled = true; });
         }},
        {"writes owed",
         [&] {
             blockWrites();
             AppState state = store->state();
             state.lifeOSCheck = u"x"_s;
             // The refused update leaves the store with a write it still owes, and that debt is
             // what makes the actions unavailable.
             EXPECT_FALSE(store->update(state));
         },
         [&] {
             // Writing has to be possible again before progress() stores a new value; in the other
             // order the debt would remain.
             unblockWrites();
             progress([](AppState& s) { s.lifeOSCheck = u"y"_s; });
         }},
    };

    for (const auto& reason : reasons) {
        // Everything is ticked again on each pass, so that a refusal comes from the reason applied
        // and not from ticks lost during the previous pass.
        pending->selectAll();
        reason.apply();
        EXPECT_TRUE(pending->unavailable()) << reason.name;
        EXPECT_FALSE(pending->canResend()) << reason.name;
        EXPECT_FALSE(pending->canReassign()) << reason.name;
        reason.undo();
        EXPECT_FALSE(pending->unavailable()) << reason.name;
    }
    pending->deselectAll();
    EXPECT_TRUE(pending->selected().empty());
}

// The review is compared with the stored requests each time it is asked about, not marked stale
// for good. Storing an error makes it stale, removing that error makes it current again, and
// unsaved settings also count against it. Confirming a stale review sends nothing and leaves it
// open, which is why the same review can be confirmed later.
TEST_F(LifeOSPendingFixture, AResendGoesThroughACurrentReviewOnly)
{
    pending->selectAll();
    pending->startResend();
    ASSERT_TRUE(pending->sendReview().has_value());
    // Only the requests of the current account are in the review.
    ASSERT_EQ(pending->sendReview()->items.size(), 1U);
    EXPECT_EQ(pending->sendReview()->items[0].id, mine.id);
    EXPECT_TRUE(pending->reviewCurrent());

    // A flush elsewhere stored an error on the request: the review is stale and sends nothing.
    progress([](AppState& s) { s.lifeOSPending[0].error = u"réseau"_s; });
    EXPECT_FALSE(pending->reviewCurrent());
    pending->confirmReview();
    EXPECT_TRUE(resent.empty());
    progress([](AppState& s) { s.lifeOSPending[0].error.reset(); });
    EXPECT_TRUE(pending->reviewCurrent());
    saved = false;
    EXPECT_FALSE(pending->reviewCurrent());
    saved = true;

    pending->confirmReview();
    ASSERT_EQ(resent.size(), 1U);
    EXPECT_EQ(resent[0], std::set<QUuid>{mine.id});
    // Confirming closes the review at once, while busy lasts until the completion is called. Being
    // busy is itself a reason for the actions to be unavailable, so a second send cannot start
    // meanwhile.
    EXPECT_FALSE(pending->sendReview());
    EXPECT_TRUE(pending->busy());
    EXPECT_TRUE(pending->unavailable());
    // The sent request leaves the list and the ticks; the held one stays ticked.
    progress([&](AppState& s) { s.lifeOSPending.erase(s.lifeOSPending.begin()); });
    finish();
    EXPECT_FALSE(pending->busy());
    EXPECT_EQ(pending->selected(), std::set<QUuid>{theirs.id});
}

// Another key means another destination, so ticks and review made for the old one no longer apply.
// A confirmation that comes afterwards finds no review and must send nothing.
TEST_F(LifeOSPendingFixture, ANewAccountClosesTheReviewAndClearsTheTicks)
{
    pending->selectAll();
    pending->startResend();
    ASSERT_TRUE(pending->sendReview());
    configure([](Config& c) { c.lifeOSKey = u"lfos_live_other"_s; });
    EXPECT_FALSE(pending->sendReview());
    EXPECT_TRUE(pending->selected().empty());
    pending->confirmReview();
    EXPECT_TRUE(resent.empty());
}

// Reattaching rewrites the destination in the store and never calls the resend callback. Of four
// requests, theirs and duplicate are ticked. The first moves to the account under a new id. The
// second matches mine once letter case is ignored, with the same day and kind, and disappears.
// Three remain, and other keeps its old account because it was not ticked.
TEST_F(LifeOSPendingFixture, ReattachingMovesOnlyTheTickedHeldRequestsAndSendsNothing)
{
    const LifeOSItem other = item(u"Lire"_s, u"2026-03-27"_s, u"planning"_s, u"ancien-compte"_s);
    // The same request as one already on the account: it is merged away.
    const LifeOSItem duplicate = item(u"écrire"_s, u"2026-03-27"_s, u"planning"_s, u"ancien-compte"_s);
    progress([&](AppState& s) { s.lifeOSPending = {mine, theirs, other, duplicate}; });
    pending->setSelected(theirs.id, true);
    pending->setSelected(duplicate.id, true);
    pending->startReassign();
    // The click only opens a question. The requests move when the answer comes, and
    // askingReassign() is true in between.
    ASSERT_EQ(dialogs.asked.size(), 1U);
    EXPECT_EQ(dialogs.asked[0].confirm, u"Confirmer le rattachement"_s);
    EXPECT_TRUE(pending->askingReassign());
    dialogs.answer(true);
    EXPECT_FALSE(pending->askingReassign());
    const std::vector<LifeOSItem>& now = store->state().lifeOSPending;
    ASSERT_EQ(now.size(), 3U);
    EXPECT_EQ(now[0], mine);
    EXPECT_EQ(now[1].title, u"Courir"_s);
    EXPECT_EQ(now[1].destinationID, account);
    EXPECT_NE(now[1].id, theirs.id);
    EXPECT_EQ(now[2], other);
    EXPECT_TRUE(pending->selected().empty());
    EXPECT_TRUE(resent.empty());

    // An account change while the question is open: the late yes changes nothing.
    pending->setSelected(other.id, true);
    pending->startReassign();
    configure([](Config& c) { c.lifeOSKey = u"lfos_live_other"_s; });
    // A copy taken after the key change: a reference would follow the store and compare it with
    // itself, and an earlier copy could include effects of the change of account.
    const std::vector<LifeOSItem> before = store->state().lifeOSPending;
    dialogs.answer(true);
    EXPECT_EQ(store->state().lifeOSPending, before);
}

// Each request for a day is noted as "day|key" and its reply is held, so the state during loading
// can be checked and a reply can be made to arrive late.
class LifeOSOverviewFixture : public LifeOSModelsTest
{
protected:
    void SetUp() override
    {
        LifeOSModelsTest::SetUp();
        context->readLifeOSDay = [this](const QString& day,
                                        const QString& key,
                                        QObject*,
                                        std::function<void(std::optional<LifeOSOverview>, bool)> done) {
            asked << day + u'|' + key;
            reply = std::move(done);
        };
        overview = std::make_unique<LifeOSOverviewModel>(*context);
    }

    // The latest logged reading, or nothing when none was logged. The tests use the empty case to
    // show that a dropped reply leaves no record.
    std::optional<ConnectionRecord> readLog() const
    {
        return store->connectionLog().latest(ConnectionKind::lifeos, {u"read"_s});
    }

    QStringList asked;
    std::function<void(std::optional<LifeOSOverview>, bool)> reply;
    std::unique_ptr<LifeOSOverviewModel> overview;
};

// The day asked for follows the reset time and not the calendar: at 02:30 with a reset at 04:00,
// 27 March still counts as 26 March. An incomplete day is shown all the same, but is logged as a
// failure with the code "partial".
TEST_F(LifeOSOverviewFixture, AReadingAsksForTheRitualDayAndLogsWhatItGot)
{
    configure([](Config& c) {
        c.resetHour = 4;
        c.resetMinute = 0;
    });
    at(QDateTime(QDate(2026, 3, 27), QTime(2, 30)));
    overview->read();
    ASSERT_EQ(asked, QStringList{u"2026-03-26|lfos_live_abc"_s});
    EXPECT_TRUE(overview->loading());
    EXPECT_FALSE(overview->canRead());

    LifeOSOverview day;
    day.day = u"2026-03-26"_s;
    day.complete = false;
    reply(day, false);
    EXPECT_FALSE(overview->loading());
    ASSERT_TRUE(overview->overview());
    EXPECT_EQ(overview->plannerURL(), QUrl(u"https://lifeos.app/planner/2026-03-26"_s));
    ASSERT_TRUE(readLog());
    EXPECT_EQ(readLog()->code, u"partial"_s);
    EXPECT_EQ(readLog()->outcome, ConnectionRecord::Outcome::failure);

    // Failures: transport or anything else.
    const struct
    {
        bool transport;
        const char* code;
    } failures[] = {{true, "network"}, {false, "invalid-response"}};

    for (const auto& f : failures) {
        overview->read();
        // The previous overview goes as soon as a new reading starts, before its reply, so an old
        // day is not shown while another loads.
        EXPECT_FALSE(overview->overview());
        reply(std::nullopt, f.transport);
        EXPECT_TRUE(overview->failed());
        EXPECT_EQ(readLog()->code, QString::fromLatin1(f.code));
    }

    // Switching LifeOS off clears the failure; switching it on shows nothing until a reading.
    configure([](Config& c) { c.lifeOSEnabled = false; });
    EXPECT_FALSE(overview->failed());
    EXPECT_FALSE(overview->canRead());
}

// The reply is complete and would otherwise be shown. Because the key changed after the request,
// it is dropped whole: no overview, no failure and no log record. Loading ends too, so the page
// does not wait on it.
TEST_F(LifeOSOverviewFixture, AReadingMadeWithAnOldKeyLeavesNoTrace)
{
    overview->read();
    configure([](Config& c) { c.lifeOSKey = u"lfos_live_new"_s; });
    LifeOSOverview day;
    day.day = u"2026-03-27"_s;
    day.complete = true;
    reply(day, false);
    EXPECT_FALSE(overview->overview());
    EXPECT_FALSE(overview->failed());
    EXPECT_FALSE(overview->loading());
    EXPECT_FALSE(readLog());
}

// Only sent requests of the day read are compared. Courir matches a slot whatever its letter case,
// and Lire has none, so it is flagged. Appeler and Payer share a task id, but Payer's title
// differs from the task found, so it is flagged. Ranger has no id after "task:" and Avancer is an
// intention; both stay unflagged, as does Hier, which belongs to another day.
TEST_F(LifeOSOverviewFixture, SentRequestsMissingFromTheReadingAreFlagged)
{
    const QString taskID = u"9B2F4C1E-0000-4000-8000-000000000001"_s;
    LifeOSItem task = sent(item(u"Appeler"_s, u"2026-03-27"_s, u"tache"_s), utc(27, 7), u"task:"_s + taskID);
    LifeOSItem moved = sent(item(u"Payer"_s, u"2026-03-27"_s, u"tache"_s), utc(27, 7), u"task:"_s + taskID);
    LifeOSItem noID = sent(item(u"Ranger"_s, u"2026-03-27"_s, u"tache"_s), utc(27, 7), u"task:"_s);
    progress([&](AppState& s) {
        s.lifeOSSent = {sent(item(u"Courir"_s, u"2026-03-27"_s), utc(27, 7)),
                        sent(item(u"Lire"_s, u"2026-03-27"_s), utc(27, 7)),
                        sent(item(u"Avancer"_s, u"2026-03-27"_s, u"intention"_s), utc(27, 7)),
                        sent(item(u"Hier"_s, u"2026-03-26"_s), utc(26, 7)),
                        task,
                        moved,
                        noID};
    });
    overview->read();
    LifeOSOverview day;
    day.day = u"2026-03-27"_s;
    day.complete = true;
    day.daySlots = {{QUuid::createUuid(), day.day, u"COURIR"_s, 1}};
    day.tasks = {{QUuid(taskID), u"Appeler"_s, u"Done"_s, u"2026-03-27"_s}};
    reply(day, false);
    EXPECT_EQ(titles(overview->flagged()), (QStringList{u"Lire"_s, u"Payer"_s}));
    // The status is compared with its letter case: "Done" keeps the open circle and only "done"
    // gives the check mark.
    EXPECT_EQ(LifeOSOverviewModel::taskSymbol(day.tasks[0]), u"circle"_s);
    day.tasks[0].status = u"done"_s;
    EXPECT_EQ(LifeOSOverviewModel::taskSymbol(day.tasks[0]), u"checkmark.circle"_s);
    EXPECT_EQ(LifeOSOverviewModel::flaggedText(overview->flagged()[0]),
              u"Lire · Différent ou absent de l’aperçu actuel. Vérifie dans LifeOS avant de renvoyer."_s);
}

// The summary asks for the typed key at each call and shows a recorded attempt only when it was
// made with that key. The verify callback just counts, so the checking state lasts until the test
// records a result or edits the key.
TEST_F(LifeOSModelsTest, TheSummaryFollowsTheTypedKeyAndAdvisesOnFailures)
{
    Config draft = store->config();
    QString typed = draft.lifeOSKey;
    int verifies = 0;
    LifeOSSummaryModel summary(
        *context, [&] { return typed; }, [&] { ++verifies; });
    EXPECT_EQ(summary.note(),
              u"Cette clé n’a pas encore été vérifiée. Vérifier ne crée aucune donnée dans LifeOS."_s);
    // record() returns a new state, so the second call starts from the result of the first. That
    // keeps the success of the 26th beside the failure of the 27th.
    progress([&](AppState& s) {
        s = LifeOSConnection::record(u"ok"_s, 200, utc(26, 7), typed, s);
        s = LifeOSConnection::record(u"LifeOS est indisponible"_s, 503, utc(27, 7), typed, s);
    });
    // A failed check after a success shows both, with the advice of its code.
    EXPECT_EQ(summary.successLine(), u"Dernière connexion réussie : 26 mars 2026 08:00"_s);
    EXPECT_EQ(summary.attemptLine(), u"Dernier essai : 27 mars 2026 08:00"_s);
    EXPECT_EQ(summary.failure(), u"LifeOS est indisponible"_s);
    EXPECT_TRUE(summary.actionHint().startsWith(u"LifeOS est momentanément indisponible"_s));
    EXPECT_FALSE(summary.note());
    // Surrounding spaces do not make another key; another key hides the lines until it comes back.
    typed = u"  "_s + typed + u"\n"_s;
    EXPECT_TRUE(summary.current());
    typed = u"lfos_live_zzz"_s;
    EXPECT_FALSE(summary.successLine());
    EXPECT_FALSE(summary.attemptLine());
    EXPECT_TRUE(summary.note());
    typed = draft.lifeOSKey;
    EXPECT_TRUE(summary.successLine());

    // 401, 403 and 429 have their own advice, and server errors share one. 599 and 600 mark the
    // upper bound of that range; 600, 404 and an absent code fall back to checking the connection.
    const struct
    {
        std::optional<int> code;
        const char* start;
    } hints[] = {{std::nullopt, "Vérifie ta connexion"},
                 {401, "Remplace la clé"},
                 {403, "Choisis une clé"},
                 {404, "Vérifie ta connexion"},
                 {429, "Patiente une minute"},
                 {500, "LifeOS est momentanément"},
                 {599, "LifeOS est momentanément"},
                 {600, "Vérifie ta connexion"}};

    for (const auto& h : hints) {
        // The expected texts hold accented letters, so they are decoded as UTF-8; Latin-1 would
        // break the comparison.
        EXPECT_TRUE(LifeOSSummaryModel::actionHint(h.code).startsWith(QString::fromUtf8(h.start)))
            << h.code.value_or(-1);
    }

    // Checking: the button waits until a result is recorded or the key is edited; a blank key cannot check.
    summary.verify();
    EXPECT_EQ(verifies, 1);
    EXPECT_TRUE(summary.checking());
    EXPECT_EQ(summary.buttonTitle(), u"Vérification…"_s);
    EXPECT_FALSE(summary.canVerify());
    typed = u"lfos_live_new"_s;
    // The typed text is a plain variable that announces nothing, so the model must be told to look
    // at it again. A recorded result, below, needs no such call because it comes through the
    // store.
    summary.sync();
    EXPECT_FALSE(summary.checking());
    summary.verify();
    progress([&](AppState& s) { s = LifeOSConnection::record(u"ok"_s, 200, utc(27, 9), typed, s); });
    EXPECT_FALSE(summary.checking());
    typed = u" \n"_s;
    EXPECT_FALSE(summary.canVerify());
    EXPECT_TRUE(summary.note());
}

// The day is that of the request sent last, not the latest day planned. Vieux is for the 28th but
// left on the 25th, and Autre belongs to another account. Deux, sent on the 26th at 08:00 UTC,
// therefore decides: both requests for the 26th are kept, and the text gives their number and
// Deux's sending time in local time.
TEST_F(LifeOSModelsTest, ReceivedPrioritiesAreTheLastDayOfTheCurrentAccount)
{
    const QLocale french(QLocale::French, QLocale::France);
    AppState state;
    EXPECT_EQ(LifeOSStatus::receivedValue(LifeOSStatus::receivedPriorities(state, account), french, zone),
              u"aucune pour l'instant"_s);
    state.lifeOSSent = {sent(item(u"Vieux"_s, u"2026-03-28"_s), utc(25, 7)),
                        sent(item(u"Un"_s, u"2026-03-26"_s), utc(26, 7)),
                        sent(item(u"Deux"_s, u"2026-03-26"_s), utc(26, 8)),
                        sent(item(u"Autre"_s, u"2026-03-27"_s, u"planning"_s, u"ancien"_s), utc(27, 7))};
    const std::vector<LifeOSItem> received = LifeOSStatus::receivedPriorities(state, account);
    EXPECT_EQ(titles(received), (QStringList{u"Un"_s, u"Deux"_s}));
    EXPECT_EQ(LifeOSStatus::receivedValue(received, french, zone), u"2 le 26 mars 2026 09:00"_s);
    EXPECT_TRUE(LifeOSStatus::receivedPriorities(state, std::nullopt).empty());

    Config draft = store->config();
    EXPECT_TRUE(LifeOSStatus::configurationSaved(draft, store->config()));
    // One more character in the key is enough for the draft to count as unsaved.
    draft.lifeOSKey += u"x"_s;
    EXPECT_FALSE(LifeOSStatus::configurationSaved(draft, store->config()));
}

}  // namespace
