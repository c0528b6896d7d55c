/*
 * Checks a Program, a daily window with weekdays, steps and an optional look, from creation
 * through time arithmetic to JSON. The time tests separate two computations: length() reduces the
 * window modulo one day, while occurrence() compares the stored numbers as they are and names the
 * day on which the window started. The JSON tests rely on lenient reading, where a bad key takes
 * its default and an unreadable step is put aside instead of being lost. Extreme numbers appear
 * throughout because reading accepts them, so the arithmetic has to withstand them.
 */
#include "core/model/Program.h"

#include <climits>

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include "core/time/Calendar.h"
#include "support/JsonFuzz.h"
#include "support/TestTimes.h"

using namespace Qt::StringLiterals;

namespace {

// Program::make sets all seven weekdays, so the wanted set is assigned afterwards. An empty set is
// allowed and stands for a program that never occurs.
Program programWindow(int startHour,
                      int startMinute,
                      int endHour,
                      int endMinute,
                      std::set<int> weekdays = {1, 2, 3, 4, 5, 6, 7})
{
    Program program = Program::make(QStringLiteral("Test"),
                                    startHour,
                                    startMinute,
                                    endHour,
                                    endMinute,
                                    {},
                                    QStringLiteral("sun.max.fill"),
                                    QStringLiteral("yellow"));
    program.weekdays = std::move(weekdays);
    return program;
}

// Text that does not parse turns into an empty object, which decodes successfully to the defaults.
// A typo in a test's JSON thus shows up as unexpected default values, not as a failed decode.
std::optional<Program> decodeProgram(const char* json)
{
    return Program::fromJson(QJsonDocument::fromJson(QByteArray(json)).object());
}

}  // namespace

TEST(ProgramTest, MakeGivesAnEnabledRitualOnEveryDay)
{
    const std::vector<Step> steps{Step::make(StepKind::timer)};
    const Program a = Program::make(
        QStringLiteral("Soir"), 21, 30, 22, 0, steps, QStringLiteral("moon"), QStringLiteral("teal"));
    EXPECT_FALSE(a.id.isNull());
    EXPECT_EQ(a.name, u"Soir"_s);
    EXPECT_TRUE(a.enabled);
    EXPECT_EQ(a.startHour, 21);
    EXPECT_EQ(a.startMinute, 30);
    EXPECT_EQ(a.endHour, 22);
    EXPECT_EQ(a.endMinute, 0);
    EXPECT_EQ(a.weekdays, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(a.steps, steps);
    EXPECT_EQ(a.symbol, u"moon"_s);
    EXPECT_EQ(a.color, u"teal"_s);
    EXPECT_EQ(a.kind, u"ritual"_s);
    EXPECT_FALSE(a.isBlock());
    EXPECT_FALSE(a.pending);
    EXPECT_TRUE(a.pendingFrom.isEmpty());
    EXPECT_EQ(a.difficulty, u"stricte"_s);
    EXPECT_FALSE(a.look);

    // Built from the same arguments as the first. The id is part of equality, so the two are
    // different programs although everything else matches.
    const Program b = Program::make(
        QStringLiteral("Soir"), 21, 30, 22, 0, steps, QStringLiteral("moon"), QStringLiteral("teal"));
    EXPECT_NE(a.id, b.id);
    EXPECT_NE(a, b);
}

TEST(ProgramTest, DoneKeyUsesTheUpperCaseId)
{
    Program program;
    program.id = QUuid(QStringLiteral("{6f1c2b3a-0d4e-4f5a-9b8c-7d6e5f4a3b2c}"));
    // The key is the id in upper case without braces, a colon, and the day. Stored keys are
    // compared as text, so a change of case would no longer match them.
    EXPECT_EQ(program.doneKey(QStringLiteral("2026-03-07")),
              u"6F1C2B3A-0D4E-4F5A-9B8C-7D6E5F4A3B2C:2026-03-07"_s);
}

TEST(ProgramTest, IsBlockComparesTheKindExactly)
{
    Program program;
    program.kind = u"block"_s;
    EXPECT_TRUE(program.isBlock());
    program.kind = u"Block"_s;
    EXPECT_FALSE(program.isBlock());
    program.kind = u""_s;
    EXPECT_FALSE(program.isBlock());
}

TEST(ProgramTest, LengthStaysWithinADayWhateverTheNumbers)
{
    struct Case
    {
        int startHour, startMinute, endHour, endMinute;
        int length;
    };

    // The length is (end - start) modulo 1440, in minutes. 22:00 to 02:00 is 120 - 1320 = -1200,
    // plus 1440 gives 240. An end of 48:30 is 2910, which leaves 30. A start hour of -30 gives 0 +
    // 1800, which leaves 360. Equal times give 0, not a whole day. A length of -1 marks rows where
    // only the range is checked.
    const Case cases[] = {
        {8, 0, 8, 0, 0},
        {22, 0, 2, 0, 240},
        {6, 0, 23, 0, 1020},
        {23, 0, 6, 0, 420},
        {0, 0, 23, 59, 1439},
        {23, 59, 0, 0, 1},
        // Values a hand-edited file may hold: the result is still a length of a day.
        {0, 0, 48, 30, 30},
        {-30, 0, 0, 0, 360},
        {0, 0, 0, -4000, 320},
        {INT_MAX, INT_MAX, INT_MIN, INT_MIN, -1},
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX, -1},
        {INT_MAX, 0, 0, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.startHour << ":" << c.startMinute << " " << c.endHour << ":" << c.endMinute);
        const Program program = programWindow(c.startHour, c.startMinute, c.endHour, c.endMinute);
        const int length = program.length();
        // Checked for every row, since 1439 is the longest window that the modulo can yield.
        EXPECT_GE(length, 0);
        EXPECT_LE(length, 1439);
        if (c.length >= 0) {
            EXPECT_EQ(length, c.length);
        }
    }
    // The exact value for extreme numbers: (end − start) modulo 1440, computed without overflow.
    const qint64 difference = static_cast<qint64>(INT_MIN) * 61 - static_cast<qint64>(INT_MAX) * 61;
    EXPECT_EQ(programWindow(INT_MAX, INT_MAX, INT_MIN, INT_MIN).length(),
              ((difference % 1440) + 1440) % 1440);
}

