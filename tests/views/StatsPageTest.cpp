/*
 * Opens the statistics page on an empty store and on two years of made-up records, and checks what
 * each stage shows. `twoYears` fills the config, the progress and the screen time before the page
 * is opened, and `show` then moves through the stages by the page's own flow. The step sheet and
 * the selected day live in the shared model: a click sets them there, and the page opens, closes
 * or fades its parts to match.
 */
#include "app/views/pages/stats/StatsPage.h"

#include <random>

#include <QDialog>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "app/theme/AppPalette.h"
#include "app/viewmodels/pages/PageFlow.h"
#include "app/views/main/EmptyStateView.h"
#include "app/views/pages/Disclosure.h"
#include "app/views/pages/PageKit.h"
#include "app/views/pages/RitualPageFlow.h"
#include "app/views/pages/stats/StatsViews.h"
#include "core/json/Json.h"
#include "support/ReadableText.h"
#include "support/WindowFixture.h"

using namespace Qt::StringLiterals;

namespace {

class StatsPageTest : public WindowFixture
{
protected:
    /// Two years of mornings up to yesterday, drawn with a fixed seed: most days done with a record, a few
    /// closed by a pass; each step done on most of them; screen time every day with seven applications; a
    /// night block with a few pauses.
    void twoYears()
    {
        Step journal = Step::make(StepKind::write, u"Journal"_s);
        Step breathe = Step::make(StepKind::timer, u"Respirer"_s);
        Step tasks = Step::make(StepKind::checklist);
        // Leaves one step without a title, so the page also has to cope with a step that has no
        // text of its own.
        tasks.title.clear();
        Program block;
        block.name = u"Coupure du soir"_s;
        block.kind = QLatin1String(Program::kindBlock);
        Program evening;
        evening.name = u"Lecture"_s;
        configure([&](Config& c) {
            c.steps = {journal, breathe, tasks};
            c.programs = {block, evening};
        });
        // The generator gives the same numbers everywhere, but the standard leaves the
        // distribution's method open, so exact counts may differ between libraries. The draws also
        // share one sequence: one draw more or less shifts all the later days.
        std::mt19937 random(20261217);
        std::uniform_real_distribution<double> chance(0, 1);
        // The day is taken in the fixture's zone. Around midnight another zone could give a
        // different date and shift all the keys below.
        const QDate today = fakeClock.now().toTimeZone(zone).date();
        progress([&](AppState& s) {
            s.onboarded = true;
            s.firstLaunch = QDateTime(today.addDays(-730), QTime(9, 0), zone);
            // Starts on the day of the first launch, 730 days back, and stops at 1, so today has
            // no record.
            for (int i = 730; i >= 1; --i) {
                const QDate day = today.addDays(-i);
                const QString key = day.toString(Qt::ISODate);
                const double roll = chance(random);
                // The cast drops the fraction, so the minute runs from 0 to 49: a draw of 0.99
                // gives 49.5 and thus 06:49.
                const QDateTime locked(day, QTime(6, static_cast<int>(chance(random) * 50)), zone);
                // One draw settles the day: below 0.8 it is done, from there to 0.86 it is closed
                // by a pass, and the remaining 14 percent or so leave no record.
                if (roll < 0.8) {
                    s.completedDays << key;
                    // Lasts from 10 minutes to just under 25: 600 seconds plus at most 899.
                    s.history.push_back(
                        {key, locked, locked.addSecs(600 + static_cast<int>(chance(random) * 900)), false});
                    for (const Step& step : {journal, breathe, tasks}) {
                        if (chance(random) < 0.85) {
                            s.stepDays[Json::uuidText(step.id)] << key;
                        }
                    }
                } else if (roll < 0.86) {
                    // The pass ends the morning after 60 seconds, and the same moment goes into
                    // the list of emergency uses, so the two records agree.
                    s.history.push_back({key, locked, locked.addSecs(60), true});
                    s.emergencyUses.push_back(locked.addSecs(60));
                }
            }
            s.nightPauses = {{fakeClock.now().addDays(-2), u"Appel tardif"_s},
                             {fakeClock.now().addDays(-1), {}}};
        });
        for (int i = 6; i >= 0; --i) {
            const QString key = today.addDays(-i).toString(Qt::ISODate);
            for (int app = 0; app < 7; ++app) {
                // Each application gets its own total, which grows with its number and with the
                // age of the day. The first has 600 seconds today; the seventh has 4200 + 360 =
                // 4560 six days ago.
                store->record(600.0 * (app + 1) + 60 * i,
                              u"org.example.app%1"_s.arg(app),
                              u"Application %1"_s.arg(app),
                              key,
                              fakeClock.now().addSecs(3600));
            }
        }
        ASSERT_TRUE(store->saveUsage());
    }

    // Takes the page as an argument because the fixture keeps none: tests open it themselves,
    // after filling the store if they need to. An ASSERT here ends only the helper.
    void show(StatsPage& page, int stage)
    {
        page.model().flow().choose(stage);
        QCoreApplication::processEvents();
        ASSERT_EQ(page.flow().stages().currentIndex(), stage);
    }
};

TEST_F(StatsPageTest, AnEmptyStoreShowsTheEmptyRowsAndTheFlowEndsOnToday)
{
    StatsPage* page = open<StatsPage>(Page::stats);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->flow().stages().currentIndex(), 0);
    // `isVisibleTo` asks whether the widget would show if the page did, so the answer does not
    // depend on the state of the window around it.
    EXPECT_TRUE(page->emptyState().isVisibleTo(page));
    show(*page, StatsModel::adjust);
    EXPECT_TRUE(page->noAdjustment().isVisibleTo(page));
    show(*page, StatsModel::report);
    EXPECT_TRUE(page->reportGuard().isVisibleTo(page));
    show(*page, StatsModel::nights);
    EXPECT_TRUE(page->noNights().isVisibleTo(page));
    EXPECT_FALSE(page->nights().isVisibleTo(page));
    show(*page, StatsModel::steps);
    EXPECT_EQ(page->stepButtons().size(), static_cast<qsizetype>(store->config().steps.size()));
    show(*page, StatsModel::screenTime);
    EXPECT_TRUE(page->noUsage().isVisibleTo(page));
    EXPECT_EQ(page->appRows(), 0);
    EXPECT_EQ(page->todayDuration().text(), u"0 min"_s);

