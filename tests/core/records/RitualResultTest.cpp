/*
 * Checks the two forms a finished ritual is written in, Markdown for reading and JSON for a
 * webhook, and the way back from JSON. Builders produce a normal result with a fixed day and
 * moment, and tests then overwrite the one field they are about. Markdown depends on the calendar
 * passed in for its clock and on the default locale for its plural, whereas the JSON carries the
 * moment in UTC. The decoding tests cover which keys may be absent and feed damaged input to the
 * same decoder.
 */
#include "core/records/RitualResult.h"

#include <QJsonDocument>
#include <QLocale>

#include <gtest/gtest.h>

#include "core/time/Calendar.h"
#include "support/JsonMutations.h"
#include "support/TestTimes.h"

namespace {

// A fixed zone keeps the expected clock readings independent of the machine's own time zone.
const Calendar kParis{QTimeZone("Europe/Paris")};

// The missing items are nullopt, not an empty list. The difference matters in JSON, where nullopt
// leaves the key out and an empty value is still written.
RitualResult::Entry writingEntry(const QString& title, const QString& text)
{
    return {title, StepKind::write, text, std::nullopt};
}

RitualResult::Entry ticked(const QString& title, const QStringList& items)
{
    return {title, StepKind::checklist, std::nullopt, items};
}

// The moment is one day after the spring clock change, so 05:42:10Z reads 07:42 in Paris, with the
// seconds dropped. The day is a separate field, so a test that replaces completedAt leaves it
// unchanged.
RitualResult completed(int streak, std::vector<RitualResult::Entry> entries)
{
    return {
        QStringLiteral("2026-03-30"), utcMoment("2026-03-30T05:42:10Z"), false, streak, std::move(entries)};
}

TEST(RitualResult, MarkdownQuotesTextLinesAndTicksItems)
{
    const RitualResult result = completed(
        3,
        {writingEntry(QStringLiteral("Intention"), QStringLiteral("Première\n\nTroisième\n")),
         ticked(QStringLiteral("Routine"), {QStringLiteral(" eau "), QStringLiteral("étirements")})});
    // A blank line inside the text stays as an empty quote line, but the final newline adds none.
    // Items are copied untrimmed, which is why " eau " shows two spaces after its box and one at
    // the end of the line.
    EXPECT_EQ(result.markdown(kParis),
              QStringLiteral("\n"
                             "## Zelmar du matin · 07:42\n"
                             "\n"
                             "Série : 3 jours\n"
                             "\n"
                             "- [x] Intention\n"
                             "  > Première\n"
                             "  > \n"
                             "  > Troisième\n"
                             "- [x] Routine\n"
                             "  - [x]  eau \n"
                             "  - [x] étirements\n"));
}

TEST(RitualResult, MarkdownOfAnEmergencyShowsNoStreak)
{
    // A streak of 12 is passed so that its absence from the output comes from the emergency flag
    // and not from a zero count.
    RitualResult result = completed(12, {});
    result.emergency = true;
    EXPECT_EQ(result.markdown(kParis),
              QStringLiteral("\n## Zelmar du matin · 07:42 (passage de secours)\n\n"));
}

TEST(RitualResult, MarkdownWithoutEntriesEndsAfterTheStreakLine)
{
    EXPECT_EQ(completed(1, {}).markdown(kParis),
              QStringLiteral("\n## Zelmar du matin · 07:42\n\nSérie : 1 jour\n\n"));
}

TEST(RitualResult, MarkdownSkipsBlankTextsAndKeepsEmptyTitles)
{
    // Text made only of whitespace gives no quote line, just like empty text, yet the entry itself
    // is still ticked. An empty title leaves the space after the box in place.
    const RitualResult result =
        completed(2,
                  {writingEntry(QString(), QStringLiteral(" \n\t\n ")),
                   writingEntry(QStringLiteral("Vide"), QString()),
                   {QStringLiteral("Minuteur"), StepKind::timer, std::nullopt, std::nullopt}});
    EXPECT_EQ(result.markdown(kParis),
              QStringLiteral(
                  "\n## Zelmar du matin · 07:42\n\nSérie : 2 jours\n\n- [x] \n- [x] Vide\n- [x] Minuteur\n"));
}

TEST(RitualResult, StreakWordFollowsTheLanguage)
{
    struct Case
    {
        QLocale::Language language;
        int streak;
        const char* line;
    };

    // Zero is where the languages part: French treats it as singular, English as plural. The noun
    // stays French in both, because the locale only picks the form. Counts of 1 and above read the
    // same in either language, so the other tests here do not depend on which of the two is the
    // default.
    const Case cases[] = {
        {QLocale::French, 0, "Série : 0 jour"},
        {QLocale::French, 1, "Série : 1 jour"},
        {QLocale::French, 2, "Série : 2 jours"},
        {QLocale::English, 0, "Série : 0 jours"},
        {QLocale::English, 1, "Série : 1 jour"},
    };
    // A default-constructed QLocale copies the current default. It has to be taken before the loop
    // changes that process-wide setting, and restored afterwards so that later tests do not
    // inherit the last row's language.
    const QLocale previous;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        QLocale::setDefault(QLocale(c.language));
        // The newline is part of the match: without it, "0 jour" would also be found inside "0
        // jours". EXPECT rather than ASSERT lets a failing row go on to the restore after the
        // loop.
        EXPECT_TRUE(completed(c.streak, {}).markdown(kParis).contains(QString::fromUtf8(c.line) + u'\n'));
    }
    QLocale::setDefault(previous);
}

