/*
 * Checks the weekly practice page through the rows, texts and states it offers. The page model is
 * built once over two steps and reads later changes of settings and progress, which the tests make
 * through the fixture. The main path goes from a step often skipped to a shorter proposal, its
 * preview, the change in the store, the comparison that follows and the undo. An edit of the step
 * or a running commitment stops that path, and the feedback answers lead to a page to open.
 */
#include "app/viewmodels/pages/practice/WeeklyPracticeModel.h"

#include <gtest/gtest.h>

#include "core/json/Json.h"
#include "support/PageFixture.h"

using namespace Qt::StringLiterals;

namespace {

using Row = WeeklyPracticeModel::Row;

class WeeklyPracticeModelTest : public PageFixture
{
protected:
    void SetUp() override
    {
        // The base has to run first: configure() and context, used below, come from it.
        PageFixture::SetUp();
        journal = Step::make(StepKind::write, u"Journal"_s);
        journal.minWords = 30;
        breathe = Step::make(StepKind::timer, u"Respirer"_s);
        breathe.minutes = 8;
        // Several tests reach the breathing step as steps[1], so this order must hold.
        configure([this](Config& c) { c.steps = {journal, breathe}; });
        practice = std::make_unique<WeeklyPracticeModel>(*context);
    }

    /// Six completed mornings up to yesterday (today is 2026-03-27); the journal written on each, the
    /// breathing done on the first only.
    void skippedWeek()
    {
        progress([this](AppState& s) {
            s.onboarded = true;
            // The days all have two digits, so the date text needs no padding.
            for (int day = 21; day <= 26; ++day) {
                s.completedDays << u"2026-03-%1"_s.arg(day);
            }
            s.stepDays[Json::uuidText(journal.id)] = s.completedDays;
            // Done on the 21st alone out of six completed mornings, which gives the "5 sur 6" the
            // tests expect.
            s.stepDays[Json::uuidText(breathe.id)] = {u"2026-03-21"_s};
        });
    }

    // Puts the present inside a commitment running from yesterday to 20 days ahead, on all seven
    // weekdays so that the day of the week plays no part. It is set both through the fixture and
    // in the model's commitment area.
    void engage()
    {
        Engagement engagement;
        engagement.since = fakeClock.now().addDays(-1);
        engagement.until = fakeClock.now().addDays(20);
        engagement.activeWeekdays = {1, 2, 3, 4, 5, 6, 7};
        commit(engagement);
        model->commitment().setEngagement(engagement);
    }

    // Looks the step up by its id in the store, so it is found after a change of title or length.
    // An id that is absent gives a default step, not a failure.
    Step stored(const Step& step) const
    {
        for (const Step& s : store->config().steps) {
            if (s.id == step.id) {
                return s;
            }
        }
        return {};
    }

