/*
 * Tests how a list of program names is read from and written to the text form of the gsettings
 * command. Parsing is checked on fixed strings; the round trip runs a small shell script named
 * gsettings from a temporary folder, so the user's real settings stay untouched.
 */
#include "platform/linux/GSettingsGrabRules.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

TEST(GSettingsGrabRulesTest, ReadsTheFormsGSettingsPrints)
{
    struct Case
    {
        QString printed;
        // No value means the text is not a list of strings, which is distinct from a valid list
        // with no entries.
        std::optional<QStringList> rules;
    };

    // Both quote styles and backslash escapes are read: the printed 'a\\b' stands for a\b. A bare
    // string, an unclosed list and a missing comma are refused whole, with no partial result.
    const Case cases[] = {
        {u"@as []\n"_s, QStringList()},
        {u"['gnome-boxes', 'Xephyr']\n"_s, QStringList{u"gnome-boxes"_s, u"Xephyr"_s}},
        {u"[\"it's\", 'a\\\\b', 'say \\'hi\\'']"_s, QStringList{u"it's"_s, u"a\\b"_s, u"say 'hi'"_s}},
        {u"'Zelmar'"_s, std::nullopt},
        {u"['open"_s, std::nullopt},
        {u"['a' 'b']"_s, std::nullopt},
        {u""_s, std::nullopt},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(GSettingsGrabRules::parse(each.printed), each.rules) << each.printed.toStdString();
    }
}

TEST(GSettingsGrabRulesTest, WritesThroughGSettingsWhatItReadsBack)
{
    // A `gsettings` that keeps what "set" gives for the grab list and prints it on "get"; any other key
    // fails.
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(QDir(root.path()).mkpath(u"bin"_s));
    QFile script(root.filePath(u"bin/gsettings"_s));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // "set" insists on exactly four arguments, so a value split at its spaces would fail. The
    // value is kept in a file beside the script, named after the key.
    script.write("#!/bin/sh\n"
                 "store=\"$(dirname \"$0\")/$3\"\n"
                 "case \"$2 $3\" in\n"
                 "  'org.gnome.mutter.wayland xwayland-grab-access-rules') empty='@as []' ;;\n"
                 "  *) exit 1 ;;\n"
                 "esac\n"
                 "case \"$1\" in\n"
                 "  get) if [ -f \"$store\" ]; then cat \"$store\"; else echo \"$empty\"; fi ;;\n"
                 "  set) [ $# -eq 4 ] || exit 1; printf '%s\\n' \"$4\" > \"$store\" ;;\n"
                 "  *) exit 1 ;;\n"
                 "esac\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    GSettingsGrabRules rules(ProgramRunner({root.filePath(u"bin"_s)}));
    EXPECT_EQ(rules.read(), QStringList());
    // Quotes, a backslash and shell syntax must come back unchanged, as plain text inside one
    // argument.
    const QStringList written{u"gnome-boxes"_s, u"it's; $(touch x)"_s, u"a\\b"_s, u"Zelmar"_s};
    ASSERT_TRUE(rules.write(written));
    EXPECT_EQ(rules.read(), written);

    // The search folder does not exist, so the program cannot be started: reading gives no value
    // and writing reports failure.
    GSettingsGrabRules missing(ProgramRunner({root.filePath(u"nowhere"_s)}));
    EXPECT_EQ(missing.read(), std::nullopt);
    EXPECT_FALSE(missing.write(written));
}

}  // namespace
