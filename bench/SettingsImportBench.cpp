#include <optional>

#include <QByteArray>

#include <benchmark/benchmark.h>

#include "core/model/Config.h"
#include "core/model/ImportLimits.h"
#include "core/model/SettingsBackup.h"

namespace {

constexpr qsizetype kImportCap = 4 * 1024 * 1024;

QByteArray joined(const QByteArray& entry, qsizetype count)
{
    return QByteArray(entry + ",").repeated(count - 1) + entry;
}

QByteArray envelope(const QByteArray& config)
{
    return R"({"format":"zelmar-settings","version":1,"config":)" + config + "}";
}

/// A file just under the import's cap whose `key` holds as many copies of `entry` as fit.
QByteArray filled(const QByteArray& key, const QByteArray& entry)
{
    const QByteArray empty = envelope("{\"" + key + "\":[]}");
    return envelope("{\"" + key + "\":[" + joined(entry, (kImportCap - empty.size()) / (entry.size() + 1))
                    + "]}");
}

/// The largest file the bounds keep whole: every ritual with every step, every step with every line.
QByteArray atTheBounds()
{
    const QByteArray step = R"({"kind":"checklist","title":"Liste","items":[)"
                            + joined(R"("ligne")", ImportLimits::maxItems) + "]}";
    const QByteArray program =
        R"({"name":"Soir","startHour":21,"steps":[)" + joined(step, ImportLimits::maxSteps) + "]}";
    return envelope(R"({"steps":[)" + joined(step, ImportLimits::maxSteps) + R"(],"programs":[)"
                    + joined(program, ImportLimits::maxRituals) + "]}");
}

/// What the import does with the bytes of a file once read: cut the lists in the text, decode once, bound
/// the values.
void settingsImport(benchmark::State& state, const QByteArray& file)
{
    std::size_t rituals = 0;
    for (auto _ : state) {
        ImportLimits::Cuts cuts;
        const std::optional<QByteArray> kept = ImportLimits::bounded(file, cuts);
        std::optional<SettingsBackup::Contents> read = kept ? SettingsBackup::contents(*kept) : std::nullopt;
        if (!read) {
            state.SkipWithError("the file does not read");
            return;
        }
        cuts += ImportLimits::apply(read->config);
        rituals = read->config.programs.size();
        benchmark::DoNotOptimize(cuts);
    }
    state.counters["MB"] = static_cast<double>(file.size()) / 1e6;
    state.counters["rituals"] = static_cast<double>(rituals);
    state.SetBytesProcessed(static_cast<int64_t>(file.size()) * state.iterations());
}

}  // namespace

BENCHMARK_CAPTURE(settingsImport, EmptyRitualsToTheCap, filled("programs", "{}"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(settingsImport, OneWeekdayToTheCap, filled("activeWeekdays", "1"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(settingsImport, EverythingTheBoundsKeep, atTheBounds())->Unit(benchmark::kMillisecond);
