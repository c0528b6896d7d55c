// The self-check's groups on a store of the test's own: they hold against the real services, and they do not
// hold on a fixture that breaks what they check.

#include "app/selfcheck/CheckGroups.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/selfcheck/CheckRun.h"
#include "core/Paths.h"
#include "core/connections/LifeOSTasks.h"
#include "platform/fake/FakeKeychain.h"
#include "platform/linux/NetworkHttpClient.h"
#include "platform/linux/SystemClock.h"

using namespace Qt::Literals::StringLiterals;

namespace {

/// Hands every request on without its query: the day filter and the page offset never reach the service.
class QueryLosingClient final : public HttpClient
{
public:
    explicit QueryLosingClient(HttpClient& inner)
        : m_inner(inner)
    {}

    void send(const QUrl& origin,
              const HttpRequest& request,
              QObject* context,
              std::function<void(HttpReply)> done) override
    {
        HttpRequest bare = request;
        bare.query.clear();
        m_inner.send(origin, bare, context, std::move(done));
    }

private:
    HttpClient& m_inner;
};

struct CheckGroupsTest : public ::testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        auto owned = std::make_unique<ReliabilityNetwork>();
        network = owned.get();
        client = std::make_unique<NetworkHttpClient>(std::move(owned));
        openRun(*client);
    }

    /// A check run over `through` on a store of its own, with LifeOS switched on and two tasks queued, and
    /// the fake network as it starts.
    void openRun(HttpClient& through)
    {
        run.reset();
        network->setResponses({});
        network->setReply(ReliabilityNetwork::Reply());
        network->setBeforeReply(nullptr);
        network->clearRecorded();
        Store::Setup setup;
        setup.paths = Paths::under(folder.path());
        setup.directory = folder.filePath(u"check-%1"_s.arg(++opened));
        setup.ignoreEngagementFile = true;
        run = std::make_unique<CheckRun>(setup, keychain, clock, *network, through);
        Config config = run->store().config();
        config.lifeOSEnabled = true;
        config.lifeOSKey = u"sample-token-unused-here"_s;
        ASSERT_TRUE(run->store().update(config));
        run->reset();
    }

    std::vector<QString> failed() const
    {
        std::vector<QString> names;
        for (const auto& [name, passed] : run->results()) {
            if (!passed) {
                names.push_back(name);
            }
        }
        return names;
    }

    QTemporaryDir folder;
    FakeKeychain keychain;
    SystemClock clock;
    ReliabilityNetwork* network = nullptr;
    std::unique_ptr<NetworkHttpClient> client;
    std::unique_ptr<QueryLosingClient> lossy;
    std::unique_ptr<CheckRun> run;
    int opened = 0;
};

TEST_F(CheckGroupsTest, EveryGroupHoldsOneAfterTheOther)
{
    for (const CheckGroups::Group& group : CheckGroups::inOrder()) {
        group.run(*run);
    }
    EXPECT_EQ(run->results().size(), 64U);
    EXPECT_EQ(failed(), std::vector<QString>());
}

/// A fixture that breaks what a group checks, and the checks that must then fail.
struct BrokenFixture
{
    const char* what;
    std::function<void(CheckGroupsTest&)> breakAndRun;
    std::vector<QString> turnFalse;
};

/// Whatever a group asks, the service confirms: the failures it expects never come.
void answerEverythingWithSuccess(CheckGroupsTest& test)
{
    const auto confirmed =
        ReliabilityNetwork::Reply::withStatus(200, CheckRun::replayReceipt(QUuid::createUuid()));
    test.network->setResponses({
        {u"/api/v1/tasks"_s, confirmed},
        {QString::fromLatin1(LifeOSTasks::plannerEndpoint), ReliabilityNetwork::Reply::withStatus(200, "{}")},
        {u"/hook"_s, ReliabilityNetwork::Reply::withStatus(200)},
        {u"/v1/models"_s,
         ReliabilityNetwork::Reply::withStatus(200, R"({"data":[{"id":"fictional-model"}]})")},
        {u"/v1/messages"_s,
         ReliabilityNetwork::Reply::withStatus(
             200, R"({"content":[{"type":"text","text":"Bilan fictif"}],"stop_reason":"end_turn"})")},
    });
}

