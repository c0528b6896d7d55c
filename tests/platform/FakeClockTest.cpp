/*
 * Checks a clock that moves only when told to, and the timers and single shots it drives.
 * `advance` steps through the due moments in order and fires each timer with the clock set to that
 * moment, so slots see the time they were due and may start, stop or destroy timers. Wall time and
 * time since boot are kept apart: both go forward with `advance`, but setting the wall clock
 * leaves boot time and timers alone.
 */
#include "platform/fake/FakeClock.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using namespace Qt::Literals::StringLiterals;

/// Records the names of the timers as they fire, with the clock's time at each firing.
struct Log
{
    FakeClock& clock;
    QStringList entries;

    // The timer is also the context object, so the connection ends with it. The lambda holds
    // `this`, so the log must stay in place while its timers can fire. Entries carry milliseconds
    // since boot, as in `half@500`.
    void connect(Timer& timer, const QString& name)
    {
        QObject::connect(&timer, &Timer::fired, &timer, [this, name] {
            entries.append(name + QLatin1Char('@') + QString::number(clock.sinceBoot().count()));
        });
    }
};

TEST(FakeClock, FiresTimersInDueOrderWithTheClockAtTheirMoment)
{
    FakeClock clock;
    const QDateTime start = clock.now();
    Log log{clock, {}};
    auto twenty = clock.makeTimer();
    auto five = clock.makeTimer();
    auto half = clock.makeTimer();
    auto sameAsFive = clock.makeTimer();
    log.connect(*twenty, QStringLiteral("twenty"));
    log.connect(*five, QStringLiteral("five"));
    log.connect(*half, QStringLiteral("half"));
    log.connect(*sameAsFive, QStringLiteral("sameAsFive"));
    twenty->start(20s, Timer::Mode::repeating);
    five->start(5s, Timer::Mode::repeating);
    half->start(500ms, Timer::Mode::once);
    sameAsFive->start(5s, Timer::Mode::once);

    clock.advance(20s);

    // Equal moments fire in the order the timers were started; a one-shot timer fires once.
    EXPECT_EQ(log.entries,
              QStringList({u"half@500"_s,
                           u"five@5000"_s,
                           u"sameAsFive@5000"_s,
                           u"five@10000"_s,
                           u"five@15000"_s,
                           u"twenty@20000"_s,
                           u"five@20000"_s}));
    EXPECT_EQ(clock.now(), start.addSecs(20));
    EXPECT_TRUE(five->isActive());
    EXPECT_FALSE(half->isActive());
    // The two repeating timers remain; the two one-shot timers are done.
    EXPECT_EQ(clock.activeTimerCount(), 2);
}

TEST(FakeClock, TimerStartedByAFiringTimerFiresWithinTheSameAdvance)
{
    FakeClock clock;
    Log log{clock, {}};
    auto first = clock.makeTimer();
    auto second = clock.makeTimer();
    log.connect(*first, QStringLiteral("first"));
    log.connect(*second, QStringLiteral("second"));
    // The second timer counts from the moment the first fires, 1000 ms, and not from the end of
    // the advance at 1500 ms. It is therefore due at 2000 ms, which the next advance of 500 ms
    // reaches exactly.
    QObject::connect(
        first.get(), &Timer::fired, first.get(), [&second] { second->start(1s, Timer::Mode::once); });
    first->start(1s, Timer::Mode::once);

    clock.advance(1500ms);
    EXPECT_EQ(log.entries, QStringList({u"first@1000"_s}));
    clock.advance(500ms);
    EXPECT_EQ(log.entries, QStringList({u"first@1000"_s, u"second@2000"_s}));
}

TEST(FakeClock, StoppedRestartedAndDestroyedTimersDoNotFire)
{
    FakeClock clock;
    Log log{clock, {}};
    auto stopped = clock.makeTimer();
    auto restarted = clock.makeTimer();
    auto destroyed = clock.makeTimer();
    log.connect(*stopped, QStringLiteral("stopped"));
    log.connect(*restarted, QStringLiteral("restarted"));
    log.connect(*destroyed, QStringLiteral("destroyed"));
    stopped->start(1s, Timer::Mode::once);
    restarted->start(1s, Timer::Mode::once);
    destroyed->start(1s, Timer::Mode::repeating);

    clock.advance(500ms);
    stopped->stop();
    // Restarting replaces the old due time: 500 ms have passed, so it fires at 1500 ms and not at
    // 1000 ms as well.
    restarted->start(1s, Timer::Mode::once);
    destroyed.reset();
    clock.advance(2s);

    EXPECT_EQ(log.entries, QStringList({u"restarted@1500"_s}));
}

TEST(FakeClock, TimerDestroyedByItsOwnSlotEndsTheAdvanceCleanly)
{
    FakeClock clock;
    int fired = 0;
    auto timer = clock.makeTimer();
    QObject::connect(timer.get(), &Timer::fired, timer.get(), [&timer, &fired] {
        ++fired;
        // Destroys the timer while it is still emitting, so `advance` must not touch it
        // afterwards. Left alive, it would fire five times in the five seconds.
        timer.reset();
    });
    timer->start(1s, Timer::Mode::repeating);

    clock.advance(5s);

    EXPECT_EQ(fired, 1);
    EXPECT_EQ(clock.activeTimerCount(), 0);
}

TEST(FakeClock, SingleShotRunsOnceUnlessItsContextIsGone)
{
    FakeClock clock;
    int kept = 0;
    int dropped = 0;
    QObject keptContext;
    auto droppedContext = std::make_unique<QObject>();
    clock.singleShot(2s, &keptContext, [&kept] { ++kept; });
    clock.singleShot(2s, droppedContext.get(), [&dropped] { ++dropped; });

    clock.advance(1s);
    // Gone after one second, before the shot is due at two, so its callback must be dropped with
    // it.
    droppedContext.reset();
    clock.advance(5s);

    EXPECT_EQ(kept, 1);
    EXPECT_EQ(dropped, 0);
    EXPECT_EQ(clock.activeTimerCount(), 0);
}

TEST(FakeClock, SettingTheWallClockMovesNeitherTimersNorBootTime)
{
    FakeClock clock;
    int fired = 0;
    auto timer = clock.makeTimer();
    QObject::connect(timer.get(), &Timer::fired, timer.get(), [&fired] { ++fired; });
    timer->start(10s, Timer::Mode::once);

    const QDateTime backwards = clock.now().addDays(-3);
    // Three days back on the wall clock must not delay the timer, which still needs the same ten
    // seconds of `advance`.
    clock.setNow(backwards);
    EXPECT_EQ(clock.now(), backwards);
    EXPECT_EQ(clock.sinceBoot(), 0ms);
    EXPECT_EQ(fired, 0);

    clock.advance(10s);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(clock.now(), backwards.addSecs(10));
}

TEST(FakeClock, TimerOutlivingItsClockCanStillBeUsed)
{
    auto clock = std::make_unique<FakeClock>();
    auto timer = clock->makeTimer();
    timer->start(1s, Timer::Mode::once);
    clock.reset();

    timer->stop();
    // With the clock gone nothing could fire the timer, so starting it has to be harmless and
    // leave it inactive.
    timer->start(1s, Timer::Mode::once);
    EXPECT_FALSE(timer->isActive());
}

}  // namespace
