/*
 * Drives LifeOSFlush, which posts the store's pending items to LifeOS, against the local test
 * server and checks requests, queue, receipts and send log. A test fills the queue, lays out
 * replies per endpoint, starts a flush and waits until flushing() is false. Confirmed items move
 * from lifeOSPending to lifeOSSent with a receipt; an item whose send failed stays pending with an
 * error. The store and fake clock are shared within a test, so tests with several rounds refill
 * the queue each time.
 */
#include "app/services/lifeos/LifeOSFlush.h"

#include "ServicesFixture.h"
#include "core/connections/LifeOSOutbox.h"
#include "core/connections/LifeOSTasks.h"

using namespace Qt::StringLiterals;

namespace {

const QString day1 = u"2026-03-07"_s;
const QString day2 = u"2026-03-08"_s;

// Planner reply confirming the given titles, which go in unescaped and so must hold no quotes or
// backslashes. `intention` is the status given for the day's intention; "ajoutee" and "gardee"
// both count as accepted in these tests.
QByteArray placed(const QStringList& titles, const char* intention = "absente")
{
    QByteArray places;
    for (const QString& title : titles) {
        places += (places.isEmpty() ? "" : ",") + QByteArray(R"({"priorite":")") + title.toUtf8()
                  + R"(","heure":"09:00"})";
    }
    return R"({"places":[)" + places + R"(],"dejaLa":[],"sansPlace":[],"intention":")" + intention + "\"}";
}

QByteArray taskReply(const LifeOSItem& item, const QString& title = {})
{
    // The last digit of the id is the length of the item's own title modulo 10: "Appeler" has 7
    // letters and gives 007 at the end, the value the receipts are checked against. Overriding
    // `title` does not change it.
    return R"({"tache":{"id":"9B2F4C1E-0000-4000-8000-00000000000)"
           + QByteArray::number(item.title.size() % 10) + R"(","title":")"
           + (title.isEmpty() ? item.title : title).toUtf8() + R"(","due_date":")" + item.day.toUtf8()
           + "\"}}";
}

class LifeOSFlushTest : public ServicesFixture
{
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        // The blanks around the key matter: the requests must carry "Bearer lifeos-key", trimmed.
        configure([](Config& c) {
            c.lifeOSEnabled = true;
            c.lifeOSKey = u"  lifeos-key\n"_s;
        });
        // The store gives the key's account an id of its own; the items are addressed to it.
        ASSERT_TRUE(store->config().lifeOSDestinationID.has_value());
        flush = std::make_unique<LifeOSFlush>(*store, link());
    }

    // The destination is read from the config at the time of the call, so items must be built
    // after the account is configured.
    LifeOSItem item(const QString& kind, const QString& title, const QString& day = day1) const
    {
        LifeOSItem item;
        item.kind = kind;
        item.title = title;
        item.day = day;
        item.destinationID = store->config().lifeOSDestinationID;
        return item;
    }

    void queue(const std::vector<LifeOSItem>& items)
    {
        // Replaces the whole pending list rather than adding to it, which gives loops a fresh
        // start in each round.
        progress([&](AppState& s) { s.lifeOSPending = items; });
    }

    /// Runs one flush to its end.
    void run(const std::optional<std::set<QUuid>>& selected = std::nullopt)
    {
        // Without a selection, everything pending is eligible. The wait relies on flushing() being
        // true as soon as flush() returns. A failed ASSERT here leaves run() but not the calling
        // test.
        flush->flush(selected);
        ASSERT_TRUE(waitFor([&] { return !flush->flushing(); }));
    }

    // Points into the store's list, so fetch it again once the queue may have changed; null means
    // the item is not in the queue.
    const LifeOSItem* pending(const QUuid& id) const
    {
        for (const LifeOSItem& i : store->state().lifeOSPending) {
            if (i.id == id) {
                return &i;
            }
        }
        return nullptr;
    }

    std::optional<ConnectionRecord> sendLog() const { return logged(ConnectionKind::lifeos, u"send"_s); }

    std::unique_ptr<LifeOSFlush> flush;
};

