#include <gtest/gtest.h>

#include "core/store/StoreFiles.h"
#include "support/StoreFixture.h"

namespace {

class WideIntegersTest : public StoreFixture
{};

// Stored integers are 64-bit: a hand-edited value beyond 32 bits reads back (or is clamped) and never costs
// the user the rest of the settings.
TEST_F(WideIntegersTest, SixtyFourBitValuesNeverDamageTheSettings)
{
    const QByteArray config = R"({"enabled": true, "emergencyCodeHash": "hash",
        "steps": [{"kind": "timer", "minutes": 3000000000, "minWords": -9000000000000000000}],
        "programs": [{"name": "Nuit", "kind": "block", "startHour": 3000000000, "startMinute": -3000000000,
                      "endHour": 9223372036854775807, "endMinute": 4294967296}]})";
    const QByteArray state = R"({"onboarded": true, "onboardingStage": 3000000000})";
    ASSERT_TRUE(QDir().mkpath(otherDirectory()));
    ASSERT_TRUE(FileMode::writeFile(file(otherDirectory(), Store::configFile), config));
    ASSERT_TRUE(FileMode::writeFile(file(otherDirectory(), Store::stateFile), state));

    const auto store = open(otherDirectory());

    EXPECT_FALSE(store->recoveredFromDamage());
    EXPECT_TRUE(store->config().enabled);
    EXPECT_EQ(store->config().emergencyCodeHash, QStringLiteral("hash"));
    ASSERT_EQ(store->config().steps.size(), 1u);
    EXPECT_EQ(store->config().steps[0].minutes, 3000000000LL);
    EXPECT_EQ(store->config().steps[0].minWords, -9000000000000000000LL);
    ASSERT_EQ(store->config().programs.size(), 1u);
    const Program& block = store->config().programs[0];
    EXPECT_EQ(block.startHour, 3000000000LL);
    EXPECT_EQ(block.startMinute, -3000000000LL);
    EXPECT_EQ(block.endHour, std::numeric_limits<qint64>::max());
    EXPECT_EQ(block.endMinute, 4294967296LL);
    EXPECT_TRUE(store->state().onboarded);
    EXPECT_EQ(store->state().onboardingStage, 2);

    // Saved and opened again, the values stay as the user wrote them.
    ASSERT_TRUE(store->update(store->config()));
    EXPECT_EQ(open(otherDirectory())->config(), store->config());
}

// The log's numbers are unsigned 64-bit: one past even that, written by hand or by another tool, costs the
// log nothing.
TEST_F(WideIntegersTest, ConnectionNumbersPastTheUnsignedMaximumAreRenumberedNotDropped)
{
    const QByteArray connections = R"({"operationRecords": {"icloud": {
        "copy": {"attemptedAt": "2026-03-29T07:00:00Z", "operation": "copy", "outcome": "success",
                 "code": "ok", "sequence": 18446744073709551615},
        "verify": {"attemptedAt": "2026-03-29T05:00:00Z", "operation": "verify", "outcome": "failure",
                   "code": "storage", "sequence": 1e30}}}})";
    ASSERT_TRUE(QDir().mkpath(otherDirectory()));
    ASSERT_TRUE(FileMode::writeFile(file(otherDirectory(), Store::connectionsFile), connections));

    const auto store = open(otherDirectory());
    const auto sequenceOf = [](const ConnectionLog& log, const char* operation) {
        return log.operationRecords.at(QStringLiteral("icloud")).at(QLatin1String(operation)).sequence;
    };
    ASSERT_EQ(store->connectionLog().operationRecords.size(), 1u);
    // Equal at the top, the two keep the order of their moments.
    EXPECT_EQ(sequenceOf(store->connectionLog(), "verify"), 1u);
    EXPECT_EQ(sequenceOf(store->connectionLog(), "copy"), 2u);

    ASSERT_TRUE(
        store->recordConnection(ConnectionKind::lifeos, QStringLiteral("send"), true, QStringLiteral("ok")));
    const ConnectionLog reopened = open(otherDirectory())->connectionLog();
    EXPECT_EQ(sequenceOf(reopened, "copy"), 2u);
    EXPECT_EQ(reopened.operationRecords.at(QStringLiteral("lifeos")).at(QStringLiteral("send")).sequence, 3u);
}

}  // namespace
