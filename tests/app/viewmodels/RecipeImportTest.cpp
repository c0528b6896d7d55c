/*
 * Checks the sheet that adds the steps of a ready-made recipe to the user's settings. Each test
 * opens a recipe, which places a proposal in the main model's sheets and builds the import from
 * it, then ticks steps and confirms or cancels. The outcome is read from the store, the current
 * page and the notice or error of the settings draft. Confirming or cancelling closes the
 * proposal, and a failed save closes it as well.
 */
#include "app/viewmodels/pages/templates/RecipeImport.h"

#include <gtest/gtest.h>

#include "app/viewmodels/shared/SettingsSaveFailure.h"
#include "app/viewmodels/window/MainModel.h"
#include "core/onboarding/ProRecipe.h"
#include "core/records/RitualLength.h"
#include "support/PageFixture.h"

using namespace Qt::StringLiterals;

namespace {

class RecipeImportTest : public PageFixture
{
protected:
    // The returned reference points into the import member, so it holds only until the next call,
    // which replaces that object.
    RecipeImport& open(ProRecipe recipe)
    {
        model->sheets().setRecipeProposal(ProRecipes::proposal(recipe));
        import = std::make_unique<RecipeImport>(*context, *model->sheets().recipeProposal());
        return *import;
    }

    void commitUntil(const QDateTime& until)
    {
        // It began ten days ago and covers all seven weekdays, so the end date alone decides
        // whether it still binds.
        Engagement engagement;
        engagement.since = fakeClock.now().addDays(-10);
        engagement.until = until;
        engagement.activeWeekdays = {1, 2, 3, 4, 5, 6, 7};
        commit(engagement);
    }

    std::unique_ptr<RecipeImport> import;
};

TEST_F(RecipeImportTest, TheTickedMorningStepsFollowTheExistingOnesAndTheEditorOpens)
{
    RecipeImport& sheet = open(ProRecipe::morning);
    const std::vector<Step>& offered = sheet.proposal().steps;
    ASSERT_EQ(offered.size(), 3U);
    // A copy, because the store's own list is about to change.
    const std::vector<Step> before = store->config().steps;
    const bool enabled = store->config().enabled;
    EXPECT_TRUE(sheet.connectionNote().isEmpty());
    EXPECT_TRUE(sheet.destinationText().startsWith(u"Ajout à la suite de ton zelmar du matin."_s));

    for (const Step& step : offered) {
        sheet.setSelected(step.id, false);
    }
    // With nothing ticked the sheet explains itself, and confirm refuses on its own account, not
    // only through the state of the button.
    EXPECT_EQ(sheet.lengthText(), u"Choisis au moins une étape."_s);
    EXPECT_FALSE(sheet.canConfirm());
    EXPECT_FALSE(sheet.confirm());
    // The third step is ticked before the first, yet they are stored as first, then third: the
    // recipe's order wins over the order of ticking.
    sheet.setSelected(offered[2].id, true);
    EXPECT_EQ(sheet.lengthText(), RitualLength::label({offered[2]}));
    sheet.setSelected(offered[0].id, true);

    ASSERT_TRUE(sheet.confirm());
    const std::vector<Step>& after = store->config().steps;
    ASSERT_EQ(after.size(), before.size() + 2);
    // The existing steps keep their place and content; the two new ones follow them.
    EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin()));
    EXPECT_EQ(after[before.size()].id, offered[0].id);
    EXPECT_EQ(after[before.size() + 1].id, offered[2].id);
    EXPECT_EQ(store->config().enabled, enabled);
    EXPECT_FALSE(model->sheets().recipeProposal());
    EXPECT_EQ(model->navigation().page(), Page::ritual);
    EXPECT_EQ(model->settingsDraft().notice(), u"Modèle ajouté. Son activation reste ton choix."_s);
}

TEST_F(RecipeImportTest, TheEveningRecipeAddsAPausedRitualAndOpensTheSchedule)
{
    RecipeImport& sheet = open(ProRecipe::evening);
    ASSERT_TRUE(sheet.proposal().program);
    EXPECT_TRUE(sheet.destinationText().startsWith(u"Un programme du soir de 21:30 à 22:30"_s));
    for (const Step& step : sheet.proposal().steps) {
        sheet.setSelected(step.id, false);
    }
    EXPECT_FALSE(sheet.canConfirm()) << "never a programme without steps";
    // One step is enough for the programme to be accepted.
    sheet.setSelected(sheet.proposal().steps[0].id, true);
    ASSERT_TRUE(sheet.confirm());
    ASSERT_EQ(store->config().programs.size(), 1U);
    // It arrives switched off, and the schedule is the page that opens next.
    EXPECT_FALSE(store->config().programs[0].enabled);
    EXPECT_EQ(model->navigation().page(), Page::schedule);
}

TEST_F(RecipeImportTest, ACommitmentBlocksTheAdditionUntilItsEnd)
{
    RecipeImport& sheet = open(ProRecipe::lifeos);
    EXPECT_FALSE(sheet.connectionNote().isEmpty());
    // An end five days ahead blocks the addition; the same commitment with an end one day in the
    // past, below, does not.
    commitUntil(fakeClock.now().addDays(5));
    EXPECT_EQ(sheet.commitmentNote(), u"L’ajout d’un modèle attend la fin de ton engagement."_s);
    EXPECT_FALSE(sheet.canConfirm());

    commitUntil(fakeClock.now().addDays(-1));
    EXPECT_TRUE(sheet.commitmentNote().isEmpty());
    // Copied before confirming, so that the connection settings can be compared one by one.
    const Config before = store->config();
    ASSERT_TRUE(sheet.confirm());
    EXPECT_EQ(store->config().lifeOSEnabled, before.lifeOSEnabled) << "no connection is added";
    EXPECT_EQ(store->config().lifeOSKey, before.lifeOSKey);
    EXPECT_EQ(store->config().lifeOSDestinationID, before.lifeOSDestinationID);
}

TEST_F(RecipeImportTest, CancellingOrAFailedSaveChangesNoSetting)
{
    const Config before = store->config();
    open(ProRecipe::morning).cancel();
    EXPECT_FALSE(model->sheets().recipeProposal());
    EXPECT_EQ(store->config(), before);

    // Set to the page the recipes are on, because a successful import would leave it and a failed
    // one must not.
    model->navigation().setPage(Page::templates);
    RecipeImport& sheet = open(ProRecipe::morning);
    // Blocked only after the sheet is open, so it is the save that fails.
    blockWrites();
    EXPECT_FALSE(sheet.confirm());
    EXPECT_FALSE(model->sheets().recipeProposal());
    EXPECT_EQ(model->navigation().page(), Page::templates);
    EXPECT_EQ(model->settingsDraft().saveError(), SettingsSaveFailure::text());
    EXPECT_FALSE(model->settingsDraft().notice());
    // The settings in memory also stay as they were, not just those on disk.
    EXPECT_EQ(store->config(), before);
}

}  // namespace
