/*
 * Drives the ritual's steps one at a time and checks what makes each kind advance, stay or give
 * way to another. A test raises a lock with a list of steps, fills the model as the screen would,
 * submits through the actions and reads the index, message and count back from the model. Accepted
 * answers are also followed into the journal pieces, entries, memory and stored days. Timers run
 * on the fake clock, so each wait is exact. Tests that raise several locks close each one with an
 * unlock before the next.
 */
#include "app/lock/StepRunner.h"

#include "app/SessionFixture.h"

using namespace std::chrono_literals;
using namespace Qt::Literals::StringLiterals;

namespace {

/// `count` words, separated by spaces and, every fifth, by a line break.
QString words(int count)
{
    QString text;
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            // The break comes before the words at index 5, 10 and so on: words(6) is five words on
            // one line and a sixth on the next.
            text += (i % 5 == 0) ? QLatin1Char('\n') : QLatin1Char(' ');
        }
        text += QStringLiteral("mot");
    }
    return text;
}

class StepRunnerTest : public SessionFixture
{};

TEST_F(StepRunnerTest, AnswersAreAcceptedOrRefusedWithWhatIsMissing)
{
    const QStringList three = {QStringLiteral("un"), QStringLiteral("deux"), QStringLiteral("trois")};
    // Five items but four boxes: the blank last one does not count, so checking 0 to 3 completes
    // the list. The padded third item still counts.
    const QStringList four = {QStringLiteral("a"),
                              QStringLiteral("b"),
                              QStringLiteral("  c  "),
                              QStringLiteral("d"),
                              QStringLiteral(" ")};

    struct Case
    {
        const char* name;
        Step step;
        std::function<void(LockModel&)> answer;
        /// Nothing: the answer is taken and the ritual moves on.
        std::optional<QString> message;
    };

    const Case cases[] = {
        {"29 of 30 words",
         writing(QStringLiteral("Intention"), 30),
         [](LockModel& m) { m.setText(words(29)); },
         QStringLiteral("Encore 1 mot.")},
        {"27 of 30 words",
         writing(QStringLiteral("Intention"), 30),
         [](LockModel& m) { m.setText(words(27)); },
         QStringLiteral("Encore 3 mots.")},
        {"30 words across line breaks",
         writing(QStringLiteral("Intention"), 30),
         [](LockModel& m) { m.setText(words(30)); },
         std::nullopt},
        {"a line of one character after trimming",
         list(StepKind::bullets, QStringLiteral("Priorités"), three),
         [](LockModel& m) {
             // The middle line trims to a single character and counts as unwritten, so one of
             // three is missing. Two characters are enough, as the "aa" case further down shows.
             m.setLines({QStringLiteral("appeler"), QStringLiteral("  x \n"), QStringLiteral("écrire")});
         },
         QStringLiteral("Encore 1 ligne à écrire.")},
        {"no line written",
         list(StepKind::bullets, QStringLiteral("Priorités"), three),
         [](LockModel&) {},
         QStringLiteral("Encore 3 lignes à écrire.")},
        {"every line written, one more ignored",
         list(StepKind::bullets, QStringLiteral("Priorités"), three),
         [](LockModel& m) {
             // The step has three places, so the fourth line is left out of the count and its
             // single character is not held against the answer.
             m.setLines(
                 {QStringLiteral("aa"), QStringLiteral("bb"), QStringLiteral("cc"), QStringLiteral("z")});
         },
         std::nullopt},
        {"three of four boxes",
         list(StepKind::checklist, QStringLiteral("Matin"), four),
         [](LockModel& m) {
             m.setChecked({0, 1, 3});
         },
         QStringLiteral("Encore 1 case à cocher.")},
        {"two of four boxes",
         list(StepKind::checklist, QStringLiteral("Matin"), four),
         [](LockModel& m) {
             // Two of the four boxes are ticked, which leaves two and calls for the plural
             // wording.
             m.setChecked({0, 2});
         },
         QStringLiteral("Encore 2 cases à cocher.")},
        {"every box",
         list(StepKind::checklist, QStringLiteral("Matin"), four),
         [](LockModel& m) {
             m.setChecked({0, 1, 2, 3});
         },
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The second step gives an accepted answer somewhere to go: the index moves to 1 and the
        // ritual does not end there.
        raise({c.step, writing(QStringLiteral("Après"), 1)});
        c.answer(model());
        // Taken before submitting, to show that a refusal leaves the typed text alone. For the
        // list kinds it is simply empty.
        const QString typed = model().text();
        // The submission has to match the kind of the current step; one meant for another kind is
        // ignored, and the case would then fail for the wrong reason.
        switch (c.step.kind) {
        case StepKind::write:
            actions->submitWriting();
            break;
        case StepKind::bullets:
            actions->submitBullets();
            break;
        default:
            actions->submitChecklist();
            break;
        }
        if (c.message) {
            EXPECT_EQ(model().message(), c.message);
            EXPECT_EQ(model().index(), 0);
            EXPECT_EQ(model().text(), typed);
            // A refused answer must leave no entry behind, or the corrected one would appear next
            // to it.
            EXPECT_TRUE(controller->entries().empty());
        } else {
            EXPECT_EQ(model().message(), std::nullopt);
            EXPECT_EQ(model().index(), 1);
            EXPECT_EQ(model().completed(), 1);
            EXPECT_TRUE(model().doneIDs().contains(c.step.id));
            // The next step is a writing too, so leftover text would show up as its answer.
            EXPECT_TRUE(model().text().isEmpty());
        }
        // Closes the session without a result, so the next case raises its lock from the start.
        controller->unlock(LockController::Outcome::none);
    }
}

TEST_F(StepRunnerTest, AnAnswerForAnotherKindOrDuringTheResumeOfferDoesNothing)
{
    raise({writing(QStringLiteral("Un"), 1), writing(QStringLiteral("Deux"), 1)});
    // One word is enough for this step, so when the index stays at 0 the cause is the mismatched
    // kind, and further down the resume offer.
    model().setText(QStringLiteral("bonjour"));
    actions->submitBullets();
    actions->submitChecklist();
    EXPECT_EQ(model().index(), 0);
    model().setResumeChoice(true);
    actions->submitWriting();
    EXPECT_EQ(model().index(), 0);
}

TEST_F(StepRunnerTest, EachKindLeavesWhatItShould)
{
    const Step write = writing(QStringLiteral("Intention"), 2);
    const Step bullets = list(StepKind::bullets, QStringLiteral("Priorités"), {u"a"_s, u"b"_s});
    // The blank item is dropped before boxes are numbered, so the boxes are 0 for "eau" and 1 for
    // "air". Numbering the raw list would make box 1 the blank one and leave "air" unticked.
    const Step checklist = list(StepKind::checklist, QStringLiteral("Matin"), {u" eau "_s, u""_s, u"air"_s});
    const Step wait = timer(QStringLiteral("Souffle"), 1);
    raise({write, bullets, checklist, wait});

    // The double space must survive: a writing is kept as typed, while lines and items are
    // trimmed.
    model().setText(QStringLiteral("Bien  dormir"));
    actions->submitWriting();
    model().setLines({QStringLiteral(" courir "), QStringLiteral("lire")});
    actions->submitBullets();
    model().setChecked({0, 1});
    actions->submitChecklist();
    actions->startCurrent();
    fake->clock().advance(60s);

    // Each piece carries the position of its step. The timer, at position 3, leaves no piece.
    const std::vector<DraftJournalPiece> pieces = {
        {0, QStringLiteral("Intention"), QStringLiteral("Bien  dormir")},
        {1, QStringLiteral("Priorités"), QStringLiteral("- courir\n- lire")},
        {2, QStringLiteral("Matin"), QStringLiteral("- [x] eau\n- [x] air")},
    };
    EXPECT_EQ(controller->journalPieces(), pieces);
    const std::vector<RitualResult::Entry> entries = {
        {QStringLiteral("Intention"), StepKind::write, QStringLiteral("Bien  dormir"), std::nullopt},
        {QStringLiteral("Priorités"), StepKind::bullets, std::nullopt, QStringList{u"courir"_s, u"lire"_s}},
        {QStringLiteral("Matin"), StepKind::checklist, std::nullopt, QStringList{u"eau"_s, u"air"_s}},
    };
    EXPECT_EQ(controller->entries(), entries);
    // The memory refers to steps by id and leaves the checklist out, unlike the entries above.
    const std::vector<MorningMemory::Entry> memory = {
        {write.id, StepKind::write, QStringLiteral("Bien  dormir"), {}},
        {bullets.id, StepKind::bullets, std::nullopt, {u"courir"_s, u"lire"_s}},
    };
    EXPECT_EQ(controller->memoryEntries(), memory);
    EXPECT_EQ(model().completed(), 4);
    EXPECT_TRUE(model().celebrating());
    // Every step that was done gets the day stored under its id, including the timer that left no
    // text.
    for (const Step& s : {write, bullets, checklist, wait}) {
        EXPECT_EQ(store->state().daysOf(s.id), QStringList{today});
    }
}

TEST_F(StepRunnerTest, ATestRunKeepsNoJournalNorDaysAndPassesTheTrial)
{
    const Step write = writing(QStringLiteral("Intention"), 1);
    const Step bullets = list(StepKind::bullets, QStringLiteral("Priorités"), {u"a"_s});
    // With LifeOS enabled, an empty pending list later can be put down to the test run and not to
    // the setting.
    configure([](Config& c) { c.lifeOSEnabled = true; });
    // The last argument makes this a test run.
    raise({write, bullets}, 0, true);

    model().setText(QStringLiteral("essai"));
    actions->submitWriting();
    model().setLines({QStringLiteral("tâche")});
    actions->submitBullets();

    // Answers are still gathered in the session, as the entries and memory show, but the journal,
    // the days and LifeOS get nothing. The passed trial is the one thing stored at this point.
    EXPECT_TRUE(controller->journalPieces().empty());
    EXPECT_EQ(controller->entries().size(), 2U);
    EXPECT_EQ(controller->memoryEntries().size(), 2U);
    EXPECT_TRUE(store->state().daysOf(write.id).isEmpty());
    EXPECT_TRUE(store->state().lifeOSPending.empty());
    EXPECT_EQ(outlets.lifeOSFlushes, 0);
    EXPECT_TRUE(store->state().trialPassed);

    finishCelebration();
    EXPECT_FALSE(controller->isLocked());
    // Closing a test run must not add to the history either.
    EXPECT_TRUE(store->state().history.empty());
}

TEST_F(StepRunnerTest, AMorningListGoesToLifeOSAtOnce)
{
    configure([](Config& c) { c.lifeOSEnabled = true; });
    // The writing that follows keeps the ritual open, which proves the list is sent when its step
    // is submitted and not when the ritual ends.
    raise({list(StepKind::bullets, QStringLiteral("Priorités"), {u"a"_s, u"b"_s}),
           writing(QStringLiteral("Fin"), 1)});
    model().setLines({QStringLiteral("appeler Léa"), QStringLiteral("finir le rapport")});
    actions->submitBullets();
    EXPECT_FALSE(store->state().lifeOSPending.empty());
    // Both lines go out in a single flush.
    EXPECT_EQ(outlets.lifeOSFlushes, 1);
}

TEST_F(StepRunnerTest, ATimerIsClampedToOneHourAndNeverRestarted)
{
    struct Case
    {
        qint64 minutes;
        qint64 seconds;
    };

    // Zero minutes is raised to one, giving 60 seconds, and 90 minutes is cut to one hour, giving
    // 3600.
    for (const Case c : {Case{0, 60}, Case{1, 60}, Case{90, 3600}}) {
        SCOPED_TRACE(c.minutes);
        raise({timer(QStringLiteral("Souffle"), c.minutes), writing(QStringLiteral("Après"), 1)});
        actions->startCurrent();
        // The clock has not moved since the start, so this is the exact end the model should hold.
        const QDateTime end = now().addSecs(c.seconds);
        EXPECT_EQ(model().timerEnd(), end);

        // One second before the end, a second start must leave the end in place. Had it restarted
        // the one-minute timer, the end would have moved 59 seconds later.
        fake->clock().advance(std::chrono::seconds(c.seconds - 1));
        actions->startCurrent();
        EXPECT_EQ(model().timerEnd(), end);
        EXPECT_EQ(model().index(), 0);

        // The last second completes the step, and the end is cleared so the next step does not
        // inherit it.
        fake->clock().advance(1s);
        EXPECT_EQ(model().index(), 1);
        EXPECT_EQ(model().completed(), 1);
        EXPECT_EQ(model().timerEnd(), std::nullopt);
        controller->unlock(LockController::Outcome::none);
    }
}

TEST_F(StepRunnerTest, ATimerFiringEarlyWaitsHalfASecondMore)
{
    const Step wait = timer(QStringLiteral("Souffle"), 1);
    raise({wait, writing(QStringLiteral("Après"), 1)});
    actions->startCurrent();
    fake->clock().setNow(now().addMSecs(59700));  // the wall clock ran ahead of the timer

    // The timer is fired by hand at 59.7 of its 60 seconds. The step then waits a fixed 500 ms and
    // not the missing 300: after 400 ms the clock reads 60.1 seconds and the step is still
    // current.
    runner->finishTimer(wait.id);
    EXPECT_EQ(model().index(), 0);
    fake->clock().advance(400ms);
    EXPECT_EQ(model().index(), 0);
    fake->clock().advance(100ms);
    EXPECT_EQ(model().index(), 1);

    // A firing for a step that is no longer current changes nothing.
    runner->finishTimer(wait.id);
    EXPECT_EQ(model().index(), 1);
}

TEST_F(StepRunnerTest, SkippingNeedsRoomLeftAndNothingInTheWay)
{
    struct Case
    {
        const char* name;
        // Runs after the lock is raised, because it changes the model of that session.
        std::function<void()> prepare;
        bool skipped;
    };

    const Case cases[] = {
        {"nothing in the way", [] {}, true},
        {"an outside step runs", [this] { outside.isRunning = true; }, false},
        {"the resume offer shows", [this] { model().setResumeChoice(true); }, false},
        {"the password shows", [this] { model().setAskPassword(true); }, false},
        {"the others no longer suffice", [this] { model().setRequired(3); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This flag belongs to the fixture and outlives the session, so the previous case's value
        // has to be undone by hand.
        outside.isRunning = false;
        // Three steps with two required leave room for one skip. When the required count is set to
        // 3, skipping would leave two steps for three places, so it is refused.
        raise({writing(QStringLiteral("Un"), 1),
               writing(QStringLiteral("Deux"), 1),
               writing(QStringLiteral("Trois"), 1)},
              2);
        c.prepare();
        actions->skipCurrent();
        EXPECT_EQ(model().index(), c.skipped ? 1 : 0);
        // A skipped step moves the index without counting as done.
        EXPECT_EQ(model().completed(), 0);
        EXPECT_TRUE(model().doneIDs().empty());
        controller->unlock(LockController::Outcome::none);
    }
}

TEST_F(StepRunnerTest, ReachingTheRequiredCountEndsTheRitual)
{
    // Two of the four steps are required, so the ritual must end after the second answer with two
    // steps untouched. The check at the top of the loop makes sure it does not end after the
    // first.
    raise({writing(QStringLiteral("Un"), 1),
           writing(QStringLiteral("Deux"), 1),
           writing(QStringLiteral("Trois"), 1),
           writing(QStringLiteral("Quatre"), 1)},
          2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(model().celebrating());
        model().setText(QStringLiteral("fait"));
        actions->submitWriting();
    }
    EXPECT_TRUE(model().celebrating());
    finishCelebration();
    EXPECT_FALSE(controller->isLocked());
    EXPECT_EQ(store->state().completedDays, QStringList{today});
}

TEST_F(StepRunnerTest, AStepThatCannotRunYetCanBeSkippedOrIsReplacedByAWriting)
{
    Step app = step(StepKind::openApp, QStringLiteral("Application"));
    app.bundleID = QStringLiteral("org.example.notes");

    // Other steps can still finish the ritual: the step stays, and may be skipped.
    raise({app, writing(QStringLiteral("Deux"), 1)}, 1);
    actions->startCurrent();
    EXPECT_EQ(model().message(),
              QStringLiteral("Cette étape n’est pas encore disponible ici : tu peux la passer."));
    // Starting it did not move the ritual on; the user has to skip the step.
    EXPECT_EQ(model().current()->id, app.id);
    actions->skipCurrent();
    EXPECT_EQ(model().index(), 1);
    controller->unlock(LockController::Outcome::none);

    // It is needed: a writing takes its place, at the same position.
    raise({app});
    // Leftover text shows that the replacement clears the field: this draft must not become the
    // answer of the new writing.
    model().setText(QStringLiteral("brouillon"));
    actions->startCurrent();
    EXPECT_EQ(model().message(),
              QStringLiteral("Cette étape n’est pas encore disponible ici : étape passée."));
    // The message speaks of a step passed, yet the index stays at 0 because the writing takes over
    // the same position.
    EXPECT_EQ(model().index(), 0);
    EXPECT_EQ(model().current()->kind, StepKind::write);
    EXPECT_EQ(model().current()->title, QStringLiteral("Intention du jour"));
    EXPECT_TRUE(model().text().isEmpty());
}

TEST_F(StepRunnerTest, AnOutsideStarterTakesTheStepsOfOtherApplications)
{
    struct Starter final : LockOutsideStarter
    {
        StepRunner* runner = nullptr;
        std::vector<StepKind> started;

        // Stands in for the part that opens other applications: it notes the kind and, for a
        // shortcut, reports the step as broken while the runner is still inside its own start.
        bool start(const Step& step) override
        {
            started.push_back(step.kind);
            if (step.kind == StepKind::shortcut) {
                runner->skipBroken(QStringLiteral("Aucun raccourci choisi : étape passée."));
            }
            // True tells the runner the step was taken, so it does not put up its own message
            // about an unavailable step.
            return true;
        }
    } starter;

    starter.runner = runner.get();

    runner->setOutsideStarter(&starter);
    raise({step(StepKind::signal, QStringLiteral("Signal")),
           step(StepKind::shortcut, QStringLiteral("Raccourci"))});
    actions->startCurrent();
    EXPECT_EQ(model().message(), std::nullopt);
    // The starter merely noted the signal step and nothing will report its end, so the test moves
    // the ritual on itself.
    runner->advance(true, true);
    actions->startCurrent();
    EXPECT_EQ(starter.started, (std::vector<StepKind>{StepKind::signal, StepKind::shortcut}));
    // The broken shortcut was replaced by a writing, and the reason given from inside the starter
    // is still shown once the start has returned.
    EXPECT_EQ(model().current()->kind, StepKind::write);
    EXPECT_EQ(model().message(), QStringLiteral("Aucun raccourci choisi : étape passée."));
}

}  // namespace
