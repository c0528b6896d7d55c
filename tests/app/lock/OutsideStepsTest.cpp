/*
 * Drives OutsideSteps through a locked session in which the applications, the shortcuts program,
 * the floating bar and the clock are fakes. The helper run stores the steps, locks and starts the
 * first one; the lock then steps aside, and each wait moves the fake clock so that the poll looks
 * at the front application. A step ends by time spent, by a signal, by a shortcut's status, by the
 * user's return or by a forbidden application. The outcome is read from the mini runner, the
 * model, the host and the panel. The controller and the runner hold plain pointers to the
 * OutsideSteps, so these must be set before a step starts.
 */
#include "app/lock/OutsideSteps.h"

#include <gtest/gtest.h>

#include "app/lock/LockController.h"
#include "platform/fake/FakeAppLauncher.h"
#include "platform/fake/FakeForegroundApp.h"
#include "platform/fake/FakeShortcutRunner.h"
#include "support/LockSessionFixture.h"

using namespace std::chrono_literals;

namespace {

const QString kEditorApp = QStringLiteral("org.gnome.TextEditor");
const QString kOtherApp = QStringLiteral("org.gnome.Nautilus");

/// The least of a step runner: outside kinds go to the owner, a completed step moves on, and the last one
/// ends the session.
struct MiniRunner final : LockStepRunner
{
    LockController* controller = nullptr;
    // Not owned. A test that builds another OutsideSteps must set this again before it starts a
    // step.
    OutsideSteps* outside = nullptr;
    std::vector<bool> advances;
    QStringList broken;

    void startCurrent() override
    {
        if (const std::optional<Step> step = controller->model().current()) {
            outside->start(*step);
        }
    }

    void advance(bool completed, bool) override
    {
        advances.push_back(completed);
        LockModel& model = controller->model();
        // A step that was not completed still moves the index, but does not count towards the
        // required number.
        if (completed) {
            model.setCompleted(model.completed() + 1);
        }
        // The next step is not started here. After the first of two steps the index is 1 and
        // nothing runs until a test calls startCurrent.
        model.setIndex(model.index() + 1);
        if (model.completed() >= model.required()) {
            controller->celebrateThenUnlock();
        }
    }

    // Only notes the message: the index stays and the session remains locked, so a test has to
    // unlock before its next run.
    void skipBroken(const QString& message) override { broken.push_back(message); }
};

/// Records the floating bar's life.
struct RecordingPanel final : OutsidePanel
{
    int shows = 0;
    int closes = 0;
    std::function<void()> onReturn;

    void show(OutsidePanelModel&, std::function<void()> back) override
    {
        ++shows;
        // Kept so that a test can call it in place of a click on the bar's return button.
        onReturn = std::move(back);
    }

    void close() override { ++closes; }
};

// Without a change the step keeps what Step::make gave it; the default argument is an empty
// function, which tests as false and is not called.
Step step(StepKind kind, const std::function<void(Step&)>& change = {})
{
    Step s = Step::make(kind, QStringLiteral("Étape"));
    if (change) {
        change(s);
    }
    return s;
}

/// A session whose steps run in other applications.
class OutsideStepsTest : public LockSessionFixture
{
protected:
    void SetUp() override
    {
        // The base goes first, since the lines below already use its controller.
        LockSessionFixture::SetUp();
        outside = std::make_unique<OutsideSteps>(
            *controller, fake->clock(), foreground, launcher, shortcuts, host, &panel);
        runner.controller = controller.get();
        runner.outside = outside.get();
        outside->setStepRunner(&runner);
        // The hooks are plain pointers too, and are handed over again whenever outside is
        // replaced.
        controller->setHooks({&runner, outside.get(), nullptr, nullptr, nullptr, nullptr, nullptr});
        fake->idle().setIdleSeconds(0);
        launcher.install(kEditorApp, QStringLiteral("Texte"));
        launcher.install(QStringLiteral("firefox-esr"), QStringLiteral("Firefox"));
    }

