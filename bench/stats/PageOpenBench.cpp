// Opening each page of the main window over two years of records, offscreen, as the window opens it: the
// page made through the window's own factory, laid out, shown and drawn once. The statistics and lock-screen
// look pages have benchmarks of their own beside this one. Each figure is printed beside the page budget,
// never asserted.

#include <memory>

#include <QApplication>
#include <QWidget>

#include <benchmark/benchmark.h>

#include "../PageBenchWorld.h"
#include "TwoYearsOfRecords.h"
#include "app/views/film/PageFactory.h"
#include "core/shell/Page.h"

namespace {

void pageOpen(benchmark::State& state, Page page)
{
    PageBenchWorld world;
    if (!world.open(prepareTwoYearsOfRecords)) {
        state.SkipWithError("the store could not be written");
        return;
    }
    const double total = timePageOpens(state, [&world, page] {
        return std::unique_ptr<QWidget>(PageFactory::make(page, *world.context, nullptr));
    });
    reportPageBudget(state, total);
}

/// One benchmark per page, named after its stored identifier.
const bool pageOpenBenchesRegistered = [] {
    for (const Page page : Pages::all) {
        if (page == Page::stats || page == Page::lockScreen) {
            continue;
        }
        const std::string name = "pageOpen/" + Pages::id(page).toStdString();
        benchmark::RegisterBenchmark(name.c_str(), pageOpen, page)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(10);
    }
    return true;
}();

}  // namespace
