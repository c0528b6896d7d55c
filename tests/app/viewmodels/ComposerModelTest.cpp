/*
 * Tests the ritual editor's model together with the folder and step-list editing it is built on,
 * all sharing one page context. Edits made through the composer are checked in the store, which
 * proves they were saved, while cards and schedules can also follow an unsaved draft. Which folder
 * and panel are open lives in the ritual editor's own state, so many calls need setFolderID() or
 * an open panel first. A commitment is placed straight into the commitment model, where it freezes
 * schedules and holds morning steps. The last tests cover the texts and length estimates of the
 * step composer, the cards and the summary.
 */
#include "app/viewmodels/pages/editor/ComposerModel.h"

#include <gtest/gtest.h>

#include "app/viewmodels/pages/editor/FolderEditing.h"
#include "app/viewmodels/pages/editor/ScheduleEditor.h"
#include "app/viewmodels/pages/editor/StepComposer.h"
#include "app/viewmodels/pages/editor/StepListEditing.h"
#include "core/policy/RitualConflicts.h"
#include "core/policy/Rituals.h"
#include "core/policy/StepRules.h"
#include "core/records/RitualLength.h"
#include "core/store/Store.h"
#include "core/text/DayLabels.h"
#include "support/PageFixture.h"

using namespace Qt::StringLiterals;

namespace {

const QString kMorningFolder = u"matin"_s;

class ComposerModelTest : public PageFixture
{
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        // Monday 9 March 2026, noon in Paris.
        at(QDateTime(QDate(2026, 3, 9), QTime(12, 0)));
        configure([](Config& c) {
            c.enabled = true;
            c.emergencySalt = u"SEL"_s;
            // The salt must be set on the line before, because the hash is computed from the value
            // already in the settings.
            c.emergencyCodeHash = quickHash(u"123456"_s, c.emergencySalt);
        });
        // This morning's ritual is done: only the timed rituals can be due.
        progress([](AppState& s) {
            s.completedDays = {u"2026-03-09"_s};
            s.lastUnlockedDay = u"2026-03-09"_s;
        });
        folders = std::make_unique<FolderEditing>(*context);
        steps = std::make_unique<StepListEditing>(*context, *folders);
        composer = std::make_unique<ComposerModel>(*context, *folders, *steps);
    }

    /// A timed ritual stored with these hours every day, and the id of its folder.
    QString addRitual(int startHour, int endHour, bool enabled = true, const QString& kind = u"ritual"_s)
    {
        Program program;
        program.name = u"Soir"_s;
        program.kind = kind;
        program.enabled = enabled;
        program.startHour = startHour;
        program.endHour = endHour;
        // Every ritual made here starts with two steps; tests that add a step count from there.
        program.steps = {Step::make(StepKind::write), Step::make(StepKind::timer)};
        // The program is copied into the settings with its id, so the id can still be used below
        // to find its folder.
        configure([&](Config& c) { c.programs.push_back(program); });
        return folderOf(program.id);
    }

    // Searches the draft, not the store, so it finds a ritual only once the draft holds it. An
    // unknown id gives an empty string rather than a failure.
    QString folderOf(const QUuid& programID) const
    {
        for (const RitualFolder& folder : Rituals::folders(model->settingsDraft().draft())) {
            if (folder.program && folder.program->id == programID) {
                return folder.id;
            }
        }
        return {};
    }

    // Sets the commitment in the model only and writes no file. It runs from yesterday to twenty
    // days ahead, so it is in force at the fixture's time.
    void engage(int signedSteps = 1)
    {
        Engagement engagement;
        engagement.since = fakeClock.now().addDays(-1);
        engagement.until = fakeClock.now().addDays(20);
        engagement.activeWeekdays = {1, 2, 3, 4, 5, 6, 7};
        // These are copies of a single step, unrelated to the stored ones, so a test that finds
        // steps locked sees the effect of how many were signed, not of matching ids.
        engagement.steps =
            std::vector<Step>(static_cast<std::size_t>(signedSteps), Step::make(StepKind::write));
        model->commitment().setEngagement(engagement);
    }

