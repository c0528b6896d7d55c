// The self-check's fake network, driven through the program's own HTTP client as the services drive it.

#include "app/selfcheck/ReliabilityNetwork.h"

#include <QTest>

#include <gtest/gtest.h>

#include "platform/linux/NetworkHttpClient.h"

using namespace Qt::Literals::StringLiterals;

namespace {

using Reply = ReliabilityNetwork::Reply;

// The requests take the program's own client, so what is recorded here is what the network layer
// receives after that client has prepared it.
class ReliabilityNetworkTest : public ::testing::Test
{
protected:
    ReliabilityNetworkTest()
    {
        auto owned = std::make_unique<ReliabilityNetwork>();
        // Kept before the move, after which the client owns the network; the pointer holds while
        // `client` lives.
        network = owned.get();
        client = std::make_unique<NetworkHttpClient>(std::move(owned));
    }

    /// Sends `request` to the fake service and waits for its answer.
    HttpReply send(const HttpRequest& request)
    {
        std::optional<HttpReply> answer;
        client->send(origin, request, &context, [&](HttpReply reply) { answer = std::move(reply); });
        // The wait runs the event loop, without which the reply could not be delivered. The 10
        // seconds are a limit: it returns as soon as the answer is there.
        EXPECT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 10000));
        // After a wait that ran out, the caller gets an ordinary failed reply, so it never reads
        // an empty optional; the expectation above has already recorded the failure.
        return answer.value_or(make_unexpected(HttpError::failed));
    }

    /// A GET of `address`, a path with its query as the services give them.
    static HttpRequest get(const QString& address)
    {
        HttpRequest request;
        // Splits at the first question mark: "/a?b=1" gives the path "/a" and the query "b=1". An
        // address without one gives an empty query.
        request.path = address.section(QLatin1Char('?'), 0, 0);
        request.encodedQuery = address.section(QLatin1Char('?'), 1).toLatin1();
        request.timeoutSeconds = 15;
        return request;
    }

    // The .invalid domain is reserved and never resolves, so a request that got past the fake
    // network could not reach a server.
    const QUrl origin{u"https://service.invalid"_s};
    QObject context;
    ReliabilityNetwork* network = nullptr;
    std::unique_ptr<NetworkHttpClient> client;
};

TEST_F(ReliabilityNetworkTest, RecordsTheWholeRequestAndFailsAsALostConnectionByDefault)
{
    HttpRequest request = get(u"/api/v1/tasks"_s);
    request.method = HttpRequest::Method::post;
    request.headers = {{"Authorization", "Bearer fictive"}, {"Idempotency-Key", "ABC"}};
    // Long and ended by a mark of its own, so the comparison of the recorded body would show a
    // cut-off or a lost end.
    request.body = QByteArray(10000, 'x') + "fin";

    const HttpReply reply = send(request);
    // No reply has been set, so this is the network's initial behaviour: a call nobody prepared
    // fails and does not pass for a success.
    ASSERT_FALSE(reply);
    EXPECT_EQ(reply.error(), HttpError::failed);

    const auto recorded = network->recorded();
    ASSERT_EQ(recorded.size(), 1U);
    EXPECT_EQ(recorded[0].method, "POST");
    EXPECT_EQ(recorded[0].url, QUrl(u"https://service.invalid/api/v1/tasks"_s));
    // Asked in lower case though sent as "Authorization": header names are matched without regard
    // to case.
    EXPECT_EQ(recorded[0].header("authorization"), QByteArray("Bearer fictive"));
    EXPECT_EQ(recorded[0].header("Idempotency-Key"), QByteArray("ABC"));
    // An absent header gives nullopt, which keeps it distinct from one sent with an empty value.
    EXPECT_EQ(recorded[0].header("X-Absent"), std::nullopt);
    EXPECT_EQ(recorded[0].body, request.body);
    // The request's 15 seconds, in milliseconds.
    EXPECT_EQ(recorded[0].transferTimeout, 15000);

    network->clearRecorded();
    EXPECT_TRUE(network->recorded().empty());
}

