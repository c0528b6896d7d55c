#pragma once

#include <vector>

#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QUuid>

#include "core/journal/DraftJournalPiece.h"

class Calendar;

/// The one writer of the journal's ritual sections, and the exact form of its lines. Appending the same
/// pieces again changes nothing: each section carries a marker line naming its run and its step position (or,
/// for an interrupted writing, a digest of its content), and a piece whose marker is already there is
/// skipped.
namespace JournalText {

/// "# Zelmar" and a line feed: the first line of a journal the writer creates.
QString header();

/// `text` with every piece of the run appended that it does not hold yet, in order; unchanged when there is
/// nothing new. Each section is: a line feed, "## ", the day key, " — ", the title, two line feeds, the
/// marker line, a line feed, the trimmed body and a line feed.
QString journalText(const QString& text,
                    const QUuid& session,
                    const QString& day,
                    const std::vector<DraftJournalPiece>& pieces);

/// "<!-- zelmar-session: RUN:INDEX -->", the marker of a finished piece (and, with -1, the older marker of an
/// interrupted one).
QString positionMarker(const QUuid& session, int index);

/// "<!-- zelmar-session: RUN:-2DIGEST -->", the marker of an interrupted piece with this content.
QString contentMarker(const QUuid& session, const QString& title, const QString& trimmedBody);

/// The 96 digits naming a content: the SHA-256 of the compact JSON array [title, body], each byte written
/// as three decimal digits.
QString contentDigest(const QString& title, const QString& trimmedBody);

/// A dated note section without marker: a line feed, "## ", the day of `moment` on the home calendar as a
/// day key, " — ", the title, two line feeds, the trimmed text and a line feed.
QString
noteSection(const QString& title, const QString& text, const QDateTime& moment, const Calendar& calendar);

/// `body` as a section writes it: a line that would read back as a heading ("## " after any backslashes)
/// gets one more backslash in front, which Markdown shows as the text it stands for.
QString escapedBody(const QString& body);

/// A body line as it was before `escapedBody`: one backslash fewer before "## ".
QStringView unescapedLine(QStringView line);

}  // namespace JournalText
