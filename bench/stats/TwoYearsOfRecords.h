#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <random>

#include <QCoreApplication>
#include <QWidget>

#include <benchmark/benchmark.h>

#include "../LockBenchStore.h"
#include "../SecondsSince.h"
#include "core/json/Json.h"
#include "core/model/AppState.h"

/// What every page must open within, in seconds.
inline constexpr double pageBudgetSeconds = 0.150;

/// Two years of mornings ending yesterday, drawn with a fixed seed, and screen time on every day the usage
/// log keeps.
inline bool prepareTwoYearsOfRecords(LockBenchStore& base)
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

/// Times each iteration's page, made by `make`, as the main window opens it: laid out at 900 by 700, shown
/// and drawn once; the page is let go outside the timing. The seconds all iterations took; none when `make`
/// gave no page (the benchmark is then skipped).
inline double timePageOpens(benchmark::State& state, const std::function<std::unique_ptr<QWidget>()>& make)
{
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::unique_ptr<QWidget> page = make();
        if (!page) {
            state.SkipWithError("the page has no widget");
            return total;
        }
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
    return total;
}

/// Puts the budget and the mean's share of it beside a benchmark's figure, from the seconds all its
/// iterations took.
inline void reportPageBudget(benchmark::State& state, double total)
{
    const double mean =
        total / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["budget_ms"] = pageBudgetSeconds * 1000;
    state.counters["budget_share"] = mean / pageBudgetSeconds;
}
