/*
 * Opens the schedule page in a window under a fixed clock, works its widgets and checks that the
 * result reaches the stored configuration, the shared model and the page's own text. SetUp()
 * writes a known configuration and hands the context a location watcher before the page is opened.
 * Tests reach a stage through show(), which moves the shared navigation and lets the page follow.
 * Positions enter through the fake source, pass through the watcher and end in the zone's status
 * line. The last two tests walk the stages for readable text and for state left over from an
 * earlier visit.
 */
#include "app/views/film/schedule/SchedulePage.h"

#include <functional>

#include <QComboBox>
#include <QDateEdit>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "app/theme/AppPalette.h"
#include "app/viewmodels/location/LocationWatcher.h"
#include "app/viewmodels/pages/PageFlow.h"
#include "app/views/kit/FlowControls.h"
#include "app/views/kit/PageKit.h"
#include "app/views/shared/RitualPageFlow.h"
#include "app/views/shared/map/MapView.h"
#include "app/views/shared/schedule/ZoneMapSheet.h"
#include "core/policy/Rituals.h"
#include "platform/fake/FakePositionSource.h"
#include "support/ReadableText.h"
#include "support/ViewState.h"
#include "support/WindowFixture.h"

using namespace Qt::StringLiterals;

namespace {

class SchedulePageTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // Friday 27 March 2026, 8:00 at home.
        at(QDateTime(QDate(2026, 3, 27), QTime(8, 0)));
        // Set before open() below, so the page is built with the watcher already in its context.
        context->location = &location;
        // The values later assertions start from: 6:30 gives the "06:30" label, and 15 minutes
        // selects the third idle card.
        configure([](Config& c) {
            c.resetHour = 6;
            c.resetMinute = 30;
            c.activeWeekdays = {2, 3, 4, 5, 6};
            c.idleLockMinutes = 15;
        });
        page = open<SchedulePage>(Page::schedule);
        ASSERT_NE(page, nullptr);
    }

    // Moves the flow through the shared navigation rather than the page, so the page has to follow
    // the model. The stage's enum value doubles as its index in the stacked widget. A failed
    // assertion here leaves this helper but not the test that called it.
    void show(ScheduleModel::Stage stage)
    {
        model->navigation().setPageFlow(Page::schedule, stage);
        QCoreApplication::processEvents();
        ASSERT_EQ(page->flow().stages().currentIndex(), stage);
    }

    // Declared before the watcher, which is built on a reference to it: members are destroyed in
    // reverse order, so the source outlives the watcher.
    FakePositionSource source;
    LocationWatcher location{source};
    SchedulePage* page = nullptr;
};

TEST_F(SchedulePageTest, ReachableFromThePageListWithTheMorningTimeAndItsEditor)
{
    EXPECT_EQ(frame->pageWidget(Page::schedule), page);
    EXPECT_EQ(page->startTime().label().text(), u"06:30"_s);
    EXPECT_FALSE(page->frozenNote().isVisible());

    QTest::mouseClick(&page->chooseTimeButton(), Qt::LeftButton);
    ASSERT_TRUE(model->ritualEditor().composerPanel());
    EXPECT_EQ(model->ritualEditor().composerPanel()->folderID, u"matin"_s);

    // Began yesterday and ends in twenty days by the fake clock, so it is in force now. The note
    // must appear on the page already open, without a reload.
    Engagement engagement;
    engagement.since = fakeClock.now().addDays(-1);
    engagement.until = fakeClock.now().addDays(20);
    engagement.activeWeekdays = {1, 2, 3, 4, 5, 6, 7};
    model->commitment().setEngagement(engagement);
    EXPECT_TRUE(page->frozenNote().isVisible());
}

