/*
 * Tests the two stages that keep an imported settings file within bounds. ImportLimits::bounded
 * shortens lists in the JSON text before anything is decoded, and ImportLimits::apply then trims
 * lists and texts and clamps numbers in the decoded Config, changing it in place. Both report what
 * they removed as Cuts, and an import adds the two together. The last test runs bounded,
 * SettingsBackup::contents and apply in that order under a memory limit, while the others drive
 * one stage alone.
 */
#include "core/model/ImportLimits.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include "core/model/Config.h"
#include "core/model/SettingsBackup.h"
#include "support/BoundedChild.h"

using namespace Qt::StringLiterals;

namespace {

Step listStep(qsizetype items, const QString& item)
{
    Step step = Step::make(StepKind::checklist, QStringLiteral("Liste"));
    step.items = QStringList(items, item);
    return step;
}

// The amounts here sit exactly on their bounds, which shows that the bounds are inclusive.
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

// What is left out counts once, at the outermost level: the steps of dropped rituals and the texts
// of dropped lines are not added to the other counts.
TEST(ImportLimitsTest, KeepsTheFirstOfEachAndCountsWhatWasLeftOut)
{
    Config config;
    Program program;
    // The line break must become a space, since the text after it would otherwise start a line of
    // its own that reads as a heading.
    program.name = QStringLiteral("Soir\n## 2026-01-01 \u2014 Faux");
    program.steps = std::vector<Step>(std::size_t(ImportLimits::maxSteps + 3), listStep(2, u"b"_s));
    config.programs = std::vector<Program>(5000, program);
    config.steps = {listStep(ImportLimits::maxItems + 7, QString(2000, u'x'))};
    config.steps[0].title = QStringLiteral("Intention\r\n## 2026-01-02 \u2014 Fausse");
    config.steps[0].prompt = QString(5000, u'p');
    config.why = QString(ImportLimits::maxText + 1, u'w');

    const ImportLimits::Cuts cuts = ImportLimits::apply(config);
    EXPECT_EQ(cuts.rituals, 5000 - ImportLimits::maxRituals);
    // Three of each kept ritual's, then those beyond the whole file's budget after the morning's one.
    EXPECT_EQ(cuts.steps,
              3 * ImportLimits::maxRituals
                  + (ImportLimits::maxRituals * ImportLimits::maxSteps + 1 - ImportLimits::maxTotalSteps));
    EXPECT_EQ(cuts.items, 7);
    // Each kept program's name, the morning step's title, prompt and kept items, and the why.
    EXPECT_EQ(cuts.texts, ImportLimits::maxRituals + 1 + 1 + ImportLimits::maxItems + 1);

    ASSERT_EQ(config.programs.size(), std::size_t(ImportLimits::maxRituals));
    EXPECT_EQ(config.programs[0].name, QStringLiteral("Soir ## 2026-01-01 \u2014 Faux"));
    // The step budget runs out before the last kept ritual, which stays in the list without steps.
    EXPECT_TRUE(config.programs.back().steps.empty());
    EXPECT_EQ(config.programs[0].steps.size(), std::size_t(ImportLimits::maxSteps));
    // A carriage return and line feed together become one space, not two.
    EXPECT_EQ(config.steps[0].title, QStringLiteral("Intention ## 2026-01-02 \u2014 Fausse"));
    EXPECT_EQ(config.steps[0].items.size(), ImportLimits::maxItems);
    EXPECT_EQ(config.steps[0].items[0], QString(ImportLimits::maxLine, u'x'));
    EXPECT_EQ(config.steps[0].prompt, QString(ImportLimits::maxLine, u'p'));
    EXPECT_EQ(config.why, QString(ImportLimits::maxText, u'w'));
}

TEST(ImportLimitsTest, TheWholeFileKeepsItsBudgetOfStepsAndLinesMorningFirst)
{
    // Every ritual full to its own bounds: settings that took seconds to save and to open.
    Config config;
    config.steps =
        std::vector<Step>(std::size_t(ImportLimits::maxSteps), listStep(ImportLimits::maxItems, u"m"_s));
    Program program;
    program.steps =
        std::vector<Step>(std::size_t(ImportLimits::maxSteps), listStep(ImportLimits::maxItems, u"r"_s));
    config.programs = std::vector<Program>(std::size_t(ImportLimits::maxRituals), program);

    ImportLimits::apply(config);
    qsizetype steps = 0;
    qsizetype items = 0;
    const auto count = [&](const std::vector<Step>& list) {
        steps += static_cast<qsizetype>(list.size());
        for (const Step& step : list) {
            items += step.items.size();
        }
    };
    count(config.steps);
    for (const Program& kept : config.programs) {
        count(kept.steps);
    }
    // The steps need only stay within their budget, while the lines must use theirs up exactly,
    // which shows that no more lines are cut than needed.
    EXPECT_LE(steps, ImportLimits::maxTotalSteps);
    EXPECT_EQ(items, ImportLimits::maxTotalItems);
    // The morning's steps come whole before any ritual's.
    ASSERT_EQ(config.steps.size(), std::size_t(ImportLimits::maxSteps));
    EXPECT_EQ(config.steps.back().items.size(), ImportLimits::maxItems);
    // Running out of budget shortens later rituals but does not remove them.
    EXPECT_EQ(config.programs.size(), std::size_t(ImportLimits::maxRituals));
}

TEST(ImportLimitsTest, ATextIsCutBetweenCharactersAsTheUserSeesThem)
{
    Config config;
    // "é" written as e and a combining accent: two units, one character.
    config.morningName = QString(ImportLimits::maxTitle - 1, u'a') + QStringLiteral("e\u0301e\u0301");
    // The name has maxTitle + 1 characters in maxTitle + 3 units, so one character is cut and
    // maxTitle + 1 units remain. Counting units would stop after a bare e and lose its accent.
    EXPECT_EQ(ImportLimits::apply(config).texts, 1);
    EXPECT_EQ(config.morningName, QString(ImportLimits::maxTitle - 1, u'a') + QStringLiteral("e\u0301"));
}

TEST(ImportLimitsTest, EveryNumberIsBroughtIntoItsEditorsRange)
{
    Config config;
    config.resetHour = 99;
    config.resetMinute = -5;
    config.reminderHour = -1;
    config.reminderMinute = 60;
    config.activeWeekdays = {9, 3, 3, 1, 0, 3};
    config.idleLockMinutes = 0;
    config.relockAfterMinutes = -30;
    config.steps = {Step::make(StepKind::timer, u"Minuteur"_s), Step::make(StepKind::write, u"Écrire"_s)};
    config.steps[0].minutes = 500;
    config.steps[1].minutes = 0;
    config.steps[1].minWords = 1'000'000;
    config.requiredSteps = 9;
    config.lockLook.dim = 3.5;
    Program program;
    program.startHour = 24;
    program.endMinute = 75;
    program.weekdays = {0, 2, 8};
    program.look = LockLook();
    program.look->dim = -1;
    config.programs = {program};

    // Weekdays count one for each entry removed: 9, 0 and two repeated 3s make 4, and 0 and 8 in
    // the program make 2. The 14 clamped numbers bring the sum to 20.
    EXPECT_EQ(ImportLimits::apply(config).values, 20);
    EXPECT_EQ(config.resetHour, 23);
    EXPECT_EQ(config.resetMinute, 0);
    EXPECT_EQ(config.reminderHour, 0);
    EXPECT_EQ(config.reminderMinute, 59);
    // Out-of-range days and repeats are dropped, not clamped to a neighbour, and the rest comes
    // back sorted.
    EXPECT_EQ(config.activeWeekdays, (std::vector<qint64>{1, 3}));
    // Zero is below the idle range and is raised to its minimum, whereas the negative relock delay
    // ends at zero.
    EXPECT_EQ(config.idleLockMinutes, ImportLimits::minIdleMinutes);
    EXPECT_EQ(config.relockAfterMinutes, 0);
    EXPECT_EQ(config.steps[0].minutes, ImportLimits::maxTimerMinutes);
    EXPECT_EQ(config.steps[1].minutes, 1);
    EXPECT_EQ(config.steps[1].minWords, ImportLimits::maxWords);
    // The upper bound is the number of steps in the Config, which is 2 here.
    EXPECT_EQ(config.requiredSteps, 2);
    EXPECT_EQ(config.lockLook.dim, ImportLimits::maxDim);
    EXPECT_EQ(config.programs[0].startHour, 23);
    EXPECT_EQ(config.programs[0].endMinute, 59);
    EXPECT_EQ(config.programs[0].weekdays, (std::set<int>{2}));
    EXPECT_EQ(config.programs[0].look->dim, 0.0);

    // What the editors make comes through as it is.
    Config made;
    made.resetHour = 6;
    made.resetMinute = 30;
    made.activeWeekdays = {2, 3, 4, 5, 6};
    made.relockAfterMinutes = ImportLimits::maxRelockMinutes;
    const Config before = made;
    EXPECT_FALSE(ImportLimits::apply(made).any());
    EXPECT_EQ(made, before);
}

TEST(ImportLimitsTest, ALookKeepsOnlyTheNamesOfItsListsAndBoundedTexts)
{
    Config config;
    // A name outside its list is replaced by the default whatever its length, so this counts as a
    // value and not as a shortened text.
    config.lockLook.clockFont = QString(4 * 1024 * 1024, u'x');
    config.lockLook.clockWeight = u"heavy"_s;
    config.lockLook.color = u"ultraviolet"_s;
    config.lockLook.gradient = QString();
    config.lockLook.background = u"hologram"_s;
    // The photo is not checked against a list of names, so it is cut to length.
    config.lockLook.photo = QString(ImportLimits::maxTitle + 50, u'p');
    Program program;
    program.look = LockLook::preset(LockLook::presetIDs().back());
    program.look->cardPosition = u"diagonal"_s;
    // Steps this version could not read are not carried into the settings.
    program.setAsideSteps.steps = {QJsonObject{{u"kind"_s, u"dance"_s}}};
    config.programs = {program};

    const ImportLimits::Cuts cuts = ImportLimits::apply(config);
    // Five names in the lock look and the program's cardPosition.
    EXPECT_EQ(cuts.values, 6);
    EXPECT_EQ(cuts.texts, 1);
    // The set-aside step counts as a step left out.
    EXPECT_EQ(cuts.steps, 1);
    const LockLook defaults;
    EXPECT_EQ(config.lockLook.clockFont, defaults.clockFont);
    EXPECT_EQ(config.lockLook.clockWeight, defaults.clockWeight);
    EXPECT_EQ(config.lockLook.color, defaults.color);
    EXPECT_EQ(config.lockLook.gradient, defaults.gradient);
    EXPECT_EQ(config.lockLook.background, defaults.background);
    EXPECT_EQ(config.lockLook.photo.size(), ImportLimits::maxTitle);
    EXPECT_EQ(config.programs[0].look->cardPosition, defaults.cardPosition);
    EXPECT_TRUE(config.programs[0].setAsideSteps.steps.isEmpty());

    // Every look the program offers comes through as it is.
    for (const QString& id : LockLook::presetIDs()) {
        Config made;
        made.lockLook = LockLook::preset(id);
        const Config before = made;
        EXPECT_FALSE(ImportLimits::apply(made).any()) << id.toStdString();
        EXPECT_EQ(made, before);
    }
    // Tries each font with each weight, so a name offered in these lists but unknown to apply
    // would show up here.
    for (const QString& font : LockLook::clockFonts()) {
        for (const QString& weight : LockLook::clockWeights()) {
            Config made;
            made.lockLook.clockFont = font;
            made.lockLook.clockWeight = weight;
            EXPECT_FALSE(ImportLimits::apply(made).any()) << font.toStdString() << weight.toStdString();
        }
    }
}

// `count` copies of `entry` between commas.
QByteArray joined(const QByteArray& entry, qsizetype count)
{
    // The last entry is added apart so that no comma trails: joined("0", 3) is "0," twice and then
    // "0". count must be at least 1, as 0 still gives one entry.
    return QByteArray(entry + ",").repeated(count - 1) + entry;
}

// A JSON list of `count` copies of `entry`.
QByteArray entries(const QByteArray& entry, qsizetype count)
{
    return "[" + joined(entry, count) + "]";
}

TEST(ImportLimitsTest, ListsAreCutInTheTextBeforeDecoding)
{
    struct Case
    {
        const char* name;
        QByteArray json;
        /// The compact JSON kept; empty: the text is refused.
        QByteArray kept;
        // The initialisers run in the order rituals, steps, items, texts, values.
        ImportLimits::Cuts cuts;
    };

    const QByteArray many = entries("0", ImportLimits::maxItems + 5);
    const QByteArray hundred = entries("0", ImportLimits::maxItems);
    // One level deeper than allowed, even before the object around it.
    const QByteArray deep = QByteArray("[").repeated(ImportLimits::maxDepth + 1)
                            + QByteArray("]").repeated(ImportLimits::maxDepth + 1);
    QByteArray members = "{";
    // The loop includes maxMembers itself, so the object has one member too many.
    for (qsizetype i = 0; i <= ImportLimits::maxMembers; ++i) {
        members += (i > 0 ? "," : "") + QByteArray("\"k") + QByteArray::number(i) + "\":0";
    }
    members += "}";
    // In the rituals row, 1 + maxRituals + 1 programs lose 2, and the first loses 1 of its steps.
    // The maxSteps steps kept lose 3 lines each; the dropped step's lines are not counted. In the
    // weekdays row 9 and 8 entries become 7 each, so 2 + 1 values go. Repeats stay, because this
    // stage cuts by length and leaves checking the days to apply. The row with any other list
    // loses 5 entries in x and 5 inside y.
    const Case cases[] = {
        {"spaces dropped, strings kept byte for byte",
         " { \"a\" : [ \"x\\\"]{,\" , true , -1.5e3 , null ] , \"b\" : { } } ",
         R"({"a":["x\"]{,",true,-1.5e3,null],"b":{}})",
         {}},
        {"rituals, their steps and lines",
         "{\"programs\":[{\"steps\":"
             + entries("{\"items\":" + entries("0", ImportLimits::maxItems + 3) + "}",
                       ImportLimits::maxSteps + 1)
             + "}," + joined("{}", ImportLimits::maxRituals + 1) + "]}",
         "{\"programs\":[{\"steps\":"
             + entries("{\"items\":" + entries("0", ImportLimits::maxItems) + "}", ImportLimits::maxSteps)
             + "}," + joined("{}", ImportLimits::maxRituals - 1) + "]}",
         {2, 1, 3 * ImportLimits::maxSteps, 0, 0}},
        {"weekdays",
         R"({"activeWeekdays":[1,1,1,1,1,1,1,2,3],"weekdays":[7,6,5,4,3,2,1,0]})",
         R"({"activeWeekdays":[1,1,1,1,1,1,1],"weekdays":[7,6,5,4,3,2,1]})",
         {0, 0, 0, 0, 3}},
        {"any other list, nested ones only where kept",
         "{\"x\":" + many + ",\"y\":[" + many + "]}",
         "{\"x\":" + hundred + ",\"y\":[" + hundred + "]}",
         {0, 0, 10, 0, 0}},
        {"too deep", "{\"a\":" + deep + "}", {}, {}},
        {"too many members", members, {}, {}},
        {"not JSON", R"({"a":[1,2})", {}, {}},
        {"an unended string", R"({"a":"x\"})", {}, {}},
        {"text after the value", R"({} {})", {}, {}},
        {"nothing", "", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImportLimits::Cuts cuts;
        const std::optional<QByteArray> kept = ImportLimits::bounded(c.json, cuts);
        // An empty expectation means refusal: the result must be std::nullopt, and the cuts are
        // not compared then.
        if (c.kept.isEmpty()) {
            EXPECT_FALSE(kept);
            continue;
        }
        ASSERT_TRUE(kept);
        EXPECT_EQ(*kept, c.kept);
        EXPECT_EQ(cuts, c.cuts);
    }
}

