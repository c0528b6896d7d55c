/*
 * Measures opening, saving and snapshotting a store filled with two years of records, each beside
 * a floor that does the bare file work in the same iteration. The helpers at the top build the
 * contents in memory; TwoYearStore writes them to a temporary folder and opens stores on it. Each
 * benchmark makes its own folder, checks ready(), then times floor and real work separately. The
 * progress must be built from the settings stored with it, since it refers to their steps and
 * rituals by id.
 */
#include <chrono>
#include <memory>

#include <QDate>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include "SecondsSince.h"
#include "core/Paths.h"
#include "core/cloud/CloudBackup.h"
#include "core/connections/LocalCredentials.h"
#include "core/store/Seal.h"
#include "core/store/Store.h"
#include "core/store/StoreFiles.h"
#include "core/time/DayKey.h"
#include "platform/fake/FakeKeychain.h"

namespace {

// Days 0 to 729 from firstDay carry records, the last being 28 February 2026; the store is opened
// on day 730, 1 March 2026, as if on the next morning.
constexpr int kStoreDays = 730;
// Sets both how many rituals the settings get and the modulus that indexes them in the progress,
// so the index stays in range.
constexpr int kRituals = 20;

const QDate firstDay(2024, 3, 1);

QDateTime at(const QDate& day, int hour, int minute)
{
    return QDateTime(day, QTime(hour, minute), Qt::UTC);
}

std::vector<Step> someSteps(int count)
{
    std::vector<Step> steps;
    for (int i = 0; i < count; ++i) {
        Step step = Step::defaultWrite();
        step.title = QStringLiteral("Étape %1").arg(i + 1);
        steps.push_back(step);
    }
    return steps;
}

/// Two years of use: twenty timed rituals and night blocks, six morning steps, a few connections.
Config twoYearSettings()
{
    Config config;
    config.steps = someSteps(6);
    config.emergencyCodeHash =
        QStringLiteral("9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08");
    config.emergencySalt = QStringLiteral("c2FsdHNhbHRzYWx0");
    config.lifeOSDestinationID = QStringLiteral("3F2504E0-4F89-11D3-9A0C-0305E82C3301");
    config.why = QStringLiteral("Commencer la journée par ce qui compte.");
    for (int i = 0; i < kRituals; ++i) {
        // The hours wrap after twelve rituals: i = 0 gets 7 and 8, i = 11 gets 18 and 19, and i =
        // 12 gets 7 and 8 again.
        Program program = Program::make(QStringLiteral("Rituel %1").arg(i + 1),
                                        7 + i % 12,
                                        0,
                                        8 + i % 12,
                                        30,
                                        someSteps(4),
                                        QStringLiteral("sun.max"),
                                        QStringLiteral("teal"));
        config.programs.push_back(program);
    }
    for (int i = 0; i < 8; ++i) {
        // Covers days 60i to 60i + 5, with a moment three days earlier; for i = 0 that is 27
        // February 2024, before the first record.
        config.pauses.push_back(Pause::make(DayKey::format(firstDay.addDays(i * 60)),
                                            DayKey::format(firstDay.addDays(i * 60 + 5)),
                                            at(firstDay.addDays(i * 60 - 3), 9, 0)));
    }
    return config;
}

/// Every morning done for two years, with per-step history and the capped side lists full.
AppState twoYearProgress(const Config& config)
{
    AppState state;
    state.onboarded = true;
    state.firstLaunch = at(firstDay, 8, 0);
    for (int i = 0; i < kStoreDays; ++i) {
        const QDate day = firstDay.addDays(i);
        const QString key = DayKey::format(day);
        // An emergency day counts as completed here too; only the flag in its record differs.
        state.completedDays.append(key);
        DayRecord record;
        record.day = key;
        record.lockedAt = at(day, 6, 0);
        record.unlockedAt = at(day, 6, 20 + i % 30);
        record.emergency = i % 97 == 0;
        state.history.push_back(record);
        for (const Step& step : config.steps) {
            state.recordStep(step.id, key);
        }
        // Rituals take turns, one a day: day 0 and day 20 both mark the first, so each is done 36
        // or 37 times. `config` must hold kRituals programs, or the index runs past the end.
        state.programsDone.append(config.programs[static_cast<size_t>(i % kRituals)].id.toString() + key);
    }
    state.lastUnlockedDay = state.completedDays.last();
    for (int i = 0; i < 50; ++i) {
        Anomaly anomaly;
        anomaly.date = at(firstDay.addDays(i * 14), 3, 0);
        anomaly.minutes = 30;
        state.anomalies.push_back(anomaly);
        state.emergencyUses.push_back(anomaly.date);
    }
    for (int i = 0; i < 200; ++i) {
        NightPause pause;
        pause.date = at(firstDay.addDays(i * 3), 23, 30);
        pause.reason = QStringLiteral("Travail urgent à finir");
        state.nightPauses.push_back(pause);
    }
    for (int i = 0; i < 60; ++i) {
        LifeOSItem item;
        item.title = QStringLiteral("Préparer la réunion %1").arg(i);
        item.day = DayKey::format(firstDay.addDays(kStoreDays - 60 + i));
        item.sentAt = at(firstDay.addDays(kStoreDays - 60 + i), 7, 0);
        item.receipt = QStringLiteral("r-%1").arg(i);
        state.lifeOSSent.push_back(item);
    }
    return state;
}

// Fifteen apps on each of the last 120 recorded days, 1800 additions; the nth app gets n minutes,
// so a day sums to 120 minutes.
UsageLog fourMonthsOfUsage()
{
    UsageLog usage;
    for (int i = 0; i < 120; ++i) {
        const QString key = DayKey::format(firstDay.addDays(kStoreDays - 120 + i));
        for (int app = 0; app < 15; ++app) {
            usage.add(60.0 * (app + 1),
                      QStringLiteral("app.number%1").arg(app),
                      QStringLiteral("App %1").arg(app),
                      key);
        }
    }
    return usage;
}

QByteArray twoYearJournal()
{
    QByteArray text = "# Journal\n";
    for (int i = 0; i < kStoreDays; ++i) {
        text += "\n## " + DayKey::format(firstDay.addDays(i)).toUtf8() + " \u2014 Intention du jour\n\n";
        text += QByteArray(
                    "Aujourd\u2019hui je commence par respirer calmement, puis j\u2019écris trois lignes.\n")
                    .repeated(8);
    }
    return text;
}

/// A sealed store folder holding two years of records, and everything needed to open it.
class TwoYearStore
{
public:
    // Fills the folder in one chain of conditions, where the first failure skips the writes after
    // it; the outcome is kept for ready().
    TwoYearStore()
    {
        Config config = twoYearSettings();
        const std::optional<SealKey> key =
            Seal::key(LocalSecret(m_paths.secretsDirectory(), m_keychain), directory(), true);
        ConnectionLog log;
        log.record(
            ConnectionKind::webhook, QStringLiteral("send"), true, QStringLiteral("ok"), at(firstDay, 9, 0));
        log.record(ConnectionKind::lifeos,
                   QStringLiteral("read"),
                   false,
                   QStringLiteral("network"),
                   at(firstDay, 9, 5));
        MorningMemory memory;
        memory.day = DayKey::format(firstDay.addDays(kStoreDays - 1));
        memory.entries.push_back(
            MorningMemory::Entry::make(config.steps.front().id,
                                       StepKind::write,
                                       QStringLiteral("Une page d’intention.").repeated(20),
                                       {}));
        // The key is tested before the first write, because an empty one means a file without a
        // seal, as for the usage, connections and memory.
        m_ready = m_root.isValid() && key && QDir().mkpath(directory())
                  && StoreFiles::write(config, file(Store::configFile), key)
                  && StoreFiles::write(twoYearProgress(config), file(Store::stateFile), key)
                  && StoreFiles::write(fourMonthsOfUsage(), file(Store::usageFile), std::nullopt)
                  && StoreFiles::write(log, file(Store::connectionsFile), std::nullopt)
                  && StoreFiles::write(memory, file(Store::morningMemoryFile), std::nullopt);
        QFile journal(file("journal.md"));
        // Written straight through QFile, since the journal is plain text and gets no seal here;
        // closing at the end of the constructor flushes it.
        m_ready = m_ready && journal.open(QIODevice::WriteOnly) && journal.write(twoYearJournal()) > 0;
    }

