#include "app/views/film/emergency/EmergencyPage.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "app/theme/AppPalette.h"
#include "app/views/kit/FlowControls.h"
#include "app/views/kit/PageKit.h"
#include "app/views/shared/RitualPageFlow.h"
#include "support/ReadableText.h"
#include "support/ViewState.h"
#include "support/WindowFixture.h"

using namespace Qt::StringLiterals;

namespace {

class EmergencyPageTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        page = open<EmergencyPage>(Page::emergency);
        ASSERT_NE(page, nullptr);
    }

    void show(EmergencyModel::Stage stage)
    {
        model->navigation().setPageFlow(Page::emergency, stage);
        QCoreApplication::processEvents();
        ASSERT_EQ(page->flow().stages().currentIndex(), stage);
    }

    EmergencyPage* page = nullptr;
};

TEST_F(EmergencyPageTest, AFirstCodeIsSetFromTheFieldsWithReturnAndTheFormTurnsIntoTheChangeForm)
{
    EXPECT_EQ(frame->pageWidget(Page::emergency), page);

    show(EmergencyModel::code);
    EXPECT_FALSE(page->oldCode().isVisible());
    EXPECT_EQ(page->newCodeLabel().text(), u"Code"_s);
    EXPECT_EQ(page->codeButton().text(), u"Définir le code"_s);
    EXPECT_EQ(page->newCode().echoMode(), QLineEdit::Password);

    QTest::keyClicks(&page->newCode(), u"etoile"_s);
    QTest::keyClicks(&page->confirmCode(), u"etoiles"_s);
    QTest::keyClick(&page->confirmCode(), Qt::Key_Return);
    EXPECT_EQ(page->notice().text(), u"Les deux codes ne correspondent pas."_s);
    EXPECT_EQ(page->newCode().text(), u"etoile"_s);

    QTest::keyClick(&page->confirmCode(), Qt::Key_Backspace);
    QTest::mouseClick(&page->codeButton(), Qt::LeftButton);
    EXPECT_EQ(page->notice().text(),
              u"Code enregistré. Confirme l’activation depuis Aujourd’hui quand tu es prêt."_s);
    EXPECT_TRUE(store->config().hasEmergencyCode());
    EXPECT_TRUE(page->newCode().text().isEmpty());
    EXPECT_TRUE(page->confirmCode().text().isEmpty());
    EXPECT_TRUE(page->oldCode().isVisible());
    EXPECT_EQ(page->newCodeLabel().text(), u"Nouveau code"_s);
    EXPECT_EQ(page->codeButton().text(), u"Changer le code"_s);

    // Leaving the page clears the notice; coming back starts on the first stage.
    ASSERT_NE(open<QWidget>(Page::today), nullptr);
    EXPECT_EQ(open<EmergencyPage>(Page::emergency), page);
    EXPECT_EQ(page->flow().stages().currentIndex(), 0);
    EXPECT_TRUE(page->notice().text().isEmpty());
}

TEST_F(EmergencyPageTest, PassesAndThePasswordOptionAreSavedAndACommitmentShowsItsFrozenCount)
{
    show(EmergencyModel::passes);
    EXPECT_TRUE(page->perMonthRow().isVisible());
    EXPECT_FALSE(page->frozenPerMonth().isVisible());
    EXPECT_EQ(page->perMonth().count(), 31);
    page->perMonth().activated(page->perMonth().findData(8));
    EXPECT_EQ(store->config().emergencyPerMonth, 8);

    show(EmergencyModel::identity);
    QTest::mouseClick(&page->passwordFirst(), Qt::LeftButton);
    EXPECT_TRUE(store->config().requireDevicePassword);

    Engagement engagement;
    engagement.since = fakeClock.now().addDays(-1);
    engagement.until = fakeClock.now().addDays(20);
    engagement.activeWeekdays = {1, 2, 3, 4, 5, 6, 7};
    engagement.emergencyPerMonth = 3;
    commit(engagement);
    model->commitment().setEngagement(engagement);
    show(EmergencyModel::passes);
    EXPECT_FALSE(page->perMonthRow().isVisible());
    EXPECT_TRUE(page->frozenPerMonth().isVisible());

    show(EmergencyModel::identity);
    QTest::mouseClick(&page->flow().forward(), Qt::LeftButton);
    EXPECT_EQ(model->navigation().page(), Page::today);
}

TEST_F(EmergencyPageTest, ScreenshotsOfEachStageInLightAndDark)
{
    configure([](Config& c) {
        c.emergencySalt = u"SEL"_s;
        c.emergencyCodeHash = quickHash(u"lune-9"_s, c.emergencySalt);
    });
    progress([&](AppState& s) { s.emergencyUses = {fakeClock.now().addDays(-1)}; });
    model->settingsDraft().setNotice(u"6 caractères minimum."_s);
    for (const QSize& size : windowSizes()) {
        resizeWindow(size);
        for (const bool dark : {false, true}) {
            const QString look = dark ? u"dark"_s : u"light"_s;
            frame->setPalette(AppPalette::make(look, u"system"_s, QPalette()));
            for (int stage = EmergencyModel::understand; stage <= EmergencyModel::identity; ++stage) {
                show(static_cast<EmergencyModel::Stage>(stage));
                const QString name = u"emergency/%1-%2"_s.arg(stage).arg(look);
                EXPECT_TRUE(readsCleanly(*page, atSize(size, name))) << name.toStdString();
            }
        }
    }
    frame->setPalette(QPalette());
}

TEST_F(EmergencyPageTest, AStageTheFlowComesBackToShowsWhatAFreshPageShows)
{
    for (const EmergencyModel::Stage stage : {EmergencyModel::understand,
                                              EmergencyModel::code,
                                              EmergencyModel::passes,
                                              EmergencyModel::identity}) {
        SCOPED_TRACE(stage);
        show(stage);
        putAwayAText(*page->flow().currentContent());
        show(stage == EmergencyModel::understand ? EmergencyModel::passes : EmergencyModel::understand);
        show(stage);
        EmergencyPage fresh(*context);
        QCoreApplication::processEvents();
        ASSERT_EQ(fresh.flow().stages().currentIndex(), stage);
        EXPECT_EQ(viewState(*page->flow().currentContent()), viewState(*fresh.flow().currentContent()));
    }
}

}  // namespace
