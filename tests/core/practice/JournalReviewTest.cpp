/*
 * Checks how a journal in Markdown is turned into a review of the last seven days. Sections are
 * picked by the date in their heading, put newest first under a title, and then cut to a limit
 * counted in characters as a reader sees them. The current moment, the calendar and the limit are
 * all passed in, so the results are repeatable except for the id.
 */
#include "core/practice/JournalReview.h"

#include <gtest/gtest.h>

#include "support/TestTimes.h"

namespace {

// Newest first on reading; the file itself appends.
const QString kJournalText = QStringLiteral("Texte avant la première section\n"
                                            "## 2026-03-11 — Matin\n"
                                            "Mercredi d'avant\n"
                                            "## 2026-03-12 — Matin\n"
                                            "Jeudi\n"
                                            "## 2026-03-18 — Matin\n"
                                            "Aujourd'hui\n"
                                            "## 2026-03-19 — Matin\n"
                                            "Horloge reculée\n");

TEST(JournalReview, KeepsTheLastSevenCalendarDays)
{
    const Calendar calendar(parisZone());
    // A Wednesday at 02:00: whatever the ritual's reset time, the range follows midnight.
    const QDateTime now(QDate(2026, 3, 18), QTime(2, 0), parisZone());
    // The range has both ends included, 12 to 18 March. The 11th is one day too old, the 19th lies
    // after today, and the text before the first heading belongs to no day, which leaves 2
    // entries.
    const JournalReview review = JournalReview::make(kJournalText, now, calendar, 60000);
    EXPECT_EQ(review.since, QStringLiteral("2026-03-12"));
    EXPECT_EQ(review.until, QStringLiteral("2026-03-18"));
    EXPECT_EQ(review.entryCount, 2);
    EXPECT_FALSE(review.truncated);
    EXPECT_EQ(
        review.text,
        QStringLiteral("# Zelmar\n\n## 2026-03-18 — Matin\nAujourd'hui\n\n## 2026-03-12 — Matin\nJeudi\n"));
    // The same input gives a new id on each call, so ids cannot be used to compare two reviews by
    // content.
    EXPECT_NE(review.id, JournalReview::make(kJournalText, now, calendar, 60000).id);

    // With no entry in range the text is fully empty: the title is not written on its own.
    const JournalReview empty = JournalReview::make(kJournalText, now.addYears(1), calendar, 60000);
    EXPECT_EQ(empty.text, QString());
    EXPECT_EQ(empty.entryCount, 0);
    EXPECT_FALSE(empty.truncated);
}

TEST(JournalReview, CutsAtUserVisibleCharacters)
{
    const Calendar calendar(parisZone());
    const QDateTime now(QDate(2026, 3, 18), QTime(9, 0), parisZone());
    // "é" as a base letter and a combining accent: two code units, one character.
    const QString accented = QStringLiteral("## 2026-03-18 — Matin\nde\u0301j\u00e0\n");
    const QString markdown = QStringLiteral("# Zelmar\n\n## 2026-03-18 — Matin\nde\u0301j\u00e0\n");
    // The text has 38 code units but 37 characters, because the accented letter takes two units;
    // 37 is thus the smallest limit that keeps it whole.
    const qsizetype length = markdown.size() - 1;

    struct Case
    {
        qsizetype limit;
        QString text;
        bool truncated;
    };

    // A limit of 34 keeps the whole accented letter and drops the last three units. At 33 that
    // letter goes too, with both its units, so five are removed. A negative limit acts like 0.
    const Case cases[] = {
        {length, markdown, false},
        {length - 1, markdown.chopped(1), true},
        {length - 3, markdown.chopped(3), true},
        // The cut never splits the accented letter from its mark.
        {length - 4, markdown.chopped(5), true},
        {0, QString(), true},
        {-5, QString(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        const JournalReview review = JournalReview::make(accented, now, calendar, c.limit);
        EXPECT_EQ(review.text, c.text);
        EXPECT_EQ(review.truncated, c.truncated);
        // The entry count is that of the range, not of what survives the cut: it stays 1 even when
        // the text is empty.
        EXPECT_EQ(review.entryCount, 1);
    }
}

}  // namespace
