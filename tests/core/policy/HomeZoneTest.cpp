#include "core/policy/HomeZone.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

const QString paris = QStringLiteral("Europe/Paris");
const QString lordHowe = QStringLiteral("Australia/Lord_Howe");
const QString tokyo = QStringLiteral("Asia/Tokyo");

QDateTime at(const char* iso)
{
    const QDateTime parsed = QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate);
    EXPECT_TRUE(parsed.isValid()) << iso;
    return parsed;
}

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
    const QDateTime seen = at("2026-10-24T10:00:00+02:00");

    struct Case
    {
        const char* name;
        Zones before;
        QString system;
        QDateTime now;
        Zones after;
    };

    const Case cases[] = {
        {"first launch", {}, paris, seen, {paris, {}, {}}},
        {"unknown home is replaced at once",
         {QStringLiteral("Mars/Olympus"), lordHowe, seen},
         paris,
         seen,
         {paris, {}, {}}},
        {"settled", {paris, {}, {}}, paris, seen, {paris, {}, {}}},
        {"a new zone starts the wait", {paris, {}, {}}, lordHowe, seen, {paris, lordHowe, seen}},
        {"a second short", {paris, lordHowe, seen}, lordHowe, seen.addSecs(86399), {paris, lordHowe, seen}},
        {"a full day later", {paris, lordHowe, seen}, lordHowe, seen.addSecs(86400), {lordHowe, {}, {}}},
        {"back home cancels", {paris, lordHowe, seen}, paris, seen.addSecs(3600), {paris, {}, {}}},
        {"a third zone restarts",
         {paris, lordHowe, seen},
         tokyo,
         seen.addSecs(7200),
         {paris, tokyo, seen.addSecs(7200)}},
        {"clock set back restarts",
         {paris, lordHowe, seen},
         lordHowe,
         seen.addSecs(-60),
         {paris, lordHowe, seen.addSecs(-60)}},
        {"pending without a moment restarts", {paris, lordHowe, {}}, lordHowe, seen, {paris, lordHowe, seen}},
        // A system zone no calendar can use is never adopted nor awaited.
        {"empty system zone",
         {paris, lordHowe, seen},
         QString(),
         seen.addSecs(90000),
         {paris, lordHowe, seen}},
        {"unknown system zone", {paris, {}, {}}, QStringLiteral("Nowhere/Land"), seen, {paris, {}, {}}},
        {"unknown system zone, no home", {}, QStringLiteral("../../etc/passwd"), seen, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AppState before = withZones(c.before);
        const AppState after = HomeZone::resolve(before, c.system, c.now);
        EXPECT_EQ(zonesOf(after), c.after);
        AppState rest = after;
        rest.homeTimeZone = before.homeTimeZone;
        rest.pendingTimeZone = before.pendingTimeZone;
        rest.pendingTimeZoneSince = before.pendingTimeZoneSince;
        EXPECT_EQ(rest, before) << "no other field changes";
    }
}

TEST(HomeZoneTest, AdoptionDateNeedsBothPendingFields)
{
    const QDateTime seen = at("2026-04-05T01:45:00+10:30");
    EXPECT_EQ(HomeZone::adoptionDate(withZones({paris, lordHowe, seen})), seen.addSecs(86400));
    EXPECT_EQ(HomeZone::adoptionDate(withZones({paris, lordHowe, {}})), std::nullopt);
    EXPECT_EQ(HomeZone::adoptionDate(withZones({paris, {}, seen})), std::nullopt);
}

}  // namespace
