/*
 * Pins down how a Config becomes a list of ritual folders and what the built-in templates look
 * like once turned into programs. The morning ritual lives in the Config's own fields and the
 * others in its programs, yet both are reached through one kind of text id: "matin" or the
 * program's UUID text. Rituals::make gives new ids on each call, so the tests compare against a
 * program they kept, or against step titles. The last test checks the label and symbol of each
 * FolderState under a fixed locale and time zone.
 */
#include "core/policy/Rituals.h"

#include <set>

#include <gtest/gtest.h>

#include "core/json/Json.h"
#include "core/model/Config.h"
#include "core/policy/Blocks.h"

using namespace Qt::StringLiterals;

namespace {

// Takes the list by value so that a braced list can be moved into the Config; the other fields
// keep their defaults.
Config withPrograms(std::vector<Program> programs)
{
    Config config;
    config.programs = std::move(programs);
    return config;
}

// Titles stand in for whole steps, because each Rituals::make call gives its steps new ids that a
// table of expected values can't know in advance.
std::vector<QString> stepTitles(const Program& program)
{
    std::vector<QString> list;
    for (const Step& step : program.steps) {
        list.push_back(step.title);
    }
    return list;
}

}  // namespace

TEST(RitualsTest, FoldersListTheMorningThenThePrograms)
{
    Config config = withPrograms({});
    // A morning name of nothing but white space counts as unset and falls back to "Matin".
    config.morningName = u"  \n "_s;
    const std::vector<RitualFolder> only = Rituals::folders(config);
    ASSERT_EQ(only.size(), 1u);
    EXPECT_EQ(only[0].id, u"matin"_s);
    EXPECT_EQ(only[0].name, u"Matin"_s);
    EXPECT_EQ(only[0].symbol, u"sunrise.fill"_s);
    EXPECT_EQ(only[0].color, u"orange"_s);
    EXPECT_EQ(only[0].steps, config.steps);
    EXPECT_TRUE(only[0].isMorning());

    Program unnamed = Rituals::make(u"midi"_s);
    // Program names follow another rule than the morning name: an empty one is shown as "Sans
    // nom", but a single space is kept as it is.
    unnamed.name.clear();
    Program blank = Rituals::make(u"soir"_s);
    blank.name = u" "_s;
    // A disabled program still gets a folder, which carries the flag.
    blank.enabled = false;
    const Program block = Blocks::make();
    config = withPrograms({unnamed, blank, block});
    // Outer spaces are cut from the morning name, so the folder reads "Réveil".
    config.morningName = u" Réveil "_s;
    const std::vector<RitualFolder> list = Rituals::folders(config);
    // One morning folder plus three programs makes 4, with the programs in Config order from index
    // 1. The ASSERT ends the test before a short list could be indexed past its end.
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].name, u"Réveil"_s);
    EXPECT_EQ(list[1].id, Json::uuidText(unnamed.id));
    EXPECT_EQ(list[1].name, u"Sans nom"_s);
    EXPECT_EQ(list[1].steps, unnamed.steps);
    EXPECT_EQ(list[2].name, u" "_s);
    EXPECT_FALSE(list[2].enabled);
    EXPECT_EQ(list[3].program, block);
    EXPECT_FALSE(list[3].isMorning());
    EXPECT_EQ(list[3].symbol, u"moon.zzz.fill"_s);
}

TEST(RitualsTest, LookupAndStepsByFolderID)
{
    const Program evening = Rituals::make(u"soir"_s);
    Config config = withPrograms({evening});
    const QString id = Json::uuidText(evening.id);

    EXPECT_EQ(Rituals::folder(config, id)->program, evening);
    EXPECT_TRUE(Rituals::folder(config, u"matin"_s)->isMorning());
    // Ids match exactly: the UUID text in lower case finds nothing, and neither does the morning's
    // display name in place of its id "matin".
    EXPECT_FALSE(Rituals::folder(config, id.toLower()));
    EXPECT_FALSE(Rituals::folder(config, u"Matin"_s));

    EXPECT_EQ(Rituals::steps(config, id), evening.steps);
    EXPECT_EQ(Rituals::steps(config, u"matin"_s), config.steps);
    // An unknown id reads as an empty list, the same result as a folder without steps; only the
    // folder lookup tells the two apart.
    EXPECT_TRUE(Rituals::steps(config, u"inconnu"_s).empty());

    const std::vector<Step> one{Step::make(StepKind::timer)};
    // The copy is compared as a whole, so a write to an unknown id must leave every compared field
    // alone, not just the steps.
    const Config before = config;
    Rituals::setSteps(config, one, u"inconnu"_s);
    EXPECT_EQ(config, before);
    Rituals::setSteps(config, one, id);
    EXPECT_EQ(config.programs[0].steps, one);
    EXPECT_EQ(config.steps, before.steps);
    // An empty list is a valid value and clears the morning steps. The program keeps the one step
    // written before, so each id reaches its own list only.
    Rituals::setSteps(config, {}, u"matin"_s);
    EXPECT_TRUE(config.steps.empty());
    EXPECT_EQ(config.programs[0].steps, one);
}

