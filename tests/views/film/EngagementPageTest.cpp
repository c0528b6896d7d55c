/*
 * Walks the engagement page through its idle and active stages with simulated clicks and keys,
 * against a fake protection helper and a fake clock. ready() fills in the configuration and
 * progress, show() moves to a stage and lets its layout settle, and the assertions then read the
 * page's widgets or its model. Signing takes two steps from the test: the fake helper records the
 * request, so the test commits that recorded JSON itself and then calls finish() to report the
 * outcome. Once a commitment is running the page shows its active flow, and past its end it goes
 * back to the idle one.
 */
#include "app/views/film/engagement/EngagementPage.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "app/theme/AppPalette.h"
#include "app/viewmodels/pages/PageFlow.h"
#include "app/viewmodels/pages/engagement/CommitmentActions.h"
#include "app/views/kit/FlowControls.h"
#include "app/views/kit/PageKit.h"
#include "app/views/shared/RitualPageFlow.h"
#include "platform/fake/FakeProtectionHelper.h"
#include "support/ReadableText.h"
#include "support/ViewState.h"
#include "support/WindowFixture.h"

using namespace Qt::StringLiterals;

namespace {

class EngagementPageTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // The helper goes into the context before the page is opened, so the page works with the
        // fake from the start.
        context->protection = &helper;
        page = open<EngagementPage>(Page::engagement);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests use page
        // without checking it again.
        ASSERT_NE(page, nullptr);
    }

    // Meets the conditions for signing: an emergency code, steps and a passed trial. Several
    // values are edge cases on purpose: zero required steps, zero relock minutes, and weekdays
    // that are out of order and include 9, which is no weekday. The review stage has to turn them
    // into sensible text.
    void ready()
    {
        configure([](Config& c) {
            c.emergencySalt = u"SEL"_s;
            c.emergencyCodeHash = u"HASH"_s;
            c.steps = {Step{}, Step{}, Step{}};
            c.requiredSteps = 0;
            c.activeWeekdays = {2, 1, 9};
            c.relockAfterMinutes = 0;
        });
        progress([](AppState& s) { s.trialPassed = true; });
    }

    void show(int stage)
    {
        model->navigation().setPageFlow(Page::engagement, stage);
        // The stage is made anew on entry: its wrapped texts take their height over a few layout passes.
        for (int pass = 0; pass < 3; ++pass) {
            // A null receiver delivers the pending layout requests of every widget, before the
            // other events are processed.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
        }
        // The stored stage can exceed what the flow on show has, so the expected index is clamped:
        // 4 stays 4 among five stages, but would give 1 among two. A failed ASSERT leaves show()
        // only; the calling test goes on.
        ASSERT_EQ(page->flow().stages().currentIndex(), std::min(stage, page->flow().stages().count() - 1));
    }

    // Gives each review card as "title: detail", in the model's order, so tests can address a card
    // by position.
    QStringList summaryDetails()
    {
        QStringList texts;
        for (const EngagementModel::Card& card : page->model().summary()) {
            texts << card.title + u": "_s + card.detail;
        }
        return texts;
    }

    // Stands in for the installed helper: engaged collects the JSON of each request, finish()
    // answers the pending one, and present says whether it is installed.
    FakeProtectionHelper helper;
    // Not owned here: the frame holds this page and returns the same pointer from pageWidget().
    EngagementPage* page = nullptr;
};

