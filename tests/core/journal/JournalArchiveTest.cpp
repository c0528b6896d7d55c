/*
 * Checks how the journal's Markdown text is cut into entries, then grouped, filtered, exported and
 * kept out of the protected folder. Most texts come from the writer in JournalText, so reader and
 * writer are tested against each other; the rest are typed by hand to cover edited files. The text
 * is the only source: an entry's id, day, version and group are worked out again from headings and
 * marker comments on each read. Entries come out newest first, and the filter and export tests
 * start from that order.
 */
#include "core/journal/JournalArchive.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include "core/journal/JournalText.h"
#include "core/time/Calendar.h"

namespace {

// The hexadecimal letters are in capitals, as in the markers and group keys expected further down.
// The second run exists to show that equal days and titles do not join two runs.
const QUuid kArchiveRun = QUuid::fromString(QStringLiteral("0F8E4C6A-1B2D-4E3F-9A7B-5C6D7E8F9A0B"));
const QUuid kOtherRun = QUuid::fromString(QStringLiteral("11111111-2222-3333-4444-555555555555"));
// The title contains the same dash that separates day and title in a heading, so reading it back
// also shows that only the first dash splits.
const QString kInterrupted = QStringLiteral("Brouillon interrompu \u2014 Gratitude");

// Returns the given text with the pieces added; passing the result in again builds up a journal
// written over several saves.
QString
writeArchive(const QString& text, const QUuid& run, const char* day, std::vector<DraftJournalPiece> pieces)
{
    return JournalText::journalText(text, run, QLatin1String(day), pieces);
}

// Leaves the recovery fields at their defaults, so comparing with it also proves that an entry
// carries no recovery data.
JournalEntry plain(const char* id, const char* day, const QString& title, const QString& body)
{
    JournalEntry entry;
    entry.id = QLatin1String(id);
    entry.day = QLatin1String(day);
    entry.title = title;
    entry.body = body;
    return entry;
}

std::vector<QString> entryIds(const std::vector<JournalEntry>& entries)
{
    std::vector<QString> result;
    for (const JournalEntry& entry : entries) {
        result.push_back(entry.id);
    }
    return result;
}

TEST(JournalArchive, TextWithoutHeadingsHasNoEntries)
{
    // "## " without a date and "##2024-06-03" without the space are not headings, and text outside
    // a heading belongs to no entry.
    for (const QString& text :
         {QString(), JournalText::header(), QStringLiteral("# Zelmar\nlibre\n## \n##2024-06-03\n")}) {
        EXPECT_TRUE(JournalArchive::entries(text).empty());
    }
}

TEST(JournalArchive, ReadsBackWhatTheWriterWrote)
{
    // The first body has leading spaces and a final line feed. Both are gone in the entry read
    // back, while the blank line in the middle is kept.
    QString text =
        writeArchive(JournalText::header(),
                     kArchiveRun,
                     "2024-06-03",
                     {{0, QStringLiteral("Intention"), QStringLiteral("  Respirer.\n\nPuis \u00e9crire.\n")},
                      {1, QStringLiteral("Priorit\u00e9s \u2014 matin"), QStringLiteral("- a\n- b")},
                      {-1, kInterrupted, QStringLiteral("Merci")}});
    // Noon UTC is 14:00 in Paris at that date, so the note falls on 4 June in either zone.
    text += JournalText::noteSection(QStringLiteral("Pause"),
                                     QStringLiteral("Nuit"),
                                     QDateTime(QDate(2024, 6, 4), QTime(12, 0), QTimeZone::utc()),
                                     Calendar(QTimeZone("Europe/Paris")));

    const std::vector<JournalEntry> entries = JournalArchive::entries(text);
    ASSERT_EQ(entries.size(), 4u);
    // The id is the position of the section in the text, counted from 0, then the day. The note
    // was written last and has number 3, yet it comes first in the list.
    EXPECT_EQ(entries[0],
              plain("3:2024-06-04", "2024-06-04", QStringLiteral("Pause"), QStringLiteral("Nuit")));
    // Only the piece with index -1 gets recovery data. Its group key joins run, day and title, and
    // its marker can be computed again from run, title and body. A single version counts as 1 of
    // 1.
    JournalEntry recovery = plain("2:2024-06-03", "2024-06-03", kInterrupted, QStringLiteral("Merci"));
    recovery.recoveryMarker = JournalText::contentMarker(kArchiveRun, kInterrupted, QStringLiteral("Merci"));
    recovery.recoveryGroup =
        QStringLiteral("0F8E4C6A-1B2D-4E3F-9A7B-5C6D7E8F9A0B|2024-06-03|") + kInterrupted;
    recovery.recoveryVersion = 1;
    recovery.recoveryVersionCount = 1;
    EXPECT_EQ(entries[1], recovery);
    EXPECT_EQ(entries[2],
              plain("1:2024-06-03",
                    "2024-06-03",
                    QStringLiteral("Priorit\u00e9s \u2014 matin"),
                    QStringLiteral("- a\n- b")));
    EXPECT_EQ(entries[3],
              plain("0:2024-06-03",
                    "2024-06-03",
                    QStringLiteral("Intention"),
                    QStringLiteral("Respirer.\n\nPuis \u00e9crire.")));
}

TEST(JournalArchive, InterruptedVersionsOfOneRunFormOneGroup)
{
    // The interrupted versions are interleaved with finished pieces, so grouping cannot rely on
    // sections being neighbours. Seven sections result: v1, A, v2, B, v3, the other run's, and v0.
    QString text = JournalText::header();
    text = writeArchive(text, kArchiveRun, "2024-06-03", {{-1, kInterrupted, QStringLiteral("v1")}});
    text = writeArchive(text, kArchiveRun, "2024-06-03", {{0, QStringLiteral("A"), QStringLiteral("fini")}});
    text = writeArchive(text, kArchiveRun, "2024-06-03", {{-1, kInterrupted, QStringLiteral("v2")}});
    text = writeArchive(text, kArchiveRun, "2024-06-03", {{1, QStringLiteral("B"), QStringLiteral("fini")}});
    text = writeArchive(text, kArchiveRun, "2024-06-03", {{-1, kInterrupted, QStringLiteral("v3")}});
    // Another run on the same day and title, and a section in the older marker form of this run.
    text = writeArchive(text, kOtherRun, "2024-06-03", {{-1, kInterrupted, QStringLiteral("autre")}});
    text += QStringLiteral("\n## 2024-06-03 \u2014 ") + kInterrupted + QStringLiteral("\n\n")
            + JournalText::positionMarker(kArchiveRun, -1) + QStringLiteral("\nv0\n");

    const std::vector<JournalEntry> entries = JournalArchive::entries(text);
    ASSERT_EQ(entries.size(), 7u);
    std::vector<JournalEntry> versions;
    for (const JournalEntry& entry : entries) {
        // Only the four versions of the first run have a body starting with v; the others read
        // "fini" and "autre".
        if (entry.body.startsWith(u'v')) {
            versions.push_back(entry);
            EXPECT_EQ(entry.recoveryVersionCount, 4);
        }
    }
    ASSERT_EQ(versions.size(), 4u);
    // Entries are newest first, so the versions here are v0, v3, v2, v1 and index 2 is v2. Asking
    // with a member from the middle still returns the whole group, oldest first.
    const std::vector<JournalEntry> group = JournalVersions::group(versions[2], entries);
    ASSERT_EQ(group.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(group[static_cast<size_t>(i)].recoveryVersion, i + 1);
        // Numbers follow the position in the text, not the body: v0 was appended last and is
        // therefore version 4.
        EXPECT_EQ(group[static_cast<size_t>(i)].body, QStringLiteral("v%1").arg(i < 3 ? i + 1 : 0));
    }
    EXPECT_EQ(group[3].recoveryMarker, JournalText::positionMarker(kArchiveRun, -1));

    const auto other = std::find_if(entries.begin(), entries.end(), [](const JournalEntry& e) {
        return e.body == QStringLiteral("autre");
    });
    ASSERT_NE(other, entries.end());
    // The run is part of the key, so the same day and title under another run form a group of
    // their own.
    EXPECT_EQ(other->recoveryVersionCount, 1);
    EXPECT_EQ(JournalVersions::group(*other, entries).size(), 1u);

    const auto finished = std::find_if(
        entries.begin(), entries.end(), [](const JournalEntry& e) { return e.title == QStringLiteral("A"); });
    ASSERT_NE(finished, entries.end());
    // A finished piece has no group, and asking for one gives an empty list, not a list holding
    // the piece itself.
    EXPECT_FALSE(finished->recoveryGroup);
    EXPECT_TRUE(JournalVersions::group(*finished, entries).empty());
}

TEST(JournalArchive, HeadingForms)
{
    struct Case
    {
        const char* line;
        const char* day;  // nullptr: not a heading, the line stays in the body above
        const char* title;
    };

    // The short form needs a real date in ASCII digits with two-digit month and day, and nothing
    // after it except the dash and a title. The long form needs a time up to 23:59 and accepts
    // several languages and capitals. 30 February and 31 June show that the date is checked
    // against the calendar: such lines are plain text, not headings moved to a nearby day.
    const Case cases[] = {
        {"## 2024-06-03", "2024-06-03", ""},
        {"## 2024-06-03 \u2014 ", "2024-06-03", ""},
        {"## 2024-06-03 \u2014 a \u2014 b", "2024-06-03", "a \u2014 b"},
        {"## lundi 3 juin 2024, 07:30 \u2014 Matin", "2024-06-03", "Matin"},
        {"## Lundi 3 Juin 2024, 07:30", "2024-06-03", ""},
        {"## Monday 3 June 2024, 23:59 \u2014 M", "2024-06-03", "M"},
        {"## lunes 3 junio 2024, 07:30", "2024-06-03", ""},
        {"## Montag 3 Juni 2024, 07:30", "2024-06-03", ""},
        {"## luned\u00ec 3 giugno 2024, 07:30", "2024-06-03", ""},
        {"## samedi 29 f\u00e9vrier 2020, 00:00", "2020-02-29", ""},
        {"## 2024-02-30 \u2014 x", nullptr, nullptr},
        {"## 2024-13-01", nullptr, nullptr},
        {"## 2024-6-3", nullptr, nullptr},
        {"## 2024-06-03 ", nullptr, nullptr},
        {"## \u0662\u0660\u0662\u0664-\u0660\u0666-\u0660\u0663", nullptr, nullptr},
        {"## lundi 31 juin 2024, 07:30", nullptr, nullptr},
        {"## lundi 3 juin 2024, 24:00", nullptr, nullptr},
        {"## lundi 3 juin 2024", nullptr, nullptr},
        {"## Notes", nullptr, nullptr},
        {"### 2024-06-03", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Titles and month names hold characters outside ASCII, so the line is decoded as UTF-8;
        // the expected day is plain ASCII.
        const QString line = QString::fromUtf8(c.line);
        // The heading above gives a refused line a body to fall into. Its day in 2000 is earlier
        // than those in the table, so an accepted line is entry 0.
        const QString text = QStringLiteral("# Zelmar\n\n## 2000-01-01 \u2014 Avant\nhaut\n") + line
                             + QStringLiteral("\ncorps\n");
        const std::vector<JournalEntry> entries = JournalArchive::entries(text);
        if (c.day == nullptr) {
            // One entry means the line was not taken as a heading, and it has to be kept word for
            // word so that no text of the user is lost.
            ASSERT_EQ(entries.size(), 1u);
            EXPECT_EQ(entries[0].body, QStringLiteral("haut\n") + line + QStringLiteral("\ncorps"));
        } else {
            ASSERT_EQ(entries.size(), 2u);
            EXPECT_EQ(entries[0].day, QLatin1String(c.day));
            EXPECT_EQ(entries[0].title, QString::fromUtf8(c.title));
            EXPECT_EQ(entries[0].body, QStringLiteral("corps"));
            EXPECT_EQ(entries[1].body, QStringLiteral("haut"));
        }
    }
}

TEST(JournalArchive, LaterDaysFirstThenLaterSections)
{
    // The sections are numbered 0, 1, 2. Number 1 has the latest day and comes first; the other
    // two share a day, so the later section, 2, precedes 0.
    const QString text = QStringLiteral(
        "# Zelmar\n\n## 2024-06-02 \u2014 a\nx\n\n## 2024-06-03 \u2014 b\ny\n\n## 2024-06-02 \u2014 c\nz\n");
    EXPECT_EQ(entryIds(JournalArchive::entries(text)),
              (std::vector<QString>{QStringLiteral("1:2024-06-03"),
                                    QStringLiteral("2:2024-06-02"),
                                    QStringLiteral("0:2024-06-02")}));
}

TEST(JournalArchive, HandEditedTextIsReadAsWellAsItCanBe)
{
    // Windows line ends, a marker with trailing text kept as body, a lone "## ", text before any heading.
    const QString text = QStringLiteral(
        "intro\r\n## 2024-06-03 \u2014 Titre\r\n\r\n<!-- zelmar-session: 0F8E4C6A-1B2D-4E3F-9A7B-5C6D7E8F9A0B:-1 -->\r\n"
        "ligne\r\n<!-- zelmar-session: 0F8E4C6A:3 -->\r\n<!-- zelmar-session: 0F8E4C6A-1B2D-4E3F-9A7B-5C6D7E8F9A0B:4 "
        "--> x\r\n## \r\nfin");
    // The text before the first heading is dropped and Windows line ends become plain line feeds.
    // The complete marker directly under the heading is removed from the body. The one with a
    // shortened run id and the one followed by more text are not markers, so they stay, as does
    // the heading without a date.
    const std::vector<JournalEntry> entries = JournalArchive::entries(text);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].title, QStringLiteral("Titre"));
    EXPECT_EQ(entries[0].body,
              QStringLiteral("ligne\n<!-- zelmar-session: 0F8E4C6A:3 -->\n"
                             "<!-- zelmar-session: 0F8E4C6A-1B2D-4E3F-9A7B-5C6D7E8F9A0B:4 --> x\n"
                             "## \nfin"));
    // The removed marker had position -1, which makes this entry an interrupted draft and so
    // version 1 of its group.
    EXPECT_EQ(entries[0].recoveryVersion, 1);
}

