// Opening the statistics page over two years of daily practice: the page's figures alone, then the whole
// page built and shown offscreen, as the main window opens it. The page must open in under 150 ms; the
// figure is reported beside that budget, never asserted.

#include <chrono>
#include <memory>
#include <random>

#include <QApplication>

#include <benchmark/benchmark.h>

#include "../PageBenchWorld.h"
#include "../SecondsSince.h"
#include "app/viewmodels/pages/stats/StatsModel.h"
#include "app/views/pages/stats/StatsPage.h"
#include "core/json/Json.h"
#include "core/model/AppState.h"

namespace {

constexpr double pageBudgetSeconds = 0.150;

/// Two years of mornings ending yesterday, drawn with a fixed seed, and screen time on every day the usage
/// log keeps.
bool prepareStatsBench(LockBenchStore& base)
{
    Store& store = *base.store;
    std::mt19937 random(20261217);
    std::uniform_real_distribution<double> chance(0, 1);
    const QDate today(2026, 3, 29);
    AppState state = store.state();
    state.onboarded = true;
    state.firstLaunch = QDateTime(today.addDays(-730), QTime(9, 0), base.zone);
    for (int i = 730; i >= 1; --i) {
        const QDate day = today.addDays(-i);
        const QString key = day.toString(Qt::ISODate);
        const QDateTime locked(day, QTime(6, static_cast<int>(chance(random) * 50)), base.zone);
        const double roll = chance(random);
        if (roll < 0.85) {
            state.completedDays << key;
            state.history.push_back(
                {key, locked, locked.addSecs(600 + static_cast<int>(chance(random) * 900)), false});
            for (const Step& step : store.config().steps) {
                if (chance(random) < 0.9) {
                    state.stepDays[Json::uuidText(step.id)] << key;
                }
            }
        } else if (roll < 0.9) {
            state.history.push_back({key, locked, locked.addSecs(60), true});
            state.emergencyUses.push_back(locked.addSecs(60));
        }
        if (i <= Store::usageDaysKept) {
            for (int app = 0; app < 8; ++app) {
                store.record(60.0 * (1 + chance(random) * 50),
                             QStringLiteral("org.example.app%1").arg(app),
                             QStringLiteral("App %1").arg(app),
                             key,
                             locked);
            }
        }
    }
    return store.update(state);
}

void reportAgainstBudget(benchmark::State& state, double seconds, const PageBenchWorld& world)
{
    const double mean =
        seconds / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["completed_days"] = static_cast<double>(world.base.store->state().completedDays.size());
    state.counters["records"] = static_cast<double>(world.base.store->state().history.size());
    state.counters["budget_share"] = mean / pageBudgetSeconds;
}

/// What every build of the page computes before it draws: the page data and every stage's figures.
void statsPageFigures(benchmark::State& state)
{
    PageBenchWorld world;
    if (!world.open(prepareStatsBench)) {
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
    if (!world.open(prepareStatsBench)) {
        state.SkipWithError("the store could not be written");
        return;
    }
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto page = std::make_unique<StatsPage>(*world.context);
        page->resize(900, 700);
        page->show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(page->grab().size());
        const double elapsed = secondsSince(start);
        total += elapsed;
        state.SetIterationTime(elapsed);
        state.PauseTiming();
        page.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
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
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