TEST_F(LifeOSFlushTest, PlannerDaysInOrderThenTasks)
{
    const LifeOSItem later = item(u"planning"_s, u"Courir"_s, day2);
    const LifeOSItem first = item(u"planning"_s, u"Écrire / relire"_s);
    const LifeOSItem intention = item(u"intention"_s, u"Avancer"_s);
    const LifeOSItem task = item(u"tache"_s, u"Appeler"_s);
    // The queue order is not the sending order. Day one's slot and intention share one request,
    // then comes day two, then the task: four items, three requests.
    queue({later, task, first, intention});
    server.answer(LifeOSTasks::plannerEndpoint, Reply{200, {}, placed({first.title}, "ajoutee")});
    server.answer(LifeOSTasks::plannerEndpoint, Reply{200, {}, placed({later.title})});
    server.answer(LifeOSTasks::endpoint, Reply{201, {}, taskReply(task)});
    run();

    ASSERT_EQ(server.received().size(), 3U);
    const auto& requests = server.received();
    EXPECT_EQ(requests[0].path, LifeOSTasks::plannerEndpoint);
    EXPECT_EQ(requests[0].body, LifeOSTasks::plannerBody(day1, intention.title, {first.title}));
    EXPECT_EQ(requests[1].body, LifeOSTasks::plannerBody(day2, std::nullopt, {later.title}));
    EXPECT_EQ(requests[2].path, LifeOSTasks::endpoint);
    EXPECT_EQ(requests[2].body, LifeOSTasks::body(task.title, task.day));
    // The task's key is its own id in upper case without braces, which ties a repeat to the same
    // task. Planner requests carry none.
    EXPECT_EQ(requests[2].header("idempotency-key"),
              task.id.toString(QUuid::WithoutBraces).toUpper().toLatin1());
    EXPECT_FALSE(requests[0].header("idempotency-key").has_value());
    for (const auto& request : requests) {
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.header("authorization"), QByteArray("Bearer lifeos-key"));
        EXPECT_EQ(request.header("content-type"), QByteArray("application/json"));
        EXPECT_EQ(request.header("user-agent"), QByteArray("Zelmar/1.0"));
    }
    const AppState state = store->state();
    EXPECT_TRUE(state.lifeOSPending.empty());
    ASSERT_EQ(state.lifeOSSent.size(), 4U);
    EXPECT_EQ(state.lifeOSSent.back().receipt, u"task:9B2F4C1E-0000-4000-8000-000000000007"_s);
    EXPECT_EQ(sendLog()->code, u"ok"_s);
}

