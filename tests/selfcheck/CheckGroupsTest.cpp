// The LifeOS check groups on a store of the test's own: they hold against the real delivery, and they do not
// hold when the network answers what the checks are meant to catch.

#include "app/selfcheck/CheckGroups.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/selfcheck/CheckRun.h"
#include "core/Paths.h"
#include "platform/fake/FakeKeychain.h"
#include "platform/linux/NetworkHttpClient.h"
#include "platform/linux/SystemClock.h"

using namespace Qt::Literals::StringLiterals;

namespace {

class CheckGroupsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        auto owned = std::make_unique<ReliabilityNetwork>();
        network = owned.get();
        client = std::make_unique<NetworkHttpClient>(std::move(owned));
        Store::Setup setup;
        setup.paths = Paths::under(folder.path());
        setup.directory = folder.filePath(u"check"_s);
        setup.ignoreEngagementFile = true;
        run = std::make_unique<CheckRun>(setup, keychain, clock, *network, *client);
        Config config = run->store().config();
        config.lifeOSEnabled = true;
        config.lifeOSKey = u"sample-token-unused-here"_s;
        ASSERT_TRUE(run->store().update(config));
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
    std::unique_ptr<CheckRun> run;
};

TEST_F(CheckGroupsTest, TheDeliveryGroupsHoldOneAfterTheOther)
{
    for (const CheckGroups::Group& group : CheckGroups::inOrder()) {
        group.run(*run);
    }
    EXPECT_EQ(run->results().size(), 34U);
    EXPECT_EQ(failed(), std::vector<QString>());
}

TEST_F(CheckGroupsTest, ADeliveryThatNeverFailsFailsTheFailureChecks)
{
    // Whatever the checks ask for, every task is confirmed: the failures they expect never come.
    network->setResponses(
        {{u"/api/v1/tasks"_s,
          ReliabilityNetwork::Reply::withStatus(200, CheckRun::replayReceipt(QUuid::createUuid()))}});
    CheckGroups::lifeOSFailures(*run);
    for (const QString& name : {u"rate_limit_stops_batch"_s,
                                u"rate_limit_has_specific_diagnostic"_s,
                                u"http_401_keeps_queue_and_stops_batch"_s,
                                u"http_503_specific_diagnostic"_s,
                                u"network_loss_has_network_diagnostic"_s}) {
        EXPECT_FALSE(run->results().at(name)) << name.toStdString();
    }
}

TEST_F(CheckGroupsTest, AWaitThatRunsOutReportsFalse)
{
    EXPECT_FALSE(run->waitUntil([] { return false; }, std::chrono::milliseconds(20)));
    EXPECT_TRUE(run->waitUntil([] { return true; }, std::chrono::milliseconds(20)));
}

}  // namespace
