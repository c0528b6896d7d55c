/*
 * Takes an OnboardingModel through the first setup: proposing a starter step, choosing the hour
 * and weekdays, then a trial and a code before finishing. Its calls change the store's config and
 * progress as well as the window model's onboarding state, so the tests check all of these after
 * each step. Tests use configure and progress to put the store in a given state, and blockWrites
 * to make saving fail. A refused or failed call must leave the previous steps and stage in place,
 * and finishing must never switch the lock on.
 */
#include "app/viewmodels/pages/onboarding/OnboardingModel.h"

#include <gtest/gtest.h>

#include "app/viewmodels/window/MainModel.h"
#include "support/PageFixture.h"

using namespace Qt::StringLiterals;

namespace {

const QString beginQuestion = u"Quelle est ma première action concrète aujourd’hui ?"_s;

class OnboardingModelTest : public PageFixture
{
protected:
    void SetUp() override
    {
        // The context and the window model belong to the base fixture, so its setup has to run
        // before they are used here.
        PageFixture::SetUp();
        onboarding = std::make_unique<OnboardingModel>(*context);
        // Opens the setup at its first stage; an empty step would mean that it is closed.
        model->onboarding().setOnboardingStep(0);
    }

    void readyToFinish()
    {
        configure([](Config& c) {
            c.emergencySalt = u"SEL"_s;
            c.emergencyCodeHash = quickHash(u"123456"_s, c.emergencySalt);
        });
        progress([](AppState& s) { s.trialPassed = true; });
    }

