/*
 * Drives the classic schedule page through its real widgets, then checks both what the store saved
 * and what the page shows in return. Settings go in two directions here: a click or an edited
 * field must reach the stored config at once, and a config or commitment changed from outside must
 * reach the open page. Time comes from a fake clock and position from a fake source, so notice
 * periods, distances and permission states are exact. One test runs the same requests through the
 * film layout as well and compares the two results, and the last one renders the page's states for
 * a readability check.
 */
#include "app/views/classic/ClassicSchedulePage.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include "app/viewmodels/location/LocationWatcher.h"
#include "app/views/classic/WeekdayChips.h"
#include "app/views/film/schedule/SchedulePage.h"
#include "app/views/kit/PageKit.h"
#include "app/views/shared/schedule/ZoneMapSheet.h"
#include "core/policy/Rituals.h"
#include "platform/fake/FakePositionSource.h"
#include "views/classic/ClassicFixture.h"

using namespace Qt::StringLiterals;

namespace {

// Opens a fresh page for each test on a known config: a 6:30 start, no active days and a 15-minute
// idle delay. Tests that expect other values set them through configure while the page is already
// open, so they also exercise the page's refresh.
class ClassicSchedulePageTest : public ClassicFixture
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, because the clock, context and store used below come from
        // it.
        ClassicFixture::SetUp();
        // Friday 27 March 2026, 8:00 at home.
        at(QDateTime(QDate(2026, 3, 27), QTime(8, 0)));
        // Points the context at this fixture's own watcher before the page is opened, so the
        // answers and fixes that a test gives to the fake source are the ones the page reports.
        context->location = &location;
        configure([](Config& c) {
            c.resetHour = 6;
            c.resetMinute = 30;
            c.activeWeekdays = {};
            c.idleLockMinutes = 15;
        });
        page = openIn<ClassicSchedulePage>(WindowStyle::classic, Page::schedule);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on to
        // dereference a null page.
        ASSERT_NE(page, nullptr);
    }

    // Writes a complete zone straight into the config, without passing through the map. The radius
    // has a fraction on purpose: 12.7 is displayed as 12 km, which shows that the summary drops
    // the decimals instead of rounding.
    void enableZone()
    {
        configure([](Config& c) {
            c.vacationZone.enabled = true;
            c.vacationZone.latitude = 45.764;
            c.vacationZone.longitude = 4.8357;
            c.vacationZone.radiusKm = 12.7;
            c.vacationZone.label = u"Lyon"_s;
        });
    }

    FakePositionSource source;
    // Holds a reference to source, so source must stay declared above it: members are built in
    // declaration order and destroyed in reverse.
    LocationWatcher location{source};
    ClassicSchedulePage* page = nullptr;
};

TEST_F(ClassicSchedulePageTest, TimeTriggerDaysAndIdleDelayAreSavedFromTheForm)
{
    EXPECT_EQ(frame->pageWidget(Page::schedule), page);
    EXPECT_EQ(page->startTime().time(), QTime(6, 30));
    // No save button is involved: changing the field is enough for the store to hold 6:45 on the
    // next line.
    page->startTime().setTime(QTime(6, 45));
    EXPECT_EQ(store->config().resetHour, 6);
    EXPECT_EQ(store->config().resetMinute, 45);

    EXPECT_TRUE(page->wakeChoice().isChecked());
    EXPECT_TRUE(page->triggerNote().text().startsWith(u"Le zelmar s'affiche au premier réveil"_s));
    QTest::mouseClick(&page->exactChoice(), Qt::LeftButton);
    EXPECT_TRUE(store->config().lockAtExactTime);
    EXPECT_TRUE(page->triggerNote().text().startsWith(u"À l'heure exacte"_s));

    // Days keep the order they were switched on in; a day switched off goes, even listed twice.
    for (const int day : {2, 6, 4}) {
        page->weekdays().chip(day)->click();
    }
    EXPECT_EQ(store->config().activeWeekdays, (std::vector<qint64>{2, 6, 4}));
    // Puts day 6 in the list twice from outside the page. One click on its chip must then remove
    // both entries, turning {2, 6, 4, 6} into {2, 4}; erasing just the first match would leave the
    // day active.
    configure([](Config& c) { c.activeWeekdays = {2, 6, 4, 6}; });
    page->weekdays().chip(6)->click();
    EXPECT_EQ(store->config().activeWeekdays, (std::vector<qint64>{2, 4}));

    QSpinBox& idle = page->idleDelay();
    EXPECT_EQ(idle.text(), u"Verrouiller après 15 min d'inactivité"_s);
    EXPECT_EQ(idle.minimum(), 5);
    EXPECT_EQ(idle.maximum(), 120);
    // One step is five minutes, so 15 becomes 20, and the new value is stored straight away.
    idle.stepUp();
    EXPECT_EQ(store->config().idleLockMinutes, 20);
}