    Step journal;
    Step breathe;
    std::unique_ptr<WeeklyPracticeModel> practice;
};

TEST_F(WeeklyPracticeModelTest, ABeginnerSeesZerosAndTheFirstGoal)
{
    EXPECT_EQ(practice->weekRows(),
              (std::vector<Row>{{u"Zelmars terminés sur les 7 derniers jours"_s, u"0"_s}}));
    // With no completed morning there is nothing to have skipped, hence no adjustment section
    // either.
    EXPECT_TRUE(practice->skippedRows().empty());
    EXPECT_EQ(practice->milestoneRows(),
              (std::vector<Row>{{u"Premier zelmar terminé"_s, u"Pas encore"_s},
                                {u"J3 à partir du premier zelmar"_s, u"À venir"_s},
                                {u"J7 à partir du premier zelmar"_s, u"À venir"_s}}));
    EXPECT_EQ(practice->nextStep(), WeeklyPracticeModel::NextStep::first);
    EXPECT_EQ(practice->nextStepText(), u"Le premier objectif : terminer une étape qui compte pour toi."_s);
    EXPECT_FALSE(practice->hasAdjustSection());
    EXPECT_EQ(practice->undoState(), WeeklyPracticeModel::UndoState::none);
    EXPECT_EQ(practice->summaryCaption(),
              u"Encore peu de matins observés : le bilan reste indicatif. Aucun ajustement n’est appliqué "
              u"automatiquement."_s);
}

TEST_F(WeeklyPracticeModelTest, ASkippedStepIsProposedPreviewedAppliedAndUndone)
{
    skippedWeek();
    EXPECT_EQ(practice->weekRows()[0].value, u"6"_s);
    EXPECT_EQ(practice->skippedRows(),
              (std::vector<Row>{{u"Respirer"_s, u"Non validée : 5 sur 6 matins terminés"_s}}));
    ASSERT_EQ(practice->nextStep(), WeeklyPracticeModel::NextStep::proposal);
    EXPECT_EQ(
        practice->nextStepText(),
        u"Essaie une semaine avec « Respirer » plus courte, puis regarde si tu reviens plus souvent."_s);

    practice->showProposal();
    ASSERT_TRUE(practice->proposed());
    EXPECT_EQ(WeeklyPracticeModel::length(*practice->previewOriginal()), u"8 minutes"_s);
    // The proposal halves the step: 8 minutes become 4.
    EXPECT_EQ(WeeklyPracticeModel::length(*practice->proposed()), u"4 minutes"_s);
    // A writing step is measured in words, not minutes.
    EXPECT_EQ(WeeklyPracticeModel::length(journal), u"30 mots minimum"_s);
    practice->applyProposal();
    EXPECT_FALSE(practice->proposed());
    EXPECT_EQ(stored(breathe).minutes, 4);
    ASSERT_TRUE(store->lastAdjustment());
    // The whole step as it was is kept beside the change; the undo puts it back from there.
    EXPECT_EQ(store->lastAdjustment()->original, breathe);
    EXPECT_TRUE(practice->hasExperiment());
    EXPECT_TRUE(practice->experimentFilling());
    // Row 1 is the period after the change, which began just now: none of its seven days is
    // complete yet.
    EXPECT_EQ(
        practice->experimentRows()[1],
        (Row{u"Après : 0 jours complets observés sur 7"_s, u"0 matins terminés · 0 passages de secours"_s}));

    ASSERT_EQ(practice->undoState(), WeeklyPracticeModel::UndoState::possible);
    EXPECT_EQ(practice->undoStep(), u"Respirer"_s);
    EXPECT_TRUE(practice->undoExplanation().isEmpty());
    practice->undo();
    EXPECT_EQ(stored(breathe).minutes, 8);
    // The undo must reach the open draft as well as the store, or the next save of the draft would
    // bring the 4 minutes back.
    EXPECT_EQ(model->settingsDraft().draft().steps[1].minutes, 8);
    EXPECT_EQ(practice->undoState(), WeeklyPracticeModel::UndoState::restored);
    EXPECT_FALSE(practice->experimentCurrent());
}

TEST_F(WeeklyPracticeModelTest, AnEditedOrDeletedStepOrACommitmentStopsTheChange)
{
    skippedWeek();
    // Edited while the preview is open: applying does nothing and the preview stays.
    practice->showProposal();
    // The title alone changes, yet the stored step no longer matches the one previewed, which is
    // enough to refuse the change.
    configure([](Config& c) { c.steps[1].title = u"Souffle"_s; });
    practice->applyProposal();
    EXPECT_TRUE(practice->proposed());
    EXPECT_EQ(stored(breathe).minutes, 8);
    // Deleted: nothing to show.
    configure([this](Config& c) { c.steps = {journal}; });
    // Without its step the preview has no original to compare with, but the proposal stays open
    // until it is cancelled.
    EXPECT_FALSE(practice->previewOriginal());
    practice->cancelProposal();
    EXPECT_FALSE(practice->proposed());

    // An undo is refused once the step changed after the adjustment.
    configure([this](Config& c) { c.steps = {journal, breathe}; });
    // Applies a shorter step directly, without a preview; this too is recorded as an adjustment
    // that can be undone.
    practice->replaceStep(*RitualInsights::shortened(breathe));
    ASSERT_EQ(practice->undoState(), WeeklyPracticeModel::UndoState::possible);
    configure([](Config& c) { c.steps[1].title = u"Souffle"_s; });
    EXPECT_EQ(practice->undoState(), WeeklyPracticeModel::UndoState::blocked);
    EXPECT_EQ(practice->undoExplanation(),
              u"Cette étape a changé depuis. Relis tes réglages avant de choisir un nouvel ajustement."_s);
    // Calling undo() while it is blocked leaves the edited step alone.
    practice->undo();
    EXPECT_EQ(stored(breathe).title, u"Souffle"_s);

    // While engaged: no proposal, no halving, no replacement, the undo waits.
    configure([this](Config& c) { c.steps = {journal, breathe}; });
    // A fresh adjustment made before the commitment starts, so that there is something to undo and
    // the block can only come from the commitment.
    practice->replaceStep(*RitualInsights::shortened(breathe));
    engage();
    EXPECT_EQ(practice->nextStep(), WeeklyPracticeModel::NextStep::engaged);
    EXPECT_FALSE(practice->proposal());
    // The skipped step is still reported; only the means to change it are withheld.
    EXPECT_EQ(practice->skippedRows().size(), 1u);
    EXPECT_EQ(practice->undoState(), WeeklyPracticeModel::UndoState::blocked);
    EXPECT_EQ(practice->undoExplanation(), u"La restauration attend la fin de ton engagement."_s);
    for (const WeeklyPracticeModel::Skipped& skipped : practice->adjustSkipped()) {
        EXPECT_FALSE(skipped.halved);
    }
    const Config before = store->config();
    practice->replaceStep(*RitualInsights::shortened(stored(breathe)));
    // The whole configuration is compared, so no side effect of the refused replacement goes
    // unseen.
    EXPECT_EQ(store->config(), before);
}

TEST_F(WeeklyPracticeModelTest, TheAdjustSectionReadsTheRealLengthAndHalvesSkippedSteps)
{
    skippedWeek();
    progress([](AppState& s) {
        for (int day = 24; day <= 26; ++day) {
            const QDateTime lock(QDate(2026, 3, day), QTime(6, 0), QTimeZone::utc());
            // The mornings last 20, 21 and 22 minutes (day 24 gives 60 × 20 seconds), hence the
            // usual 21 shown below. The planned 10 count the 8 of breathing and the journal.
            s.history.push_back({u"2026-03-%1"_s.arg(day), lock, lock.addSecs(60 * (20 + day - 24)), false});
        }
    });
    ASSERT_TRUE(practice->hasAdjustSection());
    EXPECT_EQ(practice->realLengthText(), u"21 min en général (prévu ≈ 10 min)"_s);
    const std::vector<WeeklyPracticeModel::Skipped> skipped = practice->adjustSkipped();
    ASSERT_EQ(skipped.size(), 1u);
    EXPECT_EQ(skipped[0].text, u"« Respirer » est passée 5 fois sur 6."_s);
    ASSERT_TRUE(skipped[0].halved);
    // The shorter step offered in the list can be applied as it is: 8 minutes become 4.
    practice->replaceStep(*skipped[0].halved);
    EXPECT_EQ(stored(breathe).minutes, 4);
    EXPECT_EQ(
        practice->summaryCaption(),
        u"Relis les étapes souvent laissées de côté et, si utile, prévisualise un seul ajustement pour les "
        u"prochains matins."_s);

    // A step the draft does not hold is neither recorded nor saved.
    Step stranger = Step::make(StepKind::timer, u"Ailleurs"_s);
    // Holds the adjustment made just above; it must still be the last one after the stranger is
    // refused.
    const std::optional<StepAdjustment> last = store->lastAdjustment();
    practice->replaceStep(stranger);
    EXPECT_EQ(store->lastAdjustment(), last);
}

TEST_F(WeeklyPracticeModelTest, AReturnAfterMissedMorningsIsNoticedAndTheReviewOpensAndCloses)
{
    EXPECT_FALSE(practice->returning());
    configure([](Config& c) { c.enabled = true; });
    progress([](AppState& s) {
        s.onboarded = true;
        // The one completed morning is seven days before the fixture's today (27 March), so the
        // mornings of the 21st to the 26th were missed.
        s.completedDays = {u"2026-03-20"_s};
    });
    EXPECT_TRUE(practice->returning());
    practice->openReview();
    EXPECT_TRUE(model->practice().practiceReview());
    // Going to a page from the review closes it, so that it does not cover the page.
    practice->navigate(Page::schedule);
    EXPECT_FALSE(model->practice().practiceReview());
    EXPECT_EQ(model->navigation().page(), Page::schedule);
}

// Each case stores the two answers and reads the suggestion drawn from them: stopping wins over a
// technical friction, and a commitment turns the pause into a visit to its page but leaves the
// guide as it is.
TEST_F(WeeklyPracticeModelTest, FeedbackAnswersAreKeptAndSuggestTheNextStep)
{
    using Action = PracticeFeedbackAction;

    const struct
    {
        QString choice;
        QString friction;
        bool engaged;
        std::optional<Action> action;
        QString button;
    } cases[] = {
        {u"stop"_s, u"technical"_s, false, Action::pause, u"Ouvrir Aujourd’hui pour mettre en pause"_s},
        {QString(), u"technical"_s, false, Action::guide, u"Consulter le guide"_s},
        {u"adjust"_s, QString(), false, Action::ritual, u"Revoir mon zelmar"_s},
        {QString(), u"schedule"_s, false, Action::schedule, u"Modifier mon horaire"_s},
        {u"continue"_s, u"none"_s, false, std::nullopt, QString()},
        {u"stop"_s, u"technical"_s, true, Action::engagement, u"Voir mon engagement"_s},
        {QString(), u"technical"_s, true, Action::guide, u"Consulter le guide"_s},
    };

    for (const auto& c : cases) {
        // The commitment is not taken back afterwards, so the engaged cases must stay at the end
        // of the table.
        if (c.engaged) {
            engage();
        }
        practice->setChoice(c.choice);
        practice->setFriction(c.friction);
        EXPECT_EQ(store->state().firstWeekChoice, c.choice);
        EXPECT_EQ(store->state().betaFriction, c.friction);
        EXPECT_EQ(practice->suggestion(), c.action) << c.choice.toStdString() << c.friction.toStdString();
        EXPECT_EQ(practice->suggestionButton(), c.button);
        // The explanation and the action come together: no suggestion, no text.
        EXPECT_EQ(practice->suggestionText().isEmpty(), !c.action.has_value());
    }

    practice->setChoice(QString());
    practice->setFriction(u"schedule"_s);
    model->practice().setPracticeReview(true);
    practice->followSuggestion();
    // The commitment from the last cases still runs, so a schedule friction leads to its page
    // instead of the schedule.
    EXPECT_EQ(model->navigation().page(), Page::engagement);
    EXPECT_FALSE(model->practice().practiceReview());

    QStringList opened;
    // Replaces the opener with one that records the address, so the test launches nothing outside
    // the program.
    practice->setOpener([&](const QUrl& url) { opened << url.toString(); });
    practice->describeFriction();
    ASSERT_EQ(opened.size(), 1);
}

}  // namespace
