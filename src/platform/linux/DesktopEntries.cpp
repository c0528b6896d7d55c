/*
 * Finds desktop entry files in an ordered list of folders, parses them and turns their Exec value
 * into an argument list. Looking up an id tries the direct file name first and scans the folders
 * only when that fails. An Exec value is decoded in steps whose order matters: the file's string
 * escapes while reading, then the quoting, and last the field codes within each word.
 */
#include "platform/linux/DesktopEntries.h"

#include <set>

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString suffix = QStringLiteral(".desktop");

bool isTrue(const QString& value)
{
    return value.trimmed() == QLatin1String("true");
}

/// Undoes the escapes of a string value (\s, \n, \t, \r, \\).
QString unescapedValue(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        // A backslash at the very end has nothing to escape and stays as it is.
        if (c != QLatin1Char('\\') || i + 1 == value.size()) {
            out.append(c);
            continue;
        }
        const QChar next = value[++i];
        if (next == QLatin1Char('s')) {
            out.append(QLatin1Char(' '));
        } else if (next == QLatin1Char('n')) {
            out.append(QLatin1Char('\n'));
        } else if (next == QLatin1Char('t')) {
            out.append(QLatin1Char('\t'));
        } else if (next == QLatin1Char('r')) {
            out.append(QLatin1Char('\r'));
        } else {
            // Covers the doubled backslash, which becomes one; before any other character the
            // backslash is simply dropped. Exec text "\\$HOME" in quotes therefore reaches the
            // word splitter as "\$HOME", which then yields $HOME.
            out.append(next);
        }
    }
    return out;
}

/// Splits an Exec value into words: blanks separate, double quotes group, and inside them a backslash keeps
/// the next of " ` $ \. Nothing when a quote is left open.
std::optional<QStringList> words(const QString& exec)
{
    QStringList result;
    QString word;
    // Tells an empty quoted word from no word at all, since the text collected so far is empty in
    // both cases.
    bool inWord = false;
    bool quoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                quoted = false;
            } else if (c == QLatin1Char('\\') && i + 1 < exec.size()) {
                word.append(exec[++i]);
            } else {
                word.append(c);
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
            // A quote starts a word even if nothing follows inside it, so "" gives an empty
            // argument. Quotes may also join plain text: "a b"c is the single word a bc.
            inWord = true;
        } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            if (inWord) {
                result.append(word);
                word.clear();
                inWord = false;
            }
        } else {
            word.append(c);
            inWord = true;
        }
    }
    if (quoted) {
        return std::nullopt;
    }
    // The last word has no blank after it to end it, so it is added here.
    if (inWord) {
        result.append(word);
    }
    return result;
}

}  // namespace

DesktopEntries::DesktopEntries(QStringList folders)
    : m_folders(std::move(folders))
{}

QStringList DesktopEntries::applicationFolders()
{
    return QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
}

// Parses one file line by line and keeps only the keys of the main group; keys of other groups,
// such as those of extra actions, are skipped. Keys may come in any order, so the type is judged
// after the last line, while a true Hidden key ends the reading at once.
std::optional<DesktopEntry> DesktopEntries::read(const QString& path, const QString& id)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return std::nullopt;
    }
    DesktopEntry entry;
    entry.id = id;
    entry.path = path;
    bool inMain = false;
    bool application = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) {
            continue;
        }
        if (line.startsWith(QLatin1Char('['))) {
            inMain = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Skips lines without an equals sign (-1) and lines with an empty key (0).
        if (!inMain || equals < 1) {
            continue;
        }
        const QString key = line.left(equals).trimmed();
        // Trimming comes before unescaping, so a space written as \s at either end of a value
        // survives.
        const QString value = line.mid(equals + 1).trimmed();
        if (key == QLatin1String("Type")) {
            application = value == QLatin1String("Application");
        } else if (key == QLatin1String("Hidden") && isTrue(value)) {
            return std::nullopt;
        } else if (key == QLatin1String("Name")) {
            entry.name = unescapedValue(value);
        } else if (key == QLatin1String("Exec")) {
            entry.exec = unescapedValue(value);
        } else if (key == QLatin1String("Icon")) {
            entry.icon = unescapedValue(value);
        } else if (key == QLatin1String("StartupWMClass")) {
            entry.startupWMClass = unescapedValue(value);
        }
    }
    if (!application) {
        return std::nullopt;
    }
    return entry;
}

