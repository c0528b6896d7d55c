/*
 * Checks the figures, rows and sentences of the statistics page against settings, progress and
 * recorded screen time. The StatsPageData tests pass in the calendar and the time, while the
 * others ask a StatsModel built on the fixture's context. That model is asked again after each
 * change of settings, progress or clock, and its answers have to follow. Two kinds of day run
 * through the tests: the ritual day, which changes at the reset time, and the calendar date, which
 * screen time and timed rituals use. Several expected values depend on today being 27 March 2026.
 */
#include "app/viewmodels/pages/stats/StatsModel.h"

#include <gtest/gtest.h>

#include "app/viewmodels/pages/PageFlow.h"
#include "app/viewmodels/window/MainModel.h"
#include "core/json/Json.h"
#include "core/model/AppState.h"
#include "support/PageFixture.h"
#include "support/TestTimes.h"

using namespace Qt::StringLiterals;

namespace {

// Names the zone explicitly, so the moment does not depend on the zone of the machine that runs
// the tests.
QDateTime parisAt(int year, int month, int day, int hour, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), parisZone());
}

class StatsModelTest : public PageFixture
{
protected:
    // The base setup has to run first: the context that StatsModel receives is dereferenced here.
    void SetUp() override
    {
        PageFixture::SetUp();
        stats = std::make_unique<StatsModel>(*context);
    }

    // Both times fall on the given day, so a record cannot cross midnight. The second time is the
    // finish, and the gap between the two is the length that the averages use.
    DayRecord record(const QString& day, QTime locked, QTime unlocked, bool emergency = false) const
    {
        const QDate date = QDate::fromString(day, Qt::ISODate);
        return {day, QDateTime(date, locked, zone), QDateTime(date, unlocked, zone), emergency};
    }

    std::unique_ptr<StatsModel> stats;
};

TEST(StatsPageData, ChartUnitAxisStepAndTopApplications)
{
    const Calendar calendar(parisZone());
    const QDateTime now = parisAt(2026, 3, 27, 10);

    // The field largest is the longest day in seconds. It decides both the unit and the step
    // between two axis marks.
    struct Case
    {
        double largest;
        bool inHours;
        int axisStep;
    };

    // The step is a quarter of the largest value, rounded up and at least 1. Just under two hours,
    // 7199 s is 119.98 min, and a quarter of that gives 30. From 7200 s the unit is the hour: 2 h
    // and 2.5 h both give 1, and 10 h gives 2.5, so 3.
    for (const Case& c : {Case{0, false, 1},
                          Case{780, false, 4},  // 13 min: 3.25 rounded up
                          Case{7199, false, 30},
                          Case{7200, true, 1},
                          Case{9000, true, 1},  // 2.5 h
                          Case{36000, true, 3}}) {
        UsageLog usage;
        if (c.largest > 0) {
            usage.add(c.largest, u"org.a"_s, u"A"_s, u"2026-03-24"_s);
        }
        const StatsPageData data = StatsPageData::make({}, usage, u"2026-03-27"_s, now, calendar);
        SCOPED_TRACE(c.largest);
        EXPECT_EQ(data.inHours, c.inHours);
        EXPECT_EQ(data.axisStep, c.axisStep);
        // Seven days ending today: the 21st to the 27th. The recorded use is on the 24th, which is
        // index 3.
        ASSERT_EQ(data.screenTimeDays.size(), 7U);
        EXPECT_EQ(data.screenTimeDays.front().day, u"2026-03-21"_s);
        EXPECT_EQ(data.screenTimeDays.back().day, u"2026-03-27"_s);
        // Four steps must reach the highest bar, or it would rise above the axis.
        EXPECT_GE(data.axisStep * 4, data.screenTimeDays[3].value);
        // The top applications cover today only, and this use was three days ago. The reference
        // length is then 1 and not 0, which keeps a share computed from it defined.
        EXPECT_TRUE(data.topApps.empty());
        EXPECT_EQ(data.topSeconds, 1.0);
    }

    UsageLog usage;
    // Application n gets n minutes, so the six get 60 to 360 s. The sixth has a name made of one
    // space.
    for (int app = 1; app <= 6; ++app) {
        usage.add(
            60.0 * app, u"org.app%1"_s.arg(app), app == 6 ? u" "_s : u"App %1"_s.arg(app), u"2026-03-27"_s);
    }
    // Written straight into the map, because add would also record a name.
    usage.days[u"2026-03-27"_s][u"org.app7"_s] = 420;  // never named
    const StatsPageData data = StatsPageData::make({}, usage, u"2026-03-27"_s, now, calendar);
    ASSERT_EQ(data.topApps.size(), 6U);
    EXPECT_EQ(data.topApps[0].name, u"org.app7"_s);  // no recorded name: its identifier
    EXPECT_EQ(data.topApps[1].name, u"org.app6"_s);  // a blank one too
    EXPECT_EQ(data.topSeconds, 420.0);
    // Seven applications were used and six are kept: 420, 360, 300, 240, 180 and 120 s. The one
    // with 60 s drops out, so the list ends with the second.
    EXPECT_EQ(data.topApps.back().bundleID, u"org.app2"_s);
}