TEST(RitualsTest, Catalogues)
{
    const QStringList colors = Rituals::colorKeys();
    // The sizes are asserted first because front(), back() and fixed indexes need a filled list.
    // Positions are checked too, so inserting an entry before index 11 fails even if the total is
    // adjusted.
    ASSERT_EQ(colors.size(), 12);
    EXPECT_EQ(colors.front(), u"orange"_s);
    EXPECT_EQ(colors.back(), u"gray"_s);
    const QStringList symbols = Rituals::symbols();
    ASSERT_EQ(symbols.size(), 24);
    EXPECT_EQ(symbols[11], u"pencil.and.list.clipboard"_s);
    EXPECT_EQ(symbols.back(), u"folder.fill"_s);

    const std::vector<Rituals::Template> templates = Rituals::templates();
    ASSERT_EQ(templates.size(), 10u);
    EXPECT_EQ(templates[1],
              (Rituals::Template{u"soir"_s,
                                 u"Soir"_s,
                                 u"moon.stars.fill"_s,
                                 u"20:00 \u2013 00:00 \u00b7 bilan du jour, préparer demain"_s}));
    EXPECT_EQ(templates[6].summary, u"Sam. et dim. 09:00 \u2013 10:00 \u00b7 dehors d'abord"_s);
    EXPECT_EQ(templates[9].id, u"vide"_s);
}

