/*
 * Parses the journal's Markdown text into entries, searches them, checks where an export may go
 * and writes entries back as Markdown. The parser walks the text line by line: a heading with a
 * readable date closes the section being gathered and opens the next, and other lines go to the
 * open section. Closing a section builds its entry; the sizes of recovery groups are filled in at
 * the very end. Heading dates become day keys on the way in, so sorting and day bounds compare
 * plain strings. Gathered lines are views into the caller's text until an entry copies them.
 */
#include "core/journal/JournalArchive.h"

#include <algorithm>
#include <array>

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLocale>

#include "core/journal/JournalText.h"
#include "core/time/DayKey.h"

namespace {

// The heading start, marker parts and title separator must stay character for character what
// JournalText writes, or sections already in a journal are no longer recognised.
constexpr QStringView kHeadingStart = u"## ";
constexpr QStringView kMarkerStart = u"<!-- zelmar-session: ";
constexpr QStringView kMarkerEnd = u" -->";
constexpr QStringView kTitleSeparator = u" \u2014 ";
// A UUID without braces: 32 hexadecimal digits and 4 hyphens.
constexpr qsizetype kRunIdLength = 36;

enum class Marker
{
    none,
    position,
    interrupted,
};

// ASCII digits only: QChar::isDigit also accepts digits of other scripts, which the subtraction of
// '0' in number() would turn into nonsense.
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The empty text needs its own test, as all_of is true for an empty range.
bool allDigits(QStringView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), isDigit);
}

