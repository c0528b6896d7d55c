/*
 * Checks that 64-bit emergency counts from the settings or an engagement are limited to 1 to 31
 * before being narrowed to `int`.
 */
#include "core/policy/EmergencyInputs.h"

#include <gtest/gtest.h>

namespace {

TEST(EmergencyInputsTest, StoredCountsAreBoundBeforeTheyBecomeInts)
{
    const QDateTime now(QDate(2026, 3, 2), QTime(6, 0), Qt::UTC);
    const Calendar calendar(QTimeZone("Europe/Paris"));
    Config config;
    Engagement engagement;
    engagement.until = now.addDays(10);

    struct Case
    {
        qint64 configured;
        std::optional<qint64> frozen;
        bool engaged;
        int remaining;
    };

    // 4294967297 is 2^32 + 1: narrowed first it would wrap to 1, yet 31 is expected. An engagement
    // without its own count gives 5, not the configured 7.
    const Case cases[] = {
        {5, 4294967297LL, true, 31},
        {5, -4294967295LL, true, 1},
        {4294967297LL, std::nullopt, false, 31},
        {0, std::nullopt, false, 1},
        {7, std::nullopt, true, 5},
        {7, std::nullopt, false, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.configured);
        config.emergencyPerMonth = c.configured;
        engagement.emergencyPerMonth = c.frozen;
        const std::optional<Engagement> active = c.engaged ? std::optional(engagement) : std::nullopt;
        EXPECT_EQ(EmergencyInputs::remaining(config, AppState(), active, now, calendar), c.remaining);
    }
}

}  // namespace
