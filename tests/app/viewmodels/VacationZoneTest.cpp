/*
 * Drives the vacation zone from the settings section down to the one-line status, over a program
 * assembled from fakes. The section opens a map whose editor lives in the model's sheets; saving
 * writes the zone into the settings draft, and the shared location watcher then runs or stops with
 * it. Position fixes and place names arrive when a test delivers them, so the state between a
 * request and its answer can be checked. The status line is tested apart at the end, as a plain
 * function of zone, fix, refusal and time.
 */
#include <memory>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/composition/ProgramAssembly.h"
#include "app/viewmodels/location/LocationWatcher.h"
#include "app/viewmodels/location/PlaceSearch.h"
#include "app/viewmodels/location/VacationZoneSection.h"
#include "app/viewmodels/location/ZoneEditor.h"
#include "app/viewmodels/location/ZoneStatus.h"
#include "app/viewmodels/window/MainModel.h"
#include "core/store/Store.h"
#include "platform/fake/FakeClock.h"
#include "platform/fake/FakeGeocoder.h"
#include "platform/fake/FakeKeychain.h"
#include "platform/fake/FakePositionSource.h"
#include "platform/fake/FakePreferences.h"
#include "support/FakeDialogs.h"
#include "support/TestTimes.h"

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

using Permission = PositionSource::Permission;

// Expected both when no fix can be had and when the user refuses; the status line words a refusal
// differently.
const QString unavailable = u"Position indisponible. Autorise Zelmar dans les paramètres du bureau › "
                            u"Confidentialité › Services de localisation."_s;

// A complete zone dated 10 January 2026, weeks before the fixture's clock (2 March), so a zone
// that was dated again on saving can be told from one that kept its date.
VacationZone lyon(bool enabled = true)
{
    VacationZone zone;
    zone.enabled = enabled;
    zone.latitude = 45.764;
    zone.longitude = 4.8357;
    zone.radiusKm = 50;
    zone.label = u"Lyon"_s;
    zone.changedAt = QDateTime(QDate(2026, 1, 10), QTime(9, 0), Qt::UTC);
    return zone;
}

// The fakes are members so that a test can answer as the geocoder or the system would, on the very
// objects the program was assembled with.
class VacationZoneTest : public testing::Test
{
protected:
    /// The program's world with the location watcher and the place search, started over a stored zone.
    void SetUp() override
    {
        world = std::make_unique<ProgramAssembly>(AssemblyBackends{paths,
                                                                   clock,
                                                                   preferences,
                                                                   keychain,
                                                                   parisZone(),
                                                                   dialogs,
                                                                   nullptr,
                                                                   nullptr,
                                                                   u"Camille"_s,
                                                                   &watcher,
                                                                   &geocoder},
                                                  AssemblyOptions{});
        // The zone has to be in the store before assemble(), so that the program starts over it.
        // If the update fails, the fatal assertion leaves SetUp with model still null, and
        // GoogleTest then skips the test body.
        Config stored = world->store().config();
        stored.vacationZone = initialZone();
        ASSERT_TRUE(world->store().update(stored));
        world->assemble();
        model = &world->model();
        // The section gets the same watcher as the program, so watcher.running() in the tests
        // tells what the section caused.
        section = std::make_unique<VacationZoneSection>(*model, clock, &watcher);
    }

    // SetUp asks this for the zone to start from, and a derived fixture overrides it. The default
    // stands for a zone that was never set.
    virtual VacationZone initialZone() const { return VacationZone(); }

    // Opens the map through the section, as a user would, and returns the editor the sheets hold.
    // The pointer is dereferenced unchecked, so openMap() must have created it; the tests stop
    // using the reference once they save or cancel the map.
    ZoneEditor& openEditor()
    {
        section->openMap();
        return *model->sheets().zoneEditor();
    }