// Expects text that passed allDigits and is short enough for an int; there is no overflow check.
// The callers pass at most four digits.
int number(QStringView digits)
{
    int value = 0;
    for (const QChar c : digits) {
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

/// What a marker line marks: "<!-- zelmar-session: " + 36 hexadecimal digits or hyphens + ":" + an optional
/// minus and digits + " -->", alone on its line. A minus makes it the marker of an interrupted writing.
Marker markerKind(QStringView line)
{
    if (!line.startsWith(kMarkerStart) || !line.endsWith(kMarkerEnd)) {
        return Marker::none;
    }
    QStringView rest = line.sliced(kMarkerStart.size());
    rest.chop(kMarkerEnd.size());
    // The 2 stands for the colon and at least one character after it, so the index of the colon is
    // in range.
    if (rest.size() < kRunIdLength + 2 || rest[kRunIdLength] != u':') {
        return Marker::none;
    }
    for (qsizetype i = 0; i < kRunIdLength; ++i) {
        const QChar c = rest[i];
        const bool hex = isDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F') || c == u'-';
        if (!hex) {
            return Marker::none;
        }
    }
    QStringView position = rest.sliced(kRunIdLength + 1);
    const bool negative = position.startsWith(u'-');
    if (negative) {
        position = position.sliced(1);
    }
    // The digits are checked but not converted: a content marker holds "-2" followed by 96 digits,
    // far too many for an int. "7" is a position, "-1" an interrupted writing, and a lone "-" is
    // no marker.
    if (!allDigits(position)) {
        return Marker::none;
    }
    return negative ? Marker::interrupted : Marker::position;
}

/// Reads the long dates of headings written by earlier versions: "EEEE d MMMM yyyy, HH:mm" in French,
/// American and British English, Spanish, German and Italian, in that order. Names match without regard to
/// case; a weekday name that does not fit the date is accepted, as the date says which day it is.
class OlderHeadingDates
{
public:
    OlderHeadingDates()
    {
        for (const char* name : {"fr_FR", "en_US", "en_GB", "es_ES", "de_DE", "it_IT"}) {
            const QLocale locale(QString::fromLatin1(name));
            Names names;
            for (int day = 1; day <= 7; ++day) {
                // QLocale counts days from 1 (Monday) and months from 1, the arrays from 0; read()
                // adds the 1 back for the month.
                names.weekdays[static_cast<size_t>(day - 1)] = locale.dayName(day, QLocale::LongFormat);
            }
            for (int month = 1; month <= 12; ++month) {
                names.months[static_cast<size_t>(month - 1)] = locale.monthName(month, QLocale::LongFormat);
            }
            m_locales.push_back(std::move(names));
        }
    }

    std::optional<QDate> read(QStringView text) const
    {
        // The longest real date is far shorter; a long line is body text, not worth splitting.
        if (text.size() > 80) {
            return std::nullopt;
        }
        // The time is split off at the last comma. "mardi 4 mars 2025, 21:05" leaves four words
        // before it; "mars" is found at index 2, so the date is 2025-03-04.
        const qsizetype comma = text.lastIndexOf(u", ");
        if (comma < 0 || !isTime(text.sliced(comma + 2))) {
            return std::nullopt;
        }
        // Empty parts are kept, so a doubled space gives five parts and the line is refused.
        const QList<QStringView> parts = text.first(comma).split(u' ');
        if (parts.size() != 4) {
            return std::nullopt;
        }
        const QStringView weekday = parts[0];
        const QStringView dayOfMonth = parts[1];
        const QStringView monthName = parts[2];
        const QStringView year = parts[3];
        if (dayOfMonth.size() > 2 || !allDigits(dayOfMonth) || year.size() != 4 || !allDigits(year)) {
            return std::nullopt;
        }
        for (const Names& names : m_locales) {
            const auto matches = [](QStringView candidate) {
                return [candidate](const QString& name) {
                    return candidate.compare(name, Qt::CaseInsensitive) == 0;
                };
            };
            // Weekday and month must come from the same language; a mix such as "Monday 4 mars
            // 2025" matches no table.
            if (std::none_of(names.weekdays.begin(), names.weekdays.end(), matches(weekday))) {
                continue;
            }
            const auto month = std::find_if(names.months.begin(), names.months.end(), matches(monthName));
            if (month == names.months.end()) {
                continue;
            }
            const QDate date(
                number(year), static_cast<int>(month - names.months.begin()) + 1, number(dayOfMonth));
            // An impossible date such as 31 February passes the digit checks and is refused here.
            if (date.isValid()) {
                return date;
            }
        }
        return std::nullopt;
    }

private:
    struct Names
    {
        std::array<QString, 7> weekdays;
        std::array<QString, 12> months;
    };

    static bool isTime(QStringView text)
    {
        const qsizetype colon = text.indexOf(u':');
        // Also covers a missing colon, where indexOf answers -1. The hour may have one digit:
        // "9:05" is a time, "24:00" is not.
        if (colon < 1 || colon > 2) {
            return false;
        }
        const QStringView hours = text.first(colon);
        const QStringView minutes = text.sliced(colon + 1);
        return allDigits(hours) && minutes.size() == 2 && allDigits(minutes) && number(hours) < 24
               && number(minutes) < 60;
    }

    std::vector<Names> m_locales;
};

// The day is a day key whichever form the heading used.
struct Heading
{
    QString day;
    QString title;
};

/// The day and title of a "## " line's text, or nothing when its date part is neither a day key nor an older
/// long date. The title is everything after the first " — ".
std::optional<Heading> readHeading(QStringView text, std::optional<OlderHeadingDates>& older)
{
    const qsizetype separator = text.indexOf(kTitleSeparator);
    const QStringView datePart = separator < 0 ? text : text.first(separator);
    const auto title = [&] {
        return separator < 0 ? QString() : text.sliced(separator + kTitleSeparator.size()).toString();
    };
    // The parsed day must format back to the very same text, so that the stored key has one
    // spelling per day and can be compared as a string.
    if (const std::optional<QDate> day = DayKey::parse(datePart); day && DayKey::format(*day) == datePart) {
        return Heading{datePart.toString(), title()};
    }
    if (text.isEmpty()) {
        return std::nullopt;
    }
    if (!older) {
        older.emplace();
    }
    if (const std::optional<QDate> day = older->read(datePart)) {
        return Heading{DayKey::format(*day), title()};
    }
    // The caller keeps such a line as body text, so an undated "## " heading within a section does
    // not end it.
    return std::nullopt;
}

/// Gathers the lines of the section being read and turns them into an entry when the next heading comes.
class SectionReader
{
public:
    // Call close() first: whatever an open section had gathered is discarded here.
    void open(Heading heading)
    {
        m_heading = std::move(heading);
        m_lines.clear();
        m_recoveryMarker.reset();
    }

    bool isOpen() const { return m_heading.has_value(); }

    void addLine(QStringView line)
    {
        switch (markerKind(line)) {
        case Marker::none:
            // Takes back the backslash that JournalText::escapedBody put before a heading-like
            // line.
            m_lines.push_back(JournalText::unescapedLine(line));
            break;
        case Marker::interrupted:
            // The first interrupted marker decides the recovery; later ones in the section are
            // dropped from the body all the same.
            if (!m_recoveryMarker) {
                m_recoveryMarker = line;
            }
            break;
        case Marker::position:
            break;
        }
    }

    void close()
    {
        if (!m_heading) {
            return;
        }
        JournalEntry entry;
        // Built before the day is moved away. The count is taken before this entry is added, so
        // the third section gets an id like "2:2025-03-04".
        entry.id = QString::number(m_entries.size()) + QLatin1Char(':') + m_heading->day;
        entry.day = std::move(m_heading->day);
        entry.title = std::move(m_heading->title);
        entry.body = joinedLines().trimmed();
        if (m_recoveryMarker) {
            const QStringView runId = m_recoveryMarker->sliced(kMarkerStart.size(), kRunIdLength);
            QString group = runId.toString() + QLatin1Char('|') + entry.day + QLatin1Char('|') + entry.title;
            // A group not seen before starts at 0 in the hash, so its first version gets rank 1.
            entry.recoveryVersion = ++m_groupCounts[group];
            entry.recoveryMarker = m_recoveryMarker->toString();
            entry.recoveryGroup = std::move(group);
        }
        m_entries.push_back(std::move(entry));
        // Makes a second close() do nothing until another section is opened.
        m_heading.reset();
    }

    /// The entries in file order, with their group sizes.
    std::vector<JournalEntry> finish()
    {
        // No heading follows the last section, so it is closed here. Group sizes are final only
        // after that, hence the second pass over the entries.
        close();
        for (JournalEntry& entry : m_entries) {
            if (entry.recoveryGroup) {
                entry.recoveryVersionCount = m_groupCounts.value(*entry.recoveryGroup);
            }
        }
        return std::move(m_entries);
    }

private:
    QString joinedLines() const
    {
        qsizetype length = 0;
        for (const QStringView line : m_lines) {
            length += line.size() + 1;
        }
        QString joined;
        joined.reserve(length);
        for (size_t i = 0; i < m_lines.size(); ++i) {
            if (i > 0) {
                joined.append(QLatin1Char('\n'));
            }
            joined.append(m_lines[i]);
        }
        return joined;
    }

    std::optional<Heading> m_heading;
    // Views into the text being read, which must outlive the reader.
    std::vector<QStringView> m_lines;
    std::optional<QStringView> m_recoveryMarker;
    // Counts run over the whole reading; open() must not clear them.
    QHash<QString, int> m_groupCounts;
    std::vector<JournalEntry> m_entries;
};

/// Case and accents removed, for a search that finds "café" with "Cafe".
QString folded(const QString& text)
{
    // Decomposition splits "é" into "e" and a combining accent, which the loop can then drop; a
    // precomposed letter would keep its accent.
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString result;
    result.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        const QChar::Category category = c.category();
        if (category != QChar::Mark_NonSpacing && category != QChar::Mark_SpacingCombining
            && category != QChar::Mark_Enclosing) {
            result.append(c);
        }
    }
    return result.toCaseFolded();
}

/// The path with every symbolic link resolved, also where the last parts do not exist yet (a file about to
/// be written, a link whose target is missing).
QString resolvedPath(const QString& path, int linksLeft = 40)
{
    const QString clean =
        QDir::cleanPath(QDir::isAbsolutePath(path) ? path : QDir::current().absoluteFilePath(path));
    const QFileInfo info(clean);
    if (info.exists()) {
        return info.canonicalFilePath();
    }
    // A link that exists but whose target does not is followed by hand. The countdown ends the
    // recursion when links point at each other.
    if (info.isSymLink() && linksLeft > 0) {
        return resolvedPath(info.symLinkTarget(), linksLeft - 1);
    }
    // Climbs to the nearest ancestor that exists, resolves it and puts the missing names back:
    // with only /a present, /a/b/c.md becomes the real path of /a plus /b/c.md.
    const QString parent = info.path();
    if (parent == clean || info.fileName().isEmpty()) {
        return clean;
    }
    return QDir::cleanPath(resolvedPath(parent, linksLeft) + QLatin1Char('/') + info.fileName());
}

}  // namespace

