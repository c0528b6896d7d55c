/*
 * Checks how the home time zone follows the system's zone. `resolve` takes a state, the system
 * zone and the current moment, and returns a state in which a different zone is first recorded as
 * pending and becomes home after 86400 seconds. `adoptionDate` tells when that wait ends. The
 * helpers move the three zone fields in and out of `AppState`, so that a table row can state them
 * before and after.
 */
#include "core/policy/HomeZone.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include "support/TestTimes.h"

namespace {

const QString parisId = QStringLiteral("Europe/Paris");
const QString lordHoweId = QStringLiteral("Australia/Lord_Howe");
const QString tokyoId = QStringLiteral("Asia/Tokyo");

// The defaulted comparison covers all three fields, so a leftover `pending` or `since` fails a row
// even when `home` is right.
struct Zones
{
    std::optional<QString> home;
    std::optional<QString> pending;
    std::optional<QDateTime> since;

    bool operator==(const Zones&) const = default;
};

AppState withZones(const Zones& zones)
{
    AppState state;
    state.homeTimeZone = zones.home;
    state.pendingTimeZone = zones.pending;
    state.pendingTimeZoneSince = zones.since;
    // A value outside the zone fields, so that the check for unrelated changes has something to
    // lose.
    state.lastUnlockedDay = QStringLiteral("2026-10-24");
    return state;
}

Zones zonesOf(const AppState& state)
{
    return {state.homeTimeZone, state.pendingTimeZone, state.pendingTimeZoneSince};
}

TEST(HomeZoneTest, AdoptsANewSystemZoneOnlyAfterAFullDay)
{
    // The waiting day spans Paris's fall back (2026-10-25), so it is counted in seconds, not wall time.
    const QDateTime seen = isoMoment("2026-10-24T10:00:00+02:00");

    struct Case
    {
        const char* name;
        Zones before;
        QString system;
        QDateTime now;
        Zones after;
    };

    // The wait ends at exactly 86400 seconds, which is 09:00 in Paris on the 25th because that day
    // has an extra hour. A moment earlier than `since` restarts the wait instead of leaving a
    // negative one. With an empty system zone even 90000 seconds change nothing.
    const Case cases[] = {
        {"first launch", {}, parisId, seen, {parisId, {}, {}}},
        {"unknown home is replaced at once",
         {QStringLiteral("Mars/Olympus"), lordHoweId, seen},
         parisId,
         seen,
         {parisId, {}, {}}},
        {"settled", {parisId, {}, {}}, parisId, seen, {parisId, {}, {}}},
        {"a new zone starts the wait", {parisId, {}, {}}, lordHoweId, seen, {parisId, lordHoweId, seen}},
        {"a second short",
         {parisId, lordHoweId, seen},
         lordHoweId,
         seen.addSecs(86399),
         {parisId, lordHoweId, seen}},
        {"a full day later",
         {parisId, lordHoweId, seen},
         lordHoweId,
         seen.addSecs(86400),
         {lordHoweId, {}, {}}},
        {"back home cancels", {parisId, lordHoweId, seen}, parisId, seen.addSecs(3600), {parisId, {}, {}}},
        {"a third zone restarts",
         {parisId, lordHoweId, seen},
         tokyoId,
         seen.addSecs(7200),
         {parisId, tokyoId, seen.addSecs(7200)}},
        {"clock set back restarts",
         {parisId, lordHoweId, seen},
         lordHoweId,
         seen.addSecs(-60),
         {parisId, lordHoweId, seen.addSecs(-60)}},
        {"pending without a moment restarts",
         {parisId, lordHoweId, {}},
         lordHoweId,
         seen,
         {parisId, lordHoweId, seen}},
        // A system zone no calendar can use is never adopted nor awaited.
        {"empty system zone",
         {parisId, lordHoweId, seen},
         QString(),
         seen.addSecs(90000),
         {parisId, lordHoweId, seen}},
        {"unknown system zone", {parisId, {}, {}}, QStringLiteral("Nowhere/Land"), seen, {parisId, {}, {}}},
        {"unknown system zone, no home", {}, QStringLiteral("../../etc/passwd"), seen, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AppState before = withZones(c.before);
        const AppState after = HomeZone::resolve(before, c.system, c.now);
        EXPECT_EQ(zonesOf(after), c.after);
        // Putting the three zone fields back leaves any other difference visible in the
        // comparison.
        AppState rest = after;
        rest.homeTimeZone = before.homeTimeZone;
        rest.pendingTimeZone = before.pendingTimeZone;
        rest.pendingTimeZoneSince = before.pendingTimeZoneSince;
        EXPECT_EQ(rest, before) << "no other field changes";
    }
}

// The date is `since` plus 86400 seconds, and without either the pending zone or its moment there
// is none.
TEST(HomeZoneTest, AdoptionDateNeedsBothPendingFields)
{
    const QDateTime seen = isoMoment("2026-04-05T01:45:00+10:30");
    EXPECT_EQ(HomeZone::adoptionDate(withZones({parisId, lordHoweId, seen})), seen.addSecs(86400));
    EXPECT_EQ(HomeZone::adoptionDate(withZones({parisId, lordHoweId, {}})), std::nullopt);
    EXPECT_EQ(HomeZone::adoptionDate(withZones({parisId, {}, seen})), std::nullopt);
}

}  // namespace