TEST_F(EngagementPageTest, ANewCommitmentIsPreparedChosenReviewedAndSigned)
{
    EXPECT_EQ(frame->pageWidget(Page::engagement), page);
    EXPECT_EQ(&page->flow(), &page->idleFlow());
    EXPECT_EQ(page->idleFlow().stages().count(), 5);
    EXPECT_FALSE(page->endedSection().isVisible());

    // Both buttons offer ways to meet conditions that are still unmet, so they vanish as soon as
    // ready() has met them, without the stage being entered again.
    show(EngagementModel::prepare);
    EXPECT_TRUE(page->chooseCodeButton().isVisible());
    EXPECT_TRUE(page->openGuideButton().isVisible());
    ready();
    EXPECT_FALSE(page->chooseCodeButton().isVisible());
    EXPECT_FALSE(page->openGuideButton().isVisible());

    show(EngagementModel::length);
    ASSERT_EQ(page->lengthCards().size(), 8u);
    // The third length is the default. Clicking the first must both change the duration in the
    // model and move the selection, leaving one of the two selected.
    EXPECT_TRUE(page->lengthCards()[2]->selected());
    QTest::mouseClick(page->lengthCards()[0], Qt::LeftButton);
    EXPECT_EQ(model->commitment().engageDuration(), u"24h"_s);
    EXPECT_TRUE(page->lengthCards()[0]->selected());
    EXPECT_FALSE(page->lengthCards()[2]->selected());

    show(EngagementModel::review);
    const QStringList summary = summaryDetails();
    // This end date follows from the 24h chosen by the click above and from the fixture's clock,
    // so the length stage has to come first. value() gives an empty text for a missing card, which
    // fails the comparison instead of crashing.
    EXPECT_EQ(summary.value(0), u"Jusqu'au: samedi 28 mars 2026 07:00"_s);
    // Weekday 1 is Sunday and 2 is Monday. From {2, 1, 9} the 9 is dropped and the rest is listed
    // from Monday, hence "lun., dim.".
    EXPECT_TRUE(summary.value(1).endsWith(u" · lun., dim."_s)) << summary.value(1).toStdString();
    // Zero required steps means all of them: 0 of 3 reads as 3 to do. Below, 5 is capped at the 3
    // that exist, while 2 stays 2.
    EXPECT_TRUE(summary.value(2).startsWith(u"Étapes: au moins 3, dont 3 à faire"_s));
    EXPECT_EQ(summary.value(3), u"Reverrouillage: aucun"_s);
    configure([](Config& c) { c.requiredSteps = 5; });
    EXPECT_TRUE(summaryDetails().value(2).startsWith(u"Étapes: au moins 3, dont 3 à faire"_s));
    configure([](Config& c) { c.requiredSteps = 2; });
    EXPECT_TRUE(summaryDetails().value(2).startsWith(u"Étapes: au moins 3, dont 2 à faire"_s));

    show(EngagementModel::sign);
    EXPECT_FALSE(page->blocking().isVisible());
    EXPECT_FALSE(page->installHint().isVisible());
    // Spaces around the signature are ignored, but one inside it is not: "o k" is refused and " ok
    // " accepted. Case does not matter either, as another test signs with "OK".
    QTest::keyClicks(&page->signature(), u"o k"_s);
    EXPECT_FALSE(page->engageButton().isEnabled());
    page->signature().clear();
    QTest::keyClicks(&page->signature(), u" ok "_s);
    EXPECT_TRUE(page->engageButton().isEnabled());

    QTest::mouseClick(&page->engageButton(), Qt::LeftButton);
    ASSERT_EQ(helper.engaged.size(), 1u);
    // The button stays disabled while the request is pending, so a second click cannot send
    // another.
    EXPECT_FALSE(page->engageButton().isEnabled());
    // The fake installs nothing, so the test commits the very JSON that was sent. This comes
    // before finish(), as the file is in place by the time the helper reports back.
    commit(*Engagement::fromJson(QJsonDocument::fromJson(helper.engaged.front()).object()));
    helper.finish({true, QString()});
    QCoreApplication::processEvents();
    // The stored stage stays 4; the two active stages show their last.
    EXPECT_EQ(&page->flow(), &page->activeFlow());
    EXPECT_EQ(model->navigation().pageFlow(Page::engagement), 4);
    EXPECT_EQ(page->activeFlow().stages().currentIndex(), EngagementModel::rules);
    EXPECT_TRUE(store->config().enabled);
    EXPECT_TRUE(page->signature().text().isEmpty());
}

