/*
 * Flattens a text to one line: text without a break is returned as it is, otherwise it is copied
 * with a space for each break.
 */
#include "core/text/OneLine.h"

#include <algorithm>

namespace OneLine {
namespace {

bool breaksLine(QChar c)
{
    switch (c.unicode()) {
    case u'\n':
    case u'\r':
    case u'\v':
    case u'\f':
    case 0x0085:
    case 0x2028:
    case 0x2029:
        return true;
    default:
        return false;
    }
}

}  // namespace

QString of(const QString& text)
{
    if (std::none_of(text.cbegin(), text.cend(), breaksLine)) {
        return text;
    }
    QString line;
    line.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!breaksLine(c)) {
            line.append(c);
            continue;
        }
        // CR LF is one break.
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            // Skips the LF so that "a\r\nb" gives one space, while "a\n\nb" gives two.
            ++i;
        }
        line.append(QLatin1Char(' '));
    }
    return line;
}

}  // namespace OneLine
