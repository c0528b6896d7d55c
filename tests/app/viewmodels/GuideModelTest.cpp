/*
 * Checks the guide page: its six set-up points, the way back into the onboarding, the folding
 * questions and the buttons. The points are read from the stored configuration and state, so the
 * tests write to the store and then ask the view model, with no refresh in between. Actions are
 * seen from outside, in the main model's navigation, onboarding and practice parts or in the
 * fixture's count of trials.
 */
#include "app/viewmodels/pages/guide/GuideModel.h"

#include <gtest/gtest.h>

#include "app/viewmodels/window/MainModel.h"
#include "core/model/Plan.h"
#include "support/PageFixture.h"

using namespace Qt::StringLiterals;

namespace {

class GuideModelTest : public PageFixture
{
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        guide = std::make_unique<GuideModel>(*context);
        // The folding test needs the guide to be the open page, so that moving to another page
        // counts as leaving it.
        model->navigation().setPage(Page::guide);
    }

    std::unique_ptr<GuideModel> guide;
};

TEST_F(GuideModelTest, ThePointsFollowTheStoredSetup)
{
    EXPECT_EQ(guide->readyText(), u"0 / 6 points prêts"_s);
    EXPECT_TRUE(guide->canResume());

    struct Case
    {
        const char* what;
        std::function<void(Config&, AppState&)> change;
        std::array<bool, 6> done;
    };

    // The cases build on each other and their order matters: each starts from what the previous
    // one left in the store. The number of points done goes 0, 1, 2, 6.
    const Case cases[] = {
        {"steps but the onboarding untouched",
         [](Config&, AppState&) {},
         {false, false, false, false, false, false}},
        {"a starter stored",
         [](Config&, AppState& s) { s.onboardingTemplate = u"premier-matin"_s; },
         {true, false, false, false, false, false}},
        {"the onboarding at its stage 2",
         [](Config&, AppState& s) { s.onboardingStage = 2; },
         {true, true, false, false, false, false}},
        {"a code, a passed trial, switched on and a day done",
         [](Config& c, AppState& s) {
             c.emergencySalt = u"SEL"_s;
             c.emergencyCodeHash = u"abc"_s;
             c.enabled = true;
             s.trialPassed = true;
             s.completedDays = {u"2026-03-26"_s};
         },
         {true, true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Config config = store->config();
        AppState state = store->state();
        c.change(config, state);
        ASSERT_TRUE(store->update(config));
        ASSERT_TRUE(store->update(state));
        int count = 0;
        for (int i = 0; i < GuideModel::pointCount; ++i) {
            EXPECT_EQ(guide->done(i), c.done[static_cast<std::size_t>(i)]) << i;
            count += c.done[static_cast<std::size_t>(i)] ? 1 : 0;
        }
        EXPECT_EQ(guide->readyText(), u"%1 / 6 points prêts"_s.arg(count));
    }
}

TEST_F(GuideModelTest, ResumingReopensTheOnboardingWhereItWasLeft)
{
    progress([](AppState& s) { s.onboardingStage = 1; });
    // A leftover from an earlier visit, which resuming has to replace with what the store says:
    // stage 1 and no starter.
    model->onboarding().setOnboardingTemplate(u"ancien"_s);
    guide->resume();
    EXPECT_EQ(model->onboarding().onboardingStep(), 1);
    EXPECT_FALSE(model->onboarding().onboardingTemplate())
        << "an empty stored starter is none, not an empty text";

    // Stage 1 is still stored, so it is the onboarded flag alone that ends the offer to resume.
    progress([](AppState& s) { s.onboarded = true; });
    EXPECT_FALSE(guide->canResume());
}

TEST_F(GuideModelTest, OneAnswerIsOpenAtATimeAndEveryVisitStartsFolded)
{
    guide->setQuestionOpen(0, true);
    guide->setQuestionOpen(2, true);
    EXPECT_EQ(guide->openQuestion(), 2);
    guide->setQuestionOpen(0, false);
    EXPECT_EQ(guide->openQuestion(), 2) << "folding a closed one changes nothing";
    guide->setQuestionOpen(2, false);
    EXPECT_FALSE(guide->openQuestion());

    guide->setQuestionOpen(1, true);
    // The guide itself is not called; the page change folds the open answer.
    model->navigation().setPage(Page::today);
    EXPECT_FALSE(guide->openQuestion());
}

TEST_F(GuideModelTest, ButtonsNavigateOrStartTheTrial)
{
    // Points 3 and 5 are missing because they do not lead to a page: 3 starts a trial and 5 opens
    // the practice review.
    const std::pair<int, Page> pages[] = {
        {0, Page::ritual}, {1, Page::schedule}, {2, Page::emergency}, {4, Page::today}};
    for (const auto& [point, page] : pages) {
        guide->act(point);
        EXPECT_EQ(model->navigation().page(), page) << point;
    }
    guide->act(3);
    EXPECT_EQ(trials, 1);
    guide->act(5);
    EXPECT_TRUE(model->practice().practiceReview());
    // The last argument separates the two addresses: false for the demo, true for the video.
    EXPECT_EQ(guide->demoUrl(), Plan::guideURL(u"fr"_s, false));
    EXPECT_EQ(guide->videoUrl(), Plan::guideURL(u"fr"_s, true));
}

}  // namespace
