/*
 * Drives the ritual editor's view model the way its page would, then reads the outcome back from
 * the store, from the shared ritualEditor() state and from the messages shown. Time comes from a
 * fake clock, so moving at() to the next day turns a block made today into one whose changes wait.
 * Confirmations and choices go through the fixture's dialogs, which a test answers either by hand
 * or at once, and blockWrites() makes saving fail. The last two tests leave the editor aside and
 * give StepRowsModel a local step through callbacks.
 */
#include "app/viewmodels/pages/editor/RitualEditorModel.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include "app/viewmodels/pages/PageFlow.h"
#include "app/viewmodels/pages/editor/FolderEditing.h"
#include "app/viewmodels/pages/editor/FolderEditorModel.h"
#include "app/viewmodels/pages/editor/StepListEditing.h"
#include "app/viewmodels/pages/editor/StepRowsModel.h"
#include "app/viewmodels/shared/SettingsSaveFailure.h"
#include "core/policy/RitualConflicts.h"
#include "core/store/Store.h"
#include "core/text/DayLabels.h"
#include "support/PageFixture.h"

using namespace Qt::StringLiterals;

namespace {

class RitualEditorModelTest : public PageFixture
{
protected:
    // The base fixture goes first because the editor is built from *context. The clock is set
    // before anything is added, since the day a block is made decides how later changes to it
    // apply.
    void SetUp() override
    {
        PageFixture::SetUp();
        // Monday 9 March 2026, noon in Paris.
        at(QDateTime(QDate(2026, 3, 9), QTime(12, 0)));
        // The salt must be assigned before the hash, which is computed from it. In the other order
        // the hash would belong to whatever salt the config held before.
        configure([](Config& c) {
            c.emergencySalt = u"SEL"_s;
            c.emergencyCodeHash = quickHash(u"123456"_s, c.emergencySalt);
        });
        editor = std::make_unique<RitualEditorModel>(*context, context->policy());
        editor->setShown(true);
    }

    // Reads the store again on each call and returns a reference, so a test that compares before
    // and after has to keep a copy. The index must exist, which is why sizes are asserted first.
    const Program& stored(std::size_t index) const { return store->config().programs.at(index); }

    // Folder ids are compared as text, so the form counts: the UUID without braces and in
    // capitals. Programs are addressed this way, while the morning folder goes by the plain id
    // "matin".
    QString idOf(std::size_t index) const
    {
        return stored(index).id.toString(QUuid::WithoutBraces).toUpper();
    }

    // Starts a commitment that is already running: with the clock on 9 March it goes from 8 to 29
    // March. All seven weekdays are active, so it holds whatever day a test has moved to.
    void commit()
    {
        Engagement engagement;
        engagement.since = fakeClock.now().addDays(-1);
        engagement.until = fakeClock.now().addDays(20);
        engagement.activeWeekdays = {1, 2, 3, 4, 5, 6, 7};
        model->commitment().setEngagement(engagement);
    }

