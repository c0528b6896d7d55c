/*
 * Runs the login agent against a fake `systemctl` whose exit status each case chooses, with or
 * without an autostart entry, and compares the answer it signals. The agent gets the folder to
 * search and the entry's path from the test, so the machine's own units play no part.
 */
#include "platform/linux/SystemdLoginAgent.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

/// A `systemctl` in a temporary folder that records its arguments and ends with the status written in a
/// file beside it (no file: the tool is missing).
class SystemdLoginAgentTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(root.isValid()); }

    void install(int status) const
    {
        ASSERT_TRUE(QDir().mkpath(bin()));
        QFile program(bin() + QStringLiteral("/systemctl"));
        ASSERT_TRUE(program.open(QIODevice::WriteOnly));
        // The script writes each argument on a line of its own, which keeps their borders visible,
        // then prints a line that the agent must not take for an answer.
        program.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + args().toUtf8() + "\"\necho noise\nexit "
                      + QByteArray::number(status) + "\n");
        program.close();
        // Without the execute permission the file could not be run as a program.
        program.setPermissions(program.permissions() | QFileDevice::ExeOwner);
    }

    void autostart() const
    {
        ASSERT_TRUE(QDir().mkpath(root.path() + QStringLiteral("/autostart")));
        QFile entry(autostartFile());
        ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
        entry.write("[Desktop Entry]\n");
    }

    QString bin() const { return root.path() + QStringLiteral("/bin"); }

    QString args() const { return root.path() + QStringLiteral("/args"); }

    QString autostartFile() const { return root.path() + QStringLiteral("/autostart/zelmar.desktop"); }

    std::optional<LoginAgentAnswer> checkOnce()
    {
        SystemdLoginAgent agent({bin()}, autostartFile());
        QSignalSpy spy(&agent, &LoginAgent::answered);
        agent.check();
        // No answer within 10 s gives an empty result, which differs from an answer whose first
        // part is empty because the tool is missing.
        if (!spy.wait(10000)) {
            return std::nullopt;
        }
        return spy.at(0).at(0).value<LoginAgentAnswer>();
    }

    QTemporaryDir root;
};

TEST_F(SystemdLoginAgentTest, TheUnitsStatusAnswers)
{
    struct Case
    {
        const char* name;
        std::optional<int> status;
        bool autostart;
        LoginAgentAnswer expected;
    };

    const Case cases[] = {
        {"active", 0, false, {true, false}},
        {"inactive", 3, false, {false, false}},
        {"other failure", 1, true, {false, true}},
        {"no tool", std::nullopt, false, {std::nullopt, false}},
        {"no tool, an autostart entry", std::nullopt, true, {std::nullopt, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the case before left, or "no tool" would find the earlier program.
        QDir(bin()).removeRecursively();
        QFile::remove(autostartFile());
        if (c.status) {
            install(*c.status);
        }
        if (c.autostart) {
            autostart();
        }
        EXPECT_EQ(checkOnce(), std::optional(c.expected));
    }
    // The record lies outside the removed folder, so it outlives the last two cases, which run no
    // tool: these are the arguments from "other failure".
    QFile recorded(args());
    ASSERT_TRUE(recorded.open(QIODevice::ReadOnly));
    EXPECT_EQ(recorded.readAll(), QByteArray("--user\nis-active\n--quiet\ncom.daverlonix.zelmar.service\n"));
}

}  // namespace
