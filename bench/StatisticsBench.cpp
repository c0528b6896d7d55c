#include <chrono>
#include <random>
#include <vector>

#include <QDate>
#include <QSet>
#include <QTimeZone>

#include <benchmark/benchmark.h>

#include "SecondsSince.h"
#include "core/json/Json.h"
#include "core/model/AppState.h"
#include "core/model/Step.h"
#include "core/policy/DayClock.h"
#include "core/policy/Streak.h"
#include "core/records/Milestone.h"
#include "core/records/RitualLength.h"
#include "core/records/Statistics.h"
#include "core/records/StepStats.h"
#include "core/records/UsageLog.h"
#include "core/time/DayKey.h"

namespace {

constexpr int kResetHour = 5;
constexpr int kResetMinute = 30;
constexpr int kSteps = 6;
constexpr int kAppsPerDay = 8;

/// Years of daily practice ending on the day of `now`, drawn with a fixed seed: most days completed with a
/// record, a few ended by an emergency pass, each step done on most completed days, screen time every day.
/// Nothing is capped as the store caps it, so the cost can be read against the number of records.
struct Practice
{
    AppState state;
    UsageLog usage;
    std::vector<Step> steps;
    qint64 records = 0;
};

Practice practice(int years, const QDateTime& now, const Calendar& calendar)
{
    Practice p;
    std::mt19937 random(20260307);
    std::uniform_real_distribution<double> chance(0, 1);
    std::uniform_int_distribution<int> jitter(0, 50);

    for (int i = 0; i < kSteps; ++i) {
        p.steps.push_back(Step::make(StepKinds::all[static_cast<std::size_t>(i)]));
    }
    const QDate last = calendar.dayOf(now);
    const int days = 365 * years;
    for (int i = days - 1; i >= 0; --i) {
        const QDate day = last.addDays(-i);
        const QString key = DayKey::format(day);
        const double roll = chance(random);
        if (roll < 0.85 || roll > 0.97) {
            const bool emergency = roll > 0.97;
            const QDateTime locked = calendar.at(day, 6, jitter(random));
            p.state.history.push_back(
                DayRecord{key, locked, locked.addSecs(60 * (10 + jitter(random))), emergency});
            if (!emergency) {
                p.state.completedDays << key;
                for (const Step& step : p.steps) {
                    if (chance(random) < 0.9) {
                        p.state.stepDays[Json::uuidText(step.id)] << key;
                    }
                }
            }
        }
        for (int app = 0; app < kAppsPerDay; ++app) {
            const QString id = QStringLiteral("app.%1").arg(app);
            p.usage.add(60.0 * (1 + jitter(random)), id, QStringLiteral("App %1").arg(app), key);
        }
    }
    p.records = p.state.completedDays.size() + static_cast<qint64>(p.state.history.size())
                + static_cast<qint64>(days) * kAppsPerDay;
    for (const auto& [step, stepDays] : p.state.stepDays) {
        p.records += stepDays.size();
    }
    return p;
}

/// Everything the statistics page shows, as its builds compute it afresh.
struct Figures
{
    int current = 0;
    int best = 0;
    std::vector<int> earned;
    int goal = 0;
    QString badge;
    double rate30 = 0;
    std::optional<int> finish;
    double meanMinutes = 0;
    int estimate = 0;
    std::vector<int> stepStreaks;
    int sheetCurrent = 0;
    int sheetBest = 0;
    int sheetTotal = 0;
    std::vector<StepStats::Week> grid;
    QStringList twelveWeeks;
    std::vector<double> screenTime;
    std::vector<UsageLog::Entry> topApps;
};

Figures figures(const Practice& p, const QDateTime& now, const Calendar& calendar)
{
    Figures f;
    const AppState& state = p.state;
    const QString today = DayClock::dayKey(now, kResetHour, kResetMinute, calendar);

    f.current = Streak::current(state.completedDays, today);
    f.best = Stats::bestStreak(state.completedDays);
    const int maxStreak = std::max(f.current, f.best);
    f.earned = Milestone::earned(maxStreak);
    f.goal = Milestone::next(f.current);
    f.badge = Milestone::symbol(f.current);
    f.rate30 = Stats::completionRate(state.completedDays, 30, today);
    f.finish = Stats::averageFinish(state.history, calendar);
    double minutes = 0;
    int counted = 0;
    for (const DayRecord& record : state.history) {
        if (!record.emergency) {
            minutes += record.minutes();
            ++counted;
        }
    }
    f.meanMinutes = counted > 0 ? minutes / counted : 0;
    f.estimate = RitualLength::minutes(p.steps);

    // Per-step rows, then the sheet of the first step.
    const QStringList days14 = Stats::lastDays(14, today);
    benchmark::DoNotOptimize(days14.size());
    for (const Step& step : p.steps) {
        f.stepStreaks.push_back(StepStats::current(state.daysOf(step.id), today));
    }
    const QStringList sheetDays = state.daysOf(p.steps.front().id);
    f.sheetCurrent = StepStats::current(sheetDays, today);
    f.sheetBest = StepStats::best(sheetDays);
    f.sheetTotal = StepStats::total(sheetDays);
    f.grid = StepStats::yearGrid(today, 53);
    f.twelveWeeks = Stats::lastDays(84, today);

    // Screen time follows calendar days.
    const QString calendarDay = DayClock::dayKey(now, 0, 0, calendar);
    for (const QString& day : Stats::lastDays(7, calendarDay)) {
        f.screenTime.push_back(p.usage.total(day));
    }
    f.topApps = p.usage.top(calendarDay, 6);
    return f;
}

/// The floor under any statistics over these records: one look at each of them.
qint64 touchEveryRecord(const Practice& p)
{
    const QSet<QString> completed(p.state.completedDays.begin(), p.state.completedDays.end());
    qint64 sum = completed.size();
    for (const DayRecord& record : p.state.history) {
        sum += record.unlockedAt.toSecsSinceEpoch() % 7;
    }
    for (const auto& [step, days] : p.state.stepDays) {
        sum += QSet<QString>(days.begin(), days.end()).size();
    }
    for (const auto& [day, apps] : p.usage.days) {
        for (const auto& [app, seconds] : apps) {
            sum += static_cast<qint64>(seconds);
        }
    }
    return sum;
}

/// The statistics page's figures over one, two and three years of records. The reported complexity and the
/// time per record show whether the cost grows faster than the records; beside it, in the same iterations,
/// the floor of one look at every record, and the ratio of the two.
void statisticsPage(benchmark::State& state)
{
    const Calendar calendar(QTimeZone("Europe/Paris"));
    const QDateTime now(QDate(2026, 3, 29), QTime(9, 15), QTimeZone("Europe/Paris"));
    const Practice p = practice(static_cast<int>(state.range(0)), now, calendar);

    double floorSeconds = 0;
    double figureSeconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(touchEveryRecord(p));
        floorSeconds += secondsSince(start);

        start = std::chrono::steady_clock::now();
        const Figures f = figures(p, now, calendar);
        benchmark::DoNotOptimize(f.grid.data());
        const double elapsed = secondsSince(start);
        figureSeconds += elapsed;
        state.SetIterationTime(elapsed);
    }
    const auto records = static_cast<double>(p.records);
    state.SetComplexityN(p.records);
    state.counters["records"] = records;
    const auto iterations = static_cast<double>(state.iterations());
    // Seconds per record, shown with an SI prefix (n for nanoseconds).
    state.counters["per_record"] = figureSeconds / iterations / records;
    state.counters["floor_per_record"] = floorSeconds / iterations / records;
    state.counters["ratio"] = floorSeconds > 0 ? figureSeconds / floorSeconds : 0;
}

}  // namespace

BENCHMARK(statisticsPage)
    ->Name("StatisticsPage/Years")
    ->DenseRange(1, 3)
    ->UseManualTime()
    ->Complexity(benchmark::oNLogN)
    ->Unit(benchmark::kMicrosecond);
