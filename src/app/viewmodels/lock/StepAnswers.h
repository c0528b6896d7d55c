#pragma once

#include <QString>
#include <QStringList>

#include "core/model/Step.h"

/// How an answer typed at the lock falls short, and the message that says so: the same for a real lock and
/// a dry run.
namespace StepAnswers {

/// Words a writing step still asks for (0 or less: enough).
qint64 missingWords(const Step& step, const QString& text);

/// List positions of a bullet step still without a line of at least 2 characters, spaces trimmed.
qint64 missingLines(const Step& step, const QStringList& lines);

QString wordsMessage(qint64 missing);
QString linesMessage(qint64 missing);
QString ticksMessage(qint64 missing);

}  // namespace StepAnswers
