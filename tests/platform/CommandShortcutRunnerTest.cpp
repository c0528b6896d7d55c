/*
 * Checks that CommandShortcutRunner lists and runs shortcuts through a program named `shortcuts`,
 * here a shell script written into a temporary folder. A run is started by name and yields a
 * number; its end arrives later as a signal carrying that number and a status. The script leaves
 * its arguments in a file, which shows both what reached the program and, when the file is absent,
 * that nothing was run.
 */
#include "platform/linux/CommandShortcutRunner.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

/// A `shortcuts` program in a temporary folder: `list` prints two names, `run` records its arguments one per
/// line and fails with status 3 for the shortcut "échec", hangs for "long".
class CommandShortcutRunnerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(QDir().mkpath(bin()));
        QFile program(bin() + QStringLiteral("/shortcuts"));
        ASSERT_TRUE(program.open(QIODevice::WriteOnly));
        // `list` exits before the recording line, so the record file exists only after a run. The
        // blank line in the listing must not become a name. `exec` makes the sleep take the place
        // of the shell, so stopping the run stops the sleep itself and leaves no child behind.
        program.write("#!/bin/sh\n"
                      "if [ \"$1\" = list ]; then printf 'Matin\\n\\nJournal du soir\\n'; exit 0; fi\n"
                      "printf '%s\\n' \"$@\" > \""
                      + record().toUtf8()
                      + "\"\n"
                        "[ \"$2\" = long ] && exec sleep 30\n"
                        "[ \"$2\" = \"échec\" ] && exit 3\n"
                        "exit 0\n");
        program.close();
        // A newly written file is not executable, and without this bit the system would refuse to
        // start it.
        program.setPermissions(program.permissions() | QFileDevice::ExeOwner);
    }

    QString bin() const { return root.path() + QStringLiteral("/bin"); }

    QString record() const { return root.path() + QStringLiteral("/run.args"); }

    QStringList recorded() const
    {
        QFile file(record());
        if (!file.open(QIODevice::ReadOnly)) {
            return {};
        }
        QString text = QString::fromUtf8(file.readAll());
        // Removes the final newline, which would otherwise add an empty last argument to the
        // split.
        text.chop(1);
        return text.split(QLatin1Char('\n'));
    }

    /// The status of the run's end.
    std::optional<int> statusOf(CommandShortcutRunner& runner, quint64 run)
    {
        // The spy only sees signals sent after it is made. Call this right after start(), before
        // the event loop has had a chance to deliver the end of the run. An empty result means
        // that no end came within ten seconds or that the first one belonged to another run, which
        // keeps it apart from the status -1.
        QSignalSpy spy(&runner, &ShortcutRunner::finished);
        if (!spy.wait(10000)) {
            return std::nullopt;
        }
        if (spy.at(0).at(0).value<quint64>() != run) {
            return std::nullopt;
        }
        return spy.at(0).at(1).toInt();
    }

    QTemporaryDir root;
};

TEST_F(CommandShortcutRunnerTest, ListsAndRunsShortcutsByName)
{
    CommandShortcutRunner runner(ProgramRunner({bin()}));
    EXPECT_TRUE(runner.isAvailable());
    EXPECT_EQ(runner.list(), (QStringList{QStringLiteral("Matin"), QStringLiteral("Journal du soir")}));

    // Quotes, spaces and shell syntax reach the program as one untouched argument.
    const QString name = QStringLiteral("Mon \"journal\" ; $(touch pris) `id` *");
    const Result<quint64, QString> run = runner.start(name);
    ASSERT_TRUE(run);
    EXPECT_EQ(statusOf(runner, *run), 0);
    EXPECT_EQ(recorded(), (QStringList{QStringLiteral("run"), name}));
    // A shell would have run the `touch` in the name and left this file in the current folder.
    EXPECT_FALSE(QFile::exists(QDir::current().filePath(QStringLiteral("pris"))));

    const Result<quint64, QString> failing = runner.start(QStringLiteral("échec"));
    ASSERT_TRUE(failing);
    EXPECT_EQ(statusOf(runner, *failing), 3);
}

TEST_F(CommandShortcutRunnerTest, AStoppedRunEndsWithoutAStatus)
{
    CommandShortcutRunner runner(ProgramRunner({bin()}));
    const Result<quint64, QString> run = runner.start(QStringLiteral("long"));
    ASSERT_TRUE(run);
    // Waits for the record file so that the stop hits a script that is already running. The event
    // loop turns meanwhile, but a "long" run does not end in that time, so statusOf() cannot miss
    // its signal.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(record()); }, 5000));
    runner.terminate(*run);
    // -1 marks an end without an exit status, unlike the 3 of a program that failed by itself.
    EXPECT_EQ(statusOf(runner, *run), -1);
}

TEST_F(CommandShortcutRunnerTest, RefusedNamesAndAMissingProgramRunNothing)
{
    CommandShortcutRunner runner(ProgramRunner({bin()}));
    // Slashes, a leading dash, a line break and an empty name are refused before any program
    // starts. The dash would read as an option, and a name with a line break could not come from a
    // listing with one name per line.
    for (const QString& name : {QStringLiteral("a/b"),
                                QStringLiteral("../x"),
                                QStringLiteral("-h"),
                                QStringLiteral("deux\nlignes"),
                                QString()}) {
        SCOPED_TRACE(name.toStdString());
        const Result<quint64, QString> run = runner.start(name);
        ASSERT_FALSE(run);
        EXPECT_EQ(run.error(), QStringLiteral("nom de raccourci refusé"));
    }
    EXPECT_FALSE(QFile::exists(record()));

    // With no program in the search folder, the list is empty and a start fails at once with its
    // own message, so no run number is handed out.
    CommandShortcutRunner absent(ProgramRunner({root.path() + QStringLiteral("/none")}));
    EXPECT_FALSE(absent.isAvailable());
    EXPECT_TRUE(absent.list().isEmpty());
    const Result<quint64, QString> run = absent.start(QStringLiteral("Matin"));
    ASSERT_FALSE(run);
    EXPECT_EQ(run.error(), QStringLiteral("programme « shortcuts » introuvable"));
}

TEST_F(CommandShortcutRunnerTest, TheNamesAreTheLinesAsPrintedHoweverTheListingEnded)
{
    struct Case
    {
        const char* name;
        const char* script;
    };

    // Names already printed are kept whether the program fails or is cut off at the time limit.
    // The spaces around "Matin" belong to the name and stay; only empty lines are dropped.
    const Case cases[] = {
        {"failing status", "printf ' Matin \\nJournal\\n\\n'; exit 2"},
        {"past the time limit", "printf ' Matin \\nJournal\\n'; exec sleep 30"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Each case has its own folder, since the program must be called `shortcuts` in both.
        const QString folder = root.path() + QStringLiteral("/") + QString::fromLatin1(test.name);
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile program(folder + QStringLiteral("/shortcuts"));
        ASSERT_TRUE(program.open(QIODevice::WriteOnly));
        program.write(QByteArray("#!/bin/sh\n") + test.script + "\n");
        program.close();
        program.setPermissions(program.permissions() | QFileDevice::ExeOwner);
        CommandShortcutRunner runner(ProgramRunner({folder}));
        EXPECT_EQ(runner.list(), (QStringList{QStringLiteral(" Matin "), QStringLiteral("Journal")}));
    }
}

}  // namespace