// During a commitment the banner shows, the time and days spring back to the committed ones and the idle
// delay can only be shortened.
TEST_F(ClassicSchedulePageTest, ACommitmentFreezesTheTimeAndDaysAndCapsTheIdleDelay)
{
    EXPECT_FALSE(page->frozenBanner().isVisible());
    // Gives the config the same days as the commitment below, so the refused edits have a known
    // state to spring back to.
    configure([](Config& c) { c.activeWeekdays = {2, 3}; });
    Engagement engagement;
    engagement.since = fakeClock.now().addDays(-1);
    engagement.until = fakeClock.now().addDays(20);
    engagement.resetHour = 6;
    engagement.resetMinute = 30;
    engagement.activeWeekdays = {2, 3};
    engagement.idleLockMinutes = 30;
    commit(engagement);
    // The commitment is put in place first and the model rereads it afterwards; the banner and the
    // lower idle limit are checked once both are done.
    model->reloadEngagement();
    EXPECT_TRUE(page->frozenBanner().isVisible());
    // The upper limit falls from the usual 120 to the 30 minutes committed to.
    EXPECT_EQ(page->idleDelay().maximum(), 30);

    // Both sides are checked after each refused edit. The widget has already taken the user's
    // change by then, so leaving the store alone is not enough: the field must return to 6:30 and
    // chip 5 must be unchecked again.
    page->startTime().setTime(QTime(9, 0));
    page->weekdays().chip(5)->click();
    EXPECT_EQ(store->config().resetHour, 6);
    EXPECT_EQ(page->startTime().time(), QTime(6, 30));
    EXPECT_EQ(store->config().activeWeekdays, (std::vector<qint64>{2, 3}));
    EXPECT_FALSE(page->weekdays().chip(5)->isChecked());
}

TEST_F(ClassicSchedulePageTest, OptionalSectionsShowInAdvancedModeOrWhileTheyHoldSomething)
{
    // One config change with the visibility expected of the three optional sections. The change is
    // a std::function because the pause case captures the fixture to read its clock.
    struct Case
    {
        const char* name;
        std::function<void(Config&)> change;
        bool programs;
        bool pauses;
        bool vacation;
    };

    // From the second case on, advanced mode is turned off explicitly, so a section that still
    // shows can owe it only to what it holds. Each of the last three cases fills one section and
    // expects the other two to stay hidden.
    const Case cases[] = {
        {"advanced mode", [](Config& c) { c.advancedMode = true; }, true, true, true},
        {"simple mode, nothing held", [](Config& c) { c.advancedMode = false; }, false, false, false},
        {"a timed ritual",
         [](Config& c) {
             c.advancedMode = false;
             c.programs = {Rituals::make(u"lecture"_s)};
         },
         true,
         false,
         false},
        {"a pause",
         [this](Config& c) {
             c.advancedMode = false;
             Pause pause;
             pause.start = u"2026-04-06"_s;
             pause.end = u"2026-04-10"_s;
             pause.createdAt = fakeClock.now();
             c.pauses = {pause};
         },
         false,
         true,
         false},
        {"the vacation mode",
         [](Config& c) {
             c.advancedMode = false;
             c.vacationZone.enabled = true;
         },
         false,
         false,
         true},
    };
    // A copy taken before the loop. Every case starts again from it, otherwise the ritual of one
    // case would still be there in the next and keep its section visible.
    const Config base = store->config();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        configure([&](Config& c) {
            c = base;
            test.change(c);
        });
        EXPECT_EQ(page->programsSection().isVisible(), test.programs);
        EXPECT_EQ(page->pausesSection().isVisible(), test.pauses);
        EXPECT_EQ(page->vacationSection().isVisible(), test.vacation);
    }
    // In advanced mode with no timed ritual the section offers only its button.
    configure([&](Config& c) { c = base; });
    EXPECT_TRUE(page->programRows().empty());
    EXPECT_EQ(page->programsButton().text(), u"Ajouter un zelmar de midi ou du soir…"_s);
    QTest::mouseClick(&page->programsButton(), Qt::LeftButton);
    EXPECT_EQ(model->navigation().page(), Page::ritual);
}

