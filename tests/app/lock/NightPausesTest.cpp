/*
 * Plays night blocks through a LockController and its NightPauses on a fake clock moved by hand.
 * checkAndLock() raises the block, then requestPause() lifts the lock at once, starts a one-minute
 * wait, refuses, or does nothing, depending on the difficulty and on how many of the week's five
 * pauses are left. A granted pause is stored and journaled before the lock lifts, and a relock
 * follows 901 seconds later if the block is still running. The trial screen uses the same model
 * but ends by itself after 120 seconds, or on a pause request, and leaves the stored state as it
 * was.
 */
#include "app/lock/NightPauses.h"

#include <QFile>
#include <QLocale>

#include <gtest/gtest.h>

#include "app/lock/LockController.h"
#include "core/policy/BlockPauses.h"
#include "core/policy/Blocks.h"
#include "platform/NotificationPoster.h"
#include "support/LockSessionFixture.h"

using namespace std::chrono_literals;

namespace {

/// 06:30 to 08:00 every day in the home zone.
Program nightBlock(const QString& difficulty, const QString& name = QStringLiteral("Nuit"))
{
    Program block = Blocks::make();
    block.name = name;
    block.startHour = 6;
    block.startMinute = 30;
    block.endHour = 8;
    block.endMinute = 0;
    // Stored as given, so a test can pass an empty or unknown word and see how it is read.
    block.difficulty = difficulty;
    return block;
}

/// A lock controller with its night pauses; the clock starts inside the block's hours.
class NightPausesTest : public LockSessionFixture
{
protected:
    void SetUp() override
    {
        LockSessionFixture::SetUp();
        renewPauses();
        fake->idle().setIdleSeconds(300);
        useBlocks({nightBlock(QStringLiteral("souple"))});
    }

    /// A new pauses owner, as after a restart: no relock waits.
    void renewPauses()
    {
        // Detaches the old owner first, since the hooks hold a plain pointer to it. The assignment
        // below destroys the old object only once the new one is built, and the controller must
        // not still point to it then.
        controller->setHooks({});
        pauses = std::make_unique<NightPauses>(
            NightPauses::Services{*controller, *store, fake->clock(), zone, poster});
        LockController::Hooks hooks;
        hooks.pauses = pauses.get();
        controller->setHooks(hooks);
    }

    // Replaces the whole program list, so blocks from an earlier call do not linger. It changes
    // the configuration only: stored pauses live in the state and survive it.
    void useBlocks(std::vector<Program> blocks)
    {
        Config config = store->config();
        // The morning ritual stays out of the way: only the blocks lock.
        config.enabled = false;
        config.emergencyCodeHash = QStringLiteral("pbkdf2-sha256$1$00");
        config.programs = std::move(blocks);
        ASSERT_TRUE(store->update(config));
    }

    // Locks through the controller's own check, so the clock must stand inside the hours of a
    // configured block. A failed ASSERT leaves only this helper; the calling test goes on.
    void raiseBlock()
    {
        controller->checkAndLock();
        ASSERT_TRUE(controller->isLocked());
        ASSERT_TRUE(controller->model().blockEnd().has_value());
    }

    // A wall-clock time in the home zone, on a fixed day, given back in UTC. That day is a Monday,
    // so any time on it falls in the same week as the pauses a test takes.
    QDateTime paris(int hour, int minute, int second = 0)
    {
        return QDateTime(QDate(2026, 3, 2), QTime(hour, minute, second), zone).toUTC();
    }

