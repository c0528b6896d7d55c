/*
 * Runs the menu actions against a real model and store from the page fixture and checks which of
 * them take effect in which state of the window. The actions learn that state through hooks: some
 * return flags the tests set, others count calls or record values. Tests either call an action
 * directly or look an item up by title and run it, then compare the current page, the stored
 * configuration and the counters. Because the flags are read at call time, a test can change them
 * between two calls without rebuilding the actions.
 */
#include "app/viewmodels/window/MenuActions.h"

#include <gtest/gtest.h>

#include "app/viewmodels/window/MainModel.h"
#include "support/PageFixture.h"

namespace {

/// The menus over the program's world, with hooks that count their calls.
class MenuActionsTest : public PageFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the next statement dereferences the model and the
        // store.
        PageFixture::SetUp();
        // The hooks are filled by position, so their order must follow the declaration of Hooks;
        // the last two are left empty.
        actions = std::make_unique<MenuActions>(*model,
                                                *store,
                                                MenuActions::Hooks{
                                                    [this] { return locked; },
                                                    [this] { ++shown; },
                                                    [this] { return visible; },
                                                    [this] { return sheet; },
                                                    [this] { ++trials; },
                                                    [this] { ++nextActions; },
                                                    [this](bool value) { applied.push_back(value); },
                                                    {},
                                                    {},
                                                });
    }

    // Searches the menus in order and returns the first item with this title, or null. The pointer
    // leads into the menus member, which the next call replaces, so use a result before calling
    // find again.
    const MenuActions::Item* find(const QString& title)
    {
        menus = actions->menus();
        for (const MenuActions::Menu& menu : menus) {
            for (const MenuActions::Item& item : menu.items) {
                if (item.title == title) {
                    return &item;
                }
            }
        }
        return nullptr;
    }

    std::unique_ptr<MenuActions> actions;
    std::vector<MenuActions::Menu> menus;
    bool locked = false;
    bool visible = false;
    bool sheet = false;
    int shown = 0;
    int nextActions = 0;
    std::vector<bool> applied;
};

TEST_F(MenuActionsTest, TheWindowMenuNumbersNinePagesThenListsTheOthers)
{
    menus = actions->menus();
    ASSERT_EQ(menus.size(), 5U);
    QStringList titles;
    for (const auto& menu : menus) {
        titles << menu.title;
    }
    EXPECT_EQ(titles,
              (QStringList{QStringLiteral("Zelmar"),
                           QStringLiteral("Édition"),
                           QStringLiteral("Fichier"),
                           QStringLiteral("Fenêtre"),
                           QStringLiteral("Aide")}));

    QStringList pages;
    // Index 3 is the window menu. The filter drops entries of other roles and the one titled like
    // the first menu, leaving the pages. Title and shortcut are joined by a bar, so a page past
    // the ninth, which has no shortcut, ends in a bare bar, as in "Guide|".
    for (const auto& item : menus[3].items) {
        if (item.role == MenuActions::Role::action && item.title != QStringLiteral("Zelmar")) {
            pages << item.title + QLatin1Char('|') + item.shortcut;
        }
    }
    EXPECT_EQ(pages,
              (QStringList{QStringLiteral("Aujourd'hui|Ctrl+1"),
                           QStringLiteral("Mes zelmars|Ctrl+2"),
                           QStringLiteral("Modèles|Ctrl+3"),
                           QStringLiteral("Horaires|Ctrl+4"),
                           QStringLiteral("Code de secours|Ctrl+5"),
                           QStringLiteral("Engagement|Ctrl+6"),
                           QStringLiteral("Statistiques|Ctrl+7"),
                           QStringLiteral("Connexions|Ctrl+8"),
                           QStringLiteral("Journal|Ctrl+9"),
                           QStringLiteral("Guide|"),
                           QStringLiteral("Écran verrouillé|"),
                           QStringLiteral("Général|")}));

    const MenuActions::Item* stats = find(QStringLiteral("Statistiques"));
    ASSERT_NE(stats, nullptr);
    // Running the item both changes the page and brings the window up once.
    stats->run();
    EXPECT_EQ(model->navigation().page(), Page::stats);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(find(QStringLiteral("Rechercher un réglage"))->shortcut, QStringLiteral("Ctrl+Shift+F"));
    EXPECT_EQ(find(QStringLiteral("Noir et blanc"))->shortcut, QStringLiteral("Ctrl+Shift+B"));
}