TEST_F(ReliabilityNetworkTest, TheAddressWithItsQueryComesBeforeThePathAlone)
{
    // A status that no table entry uses, so a request that matched nothing is easy to recognise.
    network->setReply(Reply::withStatus(500));
    network->setResponses({
        {u"/api/v1/tasks"_s, Reply::withStatus(200, "path")},
        {u"/api/v1/planner_slots"_s, Reply::withStatus(200, "path")},
        {u"/api/v1/planner_slots?jour=2026-10-25&depuis=1"_s, Reply::withStatus(201, "exact")},
    });

    struct Case
    {
        QString path;
        int status;
        QByteArray body;
    };

    // With depuis=1 the full address matches and gives 201. With depuis=0 it does not, so the path
    // alone answers with 200. "/autre" matches neither and gets the default 500.
    for (const Case& c : {Case{u"/api/v1/tasks"_s, 200, "path"},
                          Case{u"/api/v1/tasks?echeance=2026-10-25"_s, 200, "path"},
                          Case{u"/api/v1/planner_slots?jour=2026-10-25&depuis=1"_s, 201, "exact"},
                          Case{u"/api/v1/planner_slots?jour=2026-10-25&depuis=0"_s, 200, "path"},
                          Case{u"/autre"_s, 500, {}}}) {
        SCOPED_TRACE(c.path.toStdString());
        const HttpReply reply = send(get(c.path));
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, c.status);
        EXPECT_EQ(reply->body, c.body);
    }
}

TEST_F(ReliabilityNetworkTest, ATimeOutAndALateLossReadAsTheyWouldFromTheWire)
{
    network->setReply(Reply::of(Reply::Kind::timedOut));
    const HttpReply timedOut = send(get(u"/a"_s));
    ASSERT_FALSE(timedOut);
    EXPECT_EQ(timedOut.error(), HttpError::timedOut);

    // A late loss leaves room for a second call to start before the first one fails.
    network->setReply(Reply::of(Reply::Kind::delayedLost));
    network->clearRecorded();
    std::optional<HttpReply> first;
    client->send(origin, get(u"/first"_s), &context, [&](HttpReply reply) { first = std::move(reply); });
    // Changed while the first call is still open: the first must keep the reply chosen when it was
    // sent, and only the second gets the 204.
    network->setReply(Reply::withStatus(204));
    std::optional<HttpReply> second;
    client->send(origin, get(u"/second"_s), &context, [&](HttpReply reply) { second = std::move(reply); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return second.has_value(); }, 10000));
    // The second call was sent later and is answered first, which is the overlap the late loss is
    // meant to allow.
    EXPECT_FALSE(first.has_value());
    // Both requests are on record although the first is unanswered, so recording does not wait for
    // the reply.
    EXPECT_EQ(network->recorded().size(), 2U);
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.has_value(); }, 10000));
    EXPECT_FALSE(*first);
}

TEST_F(ReliabilityNetworkTest, TheHookRunsOnceBetweenTheRequestAndItsReply)
{
    network->setReply(Reply::withStatus(200, "ok"));
    std::vector<size_t> seenByHook;
    network->setBeforeReply([&] {
        // Notes how many requests are recorded at this moment: 1 means the request was already in
        // when the hook ran.
        seenByHook.push_back(network->recorded().size());
        // The hook takes itself out while it is running, so the network has to bear being changed
        // from inside it. Left in place, it would run again for "/b".
        network->setBeforeReply(nullptr);
    });
    std::optional<HttpReply> answer;
    client->send(origin, get(u"/a"_s), &context, [&](HttpReply reply) {
        // Checked inside the callback, because the order matters: by the time the reply arrives,
        // the hook must have run.
        EXPECT_EQ(seenByHook.size(), 1U);
        answer = std::move(reply);
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 10000));
    // The braces make a list with the single value 1, the count seen by the hook; parentheses
    // would make one element of value 0.
    EXPECT_EQ(seenByHook, std::vector<size_t>{1});
    ASSERT_TRUE(send(get(u"/b"_s)));
    // Still one entry after a second request, so the hook did not come back.
    EXPECT_EQ(seenByHook.size(), 1U);
}

}  // namespace
