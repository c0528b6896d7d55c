// Opening the classic layout's statistics page over two years of daily practice, built and shown offscreen
// as the window's classic layout opens it, beside the film page's benchmark. The page must open in under
// 150 ms; the figure is reported beside that budget, never asserted.

#include <memory>

#include <QWidget>

#include <benchmark/benchmark.h>

#include "../PageBenchWorld.h"
#include "TwoYearsOfRecords.h"
#include "app/views/classic/ClassicPages.h"
#include "core/shell/Page.h"

namespace {

void classicStatsPageOpen(benchmark::State& state)
{
    PageBenchWorld world;
    if (!world.open(prepareTwoYearsOfRecords)) {
        state.SkipWithError("the store could not be written");
        return;
    }
    const double total = timePageOpens(state, [&world] {
        return std::unique_ptr<QWidget>(ClassicPages::make(Page::stats, *world.context, nullptr));
    });
    state.counters["records"] = static_cast<double>(world.base.store->state().history.size());
    reportPageBudget(state, total);
}

BENCHMARK(classicStatsPageOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