TEST(StatsPageData, StreaksMilestonesAndTheCalendarDayOfScreenTime)
{
    const Calendar calendar(parisZone());
    AppState state;
    // A run of 5 long ago and a current run of 8 ending yesterday.
    for (int day = 1; day <= 5; ++day) {
        state.completedDays << u"2026-02-%1"_s.arg(day, 2, 10, QChar(u'0'));
    }
    // The 19th to the 26th are eight days, longer than the run of five, so the best run is 8. It
    // passes the milestones 3 and 7.
    for (int day = 19; day <= 26; ++day) {
        state.completedDays << u"2026-03-%1"_s.arg(day);
    }
    // The first record is an emergency pass and the second is not. Only the second counts as a
    // completed ritual.
    state.history = {{u"2026-03-20"_s, {}, {}, true}, {u"2026-03-21"_s, {}, {}, false}};
    UsageLog usage;
    usage.add(600, u"org.a"_s, u"A"_s, u"2026-03-27"_s);
    // 02:00 on the 27th with a 04:00 reset: the ritual day is still the 26th, screen time already the 27th.
    const StatsPageData data =
        StatsPageData::make(state, usage, u"2026-03-26"_s, parisAt(2026, 3, 27, 2), calendar);
    EXPECT_EQ(data.maxStreak, 8);
    EXPECT_EQ(data.earnedMilestones, (std::set<int>{3, 7}));
    ASSERT_EQ(data.completedRecords.size(), 1U);
    EXPECT_EQ(data.completedRecords.front().day, u"2026-03-21"_s);
    EXPECT_EQ(data.screenTimeDays.back().day, u"2026-03-27"_s);
    EXPECT_EQ(data.screenTimeDays.back().seconds, 600);
    EXPECT_EQ(data.topApps.size(), 1U);
}

TEST_F(StatsModelTest, FreshDataShowsZeroTilesAndTheEmptyStateThatLeadsToTheRitual)
{
    // With nothing recorded the tiles still appear, with zeros and the five passes of the
    // fixture's settings.
    const std::vector<StatsModel::Figure> tiles = stats->tiles();
    ASSERT_EQ(tiles.size(), 3U);
    EXPECT_EQ(tiles[0].title, u"Matins réalisés sur les 7 derniers jours"_s);
    EXPECT_EQ(tiles[0].value, u"0"_s);
    EXPECT_EQ(tiles[1].value, u"0 jour"_s);
    EXPECT_EQ(tiles[2].title, u"Passages de secours restants ce mois"_s);
    EXPECT_EQ(tiles[2].value, u"5 sur 5"_s);
    EXPECT_TRUE(stats->showsEmptyState());
    EXPECT_TRUE(stats->showsNoAdjustment());
    EXPECT_TRUE(stats->showsReportGuard());
    EXPECT_FALSE(stats->nightsKnown());

    // The only record is an emergency pass. Together with the onboarded flag it is enough to end
    // both the empty state and the report guard.
    progress([this](AppState& s) {
        s.history = {record(u"2026-03-26"_s, QTime(6, 0), QTime(6, 5), true)};
        s.onboarded = true;
    });
    EXPECT_FALSE(stats->showsEmptyState());
    EXPECT_FALSE(stats->showsReportGuard());
    // A pass spent this month is counted as Today and the lock count it: one fewer left.
    progress([this](AppState& s) { s.emergencyUses = {fakeClock.now().addSecs(-3600)}; });
    EXPECT_EQ(stats->tiles()[2].value, u"4 sur 5"_s);

    stats->navigate(Page::ritual);
    EXPECT_EQ(model->navigation().page(), Page::ritual);
}

