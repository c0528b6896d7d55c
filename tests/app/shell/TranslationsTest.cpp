/*
 * Checks the translation files against the program's sources, and the language shown at run time
 * against the stored preference. The first tests parse the .ts files into entries, after updating
 * a scratch copy with lupdate or beside the contexts found in the sources. The later ones load a
 * language through AppLocale and read back texts of the program and of Qt. Translators and the
 * default locale belong to the whole process, so these tests put French and the previous locale
 * back at the end.
 */
#include <algorithm>
#include <vector>

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include "app/composition/ProgramAssembly.h"
#include "app/shell/AppLocale.h"
#include "app/viewmodels/window/MainModel.h"
#include "core/Paths.h"
#include "core/shell/Page.h"
#include "platform/fake/FakeClock.h"
#include "platform/fake/FakeKeychain.h"
#include "platform/fake/FakePreferences.h"
#include "platform/linux/SettingsPreferences.h"
#include "support/FakeDialogs.h"
#include "support/TestTimes.h"

namespace {

/// One text of a translation file as the translator sees it.
struct TranslationEntry
{
    QString context;
    QString source;
    QStringList translations;  // one per plural form, or the single translation
    QString type;              // "unfinished", "vanished", "obsolete" or empty when finished
};

// Reads the file in a single pass: a context's name is remembered and given to each message after
// it, and the source and translation fill the newest entry. A file that cannot be opened is a
// failure in itself, since the empty list would otherwise let the callers' loops pass without
// checking anything.
std::vector<TranslationEntry> translationEntries(const QString& path)
{
    std::vector<TranslationEntry> entries;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return entries;
    }
    QXmlStreamReader xml(&file);
    QString context;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        if (xml.name() == u"name") {
            context = xml.readElementText();
        } else if (xml.name() == u"message") {
            // The source and translation come later in the message, so the entry is added now and
            // filled in through back(). The checks for an empty list below protect back() from a
            // stray element before the first message.
            entries.push_back({context, {}, {}, {}});
        } else if (xml.name() == u"source" && !entries.empty()) {
            entries.back().source = xml.readElementText();
        } else if (xml.name() == u"translation" && !entries.empty()) {
            TranslationEntry& entry = entries.back();
            entry.type = xml.attributes().value(QLatin1String("type")).toString();
            QString plain;
            // Starts on the opening tag and runs to the matching end tag. Broken XML also ends it,
            // through atEnd(), and is reported after the loop.
            while (!(xml.isEndElement() && xml.name() == u"translation") && !xml.atEnd()) {
                xml.readNext();
                if (xml.isStartElement() && xml.name() == u"numerusform") {
                    // readElementText() stops at the end of this plural form, so the loop goes on
                    // to the next one.
                    entry.translations << xml.readElementText();
                } else if (xml.isCharacters()) {
                    plain += xml.text();
                }
            }
            // Without plural forms the collected text is the translation. An empty element thus
            // gives one empty string, not an empty list, and is found by the search for empty
            // texts. With plural forms, the collected text is just the space between them and is
            // dropped.
            if (entry.translations.isEmpty()) {
                entry.translations << plain;
            }
        }
    }
    EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
    return entries;
}

QStringList translationFiles()
{
    QStringList files;
    QDirIterator it(QStringLiteral(ZELMAR_TRANSLATIONS_DIR), {QStringLiteral("zelmar_*.ts")}, QDir::Files);
    while (it.hasNext()) {
        files << it.next();
    }
    // A directory iterator promises no order; sorting keeps the failures in the same order from
    // run to run.
    files.sort();
    return files;
}