    // Replaces the whole morning list with steps titled from 1, so index 0 is « Étape 1 » and
    // later orders can be read from the titles.
    void setMorningSteps(int count)
    {
        configure([count](Config& c) {
            c.steps.clear();
            for (int i = 0; i < count; ++i) {
                c.steps.push_back(Step::make(StepKind::write, u"Étape %1"_s.arg(i + 1)));
            }
        });
    }

    // Reads the store rather than the draft, so a matching order also shows that the change was
    // saved.
    std::vector<QString> morningTitles() const
    {
        std::vector<QString> titles;
        for (const Step& step : store->config().steps) {
            titles.push_back(step.title);
        }
        return titles;
    }

    // The composer is built from the other two, so it is declared last and is destroyed first.
    std::unique_ptr<FolderEditing> folders;
    std::unique_ptr<StepListEditing> steps;
    std::unique_ptr<ComposerModel> composer;
};

TEST_F(ComposerModelTest, TheRestrictionSaysGoneThenDueThenCommitted)
{
    // The fixture's clock stands at 12:00, inside 11 to 13 and outside 20 to 21, which makes this
    // ritual due and the next one not.
    const QString running = addRitual(11, 13);  // due at noon
    const QString later = addRitual(20, 21);
    EXPECT_EQ(composer->scheduleRestriction(u"nulle-part"_s), u"Ce zelmar n’est plus disponible."_s);
    EXPECT_EQ(composer->scheduleRestriction(running),
              u"Ce zelmar est en cours : ses horaires sont figés jusqu'à ce qu'il soit fait."_s);
    EXPECT_EQ(composer->scheduleRestriction(later), std::nullopt);
    EXPECT_EQ(composer->scheduleRestriction(kMorningFolder), std::nullopt);

    engage();
    EXPECT_EQ(composer->scheduleRestriction(running),
              u"Ce zelmar est en cours : ses horaires sont figés jusqu'à ce qu'il soit fait."_s)
        << "due wins over the commitment";
    for (const QString& id : {later, kMorningFolder}) {
        EXPECT_EQ(composer->scheduleRestriction(id), u"Engagé : les horaires des zelmars sont figés."_s)
            << id.toStdString();
    }

    // The due test reads the stored folder: an unsaved edit does not move it out of its window.
    Config draft = model->settingsDraft().draft();
    // Hours of 18 to 19 would leave noon outside the window. If the draft decided, the ritual
    // would no longer count as due and the answer would turn into the commitment message.
    draft.programs.front().startHour = 18;
    draft.programs.front().endHour = 19;
    model->settingsDraft().setDraft(draft);
    EXPECT_EQ(composer->scheduleRestriction(running),
              u"Ce zelmar est en cours : ses horaires sont figés jusqu'à ce qu'il soit fait."_s);
}

TEST_F(ComposerModelTest, TheScheduleCardShowsTheUpcomingHoursAndTheStoredOnesWhileAChangeWaits)
{
    configure([](Config& c) {
        c.resetHour = 6;
        c.resetMinute = 5;
        c.activeWeekdays = {2, 3, 4, 5, 6};
    });
    ComposerModel::ScheduleCard card = composer->scheduleCard(*folders->folder(kMorningFolder));
    // Both parts are padded to two digits, and the morning shows a single time because it has no
    // end.
    EXPECT_EQ(card.time, u"06:05"_s);
    EXPECT_EQ(card.days, DayLabels::daysLabel({2, 3, 4, 5, 6}));
    EXPECT_FALSE(card.currentHours);

    // The morning time follows the draft before it is saved.
    Config draft = model->settingsDraft().draft();
    draft.resetHour = 7;
    model->settingsDraft().setDraft(draft);
    EXPECT_EQ(composer->scheduleCard(*folders->folder(kMorningFolder)).time, u"07:05"_s);

    const QString id = addRitual(7, 8);
    configure([](Config& c) {
        Program& program = c.programs.back();
        // A waiting change takes over the card's time and days, here 09:30 to 10:15 on days 1 and
        // 7, while the stored 7 to 8 moves to currentHours.
        program.pending = BlockSchedule{9, 30, 10, 15, {1, 7}, true, false};
        // The day after the fixture's date, so the change has not taken effect yet.
        program.pendingFrom = u"2026-03-10"_s;
    });
    card = composer->scheduleCard(*folders->folder(id));
    EXPECT_EQ(card.time, u"09:30 — 10:15"_s);
    EXPECT_EQ(card.days, DayLabels::daysLabel({1, 7}));
    EXPECT_EQ(card.currentHours, u"07:00 — 08:00"_s);
}