TEST_F(StatsModelTest, DayCountsAndTheNextMilestoneSentence)
{
    // French keeps the singular for 0 as well as for 1.
    EXPECT_EQ(StatsModel::days(0), u"0 jour"_s);
    EXPECT_EQ(StatsModel::days(1), u"1 jour"_s);
    EXPECT_EQ(StatsModel::days(12), u"12 jours"_s);

    struct Case
    {
        int run;
        QString text;
    };

    // A run of 6 needs one more day for 7 and shows the singular. At 365 the last milestone is
    // reached and no next one is left.
    for (const Case& c : {Case{0, u"Prochain palier : 3 jours, encore 3 jours."_s},
                          Case{6, u"Prochain palier : 7 jours, encore 1 jour."_s},
                          Case{365, u"Tous les paliers sont gagnés. Chapeau."_s}}) {
        progress([&](AppState& s) {
            // Each case replaces the run of the one before. The days go back from the 26th, so a
            // run of 6 covers the 21st to the 26th, and it still counts while today is open.
            s.completedDays.clear();
            const QDate last(2026, 3, 26);
            for (int i = 0; i < c.run; ++i) {
                s.completedDays << last.addDays(-i).toString(Qt::ISODate);
            }
        });
        EXPECT_EQ(stats->nextMilestoneText(), c.text) << c.run;
    }
    // The progress of the last case is still stored, so the run is 365 days and even the last of
    // the seven badges is earned.
    const auto badges = stats->milestones();
    ASSERT_EQ(badges.size(), 7U);
    EXPECT_TRUE(badges.back().earned);
    EXPECT_EQ(badges.back().help, u"365 jours !"_s);
}

TEST_F(StatsModelTest, RitualDetailsAverageTheFinishAndLengthAndShowDashesWithoutRecords)
{
    // Asks the model again at each call, so the same helper serves before and after the progress
    // changes.
    auto values = [this] {
        QStringList list;
        for (const StatsModel::Figure& figure : stats->ritualDetails()) {
            list << figure.value;
        }
        return list;
    };
    EXPECT_EQ(values(), (QStringList{u"0 jour"_s, u"0 jour"_s, u"0"_s, u"—"_s, u"—"_s, u"5 sur 5"_s}));

    // The emergency record of two hours must stay out of the averages. With it the finish would be
    // 541.7 minutes, or 09:01, and the length 44 minutes.
    progress([this](AppState& s) {
        s.completedDays = {u"2026-03-25"_s, u"2026-03-26"_s};
        s.history = {record(u"2026-03-25"_s, QTime(7, 40), QTime(7, 50)),
                     record(u"2026-03-26"_s, QTime(8, 12, 30), QTime(8, 15)),
                     record(u"2026-03-24"_s, QTime(9, 0), QTime(11, 0), true)};
        s.emergencyUses = {fakeClock.now().addSecs(-3600)};
    });
    // Finish 07:50 and 08:15 → 482.5 truncated; lengths 10 and 2.5 minutes → 6.25 → 6.
    const QStringList shown = values();
    EXPECT_EQ(shown[0], u"2 jours"_s);
    EXPECT_EQ(shown[2], u"2"_s);
    // 482 minutes after midnight is 8 hours and 2 minutes.
    EXPECT_EQ(shown[3], u"08:02"_s);
    EXPECT_EQ(shown[4], u"6 min"_s);
    EXPECT_EQ(shown[5], u"4 sur 5"_s) << "the passes left, as Today counts them";
    EXPECT_TRUE(stats->ritualDetails()[4].symbol.isEmpty());
}

