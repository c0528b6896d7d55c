/*
 * Drives the guide page in the fixture's window with mouse clicks and checks what its widgets then
 * show. The stage, the progress marks and the lock miniature are changed from outside, through the
 * navigation model, the stored state or the settings draft, and the page has to follow. The last
 * two tests walk through the stages, one for legibility in both looks, the other to check that
 * coming back to a stage leaves no trace.
 */
#include "app/views/shared/guide/GuidePage.h"

#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "app/theme/AppPalette.h"
#include "app/views/kit/Disclosure.h"
#include "app/views/kit/PageKit.h"
#include "app/views/lock/LockPreview.h"
#include "app/views/shared/RitualPageFlow.h"
#include "core/model/Plan.h"
#include "support/NoDesktopHandler.h"
#include "support/ReadableText.h"
#include "support/ViewState.h"
#include "support/WindowFixture.h"

using namespace Qt::StringLiterals;

namespace {

class GuidePageTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, which is why the tests use
        // page without a null check.
        WindowFixture::SetUp();
        page = open<GuidePage>(Page::guide);
        ASSERT_NE(page, nullptr);
    }

    void show(int stage)
    {
        // The page follows the navigation model once pending events have run. A failed ASSERT
        // leaves this helper alone: the calling test is marked as failed but goes on.
        model->navigation().setPageFlow(Page::guide, stage);
        QCoreApplication::processEvents();
        ASSERT_EQ(page->flow().stages().currentIndex(), stage);
    }

    GuidePage* page = nullptr;
};

TEST_F(GuidePageTest, AFreshInstallationShowsNothingReadyAndResumesTheOnboarding)
{
    EXPECT_EQ(page->readyText().text(), u"0 / 6 points prêts"_s);
    EXPECT_EQ(page->readyBar().value(), 0);
    EXPECT_EQ(page->mark(0).accessibleName(), u"À faire"_s);
    ASSERT_TRUE(page->resumeButton().isVisible());

    QTest::mouseClick(&page->resumeButton(), Qt::LeftButton);
    // Step 0 is a real value, distinct from std::nullopt, which the next line sets so that no
    // onboarding step stays active.
    EXPECT_EQ(model->onboarding().onboardingStep(), 0);
    model->onboarding().setOnboardingStep(std::nullopt);

    // The marks follow the store without any action of the page.
    progress([](AppState& s) {
        s.onboardingTemplate = u"premier-matin"_s;
        s.onboarded = true;
    });
    EXPECT_EQ(page->mark(0).accessibleName(), u"Fait"_s);
    EXPECT_EQ(page->readyText().text(), u"2 / 6 points prêts"_s);
    EXPECT_FALSE(page->resumeButton().isVisible());

    show(3);
    QTest::mouseClick(&page->pointButton(3), Qt::LeftButton);
    EXPECT_EQ(trials, 1);
}

TEST_F(GuidePageTest, TheLockStageFollowsTheDraftAndItsLinksOpenInTheBrowser)
{
    std::vector<QUrl> opened;
    // The opener records addresses instead of opening them. It refers to a local vector, so it
    // must not be called once this body has returned.
    page->setOpener([&](const QUrl& url) { opened.push_back(url); });
    show(GuideModel::lockStage);
    // The draft is edited as a copy and handed back whole; the miniature must show it without a
    // save.
    Config draft = model->settingsDraft().draft();
    draft.steps = {Step::make(StepKind::timer, u"Respirer"_s)};
    model->settingsDraft().setDraft(draft);
    ASSERT_EQ(page->miniature().inputs().steps.size(), 1U);
    EXPECT_EQ(page->miniature().inputs().steps[0].title, u"Respirer"_s);
    QTest::mouseClick(&page->demoLink(), Qt::LeftButton);
    QTest::mouseClick(&page->videoLink(), Qt::LeftButton);
    EXPECT_EQ(opened, (std::vector<QUrl>{Plan::guideURL(u"fr"_s, false), Plan::guideURL(u"fr"_s, true)}));
}

