/*
 * Pins each proof strength to its raw integer, French label and symbol name, and checks that the
 * enum compares in rising order from weak to strong.
 */
#include "core/policy/ProofStrength.h"

#include <gtest/gtest.h>

namespace {

TEST(ProofStrengthTest, RawValuesOrderAndTexts)
{
    struct Case
    {
        int raw;
        ProofStrength strength;
        const char* label;
        const char* symbol;
    };

    const Case cases[] = {
        {0, ProofStrength::weak, "Preuve faible", "shield"},
        {1, ProofStrength::medium, "Preuve moyenne", "shield.lefthalf.filled"},
        {2, ProofStrength::strong, "Preuve forte", "checkmark.shield.fill"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(ProofStrengths::fromRaw(c.raw), c.strength);
        EXPECT_EQ(static_cast<int>(c.strength), c.raw);
        EXPECT_EQ(ProofStrengths::label(c.strength), QString::fromUtf8(c.label));
        EXPECT_EQ(ProofStrengths::symbol(c.strength), QString::fromUtf8(c.symbol));
    }
    EXPECT_LT(ProofStrength::weak, ProofStrength::medium);
    EXPECT_LT(ProofStrength::medium, ProofStrength::strong);
    // The integers next to the valid range 0 to 2, and one far outside it, must give an empty
    // optional: 3 is refused, not clamped to strong.
    for (const int raw : {-1, 3, 100}) {
        EXPECT_FALSE(ProofStrengths::fromRaw(raw).has_value()) << raw;
    }
}

}  // namespace
