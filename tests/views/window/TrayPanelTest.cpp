/*
 * Checks what the tray panel shows, how its button acts and where it opens, against a store opened
 * for each test. A test edits the config or the state through the store, builds a panel with
 * makePanel and reads its widgets back. Some edits come while the panel already exists, to see it
 * follow the store. The panel gets its time and zone from the fixture, so the days it works out
 * can be compared with keys made from the same clock.
 */
#include "app/views/window/TrayPanel.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

#include "app/viewmodels/window/StatusLine.h"
#include "app/views/kit/symbols/SymbolView.h"
#include "app/views/shared/StepBadges.h"
#include "app/views/shared/StreakRing.h"
#include "core/policy/DayClock.h"
#include "core/policy/Rituals.h"
#include "core/time/Calendar.h"
#include "support/ReadableText.h"
#include "support/StoreFixture.h"

namespace {

class TrayPanelTest : public StoreFixture
{
protected:
    void SetUp() override { store = open(); }

    // The caller owns the panel. Tests keep it in a local unique_ptr, so it is destroyed before
    // the store it reads, which lives as long as the fixture.
    TrayPanel* makePanel()
    {
        // The actions and the clock are lambdas over the fixture, so the panel must not outlive
        // it.
        auto* panel =
            new TrayPanel(*store,
                          QStringLiteral("Zelmar à faire (au prochain réveil)"),
                          TrayPanel::Actions{[this] { ++opened; }, {}, [this] { ++trials; }, {}, {}},
                          TrayPanel::Inputs{[this] { return clock; }, zone, {}, 350, nullptr});
        // With this attribute set, closing would make Qt delete the panel, and the caller's
        // unique_ptr would delete it a second time.
        panel->setAttribute(Qt::WA_DeleteOnClose, false);
        return panel;
    }

    // Starts from the stored config, so successive edits add up: a later change of the hour leaves
    // an earlier name in place. A refused update ends this helper but not the test that called it,
    // as ASSERT returns from its own function.
    void change(const std::function<void(Config&)>& edit)
    {
        Config config = store->config();
        edit(config);
        ASSERT_TRUE(store->update(config));
    }