TEST_F(LifeOSFlushTest, TheFirstFailureStopsTheFlush)
{
    struct Case
    {
        const char* name;
        Reply reply;
        bool late;
        QString error;
        const char* code;
    };

    const LifeOSItem probe = item(u"tache"_s, u"Appeler"_s);
    // A 201 alone does not confirm a task. Echoing the title "Autre" for "Appeler", or sending a
    // body that is not JSON, leaves the item pending with the same message.
    const Case cases[] = {
        {"401", Reply{401, {}, {}}, false, LifeOSOutbox::explain(401), "refused"},
        {"403", Reply{403, {}, {}}, false, LifeOSOutbox::explain(403), "refused"},
        {"429", Reply{429, {}, {}}, false, LifeOSOutbox::explain(429), "rate-limit"},
        {"503", Reply{503, {}, "<html>"}, false, LifeOSOutbox::explain(503), "service-unavailable"},
        {"400", Reply{400, {}, {}}, false, LifeOSOutbox::explain(400), "invalid-response"},
        {"201 unconfirmed",
         Reply{201, {}, taskReply(probe, u"Autre"_s)},
         false,
         u"Tâche non confirmée : vérifie LifeOS avant de renvoyer. La même demande sera réutilisée."_s,
         "invalid-response"},
        {"201 malformed",
         Reply{201, {}, "{not json"},
         false,
         u"Tâche non confirmée : vérifie LifeOS avant de renvoyer. La même demande sera réutilisée."_s,
         "invalid-response"},
        {"dropped", HttpTestServer::dropped(), false, u"pas de réseau"_s, "network"},
        {"time-out", Reply{201, {}, {}, 3000}, true, u"pas de réseau"_s, "network"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpTestServer own;
        LifeOSFlush sender(*store, OutboundLink{&client, own.origin(), &fakeClock});
        // Thanks to the old error, the full comparison below fails even if the flush merely clears
        // that text on an item it did not reach.
        LifeOSItem untouched = item(u"tache"_s, u"Ranger"_s);
        untouched.error = u"ancienne erreur"_s;
        // The probe comes first, so it takes the failure and the two behind it must not be sent.
        queue({probe, untouched, item(u"tache"_s, u"Lire"_s)});
        own.answer(LifeOSTasks::endpoint, c.reply);
        sender.flush();
        if (c.late) {
            ASSERT_TRUE(own.waitForRequests(1));
            // 15 s on the fake clock is enough for a send to time out; waiting for the request
            // first makes sure that time is being counted.
            fakeClock.advance(15s);
        }
        ASSERT_TRUE(waitFor([&] { return !sender.flushing(); }));
        for (const auto& request : own.received()) {
            EXPECT_EQ(request.body, LifeOSTasks::body(probe.title, probe.day));
        }
        ASSERT_NE(pending(probe.id), nullptr);
        EXPECT_EQ(pending(probe.id)->error, c.error);
        EXPECT_EQ(*pending(untouched.id), untouched);
        EXPECT_EQ(sendLog()->outcome, ConnectionRecord::Outcome::failure);
        EXPECT_EQ(sendLog()->code, QLatin1String(c.code));
    }
}

TEST_F(LifeOSFlushTest, ARetryCarriesTheSameIdempotencyKey)
{
    const LifeOSItem task = item(u"tache"_s, u"Appeler"_s);
    queue({task});
    server.answer(LifeOSTasks::endpoint, Reply{201, {}, taskReply(task), 3000});
    // Replacing the closing "}}" puts "rejouee":true beside "tache", which marks the reply as a
    // replay. The receipt then starts with task-replayed instead of task.
    server.answer(LifeOSTasks::endpoint,
                  Reply{200, {}, taskReply(task).replace("}}", R"(},"rejouee":true})")});
    flush->flush();
    ASSERT_TRUE(server.waitForRequests(1));
    fakeClock.advance(15s);
    ASSERT_TRUE(waitFor([&] { return !flush->flushing(); }));
    ASSERT_NE(pending(task.id), nullptr);
    EXPECT_EQ(pending(task.id)->error, u"pas de réseau"_s);
    run();
    EXPECT_EQ(pending(task.id), nullptr);
    const auto& requests = server.received();
    ASSERT_GE(requests.size(), 2U);
    // The key survives the time-out because the item keeps its id while it waits in the queue.
    EXPECT_EQ(requests.front().header("idempotency-key"), requests.back().header("idempotency-key"));
    EXPECT_EQ(store->state().lifeOSSent.back().receipt,
              u"task-replayed:9B2F4C1E-0000-4000-8000-000000000007"_s);
}

TEST_F(LifeOSFlushTest, ASecondFlushWhileOneRunsDoesNothing)
{
    const LifeOSItem task = item(u"tache"_s, u"Appeler"_s);
    queue({task});
    // The delay keeps the first flush busy while the second is asked for.
    server.answer(LifeOSTasks::endpoint, Reply{201, {}, taskReply(task), 300});
    flush->flush();
    ASSERT_TRUE(server.waitForRequests(1));
    flush->flush();
    ASSERT_TRUE(waitFor([&] { return !flush->flushing(); }));
    settle();
    EXPECT_EQ(server.received().size(), 1U);
    EXPECT_EQ(pending(task.id), nullptr);
}

TEST_F(LifeOSFlushTest, TheSelectionChoosesExactly)
{
    const LifeOSItem a = item(u"planning"_s, u"A"_s);
    const LifeOSItem b = item(u"planning"_s, u"B"_s);
    const LifeOSItem intention = item(u"intention"_s, u"Avancer"_s);
    LifeOSItem elsewhere = item(u"tache"_s, u"Ailleurs"_s);
    elsewhere.destinationID = u"old-account"_s;
    queue({a, b, intention, elsewhere});

    // An empty set selects nothing, unlike no selection at all. An unknown id, or an item
    // addressed to another account, sends nothing either.
    run(std::set<QUuid>{});
    run(std::set<QUuid>{QUuid::createUuid()});
    run(std::set<QUuid>{elsewhere.id});
    EXPECT_TRUE(server.received().empty());

    server.answer(LifeOSTasks::plannerEndpoint, Reply{200, {}, placed({b.title})});
    // `a` and the intention fall on the same day as `b`, yet must stay out of its request.
    run(std::set<QUuid>{b.id});
    ASSERT_EQ(server.received().size(), 1U);
    EXPECT_EQ(server.received()[0].body, LifeOSTasks::plannerBody(day1, std::nullopt, {b.title}));
    EXPECT_EQ(*pending(a.id), a);
    EXPECT_EQ(*pending(intention.id), intention);
    EXPECT_EQ(pending(b.id), nullptr);

    // An intention can go without any slot; "gardee" still settles it, with the receipt
    // intention-kept.
    server.answer(LifeOSTasks::plannerEndpoint, Reply{200, {}, placed({}, "gardee")});
    run(std::set<QUuid>{intention.id});
    ASSERT_EQ(server.received().size(), 2U);
    EXPECT_EQ(server.received()[1].body, LifeOSTasks::plannerBody(day1, intention.title, {}));
    EXPECT_EQ(store->state().lifeOSSent.back().receipt, u"intention-kept"_s);
}

TEST_F(LifeOSFlushTest, APartlyConfirmedDayStopsTheFlush)
{
    const LifeOSItem a = item(u"planning"_s, u"A"_s);
    const LifeOSItem b = item(u"planning"_s, u"B"_s);
    const LifeOSItem later = item(u"planning"_s, u"C"_s, day2);
    queue({a, b, later});
    // One request carries both A and B, but the reply confirms A alone. A leaves the queue, B
    // stays with an error, and day two is not tried.
    server.answer(LifeOSTasks::plannerEndpoint, Reply{200, {}, placed({a.title})});
    run();
    EXPECT_EQ(server.received().size(), 1U);
    EXPECT_EQ(pending(a.id), nullptr);
    ASSERT_NE(pending(b.id), nullptr);
    EXPECT_TRUE(pending(b.id)->error.has_value());
    EXPECT_EQ(*pending(later.id), later);
    EXPECT_EQ(sendLog()->code, u"invalid-response"_s);
}

TEST_F(LifeOSFlushTest, AReplyForAnAccountThatChangedIsDropped)
{
    const std::function<void(Config&)> changes[] = {
        [](Config& c) { c.lifeOSKey = u"other-key"_s; },
        [](Config& c) { c.lifeOSEnabled = false; },
    };
    for (const auto& change : changes) {
        // Restores the account the previous round changed, before the items take their destination
        // from it.
        configure([](Config& c) {
            c.lifeOSEnabled = true;
            c.lifeOSKey = u"lifeos-key"_s;
        });
        const LifeOSItem first = item(u"tache"_s, u"Appeler"_s);
        const LifeOSItem second = item(u"tache"_s, u"Lire"_s);
        queue({first, second});
        HttpTestServer own;
        own.answer(LifeOSTasks::endpoint, Reply{201, {}, taskReply(first), 300});
        LifeOSFlush sender(*store, OutboundLink{&client, own.origin(), &fakeClock});
        sender.flush();
        ASSERT_TRUE(own.waitForRequests(1));
        configure(change);
        ASSERT_TRUE(waitFor([&] { return !sender.flushing(); }));
        settle();
        EXPECT_EQ(own.received().size(), 1U);
        // The server did answer 201, yet the item stays as it was, with no error and no log entry,
        // because the account it was sent for was changed or switched off meanwhile.
        EXPECT_EQ(*pending(first.id), first);
        EXPECT_FALSE(sendLog().has_value());
    }
}

TEST_F(LifeOSFlushTest, NothingIsSentWithoutAUsableAccount)
{
    const std::function<void(Config&)> setups[] = {
        [](Config& c) { c.lifeOSEnabled = false; },
        [](Config& c) { c.lifeOSKey = u" \n"_s; },
        [](Config& c) { c.lifeOSKey = u"key\nX-Other: 1"_s; },
    };
    for (const auto& setup : setups) {
        configure(setup);
        queue({item(u"tache"_s, u"Appeler"_s)});
        run();
    }
    // Requests add up over the rounds, so one check after the loop covers them all. A flush that
    // does not start is not a failed send and leaves no log entry.
    EXPECT_TRUE(server.received().empty());
    EXPECT_FALSE(sendLog().has_value());
}

}  // namespace
