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

}  // namespace