TEST(Translations, EveryTextOfTheSourcesHasAFinishedTranslation)
{
    const QStringList files = translationFiles();
    // Guards against a wrong folder: with no files found, the loop below would pass without
    // checking a single text.
    ASSERT_TRUE(files.contains(QStringLiteral(ZELMAR_TRANSLATIONS_DIR "/zelmar_en.ts")));
    const QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());

    for (const QString& committed : files) {
        SCOPED_TRACE(committed.toStdString());
        // The committed file brought up to date with today's sources, as `make translations` would.
        const QString copy = scratch.filePath(committed.section(QLatin1Char('/'), -1));
        ASSERT_TRUE(QFile::copy(committed, copy));
        // The copy takes over the permissions of the committed file, which may be read-only, and
        // lupdate has to write into it.
        ASSERT_TRUE(QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner));
        QProcess lupdate;
        // The arguments arrive as one string separated by bars and are split into a list, to which
        // the copy is added as the file to update.
        lupdate.start(QStringLiteral(ZELMAR_LUPDATE),
                      QString::fromUtf8(ZELMAR_LUPDATE_ARGUMENTS).split(QLatin1Char('|'))
                          << QStringLiteral("-ts") << copy);
        // Also false when lupdate could not be started, not only after two minutes.
        ASSERT_TRUE(lupdate.waitForFinished(120000));
        ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();

        QStringList missing;
        for (const TranslationEntry& entry : translationEntries(copy)) {
            // Texts that are no longer in the sources need no translation.
            if (entry.type == u"vanished" || entry.type == u"obsolete") {
                continue;
            }
            // One empty plural form is enough to count the text as missing.
            const bool empty = std::any_of(entry.translations.cbegin(),
                                           entry.translations.cend(),
                                           [](const QString& text) { return text.isEmpty(); });
            if (entry.type == u"unfinished" || empty) {
                missing << entry.context + QStringLiteral(": ") + entry.source;
            }
        }
        // The count covers all missing texts, while the list stops at the first 40 to keep the
        // message readable.
        EXPECT_TRUE(missing.isEmpty()) << missing.size()
                                       << " texts lack a finished translation: run `make translations`, then "
                                          "translate them in the .ts file.\n"
                                       << missing.mid(0, 40).join(QLatin1Char('\n')).toStdString();
    }
}

