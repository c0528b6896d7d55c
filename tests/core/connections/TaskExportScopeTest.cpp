/*
 * Checks how the global connector settings and the per-folder routes combine into the settings one
 * folder exports with. taskRoute picks the route, and taskConfiguration applies it to a copy of
 * the Config or gives nothing for a folder that cannot export. The other tests cover what a
 * commitment freezes, which lines become tasks, and how ThingsDestinationInput reads a typed list
 * id.
 */
#include "core/connections/TaskExportScope.h"

#include <gtest/gtest.h>

#include "core/connections/ThingsDestinationInput.h"
#include "core/json/Json.h"
#include "core/model/Config.h"

using namespace Qt::StringLiterals;

namespace {

// Every connector is on and has a target, with one timed ritual and one block. The programs get
// their ids here, so the tests use the stored texts to find them again.
struct ExportScopeFixture
{
    Config config;
    QString ritualID;
    QString blockID;

    ExportScopeFixture()
    {
        config.todoistEnabled = true;
        config.thingsEnabled = true;
        config.remindersEnabled = true;
        config.todoistProjectID = u"P"_s;
        config.thingsListID = u"L"_s;
        config.remindersCalendarID = u"C"_s;
        Program ritual = Program::make(u"Soir"_s, 18, 0, 19, 0, {}, u"moon"_s, u"indigo"_s);
        Program block = Program::make(u"Nuit"_s, 23, 0, 6, 0, {}, u"moon"_s, u"indigo"_s);
        block.kind = QLatin1String(Program::kindBlock);
        ritualID = Json::uuidText(ritual.id);
        blockID = Json::uuidText(block.id);
        config.programs = {ritual, block};
    }
};

TEST(TaskExportScope, RouteOfAFolder)
{
    ExportScopeFixture f;
    // Without a stored route the morning folder falls back to the global targets.
    EXPECT_EQ(TaskExportScope::taskRoute(f.config, u"matin"_s),
              (TaskExportRoute{true, true, true, u"P"_s, u"L"_s, u"C"_s}));
    // A timed ritual without its own route sends nothing, whatever the global switches.
    EXPECT_EQ(TaskExportScope::taskRoute(f.config, f.ritualID), TaskExportRoute());

    // A stored route wins over that fallback even when it is entirely off.
    f.config.taskExportRoutes[u"matin"_s] = TaskExportRoute();
    EXPECT_EQ(TaskExportScope::taskRoute(f.config, u"matin"_s), TaskExportRoute());
}

TEST(TaskExportScope, ConfigurationIsTheGlobalAndRouteSwitchesWithTheRouteTargets)
{
    ExportScopeFixture f;
    f.config.todoistEnabled = false;
    f.config.taskExportRoutes[f.ritualID] = TaskExportRoute{true, true, false, QString(), u"L2"_s, QString()};
    const std::optional<Config> scoped = TaskExportScope::taskConfiguration(f.config, f.ritualID);
    ASSERT_TRUE(scoped);
    EXPECT_FALSE(scoped->todoistEnabled);
    EXPECT_TRUE(scoped->thingsEnabled);
    EXPECT_FALSE(scoped->remindersEnabled);
    // The route's empty project replaces the global P; an empty target does not fall back to the
    // global one.
    EXPECT_EQ(scoped->todoistProjectID, QString());
    EXPECT_EQ(scoped->thingsListID, u"L2"_s);
    EXPECT_EQ(scoped->remindersCalendarID, QString());
    EXPECT_EQ(scoped->taskExportRoutes, f.config.taskExportRoutes);

    EXPECT_EQ(TaskExportScope::taskConfiguration(f.config, u"matin"_s), f.config);
    // Folder ids are matched exactly, so the lower-case form of a real id is unknown, as are a
    // folder's name and an empty id.
    for (const QString& id : {f.blockID, f.ritualID.toLower(), u"soir"_s, QString()}) {
        SCOPED_TRACE(id.toStdString());
        EXPECT_EQ(TaskExportScope::taskConfiguration(f.config, id), std::nullopt);
    }
}

TEST(TaskExportScope, DuringACommitmentConnectorsMaySwitchOffOnlyAndRoutesStay)
{
    ExportScopeFixture stored;
    stored.config.thingsEnabled = false;
    Config proposed = stored.config;
    proposed.thingsEnabled = true;
    proposed.todoistEnabled = false;
    proposed.todoistProjectID = u"P2"_s;
    proposed.taskExportRoutes[stored.ritualID] = TaskExportRoute{true, false, false, {}, {}, {}};
    proposed.why = u"changé"_s;

    // Without a commitment the proposal goes through untouched.
    EXPECT_EQ(TaskExportScope::retainingDestinations(proposed, stored.config, false), proposed);
    const Config kept = TaskExportScope::retainingDestinations(proposed, stored.config, true);
    EXPECT_FALSE(kept.thingsEnabled);
    EXPECT_FALSE(kept.todoistEnabled);
    EXPECT_TRUE(kept.remindersEnabled);
    EXPECT_EQ(kept.todoistProjectID, u"P"_s);
    EXPECT_TRUE(kept.taskExportRoutes.empty());
    // Only export settings are held back; an unrelated field such as this one keeps its proposed
    // value.
    EXPECT_EQ(kept.why, u"changé"_s);
}

TEST(TaskExportScope, ListItemsAndOccurrence)
{
    // The written entry carries a list on purpose, to show that the step kind decides and not the
    // presence of lines. The checklist is left out for the same reason, and a bullet entry without
    // a list adds nothing.
    const std::vector<RitualResult::Entry> entries = {
        {u"Intention"_s, StepKind::write, u"texte"_s, QStringList{u"pas une liste"_s}},
        {u"Priorités"_s,
         StepKind::bullets,
         std::nullopt,
         QStringList{u"  Appeler  "_s, u"   "_s, u"Appeler"_s}},
        {u"Liste vide"_s, StepKind::bullets, std::nullopt, std::nullopt},
        {u"Cases"_s, StepKind::checklist, std::nullopt, QStringList{u"Eau"_s}},
        {u"Encore"_s, StepKind::bullets, std::nullopt, QStringList{u"\tCourses\n"_s}},
    };
    EXPECT_EQ(TaskExportScope::listItems(entries), (QStringList{u"Appeler"_s, u"Appeler"_s, u"Courses"_s}));
    EXPECT_EQ(TaskExportScope::occurrence(u"matin"_s, u"2026-03-29"_s), u"matin:2026-03-29"_s);
}

TEST(ThingsDestinationInput, BareIdsAndShowLinks)
{
    // 256 characters is the longest id accepted; one more is refused.
    const QString longest(256, u'a');

    struct Case
    {
        QString input;
        std::optional<QString> expected;
    };

    // Blank input gives an empty id, meaning no list, while invalid input gives no value at all. A
    // link must have exactly the show form with id as its only parameter: the scheme may be in
    // capitals, the parameter name may not. Built-in list names such as today are refused both
    // bare and inside a link.
    const Case cases[] = {
        {u"  \n"_s, QString()},
        {u"AbC-12_x"_s, u"AbC-12_x"_s},
        {u" things:///show?id=AbC-12 "_s, u"AbC-12"_s},
        {u"THINGS:///show?id=AbC"_s, u"AbC"_s},
        {u"things:///show?id=AbC&x=1"_s, std::nullopt},
        {u"things:///open?id=AbC"_s, std::nullopt},
        {u"things://host/show?id=AbC"_s, std::nullopt},
        {u"things:///show?id=AbC#top"_s, std::nullopt},
        {u"things:///show?ID=AbC"_s, std::nullopt},
        {u"things:///show?id="_s, std::nullopt},
        {u"https:///show?id=AbC"_s, std::nullopt},
        {u"things:///show?id=today"_s, std::nullopt},
        {u"Today"_s, std::nullopt},
        {u"INBOX"_s, std::nullopt},
        {u"ab cd"_s, std::nullopt},
        {u"café"_s, std::nullopt},
        {longest, longest},
        {longest + u'a', std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input.toStdString());
        EXPECT_EQ(ThingsDestinationInput::identifier(c.input), c.expected);
    }
}

}  // namespace