    // Built on the base fixture's context. As a member of the derived class it is destroyed before
    // the members of the base.
    std::unique_ptr<OnboardingModel> onboarding;
};

TEST_F(OnboardingModelTest, AnUntouchedSetupGetsSevenOClockAndTheFirstStarterOnAppearance)
{
    // Midnight is the sign of an untouched setup, the condition under which appearing may propose
    // an hour.
    ASSERT_EQ(store->config().resetHour, 0);
    onboarding->appeared();
    EXPECT_EQ(store->config().resetHour, 7);
    // The program's own proposal: nothing the person changed was saved yet.
    EXPECT_EQ(store->savedAt(), std::nullopt);
    // The settings draft has to follow the proposal, otherwise the two would disagree about the
    // hour and the steps.
    EXPECT_EQ(model->settingsDraft().draft(), store->config());
    ASSERT_EQ(store->config().steps.size(), 1U);
    EXPECT_EQ(store->config().steps[0].kind, StepKind::write);
    EXPECT_EQ(store->config().steps[0].prompt, beginQuestion);
    // The progress records which starter was applied, while the step itself goes into the config.
    EXPECT_EQ(store->state().onboardingTemplate, u"premier-matin"_s);
    EXPECT_TRUE(onboarding->starterSelected(StarterMoment::begin));
    EXPECT_FALSE(onboarding->showsKeptNote());
    EXPECT_EQ(onboarding->firstQuestion(), beginQuestion);

    // Showing it again applies nothing more; once begun, another card asks before replacing the question.
    onboarding->appeared();
    // Picking only records a pending choice here; the steps change when confirmStarter is called.
    onboarding->pickStarter(StarterMoment::finish);
    EXPECT_EQ(model->onboarding().pendingStarterMoment(), StarterMoment::finish);
    onboarding->confirmStarter();
    EXPECT_EQ(store->state().onboardingTemplate, u"terminer-court"_s);
}

TEST_F(OnboardingModelTest, OwnStepsAreKeptUnlessTheUserConfirmsTheReplacement)
{
    configure([](Config& c) {
        c.steps = {Step::make(StepKind::write, u"Mon étape"_s), Step::make(StepKind::timer, u"Minuteur"_s)};
    });
    // A copy, since the config it comes from is what the following calls might change.
    const std::vector<Step> own = store->config().steps;
    onboarding->appeared();
    EXPECT_EQ(store->config().steps, own) << "nothing is applied on appearance";
    EXPECT_TRUE(onboarding->showsKeptNote());

    onboarding->pickStarter(StarterMoment::resume);
    EXPECT_EQ(model->onboarding().pendingStarterMoment(), StarterMoment::resume);
    // Declining drops the pending choice and leaves both steps as they were.
    onboarding->keepSteps();
    EXPECT_FALSE(model->onboarding().pendingStarterMoment());
    EXPECT_EQ(store->config().steps, own);

    onboarding->pickStarter(StarterMoment::resume);
    onboarding->confirmStarter();
    EXPECT_FALSE(model->onboarding().pendingStarterMoment());
    ASSERT_EQ(store->config().steps.size(), 1U);
    EXPECT_TRUE(onboarding->starterSelected(StarterMoment::resume));
    onboarding->pickStarter(StarterMoment::resume);
    EXPECT_FALSE(model->onboarding().pendingStarterMoment()) << "the selected card does nothing";

    // A failed progress write leaves the model and the draft as they were.
    blockWrites();
    // Called directly, without picking and confirming, to see the returned failure.
    EXPECT_FALSE(onboarding->applyStarter(StarterMoment::begin));
    EXPECT_TRUE(onboarding->starterSelected(StarterMoment::resume));
}

TEST_F(OnboardingModelTest, TheFirstQuestionIsPersonalisedAndClearsAPassedTrial)
{
    onboarding->appeared();
    // Set by hand in place of running a trial, so that the edit below has something to clear.
    progress([](AppState& s) { s.trialPassed = true; });
    ASSERT_TRUE(onboarding->setFirstQuestion(u"Quel mail j’envoie d’abord ?"_s));
    // The trial was passed with the old question, so changing the question makes it due again.
    EXPECT_FALSE(store->state().trialPassed);
    EXPECT_EQ(store->config().steps[0].prompt, u"Quel mail j’envoie d’abord ?"_s);

    // Text that is too long is cut, not refused: 700 characters go in, the call succeeds and 600
    // are kept.
    ASSERT_TRUE(onboarding->setFirstQuestion(QString(700, u'a')));
    EXPECT_EQ(store->config().steps[0].prompt.size(), 600);

    progress([](AppState& s) { s.trialPassed = true; });
    blockWrites();
    EXPECT_FALSE(onboarding->setFirstQuestion(u"perdu"_s)) << "the edit is dropped";
    // Still the 600 characters of the previous edit, not the five of the dropped one.
    EXPECT_EQ(onboarding->firstQuestion().size(), 600);
    unblockWrites();

    // The question field belongs to a writing step, so a setup made of a single checklist does not
    // show it.
    configure([](Config& c) { c.steps = {Step::make(StepKind::checklist, u"Liste"_s)}; });
    EXPECT_FALSE(onboarding->showsQuestionField());
}

TEST_F(OnboardingModelTest, TheTimeStageSetsTheHourAndTheWeekdaysMondayFirst)
{
    EXPECT_TRUE(onboarding->atMidnight());
    onboarding->setTime(7, 0);
    EXPECT_FALSE(onboarding->atMidnight());
    onboarding->setTime(6, 45);
    EXPECT_EQ(store->config().resetHour, 6);
    EXPECT_EQ(store->config().resetMinute, 45);

    // Weekdays are stored from 1 for Sunday to 7 for Saturday, but listed from Monday, so 1 comes
    // last.
    EXPECT_EQ(OnboardingModel::weekdayOrder(), (std::vector<int>{2, 3, 4, 5, 6, 7, 1}));
    // QLocale counts from 1 for Monday to 7 for Sunday, so stored day 2 maps to 1 and stored day 1
    // maps to 7.
    EXPECT_EQ(onboarding->weekdayName(2), QLocale(QLocale::French).dayName(1, QLocale::ShortFormat));
    EXPECT_EQ(onboarding->weekdayName(1), QLocale(QLocale::French).dayName(7, QLocale::ShortFormat));

    configure([](Config& c) { c.activeWeekdays = {2, 3, 4, 5, 6}; });
    onboarding->setWeekday(1, true);
    // The added Sunday lands in front: the stored list stays sorted by number, not in display
    // order.
    EXPECT_EQ(store->config().activeWeekdays, (std::vector<qint64>{1, 2, 3, 4, 5, 6}));
    onboarding->setWeekday(1, true);
    EXPECT_EQ(store->config().activeWeekdays.size(), 6U) << "no duplicate";

    model->onboarding().setOnboardingStep(OnboardingModel::step(OnboardingModel::Stage::time));
    // Clears all seven days, since a setup without any active day must not get past this stage.
    for (int day = 1; day <= 7; ++day) {
        onboarding->setWeekday(day, false);
    }
    EXPECT_TRUE(onboarding->noWeekday());
    EXPECT_FALSE(onboarding->canContinue());
    EXPECT_FALSE(onboarding->next());
    EXPECT_EQ(model->onboarding().onboardingStep(), OnboardingModel::step(OnboardingModel::Stage::time));
    // One active day is enough to go on.
    onboarding->setWeekday(4, true);
    EXPECT_TRUE(onboarding->canContinue());
}

TEST_F(OnboardingModelTest, StagesAreKeptInTheProgressAndFinishingNeedsATrialAndACode)
{
    EXPECT_EQ(onboarding->stageLabel(), u"Étape 1 sur 3"_s);
    EXPECT_TRUE(onboarding->canContinue());
    // The result tells whether the setup is finished, not whether the stage moved: this call
    // returns false and still goes from stage 0 to 1.
    EXPECT_FALSE(onboarding->next());
    EXPECT_EQ(store->state().onboardingStage, 1);
    EXPECT_FALSE(onboarding->next());
    EXPECT_EQ(store->state().onboardingStage, 2);
    EXPECT_EQ(onboarding->primaryTitle(), u"Terminer sans activer"_s);
    EXPECT_EQ(onboarding->safetyIntro(),
              u"D'abord, essaie le verrou jusqu'au bout pour vérifier qu'il marche sur ton ordinateur. Puis "
              "choisis un code : il te laisse passer 5 matins par mois, pas plus."_s);

    onboarding->back();
    EXPECT_EQ(store->state().onboardingStage, 1);
    // Closing empties the step in the window model, while the progress remembers stage 1 for the
    // next opening.
    onboarding->later();
    EXPECT_FALSE(model->onboarding().onboardingStep());
    EXPECT_EQ(store->state().onboardingStage, 1) << "closing keeps the stage";

    model->onboarding().setOnboardingStep(OnboardingModel::step(OnboardingModel::Stage::safety));
    // Neither the trial nor a code is there yet, so the last stage refuses to finish.
    EXPECT_FALSE(onboarding->canContinue());
    EXPECT_FALSE(onboarding->next());

    // The first code goes through the settings action; its messages land in the notice.
    struct Case
    {
        const char* fresh;
        const char* again;
        const char* notice;
    };

    // The first row has five characters, one short of the minimum; the second has two valid codes
    // that differ. Only the last row stores a code, so the checks after the loop speak for that
    // one.
    const Case codes[] = {
        {"cinq5", "cinq5", "6 caractères minimum."},
        {"soleil-2", "soleil-3", "Les deux codes ne correspondent pas."},
        {"soleil-2",
         "soleil-2",
         "Code enregistré. Confirme l’activation depuis Aujourd’hui quand tu es prêt."},
    };
    for (const Case& c : codes) {
        model->codes().setNewCode(QString::fromUtf8(c.fresh));
        model->codes().setConfirmCode(QString::fromUtf8(c.again));
        onboarding->setCode();
        EXPECT_EQ(model->settingsDraft().notice(), QString::fromUtf8(c.notice));
    }
    EXPECT_TRUE(onboarding->codeStored());
    EXPECT_FALSE(store->config().enabled) << "a first code never switches the lock on";
    EXPECT_FALSE(onboarding->canContinue()) << "the trial is still owed";

    onboarding->startTrial();
    // Starting only asks for a trial; passing it is a separate fact in the progress, set on the
    // next line.
    EXPECT_EQ(trials, 1);
    progress([](AppState& s) { s.trialPassed = true; });
    EXPECT_TRUE(onboarding->canContinue());
    // Chosen before finishing, to show further down that finishing keeps it.
    onboarding->setRequireDevicePassword(true);

    blockWrites();
    EXPECT_FALSE(onboarding->next()) << "a failed write keeps the sheet open";
    EXPECT_EQ(model->onboarding().onboardingStep(), OnboardingModel::step(OnboardingModel::Stage::safety));
    unblockWrites();
    // Writing works again, but the earlier failure still has to be made good through
    // retryLocalWrites before the setup can finish.
    EXPECT_FALSE(onboarding->next()) << "nothing while a local save is still owed";
    ASSERT_TRUE(store->retryLocalWrites());

    // The one call in this test that returns true: trial passed, code stored and no save owed.
    EXPECT_TRUE(onboarding->next());
    EXPECT_FALSE(model->onboarding().onboardingStep());
    EXPECT_TRUE(store->state().onboarded);
    EXPECT_EQ(store->state().onboardingStage, 2);
    EXPECT_FALSE(store->config().advancedMode);
    EXPECT_TRUE(store->config().requireDevicePassword);
    // Activation stays a separate decision, even after a complete setup.
    EXPECT_FALSE(store->config().enabled);

    // Once onboarded the starters are closed and the stage is no longer written.
    EXPECT_FALSE(onboarding->startersEnabled());
    EXPECT_FALSE(onboarding->applyStarter(StarterMoment::finish));
    model->onboarding().setOnboardingStep(0);
    EXPECT_EQ(store->state().onboardingStage, 2);
}

TEST_F(OnboardingModelTest, ARunningCommitmentFreezesTheStarters)
{
    Engagement engagement;
    // The span runs from yesterday to ten days ahead with all weekdays active, so the commitment
    // is in force at the fake clock's present.
    engagement.since = fakeClock.now().addDays(-1);
    engagement.until = fakeClock.now().addDays(10);
    engagement.activeWeekdays = {1, 2, 3, 4, 5, 6, 7};
    model->commitment().setEngagement(engagement);
    EXPECT_FALSE(onboarding->startersEnabled());
    EXPECT_FALSE(onboarding->applyStarter(StarterMoment::begin));
    // The refused starter must not be recorded in the progress either.
    EXPECT_TRUE(store->state().onboardingTemplate.isEmpty());
}

}  // namespace