namespace JournalArchive {

std::vector<JournalEntry> entries(QStringView text)
{
    SectionReader reader;
    // Older long dates are rare; their names are looked up only when a heading needs them.
    std::optional<OlderHeadingDates> older;
    qsizetype start = 0;
    while (true) {
        const qsizetype end = text.indexOf(u'\n', start);
        QStringView line = text.sliced(start, (end < 0 ? text.size() : end) - start);
        if (line.endsWith(u'\r')) {
            line.chop(1);
        }
        std::optional<Heading> heading;
        if (line.startsWith(kHeadingStart)) {
            heading = readHeading(line.sliced(kHeadingStart.size()), older);
        }
        if (heading) {
            reader.close();
            reader.open(std::move(*heading));
        } else if (reader.isOpen()) {
            reader.addLine(line);
        }
        // Tested after the line is handled, so a last line without a line feed still counts.
        if (end < 0) {
            break;
        }
        start = end + 1;
    }
    std::vector<JournalEntry> inFileOrder = reader.finish();
    // Later days first; on one day the section further down the file first. Sorting positions rather than
    // entries keeps the moves of large records to one each.
    std::vector<size_t> order(inFileOrder.size());
    // Positions start in reverse and the stable sort keeps that order within a day: sections of
    // the 4th, 5th and 4th start as 2, 1, 0 and end as 1, 2, 0.
    for (size_t i = 0; i < order.size(); ++i) {
        order[i] = order.size() - 1 - i;
    }
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return inFileOrder[a].day > inFileOrder[b].day;
    });
    std::vector<JournalEntry> result;
    result.reserve(order.size());
    for (const size_t position : order) {
        result.push_back(std::move(inFileOrder[position]));
    }
    return result;
}