    std::unique_ptr<Store> store;
    int opened = 0;
    int trials = 0;
};

TEST_F(TrayPanelTest, OptionalPartsAppearOnlyWithSomethingToShow)
{
    change([](Config& c) { c.steps.clear(); });
    std::unique_ptr<TrayPanel> bare(makePanel());
    EXPECT_EQ(bare->steps(), nullptr);
    EXPECT_EQ(bare->rituals(), nullptr);
    // No taller than the screen's share (300 on a 350-high screen), and no taller than what it shows.
    const QScrollArea* scroll = bare->findChild<QScrollArea*>();
    // Content 200 high would give a height of 200, content 500 high a height of 300.
    EXPECT_EQ(scroll->height(), std::min(300, scroll->widget()->sizeHint().height()));

    // The panel follows the store while it is open.
    change([](Config& c) {
        c.steps = {Step()};
        c.programs.push_back(Rituals::make(QStringLiteral("blocage")));
    });
    // Both accessors are asked again on the same panel, as they gave null before the store
    // changed.
    EXPECT_NE(bare->steps(), nullptr);
    EXPECT_NE(bare->rituals(), nullptr);
    EXPECT_EQ(bare->statusLabel().text(), QStringLiteral("Zelmar à faire (au prochain réveil)"));
    EXPECT_EQ(bare->statusSymbol().symbol(), QStringLiteral("lock.fill"));
}

TEST_F(TrayPanelTest, TheCardNamesTheRitualByTheStartOfItsDayNotByItsFolderName)
{
    // The name set here appears in neither expected text: a day starting at 6 gives the morning's
    // wording, one starting at 14 the neutral one.
    change([](Config& c) {
        c.morningName = QStringLiteral("Aube");
        c.resetHour = 6;
    });
    std::unique_ptr<TrayPanel> panel(makePanel());
    EXPECT_EQ(panel->ritualName().text(), QStringLiteral("Zelmar du matin"));
    change([](Config& c) { c.resetHour = 14; });
    EXPECT_EQ(panel->ritualName().text(), QStringLiteral("Ton zelmar"));
}

TEST_F(TrayPanelTest, ADoneDayShowsAFullBarAndAnOpenLock)
{
    change([](Config& c) { c.steps = {Step(), Step()}; });
    AppState state = store->state();
    // The last unlocked day alone marks the day as done. No step is recorded, yet the bar is
    // expected full.
    state.lastUnlockedDay = DayClock::dayKey(clock, 0, 0, Calendar(zone));
    ASSERT_TRUE(store->update(state));
    std::unique_ptr<TrayPanel> panel(makePanel());
    EXPECT_TRUE(panel->doneToday());
    EXPECT_DOUBLE_EQ(panel->progress(), 1.0);
    EXPECT_EQ(panel->statusSymbol().symbol(), QStringLiteral("lock.open.fill"));
    // The completed days are left untouched, so a done day does not by itself lengthen the streak.
    EXPECT_EQ(panel->streakLabel().toolTip(), QStringLiteral("0 jour d'affilée"));
    EXPECT_EQ(panel->screenTime().text(), QStringLiteral("Temps d'écran aujourd'hui : 0 min"));
}

// Done at 07:10, then the morning moved to 11:00: until then the moment lies in the day before under the new
// time, yet the steps show what that morning did, as the status does.
TEST_F(TrayPanelTest, AMorningDoneThenMovedLaterKeepsItsStepsDone)
{
    // The order matters: the morning is done under 07:00 and stored, and the hour moves only
    // afterwards.
    change([](Config& c) {
        c.steps = {Step::make(StepKind::write), Step::make(StepKind::timer)};
        c.resetHour = 7;
        c.resetMinute = 0;
    });
    const QString day = QStringLiteral("2026-03-07");
    AppState state = store->state();
    state.lastUnlockedDay = day;
    // The clock stands at 07:30, so twenty minutes earlier is 07:10.
    state.unlockedAt = clock.addSecs(-20 * 60);
    state.completedDays = {day};
    // The ids come from the stored steps, so the records match the rows the panel builds.
    for (const Step& step : store->config().steps) {
        state.recordStep(step.id, day);
    }
    ASSERT_TRUE(store->update(state));
    // At 07:30 a day that starts at 11:00 is still 2026-03-06, while the steps are recorded under
    // 2026-03-07. Looking them up by the new day's key would show them as not done.
    change([](Config& c) { c.resetHour = 11; });

    std::unique_ptr<TrayPanel> panel(makePanel());
    EXPECT_TRUE(panel->doneToday());
    ASSERT_NE(panel->steps(), nullptr);
    const QList<StepProgressRow*> rows = panel->steps()->findChildren<StepProgressRow*>();
    ASSERT_EQ(rows.size(), 2);
    for (const StepProgressRow* row : rows) {
        EXPECT_EQ(row->accessibleDescription(), QStringLiteral("Fait"))
            << row->accessibleName().toStdString();
    }
}

TEST_F(TrayPanelTest, EachButtonClosesThePanelThenActsAndAScreenshotIsKept)
{
    std::unique_ptr<TrayPanel> panel(makePanel());
    panel->popup(QRect(100, 0, 24, 24));
    ASSERT_TRUE(panel->isVisible());
    const QString folder =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("screenshots"));
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(panel->grab().save(QDir(folder).filePath(QStringLiteral("tray-panel.png"))));
    EXPECT_TRUE(readsCleanly(*panel, QStringLiteral("tray-panel-checked")));
    // The last seven days are named: each under its weekday's initial, and read out with its date.
    const std::vector<QWidget*> days = panel->week().cells();
    ASSERT_EQ(days.size(), 7U);
    for (const QWidget* day : days) {
        EXPECT_FALSE(day->accessibleName().isEmpty());
    }

    QPushButton* open = nullptr;
    for (QPushButton* button : panel->findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("Ouvrir Zelmar")) {
            open = button;
        }
    }
    ASSERT_NE(open, nullptr);
    open->click();
    // Both results are read right after the click, with no event loop in between, so closing and
    // acting must happen within the click itself.
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(opened, 1);
}

TEST_F(TrayPanelTest, ItOpensWholeInsideTheScreensFreeArea)
{
    std::unique_ptr<TrayPanel> panel(makePanel());
    const QSize size = panel->size();

    const QRect area(0, 0, 1920, 1050);  // a task bar of 30 pixels at the foot

    struct Case
    {
        const char* name;
        QRect anchor;
        QPoint expected;
    };

    // Under a tray at the top the panel starts at the icon's lower edge, y = 0 + 24. Where it
    // would pass the right or lower edge it is pushed back by its own size, so the expected points
    // depend on the measured size.
    const Case cases[] = {
        {"tray at the top left", QRect(100, 0, 24, 24), QPoint(100, 24)},
        {"tray at the top right corner", QRect(1900, 0, 24, 24), QPoint(1920 - size.width(), 24)},
        {"tray at the foot", QRect(1880, 1052, 24, 24), QPoint(1920 - size.width(), 1050 - size.height())},
        {"no tray place: at the cursor, kept inside",
         QRect(),
         QPoint(1920 - size.width(), 1050 - size.height())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QPoint at = TrayPanel::placement(size, c.anchor, QPoint(1900, 1040), area);
        EXPECT_EQ(at, c.expected);
        // QRect counts its last pixel as inside: a panel at x = 1920 - width ends at column 1919,
        // which the area still contains.
        EXPECT_TRUE(area.contains(QRect(at, size)));
    }
}

}  // namespace
