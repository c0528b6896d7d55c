/*
 * Pins the status text that StatusLine::text builds from settings, state, commitment, location fix
 * and lock flag at one fixed moment. A new World per case starts from inputs that give the due
 * line; the case then changes what it needs and the whole string is compared. A second test pins
 * the duration format and the limits of the panel height.
 */
#include "app/viewmodels/window/StatusLine.h"

#include <functional>

#include <QLocale>

#include <gtest/gtest.h>

#include "core/policy/DayClock.h"
#include "core/time/Calendar.h"
#include "support/TestTimes.h"

namespace {

// A Saturday morning, after the 06:30 start.
const QDateTime kStatusNow(QDate(2026, 3, 7), QTime(8, 0), parisZone());

// Expected times go through the default locale's short format, so those cases hold on a machine
// with another clock style. The 06:30 in other lines is literal text.
QString shortTime(const QDateTime& moment)
{
    return QLocale().toString(moment.toTimeZone(parisZone()).time(), QLocale::ShortFormat);
}

struct World
{
    Config config;
    AppState state;
    std::optional<Engagement> engagement;
    std::optional<LocationFix> fix;
    bool locked = false;

    World()
    {
        // An empty hash would win over the other conditions, as the first case shows, so the
        // default world needs some value here.
        config.emergencyCodeHash = QStringLiteral("pbkdf2-sha256$1$00");
        config.resetHour = 6;
        config.resetMinute = 30;
    }

    QString line() const
    {
        return StatusLine::text(StatusLine::Inputs{config, state, engagement, fix, locked, kStatusNow},
                                Calendar(parisZone()));
    }

    // The day key is computed with 6 and 30, the same reset time as in the constructor; change
    // both together. With 10, the unlock falls at 07:50.
    void unlockedToday(int minutesAgo)
    {
        state.lastUnlockedDay = DayClock::dayKey(kStatusNow, 6, 30, Calendar(parisZone()));
        state.unlockedAt = kStatusNow.addSecs(-60 * minutesAgo);
    }

    void engaged()
    {
        Engagement running;
        running.since = kStatusNow.addDays(-1);
        running.until = kStatusNow.addDays(6);
        engagement = running;
    }

    // The fix lies more than five degrees of latitude south of the zone's centre, over 600 km, so
    // far outside the 50 km radius. It is one minute old.
    void awayFromZone()
    {
        config.vacationZone.enabled = true;
        config.vacationZone.latitude = 48.85;
        config.vacationZone.longitude = 2.35;
        config.vacationZone.radiusKm = 50;
        config.vacationZone.label = QStringLiteral("Paris");
        fix = LocationFix{43.3, 5.4, 20, kStatusNow.addSecs(-60)};
    }
};

TEST(StatusLine, TheFirstCaseThatHoldsGivesTheLine)
{
    // Cases that arrange several conditions pin which one wins; the others show a condition alone.
    const struct
    {
        const char* name;
        std::function<void(World&)> arrange;
        QString expected;
    } cases[] = {
        {"no emergency code, even locked and engaged",
         [](World& w) {
             w.config.emergencyCodeHash.clear();
             w.locked = true;
             w.engaged();
         },
         QStringLiteral("Choisis un code de secours pour activer")},
        {"switched off", [](World& w) { w.config.enabled = false; }, QStringLiteral("Zelmar en pause")},
        {"switched off during a commitment goes on as on",
         [](World& w) {
             // A running commitment overrides the off switch, so the lock decides the line instead
             // of the pause text.
             w.config.enabled = false;
             w.engaged();
             w.locked = true;
         },
         QStringLiteral("Zelmar en cours")},
        {"locked", [](World& w) { w.locked = true; }, QStringLiteral("Zelmar en cours")},
        {"a night pause running",
         [](World& w) { w.state.blockPauseUntil = kStatusNow.addSecs(40 * 60); },
         QStringLiteral("Pause de nuit jusqu'à ") + shortTime(kStatusNow.addSecs(40 * 60))},
        {"a night pause ended a minute ago",
         [](World& w) {
             // A pause end in the past no longer counts, so the line comes from the unlock made
             // ten minutes ago.
             w.state.blockPauseUntil = kStatusNow.addSecs(-60);
             w.unlockedToday(10);
         },
         QStringLiteral("Zelmar fait · revient après 06:30")},
        {"away from the vacation zone",
         [](World& w) { w.awayFromZone(); },
         QStringLiteral("Mode vacances : hors de la zone Paris")},
        {"due", [](World&) {}, QStringLiteral("Zelmar à faire (au prochain réveil)")},
        {"due at the exact time",
         [](World& w) { w.config.lockAtExactTime = true; },
         QStringLiteral("L'ordinateur se verrouille à 06:30.")},
        {"unlocked with a relock to come",
         [](World& w) {
             // Unlocked at 07:50 plus 60 minutes gives a relock at 08:50, which is 50 minutes
             // after the fixed moment.
             w.unlockedToday(10);
             w.config.relockAfterMinutes = 60;
         },
         QStringLiteral("Déverrouillé · se reverrouille à ") + shortTime(kStatusNow.addSecs(50 * 60))},
        {"unlocked, no relock",
         [](World& w) {
             w.unlockedToday(10);
             w.config.relockAfterMinutes = 0;
         },
         QStringLiteral("Zelmar fait · revient après 06:30")},
        {"a relock moment passed on an inactive day falls through",
         [](World& w) {
             // Unlocked at 06:00, so the relock moment was 07:00 and has passed. The fixed day is
             // a Saturday, not weekday 2, so it does not bring the due line back.
             w.unlockedToday(120);
             w.config.relockAfterMinutes = 60;
             w.config.activeWeekdays = {2};
         },
         QStringLiteral("Zelmar fait · revient après 06:30")},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        c.arrange(world);
        EXPECT_EQ(world.line(), c.expected);
    }
}

TEST(StatusLine, DurationsAndThePanelHeight)
{
    // Seconds are cut down to whole minutes, so 3599 stays at 59 min, and minutes after an hour
    // take two digits: 3660 gives 1 h 01.
    const struct
    {
        double seconds;
        const char* text;
    } durations[] = {
        {0, "0 min"},
        {720, "12 min"},
        {3599, "59 min"},
        {3600, "1 h 00"},
        {3660, "1 h 01"},
        {5400, "1 h 30"},
    };

    for (const auto& d : durations) {
        EXPECT_EQ(StatusLine::duration(d.seconds), QString::fromUtf8(d.text)) << d.seconds;
    }

    // The values fit the available height less 100, held between 300 and 660: 600 gives 500, 350
    // would give 250 and is raised to 300. An unknown height gives the upper limit.
    EXPECT_EQ(StatusLine::panelHeight(1000), 660);
    EXPECT_EQ(StatusLine::panelHeight(600), 500);
    EXPECT_EQ(StatusLine::panelHeight(350), 300);
    EXPECT_EQ(StatusLine::panelHeight(std::nullopt), 660);
}

}  // namespace
