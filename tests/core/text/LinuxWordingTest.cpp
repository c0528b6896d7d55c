/*
 * Checks that texts shown on Linux do not name Apple's systems or devices. The first test pins
 * down what LinuxWording counts as such a name and checks its replacement table by that rule. The
 * scan then walks the source tree, has literals() pull the string literals out of each file and
 * passes them to the same rule, gathering the offences into one report. Since the scan is only as
 * good as literals(), the last test feeds that function a small source with the awkward cases.
 */
#include "core/text/LinuxWording.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

TEST(LinuxWording, FindsTheMacNamesOfATextOutsideKeysAndOutsidePrograms)
{
    struct Case
    {
        const char* text;
        QStringList names;
    };

    // Names match as whole words and by case: "macos", "AppleLanguages" and "iCloudBackup" give
    // nothing, nor do identifiers and paths such as "com.apple.Safari". The program name "Apple
    // Notes" is allowed, but a bare "Apple" in the same sentence is still reported.
    const Case cases[] = {
        {"Éteindre le Mac", {QStringLiteral("Mac")}},
        {"Lecture interrompue par macOS (code %1) : clique sur Utiliser Touch ID",
         {QStringLiteral("macOS"), QStringLiteral("Touch ID")}},
        {"avec ton compte Apple ou ta clé de secours", {QStringLiteral("Apple")}},
        {"Vérifie iCloud Drive.", {QStringLiteral("iCloud")}},
        {"Mac bloqué jusqu'à 06:00", {QStringLiteral("Mac")}},
        {"Éteindre l'ordinateur", {}},
        {"Apple Notes", {}},
        {"Rappels Apple et Apple Notes, pas Apple", {QStringLiteral("Apple")}},
        {"AppleLanguages", {}},
        {"iCloudBackup", {}},
        {"com.apple.Safari", {}},
        {"macos", {}},
        {"/Library/Mobile Documents/com~apple~CloudDocs", {}},
        {"zelmar.touchid", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LinuxWording::macNamesIn(QString::fromUtf8(c.text)), c.names) << c.text;
    }
    // Both sides of a table row are held to the rule: the Mac text must contain a name, or the row
    // replaces nothing that needs it, and the Linux text must contain none.
    for (const LinuxWording::Replacement& replacement : LinuxWording::replacements) {
        EXPECT_FALSE(LinuxWording::macNamesIn(QString::fromUtf8(replacement.mac)).isEmpty())
            << replacement.mac;
        EXPECT_TRUE(LinuxWording::macNamesIn(QString::fromUtf8(replacement.here)).isEmpty())
            << replacement.here;
    }
}

/// A string literal of a source file, adjacent pieces joined, with the line it starts on.
struct Literal
{
    int line = 0;
    QString text;
};