TEST_F(ClassicSchedulePageTest, APauseIsPlannedWithItsMessageAndDeletedFromItsRow)
{
    // The clock stands at 8:00 on 27 March, so 29 March begins just 40 hours later and the request
    // is refused. Nothing may be stored along with the message.
    page->pauseFirstDay().setDate(QDate(2026, 3, 29));
    page->pauseLastDay().setDate(QDate(2026, 4, 2));
    QTest::mouseClick(&page->planPauseButton(), Qt::LeftButton);
    EXPECT_EQ(page->pauseMessage().text(), u"Une pause se déclare au moins 48 heures à l'avance."_s);
    EXPECT_TRUE(store->config().pauses.empty());

    // Only the first day is changed. The last day is still 2 April after the refusal, as the row's
    // text confirms further down. Planning twice with the same dates is accepted and gives two
    // pauses.
    page->pauseFirstDay().setDate(QDate(2026, 3, 30));
    QTest::mouseClick(&page->planPauseButton(), Qt::LeftButton);
    QTest::mouseClick(&page->planPauseButton(), Qt::LeftButton);
    EXPECT_EQ(page->pauseMessage().text(), u"Pause planifiée."_s);
    ASSERT_EQ(store->config().pauses.size(), 2u);
    ASSERT_EQ(page->pauseTexts().size(), 2u);
    EXPECT_EQ(page->pauseTexts().front()->text(), u"Du lundi 30 mars au jeudi 2 avril"_s);
    EXPECT_EQ(page->pauseDeleteButtons().front()->accessibleName(), u"Supprimer cette pause"_s);

    // Deleting one of two identical pauses leaves the other.
    const QUuid kept = store->config().pauses.back().id;
    QTest::mouseClick(page->pauseDeleteButtons().front(), Qt::LeftButton);
    ASSERT_EQ(store->config().pauses.size(), 1u);
    EXPECT_EQ(store->config().pauses.front().id, kept);
    EXPECT_EQ(page->pauseDeleteButtons().size(), 1u);
}

TEST_F(ClassicSchedulePageTest, APauseDeletedWithTheKeyboardLeavesTheKeyboardOnTheNextPausesDelete)
{
    // Keyboard focus exists only in the active window; without this wait, focusWidget could be
    // null and the key press would have no target.
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    page->pauseFirstDay().setDate(QDate(2026, 3, 30));
    page->pauseLastDay().setDate(QDate(2026, 4, 2));
    QTest::mouseClick(&page->planPauseButton(), Qt::LeftButton);
    page->pauseFirstDay().setDate(QDate(2026, 4, 6));
    page->pauseLastDay().setDate(QDate(2026, 4, 8));
    QTest::mouseClick(&page->planPauseButton(), Qt::LeftButton);
    ASSERT_EQ(page->pauseDeleteButtons().size(), 2u);
    page->pauseDeleteButtons().front()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(page->pauseDeleteButtons().front()->hasFocus());

    // Space is sent to whichever widget has the focus, as a real keyboard would do, and not to a
    // button chosen by the test.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    ASSERT_EQ(store->config().pauses.size(), 1u);
    EXPECT_EQ(store->config().pauses.front().start, u"2026-04-06"_s);
    // The buttons are asked for again after the deletion because the rows have changed. The focus
    // must now be on the remaining pause's button, so that a keyboard user can carry on from
    // there.
    ASSERT_EQ(page->pauseDeleteButtons().size(), 1u);
    EXPECT_EQ(page->pauseTexts().front()->text(), u"Du lundi 6 avril au mercredi 8 avril"_s);
    EXPECT_EQ(QApplication::focusWidget(), page->pauseDeleteButtons().front());
}

