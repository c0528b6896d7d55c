// Opening the statistics page over two years of daily practice: the page's figures alone, then the whole
// page built and shown offscreen, as the main window opens it. The page must open in under 150 ms; the
// figure is reported beside that budget, never asserted.

#include <chrono>
#include <memory>

#include <QApplication>

#include <benchmark/benchmark.h>

#include "../GoalReporter.h"
#include "../PageBenchWorld.h"
#include "../SecondsSince.h"
#include "TwoYearsOfRecords.h"
#include "app/viewmodels/pages/stats/StatsModel.h"
#include "app/views/film/stats/StatsPage.h"

namespace {

void reportAgainstBudget(benchmark::State& state, double seconds, const PageBenchWorld& world)
{
    state.counters["completed_days"] = static_cast<double>(world.base.store->state().completedDays.size());
    state.counters["records"] = static_cast<double>(world.base.store->state().history.size());
    reportPageBudget(state, seconds);
}

/// What every build of the page computes before it draws: the page data and every stage's figures.
void statsPageFigures(benchmark::State& state)
{
    PageBenchWorld world;
    if (!world.open(prepareTwoYearsOfRecords)) {
        state.SkipWithError("the store could not be written");
        return;
    }
    StatsModel stats(*world.context);
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(stats.data().maxStreak);
        benchmark::DoNotOptimize(stats.tiles().size());
        benchmark::DoNotOptimize(stats.ritualDetails().size());
        benchmark::DoNotOptimize(stats.folderRows().size());
        benchmark::DoNotOptimize(stats.milestones().size());
        benchmark::DoNotOptimize(RitualCalendar::columns(stats.calendar(), QLocale()).size());
        benchmark::DoNotOptimize(stats.stepRows().size());
        benchmark::DoNotOptimize(stats.bars().size());
        const double elapsed = secondsSince(start);
        total += elapsed;
        state.SetIterationTime(elapsed);
    }
    reportAgainstBudget(state, total, world);
}

BENCHMARK(statsPageFigures)->UseManualTime()->Unit(benchmark::kMillisecond);

/// The page made, laid out and shown offscreen with its first drawing, as opening it from the window does.
void statsPageOpen(benchmark::State& state)
{
    PageBenchWorld world;
    if (!world.open(prepareTwoYearsOfRecords)) {
        state.SkipWithError("the store could not be written");
        return;
    }
    const double total =
        timePageOpens(state, [&world] { return std::make_unique<StatsPage>(*world.context); });
    reportAgainstBudget(state, total, world);
}

BENCHMARK(statsPageOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    GoalReporter reporter;
    return runGoalBenchmarks(argc, argv, reporter);
}
