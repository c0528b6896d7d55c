#pragma once

#include <QString>

/// Titles and names are one line: a line break inside one would split a list row, and in the journal it
/// would start a line that reads back as a heading of its own.
namespace OneLine {

/// `text` with every line break (CR LF, LF, CR, VT, FF, NEL, the Unicode line and paragraph separators)
/// replaced by one space.
QString of(const QString& text);

}  // namespace OneLine