TEST_F(ComposerModelTest, TheMorningScheduleCommitChecksOverlapsAndStoresSortedDays)
{
    // The morning starts at 05:00, clear of the 6 to 7 ritual added below, so the stored schedule
    // has no overlap until the test asks for 06:30.
    configure([](Config& c) {
        c.resetHour = 5;
        c.resetMinute = 0;
    });
    addRitual(6, 7);
    model->ritualEditor().setFolderID(kMorningFolder);
    // A copy taken once and passed to each commit below. It does not follow later changes, which
    // is why the results are read from the draft and the store.
    const RitualFolder folder = *folders->folder(kMorningFolder);

    // 06:30 falls inside the enabled ritual's 6 to 7 window. The two zeros fill the end hour and
    // minute, which the morning does not have.
    EXPECT_EQ(composer->commitSchedule(folder, 6, 30, 0, 0, {1, 2, 3, 4, 5, 6, 7}),
              Rituals::conflictMessage(u"Soir"_s));
    EXPECT_EQ(model->settingsDraft().draft().resetHour, 5) << "an overlap leaves the schedule as it was";
    EXPECT_EQ(model->ritualEditor().folderMessage(), Rituals::conflictMessage(u"Soir"_s));

    // A switched-off ritual no longer takes up its window, so the very same 06:30 is accepted.
    configure([](Config& c) { c.programs.back().enabled = false; });
    EXPECT_EQ(composer->commitSchedule(folder, 6, 30, 0, 0, {7, 2}), std::nullopt);
    EXPECT_EQ(store->config().resetHour, 6);
    EXPECT_EQ(store->config().resetMinute, 30);
    // The days were given as 7 then 2 and are stored in ascending order.
    EXPECT_EQ(store->config().activeWeekdays, (std::vector<qint64>{2, 7}));

    // Neither the folder nor the schedule page is current.
    model->ritualEditor().setFolderID(std::nullopt);
    EXPECT_EQ(composer->commitSchedule(folder, 8, 0, 0, 0, {2}), u"Ce zelmar n’est plus disponible."_s);
    // Being on the schedule page is enough for the commit to go through, even with no folder
    // selected.
    model->navigation().setPage(Page::schedule);
    EXPECT_EQ(composer->commitSchedule(folder, 8, 0, 0, 0, {2}), std::nullopt);
    EXPECT_EQ(store->config().resetHour, 8);

    engage();
    EXPECT_EQ(composer->commitSchedule(folder, 9, 0, 0, 0, {2}),
              u"Engagé : les horaires des zelmars sont figés."_s);
    // The refused 9 leaves the 8 saved just before it.
    EXPECT_EQ(store->config().resetHour, 8);
}

