#include "core/records/RitualLength.h"

#include <limits>

#include <gtest/gtest.h>

namespace {

Step step(StepKind kind)
{
    Step s;
    s.kind = kind;
    return s;
}

Step writing(int words)
{
    Step s = step(StepKind::write);
    s.minWords = words;
    return s;
}

Step checklist(QStringList items)
{
    Step s = step(StepKind::checklist);
    s.items = std::move(items);
    return s;
}

Step timed(StepKind kind, int minutes)
{
    Step s = step(kind);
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

    const Case cases[] = {
        {"writing, 40 words", writing(40), 120},
        {"writing, few words: a minute", writing(10), 60},
        {"writing, no words", writing(0), 60},
        {"writing, negative words", writing(-5), 60},
        {"writing, huge",
         writing(std::numeric_limits<int>::max()),
         3 * qint64{std::numeric_limits<int>::max()}},
        {"list", step(StepKind::bullets), 90},
        {"checklist of one", checklist({QStringLiteral("Eau")}), 30},
        {"checklist, blank entries count",
         checklist({QStringLiteral("a"), QString(), QStringLiteral(" ")}),
         45},
        {"empty checklist", checklist({}), 30},
        {"shortcut", step(StepKind::shortcut), 30},
        {"signal", step(StepKind::signal), 30},
        {"app", timed(StepKind::openApp, 5), 300},
        {"site, no minutes", timed(StepKind::openURL, 0), 60},
        {"timer, negative minutes", timed(StepKind::timer, -3), 60},
        {"timer", timed(StepKind::timer, 12), 720},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RitualLength::seconds(c.step), c.seconds);
    }
}

TEST(RitualLengthTest, MinutesRoundHalvesUpAndNeverFallBelowOne)
{
    Step disabled = timed(StepKind::timer, 10);
    disabled.enabled = false;

    struct Case
    {
        const char* what;
        std::vector<Step> steps;
        int minutes;
    };

    const Case cases[] = {
        {"no step", {}, 1},
        {"writing 120 s and a list 90 s: 3.5 min", {writing(40), step(StepKind::bullets)}, 4},
        {"one checklist item: 0.5 min", {checklist({QStringLiteral("Eau")})}, 1},
        {"a list: 1.5 min", {step(StepKind::bullets)}, 2},
        {"five checklist items: 1.25 min", {checklist(QStringList(5, QStringLiteral("x")))}, 1},
        {"disabled steps count", {disabled, step(StepKind::shortcut)}, 11},
        {"huge steps saturate",
         std::vector<Step>(30, writing(std::numeric_limits<int>::max())),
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
    EXPECT_EQ(RitualLength::label({writing(40), step(StepKind::bullets)}), QStringLiteral("≈ 4 min"));
}

}  // namespace
