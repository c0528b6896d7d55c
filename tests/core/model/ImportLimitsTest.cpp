#include "core/model/ImportLimits.h"

#include <gtest/gtest.h>

#include "core/model/Config.h"

using namespace Qt::StringLiterals;

namespace {

Step listStep(qsizetype items, const QString& item)
{
    Step step = Step::make(StepKind::checklist, QStringLiteral("Liste"));
    step.items = QStringList(items, item);
    return step;
}

TEST(ImportLimitsTest, SettingsWithinTheBoundsComeThroughWhole)
{
    Config config;
    config.steps =
        std::vector<Step>(std::size_t(ImportLimits::maxSteps), listStep(ImportLimits::maxItems, u"a"_s));
    config.programs = std::vector<Program>(std::size_t(ImportLimits::maxRituals), Program());
    config.programs[0].name = QString(ImportLimits::maxTitle, u'n');
    config.why = QString(ImportLimits::maxText, u'w');
    const Config before = config;
    EXPECT_EQ(ImportLimits::apply(config), ImportLimits::Cuts{});
    EXPECT_EQ(config, before);
}

TEST(ImportLimitsTest, KeepsTheFirstOfEachAndCountsWhatWasLeftOut)
{
    Config config;
    Program program;
    program.name = QStringLiteral("Soir\n## 2026-01-01 \u2014 Faux");
    program.steps = std::vector<Step>(std::size_t(ImportLimits::maxSteps + 3), listStep(2, u"b"_s));
    config.programs = std::vector<Program>(5000, program);
    config.steps = {listStep(ImportLimits::maxItems + 7, QString(2000, u'x'))};
    config.steps[0].title = QStringLiteral("Intention\r\n## 2026-01-02 \u2014 Fausse");
    config.steps[0].prompt = QString(5000, u'p');
    config.why = QString(ImportLimits::maxText + 1, u'w');

    const ImportLimits::Cuts cuts = ImportLimits::apply(config);
    EXPECT_EQ(cuts.rituals, 5000 - ImportLimits::maxRituals);
    EXPECT_EQ(cuts.steps, 3 * ImportLimits::maxRituals);
    EXPECT_EQ(cuts.items, 7);
    // Each kept program's name, the morning step's title, prompt and kept items, and the why.
    EXPECT_EQ(cuts.texts, ImportLimits::maxRituals + 1 + 1 + ImportLimits::maxItems + 1);

    ASSERT_EQ(config.programs.size(), std::size_t(ImportLimits::maxRituals));
    EXPECT_EQ(config.programs[0].name, QStringLiteral("Soir ## 2026-01-01 \u2014 Faux"));
    EXPECT_EQ(config.programs[0].steps.size(), std::size_t(ImportLimits::maxSteps));
    EXPECT_EQ(config.steps[0].title, QStringLiteral("Intention ## 2026-01-02 \u2014 Fausse"));
    EXPECT_EQ(config.steps[0].items.size(), ImportLimits::maxItems);
    EXPECT_EQ(config.steps[0].items[0], QString(ImportLimits::maxLine, u'x'));
    EXPECT_EQ(config.steps[0].prompt, QString(ImportLimits::maxLine, u'p'));
    EXPECT_EQ(config.why, QString(ImportLimits::maxText, u'w'));
}

TEST(ImportLimitsTest, ATextIsCutBetweenCharactersAsTheUserSeesThem)
{
    Config config;
    // "é" written as e and a combining accent: two units, one character.
    config.morningName = QString(ImportLimits::maxTitle - 1, u'a') + QStringLiteral("e\u0301e\u0301");
    EXPECT_EQ(ImportLimits::apply(config).texts, 1);
    EXPECT_EQ(config.morningName, QString(ImportLimits::maxTitle - 1, u'a') + QStringLiteral("e\u0301"));
}

}  // namespace
