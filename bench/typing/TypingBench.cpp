// Typing in a writing step of a real lock session: the time each key takes on the program's thread, with no
// disk at all (a test run writes nothing), with the disk as it is, and with every fsync slowed by 20 ms.
// Run with the slow-fsync shim preloaded (`make bench` does).

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include <QApplication>

#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include "../GoalReporter.h"
#include "../LockBenchStore.h"
#include "../SilentDialogs.h"
#include "app/composition/LockAssembly.h"
#include "app/composition/ProgramAssembly.h"
#include "app/composition/ProgramBackends.h"
#include "app/lock/LockController.h"
#include "platform/fake/FakeHttpClient.h"
#include "platform/fake/FakeLockWindowHost.h"
#include "platform/fake/FakeSystemFacts.h"

namespace {

// One benchmark body serves all three disk modes, chosen by its argument: it assembles a lock
// session, hands the lock model 200 growing texts per iteration and, with the clock paused, checks
// that the last text was stored. The reporter keeps each mode's mean seconds under the benchmark's
// full name while results come in, then compares the modes once all have run.
constexpr int keys = 200;
constexpr int slowFsyncMilliseconds = 20;

// The values are the benchmark's arguments and so part of its names ("disk:0"); renumbering them
// means changing the names looked up in Finalize.
enum Disk
{
    none = 0,
    normal = 1,
    slowFsync = 2,
};

using SetDelay = void (*)(int);

// Looked up by name at run time, so the program links and starts without the shim; null when it is
// not preloaded.
SetDelay fsyncDelay()
{
    return reinterpret_cast<SetDelay>(::dlsym(RTLD_DEFAULT, "zelmar_set_fsync_delay"));
}

void BM_Typing200Keys(benchmark::State& state)
{
    const auto disk = static_cast<Disk>(state.range(0));
    const SetDelay setDelay = fsyncDelay();
    if (disk == slowFsync && setDelay == nullptr) {
        state.SkipWithError("the slow-fsync shim is not preloaded");
        return;
    }
    // The lock session as the program assembles it, over the fake platform.
    LockBenchStore bench;
    FakePlatform& fake = *bench.fake;
    SilentDialogs dialogs;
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
    if (!bench.adopt(world.store(), {Step::make(StepKind::write, QStringLiteral("Écrire"))})) {
        state.SkipWithError("the settings cannot be saved");
        return;
    }
    Store& store = world.store();
    FakeLockWindowHost host;
    // Declared after everything it is built over, so it is destroyed first.
    LockAssembly lock(
        ProgramBackends{paths, fake.platform(), bench.zone, host, facts, http}, world, bench.zone, nullptr);
    LockController& controller = lock.controller();
    controller.lock(disk == none, std::nullopt);
    LockModel& model = controller.model();
    // Set only after the session is locked, so the set-up is not slowed. The delay is shared by
    // the whole process, hence the explicit 0 for the other modes.
    if (setDelay != nullptr) {
        setDelay(disk == slowFsync ? slowFsyncMilliseconds : 0);
    }

    for (auto _ : state) {
        QString typed;
        // Every key passes the whole text so far, 1 to 200 characters; the letters wrap, so key 25
        // is "z" and key 26 is "a" again.
        for (int key = 0; key < keys; ++key) {
            typed += QLatin1Char(static_cast<char>('a' + key % 26));
            model.setText(typed);
            // What the event loop would run between two keys.
            QCoreApplication::processEvents();
        }
        // Waiting for the checkpoints stays outside the timing: only what typing itself was held
        // up by counts.
        state.PauseTiming();
        store.waitForCheckpoints();
        // The mode without a disk leaves no draft to compare. Otherwise a missing draft is ruled
        // out before its text is read.
        if (disk != none && (!store.loadRitualDraft() || store.loadRitualDraft()->text != typed)) {
            state.SkipWithError("the last key is not on disk");
        }
        // The next iteration starts from an empty text, with this change's checkpoint already
        // waited for.
        model.setText(QString());
        store.waitForCheckpoints();
        state.ResumeTiming();
    }
    if (setDelay != nullptr) {
        setDelay(0);
    }
    // Keys per second, inverted to seconds per key: an iteration counted as 0.1 s gives 2000 keys
    // per second, shown as 0.5 ms.
    state.counters["per_key"] =
        benchmark::Counter(keys, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The argument's name and the minimum time both end up in the benchmark's name, which Finalize
// spells out in full.
BENCHMARK(BM_Typing200Keys)
    ->ArgName("disk")
    ->Arg(none)
    ->Arg(normal)
    ->Arg(slowFsync)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

/// Prints the usual table, then the slow disk's typing beside the floor.
class RatioReporter final : public GoalReporter
{
public:
    // Modes run different numbers of iterations, so the accumulated real time is divided by them:
    // 3 s over 10 iterations is kept as 0.3 s. Failed runs leave no entry, which Finalize takes as
    // not measured.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (!run.error_occurred && run.iterations > 0) {
                m_seconds[run.benchmark_name()] =
                    run.real_accumulated_time / static_cast<double>(run.iterations);
            }
        }
        GoalReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        const auto floor = m_seconds.find("BM_Typing200Keys/disk:0/min_time:1.000");
        for (const auto& [name, label] :
             {std::pair{"BM_Typing200Keys/disk:1/min_time:1.000", "normal disk"},
              std::pair{"BM_Typing200Keys/disk:2/min_time:1.000", "fsync +20 ms"}}) {
            const auto found = m_seconds.find(name);
            // A mode that was filtered out or failed prints no line, and a zero floor is never
            // divided by.
            if (floor != m_seconds.end() && found != m_seconds.end() && floor->second > 0) {
                std::printf(
                    "Typing with %s: %.2f× the time with no disk\n", label, found->second / floor->second);
            }
        }
        const auto normal = m_seconds.find("BM_Typing200Keys/disk:1/min_time:1.000");
        const auto slow = m_seconds.find("BM_Typing200Keys/disk:2/min_time:1.000");
        // This goal needs no floor: 10 ms on the normal disk and 11.5 ms on the slow one give
        // 1.15×, within the 1.2× goal.
        if (normal != m_seconds.end() && slow != m_seconds.end() && normal->second > 0) {
            const double ratio = slow->second / normal->second;
            goal("Typing with fsync +20 ms beside the disk as it is",
                 number("%.2f×", ratio),
                 "1.2×",
                 ratio <= 1.2);
        }
        GoalReporter::Finalize();
    }

private:
    std::map<std::string, double> m_seconds;
};

}  // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform when the application object is built, so this must come first; it
    // replaces any value set by the caller.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RatioReporter reporter;
    return runGoalBenchmarks(argc, argv, reporter);
}
