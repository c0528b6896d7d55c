#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

/// The usual console table of a benchmark program, then one line per goal: "what: figure (goal at most
/// limit): ok" or "… over", which `make bench` gathers into its summary. It remembers whether a benchmark
/// could not run, so that the program then ends in failure; a goal missed never does, since its figure is the
/// result. Goals come from the counters a benchmark sets ("budget_ms": the mean time of an iteration within
/// it; "ratio_to_bare" within "goal_ratio") and from what a derived reporter adds with `goal`.
class GoalReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred) {
                m_failed = true;
            } else if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
                goalsOfCounters(run);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const std::string& line : m_goals) {
            std::printf("%s\n", line.c_str());
        }
        std::fflush(stdout);
    }

    /// Whether a benchmark could not run (it stopped with an error).
    [[nodiscard]] bool failed() const { return m_failed; }

protected:
    /// Records a goal whose figure and limit are already written with their units.
    void goal(const std::string& what, const std::string& figure, const std::string& limit, bool met)
    {
        m_goals.push_back(what + ": " + figure + " (goal at most " + limit + "): " + (met ? "ok" : "over"));
    }

    static std::string number(const char* format, double value)
    {
        char text[64];
        std::snprintf(text, sizeof text, format, value);
        return text;
    }

private:
    void goalsOfCounters(const Run& run)
    {
        const auto budget = run.counters.find("budget_ms");
        if (budget != run.counters.end()) {
            const double mean = run.real_accumulated_time / static_cast<double>(run.iterations) * 1000;
            goal(run.benchmark_name(),
                 number("%.1f ms", mean),
                 number("%.0f ms", budget->second.value),
                 mean <= budget->second.value);
        }
        const auto ratio = run.counters.find("ratio_to_bare");
        const auto limit = run.counters.find("goal_ratio");
        if (ratio != run.counters.end() && limit != run.counters.end()) {
            goal(run.benchmark_name() + " beside the bare windows",
                 number("%.2f×", ratio->second.value),
                 number("%.1f×", limit->second.value),
                 ratio->second.value <= limit->second.value);
        }
    }

    std::vector<std::string> m_goals;
    bool m_failed = false;
};

/// Runs the benchmarks the command line selects with `reporter` as the display; the program's status: 1 when
/// an argument is unknown or a benchmark could not run, 0 otherwise, whatever the figures.
inline int runGoalBenchmarks(int argc, char** argv, GoalReporter& reporter)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.failed() ? 1 : 0;
}