// A tr() in a class that declares neither Q_OBJECT nor its own translation context asks at run time under its
// nearest Qt base's name, while the translation file files the text under the class's name: the text would
// stay French without anyone noticing.
TEST(Translations, EveryContextOfTheFileIsOneTheProgramAsksFor)
{
    // Qt's own base classes are asked for without being declared in the program's sources, so they
    // are put in by hand.
    QSet<QString> asked = {
        QStringLiteral("QObject"), QStringLiteral("QWidget"), QStringLiteral("QCoreApplication")};
    const QRegularExpression declared(QStringLiteral(R"(Q_DECLARE_TR_FUNCTIONS\((\w+)\))"));
    // The backslash before the last quote is needed: a bracket followed directly by a quote would
    // end the raw string there. To the expression it is a plain quote.
    const QRegularExpression named(QStringLiteral(R"((?:translate|QT_TRANSLATE_NOOP)\(\s*"(\w+)\")"));
    // Finds a class with a base whose body opens with Q_OBJECT: "class Foo final : public QObject
    // { Q_OBJECT" gives Foo. The base list may not contain a brace or a semicolon, which keeps a
    // match from running on into a later class.
    const QRegularExpression objects(
        QStringLiteral(R"((?:class|struct)\s+(\w+)(?:\s+final)?\s*:[^{;]*\{\s*Q_OBJECT)"));
    for (const char* folder : {"app", "core", "platform"}) {
        QDirIterator it(QStringLiteral(ZELMAR_SOURCE_DIR "/") + QLatin1String(folder),
                        {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                        QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile source(it.next());
            ASSERT_TRUE(source.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(source.readAll());
            for (const QRegularExpression* pattern : {&declared, &named, &objects}) {
                for (const QRegularExpressionMatch& match : pattern->globalMatch(text)) {
                    // In all three patterns the name is group 1, because the other groups do not
                    // capture.
                    asked.insert(match.captured(1));
                }
            }
        }
    }

    for (const QString& file : translationFiles()) {
        QSet<QString> strays;
        for (const TranslationEntry& entry : translationEntries(file)) {
            // The patterns capture names without their namespace, so a context such as "a::Foo" is
            // compared as "Foo".
            if (!asked.contains(entry.context.section(QStringLiteral("::"), -1))) {
                strays.insert(entry.context);
            }
        }
        EXPECT_TRUE(strays.isEmpty())
            << file.toStdString() << ": "
            << QStringList(strays.cbegin(), strays.cend()).join(u", ").toStdString();
    }
}

TEST(Translations, TheChosenLanguageShowsItsTextsAndALanguageWithoutTranslationFallsBackToFrench)
{
    const QLocale before;

    // The order matters: German comes right after English, so English texts left installed would
    // show up in place of the French ones.
    const struct
    {
        const char* name;
        QVariant stored;
        QLocale::Language language;
        const char* today;
        // Qt's own file panels and standard buttons speak the same language.
        const char* lookIn;
        const char* cancel;
    } cases[] = {
        {"English", QStringList{QStringLiteral("en-GB")}, QLocale::English, "Today", "Look in:", "Cancel"},
        {"German has no translation yet",
         QStringList{QStringLiteral("de")},
         QLocale::French,
         "Aujourd'hui",
         "Voir dans :",
         "Annuler"},
        {"French is the sources' language",
         QStringList{QStringLiteral("fr")},
         QLocale::French,
         "Aujourd'hui",
         "Voir dans :",
         "Annuler"},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakePreferences preferences;
        ASSERT_TRUE(preferences.setValue(QStringLiteral("AppleLanguages"), c.stored));
        AppLocale::apply(preferences);
        EXPECT_EQ(QLocale().language(), c.language);
        EXPECT_EQ(Pages::title(Page::today), QString::fromUtf8(c.today));
        EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QString::fromUtf8(c.lookIn));
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString::fromUtf8(c.cancel));
    }
    // False reports that German has no translation. French succeeds, being the language of the
    // sources, and leaves the process in it for the tests that follow.
    EXPECT_FALSE(AppLocale::installTranslation(QLocale(QLocale::German)));
    EXPECT_TRUE(AppLocale::installTranslation(QLocale(QLocale::French)));
    QLocale::setDefault(before);
}

// The picker's choice written to the preferences file as the program does, then the next start reading that
// file and loading its language as the program's start does.
TEST(Translations, EnglishChosenInThePickerShowsAtTheNextStart)
{
    const QLocale before;
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const Paths paths = Paths::under(root.path());
    FakeClock clock{QDateTime(QDate(2026, 12, 16), QTime(10, 0), Qt::UTC)};
    FakeKeychain keychain;
    FakeDialogs dialogs;
    // A start of the program's world over the preferences file.
    const auto start = [&](Preferences& preferences) {
        // The returned pointer owns the assembled program. In both uses below it is a temporary,
        // gone at the end of its statement and so before the preferences it was given.
        auto world = std::make_unique<ProgramAssembly>(
            AssemblyBackends{paths, clock, preferences, keychain, parisZone(), dialogs}, AssemblyOptions{});
        world->assemble();
        return world;
    };
    {
        // The inner block ends these preferences before a second object opens the same file, so
        // what follows works from the stored choice.
        SettingsPreferences preferences(paths.userDefaultsFile());
        start(preferences)->model().languageSetting().setLanguage(QStringLiteral("en"));
    }

    SettingsPreferences preferences(paths.userDefaultsFile());
    // Applied before the program is assembled again, in the order of a real start.
    AppLocale::apply(preferences);
    EXPECT_EQ(QLocale().language(), QLocale::English);
    EXPECT_EQ(Pages::title(Page::today), QStringLiteral("Today"));
    // The picker shows the choice, not the computer's language.
    EXPECT_EQ(start(preferences)->model().languageSetting().language(), QStringLiteral("en"));

    // Takes the English texts out again, which would otherwise stay installed for later tests in
    // this process.
    EXPECT_TRUE(AppLocale::installTranslation(QLocale(QLocale::French)));
    QLocale::setDefault(before);
}

}  // namespace
