#pragma once

#include <QString>

/// Text lengths as the user sees them: grapheme clusters, not UTF-16 units or bytes.
namespace Graphemes {

qsizetype count(const QString& text);

/// The first `limit` characters as the user sees them (all of the text when it is shorter).
QString prefix(const QString& text, qsizetype limit);

}  // namespace Graphemes
