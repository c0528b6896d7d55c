/*
 * Drives the lock controller on fakes, on a clock that starts at 06:00 UTC, 07:00 in Paris, on 2
 * March 2026. A session is raised by checkAndLock, lock or lockBlock, is kept up by a poll every
 * 500 ms, and ends through unlock with an outcome or by itself. The tests read the result from the
 * model, the store, the draft on disk, the journal, and the counters of the hooks and the window
 * host. A raise is ignored while a session is up, so tests that go through several sessions unlock
 * in between, often with the outcome none, which leaves the day's record alone.
 */
#include "app/lock/LockController.h"

#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include "core/policy/Blocks.h"
#include "core/store/StoreFiles.h"
#include "support/LockSessionFixture.h"

using namespace std::chrono_literals;

namespace {

// Notes what the controller asks of the step runner without moving the model, so a test sees the
// request by itself.
struct RecordingSteps final : LockStepRunner
{
    int started = 0;
    // One pair for each call: completed first, then record.
    std::vector<std::pair<bool, bool>> advances;
    int submits = 0;

    void startCurrent() override { ++started; }

    void advance(bool completed, bool record) override { advances.emplace_back(completed, record); }

    void submitChecklist() override { ++submits; }
};

// Says whether a step is running outside the lock; while one is, the controller stops bringing its
// windows to the front.
struct ScriptedOutside final : LockOutsideSteps
{
    bool isRunning = false;

    bool running() const override { return isRunning; }
};

// A position source set by hand. An empty lastFix means the position is unknown, and requests
// counts how often a new one was asked for.
struct ScriptedLocation final : LocationSource
{
    std::optional<LocationFix> lastFix;
    bool allowed = true;
    int requests = 0;

    std::optional<LocationFix> fix() const override { return lastFix; }

    bool permitted() const override { return allowed; }

    void requestLocation() override { ++requests; }
};

struct CountingMedia final : LockMediaPause
{
    int stops = 0;

    void stopAll() override { ++stops; }
};

// Keeps the published results and, for each message to the partner, the remaining number it
// carried.
struct RecordingOutlets final : SessionOutlets
{
    std::vector<RitualResult> published;
    std::vector<int> partnerMessages;

    void publish(const RitualResult& result, const Config&) override { published.push_back(result); }

    void notifyPartner(const Config&, int remaining) override { partnerMessages.push_back(remaining); }
};

Step writing(const QString& title)
{
    return Step::make(StepKind::write, title);
}

/// 06:00 to 09:00 every day.
Program timedRitual()
{
    // The hours are local: 07:00 in Paris lies inside them, so the ritual is due as soon as a test
    // starts.
    return Program::make(QStringLiteral("Pause"),
                         6,
                         0,
                         9,
                         0,
                         {writing(QStringLiteral("Note"))},
                         QStringLiteral("sun.max"),
                         QStringLiteral("orange"));
}

/// 06:30 to 08:00 every day.
Program earlyBlock()
{
    // Keeps the defaults of a new block and replaces its hours. At 07:00 local it has been running
    // for half an hour and has one hour left.
    Program block = Blocks::make();
    block.startHour = 6;
    block.startMinute = 30;
    block.endHour = 8;
    block.endMinute = 0;
    return block;
}

LocationFix fixIn(double latitude, double longitude, const QDateTime& at)
{
    LocationFix fix;
    fix.latitude = latitude;
    fix.longitude = longitude;
    fix.accuracy = 10;
    fix.date = at;
    return fix;
}

/// A lock controller whose hooks record what they are asked.
class LockControllerTest : public LockSessionFixture
{
protected:
    void SetUp() override
    {
        LockSessionFixture::SetUp();
        // The two null hooks are not needed by these tests; the others are the recording members
        // below.
        controller->setHooks({&steps, &outside, nullptr, nullptr, &media, &location, &outlets});
        fake->idle().setIdleSeconds(300);
        configure([](Config& c) {
            c.enabled = true;
            // Without a code checkAndLock raises nothing, as the decision table shows, so the
            // setup always stores a hash.
            c.emergencyCodeHash = QStringLiteral("pbkdf2-sha256$1$00");
        });
    }

    bool draftOnDisk() const
    {
        // Drafts are written in the background. Waiting first makes the answer final, also when
        // the expected answer is that no file exists.
        store->waitForCheckpoints();
        return QFile::exists(file(otherDirectory(), Store::ritualDraftFile));
    }

    void blockWrites() const
    {
        // While this marker lies in the store's directory, writes to the store fail; removing it
        // lets them through again.
        QFile marker(file(otherDirectory(), StoreFiles::pendingRestoreName));
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
        marker.write("{}");
    }

    void unblockWrites() const
    {
        ASSERT_TRUE(QFile::remove(file(otherDirectory(), StoreFiles::pendingRestoreName)));
    }

    // The day key at the start of each test; tests that move the clock to another day spell that
    // day out.
    const QString today = QStringLiteral("2026-03-02");
    RecordingSteps steps;
    ScriptedOutside outside;
    ScriptedLocation location;
    CountingMedia media;
    RecordingOutlets outlets;
};

// The decision.

TEST_F(LockControllerTest, CheckAndLockFollowsTheDecisionOrder)
{
    enum class Raised
    {
        nothing,
        morning,
        timed,
        block,
    };
    const Program timed = timedRitual();
    const Program block = earlyBlock();
    const QDateTime start = QDateTime(QDate(2026, 3, 2), QTime(6, 0), Qt::UTC);
    // Marks the morning as unlocked one hour before the start, so that a timed ritual gets its
    // turn.
    const auto morningDone = [this](AppState& s) {
        s.lastUnlockedDay = today;
        s.unlockedAt = QDateTime(QDate(2026, 3, 2), QTime(5, 0), Qt::UTC);
    };
    const auto zoneInParis = [](Config& c) {
        c.vacationZone.enabled = true;
        c.vacationZone.latitude = 48.85;
        c.vacationZone.longitude = 2.35;
        c.vacationZone.label = QStringLiteral("Paris");
        c.vacationZone.changedAt = QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC);
    };

