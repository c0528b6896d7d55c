#include "app/ShellFixture.h"
#include "app/shell/TamperWatch.h"
#include "app/viewmodels/window/DraftSave.h"

namespace {

using namespace std::chrono_literals;

class ShellStart : public ShellFixture
{};

TEST_F(ShellStart, TheFirstDecisionFollowsTheFlags)
{
    const struct
    {
        const char* name;
        QStringList arguments;
        bool code;
        bool due;
        std::vector<bool> locks;
        int checks;
        int shown;
        int shownAfterLock;
        bool launchChecked;
    } cases[] = {
        {"by hand", {}, true, false, {}, 1, 1, 0, true},
        // The lock is decided first: the window waits for its end instead of showing beside it.
        {"by hand during a due ritual", {}, true, true, {}, 1, 0, 1, true},
        {"background without a code", {QStringLiteral("--background")}, false, false, {}, 1, 1, 0, true},
        {"background with a code", {QStringLiteral("--background")}, true, false, {}, 1, 0, 0, true},
        {"background during a due ritual", {QStringLiteral("--background")}, true, true, {}, 1, 0, 0, true},
        {"test lock", {QStringLiteral("--essai")}, true, false, {true}, 0, 0, 0, false},
        {"test lock in the background",
         {QStringLiteral("--background"), QStringLiteral("--essai")},
         true,
         false,
         {true},
         0,
         0,
         0,
         false},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reopen();
        if (c.code) {
            armRitual();
        }
        lock.lockOnCheck = c.due;
        Shell& started = shell();
        started.start(LaunchOptions::fromArguments(QStringList{QStringLiteral("zelmar")} + c.arguments));
        EXPECT_EQ(lock.locks, c.locks);
        EXPECT_EQ(lock.checks, c.checks);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(shownAfterLock, c.shownAfterLock);
        // The launch checks seed the clock mark and write the last-seen moment; a test start leaves both
        // to the first idle tick.
        EXPECT_EQ(started.tamper().clockMark().has_value(), c.launchChecked);
        EXPECT_EQ(store->state().lastSeenAt.has_value(), c.launchChecked);
    }
}

TEST_F(ShellStart, StartUpFillsTheFirstLaunchAndTheKeyOnceAndStartsTheWatches)
{
    Config config = store->config();
    config.apiKey.clear();
    ASSERT_TRUE(store->update(config));
    armRitual([](Config& c) { c.reminderEnabled = true; });

    shell().start(
        LaunchOptions::fromArguments({QStringLiteral("zelmar"), QStringLiteral("zelmar://essai-blocage")}));
    const QString key = store->config().apiKey;
    EXPECT_FALSE(key.isEmpty());
    EXPECT_EQ(store->state().firstLaunch, fakes->clock().now());
    EXPECT_NE(fakes->notifications().find(QStringLiteral("zelmar.rappel")), nullptr);
    EXPECT_EQ(appearanceApplied, 1);
    EXPECT_EQ(lock.blockTrials, 1);
    EXPECT_EQ(store->state().homeTimeZone, QStringLiteral("Europe/Paris"));

    // The appearance watch fires for later changes of its four values only.
    armRitual([](Config& c) { c.idleLockMinutes = 3; });
    flushEvents();
    EXPECT_EQ(appearanceApplied, 1);
    armRitual([](Config& c) { c.appearance = QStringLiteral("dark"); });
    flushEvents();
    EXPECT_EQ(appearanceApplied, 2);

    // Requests of other starts: show, an address, quit.
    fakes->instance().receive(QStringLiteral("show"));
    EXPECT_EQ(shown, 2);
    lock.locked = true;
    fakes->instance().receive(QStringLiteral("show"));
    EXPECT_EQ(shown, 2);
    fakes->instance().receive(QStringLiteral("zelmar://fin-essai"));
    fakes->instance().receive(QStringLiteral("quit"));
    EXPECT_EQ(quits, 0);
    lock.locked = false;
    fakes->instance().receive(QStringLiteral("quit"));
    EXPECT_EQ(quits, 1);

    // The timers are running: after the start's own decision, an idle user is asked about after one 20 s
    // tick.
    EXPECT_EQ(lock.checks, 1);
    fakes->idle().setIdleSeconds(3600);
    fakes->clock().advance(20s);
    EXPECT_EQ(lock.checks, 2);
    EXPECT_EQ(store->config().apiKey, key);
}

TEST_F(ShellStart, TheMainWindowsFirstSaveKeepsTheKeyMadeAtStart)
{
    // A first start: the main model copies the settings before start-up gives them their signal key.
    reopen();
    ASSERT_TRUE(store->config().apiKey.isEmpty());
    shell().start(LaunchOptions::fromArguments({QStringLiteral("zelmar")}));
    const QString key = store->config().apiKey;
    ASSERT_FALSE(key.isEmpty());
    // The key is the program's own: the window does not say the user's settings were saved.
    EXPECT_EQ(store->savedAt(), std::nullopt);

    // The first edit in the main window saves the whole draft.
    Config draft = mainModel->settingsDraft().draft();
    draft.why = QStringLiteral("Commencer la journée l’esprit clair");
    mainModel->settingsDraft().setDraft(draft);
    ASSERT_TRUE(DraftSave::save(*mainModel, *store, fakes->clock().now()));
    EXPECT_EQ(store->config().why, draft.why);
    EXPECT_EQ(store->config().apiKey, key);
    EXPECT_EQ(store->savedAt(), fakes->clock().now());
}

}  // namespace
