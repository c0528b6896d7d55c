/*
 * Checks how a BlockSchedule moves between JSON, its own fields and a Program. Some tests feed the
 * text kComplete, or a copy with one key damaged, to the decoder, which answers with an empty
 * optional when it rejects the input. The others build values by hand, run toJson, apply or of,
 * and mostly compare whole objects with ==, so a lost field shows up as inequality. The tests
 * share no mutable state and can run in any order.
 */
#include "core/model/BlockSchedule.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include "core/model/Program.h"
#include "support/JsonFuzz.h"

using namespace Qt::StringLiterals;

namespace {

// The weekday list is unsorted and repeats 3: decoding 3, 1, 3 is expected to equal {1, 3}.
const char* const kComplete =
    R"({"startHour": 0, "startMinute": 30, "endHour": 7, "endMinute": 15, "weekdays": [3, 1, 3],
        "enabled": true, "remove": false})";

std::optional<BlockSchedule> decodeSchedule(const QByteArray& json)
{
    return BlockSchedule::fromJson(QJsonDocument::fromJson(json).object());
}

}  // namespace

TEST(BlockScheduleTest, DecodesAllSevenKeys)
{
    const std::optional<BlockSchedule> schedule = decodeSchedule(kComplete);
    ASSERT_TRUE(schedule);
    EXPECT_EQ(*schedule, (BlockSchedule{0, 30, 7, 15, {1, 3}, true, false}));
}

TEST(BlockScheduleTest, EveryKeyIsRequiredAndStrict)
{
    const QJsonObject complete = QJsonDocument::fromJson(kComplete).object();
    for (const QString& key : complete.keys()) {
        SCOPED_TRACE(key.toStdString());
        QJsonObject missing = complete;
        missing.remove(key);
        EXPECT_FALSE(BlockSchedule::fromJson(missing));

        QJsonObject null = complete;
        null.insert(key, QJsonValue::Null);
        EXPECT_FALSE(BlockSchedule::fromJson(null));

        // The string "1" is the wrong type for the numbers, the booleans and the weekday list
        // alike, so one value serves every key and also shows that numeric text is not converted.
        QJsonObject wrongType = complete;
        wrongType.insert(key, QStringLiteral("1"));
        EXPECT_FALSE(BlockSchedule::fromJson(wrongType));
    }
    // One fractional day rejects the whole record; it is neither rounded nor skipped.
    QJsonObject badWeekday = complete;
    badWeekday.insert(u"weekdays"_s, QJsonArray{1, 2.5});
    EXPECT_FALSE(BlockSchedule::fromJson(badWeekday));
    EXPECT_FALSE(BlockSchedule::fromJson(QJsonObject()));
    EXPECT_FALSE(BlockSchedule::fromJson(QJsonValue(QJsonArray())));
}

TEST(BlockScheduleTest, EncodingWritesTheSevenKeysAndRoundTrips)
{
    const BlockSchedule schedule{22, 0, 5, 45, {7, 1}, false, true};
    const QJsonObject json = schedule.toJson();
    EXPECT_EQ(json.size(), 7);
    EXPECT_EQ(json.value(u"weekdays"_s).toArray(), (QJsonArray{1, 7}));
    EXPECT_EQ(json.value(u"remove"_s).toBool(), true);
    EXPECT_EQ(BlockSchedule::fromJson(json), schedule);
}

TEST(BlockScheduleTest, ApplyReplacesTheScheduleAndClearsThePendingChange)
{
    Program block;
    block.kind = u"block"_s;
    block.name = u"Nuit"_s;
    block.difficulty = u"sansissue"_s;
    block.look = LockLook::preset(u"nuit");
    block.pending = BlockSchedule{1, 0, 7, 0, {2}, true, false};
    block.pendingFrom = u"2026-03-11"_s;

    const BlockSchedule change{0, 15, 8, 30, {2, 3}, true, false};
    const Program applied = change.apply(block);
    // Starting from a copy means that whatever is not overwritten below, such as the name,
    // difficulty and look, has to survive apply unchanged.
    Program expected = block;
    expected.startHour = 0;
    expected.startMinute = 15;
    expected.endHour = 8;
    expected.endMinute = 30;
    expected.weekdays = {2, 3};
    expected.enabled = true;
    expected.pending.reset();
    expected.pendingFrom.clear();
    EXPECT_EQ(applied, expected);

    // In these three cases the result is enabled when the change has enabled set and remove clear,
    // and disabled otherwise. The program's own earlier flag has no say.
    block.enabled = true;
    EXPECT_FALSE((BlockSchedule{0, 15, 8, 30, {2}, true, true}).apply(block).enabled);
    EXPECT_FALSE((BlockSchedule{0, 15, 8, 30, {2}, false, false}).apply(block).enabled);
    block.enabled = false;
    EXPECT_TRUE((BlockSchedule{0, 15, 8, 30, {2}, true, false}).apply(block).enabled);
}

TEST(BlockScheduleTest, OfCopiesTheProgramsSchedule)
{
    Program block;
    block.startHour = 21;
    block.startMinute = 45;
    block.endHour = 4;
    block.endMinute = 10;
    block.weekdays = {6, 7};
    block.enabled = false;
    EXPECT_EQ(BlockSchedule::of(block, true), (BlockSchedule{21, 45, 4, 10, {6, 7}, false, true}));
    EXPECT_EQ(BlockSchedule::of(block, false).apply(block), block);
}

TEST(BlockScheduleTest, DamagedJsonNeverCrashes)
{
    int decoded = 0;
    JsonFuzz::forEachVariant(
        QJsonDocument::fromJson(kComplete).toJson(QJsonDocument::Compact),
        [&](const QJsonValue& value) { decoded += BlockSchedule::fromJson(value) ? 1 : 0; });
    // Guards against a hollow pass: if no variant decoded, the loop would have exercised little
    // beyond rejection.
    EXPECT_GT(decoded, 0);
}
