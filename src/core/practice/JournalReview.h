#pragma once

#include <QDateTime>
#include <QString>
#include <QUuid>

#include "core/time/Calendar.h"

/// What would be sent for a weekly review: the journal sections of the last seven calendar days as
/// Markdown, cut to a size limit.
struct JournalReview
{
    /// Fresh for every proposal.
    QUuid id;
    /// First day of the range, six calendar days before `until`.
    QString since;
    /// Today's calendar day (midnight, not the ritual's reset time).
    QString until;
    /// The kept sections as Markdown, at most the limit in user-visible characters; empty when none is kept.
    QString text;
    /// Sections kept, counted before any cut.
    int entryCount = 0;
    /// True when the Markdown was longer than the limit.
    bool truncated = false;

    bool operator==(const JournalReview&) const = default;

    /// The proposal for the whole journal text at `now`. Callers pass 60000 as `maxCharacters`; a negative
    /// limit counts as 0.
    static JournalReview
    make(QStringView journal, const QDateTime& now, const Calendar& calendar, qsizetype maxCharacters);
};