TEST(ProgramTest, OccurrenceOfAWindowWithinOneDay)
{
    const Program program = programWindow(8, 0, 9, 0);
    // The start minute belongs to the window and the end minute does not: 08:00 and 08:59 are
    // inside, 09:00 is outside.
    EXPECT_EQ(program.occurrence(parisAt(2026, 3, 4, 8, 0), parisCalendar()), u"2026-03-04"_s);
    EXPECT_EQ(program.occurrence(parisAt(2026, 3, 4, 8, 59), parisCalendar()), u"2026-03-04"_s);
    EXPECT_FALSE(program.occurrence(parisAt(2026, 3, 4, 9, 0), parisCalendar()));
    EXPECT_FALSE(program.occurrence(parisAt(2026, 3, 4, 7, 59), parisCalendar()));
    // With equal start and end no moment lies inside, not even the start itself. The next line
    // shows that without weekdays the right hour is not enough.
    EXPECT_FALSE(programWindow(8, 0, 8, 0).occurrence(parisAt(2026, 3, 4, 8, 0), parisCalendar()));
    EXPECT_FALSE(programWindow(8, 0, 9, 0, {}).occurrence(parisAt(2026, 3, 4, 8, 30), parisCalendar()));
}

TEST(ProgramTest, OccurrenceAcrossMidnightBelongsToItsStartDay)
{
    // 2026-03-07 is a Saturday (weekday 7).
    const Program saturday = programWindow(22, 0, 2, 0, {7});

    struct Case
    {
        QDateTime moment;
        std::optional<QString> key;
    };

    // The weekday tested is that of the start day. Sunday at 01:30 still belongs to Saturday's
    // window, while Saturday at 01:00 would belong to Friday's, which is not selected. Sunday at
    // 23:00 would open a new window on a day that is not selected either.
    const Case cases[] = {
        {parisAt(2026, 3, 7, 23, 30), QStringLiteral("2026-03-07")},
        {parisAt(2026, 3, 8, 1, 30), QStringLiteral("2026-03-07")},
        {parisAt(2026, 3, 8, 2, 0), std::nullopt},
        {parisAt(2026, 3, 8, 23, 0), std::nullopt},
        {parisAt(2026, 3, 7, 1, 0), std::nullopt},
        {parisAt(2026, 3, 7, 12, 0), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moment.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(saturday.occurrence(c.moment, parisCalendar()), c.key);
    }
    // Stepping back to the start day has to go through the calendar, as here it crosses both a
    // month and a year.
    EXPECT_EQ(programWindow(23, 0, 6, 0).occurrence(parisAt(2026, 1, 1, 0, 30), parisCalendar()),
              u"2025-12-31"_s);
}

TEST(ProgramTest, OccurrenceReadsTheWallClockOfTheCalendarZone)
{
    const Program program = programWindow(8, 0, 9, 0);
    // 07:30 UTC is 08:30 in Paris in winter: inside the Paris window, outside a UTC one.
    const QDateTime moment(QDate(2026, 1, 15), QTime(7, 30), QTimeZone::utc());
    EXPECT_EQ(program.occurrence(moment, parisCalendar()), u"2026-01-15"_s);
    EXPECT_FALSE(program.occurrence(moment, Calendar(QTimeZone::utc())));
    // An invalid moment gives no occurrence instead of a made-up day.
    EXPECT_FALSE(program.occurrence(QDateTime(), parisCalendar()));
}

TEST(ProgramTest, OccurrenceWithOutOfRangeNumbersNeverOverflows)
{
    const QDateTime noon = parisAt(2026, 3, 4, 12, 0);
    // Start far beyond the day, end in the morning: the small hours belong to the day before.
    EXPECT_EQ(programWindow(100, 0, 6, 0).occurrence(parisAt(2026, 3, 4, 5, 0), parisCalendar()),
              u"2026-03-03"_s);
    EXPECT_FALSE(programWindow(100, 0, 6, 0).occurrence(noon, parisCalendar()));
    EXPECT_FALSE(programWindow(INT_MAX, INT_MAX, INT_MIN, INT_MIN).occurrence(noon, parisCalendar()));
    // Here the start lies far below and the end far above any minute of the day, so the window
    // does not cross midnight and noon belongs to its own day.
    EXPECT_EQ(programWindow(INT_MIN, INT_MIN, INT_MAX, INT_MAX).occurrence(noon, parisCalendar()),
              u"2026-03-04"_s);
}

TEST(ProgramTest, EmptyObjectDecodesToTheDefaults)
{
    const std::optional<Program> program = decodeProgram("{}");
    ASSERT_TRUE(program);
    EXPECT_FALSE(program->id.isNull());
    EXPECT_TRUE(program->name.isEmpty());
    EXPECT_TRUE(program->enabled);
    EXPECT_EQ(program->startHour, 23);
    EXPECT_EQ(program->startMinute, 0);
    EXPECT_EQ(program->endHour, 6);
    EXPECT_EQ(program->endMinute, 0);
    EXPECT_EQ(program->weekdays, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_TRUE(program->steps.empty());
    EXPECT_EQ(program->symbol, u"moon.stars.fill"_s);
    EXPECT_EQ(program->color, u"indigo"_s);
    EXPECT_EQ(program->kind, u"ritual"_s);
    EXPECT_EQ(program->difficulty, u"stricte"_s);
    EXPECT_FALSE(program->pending);
    EXPECT_TRUE(program->pendingFrom.isEmpty());
    EXPECT_FALSE(program->look);

    // A missing id is replaced by a new one on each read, so decoding the same text twice gives
    // two different programs. Only saving the result makes the id lasting.
    EXPECT_NE(decodeProgram("{}")->id, program->id);
}

TEST(ProgramTest, OnlyANonObjectFailsToDecode)
{
    // As for a look, only a value that is no object is refused; null, which QJsonValue() holds, is
    // among these.
    for (const QJsonValue& value :
         {QJsonValue(1), QJsonValue(u"x"_s), QJsonValue(QJsonArray()), QJsonValue()}) {
        EXPECT_FALSE(Program::fromJson(value));
    }
}

TEST(ProgramTest, SymbolAndColourDefaultsFollowTheStartTime)
{
    struct Case
    {
        const char* json;
        const char* symbol;
        const char* color;
    };

    // A start from 05:00 up to but not including 18:00 gets the sun and yellow, any other the moon
    // and indigo. In minutes that is 300 to 1079: 4:59 is 299 and 18:00 is 1080. The last row,
    // whose minutes do not fit an int, must land on the night side and not wrap around into the
    // day.
    const Case cases[] = {
        {R"({"startHour": 4, "startMinute": 59})", "moon.stars.fill", "indigo"},
        {R"({"startHour": 5, "startMinute": 0})", "sun.max.fill", "yellow"},
        {R"({"startHour": 17, "startMinute": 59})", "sun.max.fill", "yellow"},
        {R"({"startHour": 18, "startMinute": 0})", "moon.stars.fill", "indigo"},
        // A missing start minute takes 0 before the rule is applied.
        {R"({"startHour": 12})", "sun.max.fill", "yellow"},
        // Each key takes its default on its own.
        {R"({"startHour": 12, "symbol": "bolt"})", "bolt", "yellow"},
        {R"({"startHour": 12, "color": 7})", "sun.max.fill", "yellow"},
        {R"({"startHour": 2147483647, "startMinute": 2147483647})", "moon.stars.fill", "indigo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const std::optional<Program> program = decodeProgram(c.json);
        ASSERT_TRUE(program);
        EXPECT_EQ(program->symbol, QLatin1String(c.symbol));
        EXPECT_EQ(program->color, QLatin1String(c.color));
    }
}

TEST(ProgramTest, UnreadableKeysTakeTheirDefaultsOneByOne)
{
    // Mixes good and bad keys in one object to show that no bad key affects its neighbours. The
    // text "neuf" and the fraction 21.5 are not whole numbers, so those hours take 23 and 6 while
    // their minutes are kept.
    const std::optional<Program> program = decodeProgram(R"({
        "id": "not-a-uuid", "name": "Soir", "enabled": false,
        "startHour": "neuf", "startMinute": 15, "endHour": 21.5, "endMinute": 45,
        "weekdays": [2, 2, 4], "steps": [{"kind": "timer"}, {"kind": "dance"}],
        "symbol": "bolt", "color": "teal", "kind": 3,
        "pending": {"startHour": 1, "startMinute": 0, "endHour": 5, "endMinute": 0, "weekdays": [1], "enabled": true},
        "pendingFrom": ["2026-03-07"], "difficulty": "souple", "look": "glass", "extra": 1
    })");
    ASSERT_TRUE(program);
    EXPECT_FALSE(program->id.isNull());
    EXPECT_EQ(program->name, u"Soir"_s);
    EXPECT_FALSE(program->enabled);
    EXPECT_EQ(program->startHour, 23);
    EXPECT_EQ(program->startMinute, 15);
    EXPECT_EQ(program->endHour, 6);
    EXPECT_EQ(program->endMinute, 45);
    // The repeated 2 collapses because weekdays is a set.
    EXPECT_EQ(program->weekdays, (std::set<int>{2, 4}));
    ASSERT_EQ(program->steps.size(), 1U);
    EXPECT_EQ(program->steps[0].kind, StepKind::timer);
    // A step of unknown kind is kept as the JSON it was read from, so that a later save can write
    // it out again.
    EXPECT_EQ(program->setAsideSteps.steps, (QJsonArray{QJsonObject{{u"kind"_s, u"dance"_s}}}));
    EXPECT_EQ(program->symbol, u"bolt"_s);
    EXPECT_EQ(program->color, u"teal"_s);
    EXPECT_EQ(program->kind, u"ritual"_s);
    // A pending change lacking one of its seven keys is no pending change.
    EXPECT_FALSE(program->pending);
    EXPECT_TRUE(program->pendingFrom.isEmpty());
    EXPECT_EQ(program->difficulty, u"souple"_s);
    EXPECT_FALSE(program->look);
}

TEST(ProgramTest, AStepThatDoesNotDecodeIsSetAsideOnceAndKeptThroughSaves)
{
    // Two of the four steps cannot be read: one has an unknown kind, the other has text for its
    // minutes. Within a step a bad value is not repaired, unlike a bad key of the program itself.
    // The readable steps keep their order.
    const std::optional<Program> read = decodeProgram(R"({"name": "Soir", "steps": [
        {"kind": "timer", "minutes": 7}, {"kind": "levitate", "title": "Nouveau"}, {"kind": "write", "minutes": "dix"},
        {"kind": "checklist"}]})");
    ASSERT_TRUE(read);
    ASSERT_EQ(read->steps.size(), 2U);
    EXPECT_EQ(read->steps[0].minutes, 7);
    EXPECT_EQ(read->steps[1].kind, StepKind::checklist);
    EXPECT_EQ(read->setAsideSteps.steps.size(), 2);
    // Counts the steps put aside from the list during this read, not those already stored as set
    // aside. That lets a caller tell a new finding from an old one.
    EXPECT_EQ(read->setAsideSteps.foundInList, 2);

    // Saved and read again: the set-aside steps are still there, and nothing new is found.
    const std::optional<Program> again = Program::fromJson(read->toJson());
    ASSERT_TRUE(again);
    // Holds although foundInList is 2 on one side and 0 on the other, so that count takes no part
    // in equality.
    EXPECT_EQ(*again, *read);
    EXPECT_EQ(again->setAsideSteps.steps, read->setAsideSteps.steps);
    EXPECT_EQ(again->setAsideSteps.foundInList, 0);
    EXPECT_EQ(again->toJson().value(u"setAsideSteps"_s).toArray().at(0).toObject().value(u"title"_s),
              u"Nouveau"_s);
}

