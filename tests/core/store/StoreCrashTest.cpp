#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "core/Paths.h"
#include "core/policy/Anomaly.h"
#include "core/store/Store.h"
#include "core/store/StoreFiles.h"
#include "platform/fake/FakeKeychain.h"
#include "support/FileMode.h"

namespace {

// A child run by the opening test below is told, by this variable, the rename it dies just before.
constexpr char killAtRenameVariable[] = "ZELMAR_STORE_KILL_AT_RENAME";
std::atomic<int> renamesSoFar{0};

void beforeRename()
{
    static const int killAt = [] {
        const char* value = std::getenv(killAtRenameVariable);
        return value == nullptr ? 0 : std::atoi(value);
    }();
    if (++renamesSoFar == killAt) {
        ::kill(::getpid(), SIGKILL);
    }
}

}  // namespace

// Every file the store replaces or sets aside, its own and Qt's moves alike, ends in one of these calls.
// Taken here, before the C library's, they stop the process at a chosen one; otherwise they only pass it on.
extern "C" int
renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags) noexcept
{
    beforeRename();
    return static_cast<int>(::syscall(SYS_renameat2, fromFolder, from, toFolder, to, flags));
}

extern "C" int renameat(int fromFolder, const char* from, int toFolder, const char* to) noexcept
{
    return renameat2(fromFolder, from, toFolder, to, 0);
}

extern "C" int rename(const char* from, const char* to) noexcept
{
    return renameat2(AT_FDCWD, from, AT_FDCWD, to, 0);
}

namespace {

// The child saving in a loop is this very test program, run on the hidden test below with this variable
// naming its folder.
constexpr char rootVariable[] = "ZELMAR_STORE_CRASH_ROOT";
constexpr char childTest[] = "StoreCrashTest.DISABLED_SavesSettingsUntilKilled";
// How many times the child is killed; raise it from the environment to run thousands by hand.
constexpr char killsVariable[] = "ZELMAR_STORE_CRASH_KILLS";
constexpr int defaultKills = 200;

int killCount()
{
    bool ok = false;
    const int kills = qEnvironmentVariableIntValue(killsVariable, &ok);
    return ok && kills > 0 ? kills : defaultKills;
}

/// The application's store in `root`: the default directory, sealed, with its file vault.
Store::Setup setup(const QString& root, LocalCredentials::KeychainMove& move)
{
    Store::Setup setup;
    setup.paths = Paths::under(root);
    setup.now = [] {
        return QDateTime::currentDateTimeUtc();
    };
    setup.keychainMove = &move;
    return setup;
}

/// Settings that carry their number in every part a torn save could mix up.
Config numbered(Config config, int number)
{
    const QString n = QString::number(number);
    config.why = n;
    config.emergencyCodeHash = QStringLiteral("hash-") + n;
    config.emergencySalt = QStringLiteral("salt-") + n;
    config.apiKey = QStringLiteral("zel_") + n;
    config.idleLockMinutes = 1 + number % 60;
    config.steps.front().title = QStringLiteral("Étape ") + n;
    config.enabled = true;
    return config;
}

/// Progress that carries its number where a tamper report would clear it.
AppState numbered(AppState state, int number)
{
    state.programsDone = {QStringLiteral("soir|") + QString::number(number)};
    state.lastUnlockedDay = QStringLiteral("2026-03-07");
    return state;
}

int numberOf(const QString& text, const QString& prefix = QString())
{
    bool ok = false;
    const int number = text.mid(prefix.size()).toInt(&ok);
    return ok && text.startsWith(prefix) ? number : -1;
}

void say(const QByteArray& line)
{
    // One write per line: the parent must never read half a number.
    [[maybe_unused]] const ssize_t written =
        ::write(STDOUT_FILENO, line.constData(), static_cast<size_t>(line.size()));
}

TEST(StoreCrashTest, DISABLED_SavesSettingsUntilKilled)
{
    const QString root = qEnvironmentVariable(rootVariable);
    if (root.isEmpty()) {
        GTEST_SKIP() << "run by KilledSavesLeaveTheLastOrThePreviousSettings";
    }
    FakeKeychain keychain;
    LocalCredentials::KeychainMove move;
    Store store(setup(root, move), keychain);
    int number = std::max(numberOf(store.config().why), 0);
    say("store-crash ready\n");
    for (;;) {
        ++number;
        if (store.update(numbered(store.config(), number))) {
            say("store-crash saved " + QByteArray::number(number) + '\n');
        }
        static_cast<void>(store.update(numbered(store.state(), number)));
    }
}

/// The last number the child reported saved in `output`, or `fallback` when it reported none.
int lastSaved(const QByteArray& output, int fallback)
{
    static const QRegularExpression saved(QStringLiteral("store-crash saved (\\d+)\\n"));
    int last = fallback;
    for (const QRegularExpressionMatch& match : saved.globalMatch(QString::fromLatin1(output))) {
        last = match.captured(1).toInt();
    }
    return last;
}

TEST(StoreCrashTest, KilledSavesLeaveTheLastOrThePreviousSettings)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    FakeKeychain keychain;
    LocalCredentials::KeychainMove move;
    int known = 0;
    int knownProgress = 0;
    {
        Store store(setup(root.path(), move), keychain);
        ASSERT_TRUE(store.update(numbered(store.config(), known)));
        ASSERT_TRUE(store.update(numbered(store.state(), known)));
    }

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(rootVariable), root.path());
    QRandomGenerator random(20261216);
    QElapsedTimer timer;
    timer.start();
    int advanced = 0;
    const int kills = killCount();
    for (int kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE(kill);
        QProcess child;
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=") + QLatin1String(childTest),
                     QStringLiteral("--gtest_also_run_disabled_tests")});
        ASSERT_TRUE(child.waitForStarted(10000));
        QByteArray output;
        // One whole save first, however slow the machine: the kill then lands among the saves that follow.
        while (!output.contains("store-crash saved ")) {
            ASSERT_TRUE(child.waitForReadyRead(10000)) << output.toStdString();
            output += child.readAllStandardOutput();
        }
        QThread::usleep(random.bounded(15000U));
        ASSERT_EQ(::kill(static_cast<pid_t>(child.processId()), SIGKILL), 0);
        ASSERT_TRUE(child.waitForFinished(10000));
        output += child.readAllStandardOutput();
        const int saved = lastSaved(output, known);

        Store store(setup(root.path(), move), keychain);

        // The save under way when the child died may or may not have reached the disk; nothing else.
        const int found = numberOf(store.config().why);
        EXPECT_TRUE(found == saved || found == saved + 1) << found << " after " << saved;
        EXPECT_FALSE(store.recoveredFromDamage());
        EXPECT_TRUE(store.tampered().isEmpty()) << store.tampered().join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(store.config().enabled);
        EXPECT_EQ(numberOf(store.config().emergencyCodeHash, QStringLiteral("hash-")), found);
        EXPECT_EQ(numberOf(store.config().emergencySalt, QStringLiteral("salt-")), found);
        EXPECT_EQ(store.config().steps.front().title, QStringLiteral("Étape ") + QString::number(found));
        // The vault is written before the settings file: its key may be one save ahead.
        const int key = numberOf(store.config().apiKey, QStringLiteral("zel_"));
        EXPECT_TRUE(key == found || key == found + 1) << key << " beside " << found;
        EXPECT_FALSE(store.credentialError());
        // The progress is saved after the settings of the same number: never ahead of them, never going
        // back, and never cleared as tampered.
        ASSERT_EQ(store.state().programsDone.size(), 1);
        const int progress = numberOf(store.state().programsDone.front(), QStringLiteral("soir|"));
        EXPECT_TRUE(progress >= knownProgress && progress <= found) << progress << " beside " << found;
        EXPECT_EQ(store.state().lastUnlockedDay, QStringLiteral("2026-03-07"));
        knownProgress = progress;
        if (HasFailure()) {
            return;
        }
        advanced += found > known ? 1 : 0;
        known = found;
    }
    // The kills must have landed among saves, not only before the first one.
    EXPECT_GT(advanced, kills / 2);
    std::cout << kills << " kills in " << timer.elapsed() << " ms; " << known << " saves survived\n";
}

