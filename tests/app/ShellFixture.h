#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QCoreApplication>

#include "app/composition/ProgramAssembly.h"
#include "app/shell/ForegroundApps.h"
#include "app/shell/Shell.h"
#include "app/viewmodels/lock/LockControl.h"
#include "app/viewmodels/window/MainModel.h"
#include "platform/fake/FakePlatform.h"
#include "support/FakeDialogs.h"
#include "support/StoreFixture.h"

/// A lock session that records what the shell asks of it.
class FakeLockControl final : public LockControl
{
public:
    bool locked = false;
    bool test = false;
    /// Whether a check finds something due and raises the lock.
    bool lockOnCheck = false;
    int checks = 0;
    int persisted = 0;
    int blockTrials = 0;
    int testsEnded = 0;
    std::vector<bool> locks;
    std::vector<std::optional<QString>> signalKeys;

    bool isLocked() const override { return locked; }

    bool isTest() const override { return test; }

    void checkAndLock() override
    {
        ++checks;
        locked = locked || lockOnCheck;
    }

    void lock(bool asTest) override { locks.push_back(asTest); }

    void lockBlockTrial() override { ++blockTrials; }

    void endTest() override { ++testsEnded; }

    void handleSignal(const std::optional<QString>& key) override { signalKeys.push_back(key); }

    void persistProgress() override { ++persisted; }
};

class FakeForegroundApps final : public ForegroundApps
{
public:
    std::optional<ForegroundApp> app =
        ForegroundApp{QStringLiteral("org.gnome.TextEditor"), QStringLiteral("Texte")};

    std::optional<ForegroundApp> frontmost() override { return app; }
};

/// The program's world as the composition root assembles it, over a store in a temporary folder and the fake
/// platform on its fake clock, and a shell whose hooks count their calls. The system zone is Paris.
class ShellFixture : public StoreFixture
{
protected:
    void SetUp() override { openAll(); }

    void TearDown() override { closeAll(); }

    /// Everything new: an empty store, fresh fakes and counters, no shell yet.
    void reopen()
    {
        closeAll();
        ASSERT_TRUE(QDir(defaultDirectory()).removeRecursively());
        fakes = makeFakePlatform();
        lock = FakeLockControl();
        shown = shownAfterLock = hidden = focusPaused = quits = appearanceApplied = nextActionShown = 0;
        warnings.clear();
        openAll();
    }

    /// Makes the world over the store as it stands, as a new start of the program does.
    void openAll()
    {
        clock = fakes->clock().now();
        AssemblyOptions options;
        options.keychainMove = &move;
        world = std::make_unique<ProgramAssembly>(AssemblyBackends{paths,
                                                                   fakes->clock(),
                                                                   fakes->preferences(),
                                                                   keychain,
                                                                   zone,
                                                                   dialogs,
                                                                   &fakes->accessibility(),
                                                                   nullptr,
                                                                   QStringLiteral("Camille")},
                                                  std::move(options));
        world->assemble();
        store = &world->store();
        mainModel = &world->model();
    }

    /// Ends the shell and the world, as the program's end does; the files stay.
    void closeAll()
    {
        m_shell.reset();
        mainModel = nullptr;
        store = nullptr;
        world.reset();
    }

    Shell& shell()
    {
        if (!m_shell) {
            Shell::Hooks hooks;
            hooks.showMainWindow = [this] {
                ++shown;
            };
            hooks.showMainWindowAfterLock = [this] {
                ++shownAfterLock;
            };
            hooks.hideMainWindow = [this] {
                ++hidden;
            };
            hooks.pauseFocus = [this] {
                ++focusPaused;
            };
            hooks.quitApplication = [this] {
                ++quits;
            };
            hooks.applyAppearance = [this] {
                ++appearanceApplied;
            };
            hooks.summary = [](const std::vector<Step>& steps) {
                return QStringLiteral("%1 étapes").arg(steps.size());
            };
            hooks.systemZone = [this] {
                return systemZone;
            };
            hooks.showNextAction = [this] {
                ++nextActionShown;
            };
            hooks.showWarning = [this](const QString& title, const QString& message) {
                warnings.push_back({title, message});
            };
            m_shell = std::make_unique<Shell>(
                *store, lock, *mainModel, fakes->platform(), foreground, std::move(hooks));
        }
        return *m_shell;
    }

    /// Settings with the morning ritual armed: on, an emergency code and two steps.
    void armRitual(const std::function<void(Config&)>& change = {})
    {
        Config config = store->config();
        config.enabled = true;
        config.emergencyCodeHash = QStringLiteral("pbkdf2-sha256$1$00");
        config.steps = {Step(), Step()};
        config.steps[0].title = QStringLiteral("Écrire");
        config.steps[1].title = QStringLiteral("Lire");
        if (change) {
            change(config);
        }
        ASSERT_TRUE(store->update(config));
    }

    void setState(const std::function<void(AppState&)>& change)
    {
        AppState state = store->state();
        change(state);
        ASSERT_TRUE(store->update(state));
    }

    static void flushEvents() { QCoreApplication::processEvents(); }

    std::unique_ptr<FakePlatform> fakes = makeFakePlatform();
    FakeDialogs dialogs;
    std::unique_ptr<ProgramAssembly> world;
    Store* store = nullptr;
    MainModel* mainModel = nullptr;
    FakeLockControl lock;
    FakeForegroundApps foreground;
    QByteArray systemZone = "Europe/Paris";
    int shown = 0;
    int shownAfterLock = 0;
    int hidden = 0;
    int focusPaused = 0;
    int quits = 0;
    int appearanceApplied = 0;
    int nextActionShown = 0;
    /// The title and the message of each warning window.
    std::vector<std::pair<QString, QString>> warnings;

private:
    std::unique_ptr<Shell> m_shell;
};