TEST_F(SchedulePageTest, TriggerAndIdleDelayAreSavedFromTheirCards)
{
    show(ScheduleModel::trigger);
    EXPECT_TRUE(page->wakeCard().selected());
    // The two trigger cards exclude each other: choosing the exact time must also clear the wake
    // card.
    QTest::mouseClick(&page->exactCard(), Qt::LeftButton);
    EXPECT_TRUE(store->config().lockAtExactTime);
    EXPECT_TRUE(page->exactCard().selected());
    EXPECT_FALSE(page->wakeCard().selected());

    show(ScheduleModel::idle);
    // Five fixed delays. The configured 15 minutes is at index 2, and the next card stores 30.
    ASSERT_EQ(page->idleCards().size(), 5u);
    EXPECT_TRUE(page->idleCards()[2]->selected());
    QTest::mouseClick(page->idleCards()[3], Qt::LeftButton);
    EXPECT_EQ(store->config().idleLockMinutes, 30);

    // "Autre délai" offers every five minutes; a value off the cards gets its own card.
    EXPECT_FALSE(page->idlePicker().isVisible());
    page->otherDelay().click();
    // The picker opens on the delay in force, the 30 minutes just stored by the card, not on its
    // first entry.
    ASSERT_TRUE(page->idlePicker().isVisible());
    EXPECT_EQ(page->idlePicker().count(), 24);
    EXPECT_EQ(page->idlePicker().currentText(), u"30 min"_s);
    // activated is emitted by hand because QComboBox sends it for a person's choice, not when code
    // changes the index. The entry is found by the minutes it carries, whatever its label says.
    page->idlePicker().activated(page->idlePicker().findData(45));
    EXPECT_EQ(store->config().idleLockMinutes, 45);
    // 45 is not among the five delays, so a sixth card appears. It takes its place by length, at
    // index 4 right after the 30 at index 3, and is selected.
    ASSERT_EQ(page->idleCards().size(), 6u);
    EXPECT_TRUE(page->idleCards()[4]->selected());

    // Closed again each time the stage comes back.
    show(ScheduleModel::pauses);
    show(ScheduleModel::idle);
    EXPECT_FALSE(page->idlePicker().isVisible());
}

TEST_F(SchedulePageTest, APauseIsPlannedWithItsMessageAndDeletedFromItsRow)
{
    show(ScheduleModel::pauses);
    EXPECT_TRUE(page->pauseDeleteButtons().empty());
    // Sunday 29 begins in less than 48 hours.
    page->pauseFirstDay().setDate(QDate(2026, 3, 29));
    page->pauseLastDay().setDate(QDate(2026, 4, 2));
    // From Friday 8:00 to Sunday 0:00 is 16 + 24 = 40 hours, under the 48 required: the page
    // answers with a message and stores nothing.
    QTest::mouseClick(&page->planPauseButton(), Qt::LeftButton);
    EXPECT_EQ(page->pauseMessage().text(), u"Une pause se déclare au moins 48 heures à l'avance."_s);
    EXPECT_TRUE(store->config().pauses.empty());

    // Monday 0:00 is 64 hours away, so this start is accepted. The last day is not entered again:
    // the refusal must have left it at 2 April, as the stored end shows.
    page->pauseFirstDay().setDate(QDate(2026, 3, 30));
    QTest::mouseClick(&page->planPauseButton(), Qt::LeftButton);
    EXPECT_EQ(page->pauseMessage().text(), u"Pause planifiée."_s);
    ASSERT_EQ(store->config().pauses.size(), 1u);
    EXPECT_EQ(store->config().pauses.front().start, u"2026-03-30"_s);
    EXPECT_EQ(store->config().pauses.front().end, u"2026-04-02"_s);
    ASSERT_EQ(page->pauseDeleteButtons().size(), 1u);
    EXPECT_EQ(page->pauseDeleteButtons().front()->accessibleName(), u"Supprimer cette pause"_s);

    // Deleting from the row has to empty the stored list and take the row away with it.
    QTest::mouseClick(page->pauseDeleteButtons().front(), Qt::LeftButton);
    EXPECT_TRUE(store->config().pauses.empty());
    EXPECT_TRUE(page->pauseDeleteButtons().empty());
}

