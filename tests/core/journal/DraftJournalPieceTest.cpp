/*
 * Checks that a draft piece survives the trip to JSON and back, and that reading is strict: a
 * missing key or a value of another type gives no piece at all instead of a default.
 */
#include "core/journal/DraftJournalPiece.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

#include "support/JsonFuzz.h"

namespace {

TEST(DraftJournalPiece, DecodesOnlyWithAllThreeKeysOfTheirType)
{
    struct Case
    {
        const char* json;
        bool decodes;
    };

    // An index of -1 and an empty body are valid, and extra keys are ignored. Nothing is
    // converted: 2.5, "2" and null are refused.
    const Case cases[] = {
        {R"({"index": -1, "title": "T", "body": ""})", true},
        {R"({"index": 2, "title": "T", "body": "b", "extra": 1})", true},
        {R"({"title": "T", "body": "b"})", false},
        {R"({"index": 2, "body": "b"})", false},
        {R"({"index": 2, "title": "T", "body": null})", false},
        {R"({"index": 2.5, "title": "T", "body": "b"})", false},
        {R"({"index": "2", "title": "T", "body": "b"})", false},
        {R"({"index": 2, "title": 3, "body": "b"})", false},
        {R"([])", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // A parsed document is either an array or an object, so the value is rebuilt from the
        // matching kind.
        const QJsonValue value = QJsonDocument::fromJson(QByteArray(c.json)).isArray()
                                     ? QJsonValue(QJsonArray())
                                     : QJsonValue(QJsonDocument::fromJson(QByteArray(c.json)).object());
        EXPECT_EQ(DraftJournalPiece::fromJson(value).has_value(), c.decodes);
    }
}

TEST(DraftJournalPiece, RoundTripWritesEveryKey)
{
    const DraftJournalPiece piece{-1, QStringLiteral("Brouillon interrompu \u2014 A"), QString()};
    const QJsonObject json = piece.toJson();
    // QJsonObject returns its keys sorted, hence body, index, title.
    EXPECT_EQ(json.keys(),
              (QStringList{QStringLiteral("body"), QStringLiteral("index"), QStringLiteral("title")}));
    EXPECT_EQ(DraftJournalPiece::fromJson(json), piece);
    // Altered input may decode or not; it only has to be handled without crashing.
    JsonFuzz::forEachVariant(QJsonDocument(json).toJson(),
                             [](const QJsonValue& value) { (void)DraftJournalPiece::fromJson(value); });
}

}  // namespace