TEST_F(StatsModelTest, CalendarMarksMissedEmergencyAndPaleDays)
{
    // The 20th is both completed and an emergency record, and the 22nd is an emergency record
    // only. The 1st lies before the first launch.
    progress([this](AppState& s) {
        s.firstLaunch = fakeClock.now().addDays(-10);
        s.completedDays = {u"2026-03-20"_s};
        s.history = {record(u"2026-03-20"_s, QTime(6, 0), QTime(6, 9), true),
                     record(u"2026-03-22"_s, QTime(6, 0), QTime(6, 9), true),
                     record(u"2026-03-01"_s, QTime(6, 0), QTime(6, 9), true)};
    });
    const RitualCalendar::Input input = stats->calendar();
    // Twelve weeks of seven days, which also gives the twelve columns below.
    ASSERT_EQ(input.days.size(), 84);
    EXPECT_EQ(input.days.back(), u"2026-03-27"_s);
    // The first launch came during the ritual day of the 17th, which began before it: the 18th is the first.
    EXPECT_EQ(input.since, u"2026-03-18"_s);
    EXPECT_EQ(input.mark, u"cross"_s);
    const auto columns = RitualCalendar::columns(input, QLocale(QLocale::French));
    ASSERT_EQ(columns.size(), 12U);
    int missed = 0;
    for (const auto& column : columns) {
        for (const RitualCalendar::Cell& cell : column) {
            missed += cell.missed ? 1 : 0;
        }
    }
    EXPECT_EQ(missed,
              7);  // nine days from the first counted one to yesterday, less the done and the pass day
    const QLocale french(QLocale::French);

    // One expected cell. The border shows an emergency pass, while marked says whether the
    // missed-day glyph is drawn on the cell.
    struct Case
    {
        QString day;
        bool done, border, missed, marked;
        QString help;
    };

    // A completed day wins over its emergency record, so the 20th has no border. The pass of the
    // 22nd is marked, but the one of the 1st is not, as it precedes the first counted day. The
    // 17th is the launch day, and the 27th is still open, so neither is missed.
    for (const Case& c :
         {Case{u"2026-03-20"_s, true, false, false, false, u"2026-03-20 : zelmar fait"_s},
          Case{u"2026-03-22"_s, false, true, false, true, u"2026-03-22 : passage de secours"_s},
          Case{u"2026-03-01"_s, false, true, false, false, u"2026-03-01 : passage de secours"_s},
          Case{u"2026-03-18"_s, false, false, true, true, u"2026-03-18 : manqué"_s},
          Case{u"2026-03-10"_s, false, false, false, false, u"2026-03-10"_s},
          Case{u"2026-03-17"_s, false, false, false, false, u"2026-03-17"_s},
          Case{u"2026-03-27"_s, false, false, false, false, u"2026-03-27"_s}}) {
        const RitualCalendar::Cell cell = RitualCalendar::cell(input, c.day, french);
        SCOPED_TRACE(c.day.toStdString());
        EXPECT_EQ(cell.done, c.done);
        EXPECT_EQ(cell.emergencyBorder, c.border);
        EXPECT_EQ(cell.missed, c.missed);
        EXPECT_EQ(cell.marked, c.marked);
        EXPECT_EQ(cell.help, c.help);
    }
    EXPECT_EQ(RitualCalendar::cell(input, u"2026-03-18"_s, french).spoken,
              u"mercredi 18 mars 2026 : manqué"_s);

    // Without a first launch nothing is missed.
    progress([](AppState& s) { s.firstLaunch.reset(); });
    for (const auto& column : RitualCalendar::columns(stats->calendar(), french)) {
        for (const RitualCalendar::Cell& cell : column) {
            EXPECT_FALSE(cell.missed) << cell.day.toStdString();
        }
    }
}