TEST(JournalArchive, LargeAndRandomTextNeverBreaksTheReader)
{
    // One huge line, very many headings, and random mixtures of the pieces the reader looks for.
    EXPECT_EQ(
        JournalArchive::entries(QString(QStringLiteral("## 2024-06-03\n") + QString(3'000'000, u'#')))[0]
            .body.size(),
        3'000'000);
    // Headings with nothing between them still give one entry each, with an empty body.
    QString many;
    for (int i = 0; i < 50'000; ++i) {
        many += QStringLiteral("## 2024-06-03\n");
    }
    EXPECT_EQ(JournalArchive::entries(many).size(), 50'000u);

    // The lone surrogate and the null character make texts that are not valid Unicode or would end
    // a C string early.
    const QString fragments[] = {QStringLiteral("## "),
                                 QStringLiteral("2024-06-03"),
                                 QStringLiteral(" \u2014 "),
                                 QStringLiteral("\n"),
                                 QStringLiteral("\r"),
                                 QStringLiteral("<!-- zelmar-session: "),
                                 QStringLiteral("0F8E4C6A-1B2D-4E3F-9A7B-5C6D7E8F9A0B"),
                                 QStringLiteral(":-"),
                                 QStringLiteral("12"),
                                 QStringLiteral(" -->"),
                                 QStringLiteral("lundi 3 juin 2024, 07:30"),
                                 QStringLiteral(", "),
                                 QStringLiteral("\U0001F600"),
                                 QString(QChar(0xD800)),
                                 QString(QChar(0))};
    // A fixed seed gives the same texts on each run, so a failing round can be repeated.
    QRandomGenerator random(20240603);
    for (int round = 0; round < 2000; ++round) {
        QString text;
        // The upper bound is excluded: 0 to 39 fragments, so an empty text can occur as well.
        const int count = random.bounded(40);
        for (int i = 0; i < count; ++i) {
            text += fragments[random.bounded(static_cast<int>(std::size(fragments)))];
        }
        // Whatever form the heading had, the day is stored as yyyy-MM-dd, which is 10 characters.
        for (const JournalEntry& entry : JournalArchive::entries(text)) {
            EXPECT_EQ(entry.day.size(), 10);
        }
        // The writer's output stays readable whatever it is appended to.
        const QString written = JournalText::journalText(text,
                                                         kArchiveRun,
                                                         QStringLiteral("2030-01-01"),
                                                         {{7, QStringLiteral("T"), QStringLiteral("fin")}});
        const std::vector<JournalEntry> entries = JournalArchive::entries(written);
        ASSERT_FALSE(entries.empty());
        // 2030 is later than the dates among the fragments, so the section just written sorts to
        // the front.
        EXPECT_EQ(entries[0].day, QStringLiteral("2030-01-01"));
    }
}

TEST(JournalArchive, FilterIgnoresCaseAndAccentsWithinInclusiveBounds)
{
    const QString text = QStringLiteral("## 2024-06-01 \u2014 Matin\nun cafe noir\n"
                                        "## 2024-06-02 \u2014 CAF\u00c9\nrien\n"
                                        "## 2024-06-03 \u2014 Soir\nth\u00e9\n");
    // Entry order is kept by the filter, so the expected days below run from late to early.
    const std::vector<JournalEntry> entries = JournalArchive::entries(text);
    const auto days = [](const std::vector<JournalEntry>& list) {
        std::vector<QString> result;
        for (const JournalEntry& entry : list) {
            result.push_back(entry.day);
        }
        return result;
    };
    const QString day2 = QStringLiteral("2024-06-02");
    // The spaces around the query are ignored. "Café" finds "cafe" in a body and "CAFÉ" in a
    // title, so case and accents are folded on both sides.
    EXPECT_EQ(days(JournalArchive::filter(entries, QStringLiteral("  Caf\u00e9 "))),
              (std::vector<QString>{day2, QStringLiteral("2024-06-01")}));
    // A query of blanks matches everything, which leaves the bounds to decide. The same day as
    // both bounds keeps that day.
    EXPECT_EQ(days(JournalArchive::filter(entries, QStringLiteral(" \n"), day2, day2)),
              std::vector<QString>{day2});
    // Without an upper bound the range is open at the end; "THE" then finds "thé" on 3 June.
    EXPECT_EQ(days(JournalArchive::filter(entries, QStringLiteral("THE"), day2)),
              std::vector<QString>{QStringLiteral("2024-06-03")});
    // Title and body are searched as one text, joined by a line feed.
    EXPECT_EQ(JournalArchive::filter(entries, QStringLiteral("matin\nun")).size(), 1u);
    // A space in the query does not match the line feed between title and body.
    EXPECT_TRUE(JournalArchive::filter(entries, QStringLiteral("matin un")).empty());
    EXPECT_EQ(JournalArchive::filter(entries, QString()).size(), 3u);
}

TEST(JournalArchive, MarkdownExport)
{
    EXPECT_EQ(JournalArchive::markdown({}), QStringLiteral("# Zelmar\n\n"));
    // The second piece has an empty title, to see what heading the export gives it.
    const std::vector<JournalEntry> entries = JournalArchive::entries(writeArchive(
        JournalText::header(),
        kArchiveRun,
        "2024-06-03",
        {{0, QStringLiteral("A"), QStringLiteral("un\n\ndeux")}, {1, QString(), QStringLiteral("b")}}));
    // The export follows the order of the list, so the later piece comes first. Session markers
    // are left out. An empty title still leaves the dash and its space, a form the reader accepts
    // as a heading.
    EXPECT_EQ(JournalArchive::markdown(entries),
              QStringLiteral("# Zelmar\n\n## 2024-06-03 \u2014 \nb\n\n## 2024-06-03 \u2014 A\nun\n\ndeux\n"));
}

TEST(JournalArchive, ExportNeverLandsInTheProtectedDirectory)
{
    // Real folders and links are needed, because the check has to follow links on disk and not
    // just compare path text.
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString store = root.filePath(QStringLiteral("Zelmar"));
    ASSERT_TRUE(QDir().mkpath(store));
    ASSERT_TRUE(QDir().mkpath(root.filePath(QStringLiteral("Zelmar Export"))));
    ASSERT_TRUE(QFile::link(store, root.filePath(QStringLiteral("alias"))));
    // This link points to a file in the store that does not exist yet. Writing through it would
    // create that file, so the link's target has to count even while it is missing.
    ASSERT_TRUE(QFile::link(store + QStringLiteral("/nouveau.md"), root.filePath(QStringLiteral("lien.md"))));

    struct Case
    {
        QUrl destination;
        bool allowed;
    };

    const auto file = [&](const QString& relative) {
        return QUrl::fromLocalFile(root.filePath(relative));
    };
    // Folders are compared as whole path components: "Zelmar Export" and "ZelmarX.md" begin with
    // the store's name but lie beside it. ".." is resolved first, so a path that leaves the store
    // again is allowed. Folders that do not exist yet are refused when they would lie inside. An
    // address that is not a local file, or is empty, is refused.
    const Case cases[] = {
        {file(QStringLiteral("Zelmar")), false},
        {file(QStringLiteral("Zelmar/journal.md")), false},
        {file(QStringLiteral("Zelmar/sous/dossier/x.md")), false},
        {file(QStringLiteral("alias/journal.md")), false},
        {file(QStringLiteral("alias")), false},
        {file(QStringLiteral("lien.md")), false},
        {file(QStringLiteral("Zelmar Export/journal.md")), true},
        {file(QStringLiteral("ZelmarX.md")), true},
        {file(QStringLiteral("Zelmar/../journal.md")), true},
        {QUrl(QStringLiteral("https://example.org/journal.md")), false},
        {QUrl(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.destination.toString().toStdString());
        EXPECT_EQ(JournalArchive::canExport(c.destination, store), c.allowed);
    }
    // The store may itself be given through a link, so both sides have to be resolved before they
    // are compared.
    EXPECT_FALSE(JournalArchive::canExport(file(QStringLiteral("Zelmar/a.md")),
                                           root.filePath(QStringLiteral("alias"))));
}

}  // namespace
