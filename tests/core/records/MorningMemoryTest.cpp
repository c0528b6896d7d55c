/*
 * Checks the answers kept from one morning so that they can be offered again on a later one.
 * Entries are built with limits, gathered under a day key, written to JSON and read back without
 * those limits being applied again. A later morning asks for the earlier answer to a step, and a
 * line can be placed into a list that is partly filled. The tests follow that path and end with
 * damaged input.
 */
#include "core/records/MorningMemory.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

#include "support/JsonFuzz.h"

using namespace Qt::StringLiterals;

namespace {

// Input whose top level is not an object becomes an empty object here, so a value of another type
// has to be handed to fromJson directly.
std::optional<MorningMemory> decodeMemory(const QByteArray& json)
{
    return MorningMemory::fromJson(QJsonDocument::fromJson(json).object());
}

// A null QString passed as text still counts as a text that is present; only an empty optional
// leaves it out. The round trip test depends on that difference.
MorningMemory::Entry writeEntry(const Step& step, const QString& text)
{
    return MorningMemory::Entry::make(step.id, StepKind::write, text, {});
}

TEST(MorningMemory, EntryLimitsApplyOnBuildingOnly)
{
    QStringList lines;
    for (int i = 0; i < 31; ++i) {
        // Blank lines after the first show that empty items are kept and counted: 31 lines become
        // 30, and the last one left is still empty.
        lines.append(i == 0 ? QString(700, u'x') : QString());
    }
    const MorningMemory::Entry list =
        MorningMemory::Entry::make(QUuid::createUuid(), StepKind::bullets, {}, lines);
    EXPECT_FALSE(list.text);
    EXPECT_EQ(list.items.size(), 30);
    EXPECT_EQ(list.items.first().size(), 600);
    EXPECT_EQ(list.items.last(), QString());

    // "e" + combining acute is one character as the user sees it.
    const QString accented = QStringLiteral("e\u0301");
    const MorningMemory::Entry text =
        MorningMemory::Entry::make(QUuid::createUuid(), StepKind::write, accented.repeated(5000), {});
    // The limit counts characters as the user sees them, so 4000 of them are 8000 QChars here. A
    // cut by QChar would keep only 2000 of these pairs.
    EXPECT_EQ(text.text, accented.repeated(4000));

    std::vector<MorningMemory::Entry> entries(31, list);
    EXPECT_EQ(MorningMemory::make(QStringLiteral("2026-03-07"), entries).entries.size(), 30u);

    // A file holding more than the limits is read as it is.
    entries.resize(40, list);
    // Built as an aggregate, which bypasses make and its limits. If reading cut the list to 30
    // entries, the comparison would fail and saved answers would be lost.
    const MorningMemory big{QStringLiteral("2026-03-07"), entries};
    EXPECT_EQ(MorningMemory::fromJson(big.toJson()), big);
}

TEST(MorningMemory, RoundTripLeavesOutAMissingText)
{
    const Step step = Step::make(StepKind::write);
    const MorningMemory memory = MorningMemory::make(
        QStringLiteral("2026-03-07"),
        {writeEntry(step, QString()),
         MorningMemory::Entry::make(
             QUuid::createUuid(), StepKind::bullets, {}, {QStringLiteral("a"), QString()})});
    const QJsonObject json = memory.toJson();
    const QJsonArray entries = json.value(QStringLiteral("entries")).toArray();
    ASSERT_EQ(entries.size(), 2);
    // QJsonObject returns its keys sorted, so the expected list is alphabetical and says nothing
    // about the order of writing.
    EXPECT_EQ(entries.at(0).toObject().keys(),
              (QStringList{QStringLiteral("items"),
                           QStringLiteral("kind"),
                           QStringLiteral("stepID"),
                           QStringLiteral("text")}));
    EXPECT_EQ(entries.at(0).toObject().value(QStringLiteral("stepID")).toString(), Json::uuidText(step.id));
    EXPECT_EQ(entries.at(1).toObject().keys(),
              (QStringList{QStringLiteral("items"), QStringLiteral("kind"), QStringLiteral("stepID")}));
    EXPECT_EQ(MorningMemory::fromJson(json), memory);
    EXPECT_FALSE(MorningMemory::fromJson(json)->entries.at(1).text);
}

TEST(MorningMemory, DecodingIsStrict)
{
    const QByteArray entry =
        R"({"stepID": "6F1C2D3E-4A5B-4C6D-8E9F-0A1B2C3D4E5F", "kind": "write", "items": []})";

    struct Case
    {
        QByteArray json;
        bool decodes;
    };

    // One bad entry refuses the whole memory instead of being dropped. Unknown keys are ignored
    // and a null text reads as a missing one, but items must be there and hold only strings. The
    // day has to be a string and no more: "x" is accepted here, and it is previous() that turns
    // down a day it cannot read.
    const Case cases[] = {
        {"{}", false},
        {R"({"day": "2026-03-07", "entries": []})", true},
        {R"({"day": "2026-03-07"})", false},
        {R"({"entries": []})", false},
        {R"({"day": null, "entries": []})", false},
        {R"({"day": 20260307, "entries": []})", false},
        {R"({"day": "2026-03-07", "entries": {}})", false},
        {R"({"day": "2026-03-07", "entries": [)" + entry + "]}", true},
        {R"({"day": "x", "entries": [{"stepID": "6F1C2D3E-4A5B-4C6D-8E9F-0A1B2C3D4E5F", "kind": "write", "text": "t", "items": [], "extra": 1}]})",
         true},
        {R"({"day": "x", "entries": [{"stepID": "6F1C2D3E-4A5B-4C6D-8E9F-0A1B2C3D4E5F", "kind": "write", "text": null, "items": []}]})",
         true},
        {R"({"day": "x", "entries": [{"stepID": "6F1C2D3E-4A5B-4C6D-8E9F-0A1B2C3D4E5F", "kind": "write", "text": 3, "items": []}]})",
         false},
        {R"({"day": "x", "entries": [{"stepID": "6F1C2D3E-4A5B-4C6D-8E9F-0A1B2C3D4E5F", "kind": "write"}]})",
         false},
        {R"({"day": "x", "entries": [{"stepID": "6F1C2D3E-4A5B-4C6D-8E9F-0A1B2C3D4E5F", "kind": "poem", "items": []}]})",
         false},
        {R"({"day": "x", "entries": [{"stepID": "nope", "kind": "write", "items": []}]})", false},
        {R"({"day": "x", "entries": [{"kind": "write", "items": []}]})", false},
        {R"({"day": "x", "entries": [{"stepID": "6F1C2D3E-4A5B-4C6D-8E9F-0A1B2C3D4E5F", "kind": "write", "items": [1]}]})",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json.toStdString());
        EXPECT_EQ(decodeMemory(c.json).has_value(), c.decodes);
    }
    EXPECT_FALSE(MorningMemory::fromJson(QJsonValue(QJsonArray{})));
}

// The memory serves from the day after it was written up to the seventh day after. From 2026-02-28
// to 2026-03-07 is seven days, so it is offered; from 2026-02-27 it is eight, so it is not. Both
// days must be well-formed keys, and "2026-3-7" is refused although DailyQuestions accepts that
// form.
TEST(MorningMemory, PreviousServesTheSevenDaysAfterItsOwnDay)
{
    const Step step = Step::make(StepKind::write);
    const MorningMemory::Entry entry = writeEntry(step, QStringLiteral("hier"));

    struct Case
    {
        const char* memoryDay;
        const char* today;
        bool offered;
    };

    const Case cases[] = {
        {"2026-03-07", "2026-03-07", false},  // today's own answers
        {"2026-03-06", "2026-03-07", true},
        {"2026-02-28", "2026-03-07", true},   // seven days before, across a month end
        {"2026-02-27", "2026-03-07", false},  // eight days before
        {"2026-03-08", "2026-03-07", false},  // in the future
        {"2025-12-31", "2026-01-01", true},
        {"2026-03-06", "2026-3-7", false},  // not a day key
        {"2026-03-06", "", false},
        {"", "2026-03-07", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.memoryDay) + " / " + c.today);
        const MorningMemory memory = MorningMemory::make(QString::fromUtf8(c.memoryDay), {entry});
        EXPECT_EQ(memory.previous(step, QString::fromUtf8(c.today)).has_value(), c.offered);
    }
}

