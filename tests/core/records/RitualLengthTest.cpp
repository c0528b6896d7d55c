/*
 * Pins down how long a ritual is estimated to take, from a single step up to the displayed text.
 * Small builders set only the fields a row is about and leave the rest of the step at its
 * defaults. The expectations build on each other: seconds per step first, then whole minutes for a
 * list of steps, then the label that shows those minutes.
 */
#include "core/records/RitualLength.h"

#include <limits>

#include <gtest/gtest.h>

namespace {

Step lengthStep(StepKind kind)
{
    Step s;
    s.kind = kind;
    return s;
}

Step writingStep(int words)
{
    Step s = lengthStep(StepKind::write);
    s.minWords = words;
    return s;
}

Step checklist(QStringList items)
{
    Step s = lengthStep(StepKind::checklist);
    s.items = std::move(items);
    return s;
}

Step timedStep(StepKind kind, int minutes)
{
    Step s = lengthStep(kind);
    s.minutes = minutes;
    return s;
}

TEST(RitualLengthTest, SecondsByKind)
{
    struct Case
    {
        const char* what;
        Step step;
        qint64 seconds;
    };

    // The rows fit 3 seconds per word and 60 per set minute, both with a floor of 60, and 15 per
    // checklist item with a floor of 30. So 10 words give 30, raised to 60, and three items give
    // 45. The huge row exceeds int, so the product has to be formed in 64 bits.
    const Case cases[] = {
        {"writing, 40 words", writingStep(40), 120},
        {"writing, few words: a minute", writingStep(10), 60},
        {"writing, no words", writingStep(0), 60},
        {"writing, negative words", writingStep(-5), 60},
        {"writing, huge",
         writingStep(std::numeric_limits<int>::max()),
         3 * qint64{std::numeric_limits<int>::max()}},
        {"list", lengthStep(StepKind::bullets), 90},
        {"checklist of one", checklist({QStringLiteral("Eau")}), 30},
        {"checklist, blank entries count",
         checklist({QStringLiteral("a"), QString(), QStringLiteral(" ")}),
         45},
        {"empty checklist", checklist({}), 30},
        {"shortcut", lengthStep(StepKind::shortcut), 30},
        {"signal", lengthStep(StepKind::signal), 30},
        {"app", timedStep(StepKind::openApp, 5), 300},
        {"site, no minutes", timedStep(StepKind::openURL, 0), 60},
        {"timer, negative minutes", timedStep(StepKind::timer, -3), 60},
        {"timer", timedStep(StepKind::timer, 12), 720},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RitualLength::seconds(c.step), c.seconds);
    }
}

TEST(RitualLengthTest, MinutesRoundHalvesUpAndNeverFallBelowOne)
{
    Step disabled = timedStep(StepKind::timer, 10);
    disabled.enabled = false;

    struct Case
    {
        const char* what;
        std::vector<Step> steps;
        int minutes;
    };

    // The disabled timer still counts: 600 + 30 seconds is 10.5 minutes, hence 11. Thirty huge
    // steps come to 30 × 3 × INT_MAX / 60, or 1.5 times INT_MAX, so the result must be clamped
    // instead of wrapping.
    const Case cases[] = {
        {"no step", {}, 1},
        {"writing 120 s and a list 90 s: 3.5 min", {writingStep(40), lengthStep(StepKind::bullets)}, 4},
        {"one checklist item: 0.5 min", {checklist({QStringLiteral("Eau")})}, 1},
        {"a list: 1.5 min", {lengthStep(StepKind::bullets)}, 2},
        {"five checklist items: 1.25 min", {checklist(QStringList(5, QStringLiteral("x")))}, 1},
        {"disabled steps count", {disabled, lengthStep(StepKind::shortcut)}, 11},
        {"huge steps saturate",
         std::vector<Step>(30, writingStep(std::numeric_limits<int>::max())),
         std::numeric_limits<int>::max()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RitualLength::minutes(c.steps), c.minutes);
    }
}

TEST(RitualLengthTest, LabelWordsTheMinutes)
{
    EXPECT_EQ(RitualLength::label({checklist({QStringLiteral("Eau")})}), QStringLiteral("≈ 1 min"));
    EXPECT_EQ(RitualLength::label({writingStep(40), lengthStep(StepKind::bullets)}),
              QStringLiteral("≈ 4 min"));
}

}  // namespace