// A settings file just under four megabytes whose `key` holds as many copies of `entry` as fit; their number
// in `count`.
QByteArray filledFile(const QByteArray& key, const QByteArray& entry, qsizetype& count)
{
    const QByteArray head = R"({"format":"zelmar-settings","version":1,"config":{")" + key + "\":[";
    const QByteArray tail = "]}}";
    // An entry takes its size plus one comma, and the last comma is not written, so the file ends
    // at least one byte under the cap. With "1" at 2 bytes that gives more than 2 million entries,
    // with "{}" at 3 bytes more than 1 million.
    count = (4 * 1024 * 1024 - head.size() - tail.size()) / (entry.size() + 1);
    return head + joined(entry, count) + tail;
}

TEST(ImportLimitsTest, MillionsOfEntriesWithinTheSizeCapCostLittle)
{
    struct Case
    {
        const char* name;
        QByteArray file;
        ImportLimits::Cuts cuts;
    };

    qsizetype ritualCount = 0;
    qsizetype stepCount = 0;
    qsizetype dayCount = 0;
    const QByteArray rituals = filledFile("programs", "{}", ritualCount);
    const QByteArray steps = filledFile("steps", "{}", stepCount);
    const QByteArray days = filledFile("activeWeekdays", "1", dayCount);
    // Guards the test itself: with small inputs the memory limit would prove nothing.
    ASSERT_GT(ritualCount, 1'000'000);
    ASSERT_GT(dayCount, 2'000'000);
    const Case cases[] = {
        {"empty rituals", rituals, {ritualCount - ImportLimits::maxRituals, 0, 0, 0, 0}},
        {"empty steps", steps, {0, stepCount - ImportLimits::maxSteps, 0, 0, 0}},
        // Seven kept in the text, then one of them once the week is applied.
        {"one weekday millions of times", days, {0, 0, 0, 0, dayCount - 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Decoded whole, each of these took gigabytes; cut first, the whole import stays far below.
        EXPECT_TRUE(BoundedChild::runs(
            [&] {
                ImportLimits::Cuts cuts;
                // The text must be cut before SettingsBackup::contents decodes it; the other way
                // round the full list would be built in memory first.
                const std::optional<QByteArray> kept = ImportLimits::bounded(c.file, cuts);
                if (!kept) {
                    return false;
                }
                std::optional<SettingsBackup::Contents> read = SettingsBackup::contents(*kept);
                if (!read) {
                    return false;
                }
                // Both stages add to the same total: for the weekdays bounded removes dayCount - 7
                // and apply the 6 repeats, together dayCount - 1.
                cuts += ImportLimits::apply(read->config);
                return cuts == c.cuts && read->config.programs.size() <= std::size_t(ImportLimits::maxRituals)
                       && read->config.activeWeekdays.size() <= 7;
            },
            qint64{200} * 1024 * 1024));
    }
}

}  // namespace
