/*
 * Runs a ritual through a real lock controller on a fake platform and follows its result out to a
 * note file, a webhook and the planner, the last two served by a local HTTP server. Unlocking as
 * completed starts the deliveries, which go on after the lock is gone, so the tests wait on the
 * server's requests, the store's pending list and the connection log. A second test fetches the
 * day line directly through the same outlets.
 */
#include "app/services/publish/PublishingOutlets.h"

#include <QDir>
#include <QFile>

#include "ServicesFixture.h"
#include "app/composition/LockSessionAssembly.h"
#include "app/lock/LockController.h"
#include "app/services/lifeos/LifeOSDayReader.h"
#include "app/services/lifeos/LifeOSFlush.h"
#include "app/services/publish/RitualPublisher.h"
#include "core/connections/LifeOSTasks.h"
#include "platform/fake/FakeLockWindowHost.h"
#include "platform/fake/FakePlatform.h"

using namespace Qt::StringLiterals;

namespace {

/// A lock session on fakes whose outlets are the real publishing services, talking to the local server.
class PublishingOutletsTest : public ServicesFixture
{
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        publisher = std::make_unique<RitualPublisher>(*store, link(), zone);
        lifeOS = std::make_unique<LifeOSFlush>(*store, link());
        reader = std::make_unique<LifeOSDayReader>(link());
        // The outlets only tie the three services together, so these must be built first.
        outlets = std::make_unique<PublishingOutlets>(*publisher, *lifeOS, *reader);
        // The platform's clock tells the services' time.
        fake->clock().setNow(fakeClock.now());
        controller = LockSessionAssembly::makeController(fake->platform(), *store, host, zone);
        // The publishing outlets take the last hook; the other six stay empty because this test
        // looks at nothing they would report.
        controller->setHooks({nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, outlets.get()});
        fake->idle().setIdleSeconds(300);
    }

    // Members are destroyed from last to first: the controller goes before the outlets whose raw
    // pointer it was given, and the outlets before their services.
    std::unique_ptr<FakePlatform> fake = makeFakePlatform();
    FakeLockWindowHost host;
    std::unique_ptr<RitualPublisher> publisher;
    std::unique_ptr<LifeOSFlush> lifeOS;
    std::unique_ptr<LifeOSDayReader> reader;
    std::unique_ptr<PublishingOutlets> outlets;
    std::unique_ptr<LockController> controller;
};