LocalDeliveries::Permission consentForAnyStatus(int status)
{
    return {true, status == 0 ? u"ok"_s : u"permission"_s};
}

QStringList notesDrivesEverything(ConnectionKind)
{
    return {u"com.apple.Notes"_s};
}

TEST_F(CheckGroupsTest, EachGroupFailsOnAFixtureThatBreaksWhatItChecks)
{
    const std::vector<BrokenFixture> fixtures{
        {"a delivery that never fails",
         [](CheckGroupsTest& test) {
             answerEverythingWithSuccess(test);
             CheckGroups::lifeOSFailures(*test.run);
         },
         {u"rate_limit_stops_batch"_s,
          u"rate_limit_has_specific_diagnostic"_s,
          u"http_401_keeps_queue_and_stops_batch"_s,
          u"http_503_specific_diagnostic"_s,
          u"network_loss_has_network_diagnostic"_s}},
        {"a network that never times out, refuses or drops",
         [](CheckGroupsTest& test) {
             answerEverythingWithSuccess(test);
             CheckGroups::networkFailures(*test.run);
         },
         {u"timeout_keeps_requests_and_network_diagnostic"_s,
          u"slow_connection_repeated_send_does_not_duplicate"_s,
          u"planner_http_401_keeps_queue_and_diagnostic"_s,
          u"planner_http_429_keeps_queue_and_diagnostic"_s,
          u"planner_http_503_keeps_queue_and_diagnostic"_s}},
        // No request is ever made, and the first delivery ends at once: the wait for its request is over
        // then, not only at its deadline.
        {"a switched-off LifeOS connection",
         [](CheckGroupsTest& test) {
             Config config = test.run->store().config();
             config.lifeOSEnabled = false;
             ASSERT_TRUE(test.run->store().update(config));
             CheckGroups::networkFailures(*test.run);
         },
         {u"timeout_keeps_requests_and_network_diagnostic"_s,
          u"slow_connection_repeated_send_does_not_duplicate"_s,
          u"planner_http_429_keeps_queue_and_diagnostic"_s}},
        {"services that always answer yes",
         [](CheckGroupsTest& test) {
             answerEverythingWithSuccess(test);
             CheckGroups::serviceProbes(*test.run);
         },
         {u"webhook_http_500_honest_result"_s,
          u"claude_refusal_clears_verified_models"_s,
          u"claude_review_empty_honest_result"_s,
          u"claude_review_refusal_honest_result"_s,
          u"claude_review_http_failure_honest_result"_s}},
        {"a transport that loses the day filter",
         [](CheckGroupsTest& test) {
             test.lossy = std::make_unique<QueryLosingClient>(*test.client);
             test.openRun(*test.lossy);
             CheckGroups::lifeOSOverview(*test.run);
         },
         {u"lifeos_overview_requires_day_filter_on_both_requests"_s,
          u"lifeos_day_pagination_preserves_all_slots"_s}},
        {"a consent table that takes every status for a consent",
         [](CheckGroupsTest& test) {
             CheckGroups::automationPermissionOf(*test.run, &consentForAnyStatus, &notesDrivesEverything);
         },
         {u"apple_permission_denied"_s,
          u"apple_permission_consent"_s,
          u"apple_permission_closed"_s,
          u"apple_permission_unknown"_s,
          u"apple_permission_targets_only_notes_and_messages"_s}},
    };
    for (const BrokenFixture& fixture : fixtures) {
        SCOPED_TRACE(fixture.what);
        openRun(*client);
        fixture.breakAndRun(*this);
        for (const QString& name : fixture.turnFalse) {
            ASSERT_TRUE(run->results().contains(name)) << name.toStdString();
            EXPECT_FALSE(run->results().at(name)) << name.toStdString();
        }
    }
}

TEST_F(CheckGroupsTest, AWaitThatRunsOutReportsFalse)
{
    EXPECT_FALSE(run->waitUntil([] { return false; }, std::chrono::milliseconds(20)));
    EXPECT_TRUE(run->waitUntil([] { return true; }, std::chrono::milliseconds(20)));
}

}  // namespace