    // Screen time is the last stage, so going forward leaves the page for today. It also puts the
    // flow back to 0, so the next visit starts at the beginning.
    QTest::mouseClick(&page->flow().forward(), Qt::LeftButton);
    EXPECT_EQ(model->page(), Page::today);
    EXPECT_EQ(model->pageFlow(Page::stats), 0);

    page = open<StatsPage>(Page::stats);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->flow().stages().currentIndex(), 0);
    QTest::mouseClick(&page->emptyState().button(), Qt::LeftButton);
    EXPECT_EQ(model->page(), Page::ritual);
}

TEST_F(StatsPageTest, TwoYearsOfRecordsFillTheStagesTheChartAndTheStepSheet)
{
    twoYears();
    StatsPage* page = open<StatsPage>(Page::stats);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->emptyState().isVisibleTo(page));
    show(*page, StatsModel::rituals);
    EXPECT_TRUE(page->folders().isVisibleTo(page));
    show(*page, StatsModel::nights);
    EXPECT_TRUE(page->nights().isVisibleTo(page));
    show(*page, StatsModel::progress);
    // Twelve weeks of seven days. The last cell is today, which the tooltip below confirms.
    EXPECT_EQ(page->calendar().cells().size(), 84U);
    EXPECT_EQ(page->calendar().cells().back()->toolTip(), page->model().ritualToday());
    // The twelve weeks span most of their card, not a corner of it.
    const QWidget* last = page->calendar().cells().back();
    // Takes the right edge of the last cell in the calendar's own coordinates, as its x() would
    // count from its direct parent.
    const int spanned = last->mapTo(&page->calendar(), QPoint(last->width(), 0)).x();
    EXPECT_GT(spanned, page->calendar().width() * 3 / 4) << spanned << " of " << page->calendar().width();

    show(*page, StatsModel::steps);
    ASSERT_EQ(page->stepButtons().size(), 3);
    QTest::mouseClick(page->stepButtons()[0], Qt::LeftButton);
    ASSERT_TRUE(model->statsStepID().has_value());
    EXPECT_EQ(*model->statsStepID(), store->config().steps[0].id);
    QDialog* sheet = page->stepSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(sheet));
    sheet->reject();
    // Dismissing the sheet also clears the step in the model. If it stayed set, the model would
    // still ask for a sheet that is gone.
    EXPECT_FALSE(model->statsStepID().has_value());
    // This time the sheet is opened from the model with no click, the way another part of the
    // program could ask for it.
    model->setStatsStepID(store->config().steps[1].id);
    EXPECT_TRUE(QTest::qWaitFor([&] {
        QDialog* reopened = page->stepSheet();
        return reopened != nullptr && reopened->isVisible();
    }));
    model->setStatsStepID(std::nullopt);
    EXPECT_TRUE(QTest::qWaitFor([&] { return page->stepSheet() == nullptr; }));

    show(*page, StatsModel::screenTime);
    // Seven applications were recorded, so the list stops at six.
    EXPECT_EQ(page->appRows(), 6);
    EXPECT_FALSE(page->noUsage().isVisibleTo(page));
    page->chart().clickBar(3);
    ASSERT_TRUE(model->selectedDay().has_value());
    QCoreApplication::processEvents();
    EXPECT_TRUE(page->chart().barFaded(0));  // faded
    EXPECT_FALSE(page->chart().barFaded(3));
    EXPECT_TRUE(page->chart().annotation().isVisibleTo(page));
    // A second click on the same bar drops the selection, and the other bars get their full colour
    // back.
    page->chart().clickBar(3);
    EXPECT_FALSE(model->selectedDay().has_value());
    EXPECT_FALSE(page->chart().barFaded(0));
}

TEST_F(StatsPageTest, ScreenshotsOfEachStageEmptyAndWithTwoYearsInLightAndDark)
{
    // The empty pass has to come first, since nothing here removes the records once `twoYears` has
    // added them.
    for (const bool filled : {false, true}) {
        if (filled) {
            twoYears();
        }
        StatsPage* page = open<StatsPage>(Page::stats);
        ASSERT_NE(page, nullptr);
        for (const QSize& size : windowSizes()) {
            resizeWindow(size);
            for (const bool dark : {false, true}) {
                const QString look = dark ? u"dark"_s : u"light"_s;
                frame->setPalette(AppPalette::make(look, u"system"_s, QPalette()));
                for (int stage = StatsModel::landmarks; stage <= StatsModel::screenTime; ++stage) {
                    show(*page, stage);
                    if (stage == StatsModel::rituals) {
                        // Unfolded so that the text inside the details is checked too.
                        page->ritualDetails().setExpanded(true);
                    }
                    // The dark picture of stage 3 with records is named `stats/years-3-dark`
                    // before `atSize` adds the window size, which keeps the sizes apart.
                    const QString name =
                        u"stats/%1-%2-%3"_s.arg(filled ? u"years"_s : u"empty"_s).arg(stage).arg(look);
                    EXPECT_TRUE(readsCleanly(*page, atSize(size, name))) << name.toStdString();
                }
            }
        }
        frame->setPalette(QPalette());
    }
}

}  // namespace