// The pause row exists before the palette changes, so its icon must be recoloured on the change
// and not just when the row is made.
TEST_F(SchedulePageTest, APausesDeleteButtonTakesTheRedOfTheAppearanceShown)
{
    show(ScheduleModel::pauses);
    page->pauseFirstDay().setDate(QDate(2026, 3, 30));
    page->pauseLastDay().setDate(QDate(2026, 4, 2));
    QTest::mouseClick(&page->planPauseButton(), Qt::LeftButton);
    ASSERT_EQ(page->pauseDeleteButtons().size(), 1u);
    // The most opaque pixel of the trash symbol is its colour.
    const auto trashColour = [this] {
        // ARGB32 keeps colour apart from alpha, so half-transparent edge pixels are not read with
        // premultiplied values.
        const QImage image =
            page->pauseDeleteButtons().front()->icon().pixmap(32, 32).toImage().convertToFormat(
                QImage::Format_ARGB32);
        // Starts at alpha 0, so the first pixel with some opacity replaces it. An icon with
        // nothing drawn would come out as opaque black.
        QColor best(Qt::transparent);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                if (pixel.alpha() > best.alpha()) {
                    best = pixel;
                }
            }
        }
        // The symbol may have no fully opaque pixel. Forcing the alpha leaves the hue alone to be
        // compared with the ink.
        best.setAlpha(255);
        return best;
    };
    // Going from dark to light on the same page guarantees a real change of appearance in the
    // second round, whichever one the page opened with.
    for (const bool dark : {true, false}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        frame->setPalette(AppPalette::make(dark ? u"dark"_s : u"light"_s, u"system"_s, QPalette()));
        QCoreApplication::processEvents();
        EXPECT_EQ(trashColour(),
                  PageKit::ink(PageKit::Ink::danger, dark ? Appearance::dark : Appearance::light));
    }
}

TEST_F(SchedulePageTest, AZoneIsDrawnOnTheMapAndSavedSwitchedOn)
{
    show(ScheduleModel::vacation);
    EXPECT_FALSE(page->zoneSummary().isVisible());
    EXPECT_EQ(page->mapButton().text(), u"Choisir ma zone sur la carte…"_s);

    // Switching on a zone never set opens the map and leaves the switch off.
    page->zoneSwitch().click();
    // The click must not leave the switch on: the zone has no place yet, and the switch turns on
    // once the sheet has saved one.
    EXPECT_FALSE(page->zoneSwitch().isChecked());
    ZoneMapSheet* sheet = page->mapSheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));

    // A click on the map moves the centre; a radius step widens it.
    MapView& map = sheet->map();
    // Well away from the middle, so the test fails if the click leaves the centre where it was.
    const QPoint spot(map.width() * 3 / 4, map.height() / 4);
    // Read before the click, in case the click moves the map and the same pixel then stands for
    // another place.
    const Coordinate target = map.coordinateAt(spot);
    QTest::mouseClick(&map, Qt::LeftButton, {}, spot);
    sheet->radius().setValue(sheet->radius().value() + 1);
    EXPECT_EQ(sheet->radiusText().text(), u"110 km"_s);
    // No look-up service here: the point keeps its plain name.
    EXPECT_EQ(model->sheets().zoneEditor()->label(), u"Point choisi"_s);

    QTest::mouseClick(&sheet->saveButton(), Qt::LeftButton);
    // The sheet goes away through the event loop, so its end is waited for instead of checked at
    // once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return page->mapSheet() == nullptr; }));
    // A copy, so the values compared further down stay put when the configuration changes.
    const VacationZone saved = store->config().vacationZone;
    EXPECT_TRUE(saved.enabled);
    // A millionth of a degree of latitude is about 11 centimetres, enough to absorb rounding on
    // the way through the sheet and the store.
    EXPECT_NEAR(saved.latitude, target.latitude, 1e-6);
    EXPECT_NEAR(saved.longitude, target.longitude, 1e-6);
    EXPECT_EQ(saved.radiusKm, 110);
    EXPECT_EQ(saved.changedAt, fakeClock.now());
    // Saving an enabled zone also starts the watcher. Until a position arrives, the status line
    // says it is being read.
    EXPECT_TRUE(location.running());
    EXPECT_TRUE(page->zoneSwitch().isChecked());
    EXPECT_EQ(page->zoneSummary().text(), u"Point choisi · 110 km"_s);
    EXPECT_EQ(page->zoneStatus().text(), u"Position en cours de lecture…"_s);
    EXPECT_EQ(page->mapButton().text(), u"Modifier sur la carte…"_s);

    // The watcher's next fix reaches the status line.
    source.answer(PositionSource::Permission::granted);
    // Half a degree of longitude is at most about 56 km, so this position lies inside the 110 km
    // zone. Only the start of the line is checked, since the distance depends on the latitude
    // clicked.
    source.deliver(LocationFix{saved.latitude, saved.longitude + 0.5, 0, fakeClock.now()});
    EXPECT_TRUE(page->zoneStatus().text().startsWith(u"Ton ordinateur est à "_s));

    // Escape drops an edit.
    QTest::mouseClick(&page->mapButton(), Qt::LeftButton);
    // Fetched again because the earlier pointer belongs to the sheet that has closed.
    sheet = page->mapSheet();
    ASSERT_NE(sheet, nullptr);
    // The smallest radius differs from the saved 110 km, so an edit that leaked through Escape
    // would show in the store.
    sheet->radius().setValue(sheet->radius().minimum());
    QTest::keyClick(sheet, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return page->mapSheet() == nullptr; }));
    EXPECT_EQ(store->config().vacationZone.radiusKm, 110);

    // Switching off a zone that has been set acts at once, without the map, and stops the watcher
    // too.
    page->zoneSwitch().click();
    EXPECT_FALSE(store->config().vacationZone.enabled);
    EXPECT_FALSE(location.running());
}

