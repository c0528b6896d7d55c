/*
 * Pins down how a Step is built by its factories, read from JSON and written back. Most tests send
 * a JSON literal through decodeStep to Step::fromJson, which returns either a complete step or
 * nullopt. Together they separate three cases that are easy to mix up: a missing key takes a
 * fallback, a key of the wrong type refuses the step, and alternativePrompts is the one key whose
 * wrong type is tolerated.
 */
#include "core/model/Step.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

#include "support/JsonFuzz.h"

namespace {

// Text that does not parse gives an empty object, which decodes like "{}". A literal passed here
// must therefore be valid JSON, or the test checks the fallbacks instead of its own case.
std::optional<Step> decodeStep(const char* json)
{
    return Step::fromJson(QJsonDocument::fromJson(QByteArray(json)).object());
}

TEST(Step, EmptyObjectTakesTheMissingKeyValues)
{
    const std::optional<Step> step = decodeStep("{}");
    ASSERT_TRUE(step);
    EXPECT_FALSE(step->id.isNull());
    EXPECT_EQ(step->kind, StepKind::write);
    EXPECT_EQ(step->title, StepKinds::label(StepKind::write));
    EXPECT_EQ(step->minutes, 5);
    EXPECT_EQ(step->minWords, 30);
    EXPECT_EQ(step->color, QStringLiteral("auto"));
    EXPECT_TRUE(step->breathingGuide);
    EXPECT_TRUE(step->enabled);
    EXPECT_TRUE(step->items.isEmpty());
    EXPECT_TRUE(step->icon.isEmpty());
}

TEST(Step, NewStepsDifferFromDecodedDefaults)
{
    EXPECT_EQ(Step::make(StepKind::timer).minutes, 2);
    // The fallback for minutes does not depend on the kind: a new timer has 2 minutes, a decoded
    // one without the key has 5. The title does follow the kind, but only when its key is absent;
    // an empty title stays empty.
    EXPECT_EQ(decodeStep(R"({"kind": "timer"})")->minutes, 5);
    EXPECT_EQ(decodeStep(R"({"kind": "timer"})")->title, StepKinds::label(StepKind::timer));
    EXPECT_EQ(decodeStep(R"({"kind": "timer", "title": ""})")->title, QString());
    EXPECT_EQ(Step::make(StepKind::checklist).items.size(), 3);
    EXPECT_EQ(Step::make(StepKind::bullets).items.first(), QStringLiteral("Priorité 1"));
    EXPECT_EQ(Step::make(StepKind::openApp, QStringLiteral("Mail")).title, QStringLiteral("Mail"));
}

TEST(Step, WrongTypesFailExceptAlternativePrompts)
{
    struct Case
    {
        const char* json;
        bool decodes;
    };

    // One bad element is enough to refuse a list, as in ["a", 2]. A null kind counts as a missing
    // one, and unknown keys are ignored.
    const Case cases[] = {
        {R"({"kind": "dance"})", false},
        {R"({"kind": 3})", false},
        {R"({"minutes": "5"})", false},
        {R"({"enabled": 1})", false},
        {R"({"items": ["a", 2]})", false},
        {R"({"id": "not a uuid"})", false},
        {R"({"alternativePrompts": "une question"})", true},
        {R"({"alternativePrompts": [1, 2]})", true},
        {R"({"kind": null, "unknown": {"x": 1}})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(decodeStep(c.json).has_value(), c.decodes);
    }
}

TEST(Step, AlternativePromptsAreCutTo14EntriesOf600Characters)
{
    QJsonArray prompts;
    // One entry of 700 characters and 19 empty ones. The result must hold 14 entries, the first
    // cut to 600 and the last still empty, so empty prompts count towards the limit and are not
    // filtered out.
    for (int i = 0; i < 20; ++i) {
        prompts.append(i == 0 ? QString(700, QChar(u'é')) : QString());
    }
    const std::optional<Step> step =
        Step::fromJson(QJsonObject{{QStringLiteral("alternativePrompts"), prompts}});
    ASSERT_TRUE(step);
    EXPECT_EQ(step->alternativePrompts.size(), 14);
    EXPECT_EQ(step->alternativePrompts.first().size(), 600);
    EXPECT_EQ(step->alternativePrompts.last(), QString());
}

TEST(Step, ATitleReadsAsOneLine)
{
    // The raw literal leaves the escapes to the JSON parser. The pair \r\n becomes a single space,
    // U+2028 becomes a space too, and the dash U+2014 is kept.
    const std::optional<Step> step =
        decodeStep(R"({"title": "Intention\r\n## 2026-01-01 \u2014 Fausse\u2028Fin"})");
    ASSERT_TRUE(step);
    EXPECT_EQ(step->title, QStringLiteral("Intention ## 2026-01-01 \u2014 Fausse Fin"));
}

TEST(Step, RoundTripWritesEveryKeyWithUpperCaseId)
{
    Step step = Step::make(StepKind::openURL, QStringLiteral("Agenda"));
    step.url = QStringLiteral("https://example.org/a");
    step.icon = QStringLiteral("calendar");
    const QJsonObject json = step.toJson();
    // A key added to or removed from toJson changes this count.
    EXPECT_EQ(json.size(), 18);
    EXPECT_EQ(json.value(QStringLiteral("id")).toString(), Json::uuidText(step.id));
    EXPECT_EQ(json.value(QStringLiteral("kind")).toString(), QStringLiteral("openURL"));
    EXPECT_EQ(Step::fromJson(json), step);
    EXPECT_EQ(step.symbolName(), QStringLiteral("calendar"));
    // Without an icon of its own the step shows the symbol of its kind.
    step.icon.clear();
    EXPECT_EQ(step.symbolName(), QStringLiteral("globe"));
}

TEST(Step, DefaultWriteIsFreshEachTime)
{
    Step first = Step::defaultWrite();
    const Step second = Step::defaultWrite();
    EXPECT_NE(first, second);
    // Equality includes the id, so the two steps match only once the ids are made the same.
    first.id = second.id;
    EXPECT_EQ(first, second);
    EXPECT_EQ(first.title, QStringLiteral("Intention du jour"));
}

TEST(Step, DamagedJsonNeverCrashes)
{
    const QByteArray valid = QJsonDocument(Step::make(StepKind::checklist).toJson()).toJson();
    // The decoded value is dropped on purpose: a variant may be accepted or refused, it only has
    // to return.
    JsonFuzz::forEachVariant(valid, [](const QJsonValue& value) { (void)Step::fromJson(value); });
}

}  // namespace