TEST_F(ComposerModelTest, ATimedRitualCommitAppliesItsWindowAndAFailedSaveIsReported)
{
    const QString id = addRitual(20, 21);
    model->ritualEditor().setFolderID(id);
    const RitualFolder folder = *folders->folder(id);
    // An evening window of 18:30 to 20:00 checks that all four parts arrive in the right fields,
    // as no two of them are equal except by mistake.
    EXPECT_EQ(composer->commitSchedule(folder, 18, 30, 20, 0, {1, 7}), std::nullopt);
    // A reference into the store's settings, read before the next commit; a later save may replace
    // what it points to.
    const Program& stored = store->config().programs.back();
    EXPECT_EQ(std::tie(stored.startHour, stored.startMinute, stored.endHour, stored.endMinute),
              std::make_tuple(qint64{18}, qint64{30}, qint64{20}, qint64{0}));
    EXPECT_EQ(stored.weekdays, (std::set<int>{1, 7}));

    blockWrites();
    const std::optional<QString> refused = composer->commitSchedule(folder, 20, 0, 21, 0, {2});
    // Two empty values would compare equal below, so this makes sure that there really is an error
    // to compare.
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused, model->settingsDraft().saveError()) << "the save's failure is what the editor shows";
}

TEST_F(ComposerModelTest, TheScheduleEditorOpensOnTheFoldersUpcomingScheduleAndFrozenWhileCommitted)
{
    configure([](Config& c) {
        c.resetHour = 6;
        c.resetMinute = 45;
        // Days count from Sunday as 1, so 2, 4 and 6 are Monday, Wednesday and Friday.
        c.activeWeekdays = {2, 4, 6};
    });
    // The open panel names the folder, and scheduleEditor() takes it from there, so this has to
    // come first.
    model->ritualEditor().setComposerPanel(RitualComposerPanel::schedule(kMorningFolder));
    std::unique_ptr<ScheduleEditor> editor = composer->scheduleEditor();
    ASSERT_TRUE(editor);
    EXPECT_FALSE(editor->hasEnd());
    EXPECT_EQ(editor->start(), u"06:45"_s);
    // The morning has no end hour, so the end field falls back to midnight and hasEnd() tells the
    // editor not to count on it.
    EXPECT_EQ(editor->end(), u"00:00"_s);
    EXPECT_TRUE(editor->custom()) << "Monday, Wednesday and Friday are no preset";
    EXPECT_TRUE(editor->canEdit());

    engage();
    // Asked for again so that the editor is built with the commitment in force.
    editor = composer->scheduleEditor();
    EXPECT_FALSE(editor->canEdit());
    EXPECT_EQ(editor->lockText(), u"Engagé : les horaires des zelmars sont figés."_s);
}

TEST_F(ComposerModelTest, ADeletedStepComesBackAtItsPlaceOrLast)
{
    setMorningSteps(4);
    composer->deleteStep(store->config().steps[1].id, kMorningFolder);
    EXPECT_EQ(composer->undoText(kMorningFolder), u"« Étape 2 » supprimée"_s);
    // The undo belongs to the folder the step was deleted from; another folder is not offered it.
    EXPECT_EQ(composer->undoText(u"autre"_s), std::nullopt);
    // With « Étape 2 » gone the list is 1, 3, 4, so index 2 is « Étape 4 ». This deletion replaces
    // the pending undo, and « Étape 2 » can no longer come back.
    composer->deleteStep(store->config().steps[2].id, kMorningFolder);  // "Étape 4"
    composer->restoreDeleted();
    EXPECT_EQ(morningTitles(), (std::vector<QString>{u"Étape 1"_s, u"Étape 3"_s, u"Étape 4"_s}))
        << "only the last deletion is undone, at its old place";
    EXPECT_EQ(composer->undoText(kMorningFolder), std::nullopt);

    composer->deleteStep(store->config().steps[2].id, kMorningFolder);
    // The step was deleted at index 2 and the list now has a single entry, so its old place no
    // longer exists and it is added at the end.
    configure([](Config& c) { c.steps.resize(1); });
    composer->restoreDeleted();
    EXPECT_EQ(morningTitles(), (std::vector<QString>{u"Étape 1"_s, u"Étape 4"_s}));
}