// Installed at two in the morning, before the day's ritual time: the day before is no day of practice, and
// on day two the 30-day rate counts the two days there were.
TEST_F(StatsModelTest, DaysBeforeTheInstallAreNeitherMissedNorCountedInTheRateOrTheStepStrips)
{
    // The two steps differ in their history: the first gets a done day below, the second never
    // does.
    Step journal = Step::make(StepKind::write, u"Journal"_s);
    Step added = Step::make(StepKind::timer);
    configure([&](Config& c) {
        c.resetHour = 7;
        c.steps = {journal, added};
    });
    progress([&](AppState& s) {
        // At 02:00 on the 26th, with a reset at 07:00, the ritual day is still the 25th. It began
        // before the launch, so counting starts on the 26th.
        s.firstLaunch = parisAt(2026, 3, 26, 2);
        s.completedDays = {u"2026-03-26"_s, u"2026-03-27"_s};
        s.stepDays[Json::uuidText(journal.id)] = {u"2026-03-27"_s};
    });
    // Half an hour past the reset, so the ritual day is the 27th.
    at(parisAt(2026, 3, 27, 7, 30));

    const RitualCalendar::Input input = stats->calendar();
    EXPECT_EQ(input.since, u"2026-03-26"_s);
    EXPECT_FALSE(RitualCalendar::cell(input, u"2026-03-25"_s, QLocale(QLocale::French)).missed);
    // Two days counted and both done: 2 of 2.
    EXPECT_EQ(stats->headlineRows()[2].value, u"100 %"_s);

    // A step done first today, and one never done (added a minute ago): no day of either is missed.
    const auto rows = stats->stepRows();
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_TRUE(rows[0].missed.empty());
    EXPECT_TRUE(rows[1].missed.empty());

    // A day after the first one without the step or the morning is missed, in the strip and the rate.
    progress([&](AppState& s) {
        // The morning was done on the 26th only, while the step was done on the 25th and the 27th.
        // On the 28th, still open, the rate is 1 of 2, and counting the open day would give 33 %.
        // For the step only the 26th is missing.
        s.completedDays = {u"2026-03-26"_s};
        s.stepDays[Json::uuidText(journal.id)] = {u"2026-03-25"_s, u"2026-03-27"_s};
    });
    at(parisAt(2026, 3, 28, 7, 30));
    EXPECT_EQ(stats->headlineRows()[2].value, u"50 %"_s);
    EXPECT_EQ(stats->stepRows()[0].missed, (std::set<QString>{u"2026-03-26"_s}));
}

TEST_F(StatsModelTest, TheStepStripsHideMissedDaysOnlyForTheDraftsGlyphNone)
{
    // The stored value hides the marks throughout. The answer still changes with the loop, which
    // shows that it comes from the draft.
    configure([](Config& c) { c.missedMark = u"none"_s; });
    for (const auto& [mark, hides] : {std::pair{u"none"_s, true}, {u"cross"_s, false}, {u"dot"_s, false}}) {
        SCOPED_TRACE(mark.toStdString());
        Config draft = model->settingsDraft().draft();
        draft.missedMark = mark;
        model->settingsDraft().setDraft(draft);
        EXPECT_EQ(stats->hidesMissedDays(), hides);
    }
}

TEST_F(StatsModelTest, CalendarHoldsEightyFourDaysAcrossAClockChangeAndANewYear)
{
    // The first two windows of 84 days cross the Paris clock changes of 29 March and 25 October
    // 2026, and the third crosses the new year. Stepping back by 24 hours instead of by dates
    // could skip or repeat a day at a clock change.
    for (const QDateTime& moment :
         {parisAt(2026, 3, 30, 9), parisAt(2026, 10, 26, 9), parisAt(2027, 1, 5, 9)}) {
        at(moment);
        const RitualCalendar::Input input = stats->calendar();
        ASSERT_EQ(input.days.size(), 84);
        // At nine the reset has passed, so the ritual day and the calendar date are the same.
        EXPECT_EQ(input.days.back(), moment.date().toString(Qt::ISODate));
        for (qsizetype i = 1; i < input.days.size(); ++i) {
            EXPECT_EQ(QDate::fromString(input.days[i - 1], Qt::ISODate)
                          .daysTo(QDate::fromString(input.days[i], Qt::ISODate)),
                      1);
        }
        // The bottom row is today's weekday.
        const auto columns = RitualCalendar::columns(input, QLocale(QLocale::French));
        EXPECT_EQ(columns.back().back().day, input.today);
    }
}