    /// A test run of these steps, all required, the first one started.
    void run(std::vector<Step> steps, int required = 0)
    {
        Config config = store->config();
        config.steps = std::move(steps);
        config.requiredSteps = required;
        // Lets the tests send a signal without a key. A test about keys has to turn the check on
        // again after this helper.
        config.requireKeyForSignal = false;
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(store->update(config));
        controller->lock(true, std::nullopt);
        ASSERT_TRUE(controller->isLocked());
        runner.startCurrent();
    }

    /// Lets the poll run for `span`.
    void wait(std::chrono::milliseconds span) { fake->clock().advance(span); }

    // Empty when there is no panel model, so a comparison fails cleanly instead of reading through
    // a null pointer.
    QString barTime() const { return outside->panelModel() ? outside->panelModel()->timeText() : QString(); }

    FakeForegroundApp foreground;
    FakeAppLauncher launcher;
    FakeShortcutRunner shortcuts;
    RecordingPanel panel;
    MiniRunner runner;
    // Declared after the fakes above, so it is destroyed before these members, which it holds on
    // to.
    std::unique_ptr<OutsideSteps> outside;
};

TEST_F(OutsideStepsTest, AnAppStepCountsOnlyTheTimeInItsAppAndBringsTheLockBack)
{
    run({step(StepKind::openApp, [](Step& s) {
        s.bundleID = kEditorApp;
        s.appName = QStringLiteral("Texte");
        s.minutes = 1;
    })});
    // The lock stepped aside: windows down, input given back, the app opened, the bar up.
    ASSERT_TRUE(outside->running());
    // The application can only be used once the lock's windows are down and the keyboard is
    // released, so both are checked along with the opening.
    EXPECT_FALSE(host.isShown());
    EXPECT_FALSE(host.status().keyboardGrabbed);
    EXPECT_FALSE(model().visible());
    EXPECT_EQ(launcher.opened(), (std::vector<FakeAppLauncher::Opened>{{kEditorApp, QUrl()}}));
    EXPECT_EQ(panel.shows, 1);
    EXPECT_EQ(barTime(), QStringLiteral("1:00 restantes"));
    EXPECT_EQ(outside->panelModel()->title(), QStringLiteral("Zelmar · Texte"));

    foreground.bringToFront(kEditorApp);
    // The poll runs every 500 ms, so 20 seconds are 40 cycles. Of 60 seconds 40 are left, and the
    // share done is 20/60, a third.
    wait(20s);
    EXPECT_EQ(outside->elapsed(), 20.0);
    EXPECT_EQ(barTime(), QStringLiteral("0:40 restantes"));
    ASSERT_TRUE(outside->panelModel()->progress());
    EXPECT_DOUBLE_EQ(*outside->panelModel()->progress(), 1.0 / 3.0);

    // Back at the lock, or with nothing in front, time stands still and nothing fails.
    foreground.bringToFront(OutsideSteps::ownID);
    wait(10s);
    // Here the platform knows that nothing is in front, and time stops. Not being able to tell is
    // another case, in which time counts.
    foreground.setFront(std::nullopt);
    wait(10s);
    EXPECT_EQ(outside->elapsed(), 20.0);

    // Counted in poll cycles: the 120th cycle in the app ends the step.
    foreground.bringToFront(kEditorApp);
    // These 79 cycles and the 40 from before make 119, one short of the minute; the next 500 ms
    // bring the 120th.
    wait(39500ms);
    EXPECT_TRUE(outside->running());
    wait(500ms);
    EXPECT_FALSE(outside->running());
    EXPECT_EQ(runner.advances, std::vector<bool>{true});
    // The entry comes from the outside step, as the mini runner's advance only moves counters and
    // may end the session.
    ASSERT_EQ(controller->entries().size(), 1U);
    EXPECT_EQ(controller->entries()[0].kind, StepKind::openApp);
    EXPECT_EQ(panel.closes, 1);
    EXPECT_TRUE(host.isShown());
    EXPECT_TRUE(host.status().keyboardGrabbed);

    // The last step leads to the end of the session.
    wait(2s);
    // Unlocking waits for the celebration to finish, which is why the clock had to move on first.
    EXPECT_FALSE(controller->isLocked());
}

TEST_F(OutsideStepsTest, AnotherAppIsToleratedOnlyInTheFirstSecond)
{
    run({step(StepKind::openApp, [](Step& s) {
        s.bundleID = kEditorApp;
        s.appName = QStringLiteral("Texte");
        s.minutes = 10;
    })});
    foreground.bringToFront(kOtherApp);
    // The first poll sees the foreign application and lets it pass; the one at a full second
    // brings the lock back.
    wait(500ms);
    EXPECT_TRUE(outside->running());
    wait(500ms);
    EXPECT_FALSE(outside->running());
    EXPECT_EQ(model().message(),
              QStringLiteral("Retour au zelmar : pendant cette étape, seul Texte est autorisé."));
    EXPECT_TRUE(host.isShown());
    EXPECT_TRUE(host.status().keyboardGrabbed);
    // Nothing was counted: nothing is owed on the card.
    EXPECT_FALSE(model().externalLeft());
    // An interrupted step is neither completed nor passed over. It stays the current one and can
    // be started again.
    EXPECT_TRUE(runner.advances.empty());
}

TEST_F(OutsideStepsTest, TimeSpentBeforeAnInterruptionCountsAtTheNextAttempt)
{
    run({step(StepKind::openApp, [](Step& s) {
        s.bundleID = kEditorApp;
        s.minutes = 10;
    })});
    foreground.bringToFront(kEditorApp);
    // Four of ten minutes are spent, so 600 - 240 = 360 seconds remain. They are kept for the card
    // while the lock is up.
    wait(4min);
    panel.onReturn();  // "Retour"
    EXPECT_FALSE(outside->running());
    EXPECT_EQ(model().externalLeft(), 360.0);
    // Coming back by choice is no mistake, so no message is shown.
    EXPECT_FALSE(model().message());

    runner.startCurrent();
    // Once the step runs again the bar shows the time left, and the card's figure is cleared. The
    // share starts at 240/600 = 0.4 rather than at zero.
    EXPECT_FALSE(model().externalLeft());
    EXPECT_EQ(barTime(), QStringLiteral("6:00 restantes"));
    ASSERT_TRUE(outside->panelModel()->progress());
    EXPECT_DOUBLE_EQ(*outside->panelModel()->progress(), 0.4);
    // The editor is still in front in the fake, so 240 + 360 = 600 seconds complete the step
    // without another bringToFront.
    wait(6min);
    EXPECT_EQ(runner.advances, std::vector<bool>{true});
}

TEST_F(OutsideStepsTest, WithoutKnowingTheFrontAppTimeCountsAndNothingFails)
{
    // Set before the step starts, so not a single poll learns which application is in front.
    // Without this leniency such a desktop could never finish an application step.
    foreground.simulateCannotTell();
    run({step(StepKind::openApp, [](Step& s) {
        s.bundleID = kEditorApp;
        s.minutes = 1;
    })});
    // 59.5 seconds are 119 cycles, so the step must still run; the 120th ends it just as it does
    // with a known application.
    wait(59500ms);
    EXPECT_TRUE(outside->running());
    wait(500ms);
    EXPECT_EQ(runner.advances, std::vector<bool>{true});
}

TEST_F(OutsideStepsTest, StepsThatCannotRunAreReplaced)
{
    struct Case
    {
        const char* name;
        Step step;
        QString message;
    };

    // None of these steps may take the lock down. Where the application has no display name, the
    // message falls back to its identifier. An address with a space is refused, while one that
    // merely lacks its scheme is accepted, as the web tests show.
    const Case cases[] = {
        {"app not installed",
         step(StepKind::openApp,
              [](Step& s) {
                  s.bundleID = QStringLiteral("com.apple.Notes");
                  s.appName = QStringLiteral("Notes");
              }),
         QStringLiteral("L'app « Notes » est introuvable : étape passée.")},
        {"app without a name",
         step(StepKind::openApp, [](Step& s) { s.bundleID = QStringLiteral("com.apple.Notes"); }),
         QStringLiteral("L'app « com.apple.Notes » est introuvable : étape passée.")},
        {"bad address",
         step(StepKind::openURL, [](Step& s) { s.url = QStringLiteral("deux mots"); }),
         QStringLiteral("Adresse invalide : étape passée.")},
        {"shortcut without a name",
         step(StepKind::shortcut),
         QStringLiteral("Aucun raccourci choisi : étape passée.")},
        {"shortcut under a name the program must not get",
         step(StepKind::shortcut, [](Step& s) { s.shortcutName = QStringLiteral("-run"); }),
         QStringLiteral("Impossible de lancer Raccourcis (nom de raccourci refusé) : étape passée.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The runner lives through all the cases, so the message of the previous one has to go
        // first.
        runner.broken.clear();
        run({c.step});
        EXPECT_EQ(runner.broken, QStringList{c.message});
        EXPECT_FALSE(outside->running());
        EXPECT_TRUE(host.isShown());
        EXPECT_TRUE(shortcuts.started().empty());
        // The mini runner does not leave a broken step, so the session is ended by hand before the
        // next case locks again.
        controller->unlock(LockController::Outcome::none);
    }

    // No shortcuts program on this machine.
    shortcuts.setAvailable(false);
    runner.broken.clear();
    // The name is a valid one, so the refusal can only come from the missing program.
    run({step(StepKind::shortcut, [](Step& s) { s.shortcutName = QStringLiteral("Lumières"); })});
    EXPECT_EQ(runner.broken,
              QStringList{QStringLiteral(
                  "Impossible de lancer Raccourcis (programme « shortcuts » introuvable) : étape passée.")});
    EXPECT_FALSE(outside->running());
    EXPECT_TRUE(host.isShown());
}

TEST_F(OutsideStepsTest, WebStepsAllowTheChosenBrowserOrEveryKnownOne)
{
    // This browser is known only as the default one, which lets the second half tell the default
    // apart from the built-in list.
    launcher.setDefaultBrowser(QStringLiteral("org.example.Browser"));
    const QUrl page(QStringLiteral("https://example.org/lecture"));

    // The chosen browser is installed: only it is allowed and the page opens in it.
    run({step(StepKind::openURL, [](Step& s) {
        s.url = QStringLiteral("example.org/lecture");
        s.browserBundleID = QStringLiteral("firefox-esr");
    })});
    // The bar shows the host alone, without the path. The address was given without a scheme and
    // is opened with https.
    EXPECT_EQ(outside->panelModel()->label(), QStringLiteral("example.org"));
    EXPECT_EQ(launcher.opened().back(), (FakeAppLauncher::Opened{QStringLiteral("firefox-esr"), page}));
    // Chromium is a known browser and is accepted further down, but not while the chosen one is
    // installed: after a second the step is interrupted.
    foreground.bringToFront(QStringLiteral("chromium"));
    wait(1s);
    EXPECT_FALSE(outside->running());
    controller->unlock(LockController::Outcome::none);

    // It is not installed: every known browser and the default one, the page opened by the default handler.
    run({step(StepKind::openURL, [](Step& s) {
        s.url = QStringLiteral("example.org/lecture");
        s.browserBundleID = QStringLiteral("com.apple.Safari");
    })});
    EXPECT_EQ(launcher.opened().back(), (FakeAppLauncher::Opened{QString(), page}));
    // One second in each browser is two poll cycles each, so 2.0 seconds in total prove that both
    // were counted.
    for (const QString& browser : {QStringLiteral("chromium"), QStringLiteral("org.example.Browser")}) {
        foreground.bringToFront(browser);
        wait(1s);
    }
    EXPECT_EQ(outside->elapsed(), 2.0);
}

TEST_F(OutsideStepsTest, AWebStepWithoutABrowserSaysSoAndKeepsTheLockUp)
{
    // No default browser and none of the known ones: the desktop cannot open a page.
    FakeAppLauncher bare;
    bare.install(kEditorApp);
    // The new object is built before the old one is destroyed. From then on the runner and the
    // controller would point at the destroyed one, so both are set again before run.
    outside =
        std::make_unique<OutsideSteps>(*controller, fake->clock(), foreground, bare, shortcuts, host, &panel);
    runner.outside = outside.get();
    outside->setStepRunner(&runner);
    controller->setHooks({&runner, outside.get(), nullptr, nullptr, nullptr, nullptr, nullptr});

    run({step(StepKind::openURL, [](Step& s) { s.url = QStringLiteral("example.org/lecture"); })});
    // The address itself is valid, so this is not the message for a bad address. The failure is
    // known before the bar is shown, and nothing is counted as done.
    EXPECT_EQ(model().message(), QStringLiteral("Aucun navigateur n’a pu ouvrir la page « example.org »."));
    EXPECT_FALSE(outside->running());
    EXPECT_TRUE(host.isShown());
    EXPECT_EQ(panel.shows, 0);
    EXPECT_TRUE(runner.advances.empty());
    EXPECT_TRUE(bare.opened().empty());
}

TEST_F(OutsideStepsTest, ASignalStepWaitsForTheSignalOfItsOwnStep)
{
    // Two steps are needed here: with a single one the first signal would finish the session, and
    // it could not be seen that the second step is left alone.
    run({step(StepKind::signal, [](Step& s) { s.url = QStringLiteral("example.org"); }),
         step(StepKind::signal, [](Step& s) { s.bundleID = kEditorApp; })});
    EXPECT_EQ(outside->panelModel()->label(), QStringLiteral("la page"));
    EXPECT_EQ(barTime(), QStringLiteral("en attente du signal"));
    EXPECT_FALSE(outside->panelModel()->progress());
    // A web page allows any known browser, so the wait below is not cut short by a foreign
    // application.
    foreground.bringToFront(QStringLiteral("firefox"));

    // Too early: ignored. Then the signal ends the step it waited for, and only that one.
    wait(4500ms);
    // Only 4.5 seconds have passed. The same call is accepted at 5 seconds, after one more poll.
    controller->handleSignal(std::nullopt);
    EXPECT_TRUE(outside->running());
    wait(500ms);
    controller->handleSignal(std::nullopt);
    EXPECT_EQ(runner.advances, std::vector<bool>{true});
    ASSERT_EQ(controller->entries().size(), 1U);
    EXPECT_EQ(controller->entries()[0].kind, StepKind::signal);
    // The session has moved to the second step, which has not been started and was not completed
    // by the same signal.
    EXPECT_EQ(model().index(), 1);
    EXPECT_FALSE(outside->running());
}

TEST_F(OutsideStepsTest, ASignalWithTheWrongKeyChangesNothing)
{
    Config config = store->config();
    config.apiKey = QStringLiteral("cle-secrete");
    ASSERT_TRUE(store->update(config));
    run({step(StepKind::signal, [](Step& s) { s.bundleID = kEditorApp; })});
    // `run` turned the key check off; a key is required from here on.
    config = store->config();
    config.requireKeyForSignal = true;
    ASSERT_TRUE(store->update(config));
    foreground.bringToFront(kEditorApp);
    // Past the five seconds in which a signal is ignored, so the two refusals below are due to the
    // key alone.
    wait(6s);
    controller->handleSignal(QStringLiteral("autre"));
    // A missing key is refused like a wrong one.
    controller->handleSignal(std::nullopt);
    EXPECT_TRUE(outside->running());
    // Sent at the same moment as the refused ones, which shows that they neither ended the step
    // nor delayed it.
    controller->handleSignal(QStringLiteral("cle-secrete"));
    EXPECT_EQ(runner.advances, std::vector<bool>{true});
}

TEST_F(OutsideStepsTest, ASignalStepWithNothingToOpenAllowsNoOtherApp)
{
    run({step(StepKind::signal)});
    EXPECT_EQ(launcher.opened().size(), 0U);
    // With no page and no application to open, nothing is on the allowed list, and the message
    // falls back to the words for a page.
    foreground.bringToFront(kEditorApp);
    wait(1s);
    EXPECT_FALSE(outside->running());
    EXPECT_EQ(model().message(),
              QStringLiteral("Retour au zelmar : pendant cette étape, seul la page est autorisé."));
}

TEST_F(OutsideStepsTest, AShortcutEndsItsStepByItsStatus)
{
    const QString name = QStringLiteral("Mon « journal » du matin");
    run({step(StepKind::shortcut, [&](Step& s) { s.shortcutName = name; })});
    // The name reaches the runner unchanged, with its spaces and quotation marks.
    EXPECT_EQ(shortcuts.started(), std::vector<QString>{name});
    EXPECT_TRUE(model().shortcutRunning());
    EXPECT_EQ(barTime(), QStringLiteral("en attente du signal"));
    EXPECT_EQ(outside->panelModel()->label(), QStringLiteral("Raccourcis"));

    // A status other than zero brings the lock back with the code in the message and leaves the
    // step open for another try.
    shortcuts.finishLatest(1);
    EXPECT_FALSE(model().shortcutRunning());
    EXPECT_EQ(model().message(), QStringLiteral("Le raccourci « %1 » a échoué (code 1).").arg(name));
    EXPECT_TRUE(host.isShown());
    EXPECT_TRUE(runner.advances.empty());

    runner.startCurrent();
    shortcuts.finishLatest(0);
    EXPECT_EQ(runner.advances, std::vector<bool>{true});
    // Only the successful run leaves an entry; the failed one before it left none.
    ASSERT_EQ(controller->entries().size(), 1U);
    EXPECT_EQ(controller->entries()[0].kind, StepKind::shortcut);
}

TEST_F(OutsideStepsTest, AShortcutNeverCompletesAStepTheUserMovedOnTo)
{
    run({step(StepKind::shortcut, [](Step& s) { s.shortcutName = QStringLiteral("Long"); }),
         step(StepKind::write)});
    // Returning to the lock leaves the shortcut running, unlike the end of the session, which
    // terminates it.
    panel.onReturn();
    // Started again while it still runs: the same run is awaited, no second one starts.
    runner.startCurrent();
    EXPECT_EQ(shortcuts.started().size(), 1U);
    EXPECT_TRUE(outside->running());
    panel.onReturn();

    // Still on its step after "Retour": its end completes it.
    shortcuts.finishLatest(0);
    // No step is being shown at this point. The index still matches the step that started the
    // shortcut, and that is enough for its end to count.
    EXPECT_EQ(runner.advances, std::vector<bool>{true});

    // Now one that ends after the user moved on to the next step.
    controller->unlock(LockController::Outcome::none);
    run({step(StepKind::shortcut, [](Step& s) { s.shortcutName = QStringLiteral("Long"); }),
         step(StepKind::write),
         step(StepKind::write)},
        1);
    // The first half left one advance behind, which would hide the result looked for here.
    runner.advances.clear();
    panel.onReturn();
    model().setIndex(1);  // skipped
    // The shortcut belongs to step 0 and the index is now 1. Its success may clear the running
    // flag, but must not complete the step the user is on.
    shortcuts.finishLatest(0);
    EXPECT_TRUE(runner.advances.empty());
    EXPECT_TRUE(controller->entries().empty());
    EXPECT_FALSE(model().shortcutRunning());
    EXPECT_EQ(model().index(), 1);
}

TEST_F(OutsideStepsTest, ShortcutNamesAreCheckedBeforeAnyProgramRuns)
{
    // A path separator, double dots alone or inside a name, a leading dash that a command line
    // would read as an option, a line break and a control character: each one is refused by
    // itself.
    const QString refused[] = {QStringLiteral("a/b"),
                               QStringLiteral(".."),
                               QStringLiteral("x..y"),
                               QStringLiteral("-run"),
                               QStringLiteral("nom\nsecond"),
                               QStringLiteral("bip\x07")};
    for (const QString& name : refused) {
        SCOPED_TRACE(name.toStdString());
        runner.broken.clear();
        run({step(StepKind::shortcut, [&](Step& s) { s.shortcutName = name; })});
        EXPECT_EQ(runner.broken,
                  QStringList{QStringLiteral(
                      "Impossible de lancer Raccourcis (nom de raccourci refusé) : étape passée.")});
        EXPECT_FALSE(outside->running());
        EXPECT_FALSE(model().shortcutRunning());
        controller->unlock(LockController::Outcome::none);
    }
    // Checked after the loop, so it covers every refused name at once.
    EXPECT_TRUE(shortcuts.started().empty());
}

TEST_F(OutsideStepsTest, TheEndOfTheSessionStopsTheStepAndItsShortcut)
{
    run({step(StepKind::shortcut, [](Step& s) { s.shortcutName = QStringLiteral("Long"); })});
    controller->unlock(LockController::Outcome::none);
    // The fake still had this run open, so a count of zero together with one termination shows
    // that it was stopped and did not end by itself.
    EXPECT_EQ(shortcuts.runningCount(), 0U);
    EXPECT_EQ(shortcuts.terminated().size(), 1U);
    EXPECT_FALSE(outside->running());
    EXPECT_EQ(panel.closes, 1);
    // Here the step must not bring the lock back as it does after an interruption, because the
    // session is over.
    EXPECT_FALSE(host.isShown());
}

TEST(OutsidePanelModelTest, ShowsTheTimeLeftAndTheShareDone)
{
    struct Case
    {
        std::optional<double> remaining;
        std::optional<double> total;
        QString text;
        std::optional<double> progress;
    };

    // With 360 of 600 seconds left the share is 240/600 = 0.4. Part of a second rounds up, so 59.2
    // shows as 1:00. Minutes are not split into hours: 7265 = 121 * 60 + 5. A total of zero gives
    // no share, which avoids a division by zero.
    const Case cases[] = {
        {std::nullopt, std::nullopt, QStringLiteral("en attente du signal"), std::nullopt},
        {360, 600, QStringLiteral("6:00 restantes"), 0.4},
        {59.2, 600, QStringLiteral("1:00 restantes"), 1 - 59.2 / 600},
        {0, 60, QStringLiteral("0:00 restantes"), 1.0},
        {7265, 0, QStringLiteral("121:05 restantes"), std::nullopt},
    };
    for (const Case& c : cases) {
        OutsidePanelModel model;
        model.update(QStringLiteral("Texte"), c.remaining, c.total);
        EXPECT_EQ(model.timeText(), c.text);
        // Compared exactly, so the expected share for 59.2 is written as the calculation and not
        // as a rounded number.
        EXPECT_EQ(model.progress(), c.progress);
    }
    // An update without a total keeps the one known.
    OutsidePanelModel model;
    model.update(QStringLiteral("Texte"), 30, 60);
    model.update(QStringLiteral("Texte"), 15, std::nullopt);
    EXPECT_EQ(model.total(), 60.0);
    // 15 seconds are left of the 60 kept from the first update: 1 - 15/60.
    EXPECT_EQ(model.progress(), 0.75);
}

}  // namespace
