/*
 * Walks one user through two mornings of the same lock, with the controller, step actions,
 * emergency code and store all taking part. On the first morning four steps are answered in order,
 * which unlocks the screen and leaves traces in the state, the journal and the morning memory. A
 * day later the same store is locked again and left with the emergency code. The second half
 * relies on what the first one stored, so the order of the two cannot change.
 */
#include <QSignalSpy>

#include "app/SessionFixture.h"

using namespace std::chrono_literals;
using namespace Qt::Literals::StringLiterals;

namespace {

class SessionJourneyTest : public SessionFixture
{};

LockKey key(int code)
{
    return LockKey{code, Qt::NoModifier, QString(), false};
}

TEST_F(SessionJourneyTest, AMorningIsDoneAtTheLockThenLeftWithTheEmergencyCode)
{
    const Step write = writing(u"Intention du jour"_s, 3);
    const Step priorities = list(StepKind::bullets, u"Trois priorités"_s, {u"1"_s, u"2"_s, u"3"_s});
    const Step checklist = list(StepKind::checklist, u"Avant de commencer"_s, {u"Eau"_s, u"Fenêtre"_s});
    const Step breathe = timer(u"Respirer"_s, 2);
    // The salt given here must be the one put in the config below, or the code typed on the second
    // morning would not match the stored hash.
    const Result<QString, Emergency::HashError> hash = Emergency::hash(u"secours"_s, u"S"_s, 1);
    ASSERT_TRUE(hash.has_value());
    configure([&](Config& c) {
        c.steps = {write, priorities, checklist, breathe};
        c.emergencyCodeHash = *hash;
        c.emergencySalt = u"S"_s;
    });

    controller->checkAndLock();
    ASSERT_TRUE(controller->isLocked());
    EXPECT_EQ(model().required(), 4);

    model().setText(u"Finir le chapitre trois"_s);
    actions->submitWriting();
    // Two of the three lines are filled, so the step stays current and asks for one more. The next
    // call hands over the whole list again, not just the missing line.
    model().setLines({u"écrire"_s, u"courir"_s});
    actions->submitBullets();
    EXPECT_EQ(model().message(), u"Encore 1 ligne à écrire."_s);
    model().setLines({u"écrire"_s, u"courir"_s, u"appeler"_s});
    actions->submitBullets();

    // The checklist by keyboard: tick, move down, tick, validate.
    EXPECT_TRUE(actions->checklistKey(key(Qt::Key_Space)));
    EXPECT_TRUE(actions->checklistKey(key(Qt::Key_Down)));
    EXPECT_TRUE(actions->checklistKey(key(Qt::Key_Space)));
    EXPECT_TRUE(actions->checklistKey(key(Qt::Key_Return)));
    EXPECT_EQ(model().index(), 3);

    actions->startCurrent();
    fake->clock().advance(120s);
    EXPECT_TRUE(model().celebrating());
    finishCelebration();
    EXPECT_FALSE(controller->isLocked());

    const AppState state = store->state();
    EXPECT_EQ(state.lastUnlockedDay, today);
    EXPECT_EQ(state.completedDays, QStringList{today});
    ASSERT_EQ(state.history.size(), 1U);
    EXPECT_FALSE(state.history.back().emergency);
    ASSERT_EQ(outlets.published.size(), 1U);
    EXPECT_EQ(outlets.published.back().streak, 1);
    // Four steps were done but three entries are published: the timer has no answer to give.
    EXPECT_EQ(outlets.published.back().entries.size(), 3U);
    const QString written = journal();
    EXPECT_TRUE(written.contains(u"Finir le chapitre trois"_s));
    EXPECT_TRUE(written.contains(u"- appeler"_s));
    EXPECT_TRUE(written.contains(u"- [x] Fenêtre"_s));
    ASSERT_TRUE(store->morningMemory());
    EXPECT_EQ(store->morningMemory()->day, today);
    // The writing and the bullets are remembered for the next day; the checklist is not.
    EXPECT_EQ(store->morningMemory()->entries.size(), 2U);
    EXPECT_FALSE(store->loadRitualDraft());

    // The next morning the way out is the emergency code.
    fake->clock().advance(24h);
    controller->checkAndLock();
    ASSERT_TRUE(controller->isLocked());
    ASSERT_TRUE(model().previousMorning());
    model().setShowEmergency(true);
    model().setCode(u"secours"_s);
    // The spy must exist before the code is submitted, or an early answer would be missed. The
    // wait runs on real time, which the fake clock does not move.
    QSignalSpy answered(emergency.get(), &LockEmergency::answered);
    actions->submitEmergency();
    ASSERT_TRUE(answered.wait(60000));
    EXPECT_FALSE(controller->isLocked());
    const AppState after = store->state();
    ASSERT_EQ(after.history.size(), 2U);
    EXPECT_TRUE(after.history.back().emergency);
    EXPECT_EQ(after.emergencyUses.size(), 1U);
    // An emergency exit adds to the history and to the emergency uses, but its day does not count
    // as completed.
    EXPECT_EQ(after.completedDays, QStringList{today});
}

}  // namespace