TEST_F(StatsModelTest, StepRowsOpenTheSheetUntilTheStepIsGoneOrClosed)
{
    Step journal = Step::make(StepKind::write, u"Journal"_s);
    Step breathe = Step::make(StepKind::timer);
    // An empty title makes the row use the label of the step's kind. The step is also switched
    // off, and it still gets a row.
    breathe.title.clear();
    breathe.enabled = false;
    configure([&](Config& c) { c.steps = {journal, breathe}; });
    progress([&](AppState& s) {
        s.stepDays[Json::uuidText(journal.id)] = {u"2026-03-25"_s, u"2026-03-26"_s};
    });
    const auto rows = stats->stepRows();
    ASSERT_EQ(rows.size(), 2U);
    // Done on the 25th and 26th: today is still open and does not break the run.
    EXPECT_EQ(rows[0].streak, 2);
    EXPECT_EQ(rows[0].days.size(), 14);
    EXPECT_EQ(rows[1].title, StepKinds::label(StepKind::timer));

    stats->openStep(journal.id);
    EXPECT_EQ(model->ritualEditor().statsStepID(), journal.id);
    ASSERT_TRUE(stats->sheetStep().has_value());
    EXPECT_EQ(stats->sheetDays().size(), 2);
    // The sheet looks its step up in the current settings, so removing the step empties the sheet
    // even before it is closed.
    configure([&](Config& c) { c.steps = {breathe}; });
    EXPECT_FALSE(stats->sheetStep().has_value());
    stats->closeStep();
    EXPECT_FALSE(model->ritualEditor().statsStepID().has_value());
}

TEST_F(StatsModelTest, StageConditionsForAdjustmentsFoldersAndNights)
{
    // A program of the block kind makes nights known although no pause was recorded.
    Program block;
    block.name = u"Nuit"_s;
    block.kind = QLatin1String(Program::kindBlock);
    configure([&](Config& c) { c.programs = {block}; });
    EXPECT_TRUE(stats->nightsKnown());
    EXPECT_TRUE(stats->showsFolders());
    for (const StatsModel::FolderRow& row : stats->folderRows()) {
        EXPECT_NE(row.name, u"Nuit"_s);  // a night block gets no row
    }
    EXPECT_FALSE(stats->folderRows().empty());
    EXPECT_EQ(stats->nightsUsed(), u"0 sur 5"_s);

    // Without the block, the recorded pauses alone must keep nights known.
    configure([&](Config& c) { c.programs.clear(); });
    progress([](AppState& s) {
        // Eight pauses, from the 18th to the 25th. The latest has no reason.
        for (int i = 0; i < 8; ++i) {
            s.nightPauses.push_back({QDateTime(QDate(2026, 3, 18 + i), QTime(23, 0), QTimeZone::utc()),
                                     i == 7 ? QString() : u"raison %1"_s.arg(i)});
        }
    });
    EXPECT_TRUE(stats->nightsKnown());
    const auto rows = stats->nightRows();
    // The five latest pauses are kept, newest first: the one without a reason shows a dash, then
    // comes number 6.
    ASSERT_EQ(rows.size(), 5U);
    EXPECT_EQ(rows[0].value, u"—"_s);
    EXPECT_EQ(rows[1].value, u"raison 6"_s);

    // A known typical length: no more "no adjustment" row.
    progress([this](AppState& s) {
        // Five completed records of ten minutes each give a typical length.
        for (int day = 20; day <= 24; ++day) {
            s.history.push_back(record(u"2026-03-%1"_s.arg(day), QTime(6, 0), QTime(6, 10)));
        }
    });
    EXPECT_FALSE(stats->showsNoAdjustment());
}

