/*
 * Checks a recorded change to one step, which keeps the step before and after together with the
 * moment of the change. One shared example, a word goal lowered from 120 to 60, is sent through
 * JSON in both date forms, damaged key by key, and tested for undo. Undo depends on the current
 * configuration still holding the changed step exactly as it was applied.
 */
#include "core/records/StepAdjustment.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

#include "core/model/Config.h"
#include "support/JsonFuzz.h"

namespace {

StepAdjustment adjustment()
{
    Step original = Step::make(StepKind::write, QStringLiteral("Intention"));
    original.minWords = 120;
    // Copying the original keeps its id, and undo needs both halves to carry the same one.
    Step applied = original;
    applied.minWords = 60;
    return StepAdjustment{original, applied, QDateTime(QDate(2026, 3, 7), QTime(6, 0), QTimeZone::utc())};
}

TEST(StepAdjustment, RoundTripWritesTheThreeKeys)
{
    const StepAdjustment change = adjustment();
    const QJsonObject json = change.toJson();
    EXPECT_EQ(
        json.keys(),
        (QStringList{QStringLiteral("applied"), QStringLiteral("createdAt"), QStringLiteral("original")}));
    EXPECT_EQ(json.value(QStringLiteral("createdAt")).toString(), QStringLiteral("2026-03-07T06:00:00Z"));
    EXPECT_EQ(StepAdjustment::fromJson(json), change);
    // The date form is not detected from the data, so writer and reader must be given the same
    // one.
    EXPECT_EQ(StepAdjustment::fromJson(change.toJson(Json::DateForm::secondsSince2001),
                                       Json::DateForm::secondsSince2001),
              change);
}

TEST(StepAdjustment, EveryKeyIsRequired)
{
    const QJsonObject valid = adjustment().toJson();

    struct Case
    {
        const char* name;
        const char* key;
        QJsonValue value;  // undefined removes the key
        bool decodes;
    };

    // The number 794556000 is the example's own moment in seconds since 2001, so it is refused for
    // its form and not its value. Null is tested apart from absence because the key is then still
    // there.
    const Case cases[] = {
        {"valid", "createdAt", valid.value(QStringLiteral("createdAt")), true},
        {"no original", "original", QJsonValue(QJsonValue::Undefined), false},
        {"no applied", "applied", QJsonValue(QJsonValue::Undefined), false},
        {"no createdAt", "createdAt", QJsonValue(QJsonValue::Undefined), false},
        {"null createdAt", "createdAt", QJsonValue(QJsonValue::Null), false},
        {"createdAt as a number", "createdAt", 794556000.0, false},
        {"applied as text", "applied", QStringLiteral("step"), false},
        {"broken step", "original", QJsonObject{{QStringLiteral("minutes"), QStringLiteral("5")}}, false},
        // A step object reads its own missing keys leniently.
        {"bare step", "original", QJsonObject{}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QJsonObject json = valid;
        if (c.value.isUndefined()) {
            json.remove(QLatin1String(c.key));
        } else {
            json.insert(QLatin1String(c.key), c.value);
        }
        EXPECT_EQ(StepAdjustment::fromJson(json).has_value(), c.decodes);
    }
    EXPECT_FALSE(StepAdjustment::fromJson(QJsonObject{}));
}

TEST(StepAdjustment, CanUndoOnlyWhileTheAppliedStepIsUntouched)
{
    const StepAdjustment change = adjustment();
    const Step other = Step::make(StepKind::timer);

    struct Case
    {
        const char* name;
        std::vector<Step> steps;
        bool engaged;
        bool expected;
    };

    Step edited = change.applied;
    edited.enabled = false;
    Step renamed = change.applied;
    renamed.title = QStringLiteral("Autre");

    // The step is found by id, not position, and compared in full, so a changed title or switch
    // blocks undo as much as a changed goal. When an id occurs twice, the first match alone
    // decides. A running commitment refuses undo even for an untouched step.
    const Case cases[] = {
        {"untouched", {other, change.applied}, false, true},
        {"during a commitment", {other, change.applied}, true, false},
        {"step deleted", {other}, false, false},
        {"switched off since", {other, edited}, false, false},
        {"renamed since", {renamed}, false, false},
        {"already put back", {change.original}, false, false},
        {"the first step with the id decides", {edited, change.applied}, false, false},
        {"a later copy does not matter", {change.applied, edited}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Config config;
        config.steps = c.steps;
        EXPECT_EQ(change.canUndo(config, c.engaged), c.expected);
    }

    // The configuration holds the applied step untouched, so the refusal can only come from the
    // two halves having different ids.
    StepAdjustment mismatched = change;
    mismatched.original.id = QUuid::createUuid();
    Config config;
    config.steps = {change.applied};
    EXPECT_FALSE(mismatched.canUndo(config, false));
}

TEST(StepAdjustment, DamagedJsonNeverCrashes)
{
    // The decoded value is dropped on purpose: a variant may decode or be refused, and the
    // callback only has to return.
    JsonFuzz::forEachVariant(QJsonDocument(adjustment().toJson()).toJson(),
                             [](const QJsonValue& value) { (void)StepAdjustment::fromJson(value); });
}

}  // namespace
