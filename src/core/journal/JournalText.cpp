#include "core/journal/JournalText.h"

#include <QCryptographicHash>

#include "core/json/Json.h"
#include "core/json/JsonBytes.h"
#include "core/text/OneLine.h"
#include "core/time/Calendar.h"
#include "core/time/DayKey.h"

namespace JournalText {
namespace {

const QString kMarkerStart = QStringLiteral("<!-- zelmar-session: ");
const QString kMarkerEnd = QStringLiteral(" -->");
const QString kTitleSeparator = QStringLiteral(" \u2014 ");

// A line break in a title would start a line of its own, which the reader could take for a heading.
QString heading(const QString& day, const QString& title)
{
    return QLatin1Char('\n') + QStringLiteral("## ") + day + kTitleSeparator + OneLine::of(title)
           + QStringLiteral("\n\n");
}

// Whether the line is "## " after any number of backslashes: a heading, or an escaped one.
bool headingShaped(QStringView line)
{
    qsizetype start = 0;
    while (start < line.size() && line[start] == u'\\') {
        ++start;
    }
    return line.sliced(start).startsWith(u"## ");
}

}  // namespace

QString header()
{
    return QStringLiteral("# Zelmar\n");
}

QString positionMarker(const QUuid& session, int index)
{
    return kMarkerStart + Json::uuidText(session) + QLatin1Char(':') + QString::number(index) + kMarkerEnd;
}

QString contentDigest(const QString& title, const QString& trimmedBody)
{
    QByteArray array;
    array.append('[');
    array.append(JsonBytes::string(title));
    array.append(',');
    array.append(JsonBytes::string(trimmedBody));
    array.append(']');
    const QByteArray digest = QCryptographicHash::hash(array, QCryptographicHash::Sha256);
    QString digits;
    digits.reserve(digest.size() * 3);
    for (const char byte : digest) {
        const int value = static_cast<unsigned char>(byte);
        digits.append(QLatin1Char(static_cast<char>('0' + value / 100)));
        digits.append(QLatin1Char(static_cast<char>('0' + value / 10 % 10)));
        digits.append(QLatin1Char(static_cast<char>('0' + value % 10)));
    }
    return digits;
}

QString contentMarker(const QUuid& session, const QString& title, const QString& trimmedBody)
{
    return kMarkerStart + Json::uuidText(session) + QStringLiteral(":-2") + contentDigest(title, trimmedBody)
           + kMarkerEnd;
}

QString journalText(const QString& text,
                    const QUuid& session,
                    const QString& day,
                    const std::vector<DraftJournalPiece>& pieces)
{
    QString result = text;
    for (const DraftJournalPiece& piece : pieces) {
        const QString body = piece.body.trimmed();
        const QString head = heading(day, piece.title);
        const QString position = positionMarker(session, piece.index);
        QString marker;
        if (piece.index >= 0) {
            // A finished piece is written once per run and step, whatever its text became since.
            if (result.contains(position)) {
                continue;
            }
            marker = position;
        } else {
            // An interrupted piece is written once per content; earlier versions marked it by position.
            if (result.contains(head + position + QLatin1Char('\n') + body + QLatin1Char('\n'))) {
                continue;
            }
            marker = contentMarker(session, piece.title, body);
            if (result.contains(marker)) {
                continue;
            }
        }
        result.append(head);
        result.append(marker);
        result.append(QLatin1Char('\n'));
        result.append(escapedBody(body));
        result.append(QLatin1Char('\n'));
    }
    return result;
}

QString
noteSection(const QString& title, const QString& text, const QDateTime& moment, const Calendar& calendar)
{
    // The date is a day key, whatever the interface language: the reader recognises only that form.
    return heading(DayKey::format(calendar.dayOf(moment)), title) + escapedBody(text.trimmed())
           + QLatin1Char('\n');
}

QString escapedBody(const QString& body)
{
    if (!body.contains(u"## ")) {
        return body;
    }
    QString escaped;
    escaped.reserve(body.size() + 8);
    const QList<QStringView> lines = QStringView(body).split(u'\n');
    for (qsizetype index = 0; index < lines.size(); ++index) {
        if (index > 0) {
            escaped.append(QLatin1Char('\n'));
        }
        if (headingShaped(lines[index])) {
            escaped.append(QLatin1Char('\\'));
        }
        escaped.append(lines[index]);
    }
    return escaped;
}

QStringView unescapedLine(QStringView line)
{
    return line.startsWith(u'\\') && headingShaped(line) ? line.sliced(1) : line;
}

}  // namespace JournalText