    std::unique_ptr<RitualEditorModel> editor;
};

TEST_F(RitualEditorModelTest, ABlockMadeTodayChangesAtOnceAndFromTomorrowItWaits)
{
    editor->add(u"blocage"_s);
    ASSERT_EQ(store->config().programs.size(), 1U) << "added and saved";
    EXPECT_EQ(model->ritualEditor().folderID(), idOf(0));
    ASSERT_NE(editor->editor(), nullptr);
    EXPECT_EQ(editor->body(), RitualEditorModel::Body::editor);

    editor->editor()->setSwitch(false);
    EXPECT_FALSE(stored(0).enabled) << "a block made today is switched off at once";
    EXPECT_FALSE(stored(0).pending);
    // Switched on again so that the next day's switch-off is a real change and the stored value
    // has something to keep.
    editor->editor()->setSwitch(true);

    // The program keeps running into the next day: the block is an ordinary one now.
    at(QDateTime(QDate(2026, 3, 10), QTime(12, 0)));
    // One day after its creation the block keeps enabled as it was and receives a pending change
    // instead. Asked on 10 March, it takes effect on 11 March.
    editor->editor()->setSwitch(false);
    EXPECT_TRUE(stored(0).enabled);
    ASSERT_TRUE(stored(0).pending);
    EXPECT_EQ(stored(0).pendingFrom, u"2026-03-11"_s);
    EXPECT_EQ(editor->editor()->message(),
              u"Changement enregistré : il s'appliquera à partir de demain (%1)."_s.arg(
                  DayLabels::dayLabel(u"2026-03-11"_s, QLocale())));
    EXPECT_TRUE(editor->editor()->pendingNotice());

    // With answerNow the confirmation is answered inside askDelete(), so the result can be checked
    // on the next line without a call to dialogs.answer().
    dialogs.answerNow = true;
    editor->askDelete(idOf(0));
    ASSERT_EQ(store->config().programs.size(), 1U) << "an old block is removed from tomorrow";
    // A deferred deletion is a pending change with remove set. The program stays in the list until
    // then, so its id and its open editor remain valid.
    EXPECT_TRUE(stored(0).pending->remove);
    EXPECT_EQ(model->ritualEditor().folderMessage(),
              u"Suppression enregistrée : le blocage s'arrête à partir de demain."_s);
    EXPECT_EQ(model->ritualEditor().folderID(), idOf(0)) << "the editor stays open";

    // Dropping the pending change also clears the message that announced it, otherwise the page
    // would still promise a deletion.
    editor->editor()->keepCurrentSchedule();
    EXPECT_FALSE(stored(0).pending);
    EXPECT_FALSE(model->ritualEditor().folderMessage());
}

TEST_F(RitualEditorModelTest, AFailedSaveOfADeferredChangeSaysItFailed)
{
    editor->add(u"blocage"_s);
    ASSERT_EQ(store->config().programs.size(), 1U);
    // A copy, not a reference: stored() points into the live config, and comparing that with
    // itself would prove nothing.
    const Program before = stored(0);
    // The block is saved on the 9th while writes still work. Moving to the 10th then sends both
    // the switch and the deletion down the deferred path, and only after that are writes blocked.
    at(QDateTime(QDate(2026, 3, 10), QTime(12, 0)));
    blockWrites();

    editor->editor()->setSwitch(false);
    EXPECT_EQ(stored(0), before);
    EXPECT_EQ(model->ritualEditor().folderMessage(), SettingsSaveFailure::text())
        << "not « Changement enregistré »";

    dialogs.answerNow = true;
    editor->askDelete(idOf(0));
    EXPECT_EQ(stored(0), before);
    EXPECT_EQ(model->ritualEditor().folderMessage(), SettingsSaveFailure::text())
        << "not « Suppression enregistrée »";
    unblockWrites();
}

TEST_F(RitualEditorModelTest, AddingAndDeletingFolders)
{
    editor->add(u"midi"_s);
    const Config once = store->config();
    // A second midday folder would cover the same hours as the first, so it is refused: the config
    // stays equal to the copy and the message names the folder in the way.
    editor->add(u"midi"_s);
    EXPECT_EQ(store->config(), once);
    EXPECT_EQ(editor->message(), Rituals::conflictMessage(u"Midi"_s));

    editor->add(u"blocage"_s);
    ASSERT_EQ(store->config().programs.size(), 2U);
    // The midday folder holds index 0, so the block is at 1. Its id is kept because the index no
    // longer exists once the block is deleted.
    const QString block = idOf(1);

    // Declining keeps the folder; confirming removes a block made today outright and shows the list.
    editor->askDelete(block);
    ASSERT_EQ(dialogs.asked.size(), 1U);
    EXPECT_EQ(dialogs.asked[0].title, u"Supprimer ce zelmar ?"_s);
    // While the question is open the folder's id stays in the shared state. The answer has to
    // clear it, or the page would go on asking about that folder.
    EXPECT_EQ(model->ritualEditor().askDeleteFolder(), block);
    dialogs.answer(false);
    EXPECT_FALSE(model->ritualEditor().askDeleteFolder());
    EXPECT_EQ(store->config().programs.size(), 2U);

    editor->askDelete(block);
    dialogs.answer(true);
    EXPECT_EQ(store->config().programs.size(), 1U);
    // Unlike a deferred deletion, an immediate one leaves nothing to edit, so the open folder is
    // cleared and the body falls back to the list.
    EXPECT_FALSE(model->ritualEditor().folderID());
    EXPECT_EQ(editor->body(), RitualEditorModel::Body::list);
}

TEST_F(RitualEditorModelTest, CardsFollowDueFoldersAndCommitments)
{
    // The clock stands at 12:00, inside Midi's 11:00 to 13:00 and outside Soir's 20:00 to 21:00,
    // so only the first of the two programs is due.
    configure([](Config& c) {
        Program lunch = Program::make(u"Midi"_s, 11, 0, 13, 0, {Step::make(StepKind::write)}, {}, {});
        Program later = Program::make(u"Soir"_s, 20, 0, 21, 0, {}, {}, {});
        c.programs = {lunch, later};
    });
    std::vector<RitualEditorModel::Card> cards = editor->cards();
    // The morning folder comes first, so two programs give three cards and cards[i] stands for
    // programs[i - 1].
    ASSERT_EQ(cards.size(), 3U);
    EXPECT_EQ(cards[1].state.kind, FolderState::Kind::due);
    EXPECT_FALSE(cards[1].switchEnabled) << "a due ritual cannot be switched off";
    EXPECT_FALSE(cards[1].canDelete);
    EXPECT_TRUE(cards[2].switchEnabled);
    EXPECT_FALSE(cards[0].canMoveUp || cards[0].canMoveDown || cards[0].canDelete)
        << "the morning folder stays";
    EXPECT_TRUE(cards[2].canMoveUp);
    EXPECT_FALSE(cards[2].canMoveDown);

    commit();
    // cards() returns a snapshot. It has to be fetched again after the commitment starts, as the
    // earlier vector keeps its old flags.
    cards = editor->cards();
    for (const RitualEditorModel::Card& card : cards) {
        EXPECT_FALSE(card.switchEnabled) << card.folder.id.toStdString();
        EXPECT_FALSE(card.canDelete) << card.folder.id.toStdString();
    }
    EXPECT_TRUE(cards[2].canMoveUp) << "order may still change";
    // Calls the model directly, past the disabled switch on the card. The program stays enabled,
    // so the refusal is made in the model and does not depend on the page.
    editor->setSwitch(cards[2].folder.id, false);
    EXPECT_TRUE(store->config().programs[1].enabled);
    // Moving by -1 takes Soir from index 1 to index 0 of the programs. The morning card is not
    // part of that order.
    editor->move(cards[2].folder.id, -1);
    EXPECT_EQ(store->config().programs[0].name, u"Soir"_s);
}

TEST_F(RitualEditorModelTest, StepsOfTheOpenFolder)
{
    StepListEditing& steps = editor->stepList();
    // The morning folder's steps live in config().steps, not in programs. The step list acts on
    // whichever folder is open, so the reference taken above keeps serving after another folder is
    // opened.
    editor->open(u"matin"_s);
    steps.setSteps({});
    // append() returns the new step's id, or nothing when the folder takes no steps. Dereferencing
    // without a check relies on the morning folder accepting them here.
    const QUuid write = *steps.append(StepKind::write);
    const QUuid list = *steps.append(StepKind::checklist);
    const QUuid timer = *steps.append(StepKind::timer);
    const auto kinds = [&] {
        std::vector<StepKind> found;
        for (const Step& step : store->config().steps) {
            found.push_back(step.kind);
        }
        return found;
    };
    EXPECT_EQ(kinds(), (std::vector<StepKind>{StepKind::write, StepKind::checklist, StepKind::timer}));
    // The target is a gap counted before the step is taken out. In write, checklist, timer, gap 3
    // lies after the timer, so the write step ends up last, at index 2.
    steps.drop(write, 3);
    EXPECT_EQ(kinds(), (std::vector<StepKind>{StepKind::checklist, StepKind::timer, StepKind::write}));
    // The checklist is already first, so moving it up has nowhere to go. Duplicating the timer
    // then brings the list from three steps to four.
    steps.move(list, -1);
    steps.duplicate(timer);
    EXPECT_EQ(store->config().steps.size(), 4U);
    EXPECT_EQ(store->config().steps[1].kind, StepKind::timer);

    // During a commitment the morning folder keeps at least its signed steps.
    Engagement engagement;
    engagement.since = fakeClock.now().addDays(-1);
    engagement.until = fakeClock.now().addDays(20);
    // Four signed steps match the four now in the list, so none can be spared: canRemove() is
    // false and a direct remove() changes nothing.
    engagement.steps = std::vector<Step>(4, Step::make(StepKind::write));
    model->commitment().setEngagement(engagement);
    EXPECT_FALSE(steps.canRemove());
    steps.remove(timer);
    EXPECT_EQ(store->config().steps.size(), 4U);

    // A night block has no steps to write.
    editor->add(u"blocage"_s);
    EXPECT_FALSE(steps.append(StepKind::write));
    // The block is programs[0] although the morning folder was opened first, because that folder
    // is not kept among the programs.
    EXPECT_TRUE(store->config().programs[0].steps.empty());
}

TEST_F(RitualEditorModelTest, TheMenusNewStepAsksForAKindAndAppendsAnUntitledStep)
{
    editor->open(u"matin"_s);
    editor->stepList().setSteps({});
    // Raising this flag is what puts the question. It falls back once the question is answered or
    // dismissed, so that raising it again asks anew.
    model->ritualEditor().setAskNewStep(true);
    ASSERT_EQ(dialogs.picks.size(), 1U);
    EXPECT_EQ(dialogs.picks[0].title, u"Nouvelle étape"_s);
    EXPECT_EQ(dialogs.picks[0].message, u"Quel type d'étape ajouter ?"_s);
    // The cast is there because the options' size is signed and that of StepKinds::all is not.
    // Options follow the order of the kinds, so the picked index 2 gives a checklist.
    ASSERT_EQ(dialogs.picks[0].options.size(), static_cast<qsizetype>(StepKinds::all.size()));
    EXPECT_EQ(dialogs.picks[0].options[2], StepKinds::label(StepKind::checklist));

    dialogs.answerPick(2);
    EXPECT_FALSE(model->ritualEditor().askNewStep());
    ASSERT_EQ(store->config().steps.size(), 1U);
    EXPECT_EQ(store->config().steps[0].kind, StepKind::checklist);
    EXPECT_EQ(store->config().steps[0].title, StepKinds::label(StepKind::checklist));

    // Dismissed: nothing added, and the next ask is a new question.
    model->ritualEditor().setAskNewStep(true);
    dialogs.answerPick(std::nullopt);
    EXPECT_FALSE(model->ritualEditor().askNewStep());
    EXPECT_EQ(store->config().steps.size(), 1U);

    // A night block takes no step, whatever the choice.
    editor->add(u"blocage"_s);
    model->ritualEditor().setAskNewStep(true);
    // The list of questions keeps growing: one answered, one dismissed, and this one. The block is
    // asked about like any folder, and the refusal comes when the step would be added.
    ASSERT_EQ(dialogs.picks.size(), 3U);
    dialogs.answerPick(0);
    EXPECT_FALSE(model->ritualEditor().askNewStep());
    EXPECT_TRUE(store->config().programs[0].steps.empty());
}

TEST_F(RitualEditorModelTest, RefusalsAndFailedSavesEndInTheNotice)
{
    editor->add(u"midi"_s);
    FolderEditorModel& folder = *editor->editor();
    // The edit makes the end hour equal to the start hour. It is refused before reaching the
    // store, where the end remains 13.
    editor->folders().updateProgram(stored(0).id, [](Program& p) { p.endHour = p.startHour; });
    EXPECT_EQ(folder.message(), u"Le début et la fin doivent être différents."_s);
    EXPECT_EQ(stored(0).endHour, 13);

    blockWrites();
    folder.setName(u"Déjeuner"_s);
    EXPECT_EQ(folder.message(), SettingsSaveFailure::text());
    EXPECT_EQ(stored(0).name, u"Midi"_s);
    unblockWrites();
    // The same name is given again on purpose: the failed save left the old one stored, so this is
    // still a change, and its success clears the failure message.
    folder.setName(u"Déjeuner"_s);
    EXPECT_EQ(stored(0).name, u"Déjeuner"_s);
    EXPECT_FALSE(folder.message());
}

TEST_F(RitualEditorModelTest, AdvancedFormOfTheMorningAndOfABlock)
{
    editor->open(u"matin"_s);
    FolderEditorModel* morning = editor->editor();
    ASSERT_NE(morning, nullptr);
    // Opens the advanced form straight at index 1 of its flow rather than at the start.
    morning->openAdvanced(1);
    EXPECT_EQ(editor->body(), RitualEditorModel::Body::advanced);
    EXPECT_EQ(morning->advancedFlow().index(), 1);
    EXPECT_FALSE(morning->switchEnabled()) << "the morning folder has no switch here";
    EXPECT_FALSE(morning->canDelete());
    morning->setColor(u"blue"_s);
    morning->setWhy(u"Pour moi"_s);
    morning->setRelockAfter(90);
    EXPECT_EQ(store->config().morningColor, u"blue"_s);
    EXPECT_EQ(store->config().why, u"Pour moi"_s);
    // The 90 minutes just set appear as the last delay choice, written in hours and minutes.
    EXPECT_EQ(morning->unlockRules().delayChoices().back().label, u"1 h 30 min"_s);
    // From index 1, going forward twice runs past the last stage. That finishes the flow and
    // resets composerAdvanced().
    morning->advancedFlow().forward();
    morning->advancedFlow().forward();
    EXPECT_FALSE(model->ritualEditor().composerAdvanced()) << "finishing closes the advanced form";

    QStringList opened;
    // The callback holds the local list by reference, so it may only be called while this test
    // body is running.
    context->openAddress = [&](const QString& address) {
        opened << address;
    };
    editor->add(u"blocage"_s);
    FolderEditorModel* block = editor->editor();
    ASSERT_NE(block, nullptr);
    ASSERT_TRUE(block->isBlock());
    EXPECT_EQ(block->difficultyLabels(), (QStringList{u"Souple"_s, u"Stricte"_s, u"Sans issue"_s}));
    EXPECT_EQ(block->difficultyIndex(), 1);
    // The difficulty is set by its index in the labels, so 2 is "Sans issue", but it is stored as
    // the code "sansissue". The label can change without touching saved configs.
    block->setDifficulty(2);
    EXPECT_EQ(stored(0).difficulty, u"sansissue"_s);
    block->setWarning(30);
    // The warning time belongs to the whole config and not to this block, so it is read from
    // there.
    EXPECT_EQ(store->config().blockWarningMinutes, 30);
    block->trial();
    EXPECT_EQ(opened, QStringList{u"zelmar://essai-blocage"_s});

    // The block's form was opened before the commitment began. It must report the freeze without
    // being opened again.
    commit();
    EXPECT_FALSE(block->switchEnabled());
    EXPECT_EQ(block->deleteHint(), u"Impossible pendant un engagement."_s);
    EXPECT_EQ(block->frozenNotice(), u"Engagé : les horaires des zelmars sont figés."_s);
}

TEST_F(RitualEditorModelTest, StepRows)
{
    Step step = Step::make(StepKind::openApp);
    // The rows own no step: they read it through the first callback and hand back a changed one
    // through the second. The test can therefore alter the local step directly, and the next call
    // sees it.
    StepRowsModel rows(*context,
                       {[&] { return step; },
                        [&](const Step& s) {
                            step = s;
                        }});
    EXPECT_EQ(rows.appLabel(), u"Aucune"_s);
    EXPECT_FALSE(rows.hasApp());
    rows.chooseApp({u"org.gnome.TextEditor"_s, u"Éditeur de texte"_s, u"text-editor"_s});
    EXPECT_EQ(step.title, u"Éditeur de texte"_s) << "a title still equal to the kind's label follows the app";
    rows.chooseApp({u"firefox"_s, u"Firefox"_s, {}});
    EXPECT_EQ(step.title, u"Éditeur de texte"_s) << "a title of its own stays";
    EXPECT_EQ(step.bundleID, u"firefox"_s);
    // Without a stored name the label falls back to the application's id.
    step.appName.clear();
    EXPECT_EQ(rows.appLabel(), u"firefox"_s);

    // The upper limit depends on the kind: 500 minutes become 120 for an application and 60 for a
    // timer. The word count has a floor of 1.
    rows.setMinutes(500);
    EXPECT_EQ(step.minutes, 120);
    step.kind = StepKind::timer;
    rows.setMinutes(500);
    EXPECT_EQ(step.minutes, 60);
    step.kind = StepKind::write;
    rows.setMinWords(0);
    EXPECT_EQ(step.minWords, 1);

    step.kind = StepKind::checklist;
    step.items = {u"a"_s};
    // The list holds one item, so writing or removing at index 3 is ignored. addItem() then adds a
    // row at index 1, which the next call fills.
    rows.setItem(3, u"x"_s);
    rows.removeItem(3);
    rows.addItem();
    rows.setItem(1, u"b"_s);
    EXPECT_EQ(step.items, (QStringList{u"a"_s, u"b"_s}));

    step.kind = StepKind::signal;
    step.url.clear();
    EXPECT_FALSE(rows.showsBrowser());
    EXPECT_FALSE(rows.urlHint());
    // An address typed without a scheme still counts as valid. With an empty one there is neither
    // a hint nor a choice of browser.
    rows.setURL(u"exemple.fr"_s);
    EXPECT_TRUE(rows.showsBrowser());
    ASSERT_TRUE(rows.urlHint());
    EXPECT_TRUE(rows.urlHint()->valid);

    // Set after the rows were built, so the browsers are looked up when the entries are requested.
    // The default browser comes first, and the others are sorted by name rather than kept in the
    // order found.
    context->browsers = [] {
        return std::vector<InstalledApplication>{{u"firefox"_s, u"firefox"_s, {}},
                                                 {u"chromium"_s, u"Chromium"_s, {}}};
    };
    QStringList entries;
    for (const StepRowsModel::Entry& entry : rows.browserEntries()) {
        entries << entry.label;
    }
    EXPECT_EQ(entries, (QStringList{u"Navigateur par défaut"_s, u"Chromium"_s, u"firefox"_s}));
    // Empty names are dropped, and names that differ only in case are both kept, the capital
    // first.
    EXPECT_EQ(StepRowsModel::sortedShortcutNames({u"beta"_s, {}, u"alpha"_s, u"Alpha"_s}),
              (QStringList{u"Alpha"_s, u"alpha"_s, u"beta"_s}));
}

TEST_F(RitualEditorModelTest, TheApplicationSearchFoldsCaseAndAccents)
{
    Step step = Step::make(StepKind::openApp);
    StepRowsModel rows(*context,
                       {[&] { return step; },
                        [&](const Step& s) {
                            step = s;
                        }});
    context->applications = [] {
        return std::vector<InstalledApplication>{{u"org.gnome.TextEditor"_s, u"Éditeur de texte"_s, {}},
                                                 {u"firefox"_s, u"Firefox"_s, {}},
                                                 {u"calc"_s, u"Calculatrice"_s, {}}};
    };
    const auto names = [&](const QString& query) {
        QStringList found;
        for (const InstalledApplication& app : rows.applications(query)) {
            found << app.name;
        }
        // The order is the locale's; only the choice is checked here.
        found.sort();
        return found;
    };
    // A blank query, even one made of spaces, lists everything. Otherwise the text may sit
    // anywhere in the name: "fox" finds Firefox, and "e" also finds Éditeur because accents are
    // folded.
    const std::vector<std::pair<QString, QStringList>> cases = {
        {u""_s, {u"Calculatrice"_s, u"Éditeur de texte"_s, u"Firefox"_s}},
        {u"  "_s, {u"Calculatrice"_s, u"Éditeur de texte"_s, u"Firefox"_s}},
        {u"edit"_s, {u"Éditeur de texte"_s}},
        {u"ÉDITEUR"_s, {u"Éditeur de texte"_s}},
        {u"fox"_s, {u"Firefox"_s}},
        {u"e"_s, {u"Calculatrice"_s, u"Éditeur de texte"_s, u"Firefox"_s}},
        {u"zzz"_s, {}},
    };
    // Taken by copy because the expected names are sorted in place and the table is const. Both
    // sides then use the same plain sort.
    for (auto [query, expected] : cases) {
        expected.sort();
        EXPECT_EQ(names(query), expected) << query.toStdString();
    }
}

}  // namespace