    struct Case
    {
        const char* name;
        std::function<void(Config&)> config;
        std::function<void(AppState&)> state;
        std::optional<LocationFix> fix;
        Raised raised;
    };

    // Generic so that one lambda serves as the empty change for both the configuration and the
    // state.
    const auto none = [](auto&) {
    };
    // The rows fix the order: an active block comes first, then the morning, then a timed ritual.
    const Case cases[] = {
        {"morning due", none, none, std::nullopt, Raised::morning},
        {"no emergency code",
         [](Config& c) { c.emergencyCodeHash.clear(); },
         none,
         std::nullopt,
         Raised::nothing},
        {"morning before a due timed ritual",
         [&](Config& c) { c.programs = {timed}; },
         none,
         std::nullopt,
         Raised::morning},
        {"timed ritual once the morning is done",
         [&](Config& c) { c.programs = {timed}; },
         morningDone,
         std::nullopt,
         Raised::timed},
        {"an active block before everything",
         [&](Config& c) {
             c.programs = {timed, block};
         },
         none,
         std::nullopt,
         Raised::block},
        {"a done block vetoes the rest",
         [&](Config& c) {
             // The morning is still due and the timed ritual is inside its hours, yet neither is
             // raised: a block marked done holds them back during its own hours.
             c.programs = {timed, block};
         },
         [&](AppState& s) { s.programsDone = {block.doneKey(QStringLiteral("2026-03-02"))}; },
         std::nullopt,
         Raised::nothing},
        {"timed ritual away from the zone",
         [&](Config& c) {
             // The fix is an ocean away from the zone around Paris and dated at the present
             // moment, so it counts as being away.
             c.programs = {timed};
             zoneInParis(c);
         },
         morningDone,
         fixIn(40.7, -74.0, start),
         Raised::nothing},
        {"timed ritual without any fix",
         [&](Config& c) {
             // An unknown position does not count as being away, so the ritual is raised.
             c.programs = {timed};
             zoneInParis(c);
         },
         morningDone,
         std::nullopt,
         Raised::timed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        configure([&](Config& config) {
            // The rows share one store and one controller. Programs, zone and code are put back
            // first so that no row inherits from the one before.
            config.programs.clear();
            config.vacationZone = VacationZone();
            config.emergencyCodeHash = QStringLiteral("pbkdf2-sha256$1$00");
            c.config(config);
        });
        progress([&](AppState& s) {
            // Clears days and done marks left by earlier rows before this row sets its own.
            s = AppState();
            c.state(s);
        });
        location.lastFix = c.fix;
        controller->checkAndLock();

        const LockModel& model = controller->model();
        switch (c.raised) {
        case Raised::nothing:
            EXPECT_FALSE(controller->isLocked());
            break;
        case Raised::morning:
            EXPECT_TRUE(controller->isLocked());
            // The morning is told apart from the other kinds by having no program.
            EXPECT_FALSE(controller->currentProgram());
            break;
        case Raised::timed:
            EXPECT_EQ(controller->currentProgram(), timed);
            break;
        case Raised::block:
            EXPECT_EQ(controller->currentProgram(), block);
            // The block ends at 08:00 in Paris, which is 07:00 UTC in winter.
            EXPECT_EQ(model.blockEnd(), QDateTime(QDate(2026, 3, 2), QTime(7, 0), Qt::UTC));
            // A real block is just waited out and has no steps to do.
            EXPECT_TRUE(model.steps().empty());
            break;
        }
        if (controller->isLocked()) {
            controller->unlock(LockController::Outcome::none);
        }
    }
    // Two of the eight rows switch the zone on, and each of them asks once.
    EXPECT_EQ(location.requests, 2);  // only with the zone on
}

TEST_F(LockControllerTest, CheckAndLockWhileLockedReRaisesUnlessAStepRunsElsewhere)
{
    controller->checkAndLock();
    ASSERT_TRUE(controller->isLocked());
    const int raised = host.raiseCount();
    controller->checkAndLock();
    // A check during a lock brings the existing windows forward and does not show new ones.
    EXPECT_EQ(host.raiseCount(), raised + 1);
    // The step needs whatever is open outside the lock, so raising the windows over it would get
    // in its way.
    outside.isRunning = true;
    controller->checkAndLock();
    EXPECT_EQ(host.raiseCount(), raised + 1);
    EXPECT_EQ(host.showCount(), 1);
}

TEST_F(LockControllerTest, ALockKeptCoveredIsRecordedOnceWithoutSpendingAPass)
{
    controller->lock(true, std::nullopt);
    host.simulateCovered(true);
    // Twenty polls of 500 ms make ten seconds of being covered. The poll sees the cover again and
    // again, but one anomaly is kept.
    for (int poll = 0; poll < 20; ++poll) {
        fake->clock().advance(500ms);
    }
    const std::vector<Anomaly> anomalies = store->state().anomalies;
    ASSERT_EQ(anomalies.size(), 1U);
    EXPECT_EQ(anomalies.front().kind, Anomaly::Kind::lockCovered);
    // Being covered is noted without costing the person an emergency pass.
    EXPECT_FALSE(anomalies.front().usedPass);
    EXPECT_TRUE(store->state().emergencyUses.empty());
}

TEST_F(LockControllerTest, AFixAwayEndsARealSessionButNotATest)
{
    configure([](Config& c) {
        c.vacationZone.enabled = true;
        c.vacationZone.latitude = 48.85;
        c.vacationZone.longitude = 2.35;
        c.vacationZone.label = QStringLiteral("Paris");
        c.vacationZone.changedAt = QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC);
    });
    // The fix is in place before both sessions, so the kind of session is what makes the
    // difference.
    location.lastFix = fixIn(40.7, -74.0, now());
    controller->lock(true, std::nullopt);
    controller->locationChanged();
    EXPECT_TRUE(controller->isLocked());
    controller->unlock(LockController::Outcome::none);

