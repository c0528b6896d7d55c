#include <memory>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

#include "app/lock/LockController.h"
#include "core/Paths.h"
#include "core/store/Store.h"
#include "platform/fake/FakeKeychain.h"
#include "platform/fake/FakePlatform.h"
#include "platform/linux/X11LockWindowHost.h"

namespace {

// From the decision that the morning ritual is due to every lock window exposed, on top and holding the
// input; beside the bare windows of the lock-window benchmark, in the same run.
void BM_LockDecisionToWindowsShown(benchmark::State& state)
{
    QTemporaryDir root;
    const Paths paths = Paths::under(root.path());
    FakeKeychain keychain;
    const std::unique_ptr<FakePlatform> fake = makeFakePlatform();
    const QTimeZone zone("Europe/Paris");
    Store::Setup setup;
    setup.paths = paths;
    setup.directory = root.path() + QStringLiteral("/store");
    setup.now = [&fake] {
        return fake->clock().now();
    };
    setup.homeZone = [&zone] {
        return zone;
    };
    Store store(setup, keychain);
    Config config = store.config();
    config.enabled = true;
    config.emergencyCodeHash = QStringLiteral("pbkdf2-sha256$1$00");
    if (!store.update(config)) {
        state.SkipWithError("the settings could not be saved");
        return;
    }
    X11LockWindowHost host;
    LockController controller(
        store, fake->clock(), fake->idle(), fake->displayAwake(), fake->account(), fake->sound(), host, zone);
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
