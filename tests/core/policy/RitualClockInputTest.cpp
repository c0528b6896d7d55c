/*
 * Checks that a clock text is read only as two digits, a colon and two digits, and that format
 * writes that same shape, so parse can read back what format makes.
 */
#include "core/policy/RitualClockInput.h"

#include <gtest/gtest.h>

namespace {

TEST(RitualClockInputTest, ParsesExactlyFiveBytes)
{
    using Time = RitualClockInput::Time;

    struct Case
    {
        QString text;
        std::optional<Time> time;
    };

    // Hours stop at 23 and minutes at 59. Nothing is trimmed or padded: "7:30" and "07:30 " give
    // an empty optional, not 7:30, and so does a null QString.
    const Case cases[] = {
        {QStringLiteral("07:30"), Time{7, 30}},
        {QStringLiteral("23:59"), Time{23, 59}},
        {QStringLiteral("00:00"), Time{0, 0}},
        {QStringLiteral("24:00"), std::nullopt},
        {QStringLiteral("07:60"), std::nullopt},
        {QStringLiteral("7:30"), std::nullopt},
        {QStringLiteral(" 07:30"), std::nullopt},
        {QStringLiteral("07:30 "), std::nullopt},
        {QStringLiteral("07.30"), std::nullopt},
        {QStringLiteral("07:3a"), std::nullopt},
        {QStringLiteral("-7:30"), std::nullopt},
        {QStringLiteral("07::0"), std::nullopt},
        {QString(), std::nullopt},
        // Full-width digits and a full-width colon are other bytes.
        {QString::fromUtf8("０7:30"), std::nullopt},
        {QString::fromUtf8("07：30"), std::nullopt},
        {QString::fromUtf8("٠٧:٣٠"), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(RitualClockInput::parse(c.text), c.time);
    }
}

TEST(RitualClockInputTest, FormatPadsAndReadsBack)
{
    // Both numbers need their leading zero here, because parse refuses "7:5".
    EXPECT_EQ(RitualClockInput::format(7, 5), QStringLiteral("07:05"));
    EXPECT_EQ(RitualClockInput::parse(RitualClockInput::format(7, 5)), (RitualClockInput::Time{7, 5}));
    EXPECT_EQ(RitualClockInput::format(23, 59), QStringLiteral("23:59"));
}

}  // namespace
