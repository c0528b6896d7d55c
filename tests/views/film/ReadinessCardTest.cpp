#include "app/views/film/today/ReadinessCard.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "app/viewmodels/pages/general/GeneralModel.h"
#include "app/views/film/today/TodayPage.h"
#include "app/views/kit/Disclosure.h"
#include "app/views/shared/RitualPageFlow.h"
#include "app/views/shared/today/MorningForecastCard.h"
#include "platform/fake/FakeLoginAgent.h"
#include "support/ReadableText.h"
#include "support/WindowFixture.h"

namespace {

QPalette cardDarkPalette()
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x10, 0x11, 0x15));
    dark.setColor(QPalette::WindowText, QColor(0xF8, 0xF8, 0xFB));
    dark.setColor(QPalette::PlaceholderText, QColor(0xBF, 0xC3, 0xCF));
    dark.setColor(QPalette::Base, QColor(0x19, 0x1B, 0x23));
    dark.setColor(QPalette::Button, QColor(0x23, 0x25, 0x2F));
    dark.setColor(QPalette::ButtonText, QColor(0xF8, 0xF8, 0xFB));
    return dark;
}

/// The readiness card on the Today page's second stage, for a user whose morning is switched on and done
/// today (Saturday 28 March 2026 in Paris, the day before the clocks go forward).
class ReadinessCardTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        context->loginAgent = &agent;
        at(QDateTime(QDate(2026, 3, 28), QTime(9, 0)));
        configure([](Config& c) {
            c.enabled = true;
            c.resetHour = 6;
            c.resetMinute = 30;
            c.activeWeekdays = {2, 3, 4, 5, 6, 7};
            c.vacationZone.enabled = true;
            c.emergencySalt = QStringLiteral("SEL");
            c.emergencyCodeHash = quickHash(QStringLiteral("lune-9"), c.emergencySalt);
        });
        progress([](AppState& s) {
            s.trialPassed = true;
            s.lastUnlockedDay = QStringLiteral("2026-03-28");
            s.completedDays = {QStringLiteral("2026-03-28")};
        });
        model->navigation().setPageFlow(Page::today, 1);
        today = open<TodayPage>(Page::today);
        ASSERT_NE(today, nullptr);
        frame->resize(MainFrame::maxWidth, 1700);
        QCoreApplication::processEvents();
        card = &today->readiness();
    }

    FakeLoginAgent agent;
    TodayPage* today = nullptr;
    ReadinessCard* card = nullptr;
};

TEST_F(ReadinessCardTest, OpenUntilTheAgentIsKnownThenFolded)
{
    ASSERT_TRUE(card->isVisible());
    EXPECT_EQ(agent.checks, 1);
    EXPECT_TRUE(card->checks().isVisible());
    EXPECT_FALSE(card->checksGroup().isVisible());
    EXPECT_FALSE(card->autoLaunchButton().isVisible());

    QTest::mouseClick(&card->verifyButton(), Qt::LeftButton);
    EXPECT_EQ(agent.checks, 2);
    agent.answer({false, true});
    EXPECT_TRUE(card->autoLaunchButton().isVisible());
    card->forecastGroup().setExpanded(true);
    card->forecast().reason().setExpanded(true);
    card->forecast().week().setExpanded(true);
    QCoreApplication::processEvents();
    for (const bool dark : {false, true}) {
        frame->setPalette(dark ? cardDarkPalette() : QPalette());
        QCoreApplication::processEvents();
        const QString name =
            dark ? QStringLiteral("readiness/open-dark") : QStringLiteral("readiness/open-light");
        EXPECT_TRUE(readsCleanly(*card, name)) << name.toStdString();
    }
    frame->setPalette(QPalette());
    QTest::mouseClick(&card->autoLaunchButton(), Qt::LeftButton);
    EXPECT_EQ(model->navigation().page(), std::optional(Page::general));
    // It lands on the diagnostic, which tells whether the program starts with the session.
    EXPECT_EQ(model->navigation().pageFlow(Page::general), GeneralModel::diagnostic);

    // Known loaded: every check holds and they fold away, the forecast still inside.
    open<TodayPage>(Page::today);
    model->navigation().setPageFlow(Page::today, 1);
    QCoreApplication::processEvents();
    // The stage is built anew on each visit, and its card with it.
    card = &today->readiness();
    // The stage is shown anew: the forecast opened on the earlier visit is closed again.
    EXPECT_FALSE(card->forecastGroup().expanded());
    card->forecastGroup().setExpanded(true);
    agent.answer({true, false});
    QCoreApplication::processEvents();
    EXPECT_TRUE(card->checksGroup().isVisible());
    EXPECT_FALSE(card->checksGroup().expanded());
    EXPECT_FALSE(card->checks().isVisible());
    EXPECT_TRUE(readsCleanly(*card, QStringLiteral("readiness/folded-light")));
    QTest::mouseClick(&card->checksGroup().header(), Qt::LeftButton);
    EXPECT_TRUE(card->checks().isVisible());
    // The forecast keeps the state the user gave it.
    EXPECT_TRUE(card->forecastGroup().expanded());
}

TEST_F(ReadinessCardTest, PrepareButtonsLeadToTheFix)
{
    configure([](Config& c) {
        c.enabled = false;
        c.activeWeekdays.clear();
        c.emergencyCodeHash.clear();
    });
    progress([](AppState& s) { s.trialPassed = false; });
    QCoreApplication::processEvents();
    QTest::mouseClick(&card->prepareButton(RitualReadiness::Check::stepsAndDays), Qt::LeftButton);
    EXPECT_EQ(model->navigation().page(), std::optional(Page::schedule));
    open<TodayPage>(Page::today);
    model->navigation().setPageFlow(Page::today, 1);
    QCoreApplication::processEvents();
    // The stage is built anew on each visit, and its card with it.
    card = &today->readiness();
    QTest::mouseClick(&card->prepareButton(RitualReadiness::Check::code), Qt::LeftButton);
    EXPECT_EQ(model->navigation().page(), std::optional(Page::emergency));
    open<TodayPage>(Page::today);
    model->navigation().setPageFlow(Page::today, 1);
    QCoreApplication::processEvents();
    // The stage is built anew on each visit, and its card with it.
    card = &today->readiness();
    QTest::mouseClick(&card->prepareButton(RitualReadiness::Check::trial), Qt::LeftButton);
    EXPECT_EQ(trials, 1);
    EXPECT_FALSE(card->prepareButton(RitualReadiness::Check::localSaves).isVisible());
    QTest::mouseClick(&card->prepareButton(RitualReadiness::Check::activation), Qt::LeftButton);
    EXPECT_TRUE(model->commitment().activationReview());
    EXPECT_FALSE(model->commitment().activationAtSeven());
}

TEST_F(ReadinessCardTest, SaysWhenTheSessionCannotHoldTheLock)
{
    auto* caveat = card->findChild<QWidget*>(QStringLiteral("lockCaveat"));
    ASSERT_NE(caveat, nullptr);
    EXPECT_FALSE(caveat->isVisible());
    context->lockGuaranteed = [] {
        return false;
    };
    configure([](Config& c) { c.resetMinute = 45; });  // any change of the store reads the card again
    QCoreApplication::processEvents();
    EXPECT_TRUE(caveat->isVisible());
    EXPECT_TRUE(readsCleanly(*card, QStringLiteral("readiness/lock-not-guaranteed")));
}

}  // namespace
