/*
 * Checks how one prompt is chosen for a step on a given day. The day key becomes a count of days
 * since 1970-01-01, and that count modulo the number of usable alternatives picks the text. The
 * tests build a step with writeStep and compare the answer, first with nothing to rotate, then
 * across dates, then at the limits on count and length.
 */
#include "core/records/DailyQuestions.h"

#include <gtest/gtest.h>

namespace {

Step writeStep(const QString& prompt, const QStringList& alternatives)
{
    Step step = Step::make(StepKind::write);
    step.prompt = prompt;
    step.alternativePrompts = alternatives;
    return step;
}

TEST(DailyQuestions, WithoutUsableAlternativesTheOwnPromptComesBackUntouched)
{
    // Padded and longer than 600 characters on purpose: the trimming and cutting done to
    // alternatives must not touch the step's own prompt.
    const QString longPrompt = QStringLiteral("  ") + QString(700, u'q');
    for (const QStringList& alternatives : {QStringList(), QStringList{QStringLiteral("  \n"), QString()}}) {
        SCOPED_TRACE(alternatives.join(u'|').toStdString());
        EXPECT_EQ(DailyQuestions::question(writeStep(longPrompt, alternatives), QStringLiteral("2024-01-01")),
                  longPrompt);
    }
}

TEST(DailyQuestions, DaysWalkTheCandidatesFromTheEpoch)
{
    const Step step =
        writeStep(QStringLiteral("P"), {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});

    struct Case
    {
        const char* day;
        const char* expected;
    };

    // The modulo is floored, so days before the epoch still give a valid index: with three
    // candidates, day 19723 gives 1 (B) and day -1 gives 2 (C).
    const Case cases[] = {
        {"1970-01-01", "A"},
        {"1970-01-02", "B"},
        {"2024-01-01", "B"},  // day 19723
        {"1969-12-31", "C"},  // day -1
        {"1969-12-30", "B"},
        // Pieces are read as numbers, so padding and separators are forgiven.
        {"2024-1-1", "B"},
        {"--2024--01-01-", "B"},
        {"2024-01-01-x", "B"},
        // Anything that names no real date keeps the step's own prompt.
        {"2024-02-30", "P"},
        {"2024-13-01", "P"},
        {"0000-01-01", "P"},
        {"2024-01", "P"},
        {"2024-01-01-05", "P"},
        {"aujourd'hui", "P"},
        {"", "P"},
        {"99999999999999999999-01-01", "P"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        EXPECT_EQ(DailyQuestions::question(step, QString::fromUtf8(c.day)), QString::fromUtf8(c.expected));
    }
}

TEST(DailyQuestions, OnlyTheFirst14UsableCandidatesRotateTrimmedAndCut)
{
    QStringList alternatives;
    for (int i = 1; i <= 20; ++i) {
        alternatives.append(QStringLiteral("  Question %1\n").arg(i));
        if (i == 3) {
            // If this blank took a place, the twelfth candidate below would be Question 11.
            alternatives.append(QStringLiteral(" \n\t"));  // blank: skipped, not counted
        }
    }
    const Step step = writeStep(QStringLiteral("P"), alternatives);
    // Day 20157 is 11 modulo 14: the twelfth candidate.
    EXPECT_EQ(DailyQuestions::question(step, QStringLiteral("2025-03-10")), QStringLiteral("Question 12"));
    // Day 20160 is 14 times 1440, so the cycle is back at its start.
    EXPECT_EQ(DailyQuestions::question(step, QStringLiteral("2025-03-13")), QStringLiteral("Question 1"));

    const Step longOne = writeStep(QStringLiteral("P"), {QString(700, u'é')});
    EXPECT_EQ(DailyQuestions::question(longOne, QStringLiteral("2025-03-10")), QString(600, u'é'));
}

}  // namespace
