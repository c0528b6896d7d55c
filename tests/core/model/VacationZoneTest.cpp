/*
 * Tests the zone outside which the user counts as away. Fixes are placed at known distances from a
 * zone around Paris and judged by isAway, which takes the current time as an argument, so the
 * results do not depend on the system clock. A fix must be recent and outside by more than its own
 * uncertainty, and during a commitment the zone itself must have been left unchanged long enough.
 * The last tests cover the JSON form, where the change date is the only optional key.
 */
#include "core/model/VacationZone.h"

#include <QJsonDocument>
#include <QTimeZone>

#include <gtest/gtest.h>

#include "support/JsonFuzz.h"

namespace {

// Pi divided by 180.
constexpr double radiansPerDegree = 0.017453292519943295;

// The "now" of every isAway call here; the ages of fixes and of zone changes are counted from it.
const QDateTime kZoneNow(QDate(2025, 7, 1), QTime(6, 0), Qt::UTC);

// A valid, enabled zone with the smallest radius allowed and no change date. Tests copy it and
// alter one aspect.
VacationZone homeZone()
{
    VacationZone zone;
    zone.enabled = true;
    zone.latitude = 48.8566;
    zone.longitude = 2.3522;
    zone.radiusKm = 10;
    zone.label = QStringLiteral("Paris");
    return zone;
}

// A fix due north of the zone's centre: along a meridian the distance is exactly the angle times the radius.
LocationFix
fixNorthOf(const VacationZone& zone, double km, double accuracyMetres, const QDateTime& date = kZoneNow)
{
    // For 10 km: 10 / 6371 = 0.00157 radians, or about 0.0899 degrees added to the latitude. The
    // 6371 has to match the Earth radius used by distanceKm, or the cases close to the edge would
    // shift.
    return LocationFix{zone.latitude + km / 6371 / radiansPerDegree, zone.longitude, accuracyMetres, date};
}

TEST(VacationZone, NewZoneIsOffUnsetAndHundredKilometresWide)
{
    const VacationZone zone;
    EXPECT_FALSE(zone.enabled);
    EXPECT_EQ(zone.radiusKm, 100);
    EXPECT_FALSE(zone.changedAt);
    EXPECT_FALSE(zone.isSet());

    // A label alone, or one non-zero coordinate alone, makes the zone set. A labelled zone at 0, 0
    // is thus a real place and not an empty one.
    VacationZone labelled;
    labelled.label = QStringLiteral("Null Island");
    EXPECT_TRUE(labelled.isSet());
    VacationZone moved;
    moved.longitude = -0.0001;
    EXPECT_TRUE(moved.isSet());

    // Both ends of the range belong to it. The age limit below is six hours in seconds.
    EXPECT_TRUE(VacationZone::radiusRange.contains(10));
    EXPECT_TRUE(VacationZone::radiusRange.contains(500));
    EXPECT_FALSE(VacationZone::radiusRange.contains(9.99));
    EXPECT_FALSE(VacationZone::radiusRange.contains(500.01));
    EXPECT_EQ(VacationZone::maxFixAge.count(), 21600);
}

TEST(VacationZone, DistanceIsGreatCircle)
{
    const VacationZone zone = homeZone();
    EXPECT_EQ(zone.distanceKm(LocationFix{zone.latitude, zone.longitude, 0, kZoneNow}), 0);
    // One degree of a circle of radius 6371 km is 6371 × 0.0174533 = 111.19 km.
    EXPECT_NEAR(zone.distanceKm(LocationFix{zone.latitude + 1, zone.longitude, 0, kZoneNow}), 111.19, 0.01);
    // Paris to New York.
    EXPECT_NEAR(zone.distanceKm(LocationFix{40.7128, -74.0060, 0, kZoneNow}), 5837, 2);

    VacationZone origin;
    // The opposite point lies half a circumference away, about 20015 km. Near it, rounding can
    // push the argument of an inverse sine or cosine just past 1 and give NaN, which would fail
    // both comparisons.
    const double antipode = origin.distanceKm(LocationFix{0, 180, 0, kZoneNow});
    EXPECT_NEAR(antipode, 12742 * 3.141592653589793 / 2, 0.001);
    EXPECT_NEAR(origin.distanceKm(LocationFix{-1e-9, 180 - 1e-9, 0, kZoneNow}), antipode, 0.001);
}

TEST(VacationZone, AwayNeedsAFreshFixClearlyOutside)
{
    const VacationZone zone = homeZone();
    VacationZone disabled = zone;
    disabled.enabled = false;
    // The label and both coordinates have to go, since any one of them keeps the zone set.
    VacationZone unset = zone;
    unset.label.clear();
    unset.latitude = 0;
    unset.longitude = 0;
    const LocationFix outside = fixNorthOf(zone, 10.4, 300);
    VacationZone exact = zone;
    // Derived from the computed distance and not written as 10.1, so that distance minus
    // uncertainty equals the radius exactly. That equality must count as inside.
    exact.radiusKm = zone.distanceKm(outside) - outside.accuracy / 1000;

    struct Case
    {
        const char* name;
        VacationZone zone;
        std::optional<LocationFix> fix;
        bool away;
    };

    // The uncertainty is subtracted first: 10.4 - 0.3 = 10.1 km is beyond the 10 km radius, 10.4 -
    // 0.5 = 9.9 km is not. A fix may be up to 21600 seconds old or 60 seconds ahead, both limits
    // included. For the unset zone the fix at 1, 1 is some 157 km from 0, 0, so only the missing
    // zone explains the refusal.
    const Case cases[] = {
        {"10.4 km, 300 m uncertain", zone, outside, true},
        {"10.4 km, 500 m uncertain", zone, fixNorthOf(zone, 10.4, 500), false},
        {"margin equal to the radius", exact, outside, false},
        {"inside", zone, fixNorthOf(zone, 3, 10), false},
        {"no fix", zone, std::nullopt, false},
        {"zone switched off", disabled, outside, false},
        {"zone not set", unset, LocationFix{1, 1, 10, kZoneNow}, false},
        {"exactly six hours old", zone, fixNorthOf(zone, 50, 10, kZoneNow.addSecs(-21600)), true},
        {"six hours and a second", zone, fixNorthOf(zone, 50, 10, kZoneNow.addSecs(-21601)), false},
        {"a minute ahead", zone, fixNorthOf(zone, 50, 10, kZoneNow.addSecs(60)), true},
        {"61 seconds ahead", zone, fixNorthOf(zone, 50, 10, kZoneNow.addSecs(61)), false},
        {"undated fix", zone, LocationFix{50, 2.35, 10, QDateTime()}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.zone.isAway(c.fix, kZoneNow, false), c.away);
    }
}

TEST(VacationZone, DuringACommitmentOnlyAZoneUnchangedFor48HoursCounts)
{
    const VacationZone zone = homeZone();
    // Fresh, precise and 200 km off, so the change date alone decides the rows below.
    const LocationFix far = fixNorthOf(zone, 200, 20);

    struct Case
    {
        const char* name;
        std::optional<QDateTime> changedAt;
        bool awayEngaged;
    };

    // Exactly 48 hours is enough. A zone without a change date is treated like one changed too
    // recently, and so is one dated in the future.
    const Case cases[] = {
        {"never changed", std::nullopt, false},
        {"changed 47 hours ago", kZoneNow.addSecs(-47 * 3600), false},
        {"changed 48 hours ago", kZoneNow.addSecs(-48 * 3600), true},
        {"changed a week ago", kZoneNow.addDays(-7), true},
        {"changed in the future", kZoneNow.addSecs(3600), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VacationZone changed = zone;
        changed.changedAt = c.changedAt;
        EXPECT_EQ(changed.isAway(far, kZoneNow, true), c.awayEngaged);
        // Outside a commitment the change date has no influence, whatever its value.
        EXPECT_TRUE(changed.isAway(far, kZoneNow, false));
    }
}

// The two literals join into one JSON object holding all six keys. The fuzz test starts from it as
// well.
const QByteArray validZone = R"({"enabled": true, "latitude": 45.76, "longitude": 4.84, "radiusKm": 25,)"
                             R"( "label": "Lyon", "changedAt": "2025-06-01T10:00:00Z"})";

TEST(VacationZone, JsonNeedsFiveKeysAndMayLackItsChangeDate)
{
    const QJsonObject object = QJsonDocument::fromJson(validZone).object();
    const std::optional<VacationZone> zone = VacationZone::fromJson(object);
    ASSERT_TRUE(zone);
    EXPECT_TRUE(zone->enabled);
    EXPECT_EQ(zone->radiusKm, 25);
    EXPECT_EQ(zone->label, QStringLiteral("Lyon"));
    EXPECT_EQ(zone->changedAt, QDateTime(QDate(2025, 6, 1), QTime(10, 0), Qt::UTC));
    // Holds only while the default date form writes the same text as the literal, with whole
    // seconds and a final Z.
    EXPECT_EQ(zone->toJson(), object);

    // One key is removed at a time from a complete object, so each is shown to be required by
    // itself.
    for (const char* key : {"enabled", "latitude", "longitude", "radiusKm", "label"}) {
        SCOPED_TRACE(key);
        QJsonObject missing = object;
        missing.remove(QLatin1String(key));
        EXPECT_FALSE(VacationZone::fromJson(missing));
    }
    QJsonObject undated = object;
    undated.remove(QStringLiteral("changedAt"));
    const std::optional<VacationZone> noDate = VacationZone::fromJson(undated);
    ASSERT_TRUE(noDate);
    EXPECT_FALSE(noDate->changedAt);
    EXPECT_FALSE(noDate->toJson().contains(QStringLiteral("changedAt")));
    // An explicit null is read like an absent date.
    undated.insert(QStringLiteral("changedAt"), QJsonValue::Null);
    EXPECT_TRUE(VacationZone::fromJson(undated));

    // A date that is present but unreadable refuses the whole zone; it is not dropped as if it
    // were missing. Likewise, a radius given as text is not converted to a number.
    QJsonObject badDate = object;
    badDate.insert(QStringLiteral("changedAt"), QStringLiteral("hier"));
    EXPECT_FALSE(VacationZone::fromJson(badDate));
    QJsonObject badRadius = object;
    badRadius.insert(QStringLiteral("radiusKm"), QStringLiteral("25"));
    EXPECT_FALSE(VacationZone::fromJson(badRadius));
    EXPECT_FALSE(VacationZone::fromJson(QJsonObject()));
}

TEST(VacationZone, JsonRoundTripsTheNewZoneAndTheExportDateForm)
{
    const VacationZone fresh;
    // The sixth key, changedAt, is left out while no date is set.
    EXPECT_EQ(fresh.toJson().size(), 5);
    EXPECT_EQ(VacationZone::fromJson(fresh.toJson()), fresh);

    const std::optional<VacationZone> zone =
        VacationZone::fromJson(QJsonDocument::fromJson(validZone).object());
    ASSERT_TRUE(zone);
    // In this form the date is a plain number, so the reader has to be told the same form as the
    // writer.
    const QJsonObject exported = zone->toJson(Json::DateForm::secondsSince2001);
    EXPECT_TRUE(exported.value(QStringLiteral("changedAt")).isDouble());
    EXPECT_EQ(VacationZone::fromJson(exported, Json::DateForm::secondsSince2001), zone);
}

TEST(VacationZone, DamagedJsonNeverCrashes)
{
    JsonFuzz::forEachVariant(validZone, [](const QJsonValue& value) { (void)VacationZone::fromJson(value); });
}

}  // namespace
