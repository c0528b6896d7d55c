/*
 * Checks how sections are written into the journal text and read back out of it. Ritual pieces go
 * through journalText with a run and a day, and each new one is appended as a heading, a comment
 * marker and a trimmed body. The marker is what lets a later call recognise a piece, so the same
 * write can be repeated without doubling anything. Notes go through noteSection, which has no
 * marker and takes its day from a calendar. The last tests pass the written text to
 * JournalArchive, where each section must come back as exactly one entry.
 */
#include "core/journal/JournalText.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include "core/journal/JournalArchive.h"
#include "core/time/Calendar.h"

namespace {

// The same id as a value and as the upper-case text expected in the markers. Both must change
// together, along with the markers spelled out in the first test.
const QUuid kTextRun = QUuid::fromString(QStringLiteral("0F8E4C6A-1B2D-4E3F-9A7B-5C6D7E8F9A0B"));
const QString kRunText = QStringLiteral("0F8E4C6A-1B2D-4E3F-9A7B-5C6D7E8F9A0B");
const QString kJournalDay = QStringLiteral("2024-06-03");

// An index of 0 or more goes into the marker as it stands. An index of -1 stands for an
// interrupted piece, whose marker depends on its content instead.
DraftJournalPiece textPiece(int index, const QString& title, const QString& body)
{
    return DraftJournalPiece{index, title, body};
}

// The day is the same for every call, so only the text, the pieces and the run can make two
// results differ.
QString
writeJournal(const QString& text, const std::vector<DraftJournalPiece>& pieces, const QUuid& run = kTextRun)
{
    return JournalText::journalText(text, run, kJournalDay, pieces);
}

TEST(JournalText, WritesTheExactSectionsAfterTheHeader)
{
    // The indexes 0 and 2 leave a gap on purpose of the check: the marker must carry the index of
    // the piece, not its place in the list. Spaces and line breaks around a body are cut, while
    // the blank line between the two list items and the tab before the exclamation mark stay.
    const std::vector<DraftJournalPiece> pieces = {
        textPiece(0, QStringLiteral("Intention du jour"), QStringLiteral("  \u00c9crire / relire.\n\n")),
        textPiece(2, QStringLiteral("Priorit\u00e9s \u2014 matin"), QStringLiteral("- a\n\n- b")),
        textPiece(-1,
                  QStringLiteral("Brouillon interrompu \u2014 Gratitude"),
                  QStringLiteral("\nMerci \"\u00e0\" tous\t!\n")),
    };
    // For the interrupted piece the marker does not hold -1 but -2, followed directly by the
    // digits drawn from its content. Each section starts with a blank line and ends with one line
    // break.
    const QString expected = QStringLiteral(
        "# Zelmar\n"
        "\n"
        "## 2024-06-03 \u2014 Intention du jour\n"
        "\n"
        "<!-- zelmar-session: 0F8E4C6A-1B2D-4E3F-9A7B-5C6D7E8F9A0B:0 -->\n"
        "\u00c9crire / relire.\n"
        "\n"
        "## 2024-06-03 \u2014 Priorit\u00e9s \u2014 matin\n"
        "\n"
        "<!-- zelmar-session: 0F8E4C6A-1B2D-4E3F-9A7B-5C6D7E8F9A0B:2 -->\n"
        "- a\n"
        "\n"
        "- b\n"
        "\n"
        "## 2024-06-03 \u2014 Brouillon interrompu \u2014 Gratitude\n"
        "\n"
        "<!-- zelmar-session: 0F8E4C6A-1B2D-4E3F-9A7B-5C6D7E8F9A0B:-2"
        "12515000316810220114614120325302022715613414811517209202706513400518023413700223413003309717624"
        "9 -->\n"
        "Merci \"\u00e0\" tous\t!\n");
    const QString text = writeJournal(JournalText::header(), pieces);
    EXPECT_EQ(text.toUtf8(), expected.toUtf8());
    // EF BB BF is the UTF-8 byte order mark, which would stand before the first heading.
    EXPECT_FALSE(text.toUtf8().startsWith("\xEF\xBB\xBF"));
}

// Fixed digits pin the result for a given title and body. Another JSON spelling of the same
// content, such as a plain slash or an upper-case escape, would give other digits. An empty title
// with an empty body still has a digest of its own.
TEST(JournalText, DigestFollowsTheExactJsonBytes)
{
    struct Case
    {
        QString title;
        QString body;
        const char* digits;
    };

    const Case cases[] = {
        // A slash is escaped, a control character takes a lower-case \u escape.
        {QStringLiteral("a/b"),
         QStringLiteral("x\u0001y"),
         "225073082205166088134100131180026125017175055034050074042015171199231227166143064211034136105025"},
        {QString(),
         QString(),
         "067144131243137086186081236233006049085044110162060092041087013061087016228008231126001186115117"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.digits);
        EXPECT_EQ(JournalText::contentDigest(c.title, c.body), QLatin1String(c.digits));
    }
}

TEST(JournalText, WritingTheSamePiecesAgainChangesNothing)
{
    // Finished and interrupted pieces are mixed, since the first kind is recognised by run and
    // index and the second by content.
    const std::vector<DraftJournalPiece> pieces = {
        textPiece(0, QStringLiteral("Intention"), QStringLiteral("Respirer")),
        textPiece(1, QStringLiteral("Liste"), QStringLiteral("- un\n- deux")),
        textPiece(-1, QStringLiteral("Brouillon interrompu \u2014 Gratitude"), QStringLiteral("Merci")),
    };
    const QString once = writeJournal(JournalText::header(), pieces);
    EXPECT_EQ(writeJournal(once, pieces), once);

    // Saved piece by piece during the run, then all together at its end.
    QString gradual = JournalText::header();
    // Each pass receives the text left by the one before. The final text must not depend on how
    // the pieces were grouped, so the order and the blank lines have to match a single write.
    for (const DraftJournalPiece& p : pieces) {
        gradual = writeJournal(gradual, {p});
    }
    EXPECT_EQ(writeJournal(gradual, pieces), once);
    EXPECT_EQ(gradual, once);
}

TEST(JournalText, NothingToWriteKeepsTheTextWhole)
{
    // With no piece, no header is added to an empty text and the \r\n of a free text is not
    // normalised.
    for (const QString& text : {QString(), JournalText::header(), QStringLiteral("libre\r\n## x")}) {
        EXPECT_EQ(writeJournal(text, {}), text);
    }
}

TEST(JournalText, FinishedPieceIsWrittenOncePerRunAndStep)
{
    const QString first =
        writeJournal(JournalText::header(), {textPiece(3, QStringLiteral("A"), QStringLiteral("v1"))});
    // Edited in the draft afterwards: the first version stays.
    EXPECT_EQ(writeJournal(first, {textPiece(3, QStringLiteral("A"), QStringLiteral("v2"))}), first);
    // Another run writes its own section, even with the same text.
    const QUuid other = QUuid::fromString(QStringLiteral("11111111-2222-3333-4444-555555555555"));
    const QString both =
        writeJournal(first, {textPiece(3, QStringLiteral("A"), QStringLiteral("v1"))}, other);
    // The line breaks around v1 tie each match to a body line of its own. If the step alone
    // identified a section, the second run would add nothing and the count would be 1.
    EXPECT_EQ(both.count(QStringLiteral("\nv1\n")), 2);
}

TEST(JournalText, EmptyBodyStillWritesHeadingAndMarker)
{
    // The body trims to nothing, which leaves an empty line after the marker. Starting from an
    // empty text also shows that the header is not added here: the result begins with the
    // section's own blank line.
    const QString text =
        writeJournal(QString(), {textPiece(12, QStringLiteral("Vide"), QStringLiteral(" \n\t "))});
    EXPECT_EQ(text,
              QStringLiteral("\n## 2024-06-03 \u2014 Vide\n\n<!-- zelmar-session: ") + kRunText
                  + QStringLiteral(":12 -->\n\n"));
    EXPECT_TRUE(JournalText::positionMarker(kTextRun, 12).endsWith(QStringLiteral(":12 -->")));
}

TEST(JournalText, InterruptedPieceIsWrittenOncePerContent)
{
    const QString title = QStringLiteral("Brouillon interrompu \u2014 Matin");
    const QString first =
        writeJournal(JournalText::header(), {textPiece(-1, title, QStringLiteral("Bonjour"))});
    // Only the outer spaces differ: the same content.
    EXPECT_EQ(writeJournal(first, {textPiece(-1, title, QStringLiteral("  Bonjour \n"))}), first);
    // New text in the same step after another interruption: a second version.
    const QString second = writeJournal(first, {textPiece(-1, title, QStringLiteral("Bonjour, monde"))});
    // The prefix :-2 occurs once in each interrupted section, so it counts the versions.
    EXPECT_EQ(second.count(QStringLiteral(":-2")), 2);
    // The first version is still found although a newer section now follows it: the whole text is
    // searched, not just its end.
    EXPECT_EQ(writeJournal(second, {textPiece(-1, title, QStringLiteral("Bonjour"))}), second);
}

TEST(JournalText, OlderInterruptedSectionIsRecognised)
{
    const QString title = QStringLiteral("Brouillon interrompu \u2014 Matin");
    // The older marker ends in :-1 and has no digits, so it is the same for any content of the
    // run. The section's body has to be compared as well, after trimming: "\nBonjour  " matches
    // the stored "Bonjour".
    const QString older = JournalText::header() + QStringLiteral("\n## 2024-06-03 \u2014 ") + title
                          + QStringLiteral("\n\n<!-- zelmar-session: ") + kRunText
                          + QStringLiteral(":-1 -->\nBonjour\n");
    EXPECT_EQ(writeJournal(older, {textPiece(-1, title, QStringLiteral("\nBonjour  "))}), older);
    // The older marker alone, with another body, does not stand for this content.
    const QString changed = writeJournal(older, {textPiece(-1, title, QStringLiteral("Bonsoir"))});
    EXPECT_NE(changed, older);
    // The new section carries the content marker, and the older section is left in place before
    // it.
    EXPECT_TRUE(changed.endsWith(JournalText::contentMarker(kTextRun, title, QStringLiteral("Bonsoir"))
                                 + QStringLiteral("\nBonsoir\n")));
}

TEST(JournalText, NoteSectionDatesTheMomentOnTheHomeCalendar)
{
    struct Case
    {
        const char* zone;
        const char* moment;
        const char* day;
    };

    // Paris is at UTC+1 on 30 March, so 23:30 UTC is already 00:30 on the 31st. On 26 October it
    // is at UTC+2, so 21:59:59 UTC is still 23:59:59 that day. Honolulu is ten hours behind UTC,
    // which turns 09:00 on the 3rd into 23:00 on the 2nd.
    const Case cases[] = {
        // Paris: the last half hour before the spring change, and the repeated hour in autumn.
        {"Europe/Paris", "2024-03-30T23:30:00Z", "2024-03-31"},
        {"Europe/Paris", "2024-10-27T00:30:00Z", "2024-10-27"},
        {"Europe/Paris", "2024-10-26T21:59:59Z", "2024-10-26"},
        // Santiago skips midnight: 23:59 the day before, then 01:00.
        {"America/Santiago", "2024-09-08T03:59:00Z", "2024-09-07"},
        {"America/Santiago", "2024-09-08T04:00:00Z", "2024-09-08"},
        // Far from the machine's own zone, which the tests set elsewhere.
        {"Pacific/Honolulu", "2024-06-03T09:00:00Z", "2024-06-02"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.moment);
        const Calendar calendar(QTimeZone(QByteArray(c.zone)));
        const QDateTime moment = QDateTime::fromString(QLatin1String(c.moment), Qt::ISODate);
        EXPECT_EQ(JournalText::noteSection(
                      QStringLiteral("Pause"), QStringLiteral("  Nuit courte.\n"), moment, calendar),
                  QStringLiteral("\n## ") + QLatin1String(c.day)
                      + QStringLiteral(" \u2014 Pause\n\nNuit courte.\n"));
    }
}

TEST(JournalText, BodyLinesShapedLikeHeadingsReadBackAsText)
{
    // The body holds lines shaped like dated headings, one that already starts with a backslash,
    // and two that are no heading. The backslash line must keep its own backslash when read back,
    // so escaping has to be reversible for it too.
    const QString body = QStringLiteral(
        "Avant\n## 2026-01-01 \u2014 Faux titre\n\\## 2026-01-02 \u2014 D\u00e9j\u00e0 \u00e9chapp\u00e9\n"
        "## lundi 5 janvier 2026, 07:30\n##sans espace\n# Titre\nApr\u00e8s");
    const Calendar calendar(QTimeZone("Europe/Paris"));
    const QDateTime moment(QDate(2026, 1, 3), QTime(8, 0), Qt::UTC);
    const QString note = JournalText::noteSection(QStringLiteral("Note"), body, moment, calendar);
    const QString ritual =
        writeJournal(JournalText::header(), {textPiece(0, QStringLiteral("Intention"), body)});

    for (const QString& text : {QString(JournalText::header() + note), ritual}) {
        SCOPED_TRACE(text.toStdString());
        const std::vector<JournalEntry> entries = JournalArchive::entries(text);
        // The header must not count as an entry, and a body line taken for a heading would raise
        // the count. The assertion also guards the call to front() below.
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries.front().body, body);
        // Exported, the entry still reads back as one.
        const std::vector<JournalEntry> exported = JournalArchive::entries(JournalArchive::markdown(entries));
        ASSERT_EQ(exported.size(), 1u);
        EXPECT_EQ(exported.front().body, body);
    }
    // Lines that are no heading are written as they are.
    EXPECT_TRUE(note.contains(QStringLiteral("\n##sans espace\n# Titre\n")));
}