// Return in the search field searches: it neither saves the zone nor closes the sheet, and a search that
// cannot be made (no look-up service here, as offline) says so.
TEST_F(SchedulePageTest, ReturnInTheZoneSearchSearchesAndAFailedSearchSaysSo)
{
    show(ScheduleModel::vacation);
    QTest::mouseClick(&page->mapButton(), Qt::LeftButton);
    ZoneMapSheet* sheet = page->mapSheet();
    ASSERT_NE(sheet, nullptr);
    // Visibility checks and key presses below need the sheet really on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
    EXPECT_FALSE(sheet->searchMessage().isVisible());
    sheet->searchField().setFocus();
    QTest::keyClicks(&sheet->searchField(), u"Lyon"_s);
    QTest::keyClick(&sheet->searchField(), Qt::Key_Return);
    // Lets a close that was queued by the Return take effect, so the next check cannot pass too
    // early.
    QCoreApplication::processEvents();
    EXPECT_EQ(page->mapSheet(), sheet);
    EXPECT_FALSE(store->config().vacationZone.enabled);
    // Neither switched on nor given a place: the failed search must leave no trace in the
    // configuration.
    EXPECT_FALSE(store->config().vacationZone.isSet());
    EXPECT_TRUE(sheet->searchMessage().isVisible());
    EXPECT_TRUE(sheet->searchMessage().text().startsWith(u"Recherche impossible"_s));

    // Typing again clears it; Return elsewhere still saves.
    QTest::keyClicks(&sheet->searchField(), u" 3e"_s);
    EXPECT_FALSE(sheet->searchMessage().isVisible());
    // Sent to the radius slider, where Return counts as saving the sheet. The zone is stored
    // switched on though no point was clicked and the search failed.
    QTest::keyClick(&sheet->radius(), Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return page->mapSheet() == nullptr; }));
    EXPECT_TRUE(store->config().vacationZone.enabled);
}

