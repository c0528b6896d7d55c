#include <memory>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QWidget>

#include <benchmark/benchmark.h>

#include "../LockBenchStore.h"
#include "app/lock/LockController.h"
#include "platform/linux/X11LockWindowHost.h"

namespace {

// From the decision that the morning ritual is due to every lock window exposed, on top and holding the
// input; beside the bare windows of the lock-window benchmark, in the same run.
void BM_LockDecisionToWindowsShown(benchmark::State& state)
{
    LockBenchStore bench;
    if (!bench.open()) {
        state.SkipWithError("the settings could not be saved");
        return;
    }
    FakePlatform& fake = *bench.fake;
    X11LockWindowHost host;
    LockController controller(*bench.store,
                              fake.clock(),
                              fake.idle(),
                              fake.displayAwake(),
                              fake.account(),
                              fake.sound(),
                              host,
                              bench.zone);
    controller.setContent([](int) { return new QWidget; });

    for (auto _ : state) {
        QElapsedTimer shown;
        shown.start();
        controller.checkAndLock();
        QElapsedTimer waited;
        waited.start();
        while (!(host.status().allExposed && host.status().keyboardGrabbed)) {
            if (!controller.isLocked() || waited.elapsed() > 10000) {
                state.SkipWithError("the lock never covered every screen");
                return;
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
        }
        state.SetIterationTime(static_cast<double>(shown.nsecsElapsed()) / 1e9);
        controller.unlock(LockController::Outcome::none);
        QCoreApplication::processEvents();
    }
}

BENCHMARK(BM_LockDecisionToWindowsShown)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
