// Opening the lock-screen look page, offscreen, as the main window opens it: the gallery with its twelve
// preset miniatures drawn, then the "Fond" step of the customisation with a miniature on every background
// tile. The pictures the tiles wait for are prepared off the GUI thread and are not counted. The figure is
// reported, never asserted.

#include <algorithm>
#include <chrono>
#include <memory>

#include <QApplication>

#include <benchmark/benchmark.h>

#include "../PageBenchWorld.h"
#include "../SecondsSince.h"
#include "TwoYearsOfRecords.h"
#include "app/viewmodels/pages/looks/LockLookModel.h"
#include "app/views/lock/LockPreview.h"
#include "app/views/pages/looks/LockLookPage.h"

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
        world.model->setLockFlowStep(LockLookModel::gallery);
        world.model->setLockDetailStep(LockLookModel::backgroundStep);
        const auto start = std::chrono::steady_clock::now();
        auto page = std::make_unique<LockLookPage>(*world.context);
        page->resize(900, 700);
        page->show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(page->grab().size());
        world.model->setLockFlowStep(LockLookModel::customise);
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
        world.model->setLockFlowStep(LockLookModel::gallery);
        world.model->setLockDetailStep(LockLookModel::backgroundStep);
        auto page = std::make_unique<LockLookPage>(*world.context);
        page->resize(900, 700);
        page->show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(page->grab().size());
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        world.model->setLockFlowStep(LockLookModel::customise);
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

/// The preset miniatures of the gallery that lie inside the page and every scrolled view around them.
std::vector<LockPreview*> lockLookShownMiniatures(LockLookPage& page)
{
    std::vector<LockPreview*> shown;
    for (LookPresetTile* tile : page.presetTiles()) {
        QWidget* miniature = &tile->miniature();
        if (!miniature->isVisible()) {
            continue;
        }
        QRect area(miniature->mapTo(&page, QPoint()), miniature->size());
        for (QWidget* parent = miniature->parentWidget(); parent != nullptr && parent != &page;
             parent = parent->parentWidget()) {
            area &= QRect(parent->mapTo(&page, QPoint()), parent->size());
        }
        if (!area.isEmpty()) {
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
        world.model->setLockFlowStep(LockLookModel::gallery);
        const auto start = std::chrono::steady_clock::now();
        auto page = std::make_unique<LockLookPage>(*world.context);
        page->resize(900, 700);
        page->show();
        const auto allDrawn = [&page] {
            const std::vector<LockPreview*> shown = lockLookShownMiniatures(*page);
            return std::all_of(shown.begin(), shown.end(), [](const LockPreview* miniature) {
                return !miniature->still().isNull();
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

}  // namespace