// The child opening the store in the test below: the root of its folders comes in this variable.
constexpr char openingRootVariable[] = "ZELMAR_STORE_OPENING_ROOT";
constexpr char openingChildTest[] = "StoreCrashTest.DISABLED_OpensAndRecordsWhatItFound";

/// Whether the opening reported an edit, a damage or records taken from unsealed saves.
bool reportsAFinding(const Store& store)
{
    return !store.tampered().isEmpty() || store.recoveredFromDamage() || store.adoptedUnsealedSaves();
}

qsizetype editsRecorded(const Store& store)
{
    const std::vector<Anomaly>& anomalies = store.state().anomalies;
    return std::count_if(anomalies.begin(), anomalies.end(), [](const Anomaly& anomaly) {
        return anomaly.kind == Anomaly::Kind::fileEdited;
    });
}

TEST(StoreCrashTest, DISABLED_OpensAndRecordsWhatItFound)
{
    const QString root = qEnvironmentVariable(openingRootVariable);
    if (root.isEmpty()) {
        GTEST_SKIP() << "run by AnOpeningKilledAtAnyRenameLeavesWhatItFoundToTheNextOne";
    }
    FakeKeychain keychain;
    LocalCredentials::KeychainMove move;
    Store store(setup(root, move), keychain);
    // As the program does once it is assembled: the finding goes into the progress, then the store is told.
    if (reportsAFinding(store)) {
        AppState state = store.state();
        state.anomalies.push_back(
            Anomaly{QDateTime::currentDateTimeUtc(), Anomaly::Kind::fileEdited, 0, false});
        if (store.update(state)) {
            static_cast<void>(store.openingReportRecorded());
        }
    }
    say("store-opening done after " + QByteArray::number(renamesSoFar.load()) + " renames\n");
}