// The helper reports an error although the commitment is already in force. The page must follow
// the commitment to its active flow and still carry the error there, on both stages.
TEST_F(EngagementPageTest, AFailureAfterTheFileWasInstalledShowsOnTheActiveStages)
{
    ready();
    show(EngagementModel::sign);
    QTest::keyClicks(&page->signature(), u"ok"_s);
    QTest::mouseClick(&page->engageButton(), Qt::LeftButton);
    ASSERT_EQ(helper.engaged.size(), 1u);
    commit(*Engagement::fromJson(QJsonDocument::fromJson(helper.engaged.front()).object()));
    helper.finish({false, u"Échec."_s});
    QCoreApplication::processEvents();
    ASSERT_EQ(&page->flow(), &page->activeFlow());
    for (const int stage : {EngagementModel::status, EngagementModel::rules}) {
        SCOPED_TRACE(stage);
        model->navigation().setPageFlow(Page::engagement, stage);
        QCoreApplication::processEvents();
        EXPECT_TRUE(page->activeMessage(stage).isVisible());
        EXPECT_EQ(page->activeMessage(stage).text(), u"Échec."_s);
    }
}

TEST_F(EngagementPageTest, TheLengthsEndDatesFollowTheDay)
{
    show(EngagementModel::length);
    ASSERT_EQ(page->lengthCards().size(), 8u);
    // The end dates follow the day: the page left open until tomorrow shows tomorrow's.
    const auto shownDetails = [this] {
        QStringList texts;
        for (const QLabel* label : page->lengthCards()[0]->findChildren<QLabel*>()) {
            texts << label->text();
        }
        return texts;
    };
    const QString before = page->model().lengths()[0].detail;
    EXPECT_TRUE(shownDetails().contains(before));
    at(fakeClock.now().toTimeZone(zone).addDays(1));
    const QString after = page->model().lengths()[0].detail;
    EXPECT_NE(after, before);
    EXPECT_TRUE(shownDetails().contains(after)) << shownDetails().join(u" | "_s).toStdString();
}

TEST_F(EngagementPageTest, MissingConditionsAndAMissingHelperAreNamedOnTheSignStage)
{
    // Without an emergency code, that condition is the one named, even though the helper is
    // missing too.
    helper.present = false;
    show(EngagementModel::sign);
    QTest::keyClicks(&page->signature(), u"OK"_s);
    EXPECT_FALSE(page->engageButton().isEnabled());
    EXPECT_EQ(page->blocking().label().text(), u"Définis d’abord ton code de secours."_s);
    EXPECT_TRUE(page->installHint().isVisible());
    EXPECT_TRUE(page->installHint().text().contains(u"make install-protection"_s));

    ready();
    // A missing helper does not disable the button once the conditions are met. The click is then
    // answered with the not-installed message, and no request reaches the helper.
    EXPECT_TRUE(page->engageButton().isEnabled());
    QTest::mouseClick(&page->engageButton(), Qt::LeftButton);
    EXPECT_TRUE(helper.engaged.empty());
    EXPECT_EQ(page->signMessage().text(), CommitmentActions::notInstalledText());
}

TEST_F(EngagementPageTest, ARunningCommitmentShowsItsRulesThenItsLiftOnceEnded)
{
    Engagement running;
    running.since = fakeClock.now().addDays(-1);
    // Ends 60 seconds from now, so advancing the clock by 61 below takes it just past its end.
    running.until = fakeClock.now().addSecs(60);
    running.resetHour = 6;
    running.resetMinute = 5;
    running.activeWeekdays = {1, 2, 3, 4, 5, 6, 7};
    commit(running);
    // Each visit rereads the file and starts on the first stage.
    model->navigation().setPageFlow(Page::engagement, 3);
    ASSERT_NE(open<QWidget>(Page::today), nullptr);
    ASSERT_EQ(open<EngagementPage>(Page::engagement), page);
    EXPECT_EQ(&page->flow(), &page->activeFlow());
    EXPECT_EQ(page->activeFlow().stages().currentIndex(), 0);
    EXPECT_EQ(page->model().frozenTime().detail, u"06:05"_s);

    show(EngagementModel::rules);
    fakeClock.advance(std::chrono::seconds(61));
    QCoreApplication::processEvents();
    EXPECT_EQ(&page->flow(), &page->idleFlow());
    // The stored index 1 survives the change of flow: it was the rules stage among the active ones
    // and is the prepare stage among the idle ones.
    EXPECT_EQ(page->idleFlow().stages().currentIndex(), EngagementModel::prepare);
    show(EngagementModel::understand);
    EXPECT_TRUE(page->endedSection().isVisible());
    EXPECT_TRUE(page->liftButton().isVisible());
}