    controller->lock(false, std::nullopt);
    controller->locationChanged();
    EXPECT_FALSE(controller->isLocked());
    EXPECT_EQ(store->state().lastUnlockedDay, today);
    // Being away settles the day but is no unlock by the person: there is no time of unlocking and
    // no history record.
    EXPECT_FALSE(store->state().unlockedAt);
    EXPECT_TRUE(store->state().history.empty());
}

TEST_F(LockControllerTest, SignalsAreCheckedAgainstTheStoredKeyAndTheStepsAge)
{
    struct Case
    {
        const char* name;
        bool requireKey;
        QString storedKey;
        std::optional<QString> given;
        // How long the step has been up when the signal comes.
        std::chrono::milliseconds after;
        bool accepted;
    };

    // A required key with none stored refuses everything; comparing alone would let an empty key
    // match an empty setting. A step accepts a signal from five seconds on: 5000 ms passes and
    // 4900 ms does not.
    const Case cases[] = {
        {"right key", true, QStringLiteral("cle-1"), QStringLiteral("cle-1"), 5s, true},
        {"wrong key", true, QStringLiteral("cle-1"), QStringLiteral("cle-2"), 5s, false},
        {"missing key", true, QStringLiteral("cle-1"), std::nullopt, 5s, false},
        {"no stored key refuses a missing key", true, QString(), std::nullopt, 5s, false},
        {"no stored key refuses an empty key", true, QString(), QString(), 5s, false},
        {"key not required", false, QString(), std::nullopt, 5s, true},
        {"too early", false, QString(), std::nullopt, 4900ms, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        configure([&](Config& config) {
            config.steps = {Step::make(StepKind::signal, QStringLiteral("Signal"))};
            config.requireKeyForSignal = c.requireKey;
            config.apiKey = c.storedKey;
        });
        // Calls recorded for the row before would otherwise be counted again.
        steps.advances.clear();
        controller->lock(true, std::nullopt);
        fake->clock().advance(c.after);
        controller->handleSignal(c.given);
        EXPECT_EQ(steps.advances.size(), c.accepted ? 1U : 0U);
        // An accepted signal also leaves one entry among the session's answers.
        EXPECT_EQ(controller->entries().size(), c.accepted ? 1U : 0U);
        controller->unlock(LockController::Outcome::none);
    }
}

// Raising.

TEST_F(LockControllerTest, RaisingTwiceChangesNothing)
{
    controller->lock(false, std::nullopt);
    const std::vector<Step> first = controller->model().steps();
    // Asks for another kind of session with other steps, so any effect would show in the steps,
    // the test flag or the number of shows.
    controller->lock(true, timedRitual());
    EXPECT_EQ(controller->model().steps(), first);
    EXPECT_FALSE(controller->model().isTest());
    EXPECT_EQ(host.showCount(), 1);
}

TEST_F(LockControllerTest, EachKindIsRaisedWithItsOwnSettings)
{
    const Program timed = timedRitual();

    struct Case
    {
        const char* name;
        bool test;
        std::optional<Program> program;
        std::optional<QString> programName;
        bool previousMorning;
        bool draft;
        bool interrupted;
        int mediaStops;
    };

    // A test run stops no media, writes no draft and shows no previous morning. The previous
    // morning belongs to the morning alone, so a real timed ritual goes without it too.
    const Case cases[] = {
        {"morning", false, std::nullopt, std::nullopt, true, true, true, 1},
        {"timed", false, timed, timed.name, false, true, true, 1},
        {"test", true, std::nullopt, std::nullopt, false, false, false, 0},
        {"test of a block", true, earlyBlock(), QStringLiteral("Blocage de nuit"), false, false, false, 0},
    };
    // Without a memory of the day before, the morning row would have nothing to show.
    ASSERT_TRUE(store->saveMorningMemory(MorningMemory::make(QStringLiteral("2026-03-01"), {})));
    // Thirty seconds of idle time replace the 300 of the setup; with them the table expects real
    // sessions to be marked as interrupting and test runs not.
    fake->idle().setIdleSeconds(30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        media.stops = 0;
        // The outcome none keeps the draft, so the next row would otherwise find the one left
        // here.
        store->clearRitualDraft();
        controller->lock(c.test, c.program);
        const LockModel& model = controller->model();
        EXPECT_TRUE(host.isShown());
        EXPECT_TRUE(fake->displayAwake().isHeld());
        EXPECT_EQ(model.isTest(), c.test);
        EXPECT_EQ(model.programName(), c.programName);
        // A test run shows the program's name in the model but is not the current program.
        EXPECT_EQ(controller->currentProgram(), c.test ? std::nullopt : c.program);
        EXPECT_EQ(model.previousMorning().has_value(), c.previousMorning);
        // Nothing was typed yet: raising a real session writes the first draft by itself.
        EXPECT_EQ(draftOnDisk(), c.draft);
        EXPECT_EQ(model.interrupted(), c.interrupted);
        EXPECT_EQ(media.stops, c.mediaStops);
        EXPECT_EQ(model.dayKey(), today);
        // Holds for the test of a block as well, although a real block has no steps.
        EXPECT_FALSE(model.steps().empty());
        controller->unlock(LockController::Outcome::none);
        EXPECT_FALSE(host.isShown());
        EXPECT_FALSE(fake->displayAwake().isHeld());
        // A timer left running could act on a later session, so ending has to stop every one.
        EXPECT_EQ(fake->clock().activeTimerCount(), 0);
    }
}

TEST_F(LockControllerTest, TheMorningMayRequireFewerStepsAProgramRequiresAll)
{
    std::vector<Step> five;
    for (int i = 0; i < 5; ++i) {
        five.push_back(writing(QString::number(i)));
    }
    // Zero, a negative number and a number above the five steps all mean every step; 2 is taken as
    // it is.
    const std::pair<qint64, int> cases[] = {{0, 5}, {5, 5}, {9, 5}, {2, 2}, {-1, 5}};
    for (const auto& [setting, required] : cases) {
        SCOPED_TRACE(setting);
        // The copy gives the lambda a variable of its own, since C++17 does not allow a structured
        // binding to be captured directly.
        configure([&, setting = setting](Config& c) {
            c.steps = five;
            c.requiredSteps = setting;
        });
        controller->lock(true, std::nullopt);
        EXPECT_EQ(controller->model().required(), required);
        controller->unlock(LockController::Outcome::none);

        // The morning's setting still holds here, 2 in one of the rounds, and the program asks for
        // all five regardless.
        Program program = timedRitual();
        program.steps = five;
        controller->lock(false, program);
        EXPECT_EQ(controller->model().required(), 5);
        controller->unlock(LockController::Outcome::none);
    }
}

TEST_F(LockControllerTest, ASavedDraftOfTheSameRunIsOfferedAgain)
{
    Step list = Step::make(StepKind::checklist, QStringLiteral("Liste"));
    list.items = {QStringLiteral("a"), QStringLiteral("b")};
    const std::vector<Step> three = {writing(QStringLiteral("Un")), list, writing(QStringLiteral("Trois"))};
    configure([&](Config& c) { c.steps = three; });
    // The day and the run name have to fit the session about to be raised, or the draft would be
    // journaled and replaced.
    RitualDraft saved =
        RitualDraft::make(today, QStringLiteral("morning.") + today, three, 3, now().addSecs(-600));
    // Points at the checklist, the second step, with the first one done.
    saved.index = 1;
    saved.completed = 1;
    saved.doneIDs = {three[0].id};
    saved.text = QStringLiteral("en cours");
    saved.lines = {QStringLiteral("ligne")};
    // The checklist has two items, so the positions 0 and 1 survive and 5 is dropped on resuming.
    saved.checked = {0, 1, 5};
    saved.entries = {RitualResult::Entry{QStringLiteral("Un"), StepKind::write, QStringLiteral("fait"), {}}};
    ASSERT_TRUE(store->saveRitualDraft(saved));

    controller->lock(false, std::nullopt);
    const LockModel& model = controller->model();
    EXPECT_TRUE(model.resumeChoice());
    EXPECT_EQ(model.resumeNotice(),
              QStringLiteral(
                  "Réponses reprises sur cet ordinateur. Les minuteurs et actions externes recommencent."));
    EXPECT_EQ(model.index(), 1);
    EXPECT_EQ(model.completed(), 1);
    EXPECT_EQ(model.text(), saved.text);
    EXPECT_EQ(model.lines(), saved.lines);
    EXPECT_EQ(model.checked(), (std::set<qint64>{0, 1}));
    EXPECT_EQ(controller->entries(), saved.entries);
    // Keeping the session's identity makes later saves continue the same draft.
    EXPECT_EQ(controller->draft()->session, saved.session);
    // Restoring the answers starts no step by itself.
    EXPECT_EQ(steps.started, 0);
}

TEST_F(LockControllerTest, ADraftThatCannotResumeIsJournaledAndReplaced)
{
    const std::vector<Step> one = store->config().steps;

    struct Case
    {
        const char* name;
        QString day;
        qint64 completed;
        // Compared with the start of the draft to tell whether the draft's session was the one
        // that ended.
        std::optional<QDateTime> unlockedAt;
        bool offered;
        /// A complete draft has no unfinished writing to keep.
        bool textJournaled;
    };

    const QDateTime started = now().addSecs(-600);
    // Both complete drafts are of today. An unlock 60 seconds after the draft began ended that
    // session, so nothing is left to resume. An unlock 60 seconds before it belongs to an earlier
    // session, so the draft is still offered.
    const Case cases[] = {
        {"another day", QStringLiteral("2026-03-01"), 0, std::nullopt, false, true},
        {"complete and its session ended", today, 1, started.addSecs(60), false, false},
        {"complete and its session never ended", today, 1, started.addSecs(-60), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        progress([&](AppState& s) { s.unlockedAt = c.unlockedAt; });
        RitualDraft saved = RitualDraft::make(c.day, QStringLiteral("morning.") + c.day, one, 1, started);
        saved.completed = c.completed;
        saved.index = c.completed;
        saved.doneIDs = c.completed ? std::set<QUuid>{one[0].id} : std::set<QUuid>{};
        // The journal grows over the rows, so each text carries the row's name and cannot be found
        // by mistake.
        saved.text = QStringLiteral("écrit %1").arg(QLatin1String(c.name));
        ASSERT_TRUE(store->saveRitualDraft(saved));

        controller->lock(false, std::nullopt);
        EXPECT_EQ(controller->model().resumeChoice(), c.offered);
        EXPECT_EQ(journal().contains(saved.text), c.textJournaled);
        // The same session identity means the draft was taken up again, a different one that a new
        // draft replaced it.
        EXPECT_EQ(store->loadRitualDraft()->session == saved.session, c.offered);
        controller->unlock(LockController::Outcome::none);
    }
}

TEST_F(LockControllerTest, AFailedArchiveHoldsBackTheNewDraftUntilItSucceeds)
{
    RitualDraft old = RitualDraft::make(QStringLiteral("2026-03-01"),
                                        QStringLiteral("morning.2026-03-01"),
                                        store->config().steps,
                                        1,
                                        now().addDays(-1));
    old.text = QStringLiteral("hier");
    ASSERT_TRUE(store->saveRitualDraft(old));
    // Set before the raise, so that moving yesterday's draft to the journal is what fails.
    blockWrites();
    controller->lock(false, std::nullopt);
    EXPECT_TRUE(controller->model().checkpointFailed());
    // An edit tries again, but as long as the old draft is not archived the new one may not take
    // its place on disk.
    controller->model().setText(QStringLiteral("aujourd’hui"));
    store->waitForCheckpoints();
    EXPECT_TRUE(controller->model().checkpointFailed());
    unblockWrites();
    // Yesterday's writing is still there, so nothing was lost while the writes failed.
    EXPECT_EQ(store->loadRitualDraft()->session, old.session);

    // The next edit first archives the old draft and then saves the new text, so one change
    // repairs both.
    controller->model().setText(QStringLiteral("aujourd’hui encore"));
    store->waitForCheckpoints();
    EXPECT_FALSE(controller->model().checkpointFailed());
    EXPECT_TRUE(journal().contains(QStringLiteral("hier")));
    EXPECT_EQ(store->loadRitualDraft()->text, QStringLiteral("aujourd’hui encore"));
}

// Saving progress.

TEST_F(LockControllerTest, EveryChangeOfTextLinesOrMarksIsSavedAtOnce)
{
    controller->lock(false, std::nullopt);
    LockModel& model = controller->model();
    // The raise has saved a draft already; each later save is expected to carry a new revision.
    const QUuid revision = store->loadRitualDraft()->revision;
    model.setText(QStringLiteral("bonjour"));
    EXPECT_EQ(store->loadRitualDraft()->text, QStringLiteral("bonjour"));
    EXPECT_NE(store->loadRitualDraft()->revision, revision);
    model.setLines({QStringLiteral("un")});
    EXPECT_EQ(store->loadRitualDraft()->lines, QStringList{QStringLiteral("un")});
    model.setChecked({2});
    EXPECT_EQ(store->loadRitualDraft()->checked, (std::set<qint64>{2}));
    EXPECT_FALSE(journal().contains(QStringLiteral("bonjour")));  // unfinished writing stays out
}

TEST_F(LockControllerTest, TypingNeverWaitsForTheDisk)
{
    // Closed before the raise, so that the very first write is the one held back.
    gate.close();
    controller->lock(false, std::nullopt);
    // The raise's own checkpoint is held at the gate: the disk does not answer.
    ASSERT_TRUE(QTest::qWaitFor([this] { return gate.reached() == 1; }));
    LockModel& model = controller->model();
    QString typed;
    // Seven keys make seven drafts while the first write is stuck; each call has to return without
    // waiting for it.
    for (const QChar key : QStringLiteral("bonjour")) {
        typed += key;
        model.setText(typed);
    }
    EXPECT_FALSE(QFile::exists(file(otherDirectory(), Store::ritualDraftFile)));

    gate.open();
    store->waitForCheckpoints();
    EXPECT_EQ(store->loadRitualDraft()->text, typed);
    EXPECT_FALSE(model.checkpointFailed());
    // The drafts typed while the disk was held were replaced by the newest one, never written.
    EXPECT_EQ(gate.reached(), 2);
}

TEST_F(LockControllerTest, TestRunsAndNightBlocksWriteNoDraft)
{
    controller->lock(true, std::nullopt);
    controller->model().setText(QStringLiteral("essai"));
    EXPECT_FALSE(draftOnDisk());
    controller->unlock(LockController::Outcome::none);

    // The end is passed in by the caller, here one hour ahead, and is not worked out from the
    // block's own hours.
    controller->lockBlock(earlyBlock(), now().addSecs(3600));
    controller->model().setText(QStringLiteral("nuit"));
    EXPECT_FALSE(draftOnDisk());
}

// Ending.

TEST_F(LockControllerTest, MorningOutcomesAreRecordedAsTheyEnd)
{
    struct Case
    {
        const char* name;
        LockController::Outcome outcome;
        bool unlockedAtSet;
        bool completedDay;
        std::optional<bool> historyEmergency;
        bool unfinishedInJournal;
        bool draftKept;
        int published;
    };

    using O = LockController::Outcome;
    // Completed marks everything and needs no journal entry for its text. Emergency leaves a
    // history record without a completed day or a time of unlocking. Away settles the day alone.
    // None changes nothing and keeps the draft for the next raise.
    const Case cases[] = {
        {"completed", O::completed, true, true, false, false, false, 1},
        {"emergency", O::emergency, false, false, true, true, false, 1},
        {"away", O::away, false, false, std::nullopt, true, false, 0},
        {"none", O::none, false, false, std::nullopt, false, true, 0},
    };
    configure([](Config& c) { c.partnerEnabled = true; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // State, draft and memory are emptied so that each row shows the effect of one outcome.
        progress([](AppState& s) { s = AppState(); });
        store->clearRitualDraft();
        store->clearMorningMemory();
        outlets.published.clear();
        controller->lock(false, std::nullopt);
        // Gives the session something to remember; only a completed morning may turn it into the
        // memory of the day.
        controller->memoryEntries().push_back(
            MorningMemory::Entry::make(QUuid::createUuid(), StepKind::write, QStringLiteral("mémoire"), {}));
        const QString text = QStringLiteral("inachevé %1").arg(QLatin1String(c.name));
        controller->model().setText(text);
        // Sets the end a minute apart from the start, so a history record with the wrong one of
        // the two would be noticed.
        fake->clock().advance(60s);
        controller->unlock(c.outcome);

        const AppState state = store->state();
        EXPECT_FALSE(controller->isLocked());
        EXPECT_EQ(state.lastUnlockedDay, c.outcome == O::none ? QString() : today);
        EXPECT_EQ(state.unlockedAt.has_value(), c.unlockedAtSet);
        EXPECT_EQ(state.completedDays.contains(today), c.completedDay);
        ASSERT_EQ(state.history.size(), c.historyEmergency ? 1U : 0U);
        if (c.historyEmergency) {
            EXPECT_EQ(state.history[0].emergency, *c.historyEmergency);
            EXPECT_EQ(state.history[0].unlockedAt, now());
        }
        EXPECT_EQ(journal().contains(text), c.unfinishedInJournal);
        EXPECT_EQ(draftOnDisk(), c.draftKept);
        EXPECT_EQ(static_cast<int>(outlets.published.size()), c.published);
        EXPECT_EQ(store->morningMemory().has_value() && store->morningMemory()->day == today,
                  c.outcome == O::completed);
    }
    // Two of the four outcomes publish a result, but the partner hears of one.
    EXPECT_EQ(outlets.partnerMessages.size(), 1U);
}

TEST_F(LockControllerTest, ProgramOutcomesMarkTheirRun)
{
    const Program timed = timedRitual();
    controller->lock(false, timed);
    // The day is credited to the steps marked as done, so the step has to be marked before the
    // unlock.
    controller->model().setDoneIDs({timed.steps[0].id});
    controller->unlock(LockController::Outcome::completed);
    EXPECT_TRUE(store->state().programsDone.contains(timed.doneKey(today)));
    EXPECT_EQ(store->state().daysOf(timed.steps[0].id), QStringList{today});
    EXPECT_TRUE(store->state().programPasses.isEmpty());
    // A program keeps its own done mark and does not settle the morning.
    EXPECT_TRUE(store->state().lastUnlockedDay.isEmpty());
    EXPECT_FALSE(controller->currentProgram());
    EXPECT_FALSE(draftOnDisk());

    const Program block = earlyBlock();
    // It is now 07:40 in Paris, still within the block's 06:30 to 08:00.
    fake->clock().advance(40min);
    controller->lockBlock(block, now().addSecs(1800));
    controller->unlock(LockController::Outcome::emergency);
    // Leaving a block by emergency is kept as a pass for that block and that day.
    EXPECT_TRUE(store->state().programPasses.contains(block.doneKey(today)));
}

TEST_F(LockControllerTest, HistoryKeepsTheLatestFourHundredDays)
{
    // With 399 records the new one makes 400 and the oldest stays. With 400 it would make 401, so
    // the oldest is dropped.
    for (const auto& [before, after] : {std::pair{399, 400}, std::pair{400, 400}}) {
        progress([&, before = before](AppState& s) {
            s = AppState();
            s.history.assign(before, DayRecord{QStringLiteral("2025-01-01"), now(), now(), false});
            // Gives the oldest record a date of its own, so its removal can be seen.
            s.history.front().day = QStringLiteral("2024-12-31");
        });
        controller->lock(false, std::nullopt);
        controller->unlock(LockController::Outcome::completed);
        const std::vector<DayRecord>& history = store->state().history;
        EXPECT_EQ(static_cast<int>(history.size()), after);
        EXPECT_EQ(history.front().day == QStringLiteral("2024-12-31"), before < 400);
        EXPECT_EQ(history.back().day, today);
    }
}

TEST_F(LockControllerTest, ACompletedRitualCelebratesThenEnds)
{
    for (const bool test : {true, false}) {
        SCOPED_TRACE(test);
        progress([](AppState& s) { s = AppState(); });
        controller->lock(test, std::nullopt);
        controller->celebrateThenUnlock();
        EXPECT_TRUE(controller->model().celebrating());
        // A test run does not count as a day, so its streak stays at zero; the real morning starts
        // one.
        EXPECT_EQ(controller->model().streakAfter(), test ? 0 : 1);
        // The celebration lasts 1800 ms: at 1700 the session is still up, and 100 more end it.
        fake->clock().advance(1700ms);
        EXPECT_TRUE(controller->isLocked());
        fake->clock().advance(100ms);
        EXPECT_FALSE(controller->isLocked());
        EXPECT_EQ(store->state().completedDays.contains(today), !test);
    }
    // One sound for each celebration, the test run included.
    EXPECT_EQ(fake->sound().playCount(), 2);
}

TEST_F(LockControllerTest, ACelebrationNeverEndsALaterSession)
{
    controller->lock(false, std::nullopt);
    controller->celebrateThenUnlock();
    // Ends the session while the celebration's timer is still pending.
    controller->unlock(LockController::Outcome::emergency);
    controller->lock(true, std::nullopt);
    // Longer than the 1800 ms of a celebration, so a timer left over from the first session would
    // have ended this one by now.
    fake->clock().advance(2s);
    EXPECT_TRUE(controller->isLocked());
}

// The poll.

TEST_F(LockControllerTest, ThePollReRaisesTheWindowsAndRebuildsThemForANewLook)
{
    controller->lock(false, std::nullopt);
    const int raised = host.raiseCount();
    fake->clock().advance(1s);
    // Two polls fit in one second and each raises the windows once.
    EXPECT_EQ(host.raiseCount(), raised + 2);
    EXPECT_EQ(host.showCount(), 1);

    configure([](Config& c) { c.lockLook = LockLook::withBackground(QStringLiteral("light")); });
    // Takes up the changed setting; the windows themselves are rebuilt by the next poll.
    controller->applyLook(std::nullopt);
    fake->clock().advance(500ms);
    EXPECT_EQ(host.showCount(), 2);
    EXPECT_EQ(controller->model().scheme(), LockModel::ColorScheme::light);

    outside.isRunning = true;
    fake->clock().advance(1s);
    // The poll that rebuilt the windows did not raise them as well, and the two polls since then
    // were held back by the outside step, so the count is unchanged.
    EXPECT_EQ(host.raiseCount(), raised + 2);
}

TEST_F(LockControllerTest, ANightBlockEndsAtItsHour)
{
    controller->lockBlock(earlyBlock(), now().addSecs(2));
    // Three polls have passed and the end is half a second away; the fourth poll falls on it and
    // ends the block.
    fake->clock().advance(1500ms);
    EXPECT_TRUE(controller->isLocked());
    fake->clock().advance(500ms);
    EXPECT_FALSE(controller->isLocked());
    // A block that runs out was not completed by anyone and gets no done mark.
    EXPECT_TRUE(store->state().programsDone.isEmpty());
}

TEST_F(LockControllerTest, ATestRunLeftAloneEndsUnlessATimerRuns)
{
    // One second short of the 600 after which a test run counts as abandoned.
    fake->idle().setIdleSeconds(599);
    controller->lock(true, std::nullopt);
    fake->clock().advance(1s);
    EXPECT_TRUE(controller->isLocked());

    fake->idle().setIdleSeconds(600);
    // A running timer explains why nobody touches the keyboard, so the test run stays up although
    // the limit is reached.
    controller->model().setTimerEnd(now().addSecs(60));
    fake->clock().advance(1s);
    EXPECT_TRUE(controller->isLocked());

    // A timer that ends at this very moment no longer counts as running, and the next poll closes
    // the test run.
    controller->model().setTimerEnd(now());
    fake->clock().advance(500ms);
    EXPECT_FALSE(controller->isLocked());
    EXPECT_TRUE(store->state().history.empty());

    controller->lock(false, std::nullopt);
    fake->clock().advance(1s);
    EXPECT_TRUE(controller->isLocked());  // only a test run is abandoned
}

TEST_F(LockControllerTest, AnAutoStartStepStartsUnlessItWasLeftMeanwhile)
{
    Step timer = Step::make(StepKind::timer, QStringLiteral("Respirer"));
    timer.autoStart = true;
    configure([&](Config& c) { c.steps = {timer, writing(QStringLiteral("Ensuite"))}; });
    controller->lock(true, std::nullopt);
    // The start comes after a short delay and not with the raise, which leaves time for the step
    // to be changed.
    fake->clock().advance(800ms);
    EXPECT_EQ(steps.started, 1);
    controller->unlock(LockController::Outcome::none);

    controller->lock(true, std::nullopt);
    // Moves to the second step within the delay; the pending start belonged to the first, so the
    // count stays at one.
    controller->model().setIndex(1);
    fake->clock().advance(800ms);
    EXPECT_EQ(steps.started, 1);
    controller->unlock(LockController::Outcome::none);

    Step write = writing(QStringLiteral("Écrire"));
    // The setting has no effect on a writing step, so the count still stays at one.
    write.autoStart = true;
    configure([&](Config& c) { c.steps = {write}; });
    controller->lock(true, std::nullopt);
    fake->clock().advance(800ms);
    EXPECT_EQ(steps.started, 1);
}

TEST_F(LockControllerTest, ChecklistKeysMoveTheFocusAndTickItems)
{
    Step list = Step::make(StepKind::checklist, QStringLiteral("Liste"));
    list.items = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    configure([&](Config& c) { c.steps = {list}; });
    controller->lock(true, std::nullopt);
    LockModel& model = controller->model();
    // Digits act on items only with both modifiers held; either one alone lets the key pass.
    const auto ctrlAlt = Qt::ControlModifier | Qt::AltModifier;

    struct Case
    {
        const char* name;
        LockKey key;
        // False means the key was left for others to handle, and neither the focus nor the marks
        // may have changed.
        bool consumed;
        int focus;
        std::set<qint64> checked;
    };

    // The rows run on one session, each starting where the last ended: from item 0, down gives 1,
    // up gives 0, and up again wraps to 2. The typed text outranks the key, so key 3 with the text
    // “1” ticks the first item; with “#”, which is no digit, the key decides and ticks the third.
    // Zero and 4 name no item of a list of three.
    const Case cases[] = {
        {"down", {Qt::Key_Down, {}, {}, false}, true, 1, {}},
        {"space ticks the focus", {Qt::Key_Space, {}, QStringLiteral(" "), false}, true, 1, {1}},
        {"up wraps", {Qt::Key_Up, {}, {}, false}, true, 0, {1}},
        {"up wraps again", {Qt::Key_Up, {}, {}, false}, true, 2, {1}},
        {"repeat consumed, moves nothing", {Qt::Key_3, ctrlAlt, QStringLiteral("1"), true}, true, 2, {1}},
        {"digit by text", {Qt::Key_3, ctrlAlt, QStringLiteral("1"), false}, true, 0, {0, 1}},
        {"digit by key", {Qt::Key_3, ctrlAlt, QStringLiteral("#"), false}, true, 2, {0, 1, 2}},
        {"zero passes", {Qt::Key_0, ctrlAlt, QStringLiteral("0"), false}, false, 2, {0, 1, 2}},
        {"beyond the items", {Qt::Key_4, ctrlAlt, QStringLiteral("4"), false}, false, 2, {0, 1, 2}},
        {"command alone passes",
         {Qt::Key_1, Qt::ControlModifier, QStringLiteral("1"), false},
         false,
         2,
         {0, 1, 2}},
        {"option passes", {Qt::Key_Space, Qt::AltModifier, QStringLiteral(" "), false}, false, 2, {0, 1, 2}},
        {"space unticks", {Qt::Key_Space, {}, QStringLiteral(" "), false}, true, 2, {0, 1}},
        {"letters pass", {Qt::Key_A, {}, QStringLiteral("a"), false}, false, 2, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(controller->checklistKey(c.key), c.consumed);
        EXPECT_EQ(model.checklistFocusIndex(), c.focus);
        EXPECT_EQ(model.checked(), c.checked);
    }
    // Return hands the list in; the submit itself is the step runner's work.
    EXPECT_TRUE(controller->checklistKey({Qt::Key_Return, {}, {}, false}));
    EXPECT_EQ(steps.submits, 1);
    // While the emergency panel is shown, the keys belong to it, so even the space bar passes
    // through.
    model.setShowEmergency(true);
    EXPECT_FALSE(controller->checklistKey({Qt::Key_Space, {}, QStringLiteral(" "), false}));
}

// The day and the passes.

// Today's morning done at 11:41; the morning then moved to 11:46 the same day: the new time today neither
// locks nor rewrites the day unlocked, and the next lock is tomorrow's at 11:46, once.
TEST_F(LockControllerTest, AMorningDoneThenMovedLaterTheSameDayLocksNextAtTomorrowsNewTime)
{
    // Local times, because the reset hour is compared with the clock in Paris and not with UTC.
    const auto at = [](int day, int hour, int minute, int second) {
        return QDateTime(QDate(2026, 3, day), QTime(hour, minute, second), QTimeZone("Europe/Paris"));
    };
    configure([](Config& c) {
        c.resetHour = 7;
        c.lockAtExactTime = true;
    });
    fake->clock().setNow(at(2, 11, 41, 0));
    // Records the morning as done directly, without a session, so this day does not appear among
    // the completed days checked below.
    progress([this](AppState& s) { s.lastUnlockedDay = today; });

    configure([](Config& c) {
        c.resetHour = 11;
        c.resetMinute = 46;
    });
    // Tries the new time from both sides today, the evening, and the last second before it
    // tomorrow.
    for (const QDateTime& moment :
         {at(2, 11, 44, 0), at(2, 11, 45, 59), at(2, 11, 46, 0), at(2, 18, 0, 0), at(3, 11, 45, 59)}) {
        fake->clock().setNow(moment);
        controller->checkAndLock();
        EXPECT_FALSE(controller->isLocked()) << moment.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(store->state().lastUnlockedDay, today);
    }

    fake->clock().setNow(at(3, 11, 46, 0));
    controller->checkAndLock();
    ASSERT_TRUE(controller->isLocked());
    EXPECT_EQ(controller->todayKey(), QStringLiteral("2026-03-03"));
    controller->unlock(LockController::Outcome::completed);
    // Holds the second day alone: moving the time did not complete the first one again.
    EXPECT_EQ(store->state().completedDays, QStringList{QStringLiteral("2026-03-03")});

    // One minute later the morning is done under its new day, so no second lock follows.
    fake->clock().setNow(at(3, 11, 47, 0));
    controller->checkAndLock();
    EXPECT_FALSE(controller->isLocked());
}

TEST_F(LockControllerTest, TheDayFollowsARunningCommitmentsResetTime)
{
    configure([](Config& c) { c.resetHour = 5; });
    EXPECT_EQ(controller->todayKey(), today);  // 07:00 in Paris
    // At 07:00 in Paris the configured reset at 05:00 has passed, but the commitment's at 08:00
    // has not, so the day is still 1 March while the commitment runs.
    Engagement engagement;
    engagement.since = now().addDays(-1);
    engagement.until = now().addSecs(3600);
    engagement.resetHour = 8;
    commit(engagement);
    EXPECT_EQ(controller->todayKey(), QStringLiteral("2026-03-01"));
    // It is 09:00 in Paris and the commitment ended an hour ago; the time is past both reset
    // hours, so the day is 2 March by either of them.
    fake->clock().advance(2h);
    EXPECT_EQ(controller->todayKey(), today);
}

}  // namespace
