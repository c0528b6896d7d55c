// Opening the lock-screen look page, offscreen, as the main window opens it: the gallery with its twelve
// preset miniatures drawn, then the "Fond" step of the customisation with a miniature on every background
// tile. The pictures the tiles wait for are prepared off the GUI thread and are not counted. The figure is
// reported, never asserted.

#include <algorithm>
#include <chrono>
#include <memory>

#include <QApplication>
#include <QFile>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include "../PageBenchWorld.h"
#include "../SecondsSince.h"
#include "TwoYearsOfRecords.h"
#include "app/viewmodels/pages/looks/LockLookModel.h"
#include "app/views/lock/LockMiniatures.h"
#include "app/views/lock/LockPictures.h"
#include "app/views/shared/looks/LockLookPage.h"

namespace {

/// A three-step ritual on a blurred, dimmed photo look.
bool prepareLockLookBench(LockBenchStore& base)
{
    Config config = base.store->config();
    config.lockLook.background = QStringLiteral("photo");
    config.lockLook.blur = true;
    config.lockLook.dim = 0.2;
    return base.store->update(config);
}

/// The page made, shown and drawn on its gallery, then turned to "Fond" and drawn again.
void lockLookPageOpenToBackground(benchmark::State& state)
{
    PageBenchWorld world;
    if (!world.open(prepareLockLookBench)) {
        state.SkipWithError("the store could not be written");
        return;
    }
    std::size_t presets = 0;
    std::size_t tiles = 0;
    for (auto _ : state) {
        world.model->looks().setLockFlowStep(LockLookModel::gallery);
        world.model->looks().setLockDetailStep(LockLookModel::backgroundStep);
        const auto start = std::chrono::steady_clock::now();
        auto page = std::make_unique<LockLookPage>(*world.context);
        page->resize(900, 700);
        page->show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(page->grab().size());
        world.model->looks().setLockFlowStep(LockLookModel::customise);
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(page->grab().size());
        state.SetIterationTime(secondsSince(start));
        presets = page->presetTiles().size();
        tiles = page->backgroundTiles().size();
        state.PauseTiming();
        page.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["preset_miniatures"] = static_cast<double>(presets);
    state.counters["background_tiles"] = static_cast<double>(tiles);
    state.counters["budget_ms"] = pageBudgetSeconds * 1000;
}

BENCHMARK(lockLookPageOpenToBackground)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

/// The open page turned from its gallery to "Fond": the background tiles and their miniatures alone.
void lockLookPageBackgroundStep(benchmark::State& state)
{
    PageBenchWorld world;
    if (!world.open(prepareLockLookBench)) {
        state.SkipWithError("the store could not be written");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        world.model->looks().setLockFlowStep(LockLookModel::gallery);
        world.model->looks().setLockDetailStep(LockLookModel::backgroundStep);
        auto page = std::make_unique<LockLookPage>(*world.context);
        page->resize(900, 700);
        page->show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(page->grab().size());
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        world.model->looks().setLockFlowStep(LockLookModel::customise);
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(page->grab().size());
        state.SetIterationTime(secondsSince(start));
        state.PauseTiming();
        page.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

BENCHMARK(lockLookPageBackgroundStep)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

/// The preset miniatures of the gallery that show on screen, inside the page and every scrolled view.
std::vector<LockMiniature*> lockLookShownMiniatures(LockLookPage& page)
{
    std::vector<LockMiniature*> shown;
    for (LookPresetTile* tile : page.presetTiles()) {
        if (!tile->miniature().visibleRegion().isEmpty()) {
            shown.push_back(&tile->miniature());
        }
    }
    return shown;
}

/// The page opened on its gallery until every miniature on screen shows its lock screen.
void lockLookPageGalleryDrawn(benchmark::State& state)
{
    PageBenchWorld world;
    if (!world.open(prepareLockLookBench)) {
        state.SkipWithError("the store could not be written");
        return;
    }
    std::size_t drawn = 0;
    for (auto _ : state) {
        world.model->looks().setLockFlowStep(LockLookModel::gallery);
        const auto start = std::chrono::steady_clock::now();
        auto page = std::make_unique<LockLookPage>(*world.context);
        page->resize(900, 700);
        page->show();
        const auto allDrawn = [&page] {
            const std::vector<LockMiniature*> shown = lockLookShownMiniatures(*page);
            return std::all_of(shown.begin(), shown.end(), [](const LockMiniature* miniature) {
                return miniature->current();
            });
        };
        for (int turn = 0; turn < 200 && (turn == 0 || !allDrawn()); ++turn) {
            QCoreApplication::processEvents();
        }
        benchmark::DoNotOptimize(page->grab().size());
        state.SetIterationTime(secondsSince(start));
        drawn = lockLookShownMiniatures(*page).size();
        state.PauseTiming();
        page.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["miniatures_on_screen"] = static_cast<double>(drawn);
    state.counters["budget_ms"] = pageBudgetSeconds * 1000;
}

BENCHMARK(lockLookPageGalleryDrawn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

/// Resident and anonymous memory of this process, in KiB.
struct LockLookResident
{
    double resident = 0;
    double anonymous = 0;
};

LockLookResident lockLookResidentNow()
{
    // What the allocator keeps free but mapped would count as the page's.
    malloc_trim(0);
    QFile rollup(QStringLiteral("/proc/self/smaps_rollup"));
    LockLookResident now;
    if (!rollup.open(QIODevice::ReadOnly)) {
        return now;
    }
    for (const QByteArray& line : rollup.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 2 && fields[0] == "Rss:") {
            now.resident = fields[1].toDouble();
        } else if (fields.size() >= 2 && fields[0] == "Anonymous:") {
            now.anonymous = fields[1].toDouble();
        }
    }
    return now;
}

/// The memory a visit of every stage of the page adds, in KiB: while the page is on show, once it is hidden
/// as the window hides a page it leaves, and once it is deleted. The first visit also pays what the process
/// loads once (fonts, styles, the drawn demo pictures); the second is the page's own. Run on its own: earlier
/// benchmarks leave their own.
void lockLookPageMemory(benchmark::State& state)
{
    PageBenchWorld world;
    if (!world.open(prepareLockLookBench)) {
        state.SkipWithError("the store could not be written");
        return;
    }
    // Until the pictures are prepared and every miniature on show has drawn them.
    const auto settle = [] {
        for (int round = 0; round < 3; ++round) {
            LockPictures::forPreviews().waitForWorker();
            for (int turn = 0; turn < 20; ++turn) {
                QCoreApplication::processEvents();
            }
        }
    };
    const auto visit = [&](const std::string& name) {
        world.model->looks().setLockFlowStep(LockLookModel::gallery);
        world.model->looks().setLockDetailStep(LockLookModel::backgroundStep);
        settle();
        const LockLookResident before = lockLookResidentNow();
        const auto report = [&state, &before, &name](const char* when) {
            const LockLookResident now = lockLookResidentNow();
            state.counters[name + "_" + when + "_rss"] = now.resident - before.resident;
            state.counters[name + "_" + when + "_anon"] = now.anonymous - before.anonymous;
        };
        auto page = std::make_unique<LockLookPage>(*world.context);
        page->resize(900, 700);
        page->show();
        settle();
        for (const int stage : {LockLookModel::customise, LockLookModel::preview, LockLookModel::gallery}) {
            world.model->looks().setLockFlowStep(stage);
            settle();
        }
        report("shown");
        page->hide();
        settle();
        report("hidden");
        page.reset();
        settle();
        report("deleted");
    };
    for (auto _ : state) {
        visit("first");
        visit("again");
    }
}

BENCHMARK(lockLookPageMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
