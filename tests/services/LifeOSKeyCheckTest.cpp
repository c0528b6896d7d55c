/*
 * Drives the key check against a local HTTP server and reads the outcome back from the store, both
 * in the saved state and in the connection log. A test saves a key, sets the server's answer, then
 * starts a check and lets the event loop bring the reply in. The cases cover how replies are
 * classed, keys that must stay off the network, a key replaced while its request is in flight, and
 * a redirect to another server.
 */
#include "app/services/lifeos/LifeOSKeyCheck.h"

#include "ServicesFixture.h"
#include "core/connections/LifeOSConnection.h"
#include "core/connections/LifeOSOutbox.h"
#include "core/connections/LifeOSTasks.h"

using namespace Qt::StringLiterals;

namespace {

class LifeOSKeyCheckTest : public ServicesFixture
{
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        check = std::make_unique<LifeOSKeyCheck>(*store, link());
    }

    void setKey(const QString& key)
    {
        configure([&](Config& c) { c.lifeOSKey = key; });
    }

    /// Runs one check and waits for its log line.
    void run()
    {
        // The log is copied before the check starts, so a record written at once is noticed as
        // well as a late one.
        const auto before = store->connectionLog();
        check->check();
        ASSERT_TRUE(waitFor([&] { return store->connectionLog() != before; }));
    }

    std::optional<ConnectionRecord> authLog() const
    {
        return logged(ConnectionKind::lifeos, u"authentication"_s);
    }

    std::unique_ptr<LifeOSKeyCheck> check;
};

TEST_F(LifeOSKeyCheckTest, RepliesAreRecordedInTheProgressAndTheLog)
{
    struct Case
    {
        const char* name;
        Reply reply;
        QString status;
        std::optional<int> code;
        const char* logCode;
    };

    // A 200 is not enough: the body must list the write scope. A read-only or unreadable body is
    // stored as 403 although the server said 200, while 429 and 503 keep their own number and a
    // dropped connection has none.
    const Case cases[] = {
        {"write", Reply{200, {}, R"({"portees":["read","write"]})"}, u"ok"_s, 200, "ok"},
        {"read only", Reply{200, {}, R"({"portees":["read"]})"}, LifeOSOutbox::explain(403), 403, "refused"},
        {"not json", Reply{200, {}, "<html>"}, LifeOSOutbox::explain(403), 403, "refused"},
        {"429", Reply{429, {}, {}}, LifeOSOutbox::explain(429), 429, "refused"},
        {"503", Reply{503, {}, {}}, LifeOSOutbox::explain(503), 503, "refused"},
        {"dropped", HttpTestServer::dropped(), u"pas de réseau"_s, std::nullopt, "network"},
    };
    // The spaces and the newline must be gone from both the stored fingerprint and the header
    // sent.
    setKey(u"  lifeos-key\n"_s);
    QDateTime verifiedAt;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.answer(LifeOSTasks::meEndpoint, c.reply);
        // A new time for each case shows that lifeOSCheckedAt comes from this run and not from the
        // one before.
        fakeClock.advance(60s);
        run();
        const AppState state = store->state();
        EXPECT_EQ(state.lifeOSCheck, c.status);
        EXPECT_EQ(state.lifeOSCheckCode, c.code);
        EXPECT_EQ(state.lifeOSCheckedAt, fakeClock.now());
        EXPECT_EQ(state.lifeOSCheckedKey, LifeOSConnection::fingerprint(u"lifeos-key"_s));
        // Only the first case succeeds, so verifiedAt keeps that case's time while lifeOSCheckedAt
        // moves on through the five failures.
        if (c.status == u"ok"_s) {
            verifiedAt = fakeClock.now();
        }
        // A failed check leaves the last success as it was.
        EXPECT_EQ(state.lifeOSVerifiedAt, verifiedAt);
        EXPECT_EQ(authLog()->code, QLatin1String(c.logCode));
        EXPECT_EQ(authLog()->outcome == ConnectionRecord::Outcome::success, c.status == u"ok"_s);
    }
    const HttpTestServer::Request& request = server.received().front();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.target(), LifeOSTasks::meEndpoint);
    EXPECT_EQ(request.header("authorization"), QByteArray("Bearer lifeos-key"));
    EXPECT_EQ(request.header("user-agent"), QByteArray("Zelmar/1.0"));
}

TEST_F(LifeOSKeyCheckTest, KeysThatCannotBeSentAreNeverSent)
{
    // A line break inside the key would start a second header, so that key gets the 401 text
    // without a request and without a status code.
    const std::pair<QString, QString> cases[] = {
        {u" \n"_s, u"clé manquante"_s},
        {u"key\r\nX-Other: 1"_s, LifeOSOutbox::explain(401)},
    };
    for (const auto& [key, status] : cases) {
        setKey(key);
        run();
        EXPECT_EQ(store->state().lifeOSCheck, status);
        EXPECT_FALSE(store->state().lifeOSCheckCode.has_value());
        EXPECT_EQ(authLog()->outcome, ConnectionRecord::Outcome::failure);
    }
    // The log now holds the record of the second key, the one with the line break.
    EXPECT_EQ(authLog()->code, u"refused"_s);
    setKey(QString());
    run();
    EXPECT_EQ(authLog()->code, u"unconfigured"_s);
    EXPECT_TRUE(server.received().empty());
}

TEST_F(LifeOSKeyCheckTest, AReplyForAReplacedKeyLeavesNoTrace)
{
    setKey(u"first"_s);
    server.answer(LifeOSTasks::meEndpoint, Reply{200, {}, R"({"portees":["write"]})", 300});
    check->check();
    // The first key must have reached the server before it is replaced, or there would be no late
    // reply to ignore.
    ASSERT_TRUE(server.waitForRequests(1));
    setKey(u"second"_s);
    // Taken after the key change, so whatever that change itself resets is not mistaken for a
    // trace of the reply. The wait of 600 outlasts the reply's delay of 300.
    const AppState before = store->state();
    settle(600);
    EXPECT_EQ(store->state(), before);
    EXPECT_FALSE(authLog().has_value());
}

TEST_F(LifeOSKeyCheckTest, AKeyNeverFollowsARedirectToAnotherServer)
{
    HttpTestServer elsewhere;
    // This server would grant write access, so a followed redirect would end in ok instead of
    // network.
    elsewhere.answer(LifeOSTasks::meEndpoint, Reply{200, {}, R"({"portees":["write"]})"});
    server.answer(LifeOSTasks::meEndpoint,
                  HttpTestServer::redirect(302, elsewhere.url(LifeOSTasks::meEndpoint).toEncoded()));
    setKey(u"lifeos-key"_s);
    run();
    EXPECT_EQ(authLog()->code, u"network"_s);
    EXPECT_TRUE(elsewhere.received().empty());
}

}  // namespace
