/*
 * Checks how the desktop's settings, wallpaper, accessibility choices and completion sound are
 * read, with shell scripts and config files in a temporary folder standing in for the real
 * desktop. GNOME keys travel from `DesktopSettings` through a key cache to a reader: asking
 * returns the last known value, the event loop starts the read, and the answer updates the cache.
 * Tests of GNOME values therefore run the event loop between the first ask and the final check,
 * while KDE values come from files and are checked at once. The cache tests use a fake reader
 * instead, so that the test itself decides when an answer arrives.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QUrl>

#include <gtest/gtest.h>

#include "platform/fake/FakeDesktopKeyReader.h"
#include "platform/linux/CommandSoundPlayer.h"
#include "platform/linux/DesktopAccessibilityPrefs.h"
#include "platform/linux/DesktopWallpaperSource.h"
#include "platform/linux/GSettingsKeyReader.h"

namespace {

using namespace Qt::Literals::StringLiterals;

/// A temporary folder with a `bin` folder for fake programs, a `config` folder for KDE's files and a
/// `pictures` folder.
class Desktop
{
public:
    Desktop()
    {
        // EXPECT and not ASSERT, because gtest's fatal checks return from the function they stand
        // in and cannot be used in a constructor.
        EXPECT_TRUE(m_root.isValid());
        for (const QString& folder : {u"bin"_s, u"config"_s, u"pictures"_s}) {
            EXPECT_TRUE(QDir(m_root.path()).mkpath(folder));
        }
    }

    QString path(const QString& relative) const { return m_root.path() + QLatin1Char('/') + relative; }

    // The search list holds just the `bin` folder, so a program installed on the machine running
    // the tests is not found by accident.
    ProgramRunner runner() const { return ProgramRunner({path(u"bin"_s)}); }

    DesktopSettings settings(const QString& desktop) const
    {
        return DesktopSettings(runner(), path(u"config"_s), desktop);
    }

    /// A `gsettings` that prints the given answers to "get SCHEMA KEY" and fails for any other key.
    void gsettings(const std::map<QString, QString>& answers) const
    {
        // The shell joins the first three arguments into one word and compares it with each entry.
        // The answer `'default'` for "org.gnome.desktop.interface color-scheme" becomes a branch
        // for "get org.gnome.desktop.interface color-scheme" that prints `'default'` with its
        // single quotes, as GVariant text has them.
        QString script = u"#!/bin/sh\ncase \"$1 $2 $3\" in\n"_s;
        for (const auto& [schemaAndKey, printed] : answers) {
            // The answer lands between double quotes in the script, so single quotes pass through
            // unchanged, but a double quote, dollar sign, backtick or backslash in it would be
            // read by the shell.
            script += u"  \"get "_s + schemaAndKey + u"\") printf '%s\\n' \""_s + printed + u"\" ;;\n"_s;
        }
        script += u"  *) echo \"No such key\" >&2; exit 1 ;;\nesac\n"_s;
        program(u"gsettings"_s, script);
    }

    // Writes an executable script into `bin`. An existing one of the same name is replaced, which
    // lets `gsettings` be called again with other answers.
    void program(const QString& name, const QString& script) const
    {
        QFile file(path(u"bin/"_s + name));
        // A failure here returns from this helper alone; the calling test is marked as failed but
        // runs on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(script.toUtf8());
        // Closed before anyone runs it: the text must have left QFile's buffer, and Linux can
        // refuse to execute a file that is still open for writing.
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // The folder part of `relative` must exist already, since opening a file creates no folders.
    // The file is flushed and closed when `file` goes out of scope.
    void write(const QString& relative, const QByteArray& content) const
    {
        QFile file(path(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    /// A picture file (its content does not matter here).
    QString picture(const QString& name) const
    {
        write(u"pictures/"_s + name, QByteArrayLiteral("picture"));
        return path(u"pictures/"_s + name);
    }

private:
    // Deletes the folder and its content when the `Desktop` is destroyed, so paths taken from it
    // are good only during its lifetime.
    QTemporaryDir m_root;
};

/// What `read` gives once every GNOME key it asks for was answered: a read asks for the keys it needs, the
/// answers come in the background, and an answer may lead to other keys.
template <typename Read>
auto settledDesktopRead(const DesktopSettings& settings, Read read)
{
    // Even if a wallpaper read asks for the colour scheme, then the dark picture, then the light
    // one, each after the answer before, three rounds fetch them and one is left over. A round
    // that times out is recorded as a failure and the loop goes on.
    for (int round = 0; round < 4; ++round) {
        read();
        EXPECT_TRUE(QTest::qWaitFor([&] { return settings.gnomeKeys().idle(); }, 10000));
    }
    return read();
}

TEST(DesktopSettings, ReadsGSettingsTextForms)
{
    struct Case
    {
        QString printed;
        std::optional<QString> read;
    };

    // The outer quotes, a trailing newline and the backslash before an escaped quote are removed,
    // so `'l\'aube'` gives `l'aube`. Booleans stay as text. A typed number such as `uint32 5` or a
    // string without its closing quote gives nothing rather than a partial value.
    const Case cases[] = {
        {u"'file:///usr/share/backgrounds/a.jpg'\n"_s, u"file:///usr/share/backgrounds/a.jpg"_s},
        {u"true"_s, u"true"_s},
        {u"false\n"_s, u"false"_s},
        {u"'l\\'aube'"_s, u"l'aube"_s},
        {u"\"it's\""_s, u"it's"_s},
        {u"''"_s, u""_s},
        {u"uint32 5"_s, std::nullopt},
        {u"'unterminated"_s, std::nullopt},
        {u""_s, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printed.toStdString());
        EXPECT_EQ(DesktopSettings::parseGVariant(c.printed), c.read);
    }
}

TEST(DesktopSettings, ExistingFileAcceptsOnlyLocalFiles)
{
    Desktop desktop;
    const QString picture = desktop.picture(u"a b.jpg"_s);

    struct Case
    {
        QString address;
        std::optional<QString> file;
    };

    // A file URL and a plain absolute path to the same picture both give the plain path. A folder,
    // a missing file and a web address give nothing, and so does the relative path, although that
    // picture exists below the temporary folder.
    const Case cases[] = {
        {QUrl::fromLocalFile(picture).toString(), picture},
        {picture, picture},
        {u"file://"_s + desktop.path(u"pictures"_s), std::nullopt},
        {desktop.path(u"pictures/missing.jpg"_s), std::nullopt},
        {u"https://example.org/a.jpg"_s, std::nullopt},
        {u"pictures/a b.jpg"_s, std::nullopt},
        {QString(), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        EXPECT_EQ(DesktopSettings::existingFile(c.address), c.file);
    }
}

TEST(DesktopWallpaperSource, GnomePictureFollowsTheColourScheme)
{
    Desktop desktop;
    const QString light = desktop.picture(u"light.jpg"_s);
    const QString dark = desktop.picture(u"dark.jpg"_s);
    const QString lightUri = QUrl::fromLocalFile(light).toString();
    const QString darkUri = QUrl::fromLocalFile(dark).toString();
    const QString missingUri = QUrl::fromLocalFile(desktop.path(u"pictures/gone.jpg"_s)).toString();
    const QString scheme = u"org.gnome.desktop.interface color-scheme"_s;
    const QString uri = u"org.gnome.desktop.background picture-uri"_s;
    const QString uriDark = u"org.gnome.desktop.background picture-uri-dark"_s;

    struct Case
    {
        const char* name;
        std::map<QString, QString> answers;
        std::optional<QString> picture;
    };

    // The dark picture counts under `prefer-dark` alone, and if its file is gone the light one is
    // used instead. Without a scheme key the light picture is taken, and if that file is missing
    // too there is no picture.
    const Case cases[] = {
        {"default scheme",
         {{scheme, u"'default'"_s}, {uri, u"'"_s + lightUri + u"'"_s}, {uriDark, u"'"_s + darkUri + u"'"_s}},
         light},
        {"dark scheme",
         {{scheme, u"'prefer-dark'"_s},
          {uri, u"'"_s + lightUri + u"'"_s},
          {uriDark, u"'"_s + darkUri + u"'"_s}},
         dark},
        {"dark picture gone",
         {{scheme, u"'prefer-dark'"_s},
          {uri, u"'"_s + lightUri + u"'"_s},
          {uriDark, u"'"_s + missingUri + u"'"_s}},
         light},
        {"no scheme key", {{uri, u"'"_s + lightUri + u"'"_s}}, light},
        {"picture gone", {{uri, u"'"_s + missingUri + u"'"_s}}, std::nullopt},
        {"no keys", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        desktop.gsettings(c.answers);
        // Made anew after the script is replaced, so that each case starts from its own answers.
        const DesktopSettings settings = desktop.settings(u"ubuntu:GNOME"_s);
        const DesktopWallpaperSource source(settings);
        // The source has to share its key cache with `settings`, because the wait watches the keys
        // of `settings` while the source does the asking.
        EXPECT_EQ(settledDesktopRead(settings, [&] { return source.pictureFile(0); }), c.picture);
        // GNOME has one picture for all screens, so screen 1 gives the same. The keys are known by
        // now, and no second wait is needed.
        EXPECT_EQ(source.pictureFile(1), c.picture);
    }
}

TEST(DesktopWallpaperSource, KdePicturePerScreen)
{
    Desktop desktop;
    const QString left = desktop.picture(u"left.png"_s);
    const QString right = desktop.picture(u"right.png"_s);
    // The screen is found through `lastScreen`, not through the containment's number: containment
    // 7 has `lastScreen=1` and so holds the picture of screen 1. The two usable entries also
    // differ in form, one being a file URL under `Image` and the other a plain path under
    // `Image[$e]`.
    desktop.write(
        u"config/plasma-org.kde.plasma.desktop-appletsrc"_s,
        (u"[ActionPlugins][0]\nRightButton;NoModifier=org.kde.contextmenu\n\n"
         "[Containments][1]\nactivityId=a1\nlastScreen=0\nplugin=org.kde.plasma.folder\n"
         "wallpaperplugin=org.kde.image\n\n"
         "[Containments][1][Wallpaper][org.kde.image][General]\nImage=file://"_s
         + left
         + u"\n\n[Containments][7]\nlastScreen=1\nplugin=org.kde.plasma.folder\n\n"
           "[Containments][7][Wallpaper][org.kde.image][General]\nImage[$e]="_s
         + right
         + u"\n\n[Containments][9]\nlastScreen=2\n\n"
           "[Containments][9][Wallpaper][org.kde.image][General]\nImage=/usr/share/wallpapers/Next/\n"_s)
            .toUtf8());
    // GNOME's answer must not count in a KDE session.
    desktop.gsettings({{u"org.gnome.desktop.background picture-uri"_s, u"'file://"_s + right + u"'"_s}});

    // No event loop runs before the checks below, so KDE's file must be read during the call
    // itself.
    const DesktopWallpaperSource source(desktop.settings(u"KDE"_s));
    EXPECT_EQ(source.pictureFile(0), left);
    EXPECT_EQ(source.pictureFile(1), right);
    EXPECT_EQ(source.pictureFile(2), std::nullopt) << "a folder of pictures is no picture";
    EXPECT_EQ(source.pictureFile(3), std::nullopt);

    // The config folder does not exist here, which must count as having no picture.
    const DesktopWallpaperSource noFile(
        DesktopSettings(desktop.runner(), desktop.path(u"nowhere"_s), u"KDE"_s));
    EXPECT_EQ(noFile.pictureFile(0), std::nullopt);
}

TEST(DesktopAccessibilityPrefs, ReadsGnomeAndKdeSettings)
{
    struct Case
    {
        const char* name;
        QString desktop;
        std::map<QString, QString> gnome;
        QByteArray kdeglobals;
        bool reduceMotion;
        bool increasedContrast;
    };

    const QString animations = u"org.gnome.desktop.interface enable-animations"_s;
    const QString highContrast = u"org.gnome.desktop.a11y.interface high-contrast"_s;
    const QString theme = u"org.gnome.desktop.interface gtk-theme"_s;
    const Case cases[] = {
        {"GNOME defaults",
         u"GNOME"_s,
         {{animations, u"true"_s}, {highContrast, u"false"_s}, {theme, u"'Adwaita'"_s}},
         {},
         false,
         false},
        {"GNOME both on", u"GNOME"_s, {{animations, u"false"_s}, {highContrast, u"true"_s}}, {}, true, true},
        {"older GNOME contrast theme", u"GNOME"_s, {{theme, u"'HighContrast'"_s}}, {}, false, true},
        {"no gsettings keys", u"GNOME"_s, {}, {}, false, false},
        {"KDE defaults",
         u"KDE"_s,
         {{animations, u"false"_s}},
         "[General]\nColorScheme=BreezeLight\n",
         false,
         false},
        {"KDE both on",
         u"KDE"_s,
         {},
         "[KDE]\nAnimationDurationFactor=0\n[General]\nColorScheme=Breeze High Contrast\n",
         true,
         true},
        {"KDE slow animations", u"KDE"_s, {}, "[KDE]\nAnimationDurationFactor=0.5\n", false, false},
        {"KDE unreadable factor", u"KDE"_s, {}, "[KDE]\nAnimationDurationFactor=\n", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder for each case, or the `kdeglobals` of an earlier case would still be
        // there for a later one that writes none.
        Desktop desktop;
        desktop.gsettings(c.gnome);
        if (!c.kdeglobals.isEmpty()) {
            desktop.write(u"config/kdeglobals"_s, c.kdeglobals);
        }
        const DesktopSettings settings = desktop.settings(c.desktop);
        const DesktopAccessibilityPrefs prefs(settings);
        EXPECT_EQ(settledDesktopRead(settings, [&] { return prefs.reduceMotion(); }), c.reduceMotion);
        EXPECT_EQ(settledDesktopRead(settings, [&] { return prefs.increasedContrast(); }),
                  c.increasedContrast);
    }
}

TEST(DesktopAccessibilityPrefs, NoDesktopAtAllMeansOff)
{
    // With no folders to search, no config folder and no desktop name, both answers must be off
    // straight away.
    const DesktopAccessibilityPrefs prefs{
        DesktopSettings(ProgramRunner(QStringList()), QString(), QString())};
    EXPECT_FALSE(prefs.reduceMotion());
    EXPECT_FALSE(prefs.increasedContrast());
}

TEST(DesktopKeyCache, ReadsLaterNeverWhileAskedAndFollowsChanges)
{
    auto owned = std::make_unique<FakeDesktopKeyReader>();
    // Taken before the move, since the cache becomes the owner; it may be used just as long as the
    // cache keeps the reader.
    FakeDesktopKeyReader& reader = *owned;
    DesktopKeyCache cache(std::move(owned));
    QSignalSpy changed(&cache, &DesktopKeyCache::changed);
    const QString schema = u"org.gnome.desktop.a11y.interface"_s;
    const QString key = u"high-contrast"_s;

    // Asking is what painting does: it gives the last known value and starts nothing on the spot.
    EXPECT_EQ(cache.value(schema, key), std::nullopt);
    EXPECT_EQ(cache.value(schema, key), std::nullopt);
    EXPECT_EQ(reader.reads(), 0);
    // The read was queued by the asks above and starts when the event loop gets its turn.
    QCoreApplication::processEvents();
    EXPECT_EQ(reader.reads(), 1) << "one read for a key asked twice";
    EXPECT_FALSE(cache.idle());

    ASSERT_TRUE(reader.answer(schema + u' ' + key, u"true"_s));
    EXPECT_EQ(cache.value(schema, key), u"true"_s);
    // Going from no value to "true" counts as a change.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(cache.idle());

    // Asked again and again, the key is not read again until the next refresh.
    for (int ask = 0; ask < 5; ++ask) {
        EXPECT_EQ(cache.value(schema, key), u"true"_s);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(reader.reads(), 1);

    // A refresh that finds the same value says nothing; one that finds another says it changed.
    cache.refresh();
    // Still one read for both refreshes: the total goes from 1 to 2, not to 3.
    cache.refresh();
    QCoreApplication::processEvents();
    EXPECT_EQ(reader.reads(), 2) << "a key still being read is not read twice";
    ASSERT_TRUE(reader.answer(schema + u' ' + key, u"true"_s));
    EXPECT_EQ(changed.count(), 1);
    cache.refresh();
    QCoreApplication::processEvents();
    // A read that finds nothing replaces the known "true" with no value, and that is a change like
    // any other.
    ASSERT_TRUE(reader.answer(schema + u' ' + key, std::nullopt));
    EXPECT_EQ(cache.value(schema, key), std::nullopt);
    EXPECT_EQ(changed.count(), 2);
}

TEST(DesktopKeyCache, StaleKeysAreReadAgainOnlyOnceTheAskerHasPainted)
{
    auto owned = std::make_unique<FakeDesktopKeyReader>();
    FakeDesktopKeyReader& reader = *owned;
    // Values count as stale after 1 ms, so the 5 ms sleep below is enough to make this one old.
    DesktopKeyCache cache(std::move(owned), std::chrono::milliseconds(1));
    const QString schema = u"org.gnome.desktop.interface"_s;
    const QString key = u"color-scheme"_s;
    EXPECT_EQ(cache.value(schema, key), std::nullopt);
    QCoreApplication::processEvents();
    ASSERT_TRUE(reader.answer(schema + u' ' + key, u"prefer-dark"_s));
    QThread::msleep(5);

    // A window made after a rest asks: it gets what was known, and the readers wait for its first paint.
    EXPECT_EQ(cache.value(schema, key), u"prefer-dark"_s);
    QCoreApplication::processEvents();
    // Unlike the first read of an unknown key, the read of a stale one does not start in the next
    // turn of the event loop.
    EXPECT_EQ(reader.reads(), 1);
    EXPECT_EQ(cache.value(schema, key), u"prefer-dark"_s);
    // Keeps the event loop running until the delayed read has started, for at most ten seconds.
    QTRY_COMPARE_WITH_TIMEOUT(reader.reads(), 2, 10000);
    ASSERT_TRUE(reader.answer(schema + u' ' + key, u"default"_s));
    EXPECT_EQ(cache.value(schema, key), u"default"_s);
}

TEST(DesktopAccessibilityPrefs, GnomeContrastFollowsTheDesktopWithoutWaiting)
{
    auto owned = std::make_unique<FakeDesktopKeyReader>();
    FakeDesktopKeyReader& reader = *owned;
    DesktopAccessibilityPrefs prefs(
        DesktopSettings(std::make_shared<DesktopKeyCache>(std::move(owned)), QString(), u"GNOME"_s));
    int repaints = 0;
    prefs.whenChanged([&] { ++repaints; });
    const QString highContrast = u"org.gnome.desktop.a11y.interface high-contrast"_s;

    // Until the desktop answers, the default; asking starts no read.
    EXPECT_FALSE(prefs.increasedContrast());
    EXPECT_EQ(reader.reads(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(reader.reads(), 2) << "high contrast and the older contrast theme";
    // One of the two reads is answered and the theme stays open; high contrast alone is enough to
    // turn the preference on.
    ASSERT_TRUE(reader.answer(highContrast, u"true"_s));
    EXPECT_TRUE(prefs.increasedContrast());
    // Reduced transparency follows the same high contrast key.
    EXPECT_TRUE(prefs.reduceTransparency());
    EXPECT_EQ(repaints, 1);

    const int reads = reader.reads();
    for (int ask = 0; ask < 10; ++ask) {
        EXPECT_TRUE(prefs.increasedContrast());
    }
    EXPECT_EQ(reader.reads(), reads);
}

TEST(GSettingsKeyReader, AnswersWhenTheProgramEnds)
{
    Desktop desktop;
    desktop.gsettings({{u"org.gnome.desktop.interface color-scheme"_s, u"'prefer-dark'"_s}});
    desktop.program(u"hangs"_s, u"#!/bin/sh\nexec sleep 30\n"_s);
    // The limit of 300 ms is far below the 30 seconds the hanging program sleeps, so that program
    // is sure to run into it.
    GSettingsKeyReader reader(desktop.runner(), std::chrono::milliseconds(300));

    std::map<QString, std::optional<QString>> answers;
    const auto ask = [&](const QString& schema, const QString& key) {
        reader.read(
            schema, key, [&answers, name = QString(schema + u' ' + key)](std::optional<QString> value) {
                EXPECT_FALSE(answers.contains(name)) << "answered once";
                answers[name] = std::move(value);
            });
    };
    ask(u"org.gnome.desktop.interface"_s, u"color-scheme"_s);
    ask(u"org.gnome.desktop.interface"_s, u"missing"_s);
    EXPECT_TRUE(answers.empty()) << "the reader does not wait for the program";
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.size() == 2; }, 10000));
    EXPECT_EQ(answers[u"org.gnome.desktop.interface color-scheme"_s], u"prefer-dark"_s);
    EXPECT_EQ(answers[u"org.gnome.desktop.interface missing"_s], std::nullopt);

    // A `gsettings` that never ends is killed and counts as no answer; none at all answers at once.
    QFile::remove(desktop.path(u"bin/gsettings"_s));
    QFile::link(desktop.path(u"bin/hangs"_s), desktop.path(u"bin/gsettings"_s));
    ask(u"a"_s, u"hung"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.contains(u"a hung"_s); }, 10000));
    EXPECT_EQ(answers[u"a hung"_s], std::nullopt);
    GSettingsKeyReader nowhere{ProgramRunner(QStringList())};
    bool answered = false;
    nowhere.read(u"a"_s, u"b"_s, [&](const std::optional<QString>& value) {
        answered = true;
        EXPECT_EQ(value, std::nullopt);
    });
    // Checked without running the event loop: with no program to start, the callback must run
    // inside `read` itself.
    EXPECT_TRUE(answered);
}

TEST(ProgramRunner, HungOrFailingProgramsGiveNothing)
{
    Desktop desktop;
    // `exec` puts `sleep` in place of the shell, so killing the process ends the sleep too.
    // Otherwise the child could live on and hold the output open.
    desktop.program(u"hangs"_s, u"#!/bin/sh\nexec sleep 30\n"_s);
    // The output "half" is complete, but the exit code 3 makes it worthless, so nothing is
    // returned.
    desktop.program(u"fails"_s, u"#!/bin/sh\necho half\nexit 3\n"_s);
    // `printf` repeats its format for each argument, so the bars show where one argument ends: `a
    // b` stays one argument and gives `a b|`.
    desktop.program(u"echoes"_s, u"#!/bin/sh\nprintf '%s|' \"$@\"\n"_s);
    const ProgramRunner runner({desktop.path(u"bin"_s)}, std::chrono::milliseconds(300));

    EXPECT_EQ(runner.read(u"hangs"_s, {}), std::nullopt);
    EXPECT_EQ(runner.read(u"fails"_s, {}), std::nullopt);
    EXPECT_EQ(runner.read(u"absent"_s, {}), std::nullopt);
    // Arguments reach the program as they are: no shell splits or expands them.
    EXPECT_EQ(runner.read(u"echoes"_s, {u"a b"_s, u"$HOME"_s, u"; rm -rf x"_s}),
              QByteArrayLiteral("a b|$HOME|; rm -rf x|"));
    // A name with a path in it is refused, although this one would lead back to an existing
    // program.
    EXPECT_TRUE(runner.find(u"../bin/echoes"_s).isEmpty());
    EXPECT_TRUE(ProgramRunner(QStringList()).find(u"sh"_s).isEmpty());
}

TEST(CommandSoundPlayer, UsesTheFirstPlayerThereIs)
{
    struct Case
    {
        const char* name;
        QStringList players;
        bool soundFile;
        // Empty when nothing can be played; `SOUND` stands for the full path of the sound file,
        // which is known only once the case runs.
        QString expectedCall;
    };

    // The order is canberra-gtk-play, paplay, pw-play. The first takes a sound by its id and works
    // without a file, while paplay without a sound file means that no sound is available.
    const Case cases[] = {
        {"canberra first",
         {u"canberra-gtk-play"_s, u"paplay"_s},
         true,
         u"canberra-gtk-play --id=complete --description=Zelmar"_s},
        {"canberra needs no file",
         {u"canberra-gtk-play"_s},
         false,
         u"canberra-gtk-play --id=complete --description=Zelmar"_s},
        {"paplay with the file", {u"paplay"_s, u"pw-play"_s}, true, u"paplay -- SOUND"_s},
        {"pw-play with the file", {u"pw-play"_s}, true, u"pw-play -- SOUND"_s},
        {"paplay without the file", {u"paplay"_s}, false, QString()},
        {"no player", {}, true, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Desktop desktop;
        const QString calls = desktop.path(u"calls"_s);
        for (const QString& player : c.players) {
            // Each fake player appends its own name and arguments to one shared file, so a wrong
            // or additional player would show up there.
            desktop.program(player, u"#!/bin/sh\necho \""_s + player + u" $*\" >> '"_s + calls + u"'\n"_s);
        }
        const QString sound = desktop.path(u"share/sounds/freedesktop/stereo/complete.oga"_s);
        if (c.soundFile) {
            ASSERT_TRUE(QDir().mkpath(QFileInfo(sound).path()));
            desktop.write(u"share/sounds/freedesktop/stereo/complete.oga"_s, QByteArrayLiteral("ogg"));
        }
        // The first folder does not exist, so the search has to go on to the second to find the
        // sound.
        CommandSoundPlayer player(desktop.runner(), {desktop.path(u"empty"_s), desktop.path(u"share"_s)});

        const bool expected = !c.expectedCall.isEmpty();
        EXPECT_EQ(player.isAvailable(), expected);
        EXPECT_EQ(player.playCompletion(), expected);
        if (!expected) {
            continue;
        }
        // The player runs on its own; wait for its trace.
        QFile trace(calls);
        // Waits up to 200 times 10 ms, about two seconds, for the file to appear.
        for (int attempt = 0; attempt < 200 && !trace.exists(); ++attempt) {
            QThread::msleep(10);
        }
        // The shell creates the file when it opens it for appending, just before `echo` writes;
        // the pause leaves time for the line to arrive.
        QThread::msleep(20);
        ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(trace.readAll()).trimmed(),
                  QString(c.expectedCall).replace(u"SOUND"_s, sound));
    }
}

}  // namespace