    // Declared before the pauses that are handed it, so it is destroyed after them.
    NotificationPoster poster{fake->notifications(), fake->clock()};
    std::unique_ptr<NightPauses> pauses;
};

TEST_F(NightPausesTest, EachDifficultyFollowsItsOwnRule)
{
    enum class Then
    {
        pausedAtOnce,
        pausedAfterTheWait,
        refused,
        nothing,
    };

    struct Case
    {
        const char* name;
        const char* difficulty;
        const char* reason;
        Then then;
    };

    // The limit is eight characters after trimming: "besoin!!" and "imprimer" have exactly eight
    // and start the wait, while "abcdefg" has seven and "court" five, so both are refused. The
    // sansissue reason is long enough, which shows that its length is not what stops the pause.
    const Case cases[] = {
        {"souple pauses at once, no reason asked", "souple", "", Then::pausedAtOnce},
        {"stricte with eight characters waits a minute",
         "stricte",
         " \t besoin!!\n\r",
         Then::pausedAfterTheWait},
        {"stricte with seven characters once trimmed", "stricte", "   abcdefg  \n\n", Then::refused},
        {"an empty difficulty is stricte", "", "imprimer", Then::pausedAfterTheWait},
        {"an unknown difficulty is stricte", "dure", "court", Then::refused},
        {"sansissue never pauses", "sansissue", "une très bonne raison", Then::nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one store. Pauses left by an earlier row would lower the week's count and
        // break the checks for exactly one entry, and a pause end still to come could hold off the
        // lock that raiseBlock() expects.
        AppState fresh = store->state();
        fresh.nightPauses.clear();
        fresh.blockPauseUntil.reset();
        ASSERT_TRUE(store->update(fresh));
        useBlocks({nightBlock(QString::fromUtf8(c.difficulty))});
        renewPauses();
        raiseBlock();
        LockModel& model = controller->model();
        model.setPauseReason(QString::fromUtf8(c.reason));
        const QDateTime asked = now();

        controller->requestPause();
        switch (c.then) {
        case Then::pausedAtOnce:
            EXPECT_FALSE(controller->isLocked());
            EXPECT_EQ(store->state().nightPauses.size(), 1U);
            break;
        case Then::pausedAfterTheWait:
            EXPECT_TRUE(controller->isLocked());
            EXPECT_EQ(model.pauseCountdownEnd(), asked.addSecs(60));
            EXPECT_EQ(model.message(), std::nullopt);
            // The two advances bracket the minute: at 59.5 s the lock holds and no pause is stored
            // yet, at 60 s both change. The pause is therefore counted when the wait ends, not
            // when it is asked for.
            fake->clock().advance(59500ms);
            EXPECT_TRUE(controller->isLocked());
            EXPECT_TRUE(store->state().nightPauses.empty());
            fake->clock().advance(500ms);
            EXPECT_FALSE(controller->isLocked());
            ASSERT_EQ(store->state().nightPauses.size(), 1U);
            EXPECT_EQ(store->state().nightPauses.back().reason, QString::fromUtf8(c.reason).trimmed());
            EXPECT_EQ(model.pauseCountdownEnd(), std::nullopt);
            break;
        case Then::refused:
            EXPECT_TRUE(controller->isLocked());
            EXPECT_EQ(model.message(),
                      QStringLiteral("Écris en quelques mots pourquoi tu as besoin de l'ordinateur."));
            EXPECT_EQ(model.pauseCountdownEnd(), std::nullopt);
            break;
        case Then::nothing:
            // One second more than the stricte wait, so a countdown started without showing on the
            // model would still be caught.
            fake->clock().advance(61s);
            EXPECT_TRUE(controller->isLocked());
            EXPECT_EQ(model.message(), std::nullopt);
            EXPECT_EQ(model.pauseCountdownEnd(), std::nullopt);
            EXPECT_TRUE(store->state().nightPauses.empty());
            break;
        }
        // Refused rows and the sansissue row end with the lock still up. It is taken down here so
        // that the next row raises its own block.
        if (controller->isLocked()) {
            controller->unlock(LockController::Outcome::none);
        }
    }
}

TEST_F(NightPausesTest, AGrantedPauseIsSavedAndJournaledBeforeTheLockLifts)
{
    raiseBlock();
    std::optional<AppState> atLift;
    QString journalAtLift;
    // Copies the state and the journal while the signal is being emitted. Checks made after
    // requestPause() returns could not tell a pause saved before the lift from one saved after it.
    // Sender and context are the same object, so the lambda runs directly within the emit.
    QObject::connect(controller.get(), &LockController::isLockedChanged, controller.get(), [&] {
        if (!controller->isLocked()) {
            atLift = store->state();
            journalAtLift = journal();
        }
    });
    controller->requestPause();

    ASSERT_TRUE(atLift.has_value());
    ASSERT_EQ(atLift->nightPauses.size(), 1U);
    // The fake clock has not moved since the request, so now() is still the moment of the grant,
    // and 900 s is the 15 minutes named in the journal line.
    EXPECT_EQ(atLift->nightPauses.back().date, now());
    EXPECT_EQ(atLift->blockPauseUntil, now().addSecs(900));
    // A pause taken without a reason says so with a dash.
    EXPECT_TRUE(journalAtLift.contains(QStringLiteral("Pause de nuit")));
    // The time is the home zone's.
    const QString line =
        QStringLiteral("Pause de 15 min à %1 : —").arg(QLocale().toString(QTime(7, 0), QLocale::ShortFormat));
    EXPECT_TRUE(journalAtLift.contains(line)) << journalAtLift.toStdString();
    // A night block never leaves a result behind.
    EXPECT_TRUE(atLift->programsDone.isEmpty());
    EXPECT_TRUE(atLift->history.empty());
}

TEST_F(NightPausesTest, APauseWarnsAMinuteBeforeItsEndAndRelocksASecondAfterIt)
{
    raiseBlock();
    const QDateTime start = now();
    controller->requestPause();
    ASSERT_FALSE(controller->isLocked());

    const NotificationRequest* warning = fake->notifications().find(QStringLiteral("zelmar.pause.warning"));
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->title, QStringLiteral("L'ordinateur se reverrouille dans 1 minute"));
    EXPECT_EQ(warning->body, QStringLiteral("Enregistre ce que tu fais : la pause de nuit se termine."));
    // Counted from the grant: 900 s of pause less the 60 s of warning gives 840. For a pause
    // granted at 07:00:00 the warning falls at 07:14:00 and the relock at 07:15:01.
    EXPECT_EQ(warning->trigger.moment, start.addSecs(840));
    EXPECT_EQ(pauses->relockAt(), start.addSecs(901));

    // Reaching the pause's end is not enough to lock again; the lock returns only with the extra
    // second.
    fake->clock().advance(900s);
    EXPECT_FALSE(controller->isLocked());
    fake->clock().advance(1s);
    EXPECT_TRUE(controller->isLocked());
    EXPECT_EQ(controller->model().pausesLeft(), 4);
    EXPECT_EQ(pauses->relockAt(), std::nullopt);
}

TEST_F(NightPausesTest, APauseThatEndsDuringSleepRelocksOnWaking)
{
    raiseBlock();
    controller->requestPause();
    ASSERT_FALSE(controller->isLocked());

    // Asleep: the wall clock moves on, the timers do not.
    fake->clock().setNow(paris(7, 40));
    // Five seconds of running timers could not use up a 901 s wait. The lock comes back because
    // the wall clock, at 07:40, is already past the relock time.
    fake->clock().advance(5s);
    EXPECT_TRUE(controller->isLocked());

    // The block itself ended during the next sleep: nothing comes back.
    controller->requestPause();
    ASSERT_FALSE(controller->isLocked());
    // The second pause, asked just after 07:40, would run out around 07:55. At 08:10 its relock
    // time has passed too, but so has the block's end at 08:00, and that decides.
    fake->clock().setNow(paris(8, 10));
    fake->clock().advance(5s);
    EXPECT_FALSE(controller->isLocked());
}

TEST_F(NightPausesTest, TheSixthPauseOfTheWeekIsRefused)
{
    AppState state = store->state();
    // Four pauses earlier this week (Monday, after midnight) leave one.
    for (int i = 0; i < 4; ++i) {
        state.nightPauses.push_back(NightPause{paris(0, 10 + i), QStringLiteral("avant")});
    }
    ASSERT_TRUE(store->update(state));
    raiseBlock();
    // Five pauses a week: the four stored ones, dated 00:10 to 00:13, leave one, and the request
    // below uses it. The block is souple, which otherwise grants at once, so the later refusal can
    // only come from the count.
    EXPECT_EQ(controller->model().pausesLeft(), 1);
    controller->requestPause();
    ASSERT_FALSE(controller->isLocked());

    fake->clock().advance(901s);
    ASSERT_TRUE(controller->isLocked());
    EXPECT_EQ(controller->model().pausesLeft(), 0);
    controller->requestPause();
    EXPECT_TRUE(controller->isLocked());
    EXPECT_EQ(controller->model().message(),
              QStringLiteral("Plus de pause cette semaine. Reste le code de secours."));
    // The refused request adds no entry: four earlier pauses and the one granted here.
    EXPECT_EQ(store->state().nightPauses.size(), 5U);
}

TEST_F(NightPausesTest, TheBlocksEndIsNoticedAtTheNextPollAndRecordsNothing)
{
    raiseBlock();
    const AppState before = store->state();
    // Stops one millisecond short of 08:00, where the lock must still hold. The next half second
    // leaves time for a poll to see the end, so the lift may come slightly after the hour.
    fake->clock().advance(std::chrono::milliseconds(now().msecsTo(paris(8, 0)) - 1));
    EXPECT_TRUE(controller->isLocked());
    fake->clock().advance(500ms);
    EXPECT_FALSE(controller->isLocked());

    EXPECT_EQ(store->state(), before);
    EXPECT_TRUE(journal().isEmpty());
    EXPECT_FALSE(QFile::exists(file(otherDirectory(), Store::ritualDraftFile)));
    // After its end the lock stays down, and a late press on the card pauses nothing.
    controller->requestPause();
    controller->checkAndLock();
    EXPECT_FALSE(controller->isLocked());
    EXPECT_TRUE(store->state().nightPauses.empty());
}

TEST_F(NightPausesTest, TheTestOfTheNightBlockScreen)
{
    struct Case
    {
        const char* name;
        std::vector<Program> programs;
        QString title;
        BlockDifficulty difficulty;
    };

    // A program that is not a block. Alone, it leaves the trial with the default title and
    // difficulty; listed first in the second row, it shows that the trial takes the first block
    // and not the first program.
    Program timed = Program::make(
        QStringLiteral("Rituel"), 9, 0, 10, 0, {}, QStringLiteral("sun.max"), QStringLiteral("orange"));
    // Blocks at other hours, so that only the test locks.
    Program first = nightBlock(QStringLiteral("sansissue"), QStringLiteral("Première"));
    first.startHour = 23;
    Program second = nightBlock(QStringLiteral("souple"), QStringLiteral("Seconde"));
    second.startHour = 22;
    Program odd = nightBlock(QStringLiteral("dure"), QStringLiteral("Bizarre"));
    odd.startHour = 21;
    const Case cases[] = {
        {"no block: the default one", {timed}, QStringLiteral("Blocage de nuit"), BlockDifficulty::stricte},
        {"the first block in settings order",
         {timed, first, second},
         QStringLiteral("Première"),
         BlockDifficulty::sansissue},
        {"an unknown difficulty is stricte", {odd}, QStringLiteral("Bizarre"), BlockDifficulty::stricte},
    };
    AppState state = store->state();
    // One real pause this week, so that the trial has to show four left: the count comes from the
    // store even in a test.
    state.nightPauses.push_back(NightPause{paris(1, 0), QString()});
    ASSERT_TRUE(store->update(state));

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useBlocks(c.programs);
        const AppState before = store->state();
        const QDateTime start = now();
        controller->lockBlockTrial();
        const LockModel& model = controller->model();
        ASSERT_TRUE(controller->isLocked());
        EXPECT_TRUE(model.isTest());
        EXPECT_EQ(model.programName(), c.title);
        EXPECT_EQ(model.blockDifficulty(), c.difficulty);
        EXPECT_EQ(model.blockEnd(), start.addSecs(120));
        EXPECT_TRUE(model.steps().empty());
        EXPECT_FALSE(model.askPassword());
        EXPECT_EQ(model.pausesLeft(), 4);
        // The card borrows the block's name and difficulty, yet the controller reports no current
        // program.
        EXPECT_EQ(controller->currentProgram(), std::nullopt);

        // Another session cannot start on top of it.
        controller->lockBlockTrial();
        controller->lock(true, std::nullopt);
        EXPECT_TRUE(model.isTest());
        EXPECT_EQ(model.blockEnd(), start.addSecs(120));

        // Brackets the trial's 120 s in the same way: still up at 119.5 s, down at 120 s.
        fake->clock().advance(119500ms);
        EXPECT_TRUE(controller->isLocked());
        fake->clock().advance(500ms);
        EXPECT_FALSE(controller->isLocked());
        EXPECT_EQ(store->state(), before);
    }
}

TEST_F(NightPausesTest, AskingForAPauseEndsTheTestWithoutAReasonAndRecordsNothing)
{
    for (const char* difficulty : {"souple", "stricte"}) {
        SCOPED_TRACE(difficulty);
        Program block = nightBlock(QString::fromUtf8(difficulty));
        block.startHour = 23;
        useBlocks({block});
        const AppState before = store->state();
        controller->lockBlockTrial();
        ASSERT_TRUE(controller->isLocked());
        // No reason was set, so a real stricte block would refuse here and stay locked. In a trial
        // the request simply ends the session, for both difficulties, with no wait, no warning
        // posted and no relock planned.
        controller->requestPause();
        EXPECT_FALSE(controller->isLocked());
        EXPECT_EQ(store->state(), before);
        EXPECT_TRUE(fake->notifications().pending().empty());
        EXPECT_EQ(pauses->relockAt(), std::nullopt);
    }
    EXPECT_TRUE(journal().isEmpty());
}

}  // namespace