TEST_F(StatsModelTest, ClassicRowsRateEachRitualOverCalendarDaysAndEstimateTheNightsReclaimed)
{
    // 00:30 on Friday 27 March, before the 05:00 reset: the ritual day is still Thursday, the calendar date
    // is already Friday.
    fakeClock.setNow(parisAt(2026, 3, 27, 0, 30));
    // Sets no weekdays and is due on every day checked below.
    Program reading;
    reading.name = u"Lecture"_s;
    Program block;
    block.name = u"Nuit"_s;
    block.kind = QLatin1String(Program::kindBlock);
    // The block runs from 23:00 to 06:00, so its length has to be counted across midnight: 7
    // hours.
    block.startHour = 23;
    block.startMinute = 0;
    block.endHour = 6;
    block.endMinute = 0;
    configure([&](Config& c) {
        c.resetHour = 5;
        c.programs = {block, reading};
    });
    progress([&](AppState& s) {
        // The launch lies far back, so the days due for the timed ritual start with its first done
        // day, not with the launch.
        s.firstLaunch = parisAt(2026, 1, 1, 9);
        s.programsDone = {reading.doneKey(u"2026-03-25"_s), reading.doneKey(u"2026-03-27"_s)};
        // Both pauses begin at 23:30, inside the hours of the block.
        s.nightPauses = {{parisAt(2026, 3, 24, 23, 30), {}}, {parisAt(2026, 3, 25, 23, 30), {}}};
    });

    const std::vector<StatsModel::FolderRow> rows = stats->ritualRateRows();
    ASSERT_EQ(rows.size(), 2U) << "the morning and the timed ritual; the night block has no row";
    EXPECT_EQ(rows[0].doneText, u"—"_s) << "no morning done yet: no day is due";
    EXPECT_EQ(rows[1].name, u"Lecture"_s);
    // Due on the 25th, 26th and 27th, done on two of them: 66.7 % shows 67.
    EXPECT_EQ(rows[1].doneText, u"67 %"_s);
    ASSERT_EQ(rows[1].marks.size(), 14U);
    EXPECT_EQ(rows[1].marks.back(), std::optional<bool>(true)) << "the strip ends with the calendar date";
    // The last index, 13, is the 27th, so 12 is the 26th, the day that was not done.
    EXPECT_EQ(rows[1].marks[12], std::optional<bool>(false));
    EXPECT_EQ(stats->calendar().today, u"2026-03-26"_s) << "the twelve weeks end with the ritual day";

    // Seven nights of seven hours, less 15 minutes for each of the two pauses.
    EXPECT_EQ(stats->reclaimedText(), u"≈ 48 h 30 min récupérées"_s);
    // One night of the seven, from 23:00 to 23:45. With the pauses cleared, nothing is taken off
    // the 45 minutes.
    block.weekdays = {5};
    block.endHour = 23;
    block.endMinute = 45;
    configure([&](Config& c) { c.programs = {block}; });
    progress([](AppState& s) { s.nightPauses.clear(); });
    EXPECT_EQ(stats->reclaimedText(), u"≈ 0 h 45 min récupérées"_s) << "the hours are written when 0";
}

TEST_F(StatsModelTest, SelectingABarDimsTheOthersAndTheAxisFollowsTheUnit)
{
    // 3725 s is 1 h 2 min 5 s, and the seconds are dropped. The axis stays in minutes below two
    // hours: a quarter of 62.08 is 15.52, so the step is 16.
    store->record(3725, u"org.a"_s, u"A"_s, u"2026-03-27"_s, fakeClock.now().addSecs(3600));
    EXPECT_EQ(stats->todayDuration(), u"1 h 02"_s);
    EXPECT_EQ(stats->axisLabels(),
              (QStringList{u"0 min"_s, u"16 min"_s, u"32 min"_s, u"48 min"_s, u"64 min"_s}));
    std::vector<StatsModel::Bar> bars = stats->bars();
    ASSERT_EQ(bars.size(), 7U);
    stats->selectBar(bars[6].label);
    // The earlier vector is a snapshot, so the bars have to be fetched again to see the selection.
    bars = stats->bars();
    EXPECT_TRUE(bars[6].selected);
    EXPECT_EQ(bars[6].opacity, 1.0);
    EXPECT_EQ(bars[0].opacity, 0.35);
    // With no selection every bar returns to full opacity instead of all being dimmed.
    stats->selectBar(std::nullopt);
    EXPECT_EQ(stats->bars()[0].opacity, 1.0);

    configure([](Config& c) { c.trackScreenTime = false; });
    EXPECT_EQ(stats->screenTimeFooter(), u"Mesure désactivée dans Général."_s);
}

TEST_F(StatsModelTest, FinishingReturnsToTheFirstStageAndTheTodayPage)
{
    // Chooses the last of the nine stages, index 8. Going forward from there has no next stage, so
    // it resets the flow to 0 and leaves for the today page.
    stats->flow().choose(StatsModel::screenTime);
    EXPECT_EQ(model->navigation().pageFlow(Page::stats), 8);
    stats->flow().forward();
    EXPECT_EQ(model->navigation().pageFlow(Page::stats), 0);
    EXPECT_EQ(model->navigation().page(), Page::today);
    EXPECT_EQ(stats->flow().stages().size(), 9);
}

}  // namespace
