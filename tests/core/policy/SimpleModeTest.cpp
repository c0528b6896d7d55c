/*
 * Checks the two decisions behind simple mode: whether existing settings already use an advanced
 * feature, and which pages are then shown. Both are tables of cases run against static functions,
 * with no state carried from one row to the next. inferAdvanced reads the settings themselves,
 * while isVisible takes the advanced flag as an argument and adds two exceptions to the simple
 * list, for a running commitment and for the page on screen.
 */
#include "core/policy/SimpleMode.h"

#include <functional>

#include <gtest/gtest.h>

#include "core/model/Config.h"

namespace {

TEST(SimpleModeTest, FreshSettingsAreSimple)
{
    // This is the baseline for the table below: a default Config is simple, so a row that turns
    // advanced does so through its own change alone.
    EXPECT_FALSE(SimpleMode::inferAdvanced(Config()));
}

TEST(SimpleModeTest, EachAdvancedFeatureMakesTheSettingsAdvanced)
{
    struct Case
    {
        const char* name;
        std::function<void(Config&)> use;
        bool advanced;
    };

    // The false rows mark the limits. Required steps count only above zero, so -1 stays simple; a
    // notes folder without its switch changes nothing; and the stored advancedMode flag is
    // ignored, so the answer can't feed on itself. The webhook has no switch in its row: an
    // address is enough.
    const Case cases[] = {
        {"program", [](Config& c) { c.programs.push_back(Program{}); }, true},
        {"required steps", [](Config& c) { c.requiredSteps = 1; }, true},
        {"negative required steps", [](Config& c) { c.requiredSteps = -1; }, false},
        {"relock", [](Config& c) { c.relockAfterMinutes = 30; }, true},
        {"obsidian", [](Config& c) { c.obsidianEnabled = true; }, true},
        {"obsidian folder only", [](Config& c) { c.obsidianFolder = QStringLiteral("/notes"); }, false},
        {"webhook", [](Config& c) { c.webhookURL = QStringLiteral("https://example.org"); }, true},
        {"lifeos", [](Config& c) { c.lifeOSEnabled = true; }, true},
        {"notes", [](Config& c) { c.notesEnabled = true; }, true},
        {"partner", [](Config& c) { c.partnerEnabled = true; }, true},
        {"icloud", [](Config& c) { c.iCloudBackup = true; }, true},
        {"pause", [](Config& c) { c.pauses.push_back(Pause{}); }, true},
        {"vacation zone", [](Config& c) { c.vacationZone.enabled = true; }, true},
        {"todoist is not advanced", [](Config& c) { c.todoistEnabled = true; }, false},
        {"advancedMode itself is not read", [](Config& c) { c.advancedMode = true; }, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // A new Config for each row keeps one feature from hiding that another is not detected.
        Config c;
        test.use(c);
        EXPECT_EQ(SimpleMode::inferAdvanced(c), test.advanced);
    }
}

TEST(SimpleModeTest, ListsTheSimplePagesTheRunningCommitmentAndThePageShown)
{
    struct Case
    {
        Page page;
        bool advanced;
        bool engaged;
        // Without a value, no page is being shown.
        std::optional<Page> current;
        bool visible;
    };

    // The page on screen stays visible even if simple mode would hide it, but that helps this page
    // only: stats stays hidden while journal is shown. A running commitment likewise reveals
    // engagement and not journal. With advanced set, pages outside the simple list appear without
    // either exception.
    const Case cases[] = {
        {Page::today, false, false, std::nullopt, true},
        {Page::general, false, false, std::nullopt, true},
        {Page::stats, false, false, std::nullopt, false},
        {Page::stats, false, false, Page::stats, true},
        {Page::stats, false, false, Page::journal, false},
        {Page::engagement, false, false, std::nullopt, false},
        {Page::engagement, false, true, std::nullopt, true},
        {Page::journal, false, true, std::nullopt, false},
        {Page::connections, true, false, std::nullopt, true},
        {Page::engagement, true, false, std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Pages::id(c.page).toStdString());
        EXPECT_EQ(SimpleMode::isVisible(c.page, c.advanced, c.engaged, c.current), c.visible);
    }
    // Joining the ids checks content and order in one comparison, and a failure prints the whole
    // list.
    QStringList ids;
    for (const Page page : SimpleMode::simplePages) {
        ids << Pages::id(page);
    }
    EXPECT_EQ(ids.join(QLatin1Char(' ')),
              QStringLiteral("today ritual templates schedule emergency guide lockScreen general"));
}

}  // namespace