    bool ready() const { return m_ready; }

    QString directory() const { return m_root.path() + QStringLiteral("/store"); }

    QString file(const char* name) const { return directory() + QLatin1Char('/') + QLatin1String(name); }

    /// The files an opening reads, with the seals of the sealed ones.
    QStringList readFiles() const
    {
        return {file(Store::configFile),
                StoreFiles::sealPath(file(Store::configFile)),
                file(Store::stateFile),
                StoreFiles::sealPath(file(Store::stateFile)),
                file(Store::usageFile),
                file(Store::morningMemoryFile),
                file(Store::connectionsFile)};
    }

    /// Without `withVault` the store keeps no vault, so that the opening is measured alone; with it, the
    /// service keys live in the secrets folder as they do for the application's store.
    std::unique_ptr<Store> open(bool withVault = false)
    {
        Store::Setup setup;
        setup.paths = m_paths;
        setup.directory = directory();
        setup.sealed = true;
        // A fixed clock, 6:10 UTC on the day after the last record, so that every run opens the
        // store at the same moment.
        setup.now = [] {
            return at(firstDay.addDays(kStoreDays), 6, 10);
        };
        if (withVault) {
            setup.credentialVault = std::make_shared<LocalCredentials>(
                directory(), LocalSecret(m_paths.secretsDirectory(), m_keychain), m_keychainMove);
        }
        // A new store over the same folder at each call; the folder goes away with this object,
        // which must therefore outlive it.
        return std::make_unique<Store>(std::move(setup), m_keychain);
    }

private:
    // Declared first because m_paths is built from its path; being destroyed last, it removes the
    // folder after the other members are gone.
    QTemporaryDir m_root;
    Paths m_paths = Paths::under(m_root.path());
    FakeKeychain m_keychain;
    LocalCredentials::KeychainMove m_keychainMove;
    bool m_ready = false;
};

/// Opening the store beside the floor of reading the same files with QFile and parsing them with
/// QJsonDocument, in the same iterations. The ratio must stay within 3.
void storeOpen(benchmark::State& state)
{
    TwoYearStore store;
    if (!store.ready()) {
        state.SkipWithError("cannot write the store");
        return;
    }
    const QStringList files = store.readFiles();
    qint64 bytes = 0;
    double floorSeconds = 0;
    double openSeconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        // Starts over at each pass, so "KB" is the size of one reading and not the sum of all of
        // them.
        bytes = 0;
        for (const QString& path : files) {
            QFile file(path);
            // A file that cannot be opened counts as empty, and content that is not JSON gives a
            // null document; neither stops the floor.
            const QByteArray content = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
            const QJsonDocument document = QJsonDocument::fromJson(content);
            benchmark::DoNotOptimize(document.isObject());
            bytes += content.size();
        }
        floorSeconds += secondsSince(start);

        start = std::chrono::steady_clock::now();
        const std::unique_ptr<Store> opened = store.open();
        benchmark::DoNotOptimize(opened->state().completedDays.size());
        // Taken before `opened` goes out of scope, so the closing of the store is not in the
        // figure.
        const double open = secondsSince(start);
        openSeconds += open;
        state.SetIterationTime(open);
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["KB"] = static_cast<double>(bytes) / 1e3;
    state.counters["floor_ms"] = floorSeconds / iterations * 1e3;
    state.counters["ratio"] = floorSeconds > 0 ? openSeconds / floorSeconds : 0;
}

/// Writes `bytes` to `name` in the folder `folder` as an atomic replacement does: a new file, written and
/// flushed, then renamed over the old one. The folder's own flush is left to the caller.
bool replaceFile(int folder, const char* name, const QByteArray& bytes)
{
    const QByteArray temporary = QByteArray(name).append(".tmp");
    // The name is relative to the open folder. O_TRUNC clears a temporary file left by an earlier
    // failure, so no old bytes remain behind the new ones.
    const int file = ::openat(folder, temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (file < 0) {
        return false;
    }
    // A short write counts as a failure. The flush has to come before the rename, or after a crash
    // the final name could point to content that never reached the disk.
    const bool written = ::write(file, bytes.constData(), static_cast<size_t>(bytes.size())) == bytes.size()
                         && ::fsync(file) == 0;
    // close() comes first in the condition so that the descriptor is released even when writing
    // failed; the old file is replaced only if all went well.
    return ::close(file) == 0 && written && ::renameat(folder, temporary.constData(), folder, name) == 0;
}

/// Saving the settings of the application's store (sealed, its service keys in the vault) beside the physical
/// floor of the same bytes, in the same iterations: the two copies of the settings and their two seals, each
/// file written, flushed and renamed, and the folder flushed after each copy. The ratio must stay within 1.3.
void storeSave(benchmark::State& state)
{
    TwoYearStore store;
    if (!store.ready()) {
        state.SkipWithError("cannot write the store");
        return;
    }
    const std::unique_ptr<Store> opened = store.open(true);
    // A first save outside the clock puts the service keys in place, so the measured saves start
    // from a store that already has them.
    Config withKeys = opened->config();
    withKeys.apiKey = QStringLiteral("zel_0123456789abcdef0123456789abcdef");
    withKeys.todoistKey = QStringLiteral("0123456789abcdef0123456789abcdef01234567");
    if (!opened->update(withKeys)) {
        state.SkipWithError("the first save failed");
        return;
    }
    // A sibling of the store folder, so the floor works under the same temporary root without
    // touching the store, and is removed with it.
    const QString floorPath = store.directory() + QStringLiteral("-floor");
    QDir().mkpath(floorPath);
    const int floorFolder =
        ::open(QFile::encodeName(floorPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    double floorSeconds = 0;
    double saveSeconds = 0;
    int number = 0;
    qint64 bytes = 0;
    for (auto _ : state) {
        Config config = opened->config();
        // Changes on each pass, "Version 1", "Version 2" and so on, so that no save repeats the
        // settings of the one before.
        config.why = QStringLiteral("Version %1").arg(++number);
        // Encoded before the clock starts, so that the floor holds file work only, and without the
        // service keys, which are meant for the vault.
        const QByteArray content = *StoreFiles::encode(Json::encode(Credentials::removingFrom(config)));
        const QByteArray seal = QByteArray(64, 'a');
        bytes = content.size();

        auto start = std::chrono::steady_clock::now();
        for (const char* name : {"config.backup.json", "config.json"}) {
            // Four files are replaced per pass, hence four file flushes plus two of the folder.
            // The name built by append() lives until the end of the whole expression, so its
            // pointer holds during the call.
            const bool written = replaceFile(floorFolder, QByteArray(name).append(".sig").constData(), seal)
                                 && replaceFile(floorFolder, name, content) && ::fsync(floorFolder) == 0;
            benchmark::DoNotOptimize(written);
        }
        floorSeconds += secondsSince(start);

        start = std::chrono::steady_clock::now();
        const bool saved = opened->update(config);
        const double save = secondsSince(start);
        if (!saved) {
            state.SkipWithError("the save failed");
            return;
        }
        saveSeconds += save;
        state.SetIterationTime(save);
    }
    ::close(floorFolder);
    const auto iterations = static_cast<double>(state.iterations());
    // One copy of the settings without its seal; the floor writes about twice this per pass.
    state.counters["KB"] = static_cast<double>(bytes) / 1e3;
    state.counters["floor_ms"] = floorSeconds / iterations * 1e3;
    state.counters["ratio"] = floorSeconds > 0 ? saveSeconds / floorSeconds : 0;
}

/// Making a cloud snapshot of the two-year store beside the floor of copying the same files with QFile and
/// flushing each to disk, in the same iterations. The ratio must stay within 3.
void cloudSnapshot(benchmark::State& state)
{
    TwoYearStore store;
    if (!store.ready()) {
        state.SkipWithError("cannot write the store");
        return;
    }
    const Config config = twoYearSettings();
    const QString cloud = store.directory() + QStringLiteral("-cloud");
    const QString floorFolder = store.directory() + QStringLiteral("-copy");
    QDir().mkpath(floorFolder);
    double floorSeconds = 0;
    double snapshotSeconds = 0;
    qint64 bytes = 0;
    int number = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        bytes = 0;
        for (const QLatin1String name : CloudBackup::copied) {
            QFile source(store.directory() + QLatin1Char('/') + name);
            if (!source.open(QIODevice::ReadOnly)) {
                continue;
            }
            const QByteArray content = source.readAll();
            QFile copy(floorFolder + QLatin1Char('/') + name);
            // flush() hands QFile's buffer to the system and fsync() puts it on disk; the other
            // way round, bytes still in the buffer would miss the disk flush.
            const bool written = copy.open(QIODevice::WriteOnly) && copy.write(content) == content.size()
                                 && copy.flush() && ::fsync(copy.handle()) == 0;
            benchmark::DoNotOptimize(written);
            bytes += content.size();
        }
        floorSeconds += secondsSince(start);

        start = std::chrono::steady_clock::now();
        // One second later at each pass, starting at 6:10:01, so that no two snapshots bear the
        // same moment.
        const auto made = CloudBackup::create(
            store.directory(), config, cloud, at(firstDay.addDays(kStoreDays), 6, 10).addSecs(++number));
        const double snapshot = secondsSince(start);
        if (!made) {
            state.SkipWithError("the snapshot failed");
            return;
        }
        snapshotSeconds += snapshot;
        state.SetIterationTime(snapshot);
        // Removed once its time is taken, so that snapshots do not pile up in the folder from pass
        // to pass.
        QDir(*made).removeRecursively();
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["KB"] = static_cast<double>(bytes) / 1e3;
    state.counters["floor_ms"] = floorSeconds / iterations * 1e3;
    state.counters["ratio"] = floorSeconds > 0 ? snapshotSeconds / floorSeconds : 0;
}

}  // namespace

// Manual time leaves the floor out of the reported figure, so a run lasts longer than that figure
// suggests.
BENCHMARK(storeOpen)->Name("Store/OpenTwoYears")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(storeSave)->Name("Store/SaveSettings")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(cloudSnapshot)->Name("Cloud/SnapshotTwoYears")->UseManualTime()->Unit(benchmark::kMillisecond);