TEST(RitualResult, HeadingReadsTheClockInTheCalendarZoneAcrossClockChanges)
{
    struct Case
    {
        const char* completedAt;
        const char* clock;
    };

    // At the spring change the clock jumps from 01:59 to 03:00, so no heading can read 02:xx that
    // night. In autumn two moments an hour apart both give 02:30, and the heading does not tell
    // them apart.
    const Case cases[] = {
        {"2026-01-14T23:30:00Z", "00:30"},  // east of UTC: the next calendar day at home
        {"2026-03-29T00:59:00Z", "01:59"},  // last minute before the spring gap
        {"2026-03-29T01:00:00Z", "03:00"},  // first minute after it
        {"2026-10-25T00:30:00Z", "02:30"},  // the repeated hour, first time
        {"2026-10-25T01:30:00Z", "02:30"},  // and second time
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.completedAt);
        RitualResult result = completed(1, {});
        result.completedAt = utcMoment(c.completedAt);
        EXPECT_TRUE(result.markdown(kParis).startsWith(QStringLiteral("\n## Zelmar du matin · ")
                                                       + QString::fromLatin1(c.clock) + u'\n'));
    }
}

TEST(RitualResult, WebhookPayloadSortsKeysAndCodesTheMomentInUtc)
{
    // The three entries cover the optional keys: text present but empty, neither key, and items
    // present but empty.
    RitualResult result =
        completed(4,
                  {writingEntry(QStringLiteral("Intention"), QString()),
                   {QStringLiteral("Minuteur"), StepKind::timer, std::nullopt, std::nullopt},
                   {QStringLiteral("Liste"), StepKind::bullets, std::nullopt, QStringList{}}});
    result.completedAt = utcMoment("2026-01-14T23:30:00Z");  // 00:30 on the 15th in Paris
    const std::optional<QByteArray> payload = result.json();
    ASSERT_TRUE(payload);
    const QJsonObject object = QJsonDocument::fromJson(*payload).object();
    // QJsonObject::keys() is sorted whatever the order in the text, so this proves only which keys
    // exist. The order in the payload needs the byte searches further down.
    EXPECT_EQ(object.keys(),
              (QStringList{QStringLiteral("completedAt"),
                           QStringLiteral("day"),
                           QStringLiteral("emergency"),
                           QStringLiteral("entries"),
                           QStringLiteral("streak")}));
    EXPECT_EQ(object.value(QStringLiteral("completedAt")),
              QJsonValue(QStringLiteral("2026-01-14T23:30:00Z")));
    EXPECT_EQ(object.value(QStringLiteral("streak")), QJsonValue(4));
    const QJsonArray entries = object.value(QStringLiteral("entries")).toArray();
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0].toObject(),
              (QJsonObject{{QStringLiteral("kind"), QStringLiteral("write")},
                           {QStringLiteral("text"), QString()},
                           {QStringLiteral("title"), QStringLiteral("Intention")}}));
    EXPECT_EQ(entries[1].toObject().keys(), (QStringList{QStringLiteral("kind"), QStringLiteral("title")}));
    EXPECT_EQ(entries[2].toObject().value(QStringLiteral("items")), QJsonValue(QJsonArray()));
    // Pretty printed, one member per line, keys in order in the bytes themselves.
    EXPECT_LT(payload->indexOf("\"completedAt\""), payload->indexOf("\"day\""));
    EXPECT_LT(payload->indexOf("\"kind\""), payload->indexOf("\"text\""));
    EXPECT_LT(payload->indexOf("\"text\""), payload->indexOf("\"title\""));
    // Only the last entry has items, so the last "kind" belongs to that same entry and the two
    // positions can be compared.
    EXPECT_LT(payload->lastIndexOf("\"items\""), payload->lastIndexOf("\"kind\""));
    EXPECT_TRUE(payload->contains("\n"));
    // The decoded side is an optional, so this fails on a refused decode as well as on a changed
    // field.
    EXPECT_EQ(RitualResult::fromJson(object), result);
}

