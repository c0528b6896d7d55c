/*
 * Plans and removes holiday pauses through PauseEditing and reads the outcome from the settings
 * draft and the pause message of the window model. The clock stands at a moment when the date
 * differs between time zones, so days counted in any zone but the home one can come out wrong. An
 * accepted plan adds an entry to the draft; a refused one leaves the draft alone and gives the
 * reason.
 */
#include "app/viewmodels/pages/schedule/PauseEditing.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/viewmodels/window/MainModel.h"
#include "platform/fake/FakeClock.h"
#include "platform/fake/FakePreferences.h"
#include "support/TestTimes.h"

using namespace Qt::StringLiterals;

namespace {

class PauseEditingTest : public testing::Test
{
protected:
    // The order of these members matters: paths needs root, model needs paths, clock and
    // preferences, and pauses needs model and clock. They are destroyed in reverse, so nothing
    // loses what it uses.
    QTemporaryDir root;
    Paths paths = Paths::under(root.path());
    // Monday 2 March 2026, 23:30 in Paris: already Tuesday in UTC+13, still Monday at home.
    FakeClock clock{QDateTime(QDate(2026, 3, 2), QTime(22, 30), Qt::UTC)};
    FakePreferences preferences;
    MainModel model{Config(), MainModel::Services{paths, clock, preferences, parisZone(), u"Camille"_s}};
    PauseEditing pauses{model, clock, parisZone()};
};

TEST_F(PauseEditingTest, PlansAPauseOnTheChosenHomeDaysAndSaysSo)
{
    // The model starts three and five days ahead, on home days.
    EXPECT_EQ(pauses.firstDay(), QDate(2026, 3, 5));
    EXPECT_EQ(pauses.lastDay(), QDate(2026, 3, 7));

    pauses.setFirstDay(QDate(2026, 3, 10));
    pauses.setLastDay(QDate(2026, 3, 12));
    pauses.plan();
    ASSERT_EQ(model.settingsDraft().draft().pauses.size(), 1u);
    // Refers to an entry of the draft's own list, so it is read only before the next plan, which
    // may move the entries.
    const Pause& pause = model.settingsDraft().draft().pauses.front();
    EXPECT_EQ(pause.start, u"2026-03-10"_s);
    EXPECT_EQ(pause.end, u"2026-03-12"_s);
    EXPECT_EQ(pause.createdAt, clock.now());
    EXPECT_EQ(model.vacationPause().pauseMessage(), u"Pause planifiée."_s);

    // The days stay: asking again adds a second, identical pause.
    pauses.plan();
    ASSERT_EQ(model.settingsDraft().draft().pauses.size(), 2u);
    // The days are equal but the ids differ, which lets remove take away just one of the two.
    EXPECT_NE(model.settingsDraft().draft().pauses[0].id, model.settingsDraft().draft().pauses[1].id);

    pauses.remove(model.settingsDraft().draft().pauses[0].id);
    ASSERT_EQ(model.settingsDraft().draft().pauses.size(), 1u);
    EXPECT_EQ(model.settingsDraft().draft().pauses[0].start, u"2026-03-10"_s);
}

TEST_F(PauseEditingTest, ARefusalLeavesTheDraftAndSaysWhy)
{
    // Wednesday begins 24.5 hours from now.
    pauses.setFirstDay(QDate(2026, 3, 4));
    pauses.setLastDay(QDate(2026, 3, 6));
    pauses.plan();
    // 24.5 hours is less than the 48 required, so nothing may be added.
    EXPECT_TRUE(model.settingsDraft().draft().pauses.empty());
    EXPECT_EQ(model.vacationPause().pauseMessage(), u"Une pause se déclare au moins 48 heures à l'avance."_s);

    pauses.setFirstDay(QDate(2026, 3, 10));
    // Both ends count: 10 to 31 March is 22 days, one over the limit. The start is a week away, so
    // the notice rule is met.
    pauses.setLastDay(QDate(2026, 3, 31));
    pauses.plan();
    EXPECT_TRUE(model.settingsDraft().draft().pauses.empty());
    EXPECT_EQ(model.vacationPause().pauseMessage(), u"21 jours maximum par pause."_s);
}

}  // namespace
