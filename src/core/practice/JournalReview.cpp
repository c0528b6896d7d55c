/*
 * Selects the last week's journal sections and renders them as Markdown within a size limit. The
 * date range is fixed first, then drives the filter, and the cut comes last.
 */
#include "core/practice/JournalReview.h"

#include <algorithm>

#include "core/journal/JournalArchive.h"
#include "core/policy/DayClock.h"
#include "core/records/Statistics.h"
#include "core/text/Graphemes.h"

JournalReview JournalReview::make(QStringView journal,
                                  const QDateTime& now,
                                  const Calendar& calendar,
                                  qsizetype maxCharacters)
{
    JournalReview review;
    review.id = QUuid::createUuid();
    review.until = DayClock::dayKey(now, 0, 0, calendar);
    const QStringList week = Stats::lastDays(7, review.until);
    // If no week can be listed, the range shrinks to the single day `until`.
    review.since = week.isEmpty() ? review.until : week.front();

    const std::vector<JournalEntry> kept =
        JournalArchive::filter(JournalArchive::entries(journal), QString(), review.since, review.until);
    review.entryCount = static_cast<int>(kept.size());
    // Returning here leaves the text empty and `truncated` false.
    if (kept.empty()) {
        return review;
    }
    const QString markdown = JournalArchive::markdown(kept);
    const qsizetype limit = std::max<qsizetype>(0, maxCharacters);
    // Length and cut both count graphemes, so an emoji built from several code points is not
    // split.
    review.truncated = Graphemes::count(markdown) > limit;
    review.text = review.truncated ? Graphemes::prefix(markdown, limit) : markdown;
    return review;
}