/// Replaces `from` by `to` in both copies of a record, as a hand edit does, leaving the seals alone.
void editBothCopies(const QString& path, const QByteArray& from, const QByteArray& to)
{
    for (const QString& copy : {path, StoreFiles::backupPath(path)}) {
        QByteArray bytes = FileMode::readFile(copy);
        ASSERT_TRUE(bytes.contains(from)) << copy.toStdString();
        ASSERT_TRUE(FileMode::writeFile(copy, bytes.replace(from, to)));
    }
}

TEST(StoreCrashTest, AnOpeningKilledAtAnyRenameLeavesWhatItFoundToTheNextOne)
{
    const struct
    {
        const char* name;
        std::function<void(const QString& directory)> change;
    } cases[] = {
        // The settings are saved again once the finding is recorded (their keys go to the vault).
        {"settings edited",
         [](const QString& directory) {
             editBothCopies(directory + QStringLiteral("/config.json"),
                            QByteArrayLiteral("\"enabled\": true"),
                            QByteArrayLiteral("\"enabled\": false"));
         }},
        {"progress edited",
         [](const QString& directory) {
             editBothCopies(directory + QStringLiteral("/state.json"),
                            QByteArrayLiteral("2026-03-07"),
                            QByteArrayLiteral("2026-03-08"));
         }},
        // Set aside, and replaced by fresh settings with the ritual off.
        {"settings damaged",
         [](const QString& directory) {
             ASSERT_TRUE(FileMode::writeFile(directory + QStringLiteral("/config.json"), "{"));
             ASSERT_TRUE(QFile::remove(directory + QStringLiteral("/config.backup.json")));
         }},
        // The record of unsealed saves carries no seal: what it vouches for is sealed again once recorded.
        {"edit vouched for by a forged record",
         [](const QString& directory) {
             const QString config = directory + QStringLiteral("/config.json");
             editBothCopies(
                 config, QByteArrayLiteral("\"enabled\": true"), QByteArrayLiteral("\"enabled\": false"));
             const QByteArray digest = StoreFiles::digest(FileMode::readFile(config));
             ASSERT_TRUE(FileMode::writeFile(directory + QStringLiteral("/unsealed-saves.json"),
                                             "{\"config.json\": [\"" + digest + "\"]}"));
         }},
    };

    // The report is only what was found: deleting it after the kill must not launder the finding either.
    for (const auto& c : cases) {
        for (const bool reportDeleted : {false, true}) {
            for (int killAt = 1;; ++killAt) {
                SCOPED_TRACE(testing::Message() << c.name << (reportDeleted ? ", report deleted" : "")
                                                << ", killed at rename " << killAt);
                QTemporaryDir root;
                ASSERT_TRUE(root.isValid());
                FakeKeychain keychain;
                LocalCredentials::KeychainMove move;
                {
                    Store store(setup(root.path(), move), keychain);
                    ASSERT_TRUE(store.update(numbered(store.config(), 1)));
                    ASSERT_TRUE(store.update(numbered(store.state(), 1)));
                }
                c.change(Paths::under(root.path()).storeDirectory());
                if (HasFatalFailure()) {
                    return;
                }

                QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
                environment.insert(QLatin1String(openingRootVariable), root.path());
                environment.insert(QLatin1String(killAtRenameVariable), QString::number(killAt));
                QProcess child;
                child.setProcessEnvironment(environment);
                child.start(QCoreApplication::applicationFilePath(),
                            {QStringLiteral("--gtest_filter=") + QLatin1String(openingChildTest),
                             QStringLiteral("--gtest_also_run_disabled_tests")});
                ASSERT_TRUE(child.waitForFinished(60000));
                const QByteArray output = child.readAllStandardOutput();
                const bool killed = child.exitStatus() == QProcess::CrashExit;
                ASSERT_EQ(killed, !output.contains("store-opening done")) << output.toStdString();
                if (killed && reportDeleted) {
                    QFile::remove(Paths::under(root.path()).storeDirectory() + QLatin1Char('/')
                                  + QLatin1String(Store::openingReportFile));
                }

                // The finding is either still reported or recorded; once recorded, it is not reported again.
                Store next(setup(root.path(), move), keychain);
                EXPECT_TRUE(reportsAFinding(next) || editsRecorded(next) == 1)
                    << next.config().enabled << ' ' << next.tampered().join(QLatin1Char(' ')).toStdString();
                if (!killed) {
                    EXPECT_FALSE(reportsAFinding(next));
                    EXPECT_EQ(editsRecorded(next), 1);
                    EXPECT_GT(killAt, 3);
                    std::cout << c.name << (reportDeleted ? ", report deleted" : "") << ": killed at each of "
                              << killAt - 1 << " renames\n";
                    break;
                }
                ASSERT_LT(killAt, 200) << "the opening never ends";
                if (HasFailure()) {
                    return;
                }
            }
        }
    }
}

}  // namespace
