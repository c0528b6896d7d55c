#include <chrono>
#include <memory>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <benchmark/benchmark.h>

#include "../GoalReporter.h"
#include "BareLockWindows.h"
#include "platform/linux/X11LockWindowHost.h"

namespace {

/// Spins the event loop until `done` holds; false after ten seconds.
template <typename Done>
bool spinUntil(Done done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > 10000) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    }
    return true;
}

// From show() to every lock window exposed, on top and holding the input.
void BM_LockWindowsShown(benchmark::State& state)
{
    X11LockWindowHost host;
    for (auto _ : state) {
        QElapsedTimer shown;
        shown.start();
        host.show([](int) { return new QWidget; });
        if (!spinUntil([&host] { return host.status().allExposed && host.status().keyboardGrabbed; })) {
            state.SkipWithError("the lock windows were never all exposed");
            return;
        }
        state.SetIterationTime(static_cast<double>(shown.nsecsElapsed()) / 1e9);
        host.hide();
        QCoreApplication::processEvents();
    }
    state.counters["windows"] = static_cast<double>(QGuiApplication::screens().size());
}

BENCHMARK(BM_LockWindowsShown)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The floor: one bare frameless full-screen window per screen, shown the same way, until each is exposed.
void BM_BareFullScreenWindowsShown(benchmark::State& state)
{
    for (auto _ : state) {
        const std::optional<double> seconds = bareLockWindowsShown();
        if (!seconds) {
            state.SkipWithError("the bare windows were never all exposed");
            return;
        }
        state.SetIterationTime(*seconds);
    }
}

BENCHMARK(BM_BareFullScreenWindowsShown)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    GoalReporter reporter;
    return runGoalBenchmarks(argc, argv, reporter);
}
