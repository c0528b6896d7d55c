/*
 * Times the parsing of a ten-year journal against the cheapest possible reading of the same file.
 * The text is built in memory and written once to a temporary folder; each iteration then reads it
 * twice from disk, first for the floor and then for the parser, with a separate clock for each.
 * Only the parser's time is handed to the benchmark library, while both totals feed the ratio.
 */
#include <chrono>

#include <QDate>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QUuid>

#include <benchmark/benchmark.h>

#include "SecondsSince.h"
#include "core/journal/JournalArchive.h"
#include "core/journal/JournalText.h"
#include "core/time/DayKey.h"

namespace {

// Ten times 365, leap days left out, so the last section is dated 28 December 2025.
constexpr int kDays = 3650;

/// Ten years of daily sections in the writer's form, one in ten the writing of an interrupted step, each
/// with about twenty lines of text.
QByteArray tenYearJournal()
{
    const QStringList phrases = {
        QStringLiteral(
            "Aujourd\u2019hui je commence par respirer calmement avant d\u2019ouvrir l\u2019ordinateur."),
        QStringLiteral("- Finir le rapport trimestriel et l\u2019envoyer \u00e0 l\u2019\u00e9quipe"),
        QStringLiteral("Je suis reconnaissant pour le caf\u00e9 chaud, le silence du matin et la pluie."),
        QStringLiteral("- [x] Marcher vingt minutes"),
        QStringLiteral(""),
        QStringLiteral("Ce qui compte vraiment cette semaine : dormir plus t\u00f4t, lire, appeler maman."),
    };
    QString text = JournalText::header();
    const QDate first(2016, 1, 1);
    for (int i = 0; i < kDays; ++i) {
        const QUuid run = QUuid::createUuid();
        const QString day = DayKey::format(first.addDays(i));
        QString body;
        for (int line = 0; line < 20; ++line) {
            // The start shifts by one phrase a day, so neighbouring bodies differ: day 0 begins
            // with phrase 0, day 1 with phrase 1, and both wrap after phrase 5.
            body += phrases[(i + line) % phrases.size()] + QLatin1Char('\n');
        }
        // Drops the final newline and, on days such as i = 4 whose first phrase is the empty one,
        // the blank line at the top.
        body = body.trimmed();
        const bool interrupted = i % 10 == 9;
        const QString title = interrupted ? QStringLiteral("Brouillon interrompu \u2014 Intention du jour")
                                          : QStringLiteral("Intention du jour");
        // An interrupted section's marker is made from its title and body, so both must be final
        // here; the others carry a position from 0 to 3.
        const QString marker = interrupted ? JournalText::contentMarker(run, title, body)
                                           : JournalText::positionMarker(run, i % 4);
        text += QStringLiteral("\n## ") + day + QStringLiteral(" \u2014 ") + title + QStringLiteral("\n\n")
                + marker + QLatin1Char('\n') + body + QLatin1Char('\n');
    }
    return text.toUtf8();
}

QString readText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // An unreadable file comes back as an empty text, the same as an empty journal.
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

/// Opening the journal page: read the file, decode it, parse it. Beside it, in the same iterations, the floor
/// that no reader can beat: read, decode and split into lines. The reported ratio must stay within 5.
void journalParse(benchmark::State& state)
{
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("journal.md"));
    const QByteArray bytes = tenYearJournal();
    QFile file(path);
    if (!directory.isValid() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        state.SkipWithError("cannot write the journal");
        return;
    }
    // Closing pushes out what QFile still buffers, so that the reads below, through other handles,
    // find the whole text.
    file.close();

    double floorSeconds = 0;
    double parseSeconds = 0;
    size_t sections = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        const QStringList lines = readText(path).split(QLatin1Char('\n'));
        benchmark::DoNotOptimize(lines.size());
        floorSeconds += secondsSince(start);

        start = std::chrono::steady_clock::now();
        const std::vector<JournalEntry> entries = JournalArchive::entries(readText(path));
        benchmark::DoNotOptimize(entries.data());
        const double parse = secondsSince(start);
        parseSeconds += parse;
        sections = entries.size();
        state.SetIterationTime(parse);
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["sections"] = static_cast<double>(sections);
    state.counters["MB"] = static_cast<double>(bytes.size()) / 1e6;
    state.counters["floor_ms"] = floorSeconds / iterations * 1e3;
    state.counters["ratio"] = floorSeconds > 0 ? parseSeconds / floorSeconds : 0;
    state.SetBytesProcessed(static_cast<int64_t>(bytes.size()) * state.iterations());
}

}  // namespace

BENCHMARK(journalParse)->Name("JournalParse/TenYearsDaily")->UseManualTime()->Unit(benchmark::kMillisecond);