// Each row lists what a template id must produce. The checks that don't depend on the row, such as
// the "stricte" difficulty and the empty look, follow in the loop.
TEST(RitualsTest, MakeFromATemplate)
{
    struct Case
    {
        const char* id;
        QString name;
        // Hour first, then minute, so {22, 30} is 22:30.
        int start[2];
        int end[2];
        // Days run from 1 to 7 starting on Sunday: the weekend row holds {1, 7} for Sunday and
        // Saturday. QDate::dayOfWeek() starts on Monday instead, so its numbers can't be used here
        // directly.
        std::set<int> weekdays;
        const char* symbol;
        const char* color;
        std::vector<QString> steps;
    };

    const std::set<int> all{1, 2, 3, 4, 5, 6, 7};
    // The evening row ends at {0, 0}, which is midnight after a 20:00 start, so an end may be
    // numerically smaller than its start. "Midi" with a capital matches no template and gives the
    // same blank program as "vide", 18:00 to 19:00 without steps.
    const Case cases[] = {
        {"midi",
         u"Midi"_s,
         {12, 0},
         {13, 0},
         all,
         "sun.max.fill",
         "yellow",
         {u"Respirer 2 minutes"_s, u"Pause écran"_s, u"3 priorités de l'après-midi"_s}},
        {"soir",
         u"Soir"_s,
         {20, 0},
         {0, 0},
         all,
         "moon.stars.fill",
         "indigo",
         {u"Bilan du jour"_s, u"3 choses positives"_s, u"Préparer demain"_s, u"Éteindre"_s}},
        {"weekend",
         u"Week-end"_s,
         {9, 0},
         {10, 0},
         {1, 7},
         "sun.max.fill",
         "teal",
         {u"Dehors d'abord"_s, u"Mon week-end"_s}},
        {"coucher",
         u"Coucher"_s,
         {22, 30},
         {23, 0},
         all,
         "bed.double.fill",
         "indigo",
         {u"Respirer 2 minutes"_s, u"Préparer la nuit"_s}},
        {"vide", u"Nouveau zelmar"_s, {18, 0}, {19, 0}, all, "folder.fill", "blue", {}},
        {"Midi", u"Nouveau zelmar"_s, {18, 0}, {19, 0}, all, "folder.fill", "blue", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const Program program = Rituals::make(QString::fromLatin1(c.id));
        EXPECT_EQ(program.name, c.name);
        EXPECT_EQ(program.startHour, c.start[0]);
        EXPECT_EQ(program.startMinute, c.start[1]);
        EXPECT_EQ(program.endHour, c.end[0]);
        EXPECT_EQ(program.endMinute, c.end[1]);
        EXPECT_EQ(program.weekdays, c.weekdays);
        EXPECT_EQ(program.symbol, QString::fromLatin1(c.symbol));
        EXPECT_EQ(program.color, QString::fromLatin1(c.color));
        EXPECT_EQ(stepTitles(program), c.steps);
        EXPECT_TRUE(program.enabled);
        EXPECT_EQ(program.kind, u"ritual"_s);
        EXPECT_EQ(program.difficulty, u"stricte"_s);
        EXPECT_FALSE(program.pending);
        EXPECT_FALSE(program.look);
    }

    // Step details of the two screen breaks, a timer and a writing step.
    const Program noon = Rituals::make(u"midi"_s);
    EXPECT_EQ(noon.steps[0].kind, StepKind::timer);
    EXPECT_EQ(noon.steps[0].minutes, 2);
    EXPECT_EQ(noon.steps[0].color, u"menthe"_s);
    // Both screen breaks offer the same two items, but in opposite order: walking comes first at
    // noon and the glass of water first in the afternoon.
    EXPECT_EQ(noon.steps[1].items, (QStringList{u"Marcher 5 minutes"_s, u"Boire un grand verre d'eau"_s}));
    EXPECT_EQ(Rituals::make(u"apresmidi"_s).steps[0].items,
              (QStringList{u"Boire un grand verre d'eau"_s, u"Marcher 5 minutes"_s}));
    const Step work = Rituals::make(u"travail"_s).steps[0];
    EXPECT_EQ(work.kind, StepKind::write);
    EXPECT_EQ(work.prompt, u"Sur quoi vas-tu travailler, et à quoi ressemble « fini » ?"_s);
    EXPECT_EQ(work.minWords, 15);
    EXPECT_EQ(Rituals::make(u"lecture"_s).steps[0].minutes, 20);

    // "blocage" goes through the same call but yields a block instead of a ritual.
    const Program block = Rituals::make(u"blocage"_s);
    EXPECT_TRUE(block.isBlock());
    EXPECT_EQ(block.difficulty, u"stricte"_s);

    // Two programs from one template must not share ids, since folders are looked up by them. The
    // steps get new ids as well.
    const Program first = Rituals::make(u"midi"_s);
    const Program second = Rituals::make(u"midi"_s);
    EXPECT_NE(first.id, second.id);
    EXPECT_NE(first.steps[0].id, second.steps[0].id);
}

TEST(RitualsTest, FolderStateLabelsAndSymbols)
{
    using Kind = FolderState::Kind;
    // Locale and zone are passed in, so the expected times don't depend on the machine's settings.
    const QLocale french(QLocale::French, QLocale::France);
    const QTimeZone paris("Europe/Paris");
    const QDateTime moment(QDate(2026, 3, 9), QTime(21, 5), QTimeZone::utc());  // 22:05 in Paris

    struct Case
    {
        FolderState state;
        bool enabled;
        QString label;
        const char* symbol;
    };

    // The enabled flag changes the wording of the off state only: "Pas aujourd'hui" when true,
    // "Désactivé" when false. The paused and done rows pass false and keep their usual label.
    // Symbols are not unique, as off and a block about to start share "moon.zzz".
    const Case cases[] = {
        {FolderState::upcoming(moment), true, u"À faire à 22:05"_s, "clock"},
        {FolderState::blocked(moment), true, u"Bloqué jusqu'à 22:05"_s, "moon.zzz.fill"},
        {FolderState::paused(moment), false, u"Pause jusqu'à 22:05"_s, "pause.circle"},
        {FolderState::blockStarts(moment), true, u"Bloque à 22:05"_s, "moon.zzz"},
        {FolderState::of(Kind::done), false, u"Fait"_s, "checkmark.circle.fill"},
        {FolderState::of(Kind::passed), true, u"Passage de secours"_s, "lifepreserver"},
        {FolderState::of(Kind::due), true, u"En cours"_s, "lock.fill"},
        {FolderState::of(Kind::missed), true, u"Manqué"_s, "xmark.circle"},
        {FolderState::of(Kind::off), true, u"Pas aujourd'hui"_s, "moon.zzz"},
        {FolderState::of(Kind::off), false, u"Désactivé"_s, "moon.zzz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label.toStdString());
        EXPECT_EQ(c.state.label(c.enabled, french, paris), c.label);
        EXPECT_EQ(c.state.symbol(), QString::fromLatin1(c.symbol));
    }
}
