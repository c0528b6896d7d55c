#pragma once

#include <QString>
#include <QStringList>

/// The questions a writing step takes in turn, one per ritual day, as the step editor edits them.
namespace RotatingQuestions {

inline constexpr int mostQuestions = 14;
inline constexpr int longestQuestion = 600;

/// One entry per line of `text` (blank lines and a final line feed give empty entries; an empty text gives
/// one), the first 14 kept, each cut to 600 characters as the user sees them. Nothing is trimmed.
QStringList fromText(const QString& text);

/// The entries one per line.
QString toText(const QStringList& questions);

/// No entry holds anything but white space: the step keeps its usual question.
bool allBlank(const QStringList& questions);

/// Three reflection questions to start from.
QStringList reflection();

}  // namespace RotatingQuestions
