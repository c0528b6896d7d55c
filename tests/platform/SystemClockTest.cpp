/*
 * Tests the real clock and its timers against real time, so the checks allow some slack. Timers
 * only fire while events are processed, and no event loop runs by itself here: runUntil drives it,
 * and a condition that is never true serves to let a set time pass.
 */
#include "platform/linux/SystemClock.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

/// Runs the event loop until `done` holds or `limit` has passed.
template <typename Done>
bool runUntil(Done done, std::chrono::milliseconds limit = 5s)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (!done() && elapsed.elapsed() < limit.count()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    // Asked once more after the loop, so a condition met in the last round still counts when the
    // limit has passed.
    return done();
}

TEST(SystemClock, NowIsUtcAndBootTimeMovesForward)
{
    SystemClock clock;
    const QDateTime now = clock.now();
    EXPECT_EQ(now.timeSpec(), Qt::UTC);
    EXPECT_LE(std::abs(now.msecsTo(QDateTime::currentDateTimeUtc())), 1000);

    const std::chrono::milliseconds before = clock.sinceBoot();
    EXPECT_GT(before, 0ms);
    QElapsedTimer pause;
    pause.start();
    while (pause.elapsed() < 20) {
    }
    // One millisecond less than the pause, as two clocks read in whole milliseconds may round
    // differently.
    EXPECT_GE(clock.sinceBoot() - before, 19ms);
}

TEST(SystemClock, OnceFiresOnceRepeatingKeepsFiringUntilStopped)
{
    SystemClock clock;
    auto once = clock.makeTimer();
    auto repeating = clock.makeTimer();
    int onceCount = 0;
    int repeatingCount = 0;
    QObject::connect(once.get(), &Timer::fired, once.get(), [&onceCount] { ++onceCount; });
    QObject::connect(
        repeating.get(), &Timer::fired, repeating.get(), [&repeatingCount] { ++repeatingCount; });
    once->start(5ms, Timer::Mode::once);
    repeating->start(5ms, Timer::Mode::repeating);

    // Four rounds of 5 ms leave the single timer time to fire again if it wrongly repeated.
    ASSERT_TRUE(runUntil([&] { return repeatingCount >= 4; }));
    EXPECT_EQ(onceCount, 1);
    EXPECT_FALSE(once->isActive());
    repeating->stop();
    const int stoppedAt = repeatingCount;
    // Six intervals of 5 ms, in which a timer still running would show.
    runUntil([] { return false; }, 30ms);
    EXPECT_EQ(repeatingCount, stoppedAt);
}

TEST(SystemClock, SingleShotSkipsADestroyedContext)
{
    SystemClock clock;
    int kept = 0;
    int dropped = 0;
    QObject keptContext;
    auto droppedContext = std::make_unique<QObject>();
    clock.singleShot(5ms, &keptContext, [&kept] { ++kept; });
    clock.singleShot(5ms, droppedContext.get(), [&dropped] { ++dropped; });
    // Destroyed before any event is processed, so the shot is still pending when its context goes.
    droppedContext.reset();

    ASSERT_TRUE(runUntil([&] { return kept == 1; }));
    runUntil([] { return false; }, 20ms);
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(dropped, 0);
}

}  // namespace
