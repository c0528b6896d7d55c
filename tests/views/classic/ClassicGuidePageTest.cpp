/*
 * Runs the guide page in a real window and checks how its stages are presented by two layouts. The
 * fixture switches the app to the classic layout, opens the page and keeps a pointer to it that
 * the tests share. One test drives the stages from the tabs and from the navigation model, then
 * changes the style and checks the film presentation. The other walks the stages at several window
 * sizes in light and dark and checks that the rendered text reads cleanly.
 */
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "app/viewmodels/pages/PageFlow.h"
#include "app/views/classic/ClassicLayout.h"
#include "app/views/kit/Disclosure.h"
#include "app/views/kit/StageTabs.h"
#include "app/views/shared/RitualPageFlow.h"
#include "app/views/shared/guide/GuidePage.h"
#include "support/DarkPalette.h"
#include "support/ReadableText.h"
#include "support/WindowFixture.h"

using namespace Qt::StringLiterals;

namespace {

class ClassicGuidePageTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        useStyle(u"macos"_s);
        ASSERT_NE(qobject_cast<ClassicLayout*>(&frame->layoutWidget()), nullptr);
        page = open<GuidePage>(Page::guide);
        ASSERT_NE(page, nullptr);
    }

    // Changing the stored style only starts the swap, so the events are run before returning; a
    // caller that looked for the page earlier could still meet the former layout.
    void useStyle(const QString& style)
    {
        configure([&](Config& c) { c.appStyle = style; });
        // The layout swapped in shows once the window's events are handled.
        QCoreApplication::processEvents();
    }

    /// The colour the page's backdrop shows in its top left corner, where no content lies.
    static QColor backdrop(QWidget& page) { return page.grab().toImage().pixelColor(1, 1); }

    // Taken under the classic layout. A test that changes the style has to open the page again and
    // replace this pointer before using it.
    GuidePage* page = nullptr;
};

TEST_F(ClassicGuidePageTest, TheClassicLayoutShowsTheStagesAsTabsOnTheSystemBackgroundAndTheFilmLayoutAsAFlow)
{
    RitualPageFlow& flow = page->flow();
    EXPECT_TRUE(flow.tabbed());
    ASSERT_TRUE(flow.tabs().isVisible());
    EXPECT_FALSE(flow.header().isVisible());
    EXPECT_FALSE(flow.forward().isVisible());
    EXPECT_FALSE(flow.back().isVisible());
    // Stages count from zero and questionsStage is the last index, hence one tab more than its
    // value.
    ASSERT_EQ(flow.tabs().count(), GuideModel::questionsStage + 1);
    EXPECT_EQ(flow.tabs().tabText(1), page->model().flow().stages().at(1));
    EXPECT_TRUE(page->systemLook());
    EXPECT_EQ(backdrop(*page), page->palette().color(QPalette::Window));

    // A tab goes straight to its stage, and the stage chosen elsewhere selects its tab.
    QTest::mouseClick(flow.tabs().tab(3), Qt::LeftButton);
    EXPECT_EQ(flow.stages().currentIndex(), 3);
    model->navigation().setPageFlow(Page::guide, 5);
    EXPECT_EQ(flow.tabs().currentIndex(), 5);
    EXPECT_TRUE(flow.tabs().tab(5)->isChecked());
    EXPECT_EQ(flow.tabs().accessibleName(), page->model().flow().title());

    // The film layout shows the same page as its staged flow on the film backdrop.
    useStyle(u"film"_s);
    // Asked for again after the swap, since the pointer from SetUp was obtained under the other
    // layout.
    page = open<GuidePage>(Page::guide);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->flow().tabbed());
    EXPECT_FALSE(page->flow().tabs().isVisible());
    EXPECT_TRUE(page->flow().header().isVisible());
    EXPECT_TRUE(page->flow().forward().isVisible());
    EXPECT_FALSE(page->systemLook());
    EXPECT_NE(backdrop(*page), page->palette().color(QPalette::Window));
}

TEST_F(ClassicGuidePageTest, ScreenshotsOfEachStageInLightAndDark)
{
    progress([](AppState& s) { s.onboardingTemplate = u"premier-matin"_s; });
    for (const QSize& size : windowSizes()) {
        resizeWindow(size);
        for (const bool dark : {false, true}) {
            const QString look = dark ? u"dark"_s : u"light"_s;
            frame->setPalette(dark ? darkPalette() : QPalette());
            for (int stage = 0; stage <= GuideModel::questionsStage; ++stage) {
                model->navigation().setPageFlow(Page::guide, stage);
                QCoreApplication::processEvents();
                ASSERT_EQ(page->flow().stages().currentIndex(), stage);
                // The question stays open from one look or size to the next, and a second click on
                // its header would fold it, so it is clicked only while closed.
                if (stage == GuideModel::questionsStage && !page->question(1).expanded()) {
                    QTest::mouseClick(&page->question(1).header(), Qt::LeftButton);
                }
                const QString name = u"classic-guide/%1-%2"_s.arg(stage).arg(look);
                EXPECT_TRUE(readsCleanly(*page, atSize(size, name))) << name.toStdString();
            }
        }
    }
    frame->setPalette(QPalette());
}

}  // namespace