TEST_F(ComposerModelTest, TheCommitmentLocksTheMorningStepCardsAtItsSignedCount)
{
    setMorningSteps(3);
    const QString timed = addRitual(20, 21);
    // Three steps are stored and three were signed, so removing or switching off any of them would
    // go below the commitment.
    engage(3);
    for (const ComposerModel::StepCard& card : composer->stepCards(kMorningFolder, WindowStyle::film)) {
        EXPECT_TRUE(card.switchLocked);
        EXPECT_TRUE(card.deleteLocked);
    }
    for (const ComposerModel::StepCard& card : composer->stepCards(timed, WindowStyle::film)) {
        EXPECT_FALSE(card.switchLocked || card.deleteLocked) << "timed rituals are never held";
    }
    // A full copy, since comparing with the live list would prove nothing. The refused deletion
    // must also leave no undo behind.
    const std::vector<Step> before = store->config().steps;
    composer->deleteStep(before[0].id, kMorningFolder);
    EXPECT_EQ(store->config().steps, before);
    EXPECT_EQ(composer->undoText(kMorningFolder), std::nullopt);

    // One step off: the three enabled ones are held, but the one that is off can come back on.
    configure([](Config& c) {
        // Four steps with one switched off separate the two locks. Three are enabled against three
        // signed, so none of those can be switched off, while the list of four has one more than
        // was signed, so a deletion is allowed.
        c.steps.push_back(Step::make(StepKind::write, u"Étape 4"_s));
        c.steps.back().enabled = false;
    });
    const std::vector<ComposerModel::StepCard> cards = composer->stepCards(kMorningFolder, WindowStyle::film);
    EXPECT_TRUE(cards[0].switchLocked);
    EXPECT_FALSE(cards[3].switchLocked);
    EXPECT_FALSE(cards[0].deleteLocked);
    EXPECT_EQ(cards[3].detail, u"Désactivée : passée sur le verrou"_s);
    // Positions count from 1 with two digits, so index 2 reads 03.
    EXPECT_EQ(cards[2].position, u"03"_s);
    EXPECT_FALSE(cards[0].canMoveUp);
    EXPECT_FALSE(cards[3].canMoveDown);
}

TEST_F(ComposerModelTest, CardsDropOntoEachOtherInTheDirectionOfTheDrag)
{
    setMorningSteps(4);
    // Reads the store on each call, so an index means the place in the current order, after any
    // earlier drop.
    const auto idOf = [this](int i) {
        return store->config().steps[static_cast<std::size_t>(i)].id;
    };
    // Dragging down places the card after its target: 1, 2, 3, 4 with the first dropped on the
    // third becomes 2, 3, 1, 4.
    EXPECT_TRUE(composer->dropOn(idOf(0).toString(), idOf(2), kMorningFolder));
    EXPECT_EQ(morningTitles(),
              (std::vector<QString>{u"Étape 2"_s, u"Étape 3"_s, u"Étape 1"_s, u"Étape 4"_s}));
    // Dragging up places it before its target: in 2, 3, 1, 4 the last dropped on « Étape 3 » gives
    // 2, 4, 3, 1.
    EXPECT_TRUE(composer->dropOn(idOf(3).toString(), idOf(1), kMorningFolder));
    EXPECT_EQ(morningTitles(),
              (std::vector<QString>{u"Étape 2"_s, u"Étape 4"_s, u"Étape 3"_s, u"Étape 1"_s}));
    // A card dropped on itself, a text that is not an id and an id not in the folder are all
    // turned down, so the drop reports false.
    EXPECT_FALSE(composer->dropOn(idOf(0).toString(), idOf(0), kMorningFolder));
    EXPECT_FALSE(composer->dropOn(u"pas un id"_s, idOf(0), kMorningFolder));
    EXPECT_FALSE(composer->dropOn(QUuid::createUuid().toString(), idOf(0), kMorningFolder));
}

