/*
 * Checks a Pause, a span of days held as text together with the moment it was declared. Covering a
 * day is a plain text comparison, whereas honouring the notice needs a Calendar, which turns the
 * first day into a midnight in its zone. Most moments are therefore given in Paris time, where
 * clock changes alter the length of a day. The JSON tests show that reading is strict: one bad key
 * refuses the whole pause.
 */
#include "core/model/Pause.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

#include "core/time/Calendar.h"
#include "support/JsonFuzz.h"
#include "support/TestTimes.h"

namespace {

// Text that does not parse becomes an empty object, and is then refused for its missing keys.
std::optional<Pause> decodePause(const char* json)
{
    return Pause::fromJson(QJsonDocument::fromJson(QByteArray(json)).object());
}

TEST(Pause, CoversItsDaysByTextOrder)
{
    // Both ends are included. Year-month-day text with leading zeros sorts in date order, so no
    // parsing is needed, and the null declaration moment plays no part in covers().
    const Pause july = Pause::make(QStringLiteral("2025-07-01"), QStringLiteral("2025-07-10"), QDateTime());
    const Pause reversed =
        Pause::make(QStringLiteral("2025-07-10"), QStringLiteral("2025-07-01"), QDateTime());

    struct Case
    {
        const char* day;
        bool covered;
    };

    const Case cases[] = {
        {"2025-06-30", false},
        {"2025-07-01", true},
        {"2025-07-05", true},
        {"2025-07-10", true},
        {"2025-07-11", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        EXPECT_EQ(july.covers(QString::fromLatin1(c.day)), c.covered);
        // With the ends swapped, a day would have to be at or after 10 July and at or before 1
        // July, so nothing is covered.
        EXPECT_FALSE(reversed.covers(QString::fromLatin1(c.day)));
    }
}

TEST(Pause, NoticeIsCountedInRealHoursToTheFirstMidnight)
{
    struct Case
    {
        const char* name;
        const char* start;
        QDateTime createdAt;
        bool honored;
    };

    // The limit is inclusive: exactly 48 hours is enough and one second less is not. The rows with
    // an unusable start are declared on 1 January, so early that only the text of the day can
    // cause the refusal. A null declaration moment is refused as well.
    const Case cases[] = {
        {"48 h 1 min", "2025-07-01", parisAt(2025, 6, 28, 23, 59), true},
        {"exactly 48 h", "2025-07-01", parisAt(2025, 6, 29, 0, 0), true},
        {"a second short", "2025-07-01", parisAt(2025, 6, 29, 0, 0, 1), false},
        {"declared after the start", "2025-07-01", parisAt(2025, 7, 2, 9, 0), false},
        // Clocks go forward on 30 March 2025: two calendar days before the 31st are only 47 hours.
        {"spring forward, 47 h", "2025-03-31", parisAt(2025, 3, 29, 0, 0), false},
        {"spring forward, 48 h", "2025-03-31", parisAt(2025, 3, 28, 23, 0), true},
        // Clocks go back on 26 October 2025: 01:00 two days before the 27th is already 48 hours.
        {"fall back, 48 h", "2025-10-27", parisAt(2025, 10, 25, 1, 0), true},
        {"fall back, 47 h 59", "2025-10-27", parisAt(2025, 10, 25, 1, 1), false},
        {"slashes", "01/07/2025", parisAt(2025, 1, 1, 0, 0), false},
        {"not a day", "2025-02-30", parisAt(2025, 1, 1, 0, 0), false},
        {"empty", "", parisAt(2025, 1, 1, 0, 0), false},
        {"no declaration moment", "2025-07-01", QDateTime(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Pause pause =
            Pause::make(QString::fromLatin1(c.start), QStringLiteral("2025-12-31"), c.createdAt);
        EXPECT_EQ(pause.isHonored(parisCalendar()), c.honored);
    }
}

TEST(Pause, NoticeFollowsTheCalendarZoneNotTheMachine)
{
    // 23:30 UTC on 28 June is already 29 June 01:30 in Paris: under 48 hours before Paris midnight of 1 July,
    // but more than 48 hours before UTC midnight.
    const Pause pause = Pause::make(QStringLiteral("2025-07-01"),
                                    QStringLiteral("2025-07-02"),
                                    QDateTime(QDate(2025, 6, 28), QTime(23, 30), Qt::UTC));
    // Paris midnight of 1 July is 22:00 UTC on 30 June, 46.5 hours after the declaration. For the
    // UTC calendar below, midnight comes 48.5 hours after it.
    EXPECT_FALSE(pause.isHonored(parisCalendar()));
    EXPECT_TRUE(pause.isHonored(Calendar(QTimeZone::utc())));
}

TEST(Pause, NewPausesGetDistinctIds)
{
    const QDateTime now = parisAt(2025, 6, 1, 12, 0);
    const Pause first = Pause::make(QStringLiteral("2025-07-01"), QStringLiteral("2025-07-10"), now);
    // Same arguments as the first, so only a freshly made id can tell the two apart.
    const Pause second = Pause::make(QStringLiteral("2025-07-01"), QStringLiteral("2025-07-10"), now);
    EXPECT_FALSE(first.id.isNull());
    EXPECT_NE(first.id, second.id);
    // Pins both limits. The cases on notice above are built around 48 hours and would have to
    // change with that constant.
    EXPECT_EQ(Pause::maxDays, 21);
    EXPECT_EQ(Pause::noticeHours, 48.0);
}

TEST(Pause, JsonNeedsAllFourKeys)
{
    // The additional key "other" must be ignored, not cause a refusal.
    const char* valid =
        R"({"id": "0F8FAD5B-D9CB-469F-A165-70867728950E", "start": "2025-07-01", "end": "2025-07-10",)"
        R"( "createdAt": "2025-06-20T08:00:00Z", "other": [1]})";
    const std::optional<Pause> pause = decodePause(valid);
    ASSERT_TRUE(pause);
    // QUuid holds the number and not its spelling, so upper and lower case compare equal.
    EXPECT_EQ(pause->id, QUuid(QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e")));
    EXPECT_EQ(pause->start, QStringLiteral("2025-07-01"));
    EXPECT_EQ(pause->end, QStringLiteral("2025-07-10"));
    EXPECT_EQ(pause->createdAt, QDateTime(QDate(2025, 6, 20), QTime(8, 0), Qt::UTC));

    const QJsonObject object = QJsonDocument::fromJson(valid).object();
    // Damages one key at a time in three ways: removed, null, and a number where text is expected.
    // The number is wrong for createdAt too, because the form used when none is named is ISO text.
    for (const char* key : {"id", "start", "end", "createdAt"}) {
        SCOPED_TRACE(key);
        QJsonObject missing = object;
        missing.remove(QLatin1String(key));
        EXPECT_FALSE(Pause::fromJson(missing));
        QJsonObject null = object;
        null.insert(QLatin1String(key), QJsonValue::Null);
        EXPECT_FALSE(Pause::fromJson(null));
        QJsonObject wrong = object;
        wrong.insert(QLatin1String(key), 12);
        EXPECT_FALSE(Pause::fromJson(wrong));
    }
    EXPECT_FALSE(decodePause("{}"));
    // The id is a string, as required, but not a UUID, and no replacement id is made up for it.
    EXPECT_FALSE(decodePause(R"({"id": "x", "start": "2025-07-01", "end": "2025-07-10",)"
                             R"( "createdAt": "2025-06-20T08:00:00Z"})"));
}

TEST(Pause, JsonRoundTripsInBothDateForms)
{
    const Pause pause = Pause::make(QStringLiteral("2025-07-01"),
                                    QStringLiteral("2025-07-10"),
                                    QDateTime(QDate(2025, 6, 20), QTime(8, 0, 5), Qt::UTC));
    // The reader has to be given the form that was used for writing, since createdAt is text in
    // one and a number in the other. The remaining keys are the same in both.
    for (const Json::DateForm form : {Json::DateForm::iso8601, Json::DateForm::secondsSince2001}) {
        const QJsonObject json = pause.toJson(form);
        EXPECT_EQ(json.size(), 4);
        EXPECT_EQ(json.value(QStringLiteral("id")).toString(),
                  pause.id.toString(QUuid::WithoutBraces).toUpper());
        EXPECT_EQ(Pause::fromJson(json, form), pause);
    }
    EXPECT_EQ(pause.toJson().value(QStringLiteral("createdAt")).toString(),
              QStringLiteral("2025-06-20T08:00:05Z"));
    EXPECT_TRUE(pause.toJson(Json::DateForm::secondsSince2001).value(QStringLiteral("createdAt")).isDouble());
}

TEST(Pause, DamagedJsonNeverCrashes)
{
    const QByteArray valid = R"({"id": "0F8FAD5B-D9CB-469F-A165-70867728950E", "start": "2025-07-01",)"
                             R"( "end": "2025-07-10", "createdAt": "2025-06-20T08:00:00Z"})";
    // The result is dropped, as a damaged text may be refused or accepted; the call only has to
    // return.
    JsonFuzz::forEachVariant(valid, [](const QJsonValue& value) { (void)Pause::fromJson(value); });
}

}  // namespace