TEST_F(PublishingOutletsTest, ACompletedRitualReachesTheNoteTheWebhookAndThePlanner)
{
    const QString vault = root.path() + u"/vault"_s;
    ASSERT_TRUE(QDir().mkpath(vault));
    configure([&](Config& c) {
        c.enabled = true;
        c.emergencyCodeHash = u"pbkdf2-sha256$1$00"_s;
        c.obsidianEnabled = true;
        c.obsidianFolder = vault;
        c.webhookURL = server.url("/hook").toString();
        c.apiKey = u"zel_hook"_s;
        c.lifeOSEnabled = true;
        c.lifeOSKey = u"lifeos-key"_s;
        c.lifeOSTarget = u"planning"_s;
    });
    // Slow answers: the lock must be gone before any of them comes.
    server.answer("/hook", Reply{204, {}, {}, 200});
    // The planner reports a place for the one priority and the intention as added, so both items
    // count as sent.
    server.answer(LifeOSTasks::plannerEndpoint,
                  Reply{200,
                        {},
                        R"({"places":[{"priorite":"Courir","heure":"08:00"}],"dejaLa":[],"sansPlace":[],)"
                        R"("intention":"ajoutee"})",
                        200});

    controller->lock(false, std::nullopt);
    ASSERT_TRUE(controller->isLocked());
    RitualResult::Entry intention;
    intention.title = u"Intention"_s;
    intention.kind = StepKind::write;
    intention.text = u"Avancer le projet"_s;
    RitualResult::Entry priorities;
    priorities.title = u"Priorités"_s;
    priorities.kind = StepKind::bullets;
    priorities.items = QStringList{u"Courir"_s};
    // The entries are written straight into the controller in place of going through the steps.
    // They must be there before unlock, which hands them to the outlets.
    controller->entries() = {intention, priorities};
    controller->unlock(LockController::Outcome::completed);
    EXPECT_FALSE(controller->isLocked());
    // Read after the unlock, which sets it. The webhook body, the planner body and the note's file
    // name must all carry this same day.
    const QString day = store->state().lastUnlockedDay;

    // An empty pending list could also be seen before any delivery has begun, so both requests are
    // required as well.
    ASSERT_TRUE(
        waitFor([&] { return server.received().size() >= 2 && store->state().lifeOSPending.empty(); }));
    const auto hook = server.receivedAt("/hook");
    ASSERT_EQ(hook.size(), 1U);
    // Parsing the body back into a result shows that the receiver can rebuild the ritual from it.
    const std::optional<RitualResult> posted =
        RitualResult::fromJson(QJsonDocument::fromJson(hook[0].body).object());
    ASSERT_TRUE(posted.has_value());
    EXPECT_EQ(posted->day, day);
    EXPECT_EQ(posted->entries.size(), 2U);
    EXPECT_EQ(hook[0].header("authorization"), QByteArray("Bearer zel_hook"));

    const auto planner = server.receivedAt(LifeOSTasks::plannerEndpoint);
    ASSERT_EQ(planner.size(), 1U);
    // The intention and the priority travel together in one request.
    EXPECT_EQ(planner[0].body, LifeOSTasks::plannerBody(day, u"Avancer le projet"_s, {u"Courir"_s}));
    // Two entries from that single request: one for the intention, one for the priority.
    EXPECT_EQ(store->state().lifeOSSent.size(), 2U);

    QFile note(vault + u"/"_s + day + u".md"_s);
    ASSERT_TRUE(note.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(note.readAll()).contains(u"Avancer le projet"_s));

    // The wait above follows the planner's list, not the webhook's answer, so the webhook record
    // may still be on its way.
    ASSERT_TRUE(waitFor([&] { return logged(ConnectionKind::webhook, u"send"_s).has_value(); }));
    for (const auto& [kind, operation] : {std::pair{ConnectionKind::obsidian, u"send"_s},
                                          std::pair{ConnectionKind::webhook, u"send"_s},
                                          std::pair{ConnectionKind::lifeos, u"send"_s}}) {
        EXPECT_EQ(logged(kind, operation)->code, u"ok"_s);
    }
}

TEST_F(PublishingOutletsTest, TheDayLineIsFetchedWithItsRequest)
{
    server.answer("/api/v1/activity/journee", Reply{200, {}, R"({"ligne":"3 tâches faites"})"});
    HttpRequest request;
    request.path = u"/api/v1/activity/journee"_s;
    // The query is kept apart from the path and must be joined to it, giving "?jour=2026-03-07" at
    // the server.
    request.query = {{u"jour"_s, u"2026-03-07"_s}};
    request.headers = {{"Authorization", "Bearer k"}};
    std::optional<QByteArray> body;
    outlets->fetchDayLine(request, [&](const QByteArray& b) { body = b; });
    ASSERT_TRUE(waitFor([&] { return body.has_value(); }));
    EXPECT_EQ(*body, R"({"ligne":"3 tâches faites"})");
    EXPECT_EQ(server.received().front().target(), "/api/v1/activity/journee?jour=2026-03-07");

    // Any other answer is never handed back.
    server.answer("/api/v1/activity/journee", Reply{404, {}, "{}"});
    bool called = false;
    outlets->fetchDayLine(request, [&](const QByteArray&) { called = true; });
    // Waiting for the second request proves that the call went out; the settle then leaves time
    // for a callback that must not come.
    ASSERT_TRUE(server.waitForRequests(2));
    settle();
    EXPECT_FALSE(called);
}

}  // namespace
