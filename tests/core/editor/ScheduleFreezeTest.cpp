#include "core/editor/ScheduleFreeze.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(ScheduleFreezeTest, ADueFolderOrACommitmentFreezesTheScheduleAndTheClassicMorningStaysOpen)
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
        WindowStyle layout;
        ScheduleFreeze::Verdict expected;
    };

    const Case cases[] = {
        // Free unless due or committed, in both layouts.
        {false, false, false, WindowStyle::film, {true, std::nullopt}},
        {false, false, true, WindowStyle::classic, {true, std::nullopt}},
        // Due wins over the commitment, for the morning folder too.
        {true, false, false, WindowStyle::classic, {false, running}},
        {true, true, false, WindowStyle::film, {false, running}},
        {true, true, true, WindowStyle::classic, {false, running}},
        // A commitment freezes every program.
        {false, true, false, WindowStyle::film, {false, engaged}},
        {false, true, false, WindowStyle::classic, {false, engaged}},
        // The film editors freeze the morning too; the classic one leaves it open and says what applies.
        {false, true, true, WindowStyle::film, {false, engaged}},
        {false, true, true, WindowStyle::classic, {true, stored}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScheduleFreeze::of(c.due, c.engaged, c.morning, c.layout), c.expected)
            << "due " << c.due << ", engaged " << c.engaged << ", morning " << c.morning << ", classic "
            << (c.layout == WindowStyle::classic);
    }
    EXPECT_EQ(ScheduleFreeze::engagedMorningNotice(), stored);
}

}  // namespace