// The string literals of C++ source `code`, comments and character literals left out. Escapes are kept as
// written: a name never holds one.
std::vector<Literal> literals(const QString& code)
{
    std::vector<Literal> found;
    int line = 1;
    qsizetype i = 0;
    const qsizetype size = code.size();
    // True while nothing but blanks and comments has followed the last string literal, so that the
    // next one continues it.
    bool joining = false;
    // Moves `i` to the next character that is neither blank nor part of a comment, or to the end.
    // It has to keep `line` in step, since newlines inside block comments count too.
    const auto skipBlank = [&] {
        while (i < size) {
            if (code[i] == u'\n') {
                ++line;
                ++i;
            } else if (code[i].isSpace()) {
                ++i;
            } else if (code.mid(i, 2) == u"//") {
                // Stops on the newline without taking it, so that the newline branch above counts
                // it.
                while (i < size && code[i] != u'\n') {
                    ++i;
                }
            } else if (code.mid(i, 2) == u"/*") {
                // A block comment that is never closed runs to the end of the source.
                const qsizetype end = code.indexOf(u"*/", i + 2);
                line += static_cast<int>(code.mid(i, (end < 0 ? size : end) - i).count(u'\n'));
                i = end < 0 ? size : end + 2;
            } else {
                return;
            }
        }
    };
    while (i < size) {
        skipBlank();
        if (i >= size) {
            break;
        }
        const QChar c = code[i];
        if (c == u'"' || (c == u'R' && code.mid(i, 2) == u"R\"")) {
            const bool raw = c == u'R';
            QString text;
            if (raw) {
                const qsizetype open = code.indexOf(u'(', i);
                // The closing mark is rebuilt from the opening one: `R"x(` gives `)x"`. Quotes
                // inside the raw text therefore do not end it.
                const QString delimiter = u')' + code.mid(i + 2, open - i - 2) + u'"';
                const qsizetype end = code.indexOf(delimiter, open);
                text = code.mid(open + 1, end - open - 1);
                line += static_cast<int>(code.mid(i, end - i).count(u'\n'));
                i = end + delimiter.size();
            } else {
                ++i;
                while (i < size && code[i] != u'"' && code[i] != u'\n') {
                    // The backslash and the character after it are copied together, so the quote
                    // in `\"` does not end the literal.
                    if (code[i] == u'\\') {
                        text += code[i++];
                    }
                    text += code[i++];
                }
                ++i;
            }
            // Pieces separated only by blanks or comments are one literal.
            if (joining && !found.empty()) {
                // The joined literal keeps the line recorded with its first piece. Joining matters
                // because a name split over two pieces would otherwise go unseen.
                found.back().text += text;
            } else {
                found.push_back({line, text});
            }
            joining = true;
            continue;
        }
        joining = false;
        if (c == u'\'') {
            // A character literal, or a digit separator inside a number.
            ++i;
            // Skipping to the closing quote keeps the `"` in `'"'` from opening a string. A
            // backslash takes two characters, so `'\''` ends at its last quote. A digit separator
            // as in `1'000` may have no partner, so the search gives up at the end of the line.
            while (i < size && code[i] != u'\'' && code[i] != u'\n') {
                i += code[i] == u'\\' ? 2 : 1;
            }
            if (i < size && code[i] == u'\'') {
                ++i;
            }
            continue;
        }
        ++i;
    }
    return found;
}

TEST(LinuxWording, TheSourcesLiteralsAreTrueOnLinux)
{
    QStringList offences;
    int scanned = 0;
    QDirIterator files(QStringLiteral(ZELMAR_SOURCE_DIR),
                       {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                       QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        // The table itself names what the texts said.
        if (QFileInfo(file).baseName() == QLatin1String("LinuxWording")) {
            continue;
        }
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        for (const Literal& literal : literals(QString::fromUtf8(file.readAll()))) {
            ++scanned;
            const QStringList names = LinuxWording::macNamesIn(literal.text);
            if (!names.isEmpty()) {
                // The text and the names go into one arg() call because the text may itself hold
                // `%1`. With chained calls, the names would be put into that marker instead of
                // `%4`.
                offences << QStringLiteral("%1:%2: «%3» names %4")
                                .arg(file.fileName())
                                .arg(literal.line)
                                .arg(literal.text, names.join(QStringLiteral(", ")));
            }
        }
    }
    // A wrong directory would give no files, hence no offences, and the test would pass without
    // having looked at anything. The floor on `scanned` turns that into a failure.
    EXPECT_GT(scanned, 1000) << "the sources were not found";
    EXPECT_TRUE(offences.isEmpty()) << offences.join(u'\n').toStdString();
}

TEST(LinuxWording, TheScannerJoinsPiecesAndSkipsComments)
{
    const std::vector<Literal> found = literals(QStringLiteral("// \"ton Mac\" in a comment\n"
                                                               "tr(\"Éteins ton \"\n"
                                                               "   /* between */ \"ordinateur\");\n"
                                                               "char c = '\"'; int n = 1'000;\n"
                                                               "auto raw = R\"x(a \"quoted\" Mac)x\";\n"));
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].text, QStringLiteral("Éteins ton ordinateur"));
    EXPECT_EQ(found[0].line, 2);
    EXPECT_EQ(found[1].text, QStringLiteral("a \"quoted\" Mac"));
    EXPECT_EQ(found[1].line, 5);
}

}  // namespace
