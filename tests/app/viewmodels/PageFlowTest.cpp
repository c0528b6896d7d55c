/*
 * Checks how a PageFlow turns a stored stage number into the stage on display, and what its moves
 * write back. Reading brings an out-of-range number to the nearest stage without storing the
 * correction; back, forward and choose start from what is displayed and write through the setter.
 * The first tests use a plain integer as storage, and the last one uses a page's entry in the
 * window model.
 */
#include "app/viewmodels/pages/PageFlow.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include "app/viewmodels/window/MainModel.h"
#include "support/PageFixture.h"

namespace {

/// A flow over a plain number, as pages that keep their stage outside `pageFlowSteps` do.
struct Held
{
    int stage = 0;
    // Declared after stage because members are initialised in this order and the flow's callbacks
    // read that number.
    PageFlow flow;

    // Both callbacks capture this, so the flow is tied to this object's address; being a QObject,
    // it also keeps Held from being copied.
    explicit Held(int stages, int start = 0)
        : stage(start)
        , flow(QStringLiteral("Titre"),
               QStringLiteral("clock"),
               names(stages),
               QStringLiteral("Terminer"),
               PageFlow::Stored{[this] { return stage; },
                                [this](int value) {
                                    stage = value;
                                }})
    {}

    static QStringList names(int count)
    {
        QStringList list;
        // Names count from 0 but the counter text from 1, so a test can tell them apart.
        for (int i = 0; i < count; ++i) {
            list.push_back(QStringLiteral("Étape %1").arg(i));
        }
        return list;
    }
};

TEST(PageFlowTest, AStoredStagePastTheEndShowsTheLastAndIsWrittenOnlyWhenTheUserMoves)
{
    Held held(3, 7);
    QSignalSpy finished(&held.flow, &PageFlow::finished);
    EXPECT_EQ(held.flow.index(), 2);
    EXPECT_EQ(held.flow.counterText(), QStringLiteral("Étape 3 sur 3"));
    EXPECT_TRUE(held.flow.isLast());
    EXPECT_EQ(held.flow.forwardTitle(), QStringLiteral("Terminer"));
    // On the last stage, forward announces the end and writes nothing, so the stored 7 stays.
    held.flow.forward();
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(held.stage, 7);
    // Counts from the displayed stage: 2 - 1 = 1, and not 7 - 1 = 6.
    held.flow.back();
    EXPECT_EQ(held.stage, 1);
    EXPECT_EQ(held.flow.forwardTitle(), QStringLiteral("Suivant"));
}

TEST(PageFlowTest, EdgesOfTheFlow)
{
    Held negative(3, -2);
    EXPECT_EQ(negative.flow.index(), 0);
    EXPECT_FALSE(negative.flow.canGoBack());
    // There is nothing before the first stage, so the out-of-range -2 is not even corrected.
    negative.flow.back();
    EXPECT_EQ(negative.stage, -2);

    Held single(1);
    EXPECT_EQ(single.flow.counterText(), QStringLiteral("Étape 1 sur 1"));
    EXPECT_FALSE(single.flow.canGoBack());
    QSignalSpy finished(&single.flow, &PageFlow::finished);
    // A single stage is both first and last, so the first forward finishes.
    single.flow.forward();
    EXPECT_EQ(finished.count(), 1);

    // Not allowed to continue: forward does nothing on any stage, back and the tabs still work.
    Held blocked(3, 1);
    QSignalSpy blockedFinish(&blocked.flow, &PageFlow::finished);
    blocked.flow.setCanContinue(false);
    blocked.flow.forward();
    EXPECT_EQ(blocked.stage, 1);
    blocked.flow.choose(2);
    // Now on the last stage, where forward would otherwise emit finished.
    blocked.flow.forward();
    EXPECT_EQ(blockedFinish.count(), 0);
    blocked.flow.back();
    EXPECT_EQ(blocked.stage, 1);
    // A choice past the end is limited before it is written: 9 becomes 2.
    blocked.flow.choose(9);
    EXPECT_EQ(blocked.stage, 2);
}

TEST(PageFlowTest, ACaptureStageIsShownWhateverIsStoredWhileMovesStillWrite)
{
    Held held(5);
    QSignalSpy moved(&held.flow, &PageFlow::indexChanged);
    held.flow.setCaptureStage(2);
    EXPECT_EQ(held.flow.index(), 2);
    EXPECT_EQ(moved.count(), 1);
    // Moves from the captured stage, 2 + 1 = 3, and not from the stored 0; the display stays on 2.
    held.flow.forward();
    EXPECT_EQ(held.stage, 3);
    EXPECT_EQ(held.flow.index(), 2);
    // The captured stage is limited as well: with five stages, 12 shows index 4.
    held.flow.setCaptureStage(12);
    EXPECT_EQ(held.flow.index(), 4);
}

class PageFlowOnTheModelTest : public PageFixture
{};

TEST_F(PageFlowOnTheModelTest, AFlowOfAPageFollowsItsEntryOfTheModel)
{
    std::unique_ptr<PageFlow> flow(PageFlow::forPage(*model,
                                                     Page::stats,
                                                     QStringLiteral("Statistiques"),
                                                     QStringLiteral("chart.bar.xaxis"),
                                                     {QStringLiteral("Un"), QStringLiteral("Deux")},
                                                     QStringLiteral("Terminer")));
    QSignalSpy moved(flow.get(), &PageFlow::indexChanged);
    flow->forward();
    EXPECT_EQ(model->navigation().pageFlow(Page::stats), 1);
    EXPECT_EQ(flow->stageName(), QStringLiteral("Deux"));
    model->navigation().setPageFlow(Page::stats, 0);
    EXPECT_EQ(flow->index(), 0);
    // One signal for the flow's own move and one for the change made directly in the model.
    EXPECT_EQ(moved.count(), 2);
    // Another page's entry changes nothing here.
    model->navigation().setPageFlow(Page::journal, 1);
    EXPECT_EQ(moved.count(), 2);

    // Opening the page at a given stage writes the same entry, so the flow follows it.
    context->open(Page::stats, 1);
    EXPECT_EQ(model->navigation().page(), Page::stats);
    EXPECT_EQ(flow->index(), 1);
}

}  // namespace