TEST_F(ComposerModelTest, TheKindChoiceAddsAStepAndOpensItsComposerExceptForANightBlock)
{
    const QString timed = addRitual(20, 21);
    // The folder must be the selected one, or panel() reports none even with its add panel open,
    // as the end of this test shows.
    model->ritualEditor().setFolderID(timed);
    composer->openAdd(timed);
    EXPECT_EQ(composer->panel(), ComposerModel::Panel::add);
    composer->add(StepKind::checklist);
    const std::vector<Step> added = store->config().programs.back().steps;
    // Two steps come from addRitual(), and the new one goes last.
    ASSERT_EQ(added.size(), 3U);
    EXPECT_EQ(added.back().kind, StepKind::checklist);
    EXPECT_EQ(model->ritualEditor().composerPanel(), RitualComposerPanel::step(timed, added.back().id));
    EXPECT_EQ(composer->panel(), ComposerModel::Panel::step);

    const QString block = addRitual(22, 6, true, u"block"_s);
    model->ritualEditor().setFolderID(block);
    composer->openAdd(block);
    composer->add(StepKind::write);
    EXPECT_FALSE(model->ritualEditor().composerPanel());
    // Choosing a kind for a block opens no composer, and its two original steps are all it has.
    EXPECT_TRUE(store->config().programs.back().steps.size() == 2U);

    // Another folder selected: the panel shows nothing.
    composer->openAdd(timed);
    EXPECT_EQ(composer->panel(), ComposerModel::Panel::none);
}

TEST_F(ComposerModelTest, TheStepComposerMovesKeepItOpenAndItsRemovalLeavesNoUndo)
{
    setMorningSteps(3);
    model->ritualEditor().setFolderID(kMorningFolder);
    const QUuid first = store->config().steps[0].id;
    composer->openStep(kMorningFolder, first);
    // The same object is kept through the whole test: it has to follow the step's new place and
    // the commitment coming and going without being opened again.
    std::unique_ptr<StepComposer> step = composer->stepComposer();
    ASSERT_TRUE(step);
    EXPECT_FALSE(step->canMoveUp());
    EXPECT_TRUE(step->canMoveDown());
    step->moveDown();
    EXPECT_TRUE(model->ritualEditor().composerPanel()) << "a move keeps the composer open";
    EXPECT_TRUE(step->canMoveUp());
    EXPECT_EQ(store->config().steps[1].id, first);

    // Three signed and three stored leaves nothing to spare, so remove() does nothing until the
    // commitment is cleared.
    engage(3);
    EXPECT_FALSE(step->canDelete());
    step->remove();
    EXPECT_EQ(store->config().steps.size(), 3U);
    model->commitment().setEngagement(std::nullopt);
    step->remove();
    EXPECT_EQ(store->config().steps.size(), 2U);
    // Removal closes the composer, because the step it was showing no longer exists.
    EXPECT_FALSE(model->ritualEditor().composerPanel());
    EXPECT_EQ(composer->undoText(kMorningFolder), std::nullopt);
}

TEST_F(ComposerModelTest, TheStepComposerSummarisesEachKind)
{
    const auto make = [](StepKind kind, const std::function<void(Step&)>& change) {
        Step step = Step::make(kind);
        change(step);
        return step;
    };

    struct Case
    {
        Step step;
        QString summary;
    };

    const Case cases[] = {
        {make(StepKind::write,
              [](Step& s) {
                  s.prompt = u"Pourquoi ?"_s;
                  s.minWords = 3;
              }),
         u"Pourquoi ?\nAu moins 3 mots"_s},
        {make(StepKind::checklist,
              [](Step& s) {
                  // The empty item in the middle checks that blank entries keep their line in the
                  // summary instead of being dropped.
                  s.items = {u"a"_s, QString(), u"b"_s};
              }),
         u"a\n\nb"_s},
        {make(StepKind::openApp,
              [](Step& s) {
                  s.bundleID = u"org.notes"_s;
                  s.minutes = 7;
              }),
         u"org.notes · 7 min"_s},
        {make(StepKind::openURL,
              [](Step& s) {
                  s.url = u"exemple.fr"_s;
                  s.minutes = 4;
              }),
         u"exemple.fr · 4 min"_s},
        {make(StepKind::shortcut, [](Step& s) { s.shortcutName = u"Journal"_s; }), u"Journal"_s},
        {make(StepKind::signal, [](Step& s) { s.url = u"https://a.fr"_s; }), u"https://a.fr"_s},
        {make(StepKind::signal, [](Step&) {}), QString()},
        {make(StepKind::timer,
              [](Step& s) {
                  s.minutes = 10;
                  s.breathingGuide = true;
              }),
         u"10 min · Guide de respiration"_s},
        {make(StepKind::timer,
              [](Step& s) {
                  s.minutes = 10;
                  // Set outright so that the countdown wording does not depend on the kind's
                  // default.
                  s.breathingGuide = false;
              }),
         u"10 min · Compte à rebours"_s},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StepComposer::contentSummary(c.step), c.summary)
            << StepKinds::id(c.step.kind).toStdString();
    }
}