std::optional<DesktopEntry> DesktopEntries::find(const QString& id) const
{
    // The id becomes part of a file path below, so it must not be able to lead out of the folder.
    if (id.isEmpty() || id.contains(QLatin1Char('/')) || id.contains(QStringLiteral(".."))) {
        return std::nullopt;
    }
    for (const QString& folder : m_folders) {
        // The common case first: the file lies at the top of the folder.
        const QString direct = folder + QLatin1Char('/') + id + suffix;
        if (QFileInfo::exists(direct)) {
            // The search ends at the first file that exists, even if reading it gives nothing: a
            // hidden entry thus masks the same id in later folders.
            return read(direct, id);
        }
    }
    // Files in subfolders have ids that do not spell their path, so the whole set is read and
    // compared. This costs far more than the direct look-up.
    for (const DesktopEntry& entry : all()) {
        if (entry.id == id) {
            return entry;
        }
    }
    return std::nullopt;
}

std::vector<DesktopEntry> DesktopEntries::all() const
{
    std::vector<DesktopEntry> entries;
    std::set<QString> seen;
    for (const QString& folder : m_folders) {
        const QString base = QDir(folder).absolutePath() + QLatin1Char('/');
        QDirIterator files(folder, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            // With the folder /usr/share/applications, the file kde/foo.desktop below it loses the
            // base and the suffix and becomes kde-foo. The base ends in a slash so that the id
            // does not begin with one.
            QString id = QFileInfo(path).absoluteFilePath().mid(base.size());
            id.chop(suffix.size());
            id.replace(QLatin1Char('/'), QLatin1Char('-'));
            // An earlier folder's file of the same id wins, even a hidden one.
            if (!seen.insert(id).second) {
                continue;
            }
            if (std::optional<DesktopEntry> entry = read(path, id)) {
                entries.push_back(std::move(*entry));
            }
        }
    }
    return entries;
}

// Splits first and fills in the codes afterwards, so a name or address with blanks stays one
// argument. For "viewer --title=%c %u" with the name My App, the result is viewer, --title=My App
// and the address.
QStringList DesktopEntries::command(const DesktopEntry& entry, const QString& url)
{
    const std::optional<QStringList> split = words(entry.exec);
    if (!split || split->isEmpty()) {
        return {};
    }
    QStringList result;
    bool urlPlaced = false;
    for (const QString& word : *split) {
        if (word == QLatin1String("%u") || word == QLatin1String("%U") || word == QLatin1String("%f")
            || word == QLatin1String("%F")) {
            // Only the first placeholder receives the address; further ones vanish, as they all do
            // when there is no address.
            if (!url.isEmpty() && !urlPlaced) {
                result.append(url);
                urlPlaced = true;
            }
            continue;
        }
        if (word == QLatin1String("%i")) {
            if (!entry.icon.isEmpty()) {
                // This one code expands to two arguments, or to none when the entry has no icon.
                result.append(QStringLiteral("--icon"));
                result.append(entry.icon);
            }
            continue;
        }
        // Field codes inside a word: %c the name, %k the file, %% a percent sign; the rest are dropped.
        QString out;
        for (qsizetype i = 0; i < word.size(); ++i) {
            // A percent sign at the end of the word has no code after it and is kept.
            if (word[i] != QLatin1Char('%') || i + 1 == word.size()) {
                out.append(word[i]);
                continue;
            }
            const QChar code = word[++i];
            if (code == QLatin1Char('%')) {
                out.append(QLatin1Char('%'));
            } else if (code == QLatin1Char('c')) {
                out.append(entry.name);
            } else if (code == QLatin1Char('k')) {
                out.append(entry.path);
            }
        }
        // A word that consisted only of dropped codes disappears, but one that was empty from the
        // start, written as "", is kept as an argument.
        if (!out.isEmpty() || word.isEmpty()) {
            result.append(out);
        }
    }
    // A program that takes no address still gets it, as desktop environments do for a single address.
    if (!url.isEmpty() && !urlPlaced) {
        result.append(url);
    }
    return result;
}
