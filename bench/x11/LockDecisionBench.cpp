#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QWidget>

#include <benchmark/benchmark.h>

#include "../LockBenchStore.h"
#include "BareLockWindows.h"
#include "app/composition/LockAssembly.h"
#include "app/composition/LockSessionAssembly.h"
#include "app/composition/ProgramAssembly.h"
#include "app/composition/ProgramBackends.h"
#include "app/lock/LockController.h"
#include "app/views/kit/WidgetDialogs.h"
#include "platform/fake/FakeHttpClient.h"
#include "platform/fake/FakeSystemFacts.h"
#include "platform/linux/X11LockWindowHost.h"

namespace {

/// The lock controller over the benchmark's store and fake platform, showing its windows through `host`.
std::unique_ptr<LockController> benchLockController(LockBenchStore& bench, X11LockWindowHost& host)
{
    return LockSessionAssembly::makeController(bench.fake->platform(), *bench.store, host, bench.zone);
}

/// Decides that the ritual is due and waits until every lock window is exposed, on top and holding the
/// input; then lifts the lock. The seconds from the decision to the windows; none when they never were.
std::optional<double> lockUntilCovered(LockController& controller, const X11LockWindowHost& host)
{
    QElapsedTimer shown;
    shown.start();
    controller.checkAndLock();
    while (!(host.status().allExposed && host.status().keyboardGrabbed)) {
        if (!controller.isLocked() || shown.elapsed() > 10000) {
            return std::nullopt;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    }
    const double seconds = static_cast<double>(shown.nsecsElapsed()) / 1e9;
    controller.unlock(LockController::Outcome::none);
    QCoreApplication::processEvents();
    // The windows taken down are deleted once the program's event loop turns again; the benchmark runs
    // none, so without this every iteration would add two windows that follow the lock model for nothing.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return seconds;
}

// From the decision that the morning ritual is due to every lock window exposed, on top and holding the
// input; beside the bare windows of the lock-window benchmark, in the same run.
void BM_LockDecisionToWindowsShown(benchmark::State& state)
{
    LockBenchStore bench;
    if (!bench.open()) {
        state.SkipWithError("the settings could not be saved");
        return;
    }
    X11LockWindowHost host;
    const std::unique_ptr<LockController> controller = benchLockController(bench, host);
    controller->setContent([](int) { return new QWidget; });

    for (auto _ : state) {
        const std::optional<double> seconds = lockUntilCovered(*controller, host);
        if (!seconds) {
            state.SkipWithError("the lock never covered every screen");
            return;
        }
        state.SetIterationTime(*seconds);
    }
}

BENCHMARK(BM_LockDecisionToWindowsShown)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same decision with the lock's real content on every window (the lock view with its ritual on the first
// screen, the look's backdrop on the others), as the program builds it: the gap to the bare windows above is
// what building and first drawing the lock screens cost.
void BM_LockDecisionToLockScreensShown(benchmark::State& state)
{
    LockBenchStore bench;
    FakePlatform& fake = *bench.fake;
    WidgetDialogs dialogs([]() -> QWidget* { return nullptr; });
    FakeHttpClient http;
    FakeSystemFacts facts;
    AssemblyOptions options;
    options.storeDirectory = bench.directory();
    const Paths paths = Paths::under(bench.root.path());
    ProgramAssembly world(AssemblyBackends{paths,
                                           fake.clock(),
                                           fake.preferences(),
                                           bench.keychain,
                                           bench.zone,
                                           dialogs,
                                           &fake.accessibility(),
                                           &http},
                          std::move(options));
    if (!bench.adopt(
            world.store(),
            {Step::make(StepKind::write), Step::make(StepKind::timer), Step::make(StepKind::checklist)})) {
        state.SkipWithError("the settings could not be saved");
        return;
    }
    X11LockWindowHost host;
    LockAssembly lock(
        ProgramBackends{paths, fake.platform(), bench.zone, host, facts, http}, world, bench.zone, nullptr);
    LockController& controller = lock.controller();

    double locked = 0;
    double bare = 0;
    for (auto _ : state) {
        // The floor in the same turn of the run, so that the machine's load weighs on both alike.
        state.PauseTiming();
        const std::optional<double> floor = bareLockWindowsShown();
        state.ResumeTiming();
        if (!floor) {
            state.SkipWithError("the bare windows were never all exposed");
            return;
        }
        bare += *floor;
        const std::optional<double> seconds = lockUntilCovered(controller, host);
        if (!seconds) {
            state.SkipWithError("the lock never covered every screen");
            return;
        }
        locked += *seconds;
        state.SetIterationTime(*seconds);
    }
    state.counters["bare_ms"] = bare * 1000 / std::max<double>(static_cast<double>(state.iterations()), 1);
    state.counters["ratio_to_bare"] = bare > 0 ? locked / bare : 0;
    state.counters["goal_ratio"] = 2;
}

BENCHMARK(BM_LockDecisionToLockScreensShown)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