TEST(JournalText, ATitleWithLineBreaksStaysOneHeading)
{
    // A title brought in from a file may hold any line break; none may start a heading of its own.
    const QString forged =
        QStringLiteral("Intention\n## 2026-01-01 \u2014 Fausse entr\u00e9e\r\n\u2028## 2026-01-02 "
                       "\u2014 Autre");
    // The \n becomes one space. The \r\n followed by U+2028 becomes two, one for the pair and one
    // for the line separator.
    const QString oneLine =
        QStringLiteral("Intention ## 2026-01-01 \u2014 Fausse entr\u00e9e  ## 2026-01-02 \u2014 Autre");
    const Calendar calendar(QTimeZone("Europe/Paris"));
    const QDateTime moment(QDate(2026, 1, 3), QTime(8, 0), Qt::UTC);
    const QString note = JournalText::noteSection(forged, QStringLiteral("Texte"), moment, calendar);
    const QString ritual =
        writeJournal(JournalText::header(), {textPiece(0, forged, QStringLiteral("Texte"))});
    for (const QString& text : {QString(JournalText::header() + note), ritual}) {
        SCOPED_TRACE(text.toStdString());
        const std::vector<JournalEntry> entries = JournalArchive::entries(text);
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries.front().title, oneLine);
        EXPECT_EQ(entries.front().body, QStringLiteral("Texte"));
    }
}

}  // namespace
