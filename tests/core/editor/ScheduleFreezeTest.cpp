#include "core/editor/ScheduleFreeze.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(ScheduleFreezeTest, ADueFolderOrACommitmentFreezesTheScheduleAndAnOpenMorningStaysOpen)
{
    const QString running = u"Ce zelmar est en cours : ses horaires sont figés jusqu'à ce qu'il soit fait."_s;
    const QString engaged = u"Engagé : les horaires des zelmars sont figés."_s;
    const QString stored =
        u"Horaires figés pendant l'engagement : ceux enregistrés au moment où tu t'es engagé s'appliquent."_s;

    struct Case
    {
        bool due;
        bool engaged;
        bool morning;
        ScheduleFreeze::EngagedMorning morningRule;
        ScheduleFreeze::Verdict expected;
    };

    constexpr auto frozen = ScheduleFreeze::EngagedMorning::frozen;
    constexpr auto open = ScheduleFreeze::EngagedMorning::open;
    const Case cases[] = {
        // Free unless due or committed, under both rules.
        {false, false, false, frozen, {true, std::nullopt}},
        {false, false, true, open, {true, std::nullopt}},
        // Due wins over the commitment, for the morning folder too.
        {true, false, false, open, {false, running}},
        {true, true, false, frozen, {false, running}},
        {true, true, true, open, {false, running}},
        // A commitment freezes every program.
        {false, true, false, frozen, {false, engaged}},
        {false, true, false, open, {false, engaged}},
        // A frozen morning is frozen too; an open one stays open and says what applies.
        {false, true, true, frozen, {false, engaged}},
        {false, true, true, open, {true, stored}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScheduleFreeze::of(c.due, c.engaged, c.morning, c.morningRule), c.expected)
            << "due " << c.due << ", engaged " << c.engaged << ", morning " << c.morning << ", open "
            << (c.morningRule == open);
    }
    EXPECT_EQ(ScheduleFreeze::engagedMorningNotice(), stored);
}

}  // namespace