TEST(ProgramTest, AnEmptyLookObjectIsALook)
{
    const std::optional<Program> program = decodeProgram(R"({"look": {}})");
    ASSERT_TRUE(program);
    // An empty object is a look with default values, unlike a missing key or the text "glass"
    // above, which leave the program without a look of its own.
    EXPECT_EQ(program->look, LockLook());
}

TEST(ProgramTest, EncodingLeavesOutOnlyAbsentPendingAndLook)
{
    Program program = programWindow(22, 0, 2, 0, {1, 7});
    program.steps = {Step::make(StepKind::write), Step::make(StepKind::timer)};
    QJsonObject json = program.toJson();
    EXPECT_EQ(json.size(), 14);
    EXPECT_FALSE(json.contains(u"pending"_s));
    EXPECT_FALSE(json.contains(u"look"_s));
    EXPECT_EQ(json.value(u"id"_s).toString(), Json::uuidText(program.id));
    // The set keeps the days sorted, so the written array does not depend on the order in which
    // they were added.
    EXPECT_EQ(json.value(u"weekdays"_s).toArray(), (QJsonArray{1, 7}));
    // Written even when empty, unlike pending, so the number of keys does not vary with it.
    EXPECT_EQ(json.value(u"pendingFrom"_s).toString(), u""_s);
    EXPECT_EQ(Program::fromJson(json), program);

    program.kind = u"block"_s;
    // Filled by position: start hour and minute, end hour and minute, weekdays, then two flags.
    // Its seven values match the seven keys expected below, and on reading all seven must be
    // present.
    program.pending = BlockSchedule{0, 0, 7, 0, {1, 2}, true, false};
    program.pendingFrom = u"2026-03-11"_s;
    program.look = LockLook::preset(u"zen");
    json = program.toJson();
    // The fourteen keys from before plus pending and look.
    EXPECT_EQ(json.size(), 16);
    EXPECT_EQ(json.value(u"pending"_s).toObject().size(), 7);
    EXPECT_EQ(json.value(u"look"_s).toObject().size(), 14);
    EXPECT_EQ(Program::fromJson(json), program);
    // Written without naming a date form, yet read back equal under the other one: nothing stored
    // in this program depends on that choice.
    EXPECT_EQ(Program::fromJson(json, Json::DateForm::secondsSince2001), program);
}

TEST(ProgramTest, DamagedJsonNeverCrashes)
{
    Program program = programWindow(22, 0, 2, 0);
    program.steps = {Step::make(StepKind::checklist)};
    // The optional parts are filled in so that the variants are made from a text that holds the
    // nested objects too.
    program.pending = BlockSchedule{0, 0, 7, 0, {1, 2}, false, true};
    program.pendingFrom = u"2026-03-11"_s;
    program.look = LockLook::preset(u"verre");
    const QByteArray valid = QJsonDocument(program.toJson()).toJson(QJsonDocument::Compact);
    int decoded = 0;
    JsonFuzz::forEachVariant(valid, [&](const QJsonValue& value) {
        // Damaged text may still decode and carry odd numbers. The two calls below run the time
        // arithmetic on them and discard the results, as only their returning matters.
        if (const std::optional<Program> result = Program::fromJson(value)) {
            ++decoded;
            (void)result->length();
            (void)result->occurrence(parisAt(2026, 3, 4, 1, 0), parisCalendar());
        }
    });
    // Guards against an empty success: if no variant decoded, the time calls would never have run.
    EXPECT_GT(decoded, 0);
}
