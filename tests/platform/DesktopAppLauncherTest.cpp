/*
 * Checks how applications are found through desktop entries and started with the right arguments.
 * The fixture builds two applications folders, searched in order, and a folder of fake programs
 * that write down what they receive. A lookup goes from an id to an entry, a launch goes on from
 * the entry's Exec line to a program, and the test reads the recorded arguments back. The last
 * test covers the splitting of Exec lines alone, without files or processes.
 */
#include "platform/linux/DesktopAppLauncher.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Creates the parent folders as needed. An ASSERT that fails here ends this helper only; the
// caller goes on, though the test is marked as failed.
void write(const QString& path, const QByteArray& content, bool executable = false)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    if (executable) {
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    }
}

/// Applications folders and a folder of fake programs, each recording its arguments one per line.
class DesktopAppLauncherTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        for (const char* name : {"notes-bin", "xdg-open", "browser-bin"}) {
            // Quoting `"$@"` keeps each argument whole, so an argument with spaces fills one line
            // of the record.
            write(bin() + QLatin1Char('/') + QLatin1String(name),
                  "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + record(QLatin1String(name)).toUtf8() + "\"\n",
                  true);
        }
        // Answers with a desktop file name whatever it is asked; the launcher has to drop the
        // `.desktop` ending to get an id.
        write(bin() + QStringLiteral("/xdg-settings"), "#!/bin/sh\necho firefox-esr.desktop\n", true);

        // The `%c` inside quotes must become the entry's name as a single argument. The tests
        // expect the plain "Notes" and not the French name.
        write(
            user() + QStringLiteral("/org.example.Notes.desktop"),
            "[Desktop Entry]\nType=Application\nName=Notes\nName[fr]=Carnet\nExec=notes-bin --title \"%c\" %F\n"
            "StartupWMClass=NotesWin\n");
        // An entry in a subfolder gets an id with a dash in place of the slash: `kde/sub.desktop`
        // is found as `kde-sub`.
        write(user() + QStringLiteral("/kde/sub.desktop"),
              "[Desktop Entry]\nType=Application\nName=Sub\nExec=sub\n");
        write(user() + QStringLiteral("/masked.desktop"), "[Desktop Entry]\nType=Application\nHidden=true\n");
        write(system() + QStringLiteral("/masked.desktop"),
              "[Desktop Entry]\nType=Application\nName=M\nExec=m\n");
        write(system() + QStringLiteral("/firefox-esr.desktop"),
              "[Desktop Entry]\nType=Application\nName=Firefox\nExec=browser-bin --new %u\n");
        write(system() + QStringLiteral("/link.desktop"), "[Desktop Entry]\nType=Link\nName=L\nURL=x\n");
    }

    QString bin() const { return root.path() + QStringLiteral("/bin"); }

    QString user() const { return root.path() + QStringLiteral("/home/applications"); }

    QString system() const { return root.path() + QStringLiteral("/usr/applications"); }

    QString record(const QString& program) const
    {
        return root.path() + QLatin1Char('/') + program + QStringLiteral(".args");
    }

    /// The arguments the program received, once it has run.
    QStringList argumentsOf(const QString& program) const
    {
        QFile file(record(program));
        // The shell creates the file before printf fills it, so waiting for its existence alone
        // could read it too early. The marker returned on a timeout makes the comparison fail with
        // a readable reason.
        if (!QTest::qWaitFor([&] { return file.exists() && file.size() > 0; }, 5000)
            || !file.open(QIODevice::ReadOnly)) {
            return {QStringLiteral("<never ran>")};
        }
        QString text = QString::fromUtf8(file.readAll());
        text.chop(1);
        return text.split(QLatin1Char('\n'));
    }

    DesktopAppLauncher launcher() const
    {
        // The user's folder comes first, so its entries win over those of the system with the same
        // id.
        return DesktopAppLauncher(DesktopEntries({user(), system()}), ProgramRunner({bin()}));
    }

    QTemporaryDir root;
};

TEST_F(DesktopAppLauncherTest, FindsApplicationsAsTheDesktopDoes)
{
    struct Case
    {
        const char* id;
        std::optional<InstalledApp> found;
    };

    // A link is not an application, and ids that hold a path or start with a dash find nothing,
    // just like an unknown id.
    const Case cases[] = {
        {"org.example.Notes", InstalledApp{QStringLiteral("org.example.Notes"), QStringLiteral("Notes")}},
        {"kde-sub", InstalledApp{QStringLiteral("kde-sub"), QStringLiteral("Sub")}},
        {"masked", std::nullopt},  // hidden in the first folder hides the later one
        {"link", std::nullopt},
        {"missing", std::nullopt},
        {"../home/applications/org.example.Notes", std::nullopt},
        {"-org.example.Notes", std::nullopt},
    };
    const DesktopAppLauncher apps = launcher();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(apps.find(QString::fromLatin1(c.id)), c.found);
    }
}