TEST_F(SchedulePageTest, ScreenshotsOfEachStageAndOfTheMapInLightAndDark)
{
    // Gives the stages something to draw: two rituals, a planned pause and a zone with a name.
    configure([this](Config& c) {
        Program reading = Rituals::make(u"lecture"_s);
        Program night = Rituals::make(u"blocage"_s);
        c.programs = {reading, night};
        Pause pause;
        pause.start = u"2026-04-06"_s;
        pause.end = u"2026-04-10"_s;
        pause.createdAt = fakeClock.now();
        c.pauses = {pause};
        c.vacationZone.enabled = true;
        c.vacationZone.latitude = 45.764;
        c.vacationZone.longitude = 4.8357;
        c.vacationZone.radiusKm = 100;
        c.vacationZone.label = u"Lyon"_s;
    });
    model->vacationPause().setPauseMessage(u"Pause planifiée."_s);
    source.answer(PositionSource::Permission::granted);
    // About 275 km south of the zone's centre, well beyond its 100 km radius, so the status line
    // is drawn for a position outside the zone.
    source.deliver(LocationFix{43.2965, 5.3698, 0, fakeClock.now()});
    for (const QSize& size : windowSizes(1100)) {
        resizeWindow(size);
        for (const bool dark : {false, true}) {
            const QString look = dark ? u"dark"_s : u"light"_s;
            frame->setPalette(AppPalette::make(look, u"system"_s, QPalette()));
            // Counts through the enum as integers, so the stages must stay consecutive from
            // timeAndDays to idle.
            for (int stage = ScheduleModel::timeAndDays; stage <= ScheduleModel::idle; ++stage) {
                show(static_cast<ScheduleModel::Stage>(stage));
                const QString name = u"schedule/%1-%2"_s.arg(stage).arg(look);
                EXPECT_TRUE(readsCleanly(*page, atSize(size, name))) << name.toStdString();
            }
            show(ScheduleModel::vacation);
            QTest::mouseClick(&page->mapButton(), Qt::LeftButton);
            ZoneMapSheet* sheet = page->mapSheet();
            ASSERT_NE(sheet, nullptr);
            // The sheet is a window of its own and a window does not take its parent's palette by
            // default, so it is given the same one directly.
            sheet->setPalette(AppPalette::make(look, u"system"_s, QPalette()));
            ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
            EXPECT_TRUE(readsCleanly(*sheet, atSize(size, u"schedule/map-%1"_s.arg(look))));
            QTest::keyClick(sheet, Qt::Key_Escape);
            // The next round opens the map again and must not find this sheet still closing.
            ASSERT_TRUE(QTest::qWaitFor([&] { return page->mapSheet() == nullptr; }));
        }
    }
    frame->setPalette(QPalette());
}

TEST_F(SchedulePageTest, AStageTheFlowComesBackToShowsWhatAFreshPageShows)
{
    for (const ScheduleModel::Stage stage : {ScheduleModel::timeAndDays,
                                             ScheduleModel::trigger,
                                             ScheduleModel::otherRituals,
                                             ScheduleModel::pauses,
                                             ScheduleModel::vacation,
                                             ScheduleModel::idle}) {
        SCOPED_TRACE(stage);
        show(stage);
        // Leaves a change in the stage's content that must be gone when the flow returns to it.
        putAwayAText(*page->flow().currentContent());
        // The detour must be to a different stage, or nothing would be left and come back to: the
        // first stage goes by way of idle, the others by way of the first.
        show(stage == ScheduleModel::timeAndDays ? ScheduleModel::idle : ScheduleModel::timeAndDays);
        show(stage);
        // Built on the same context, the second page picks up the current stage from the
        // navigation by itself. Its state is the reference for the page that was left and
        // revisited.
        SchedulePage fresh(*context);
        QCoreApplication::processEvents();
        ASSERT_EQ(fresh.flow().stages().currentIndex(), stage);
        EXPECT_EQ(viewState(*page->flow().currentContent()), viewState(*fresh.flow().currentContent()));
    }
}

}  // namespace
