/*
 * Checks the paths LinuxSystemFacts derives from the running program, the home, the bin folder and
 * the config folder handed to it. The first test compares derived strings; the second creates a
 * file to show that the program to protect depends on what exists on disk.
 */
#include "platform/linux/LinuxSystemFacts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(LinuxSystemFacts, TheUserInstallComesFirstAmongTheInstalledPlaces)
{
    // Without a bin folder of its own, the user install is looked for in .local/bin under the
    // home; a given folder is used as it stands.
    const struct
    {
        QString binHome;
        QString userProgram;
    } cases[] = {
        {QString(), QStringLiteral("/home/camille/.local/bin/zelmar")},
        {QStringLiteral("/home/camille/bin"), QStringLiteral("/home/camille/bin/zelmar")},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.binHome.toStdString());
        // The program runs from /opt, which is not among the installed places, so the list must
        // not pick it up.
        const LinuxSystemFacts facts({QStringLiteral("/opt/zelmar/zelmar"),
                                      QStringLiteral("/home/camille"),
                                      c.binHome,
                                      QStringLiteral("/home/camille/.config")});
        EXPECT_EQ(
            facts.installedPrograms(),
            QStringList(
                {c.userProgram, QStringLiteral("/usr/bin/zelmar"), QStringLiteral("/usr/local/bin/zelmar")}));
        EXPECT_EQ(facts.runningProgram(), QStringLiteral("/opt/zelmar/zelmar"));
        EXPECT_EQ(facts.autostartEntry(), QStringLiteral("/home/camille/.config/autostart/zelmar.desktop"));
        EXPECT_TRUE(facts.machineUnitFile().startsWith(QStringLiteral("/etc/systemd/user/")));
    }
}

TEST(LinuxSystemFacts, ACommitmentProtectsTheUserInstallWhenThereIsOneElseTheRunningProgram)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const LinuxSystemFacts facts({QStringLiteral("/opt/zelmar/zelmar"),
                                  home.path(),
                                  QString(),
                                  home.filePath(QStringLiteral(".config"))});
    EXPECT_EQ(facts.programToProtect(), QStringLiteral("/opt/zelmar/zelmar"));

    // The same object is asked again after the file appears, so the answer must follow the disk
    // and not be settled at construction. An empty file without execute permission is enough.
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral(".local/bin")));
    QFile program(home.filePath(QStringLiteral(".local/bin/zelmar")));
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.close();
    EXPECT_EQ(facts.programToProtect(), home.filePath(QStringLiteral(".local/bin/zelmar")));
}

}  // namespace