TEST_F(EngagementPageTest, ScreenshotsOfEachStageInLightAndDark)
{
    ready();
    model->commitment().setAcceptText(u"OK"_s);
    helper.present = false;
    // An ended commitment, a missing helper and an engage message together bring the optional
    // sections into the pictures, where long texts are most likely to be cut.
    Engagement ended;
    ended.since = fakeClock.now().addDays(-8);
    ended.until = fakeClock.now().addDays(-1);
    ended.resetHour = 6;
    ended.activeWeekdays = {2, 3, 4, 5, 6};
    commit(ended);
    model->reloadEngagement();
    model->commitment().setEngageMessage(
        u"Connexion nécessaire : Zelmar vérifie la date réelle avant de lever les protections."_s);
    for (const QSize& size : windowSizes()) {
        resizeWindow(size);
        for (const bool dark : {false, true}) {
            const QString look = dark ? u"dark"_s : u"light"_s;
            frame->setPalette(AppPalette::make(look, u"system"_s, QPalette()));
            for (int stage = EngagementModel::understand; stage <= EngagementModel::sign; ++stage) {
                show(stage);
                // Stage 4 in dark gives "engagement/4-dark"; atSize() then adapts the name to the
                // window size.
                const QString name = u"engagement/%1-%2"_s.arg(stage).arg(look);
                EXPECT_TRUE(readsCleanly(*page, atSize(size, name))) << name.toStdString();
            }
        }
    }
    // Same commitment with its end moved six days ahead, which makes it active and brings up the
    // two-stage flow.
    Engagement running = ended;
    running.until = fakeClock.now().addDays(6);
    commit(running);
    model->reloadEngagement();
    for (const QSize& size : windowSizes()) {
        resizeWindow(size);
        for (const bool dark : {false, true}) {
            const QString look = dark ? u"dark"_s : u"light"_s;
            frame->setPalette(AppPalette::make(look, u"system"_s, QPalette()));
            for (int stage = EngagementModel::status; stage <= EngagementModel::rules; ++stage) {
                show(stage);
                const QString name = u"engagement/active-%1-%2"_s.arg(stage).arg(look);
                EXPECT_TRUE(readsCleanly(*page, atSize(size, name))) << name.toStdString();
            }
        }
    }
    // A default palette sets no colours of its own, so the frame inherits the application's again.
    frame->setPalette(QPalette());
}

TEST_F(EngagementPageTest, AStageTheFlowComesBackToShowsWhatAFreshPageShows)
{
    ready();
    for (const int stage : {EngagementModel::understand,
                            EngagementModel::prepare,
                            EngagementModel::length,
                            EngagementModel::review,
                            EngagementModel::sign}) {
        SCOPED_TRACE(stage);
        show(stage);
        putAwayAText(*page->flow().currentContent());
        // Leaves for a different stage in each case: understand goes to sign and the others go to
        // understand. Staying on the same stage would not test a return.
        show(stage == EngagementModel::understand ? EngagementModel::sign : EngagementModel::understand);
        show(stage);
        // Built on the same context, so it opens on the stored stage with the same data. Any
        // difference in view state must then come from what the first page kept.
        EngagementPage fresh(*context);
        QCoreApplication::processEvents();
        ASSERT_EQ(fresh.flow().stages().currentIndex(), stage);
        EXPECT_EQ(viewState(*page->flow().currentContent()), viewState(*fresh.flow().currentContent()));
    }
}

}  // namespace