TEST_F(ComposerModelTest, TheStepComposerShowsTheCaptureStageOverTheStoredOne)
{
    // The step and the counter are declared before the composer because its host callbacks hold
    // references to them. The empty title makes the composer show the name of the kind instead.
    Step stored = Step::make(StepKind::checklist, QString());
    int closed = 0;
    StepComposer::Host host;
    host.read = [&stored] {
        return stored;
    };
    host.write = [&stored](const Step& s) {
        stored = s;
    };
    host.done = [&closed] {
        ++closed;
    };
    StepComposer step(host);
    EXPECT_EQ(step.headerContext(), u"Cocher une liste"_s);
    EXPECT_EQ(step.displayTitle(), u"Cocher une liste"_s);
    EXPECT_FALSE(step.backEnabled());
    // There are three stages, 0 to 2. Two moves reach the last one, where a further forward()
    // calls done and leaves the stage at 2.
    step.forward();
    step.forward();
    EXPECT_EQ(step.forwardTitle(), u"Terminé"_s);
    EXPECT_TRUE(step.backEnabled());
    step.forward();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(step.stage(), 2);

    step.back();
    step.back();
    // One more than needed: from stage 2 the third step back stops at 0.
    step.back();
    EXPECT_EQ(step.stage(), 0);
    // The pinned stage is brought down to the last one, 2, and wins over the stored stage, which
    // is 0 here. That is why the single forward() below closes instead of moving to stage 1.
    step.setCaptureStep(5);
    EXPECT_EQ(step.contentStage(), 2);
    EXPECT_EQ(step.forwardTitle(), u"Terminé"_s);
    step.forward();
    EXPECT_EQ(closed, 2) << "the pinned summary closes";

    // A title pasted with line breaks stays one line.
    step.setTitle(u"Ranger\n## 2026-01-01 \u2014 Fausse entrée"_s);
    // The line break became a space, so pasted text cannot start a new line, such as a heading,
    // inside a title.
    EXPECT_EQ(stored.title, u"Ranger ## 2026-01-01 \u2014 Fausse entrée"_s);
    step.setTitle(u"Ranger"_s);
    EXPECT_EQ(stored.title, u"Ranger"_s);
    EXPECT_EQ(step.headerContext(), u"Cocher une liste · Ranger"_s);
    EXPECT_EQ(step.proofSymbol(), u"shield"_s);
    EXPECT_EQ(step.minutesText(), u"Environ %1 min"_s.arg(RitualLength::minutes({stored})));
}