std::vector<JournalEntry> filter(const std::vector<JournalEntry>& entries,
                                 const QString& query,
                                 const std::optional<QString>& since,
                                 const std::optional<QString>& until)
{
    const QString needle = folded(query.trimmed());
    std::vector<JournalEntry> result;
    for (const JournalEntry& entry : entries) {
        // String comparison follows the calendar because both sides are "yyyy-MM-dd"; bounds in
        // another form would give wrong results.
        if ((since && entry.day < *since) || (until && entry.day > *until)) {
            continue;
        }
        // A match in either title or body is enough. The line feed between them keeps a one-line
        // query from matching across the two. An empty query lets every entry within the bounds
        // through.
        if (!needle.isEmpty() && !folded(entry.title + QLatin1Char('\n') + entry.body).contains(needle)) {
            continue;
        }
        result.push_back(entry);
    }
    return result;
}

bool canExport(const QUrl& destination, const QString& protectedDirectory)
{
    if (!destination.isLocalFile()) {
        return false;
    }
    const QFileInfo target(destination.toLocalFile());
    const QString resolvedDirectory = resolvedPath(target.absolutePath());
    // The file name is resolved again after its directory, as the destination itself may be a link
    // into the protected directory.
    const QString resolved = resolvedPath(resolvedDirectory + QLatin1Char('/') + target.fileName());
    const QString protectedPath = resolvedPath(protectedDirectory);
    // The closing slash keeps a sibling apart: /data/journal-old does not start with
    // /data/journal/. The directory itself lacks that slash and needs the separate comparison
    // below.
    const QString inside =
        protectedPath.endsWith(QLatin1Char('/')) ? protectedPath : protectedPath + QLatin1Char('/');
    return resolved != protectedPath && !resolved.startsWith(inside);
}

QString markdown(const std::vector<JournalEntry>& entries)
{
    QString result = QStringLiteral("# Zelmar\n\n");
    for (size_t i = 0; i < entries.size(); ++i) {
        const JournalEntry& entry = entries[i];
        if (i > 0) {
            result.append(QLatin1Char('\n'));
        }
        result.append(kHeadingStart);
        result.append(entry.day);
        result.append(kTitleSeparator);
        result.append(entry.title);
        result.append(QLatin1Char('\n'));
        // Escaped again, so that a body line looking like a dated heading does not split the
        // section when the export is read back.
        result.append(JournalText::escapedBody(entry.body));
        result.append(QLatin1Char('\n'));
    }
    return result;
}

}  // namespace JournalArchive

namespace JournalVersions {

std::vector<JournalEntry> group(const JournalEntry& entry, const std::vector<JournalEntry>& entries)
{
    std::vector<JournalEntry> result;
    // Two empty optionals compare equal, so without this exit an ordinary entry would be grouped
    // with all other ordinary entries.
    if (!entry.recoveryGroup) {
        return result;
    }
    for (const JournalEntry& candidate : entries) {
        if (candidate.recoveryGroup == entry.recoveryGroup) {
            result.push_back(candidate);
        }
    }
    // The given entries may be in display order, later sections first; the rank restores the order
    // of the file.
    std::stable_sort(result.begin(), result.end(), [](const JournalEntry& a, const JournalEntry& b) {
        return a.recoveryVersion.value_or(0) < b.recoveryVersion.value_or(0);
    });
    return result;
}

}  // namespace JournalVersions
