/*
 * Checks the JSON layer that typed records are read and written with. A Reader takes values from
 * one object and remembers failure in ok(): a strict or required read can clear it, a lenient one
 * falls back and leaves it alone. Dates have two forms, ISO text in whole UTC seconds and a number
 * of seconds since 2001. The last test fixes the exact bytes of the compact output.
 */
#include "core/json/Json.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QTimeZone>

#include <gtest/gtest.h>

#include "core/json/JsonBytes.h"

namespace {

// Text that does not parse gives an empty object, so a typo in a literal would look like missing
// keys.
QJsonObject jsonObject(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

TEST(JsonReader, StrictKeysFailOnWrongTypeAndDefaultWhenMissingOrNull)
{
    struct Case
    {
        const char* json;
        int expected;
        bool ok;
    };

    // A number is taken as an int only if it is whole and in range: 3.0 passes, 2.5 does not.
    // 2147483648 is one past the largest int and must be refused, not wrapped, while -2147483648
    // is the smallest int and still fits. A missing or null key gives the default 7 without
    // failing.
    const Case cases[] = {
        {R"({})", 7, true},
        {R"({"n": null})", 7, true},
        {R"({"n": 3})", 3, true},
        {R"({"n": 3.0})", 3, true},
        {R"({"n": 2.5})", 7, false},
        {R"({"n": "3"})", 7, false},
        {R"({"n": true})", 7, false},
        {R"({"n": 2147483648})", 7, false},
        {R"({"n": -2147483648})", -2147483648, true},
        {R"({"n": 1e300})", 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Json::Reader read(jsonObject(c.json));
        EXPECT_EQ(read.strict("n", 7), c.expected);
        EXPECT_EQ(read.ok(), c.ok);

        // A second reader is needed because the first one may already have failed.
        Json::Reader lenient(jsonObject(c.json));
        EXPECT_EQ(lenient.lenient("n", 7), c.expected);
        EXPECT_TRUE(lenient.ok());
    }
}

TEST(JsonReader, NonObjectFailsAndContainersFailWhole)
{
    EXPECT_FALSE(Json::Reader(QJsonValue(QJsonArray{})).ok());
    EXPECT_FALSE(Json::Reader(QJsonValue(3)).ok());

    Json::Reader read(
        jsonObject(R"({"list": [1, "two"], "words": ["a", "b"], "table": {"x": 1, "y": false}})"));
    // One element of the wrong type costs the whole list, not just that element; the same goes for
    // the false in the table below.
    EXPECT_FALSE(read.lenientOptional<std::vector<int>>("list").has_value());
    EXPECT_EQ(read.lenient("words", QStringList()), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_FALSE((read.lenientOptional<std::map<QString, int>>("table").has_value()));
    // The two lenient failures above left no trace. Only the required key that is missing makes
    // the reader fail.
    EXPECT_TRUE(read.ok());
    EXPECT_FALSE(read.required<bool>("missing").has_value());
    EXPECT_FALSE(read.ok());
}

TEST(JsonDates, IsoTextIsUtcWholeSecondsAndStrict)
{
    // Paris is at UTC+2 by 03:30 that morning, hence 01:30 in UTC. The 999 milliseconds are cut,
    // not rounded up to second 16.
    const QDateTime moment = QDateTime(QDate(2026, 3, 29), QTime(3, 30, 15, 999), QTimeZone("Europe/Paris"));
    EXPECT_EQ(Json::isoDate(moment), QStringLiteral("2026-03-29T01:30:15Z"));

    EXPECT_EQ(Json::parseIsoDate(u"2026-03-29T03:30:15+02:00"),
              QDateTime(QDate(2026, 3, 29), QTime(1, 30, 15), QTimeZone::utc()));
    // In turn: no time, no zone, a fraction of a second, a day that does not exist, and no date at
    // all.
    for (const char16_t* bad :
         {u"2026-03-29", u"2026-03-29T01:30:15", u"2026-03-29T01:30:15.5Z", u"2026-02-30T00:00:00Z", u"x"}) {
        SCOPED_TRACE(QString::fromUtf16(bad).toStdString());
        EXPECT_FALSE(Json::parseIsoDate(bad).has_value());
    }
}

TEST(JsonDates, TheStoreFormReadsAsTheGeneralParserReadsIt)
{
    // The general reading, for comparison: the strict pattern, then Qt's ISO parser.
    const auto general = [](const QString& text) -> std::optional<QDateTime> {
        // Qt's parser alone also takes a date without time or zone, so the pattern narrows it.
        // Without the Unicode option \d matches ASCII digits only, which excludes the Arabic-Indic
        // year in the list.
        static const QRegularExpression pattern(
            QStringLiteral("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}(Z|[+-]\\d{2}:\\d{2})$"));
        const QDateTime moment = QDateTime::fromString(text, Qt::ISODate);
        if (!pattern.match(text).hasMatch() || !moment.isValid()) {
            return std::nullopt;
        }
        return moment.toUTC();
    };
    for (const char16_t* text : {u"2026-03-07T06:30:15Z",
                                 u"2024-02-29T23:59:59Z",
                                 u"2023-02-29T12:00:00Z",
                                 u"0001-01-01T00:00:00Z",
                                 u"9999-12-31T23:59:59Z",
                                 u"2026-13-01T00:00:00Z",
                                 u"2026-03-07T24:00:00Z",
                                 u"2026-03-07T06:60:00Z",
                                 u"2026-03-07T06:30:60Z",
                                 u"2026-03-07T06:30:1xZ",
                                 u"\u0662\u0660\u0662\u0666-03-07T06:30:15Z",
                                 u"2026-03-07T06:30:15z"}) {
        const QString string = QString::fromUtf16(text);
        SCOPED_TRACE(string.toStdString());
        const std::optional<QDateTime> read = Json::parseIsoDate(string);
        // The expected value is computed, not written out, so an edge such as 24:00:00 follows
        // whatever Qt makes of it.
        const std::optional<QDateTime> expected = general(string);
        EXPECT_EQ(read, expected);
        if (read && expected) {
            // Two QDateTime values are equal when they name the same instant, so the time spec
            // needs its own check.
            EXPECT_EQ(read->timeSpec(), expected->timeSpec());
        }
    }
}

TEST(JsonDates, SecondsSince2001RoundTrip)
{
    EXPECT_EQ(Json::secondsSince2001(QDateTime(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc())), 0.0);
    // Half a second is exact in binary, so the round trip can be compared for equality. This form
    // keeps the fraction that the ISO text drops.
    const QDateTime moment = QDateTime(QDate(2026, 12, 16), QTime(6, 0, 0, 500), QTimeZone::utc());
    EXPECT_EQ(Json::fromSecondsSince2001(Json::secondsSince2001(moment)), moment);

    const QJsonValue encoded = Json::encode(moment, Json::DateForm::secondsSince2001);
    ASSERT_TRUE(encoded.isDouble());
    EXPECT_EQ(Json::decode<QDateTime>(encoded, Json::DateForm::secondsSince2001), moment);
    // Such a count of seconds lies far outside what a QDateTime can hold, so decoding must give
    // nothing.
    EXPECT_FALSE(Json::decode<QDateTime>(QJsonValue(1e300), Json::DateForm::secondsSince2001));
    EXPECT_FALSE(Json::decode<QDateTime>(QJsonValue(-1e300), Json::DateForm::secondsSince2001));
    EXPECT_FALSE(Json::decode<QDateTime>(QJsonValue(QStringLiteral("2026-01-01T00:00:00Z")),
                                         Json::DateForm::secondsSince2001));
}

TEST(JsonUuid, WrittenUpperCaseReadInEitherCase)
{
    const QUuid id = QUuid::fromString(QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e"));
    EXPECT_EQ(Json::uuidText(id), QStringLiteral("0F8FAD5B-D9CB-469F-A165-70867728950E"));
    EXPECT_EQ(Json::parseUuid(u"0f8fad5b-d9cb-469f-a165-70867728950e"), id);
    EXPECT_EQ(Json::parseUuid(u"0F8FAD5B-D9CB-469F-A165-70867728950E"), id);
    // QUuid::fromString would accept the braces; parseUuid must not. The next text has the right
    // length of 36 characters but no hexadecimal groups.
    EXPECT_FALSE(Json::parseUuid(u"{0F8FAD5B-D9CB-469F-A165-70867728950E}"));
    EXPECT_FALSE(Json::parseUuid(u"not-a-uuid-but-thirty-six-characters"));
    // The null id is a valid value here, so failure has to be an empty optional and not a null
    // QUuid.
    EXPECT_TRUE(Json::parseUuid(u"00000000-0000-0000-0000-000000000000"));
}

TEST(JsonBytes, CompactSortedEscapedRawUnicode)
{
    const QJsonObject object{
        {QStringLiteral("zeta"), QStringLiteral("a/b \"q\" \\ \n\t\u0001 é 🌅")},
        {QStringLiteral("alpha"), QJsonArray{1, 2.5, true, QJsonValue::Null}},
        {QStringLiteral("Beta"), QJsonObject{{QStringLiteral("n"), 3.0}}},
    };
    // Keys are sorted by character code, so the upper-case Beta comes before alpha. A whole double
    // is written as 3, and the accent and the emoji stay as raw UTF-8.
    EXPECT_EQ(JsonBytes::compact(object),
              QByteArray("{\"Beta\":{\"n\":3},\"alpha\":[1,2.5,true,null],"
                         "\"zeta\":\"a\\/b \\\"q\\\" \\\\ \\n\\t\\u0001 é 🌅\"}"));
    EXPECT_EQ(JsonBytes::string(u"x/y"), QByteArray("\"x\\/y\""));
}

}  // namespace