TEST_F(MenuActionsTest, WhileLockedOnlyTheActionsThatChangeTheModelRun)
{
    locked = true;
    // A known starting page makes the comparison below show that none of the four calls navigated.
    model->navigation().setPage(Page::today);
    actions->showPage(1);
    actions->showAdditionalPage(QStringLiteral("general"));
    actions->searchSettings();
    actions->showNextAction();
    EXPECT_EQ(model->navigation().page(), Page::today);
    EXPECT_FALSE(model->navigation().searchPresented());
    EXPECT_EQ(nextActions, 0);
    EXPECT_EQ(shown, 0);

    // From here on the lock does not hold the actions back: they change the page, start the trial
    // or pass on the new value.
    actions->showSchedule();
    EXPECT_EQ(model->navigation().page(), Page::schedule);
    actions->newStep();
    EXPECT_EQ(model->navigation().page(), Page::ritual);
    actions->startTrial();
    EXPECT_EQ(trials, 1);
    actions->toggleMonochrome();
    EXPECT_EQ(applied, std::vector<bool>{true});
}

TEST_F(MenuActionsTest, PageItemsIgnoreWhatNamesNoPage)
{
    model->navigation().setPage(Page::today);
    // 9 names no page although the menu has a Ctrl+9 entry: a tag is not the shortcut's digit.
    for (const int tag : {-1, 9, 42}) {
        actions->showPage(tag);
    }
    // An empty value, a number, a wrong capital and a leading space are all refused; the name must
    // match exactly, as the call with "lockScreen" shows.
    for (const QVariant& page : {QVariant(),
                                 QVariant(3),
                                 QVariant(QStringLiteral("lockscreen")),
                                 QVariant(QStringLiteral(" general"))}) {
        actions->showAdditionalPage(page);
    }
    EXPECT_EQ(model->navigation().page(), Page::today);
    EXPECT_EQ(shown, 0);

    actions->showAdditionalPage(QStringLiteral("lockScreen"));
    EXPECT_EQ(model->navigation().page(), Page::lockScreen);
}

TEST_F(MenuActionsTest, SearchWaitsForSheetsAndOnboarding)
{
    // An open sheet stops the search before the window is even shown.
    sheet = true;
    actions->searchSettings();
    EXPECT_EQ(shown, 0);
    EXPECT_FALSE(model->navigation().searchPresented());

    sheet = false;
    // During onboarding the window does come up, but the search stays closed.
    model->onboarding().setOnboardingStep(0);
    actions->searchSettings();
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(model->navigation().searchPresented());

    model->onboarding().setOnboardingStep(std::nullopt);
    actions->searchSettings();
    EXPECT_TRUE(model->navigation().searchPresented());
}

TEST_F(MenuActionsTest, NewStepKeepsAChosenFolder)
{
    // With no folder chosen yet, the new step goes to "matin".
    actions->newStep();
    EXPECT_EQ(model->ritualEditor().folderID(), QStringLiteral("matin"));
    EXPECT_TRUE(model->ritualEditor().askNewStep());
    // Lowering the request first proves that the second call raises it again.
    model->ritualEditor().setAskNewStep(false);
    model->ritualEditor().setFolderID(QStringLiteral("autre"));
    actions->newStep();
    EXPECT_EQ(model->ritualEditor().folderID(), QStringLiteral("autre"));
    EXPECT_TRUE(model->ritualEditor().askNewStep());
}

TEST_F(MenuActionsTest, MonochromeWithTheWindowAwayStoresThatFieldAlone)
{
    Config draft = model->settingsDraft().draft();
    // An unsaved edit in another field: had the whole draft been stored, this text would make the
    // comparison with expected fail.
    draft.why = QStringLiteral("brouillon");
    model->settingsDraft().setDraft(draft);
    const Config before = store->config();

    actions->toggleMonochrome();
    Config expected = before;
    expected.monochrome = true;
    EXPECT_EQ(store->config(), expected);
    EXPECT_TRUE(model->settingsDraft().draft().monochrome);

    // The second toggle brings the stored configuration back to its starting value, so the draft's
    // text has still not leaked into it.
    actions->toggleMonochrome();
    EXPECT_EQ(store->config(), before);

    // With the window up, its own save stores the draft.
    visible = true;
    actions->toggleMonochrome();
    EXPECT_EQ(store->config(), before);
    EXPECT_TRUE(model->settingsDraft().draft().monochrome);
}

}  // namespace