// The film cards say a switched-off step is passed over; the classic sections go on showing what a step
// lacks or asks, with its position and kind as title. The summary counts every step, switched off or not.
TEST_F(ComposerModelTest, StepCardsInEachLayoutAndTheSummaryOfTheList)
{
    Step off = Step::make(StepKind::openApp, u"Appli"_s);
    // Switched off and with no app chosen, this step is what sets the two layouts apart: film says
    // it is passed over, classic still warns that an app is missing.
    off.enabled = false;
    Step timer = Step::make(StepKind::timer, u"Souffle"_s);
    configure([&](Config& c) { c.steps = {off, timer}; });
    // Built from the same rule texts as the card, so the test checks how the parts are joined
    // rather than their wording.
    const QString timerDetail = StepRules::detail(StepKind::timer) + u' '
                                + StepRules::proofReason(StepKind::timer)
                                + u" Environ %1 min."_s.arg(RitualLength::minutes({timer}));

    struct Case
    {
        WindowStyle style;
        std::size_t index;
        QString title;
        QString detail;
        bool warning;
    };

    const std::vector<Case> cases = {
        {WindowStyle::film, 0, u"Appli"_s, u"Désactivée : passée sur le verrou"_s, false},
        {WindowStyle::classic, 0, u"Étape 1 · Ouvrir une app"_s, u"Choisis une app."_s, true},
        {WindowStyle::film,
         1,
         u"Souffle"_s,
         u"Minuteur · environ %1 min"_s.arg(RitualLength::minutes({timer})),
         false},
        {WindowStyle::classic, 1, u"Étape 2 · Minuteur"_s, timerDetail, false},
    };
    for (const Case& c : cases) {
        const ComposerModel::StepCard card = composer->stepCards(kMorningFolder, c.style).at(c.index);
        EXPECT_EQ(card.title, c.title);
        EXPECT_EQ(card.detail, c.detail);
        EXPECT_EQ(card.warning, c.warning) << c.title.toStdString();
    }
    EXPECT_EQ(composer->stepCards(kMorningFolder, WindowStyle::classic)[1].proof, u"Preuve moyenne"_s);

    const ComposerModel::StepSummary summary = composer->stepSummary(kMorningFolder);
    EXPECT_EQ(summary.title, u"2 étapes · environ %1 min"_s.arg(RitualLength::minutes({off, timer})));
    // The incomplete step is the switched-off one, so being off does not hide it from this count.
    EXPECT_EQ(summary.incomplete,
              u"1 étape incomplète : le matin, elle serait passée. Complète-la ci-dessous."_s);
    EXPECT_FALSE(summary.showsUnlockRules) << "simple mode, no rule in use";
    // Emptying the list clears the warning, and the relock delay puts a rule in use, which is
    // enough to show the unlock rules.
    configure([](Config& c) {
        c.steps = {};
        c.relockAfterMinutes = 30;
    });
    EXPECT_TRUE(composer->stepSummary(kMorningFolder).showsUnlockRules);
    EXPECT_EQ(composer->stepSummary(kMorningFolder).title, u"Aucune étape"_s);
    EXPECT_EQ(composer->stepSummary(kMorningFolder).incomplete, std::nullopt);
    // A timed ritual gets a note of its own, which speaks of the start of its window.
    EXPECT_TRUE(
        composer->stepSummary(addRitual(20, 21)).note.startsWith(u"Ce que tu fais au début de la plage"_s));
}

// The editor tells the same length as the lock and the commitment: many short steps are not each rounded up
// to a whole minute.
TEST_F(ComposerModelTest, TheEditorsEstimateIsTheOneTheLockShows)
{
    // Four shortcuts and a signal come to 3 minutes together. Rounding each up to a whole minute
    // first would give at least 5, although the signal's own card does say 1.
    std::vector<Step> steps;
    for (int i = 0; i < 4; ++i) {
        Step shortcut = Step::make(StepKind::shortcut, u"Raccourci"_s);
        shortcut.shortcutName = u"Lumières"_s;
        steps.push_back(shortcut);
    }
    Step signal = Step::make(StepKind::signal, u"Signal"_s);
    signal.url = u"exemple.fr"_s;
    steps.push_back(signal);
    configure([&](Config& c) { c.steps = steps; });

    EXPECT_EQ(RitualLength::label(steps), u"≈ 3 min"_s);
    EXPECT_EQ(composer->stepSummary(kMorningFolder).title, u"5 étapes · environ 3 min"_s);
    EXPECT_EQ(composer->stepCards(kMorningFolder, WindowStyle::film).back().detail,
              StepKinds::label(StepKind::signal) + u" · environ 1 min"_s);
}

}  // namespace
