#include <csignal>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>
#include <unistd.h>

#include "core/Paths.h"
#include "core/store/Store.h"
#include "platform/fake/FakeKeychain.h"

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

}  // namespace