TEST_F(GuidePageTest, WithoutAProgramForPagesTheDemoSaysSoWithItsAddress)
{
    NoDesktopHandler bare;
    show(GuideModel::lockStage);
    QTest::mouseClick(&page->demoLink(), Qt::LeftButton);
    QMessageBox* told = NoDesktopHandler::failure();
    ASSERT_NE(told, nullptr);
    EXPECT_EQ(told->windowTitle(), u"Aucun programme n’a pu ouvrir cette page"_s);
    EXPECT_TRUE(told->text().contains(Plan::guideURL(u"fr"_s, false).toString()))
        << told->text().toStdString();
    told->button(QMessageBox::Ok)->click();
    // The box may close on a later turn of the event loop, so its end is waited for.
    EXPECT_TRUE(QTest::qWaitFor([] { return NoDesktopHandler::failure() == nullptr; }));
}

TEST_F(GuidePageTest, OpeningOneAnswerFoldsTheOthers)
{
    show(GuideModel::questionsStage);
    QTest::mouseClick(&page->question(0).header(), Qt::LeftButton);
    EXPECT_TRUE(page->question(0).expanded());
    QTest::mouseClick(&page->question(2).header(), Qt::LeftButton);
    EXPECT_TRUE(page->question(2).expanded());
    EXPECT_FALSE(page->question(0).expanded());
    QTest::mouseClick(&page->question(2).header(), Qt::LeftButton);
    EXPECT_FALSE(page->question(2).expanded());

    // From the questions, going forward leaves the guide for the today page instead of showing
    // another stage.
    QTest::mouseClick(&page->flow().forward(), Qt::LeftButton);
    EXPECT_EQ(model->navigation().page(), Page::today);
}

TEST_F(GuidePageTest, ScreenshotsOfEachStageInLightAndDark)
{
    progress([](AppState& s) { s.onboardingTemplate = u"premier-matin"_s; });
    for (const QSize& size : windowSizes()) {
        resizeWindow(size);
        for (const bool dark : {false, true}) {
            const QString look = dark ? u"dark"_s : u"light"_s;
            frame->setPalette(AppPalette::make(look, u"system"_s, QPalette()));
            for (int stage = 0; stage <= GuideModel::questionsStage; ++stage) {
                show(stage);
                if (stage == GuideModel::questionsStage) {
                    // A click toggles the answer. It opens it on every pass only because the
                    // stage, left and reached again, comes back folded.
                    QTest::mouseClick(&page->question(1).header(), Qt::LeftButton);
                }
                const QString name = u"guide/%1-%2"_s.arg(stage).arg(look);
                EXPECT_TRUE(readsCleanly(*page, atSize(size, name))) << name.toStdString();
            }
        }
    }
    frame->setPalette(QPalette());
}

TEST_F(GuidePageTest, AStageTheFlowComesBackToShowsWhatAFreshPageShows)
{
    for (int stage = 0; stage <= GuideModel::questionsStage; ++stage) {
        if (stage == GuideModel::lockStage) {
            // Its miniature draws the lock screen in its own time, whatever the stage's view did.
            continue;
        }
        SCOPED_TRACE(stage);
        show(stage);
        putAwayAText(*page->flow().currentContent());
        // The detour needs a different stage, or nothing would be left and come back to: stage 0
        // goes by way of the questions, the others by way of 0.
        show(stage == 0 ? GuideModel::questionsStage : 0);
        show(stage);
        // The stage lives in the shared navigation model, so a second page on the same context
        // starts at it without a call to show.
        GuidePage fresh(*context);
        QCoreApplication::processEvents();
        ASSERT_EQ(fresh.flow().stages().currentIndex(), stage);
        EXPECT_EQ(viewState(*page->flow().currentContent()), viewState(*fresh.flow().currentContent()));
    }
}

}  // namespace
