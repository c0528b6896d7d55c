/*
 * Drives the shell's watchers with a fake clock, fake notifications, a fake idle source and fake
 * system events, then checks what they store, ask of the lock session or leave pending. A test
 * arms a ritual or edits the stored state, moves the clock or calls a check by hand, and reads the
 * outcome. Tests that skip idleWatch().start() call the checks directly, so their counts come from
 * those calls. The second group closes the store, changes its files on disk and opens it again,
 * since damage is found at opening and recorded by openingChecks().
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

#include "app/ShellFixture.h"
#include "app/shell/HomeZoneKeeper.h"
#include "app/shell/IdleWatch.h"
#include "app/shell/Reminders.h"
#include "app/shell/TamperWatch.h"
#include "core/policy/Blocks.h"
#include "core/store/LocalSecret.h"
#include "core/store/Seal.h"
#include "core/store/StoreFiles.h"
#include "support/FileMode.h"

namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

// Reduces pending requests and recorded anomalies to plain lists, so that a wrong order, a
// leftover or a duplicate shows in a single comparison.
class ShellWatch : public ShellFixture
{
protected:
    // The identifiers are copied in the order the fake keeps them, so the result stays valid after
    // a later schedule() or remove().
    std::vector<QString> pendingIdentifiers() const
    {
        std::vector<QString> ids;
        for (const NotificationRequest& request : fakes->notifications().pending()) {
            ids.push_back(request.identifier);
        }
        return ids;
    }

    // Duplicates are kept: an anomaly recorded twice makes the list longer and fails a comparison
    // with a one-element vector.
    std::vector<Anomaly::Kind> anomalyKinds() const
    {
        std::vector<Anomaly::Kind> kinds;
        for (const Anomaly& anomaly : store->state().anomalies) {
            kinds.push_back(anomaly.kind);
        }
        return kinds;
    }
};

// Weekdays run from 1 for Sunday to 7 for Saturday. The identifier keeps the ritual's day while
// the trigger holds the day it fires on; the two differ when going back five minutes crosses
// midnight.
TEST_F(ShellWatch, AnnouncementsComeFiveMinutesBeforeEachRitualDay)
{
    // 0:03 less five minutes is 23:58 the day before, so weekday 1 wraps to 7. 0:05 gives exactly
    // 0:00 and stays on its own day, the boundary between the two.
    const struct
    {
        const char* name;
        int hour;
        int minute;
        std::vector<qint64> weekdays;
        std::vector<std::pair<QString, NotificationTrigger>> expected;
    } cases[] = {
        {"7:30 Monday and Wednesday",
         7,
         30,
         {2, 4},
         {{QStringLiteral("zelmar.annonce.2"), NotificationTrigger::calendar(2, 7, 25, true)},
          {QStringLiteral("zelmar.annonce.4"), NotificationTrigger::calendar(4, 7, 25, true)}}},
        {"0:03 Sunday, announced on Saturday evening",
         0,
         3,
         {1},
         {{QStringLiteral("zelmar.annonce.1"), NotificationTrigger::calendar(7, 23, 58, true)}}},
        {"0:05 Monday",
         0,
         5,
         {2},
         {{QStringLiteral("zelmar.annonce.2"), NotificationTrigger::calendar(2, 0, 0, true)}}},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        armRitual([&](Config& config) {
            config.resetHour = c.hour;
            config.resetMinute = c.minute;
            config.activeWeekdays = c.weekdays;
            // Keeps the evening reminder out, so that the pending list holds announcements alone
            // and can be compared by size and position.
            config.reminderEnabled = false;
        });
        shell().reminders().schedule();
        const auto& pending = fakes->notifications().pending();
        // Must stop the test on a difference, because the loop indexes both lists. It also catches
        // leftovers: the first case schedules two requests and the second one, so schedule() has
        // to take away what it scheduled before.
        ASSERT_EQ(pending.size(), c.expected.size());
        for (std::size_t i = 0; i < pending.size(); ++i) {
            EXPECT_EQ(pending[i].identifier, c.expected[i].first);
            EXPECT_EQ(pending[i].trigger, c.expected[i].second);
            EXPECT_EQ(pending[i].title, QStringLiteral("Dans 5 min : ton zelmar"));
            EXPECT_EQ(pending[i].body, QStringLiteral("2 étapes"));
            EXPECT_FALSE(pending[i].sound);
        }
    }
}

TEST_F(ShellWatch, EveningReminderNamesTomorrowsStart)
{
    armRitual([](Config& config) {
        config.resetHour = 6;
        config.resetMinute = 5;
        config.activeWeekdays = {};
        config.reminderEnabled = true;
        config.reminderHour = 21;
        config.reminderMinute = 0;
    });
    shell().reminders().schedule();
    // Looked up by identifier rather than position, as announcements of the ritual may be pending
    // beside it.
    const NotificationRequest* evening = fakes->notifications().find(QStringLiteral("zelmar.rappel"));
    ASSERT_NE(evening, nullptr);
    EXPECT_EQ(evening->title, QStringLiteral("Demain à 06:05 : ton zelmar"));
    // The trigger holds 21:00 and no weekday. The title pads both numbers of the start, so hour 6
    // and minute 5 read 06:05.
    EXPECT_EQ(evening->trigger, NotificationTrigger::calendar(std::nullopt, 21, 0, true));
}

TEST_F(ShellWatch, NothingIsAnnouncedWithoutAnArmedRitualOrNotifications)
{
    const struct
    {
        const char* name;
        std::function<void(Config&)> change;
        bool available;
    } cases[] = {
        {"ritual off", [](Config& c) { c.enabled = false; }, true},
        {"no code", [](Config& c) { c.emergencyCodeHash.clear(); }, true},
        {"no steps", [](Config& c) { c.steps.clear(); }, true},
        {"notifications refused", [](Config&) {}, false},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A complete ritual comes first and has to produce requests; without that, finding none
        // after the change would prove nothing.
        armRitual();
        // Set in each round, so that a case does not depend on the availability left by the one
        // before.
        fakes->notifications().setAvailable(true);
        shell().reminders().schedule();
        ASSERT_FALSE(fakes->notifications().pending().empty());
        // Something outside ours stays.
        fakes->notifications().schedule({QStringLiteral("zelmar.block.soon"), {}, {}, false, {}});
        armRitual(c.change);
        fakes->notifications().setAvailable(c.available);
        shell().reminders().schedule();
        // The exact list proves two things at once: the reminders' own requests are gone, and a
        // request under a foreign identifier survived schedule().
        EXPECT_EQ(pendingIdentifiers(), std::vector<QString>{QStringLiteral("zelmar.block.soon")});
        // Left in place, this request would satisfy the next case's check that something is
        // pending, even if schedule() had produced nothing.
        fakes->notifications().remove({QStringLiteral("zelmar.block.soon")});
    }
}

TEST_F(ShellWatch, ANightBlockAboutToStartIsAnnouncedOnceWithASound)
{
    // 07:00 in Paris; a block from 07:05 to 08:00, announced ten minutes ahead.
    armRitual([](Config& config) {
        Program block = Blocks::make();
        block.startHour = 7;
        block.startMinute = 5;
        block.endHour = 8;
        block.endMinute = 0;
        config.programs = {block};
        config.blockWarningMinutes = 10;
    });
    // The warning was due from 06:55, which is already past at 07:00, so the first tick, at
    // 07:00:20, finds the block inside its ten minutes.
    shell().idleWatch().start();
    fakes->clock().advance(20s);
    const NotificationRequest* warning = fakes->notifications().find(QStringLiteral("zelmar.block.soon"));
    ASSERT_NE(warning, nullptr);
    // The time in the locale's short form, which may carry the seconds.
    EXPECT_TRUE(warning->title.startsWith(QStringLiteral("Blocage de nuit à 07:05")))
        << warning->title.toStdString();
    EXPECT_EQ(warning->body, QStringLiteral("L'ordinateur se bloque bientôt : termine ce que tu fais."));
    EXPECT_TRUE(warning->sound);

    // Taking the request away makes a repeat visible: if the watch did not remember this start of
    // the block, the tick at 07:00:40 would announce it again.
    fakes->notifications().remove({QStringLiteral("zelmar.block.soon")});
    fakes->clock().advance(20s);
    EXPECT_EQ(fakes->notifications().find(QStringLiteral("zelmar.block.soon")), nullptr);
}

TEST_F(ShellWatch, RemindersFollowTheStoredSettingsAndTheHomeZone)
{
    armRitual([](Config& config) {
        config.activeWeekdays = {2};
        config.reminderEnabled = false;
    });
    // watch() schedules at once, without waiting for a change: one active weekday gives one
    // request.
    shell().reminders().watch();
    ASSERT_EQ(fakes->notifications().pending().size(), 1U);

    // Two quick changes leave the schedule of the second.
    armRitual([](Config& config) { config.activeWeekdays = {3}; });
    armRitual([](Config& config) {
        config.activeWeekdays = {4};
        config.resetHour = 8;
    });
    // The pending list is read only after the event loop has run, since the changes are taken up
    // there. Weekday 4 at 8:00 gives 7:55; a request for weekday 2 or 3 would be left over from an
    // earlier schedule.
    flushEvents();
    ASSERT_EQ(pendingIdentifiers(), std::vector<QString>{QStringLiteral("zelmar.annonce.4")});
    EXPECT_EQ(fakes->notifications().pending().front().trigger,
              NotificationTrigger::calendar(4, 7, 55, true));

    // A move to another zone reaches the triggers only once it has lasted a day.
    shell().homeZone().apply();
    EXPECT_EQ(fakes->notifications().timeZone().id(), QByteArray("Europe/Paris"));
    systemZone = "America/New_York";
    // This call sees New York for the first time and keeps Paris. Only the call made a day later
    // adopts the new zone, for the notifications and the stored state alike.
    shell().homeZone().apply();
    EXPECT_EQ(fakes->notifications().timeZone().id(), QByteArray("Europe/Paris"));
    // One second more than a day, so the test does not rest on how exactly 24 hours would be
    // judged.
    fakes->clock().advance(std::chrono::hours(24) + 1s);
    shell().homeZone().apply();
    EXPECT_EQ(fakes->notifications().timeZone().id(), QByteArray("America/New_York"));
    EXPECT_EQ(store->state().homeTimeZone, QStringLiteral("America/New_York"));
}

// Takes one clock through ordinary ticks, a large jump back and a small one. The stages share the
// stored state and the mark, so their order cannot be changed.
TEST_F(ShellWatch, AClockSetBackIsRecordedOnceAndTheLastSeenMomentMovesEveryFiveMinutes)
{
    TamperWatch& tamper = shell().tamper();
    const QDateTime start = fakes->clock().now();
    // The first check stores the start, the base from which the five minutes below are counted.
    tamper.clockCheck();
    EXPECT_EQ(store->state().lastSeenAt, start);

    // Ticks within five minutes write nothing; the fifth minute writes.
    fakes->clock().advance(280s);
    // 280 s is one 20 s tick short of the 300 s that call for a write. The next tick reaches 300 s
    // exactly, and that is enough.
    tamper.clockCheck();
    EXPECT_EQ(store->state().lastSeenAt, start);
    fakes->clock().advance(20s);
    tamper.clockCheck();
    EXPECT_EQ(store->state().lastSeenAt, start.addSecs(300));

    // Back by more than ten minutes: one anomaly, then nothing at the next tick.
    const QDateTime back = fakes->clock().now().addSecs(-1200);
    fakes->clock().setNow(back);
    tamper.clockCheck();
    EXPECT_EQ(anomalyKinds(), std::vector<Anomaly::Kind>{Anomaly::Kind::clockBack});
    EXPECT_EQ(store->state().lastSeenAt, back);
    fakes->clock().advance(20s);
    tamper.clockCheck();
    EXPECT_EQ(anomalyKinds().size(), 1U);

    // Small set-backs within a ritual day add up against the mark, which never moves back.
    const QDateTime mark = *tamper.clockMark();
    fakes->clock().setNow(mark.addSecs(-120));
    tamper.clockCheck();
    EXPECT_EQ(tamper.clockMark(), mark);
    EXPECT_EQ(anomalyKinds().size(), 1U);
}

TEST_F(ShellWatch, ALastSeenMomentInTheFutureIsReplacedWithoutAnAnomaly)
{
    // An hour ahead is well past the ten minutes that count as a set-back in the test above. Here,
    // though, the moment comes from the stored state and no check has run before, so it is
    // corrected without being held against the user.
    setState([&](AppState& state) { state.lastSeenAt = fakes->clock().now().addSecs(3600); });
    shell().tamper().clockCheck();
    EXPECT_EQ(store->state().lastSeenAt, fakes->clock().now());
    EXPECT_TRUE(store->state().anomalies.empty());
}

TEST_F(ShellWatch, LaunchChecksRecordAMissedLaunchAndSeedTheClockMark)
{
    // A ritual due all day, a login an hour ago, and the application last seen the day before.
    armRitual([](Config& config) {
        config.resetHour = 0;
        config.resetMinute = 0;
    });
    const QDateTime now = fakes->clock().now();
    // Last seen 24 hours ago, booted two hours ago, logged in one hour ago: the session has been
    // open for an hour, with the ritual due since 0:00, and the program was not there.
    const QDateTime lastSeen = now.addDays(-1);
    setState([&](AppState& state) { state.lastSeenAt = lastSeen; });
    fakes->sessionClock().setBootTime(now.addSecs(-7200));
    fakes->sessionClock().setLoginTime(now.addSecs(-3600));

    shell().tamper().launchChecks();
    EXPECT_EQ(anomalyKinds(), std::vector<Anomaly::Kind>{Anomaly::Kind::missedLaunch});
    // The launch checks also bring the stored moment from yesterday up to now, the base for the
    // checks that follow.
    EXPECT_EQ(store->state().lastSeenAt, now);
}

TEST_F(ShellWatch, ALoginUnitMaskedOrOverriddenDuringACommitmentEndsInAMissedMorning)
{
    // Root cannot stop the user from masking the login unit or overriding it with one of their own: the
    // program then misses the session's start. The commitment's schedule is due all day even though the
    // settings' ritual is off and set for later, so its next start records the morning and spends a pass.
    armRitual([](Config& config) {
        config.enabled = false;
        config.resetHour = 23;
        config.resetMinute = 0;
    });
    const QDateTime now = fakes->clock().now();
    Engagement engagement;
    // Two days in and five to go: both now and yesterday's last seen moment lie inside the
    // commitment, so the missed morning falls wholly under it.
    engagement.since = now.addDays(-2);
    engagement.until = now.addDays(5);
    engagement.resetHour = 0;
    engagement.resetMinute = 0;
    // All seven weekdays, so that the result does not depend on the day the fake clock starts on.
    engagement.activeWeekdays = {1, 2, 3, 4, 5, 6, 7};
    commit(engagement);
    setState([&](AppState& state) { state.lastSeenAt = now.addDays(-1); });
    fakes->sessionClock().setBootTime(now.addSecs(-7200));
    fakes->sessionClock().setLoginTime(now.addSecs(-3600));

    shell().tamper().launchChecks();
    // Has to stop the test on an empty list, because front() below needs an element.
    ASSERT_EQ(anomalyKinds(), std::vector<Anomaly::Kind>{Anomaly::Kind::missedLaunch});
    EXPECT_TRUE(store->state().anomalies.front().usedPass);
}

TEST_F(ShellWatch, TheIdleCheckAsksInItsOrder)
{
    // 15 minutes are 900 s, so 900 asks and 899 does not. A missing idle time is read in two ways:
    // not known yet means active, while no source able to tell means away. Zero minutes and the
    // exact time ask whatever the idle time, and a lock already up is not asked for again, even at
    // 5000 s.
    const struct
    {
        const char* name;
        bool locked;
        bool exactTime;
        qint64 idleMinutes;
        std::optional<int> idleSeconds;
        int checks;
        bool canTell = true;
    } cases[] = {
        {"idle long enough", false, false, 15, 900, 1},
        {"not idle long enough", false, false, 15, 899, 0},
        {"an idle time not known yet counts as active", false, false, 15, std::nullopt, 0},
        {"no source can tell: away", false, false, 15, std::nullopt, 1, false},
        {"zero minutes", false, false, 0, 0, 1},
        {"zero minutes asks before an idle time is known", false, false, 0, std::nullopt, 1},
        {"exact time asks whatever the idle time", false, true, 15, 0, 1},
        {"locked: only the icon and the clock", true, true, 0, 5000, 0},
    };

    armRitual();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        armRitual([&](Config& config) {
            config.lockAtExactTime = c.exactTime;
            config.idleLockMinutes = c.idleMinutes;
        });
        lock.locked = c.locked;
        // Reset after arming, so that the count covers this row's idleCheck() alone.
        lock.checks = 0;
        fakes->idle().setIdleSeconds(c.idleSeconds);
        // A missing idle time alone would mean that it is not known yet; this call turns it into
        // having no source at all.
        if (!c.canTell) {
            fakes->idle().setCannotTell();
        }
        const std::optional<QDateTime> seenBefore = store->state().lastSeenAt;
        // 301 s goes past the five minutes between two writes of the last seen moment. With a
        // shorter step the clock check could run without leaving a trace, and the last expectation
        // would fail.
        fakes->clock().advance(301s);
        shell().idleWatch().idleCheck();
        EXPECT_EQ(lock.checks, c.checks);
        // The clock check runs also under a lock.
        EXPECT_NE(store->state().lastSeenAt, seenBefore);
    }
}

// A morning set to lock at its exact time is asked for at that moment, not at the next 20 s tick; a time
// moved while the program runs is followed at once.
TEST_F(ShellWatch, TheExactTimeLockIsAskedForAtItsMinute)
{
    const QDate day(2026, 3, 9);
    // Starts 15 s before the minute. The ticks then fall at 07:00:05, 07:00:25 and so on, so a
    // question at 07:00:00 cannot come from one of them.
    fakes->clock().setNow(QDateTime(day, QTime(6, 59, 45), zone));
    armRitual([](Config& config) {
        config.lockAtExactTime = true;
        config.resetHour = 7;
        config.resetMinute = 0;
        config.activeWeekdays = {1, 2, 3, 4, 5, 6, 7};
        // Ten hours of allowed idleness, with an idle time of 0 below, rule out the idle lock as
        // the cause of a check.
        config.idleLockMinutes = 600;
    });
    // An unlock dated the day before leaves the morning of the 9th still to be done.
    setState([](AppState& state) { state.lastUnlockedDay = QStringLiteral("2026-03-08"); });
    fakes->idle().setIdleSeconds(0);
    shell().idleWatch().start();
    lock.checks = 0;
    fakes->clock().advance(14s);
    EXPECT_EQ(lock.checks, 0);
    fakes->clock().advance(1s);
    EXPECT_EQ(lock.checks, 1) << "asked at 07:00:00";

    // Done at 07:00; at 07:00:10 the time moves to 07:02 on a day already done, then to tomorrow's 07:02.
    setState([](AppState& state) { state.lastUnlockedDay = QStringLiteral("2026-03-09"); });
    fakes->clock().advance(10s);
    armRitual([](Config& config) { config.resetMinute = 2; });
    lock.checks = 0;
    // 07:00:10 plus 110 s is 07:02:00, so this stops at 07:01:59 the next day. The ticks still
    // fall at seconds 05, 25 and 45, which leaves the exact-time timer as the source of the check
    // in the last second.
    fakes->clock().advance(std::chrono::hours(24) + 110s - 1s);
    // Ticks may have asked during the long advance, so the last second is measured as a
    // difference.
    const int before = lock.checks;
    fakes->clock().advance(1s);
    EXPECT_EQ(lock.checks, before + 1) << "asked at 07:02:00 the next day";
}

TEST_F(ShellWatch, ARelockDueAsksBeforeAnythingElse)
{
    armRitual([](Config& config) {
        config.relockAfterMinutes = 30;
        config.idleLockMinutes = 600;
    });
    // 1801 s is one second over the 30 minutes. With an idle time of 0 against a limit of 600
    // minutes, the relock is the one reason left to ask.
    setState([&](AppState& state) { state.unlockedAt = fakes->clock().now().addSecs(-1801); });
    fakes->idle().setIdleSeconds(0);
    shell().idleWatch().idleCheck();
    EXPECT_EQ(lock.checks, 1);
}

TEST_F(ShellWatch, UsageIsSampledOnlyForRealUseAndWrittenEveryTwelfthSample)
{
    // 10 s idle is still use and 60 s is not, while an unknown idle time counts as use. An
    // application without an id is left out even when it has a name, and so are the screen saver
    // and the login window.
    const struct
    {
        const char* name;
        bool track;
        bool locked;
        std::optional<int> idle;
        std::optional<ForegroundApp> app;
        bool counted;
    } cases[] = {
        {"in use", true, false, 10, ForegroundApp{QStringLiteral("firefox"), {}}, true},
        {"idle time unknown", true, false, std::nullopt, ForegroundApp{QStringLiteral("firefox"), {}}, true},
        {"idle a minute", true, false, 60, ForegroundApp{QStringLiteral("firefox"), {}}, false},
        {"not tracked", false, false, 0, ForegroundApp{QStringLiteral("firefox"), {}}, false},
        {"locked", true, true, 0, ForegroundApp{QStringLiteral("firefox"), {}}, false},
        {"nothing in front", true, false, 0, std::nullopt, false},
        {"no id", true, false, 0, ForegroundApp{{}, QStringLiteral("X")}, false},
        {"screen saver", true, false, 0, ForegroundApp{QStringLiteral("xscreensaver"), {}}, false},
        {"login window", true, false, 0, ForegroundApp{QStringLiteral("com.apple.loginwindow"), {}}, false},
    };

    IdleWatch& watch = shell().idleWatch();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Config config = store->config();
        config.trackScreenTime = c.track;
        ASSERT_TRUE(store->update(config));
        lock.locked = c.locked;
        fakes->idle().setIdleSeconds(c.idle);
        foreground.app = c.app;
        // The counter runs on from row to row, so each row is judged by the difference.
        const int before = watch.usageTicks();
        watch.sampleUsage();
        EXPECT_EQ(watch.usageTicks(), before + (c.counted ? 1 : 0));
    }

    lock.locked = false;
    fakes->idle().setIdleSeconds(0);
    foreground.app = ForegroundApp{QStringLiteral("firefox"), QStringLiteral("Firefox")};
    const QString usageFile = file(Store::usageFile);
    // Two rows above were counted, so with twelve samples per save this goes on from 2 and stops
    // at 11. It ends only because each sample counts, which is why the lock, the idle time and the
    // application are set just before.
    while (watch.usageTicks() % IdleWatch::samplesPerSave != IdleWatch::samplesPerSave - 1) {
        watch.sampleUsage();
    }
    // The eleven samples so far live in memory only; the twelfth writes the file.
    EXPECT_FALSE(QFile::exists(usageFile));
    watch.sampleUsage();
    EXPECT_TRUE(QFile::exists(usageFile));
}

TEST_F(ShellWatch, SystemEventsReachTheLockSessionAndSleepSavesFirst)
{
    shell().idleWatch().start();
    FakeSystemEvents& events = fakes->events();
    events.simulateResume();
    events.simulateUnlock();
    // One check for the resume and one for the unlock of the session.
    EXPECT_EQ(lock.checks, 2);

    // A change of screens matters only to a lock that is up.
    emit events.screensChanged();
    EXPECT_EQ(lock.checks, 2);
    lock.locked = true;
    emit events.screensChanged();
    EXPECT_EQ(lock.checks, 3);

    // Sleep saves the lock session and pauses the focus once each. The usage file is written
    // although no sample has been taken yet, and readiness is reported a single time.
    events.simulateSleep();
    EXPECT_EQ(lock.persisted, 1);
    EXPECT_EQ(focusPaused, 1);
    EXPECT_TRUE(QFile::exists(file(Store::usageFile)));
    EXPECT_EQ(events.readyToSleepCount(), 1);

    // The timers run on the clock: 20 s ticks check the clock, 5 s ticks sample use.
    lock.locked = false;
    fakes->idle().setIdleSeconds(0);
    fakes->clock().advance(60s);
    // 60 s hold twelve samples of 5 s; exactly 12 also shows that nothing was sampled earlier.
    EXPECT_EQ(shell().idleWatch().usageTicks(), 12);
    // Of the ticks at 20, 40 and 60 s the first writes and the others fall within five minutes of
    // it, so the stored moment is 40 s behind.
    EXPECT_EQ(store->state().lastSeenAt, fakes->clock().now().addSecs(-40));
}

TEST_F(ShellWatch, RelockNowForgetsTodaysUnlockAndHidesTheWindow)
{
    // With no ritual armed there is nothing to lock, and the lock session must be left alone.
    shell().idleWatch().relockNow();
    EXPECT_TRUE(lock.locks.empty());

    armRitual();
    setState([](AppState& state) { state.lastUnlockedDay = QStringLiteral("2026-03-02"); });
    shell().idleWatch().relockNow();
    // A single lock recorded as false, a real one; the start with --essai further down records
    // true.
    EXPECT_EQ(lock.locks, std::vector<bool>{false});
    EXPECT_EQ(hidden, 1);
    // With the day left in place, today's ritual would still count as done.
    EXPECT_TRUE(store->state().lastUnlockedDay.isEmpty());
}

}  // namespace

namespace {

// Groups the tests that close the store, touch its files and open it again. They go through store
// and shell() afresh after openAll() instead of holding references across closeAll().
class ShellFiles : public ShellFixture
{};

TEST_F(ShellFiles, StoreFilesFailingTheirSealsGiveOneFileAnomalyPerLaunch)
{
    armRitual();
    setState([&](AppState& state) { state.lastSeenAt = fakes->clock().now(); });
    // Closed before the key goes, so that the next opening is the one to find seals it cannot
    // verify.
    closeAll();
    // A lost seal key fails the seals of both records.
    Seal::forget(LocalSecret(paths.secretsDirectory(), keychain), defaultDirectory());
    openAll();
    // Opening only reports the damage, here for two records; openingChecks() turns both reports
    // into a single anomaly.
    ASSERT_EQ(store->tampered().size(), 2);

    shell().tamper().openingChecks();
    ASSERT_EQ(store->state().anomalies.size(), 1U);
    EXPECT_EQ(store->state().anomalies.front().kind, Anomaly::Kind::fileEdited);
    EXPECT_EQ(store->state().anomalies.front().minutes, 0);

    // Once recorded, the store forgets its report: the next launch has nothing more to record.
    EXPECT_FALSE(QFileInfo::exists(file(Store::openingReportFile)));
    closeAll();
    openAll();
    EXPECT_TRUE(store->tampered().isEmpty());
}

TEST_F(ShellFiles, RecordsTakenFromTheUnsealedSavesRecordAreShownWithoutSpendingAPassEvenInATest)
{
    armRitual();
    setState([&](AppState& state) { state.lastSeenAt = fakes->clock().now(); });
    closeAll();
    // Both copies of the progress edited by hand, and the edit vouched for by the record that anyone may
    // write, although the seals were never off.
    const QString state = file(Store::stateFile);
    QByteArray edited = FileMode::readFile(state);
    edited.replace("\"lastUnlockedDay\": \"\"", "\"lastUnlockedDay\": \"2026-03-02\"");
    // replace() leaves the bytes as they were if the text is not found, for instance when the file
    // spaces its JSON differently. This stops the test from going on with an unedited file.
    ASSERT_NE(edited, FileMode::readFile(state));
    ASSERT_TRUE(FileMode::writeFile(state, edited));
    ASSERT_TRUE(FileMode::writeFile(StoreFiles::backupPath(state), edited));
    // The digest covers the exact bytes written above, so the file and its backup must hold the
    // same content for the record to vouch for both.
    ASSERT_TRUE(FileMode::writeFile(file(Store::unsealedSavesFile),
                                    "{\"state.json\": [\"" + StoreFiles::digest(edited) + "\"]}"));
    openAll();
    // A vouched edit is not reported as tampering but kept apart as an adopted save, which is what
    // openingChecks() then notes.
    EXPECT_TRUE(store->tampered().isEmpty());
    EXPECT_TRUE(store->adoptedUnsealedSaves());

    // A test of the lock skips the launch checks, but the opening checks run: the store seals the records
    // again only once they are noted.
    shell().start(LaunchOptions::fromArguments({QStringLiteral("zelmar"), QStringLiteral("--essai")}));
    EXPECT_EQ(lock.locks, std::vector<bool>{true});
    ASSERT_EQ(store->state().anomalies.size(), 1U);
    EXPECT_EQ(store->state().anomalies.front().kind, Anomaly::Kind::fileEdited);
    // The edit is shown at no cost: neither the anomaly's flag nor the list of emergency uses
    // records a pass.
    EXPECT_FALSE(store->state().anomalies.front().usedPass);
    EXPECT_TRUE(store->state().emergencyUses.empty());
}

TEST_F(ShellFiles, AFileSetAsideOrStepsThatNoLongerDecodeAreShownOnceWithoutSpendingAPass)
{
    // Fetched before anything is planted, so that the altered settings can be written with a valid
    // seal. The unknown step is then the only thing wrong with them.
    const std::optional<SealKey> key =
        Seal::key(LocalSecret(paths.secretsDirectory(), keychain), defaultDirectory(), false);
    ASSERT_TRUE(key);

    const struct
    {
        const char* name;
        std::function<void()> plant;
    } cases[] = {
        {"a folder at the opening report",
         [&] {
             ASSERT_TRUE(QDir().mkpath(file(Store::openingReportFile)));
         }},
        {"a program step of a kind this version does not know",
         [&] {
             QJsonObject program =
                 Program::make(u"Soir"_s, 21, 0, 22, 0, {Step::make(StepKind::timer)}, u"moon"_s, u"indigo"_s)
                     .toJson();
             // The real step stays at index 0 and one of an unknown kind follows, so decoding has
             // to keep one and set the other aside.
             program.insert(
                 u"steps"_s,
                 QJsonArray{program.value(u"steps"_s).toArray().at(0), QJsonObject{{u"kind"_s, u"dance"_s}}});
             QJsonObject config = StoreFiles::parse(FileMode::readFile(file(Store::configFile)))->toObject();
             config.insert(u"programs"_s, QJsonArray{program});
             ASSERT_TRUE(StoreFiles::writeBytes(*StoreFiles::encode(config), file(Store::configFile), key));
         }},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        closeAll();
        c.plant();
        // Counted from a base, because the cases share one store: the second begins with the first
        // one's anomaly already recorded.
        std::size_t anomalies = 0;
        // The first start records the problem; the second and third must add nothing.
        for (int start = 0; start < 3; ++start) {
            openAll();
            // Read after opening but before openingChecks(), so that the anomaly of the first
            // start falls into the difference.
            if (start == 0) {
                anomalies = store->state().anomalies.size();
            }
            shell().tamper().openingChecks();
            // The last start stays open for the assertions below; the next case closes it before
            // planting.
            if (start < 2) {
                closeAll();
            }
        }
        ASSERT_EQ(store->state().anomalies.size(), anomalies + 1);
        EXPECT_EQ(store->state().anomalies.back().kind, Anomaly::Kind::fileEdited);
        EXPECT_FALSE(store->state().anomalies.back().usedPass);
        EXPECT_TRUE(store->state().emergencyUses.empty());
        EXPECT_TRUE(store->tampered().isEmpty());
    }
    ASSERT_EQ(store->config().programs.size(), 1U);
    // The known step remains in the program, and the unknown one is kept beside it instead of
    // being lost.
    EXPECT_EQ(store->config().programs[0].steps.size(), 1U);
    EXPECT_EQ(store->config().programs[0].setAsideSteps.steps.size(), 1);
}

}  // namespace