TEST_F(ClassicSchedulePageTest, TheZoneSwitchTheMapAndTheStatusLine)
{
    // Switching on a zone never set opens the map and leaves the box clear.
    page->zoneSwitch().click();
    EXPECT_FALSE(page->zoneSwitch().isChecked());
    ZoneMapSheet* sheet = page->mapSheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
    // Saving the sheet is what enables the zone and ticks the box; the click on the switch alone
    // did neither.
    QTest::mouseClick(&sheet->saveButton(), Qt::LeftButton);
    // The sheet goes away through the event loop, so the test waits for the page to forget it. The
    // local pointer must not be used after this.
    EXPECT_TRUE(QTest::qWaitFor([&] { return page->mapSheet() == nullptr; }));
    EXPECT_TRUE(store->config().vacationZone.enabled);
    EXPECT_TRUE(page->zoneSwitch().isChecked());

    enableZone();
    EXPECT_EQ(page->zoneSummary().text(), u"Lyon · 12 km"_s);
    EXPECT_EQ(page->mapButton().text(), u"Modifier sur la carte…"_s);
    EXPECT_EQ(page->zoneStatus().text(), u"Position en cours de lecture…"_s);
    source.answer(PositionSource::Permission::granted);
    // This fix lies about 277.6 km from the zone's centre and reads as 278, so the distance is not
    // cut down the way the radius is. It is far beyond the 12 km zone, hence the vacation mode.
    source.deliver(LocationFix{43.2965, 5.3698, 0, fakeClock.now()});
    EXPECT_EQ(page->zoneStatus().text(), u"Ton ordinateur est à 278 km : mode vacances."_s);
    // A refusal replaces the distance line even though a position was received earlier.
    source.answer(PositionSource::Permission::denied);
    EXPECT_TRUE(page->zoneStatus().text().startsWith(u"Localisation refusée"_s));

    // Switched off, the watch stops and the line goes.
    page->zoneSwitch().click();
    EXPECT_FALSE(store->config().vacationZone.enabled);
    EXPECT_FALSE(location.running());
    EXPECT_FALSE(page->zoneStatus().isVisible());
}