TEST(RitualResult, WebhookPayloadIsNothingForAnInvalidMoment)
{
    RitualResult result = completed(1, {});
    result.completedAt = QDateTime();
    // With no valid moment there is no payload at all, rather than one with an empty or missing
    // completedAt.
    EXPECT_EQ(result.json(), std::nullopt);
}

TEST(RitualResult, DecodingRequiresEveryKeyButAnEntrysTextAndItems)
{
    struct Case
    {
        const char* json;
        bool decodes;
    };

    // For text and items, null counts as absent, but a wrong type refuses the whole result, even a
    // single number among the items. An unknown kind and a fractional streak are refused too.
    // Every literal must stay valid JSON: text that fails to parse becomes an empty object, and a
    // row expecting false would then pass without testing its own case.
    const Case cases[] = {
        {R"({"day":"2026-03-30","completedAt":"2026-03-30T05:42:10Z","emergency":false,"streak":1,"entries":[]})",
         true},
        {R"({"day":"2026-03-30","completedAt":"2026-03-30T05:42:10Z","emergency":false,"streak":1,
             "entries":[{"title":"","kind":"signal"}]})",
         true},
        {R"({"day":"2026-03-30","completedAt":"2026-03-30T05:42:10Z","emergency":false,"streak":1,
             "entries":[{"title":"a","kind":"write","text":null,"items":null}]})",
         true},
        {R"({"day":"2026-03-30","completedAt":"2026-03-30T05:42:10Z","emergency":false,"streak":1})", false},
        {R"({"day":"2026-03-30","completedAt":"2026-03-30T05:42:10Z","emergency":false,"entries":[]})",
         false},
        {R"({"day":"2026-03-30","completedAt":"2026-03-30T05:42:10Z","streak":1,"entries":[]})", false},
        {R"({"day":"2026-03-30","emergency":false,"streak":1,"entries":[]})", false},
        {R"({"completedAt":"2026-03-30T05:42:10Z","emergency":false,"streak":1,"entries":[]})", false},
        {R"({"day":"2026-03-30","completedAt":"2026-03-30T05:42:10Z","emergency":false,"streak":1.5,"entries":[]})",
         false},
        {R"({"day":"2026-03-30","completedAt":"2026-03-30T05:42:10Z","emergency":false,"streak":1,
             "entries":[{"kind":"write"}]})",
         false},
        {R"({"day":"2026-03-30","completedAt":"2026-03-30T05:42:10Z","emergency":false,"streak":1,
             "entries":[{"title":"a","kind":"dance"}]})",
         false},
        {R"({"day":"2026-03-30","completedAt":"2026-03-30T05:42:10Z","emergency":false,"streak":1,
             "entries":[{"title":"a","kind":"bullets","items":["x",2]}]})",
         false},
        {R"({"day":"2026-03-30","completedAt":"2026-03-30T05:42:10Z","emergency":false,"streak":1,
             "entries":[{"title":"a","kind":"write","text":5}]})",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(RitualResult::fromJson(QJsonDocument::fromJson(QByteArray(c.json)).object()).has_value(),
                  c.decodes);
    }
}

TEST(RitualResult, DamagedJsonNeverCrashes)
{
    // One entry carries text and the other items, so both optional keys are present in the JSON
    // that gets damaged.
    JsonMutations::expectDamageHandled<RitualResult>(
        completed(3,
                  {writingEntry(QStringLiteral("Intention"), QStringLiteral("Texte")),
                   ticked(QStringLiteral("Routine"), {QStringLiteral("eau")})})
            .toJson());
}

}  // namespace