TEST_F(DesktopAppLauncherTest, ApplicationFoldersFollowTheXdgVariables)
{
    // The entries are looked for in the `applications` folder below each of these paths, which is
    // why `/home` and `/usr` are given without it. The variables belong to the whole process, so
    // they are removed at the end lest later tests see them.
    qputenv("XDG_DATA_HOME", (root.path() + QStringLiteral("/home")).toUtf8());
    qputenv("XDG_DATA_DIRS", (root.path() + QStringLiteral("/usr")).toUtf8());
    const DesktopAppLauncher apps(DesktopEntries(), ProgramRunner({bin()}));
    EXPECT_TRUE(apps.find(QStringLiteral("org.example.Notes")));
    EXPECT_TRUE(apps.find(QStringLiteral("firefox-esr")));
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("XDG_DATA_DIRS");
}

TEST_F(DesktopAppLauncherTest, LaunchesThroughTheEntryWithArgumentsKeptWhole)
{
    DesktopAppLauncher apps = launcher();
    ASSERT_TRUE(apps.launch(QStringLiteral("org.example.Notes")));
    // `%F` stands for files, and as none are given it leaves no argument behind, not even an empty
    // one.
    EXPECT_EQ(argumentsOf(QStringLiteral("notes-bin")),
              (QStringList{QStringLiteral("--title"), QStringLiteral("Notes")}));

    // The address is one argument, whatever it holds; a shell would have run the command inside.
    const QUrl page(QStringLiteral("https://example.org/a b?q=$(touch x);y"));
    ASSERT_TRUE(apps.openURL(page, QStringLiteral("firefox-esr")));
    EXPECT_EQ(argumentsOf(QStringLiteral("browser-bin")),
              (QStringList{QStringLiteral("--new"), page.toString(QUrl::FullyEncoded)}));

    // Without a browser id, the address goes to `xdg-open`, in the same encoded form.
    ASSERT_TRUE(apps.openURL(page));
    EXPECT_EQ(argumentsOf(QStringLiteral("xdg-open")), QStringList{page.toString(QUrl::FullyEncoded)});

    EXPECT_FALSE(apps.launch(QStringLiteral("missing")));
    EXPECT_FALSE(apps.launch(QStringLiteral("../usr/applications/firefox-esr")));
}

TEST_F(DesktopAppLauncherTest, TheDefaultBrowserComesFromXdgSettings)
{
    EXPECT_EQ(launcher().defaultBrowser(), QStringLiteral("firefox-esr"));
    // With no `xdg-settings` to ask, there is no answer, not an empty id.
    const DesktopAppLauncher without(DesktopEntries({user()}),
                                     ProgramRunner({root.path() + QStringLiteral("/none")}));
    EXPECT_EQ(without.defaultBrowser(), std::nullopt);
}

TEST(DesktopEntriesTest, ExecLinesAreSplitAndFilledIn)
{
    struct Case
    {
        const char* exec;
        QString url;
        QStringList command;
    };

    // An empty address makes `%u` vanish, while an address is added at the end when the line has
    // no place for it. `%i` becomes two arguments, `--icon` and the icon's name; `%c` is filled in
    // within a longer argument; `%d` is dropped and `%%` gives one percent sign. Inside quotes,
    // `\"` is a plain quote. A quote left open makes the whole command empty, so that nothing
    // half-read can be run.
    const Case cases[] = {
        {"app %U", QStringLiteral("https://a"), {QStringLiteral("app"), QStringLiteral("https://a")}},
        {"app %u", QString(), {QStringLiteral("app")}},
        {"\"/opt/My App/bin\" --x \"a \\\"b\\\"\" 100%%",
         QString(),
         {QStringLiteral("/opt/My App/bin"),
          QStringLiteral("--x"),
          QStringLiteral("a \"b\""),
          QStringLiteral("100%")}},
        {"app %i --name=%c %d",
         QString(),
         {QStringLiteral("app"),
          QStringLiteral("--icon"),
          QStringLiteral("ic"),
          QStringLiteral("--name=Nom")}},
        {"app", QStringLiteral("https://a"), {QStringLiteral("app"), QStringLiteral("https://a")}},
        {"app \"open", QString(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exec);
        DesktopEntry entry;
        entry.name = QStringLiteral("Nom");
        entry.icon = QStringLiteral("ic");
        entry.exec = QString::fromUtf8(c.exec);
        EXPECT_EQ(DesktopEntries::command(entry, c.url), c.command);
    }
}

}  // namespace