// One pause rule and one zone status for both layouts: the same requests on each layout's page leave the
// same settings file, but for the new pauses' ids, and read the same status.
TEST_F(ClassicSchedulePageTest, BothLayoutsPlanTheSamePausesAndReadTheSameZone)
{
    enableZone();
    source.answer(PositionSource::Permission::granted);
    source.deliver(LocationFix{45.77, 4.84, 0, fakeClock.now()});
    // Includes the zone and has no pauses. Both layouts restart from this copy, so the pause
    // planned in the first round cannot show up in the second.
    const Config base = store->config();
    // Three refusals, then one success: too little notice, a last day before the first, 22 days
    // counting both ends, and finally 21 days. The single stored pause ending on 21 April shows
    // that 21 days is the longest accepted.
    const std::pair<QDate, QDate> requests[] = {
        {QDate(2026, 3, 29), QDate(2026, 4, 2)},
        {QDate(2026, 4, 2), QDate(2026, 4, 1)},
        {QDate(2026, 4, 1), QDate(2026, 4, 22)},
        {QDate(2026, 4, 1), QDate(2026, 4, 21)},
    };
    std::vector<QJsonObject> files;
    std::vector<QStringList> said;
    for (const WindowStyle style : {WindowStyle::classic, WindowStyle::film}) {
        SCOPED_TRACE(style == WindowStyle::classic ? "classic" : "film");
        configure([&](Config& c) {
            c = base;
            c.appStyle = style == WindowStyle::classic ? u"macos"_s : u"film"_s;
        });
        QWidget* widget = openIn<QWidget>(style, Page::schedule);
        ASSERT_NE(widget, nullptr);
        QStringList messages;
        // One of the two casts gives null, depending on the layout opened, and the choices below
        // rely on that to pick the right page.
        auto* classic = qobject_cast<ClassicSchedulePage*>(widget);
        auto* film = qobject_cast<SchedulePage*>(widget);
        ASSERT_TRUE(classic != nullptr || film != nullptr);
        for (const auto& [first, last] : requests) {
            (classic ? classic->pauseFirstDay() : film->pauseFirstDay()).setDate(first);
            (classic ? classic->pauseLastDay() : film->pauseLastDay()).setDate(last);
            (classic ? classic->planPauseButton() : film->planPauseButton()).click();
            // Read from the model, so the comparison covers the outcome of each request whatever
            // way a layout displays it. No message counts as an empty string, which keeps one
            // entry per request.
            messages << model->vacationPause().pauseMessage().value_or(QString());
        }
        messages << (classic ? classic->zoneStatus().text() : film->zoneStatus().text());
        said.push_back(messages);
        // The ids are new on each run and appStyle differs by construction, so both keys are left
        // out before the files are compared.
        files.push_back(storedFile(Store::configFile, {u"id"_s, u"appStyle"_s}));
    }
    EXPECT_EQ(said[0], said[1]);
    // Entry 4 is the zone status, after the four request messages. The fix is roughly 0.75 km from
    // the centre, shown as 1 km, and well inside the radius.
    EXPECT_EQ(said[0].value(4), u"Ton ordinateur est à 1 km : le zelmar s'applique."_s);
    ASSERT_EQ(files[0].value(u"pauses"_s).toArray().size(), 1);
    EXPECT_EQ(files[0].value(u"pauses"_s).toArray().first().toObject().value(u"end"_s), u"2026-04-21"_s);
    EXPECT_EQ(files[0], files[1]);
}

TEST_F(ClassicSchedulePageTest, ScreenshotsOfTheZoneStatesAndThePlannedPausesInLightAndDark)
{
    configure([this](Config& c) {
        c.activeWeekdays = {2, 3, 4, 5, 6};
        c.programs = {Rituals::make(u"lecture"_s), Rituals::make(u"blocage"_s)};
        Pause pause;
        pause.start = u"2026-04-06"_s;
        pause.end = u"2026-04-10"_s;
        pause.createdAt = fakeClock.now();
        c.pauses = {pause, pause};
        // Both pauses are copies of the same object, so the second is given an id of its own;
        // deletion tells pauses apart by it.
        c.pauses.back().id = QUuid::createUuid();
    });
    enableZone();
    // Sets the message directly, so the picture includes it without a pause having to be planned.
    model->vacationPause().setPauseMessage(u"Pause planifiée."_s);
    // No permission answer has been given yet, so this first picture shows the position still
    // being read.
    expectReadable(*page, u"schedule-reading"_s, 1400);

    source.answer(PositionSource::Permission::denied);
    expectReadable(*page, u"schedule-refused"_s, 1400);

    source.answer(PositionSource::Permission::granted);
    // Combines two states in the last picture: a computer far outside the zone and a running
    // commitment whose time and days match the config.
    source.deliver(LocationFix{43.2965, 5.3698, 0, fakeClock.now()});
    Engagement engagement;
    engagement.since = fakeClock.now().addDays(-1);
    engagement.until = fakeClock.now().addDays(20);
    engagement.resetHour = 6;
    engagement.resetMinute = 30;
    engagement.activeWeekdays = {2, 3, 4, 5, 6};
    commit(engagement);
    model->reloadEngagement();
    expectReadable(*page, u"schedule-far-engaged"_s, 1400);
}

}  // namespace
