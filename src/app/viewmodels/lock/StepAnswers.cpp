/*
 * Measures what an answer lacks and words the matching message. Callers test the count first and
 * ask for a message only when it is above 0.
 */
#include "app/viewmodels/lock/StepAnswers.h"

#include <QCoreApplication>

#include "core/policy/StepRules.h"
#include "core/records/Plural.h"
#include "core/text/Graphemes.h"

namespace {

class StepAnswersTexts
{
    // Gives the free functions below a tr() whose translation context is "StepAnswers".
    Q_DECLARE_TR_FUNCTIONS(StepAnswers)
};

}  // namespace

namespace StepAnswers {

qint64 missingWords(const Step& step, const QString& text)
{
    // With 5 words wanted, 3 written give 2 and 7 give -2, so callers test for more than 0.
    return step.minWords - StepRules::wordCount(text);
}

qint64 missingLines(const Step& step, const QStringList& lines)
{
    const qsizetype wanted = StepRules::checklistItems(step).size();
    qint64 missing = 0;
    for (qsizetype i = 0; i < wanted; ++i) {
        // Lines match items by position: for 3 items, "ab", " c " and no third line give 2
        // missing. Surplus lines are not looked at.
        if (i >= lines.size() || Graphemes::count(lines[i].trimmed()) < 2) {
            ++missing;
        }
    }
    return missing;
}

QString wordsMessage(qint64 missing)
{
    return Plural::pick(
        missing,
        [&] { return StepAnswersTexts::tr("Encore %1 mot.").arg(missing); },
        [&] { return StepAnswersTexts::tr("Encore %1 mots.").arg(missing); });
}

QString linesMessage(qint64 missing)
{
    return Plural::pick(
        missing,
        [&] { return StepAnswersTexts::tr("Encore %1 ligne à écrire.").arg(missing); },
        [&] { return StepAnswersTexts::tr("Encore %1 lignes à écrire.").arg(missing); });
}

QString ticksMessage(qint64 missing)
{
    return Plural::pick(
        missing,
        [&] { return StepAnswersTexts::tr("Encore %1 case à cocher.").arg(missing); },
        [&] { return StepAnswersTexts::tr("Encore %1 cases à cocher.").arg(missing); });
}

}  // namespace StepAnswers