TEST(MorningMemory, PreviousMatchesIdAndKindAndTakesTheFirst)
{
    Step step = Step::make(StepKind::write);
    const MorningMemory memory = MorningMemory::make(
        QStringLiteral("2026-03-06"),
        {MorningMemory::Entry::make(QUuid::createUuid(), StepKind::write, QStringLiteral("autre"), {}),
         writeEntry(step, QStringLiteral("premier")),
         writeEntry(step, QStringLiteral("second"))});
    const QString today = QStringLiteral("2026-03-07");
    ASSERT_TRUE(memory.previous(step, today));
    EXPECT_EQ(memory.previous(step, today)->text, QStringLiteral("premier"));
    // The id still matches after this change, but text written for one kind must not be offered to
    // a step that has become another.
    step.kind = StepKind::bullets;
    EXPECT_FALSE(memory.previous(step, today));
}

TEST(MorningMemory, InsertingFillsTheFirstFreeLine)
{
    const QString sport = QStringLiteral("Sport");
    const QString lire = QStringLiteral("Lire");

    struct Case
    {
        const char* name;
        QString line;
        QStringList lines;
        int count;
        std::optional<QStringList> expected;
    };

    // The list is first brought to exactly count lines, cut or padded with blanks, and only then
    // searched for the same line and for a free place. That is why a match in the fourth of three
    // lines is ignored, and why a two-line list comes back with three. No value means nothing was
    // inserted. A line needs at least two visible characters after trimming, so "e" with a
    // combining accent is too short although it holds two QChars.
    const Case cases[] = {
        {"fills the blank", lire, {sport, QString()}, 3, QStringList{sport, lire, QString()}},
        {"trims the line", QStringLiteral("  Lire\n"), {QStringLiteral(" ")}, 1, QStringList{lire}},
        {"already there, case ignored",
         QStringLiteral("sport"),
         {QStringLiteral(" Sport "), QString()},
         3,
         std::nullopt},
        {"no free line among the first", lire, {u"A"_s, u"B"_s, u"C"_s, u"D"_s}, 3, std::nullopt},
        {"lines beyond the count are dropped",
         lire,
         {u"A"_s, QString(), u"C"_s, u"D"_s},
         3,
         QStringList{u"A"_s, lire, u"C"_s}},
        {"a line beyond the count does not count as present",
         lire,
         {u"A"_s, QString(), u"C"_s, lire},
         3,
         QStringList{u"A"_s, lire, u"C"_s}},
        {"one character", QStringLiteral(" x "), {}, 3, std::nullopt},
        {"one accented character", QStringLiteral("e\u0301"), {}, 3, std::nullopt},
        {"count 0", lire, {}, 0, std::nullopt},
        {"negative count", lire, {}, -2, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MorningMemory::inserting(c.line, c.lines, c.count), c.expected);
    }
}

TEST(MorningMemory, DamagedJsonNeverCrashes)
{
    const MorningMemory memory = MorningMemory::make(
        QStringLiteral("2026-03-07"),
        {MorningMemory::Entry::make(QUuid::createUuid(), StepKind::write, QStringLiteral("texte"), {}),
         MorningMemory::Entry::make(QUuid::createUuid(), StepKind::bullets, {}, {QStringLiteral("a")})});
    JsonFuzz::forEachVariant(QJsonDocument(memory.toJson()).toJson(),
                             [](const QJsonValue& value) { (void)MorningMemory::fromJson(value); });
}

}  // namespace