    // The fix carries the fake clock's present time, so it has no age. Call it after advancing the
    // clock, not before.
    LocationFix fixAt(double latitude, double longitude, double accuracy = 0) const
    {
        return LocationFix{latitude, longitude, accuracy, clock.now()};
    }

    // Declaration order matters from here on: paths is computed from root, and watcher is built on
    // source, so each must follow what it needs.
    QTemporaryDir root;
    Paths paths = Paths::under(root.path());
    FakeClock clock{QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC)};
    FakePreferences preferences;
    FakePositionSource source;
    LocationWatcher watcher{source};
    FakeGeocoder geocoder;
    FakeKeychain keychain;
    FakeDialogs dialogs;
    // Declared after the backends it is given references and pointers to, so it is destroyed
    // before them; section comes later still because it refers to the model inside.
    std::unique_ptr<ProgramAssembly> world;
    MainModel* model = nullptr;
    std::unique_ptr<VacationZoneSection> section;
};

TEST_F(VacationZoneTest, ANeverSetZoneOpensOnParisAndSavesItSwitchedOn)
{
    section->setEnabled(true);
    // The switch only opens the map: the zone stays off until it is saved.
    EXPECT_TRUE(model->sheets().zoneSheet());
    EXPECT_FALSE(model->settingsDraft().draft().vacationZone.enabled);
    EXPECT_FALSE(watcher.running());

    const ZoneEditor& editor = *model->sheets().zoneEditor();
    EXPECT_EQ(editor.center(), ZoneEditor::defaultCenter);
    EXPECT_EQ(editor.label(), u"Paris"_s);
    EXPECT_EQ(editor.radiusKm(), 100);
    // The camera spans 2.6 times the radius, that is the diameter plus 30 %: 100 km gives 260,000
    // m.
    EXPECT_EQ(editor.camera(), (MapRegion{ZoneEditor::defaultCenter, 260'000}));

    section->saveMap();
    const VacationZone saved = model->settingsDraft().draft().vacationZone;
    EXPECT_TRUE(saved.enabled);
    EXPECT_EQ(saved.latitude, 48.8566);
    EXPECT_EQ(saved.longitude, 2.3522);
    EXPECT_EQ(saved.radiusKm, 100);
    EXPECT_EQ(saved.label, u"Paris"_s);
    // The clock has not moved since SetUp, so the exact instant can be compared.
    EXPECT_EQ(saved.changedAt, clock.now());
    EXPECT_FALSE(model->sheets().zoneSheet());
    EXPECT_TRUE(watcher.running());
    EXPECT_EQ(section->summary(), u"Paris · 100 km"_s);
}

// Each case starts from the Lyon zone, edits it or not, and compares the date saved with the old
// one or with the present.
TEST_F(VacationZoneTest, SavingDatesTheZoneOnlyWhenMovedResizedOrSwitchedOn)
{
    const QDateTime before = lyon().changedAt.value();
    const QDateTime now = clock.now();

    struct Case
    {
        const char* name;
        bool enabled;
        std::function<void(ZoneEditor&)> edit;
        QDateTime changedAt;
    };

    const Case cases[] = {
        {"unchanged", true, [](ZoneEditor&) {}, before},
        {"renamed only",
         true,
         [](ZoneEditor& e) {
             // The place picked has Lyon's own coordinates, so the name alone changes and the old
             // date stays.
             e.pick({u"Lyon centre"_s, {}, {45.764, 4.8357}});
         },
         before},
        {"moved by a click",
         true,
         [](ZoneEditor& e) {
             e.moveTo({45.8, 4.9});
         },
         now},
        {"one radius step", true, [](ZoneEditor& e) { e.setRadiusKm(60); }, now},
        {"switched on", false, [](ZoneEditor&) {}, now},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The editor is built directly, without sheet or section, to try saved() alone. It
        // receives the same zone as the one passed to saved() as the previous state, because the
        // date depends on the difference between the two: off before and on after counts as a
        // change.
        ZoneEditor editor(lyon(c.enabled), ZoneEditor::Services{clock, &watcher, &geocoder});
        c.edit(editor);
        const VacationZone saved = editor.saved(lyon(c.enabled), now);
        // Saving the map switches the zone on even when it was off before.
        EXPECT_TRUE(saved.enabled);
        EXPECT_EQ(saved.changedAt, c.changedAt);
        EXPECT_EQ(saved.label, editor.label());
    }
}

TEST_F(VacationZoneTest, TheRadiusStaysInRangeAndBringsTheMapBackAroundTheCentre)
{
    ZoneEditor& editor = openEditor();
    // Moves the view away from the centre first, so that the recentring done by the next radius
    // change shows.
    editor.setCamera(MapRegion{{50, 3}, 40'000});
    editor.setRadiusKm(110);
    // 110 km × 2.6 is 286 km, and the centre of the view is the zone's again, not {50, 3}.
    EXPECT_EQ(editor.camera(), (MapRegion{ZoneEditor::defaultCenter, 286'000}));
    editor.setRadiusKm(900);
    // The radius is clamped to 10–500 km rather than refused: 900 becomes 500, and 2 becomes 10.
    EXPECT_EQ(editor.radiusKm(), 500);
    editor.setRadiusKm(2);
    EXPECT_EQ(editor.radiusKm(), 10);
}

TEST_F(VacationZoneTest, AClickMovesTheCentreAtOnceAndNamesItWhenTheLookUpAnswers)
{
    ZoneEditor& editor = openEditor();
    const MapRegion camera = editor.camera();
    editor.moveTo({43.2965, 5.3698});
    EXPECT_EQ(editor.center(), (Coordinate{43.2965, 5.3698}));
    // Unlike a radius change, a click leaves the view where it was.
    EXPECT_EQ(editor.camera(), camera);
    // The old name stays on show until the geocoder answers.
    EXPECT_EQ(editor.label(), u"Paris"_s);
    geocoder.answerName(u"Marseille"_s);
    EXPECT_EQ(editor.label(), u"Marseille"_s);

    editor.moveTo({44.0, -10.0});
    geocoder.answerName(std::nullopt);
    // A point without a name still needs a label, so a generic one is used.
    EXPECT_EQ(editor.label(), u"Point choisi"_s);

    editor.moveTo({91, 0});
    // Latitude 91 is past the pole, so the click is ignored and the previous centre kept.
    EXPECT_EQ(editor.center(), (Coordinate{44.0, -10.0}));
}

TEST_F(VacationZoneTest, MyLocationGoesToTheFixOrSaysWhereToAllowLocation)
{
    ZoneEditor& editor = openEditor();

    // Not asked yet: the request waits for the user's answer.
    editor.useMyLocation();
    EXPECT_TRUE(editor.locating());
    EXPECT_EQ(source.permissionRequests(), 1);
    source.answer(Permission::granted);
    // The permission has to be granted before the fix comes; until the fix, locating() stays true.
    source.deliver(fixAt(47.2184, -1.5536));
    EXPECT_FALSE(editor.locating());
    EXPECT_EQ(editor.center(), (Coordinate{47.2184, -1.5536}));
    EXPECT_EQ(editor.camera(), (MapRegion{{47.2184, -1.5536}, 260'000}));
    geocoder.answerName(std::nullopt);
    // The fallback name depends on how the point was chosen: a located one without a name does not
    // read as a clicked one.
    EXPECT_EQ(editor.label(), u"Ma position"_s);

    // No fix can be had.
    editor.useMyLocation();
    source.fail();
    EXPECT_FALSE(editor.locating());
    EXPECT_EQ(editor.message(), unavailable);

    // Refused: a new try asks again (the location may have been allowed since) and clears the message
    // first; a new refusal answers it.
    source.answer(Permission::denied);
    // Counted after the refusal, so that the next check measures the new try alone.
    const int asked = source.permissionRequests();
    editor.useMyLocation();
    EXPECT_EQ(source.permissionRequests(), asked + 1);
    EXPECT_TRUE(editor.locating());
    EXPECT_FALSE(editor.message());
    source.fail();
    EXPECT_FALSE(editor.locating());
    EXPECT_EQ(editor.message(), unavailable);
    // Neither failure moved the centre away from the earlier fix.
    EXPECT_EQ(editor.center(), (Coordinate{47.2184, -1.5536}));
}

TEST_F(VacationZoneTest, PickingASuggestionGoesThereAndEmptiesTheSearch)
{
    ZoneEditor& editor = openEditor();
    editor.search().setQuery(u"Bordeaux"_s);
    // The search is sent once typing has paused, so the fake clock must pass that delay before
    // there is a request to answer.
    clock.advance(PlaceSearch::typingPause);
    geocoder.answerSearch(
        std::vector<Geocoding::Place>{{u"Bordeaux"_s, u"Gironde, France"_s, {44.84, -0.58}}});
    ASSERT_EQ(editor.search().results().size(), 1u);

    // A place whose latitude is not a number is refused with a message, and the query and its
    // results stay so that the user can choose another.
    editor.pick({u"Nowhere"_s, {}, {std::nan(""), 0}});
    EXPECT_EQ(editor.message(), u"Lieu introuvable, essaie une autre écriture."_s);
    EXPECT_EQ(editor.search().query(), u"Bordeaux"_s);
    EXPECT_EQ(editor.search().results().size(), 1u);

    editor.pick(editor.search().results().front());
    EXPECT_EQ(editor.center(), (Coordinate{44.84, -0.58}));
    EXPECT_EQ(editor.label(), u"Bordeaux"_s);
    // A successful pick also clears the message left by the failed one.
    EXPECT_FALSE(editor.message());
    EXPECT_EQ(editor.camera(), (MapRegion{{44.84, -0.58}, 260'000}));
    EXPECT_TRUE(editor.search().query().isEmpty());
    EXPECT_TRUE(editor.search().results().empty());
}

TEST_F(VacationZoneTest, CancellingKeepsTheDraftAsItWas)
{
    ZoneEditor& editor = openEditor();
    // Gives the cancel something to discard.
    editor.moveTo({43.6, 1.44});
    section->cancelMap();
    EXPECT_FALSE(model->sheets().zoneSheet());
    EXPECT_EQ(model->settingsDraft().draft().vacationZone, VacationZone());
    EXPECT_EQ(section->mapButtonTitle(), u"Choisir ma zone sur la carte…"_s);
    EXPECT_FALSE(section->summary());
}

// Starts from a zone that is set but switched off, where the switch has no need of the map.
class SetVacationZoneTest : public VacationZoneTest
{
protected:
    VacationZone initialZone() const override { return lyon(false); }
};

TEST_F(SetVacationZoneTest, TheSwitchTurnsASetZoneOnAndOffAndTheWatchWithIt)
{
    EXPECT_EQ(section->mapButtonTitle(), u"Modifier sur la carte…"_s);
    EXPECT_EQ(section->summary(), u"Lyon · 50 km"_s);
    EXPECT_FALSE(section->status());

    // Moves the present away from the start, so the new date must come from the moment the switch
    // was turned.
    clock.advance(1h);
    section->setEnabled(true);
    EXPECT_FALSE(model->sheets().zoneSheet());
    EXPECT_TRUE(model->settingsDraft().draft().vacationZone.enabled);
    EXPECT_EQ(model->settingsDraft().draft().vacationZone.changedAt, clock.now());
    EXPECT_TRUE(watcher.running());
    EXPECT_EQ(section->status(),
              (ZoneStatus::Line{u"Position en cours de lecture…"_s, ZoneStatus::Tone::secondary}));

    source.answer(Permission::granted);
    source.deliver(fixAt(48.8566, 2.3522));
    // Paris is some 390 km from Lyon, far outside the 50 km radius.
    EXPECT_EQ(section->status()->tone, ZoneStatus::Tone::away);

    section->setEnabled(false);
    EXPECT_FALSE(model->settingsDraft().draft().vacationZone.enabled);
    EXPECT_FALSE(watcher.running());
    // The position source itself has to stop, not just the watcher's flag.
    EXPECT_FALSE(source.watching());
    EXPECT_EQ(model->settingsDraft().draft().vacationZone.label, u"Lyon"_s);
}

// The zone keeps its default coordinates, and the distances below are measured from latitude 0,
// longitude 0; the table relies on the two agreeing.
TEST(ZoneStatusTest, SaysWhereTheMachineStandsAgainstTheZone)
{
    const QDateTime now(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC);
    VacationZone zone;
    zone.enabled = true;
    zone.radiusKm = 10;
    zone.label = u"Origine"_s;
    // One degree of latitude is 111.19 km on the sphere the zone measures with.
    const double degreesPerKm = 1 / 111.19492664455873;
    // Places a fix due north of the origin, so kilometres turn into latitude by one
    // multiplication: 12.5 km is about 0.1124 degrees. A positive age puts the fix in the past.
    const auto fixAt = [&](double km, double accuracy = 0, qint64 ageSeconds = 0) {
        return LocationFix{km * degreesPerKm, 0, accuracy, now.addSecs(-ageSeconds)};
    };
    VacationZone off = zone;
    off.enabled = false;
    // Losing its label is enough for an enabled zone to read as not set.
    VacationZone unset = zone;
    unset.label.clear();
    const QString refused = u"Localisation refusée : autorise Zelmar dans les paramètres du bureau › "
                            u"Confidentialité › Services de localisation."_s;
    const QString reading = u"Position en cours de lecture…"_s;
    const QString applies = u"Ton ordinateur est à %1 km : le zelmar s'applique."_s;
    const QString isAway = u"Ton ordinateur est à %1 km : mode vacances."_s;

    struct Case
    {
        const char* name;
        VacationZone zone;
        std::optional<LocationFix> fix;
        bool denied;
        std::optional<ZoneStatus::Line> line;
    };
    using enum ZoneStatus::Tone;
    // The rows show which reason wins: off gives no line at all, then a refusal, then a missing
    // fix or zone, and the distance last. With a radius of 10 km, a fix at 12 km that may be 3,000
    // m off could really lie at 9 km, and the other one is seven hours old, so neither reads as
    // away.
    const Case cases[] = {
        {"off, even when refused", off, fixAt(50), true, std::nullopt},
        {"refused wins over a fix", zone, fixAt(50), true, ZoneStatus::Line{refused, warning}},
        {"no fix yet", zone, std::nullopt, false, ZoneStatus::Line{reading, secondary}},
        {"zone not set", unset, fixAt(50), false, ZoneStatus::Line{reading, secondary}},
        {"12.5 km rounds up", zone, fixAt(12.5), false, ZoneStatus::Line{isAway.arg(13), away}},
        {"12.49 km rounds down", zone, fixAt(12.49), false, ZoneStatus::Line{isAway.arg(12), away}},
        {"inside", zone, fixAt(4), false, ZoneStatus::Line{applies.arg(4), secondary}},
        // The shown distance ignores what the away rule weighs: the accuracy and the age of the fix.
        {"imprecise fix", zone, fixAt(12, 3000), false, ZoneStatus::Line{applies.arg(12), secondary}},
        {"old fix", zone, fixAt(12, 0, 7 * 3600), false, ZoneStatus::Line{applies.arg(12), secondary}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ZoneStatus::line(c.zone, c.fix, c.denied, now), c.line);
    }

    // A zone changed an hour ago still reads as away: the line asks as if no commitment ran.
    zone.changedAt = now.addSecs(-3600);
    EXPECT_EQ(ZoneStatus::line(zone, fixAt(50), false, now)->tone, away);
}

}  // namespace
