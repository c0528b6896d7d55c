#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QObject>
#include <QStringList>

#include "app/shell/Launch.h"

class AddressHandler;
class ForegroundApps;
class HomeZoneKeeper;
struct StoreFolderProblem;
class IdleWatch;
class LockControl;
class MainModel;
class Reminders;
class Store;
class TamperWatch;
struct Platform;
struct Step;

/// The running application's owner of everything that is not a window: it starts up in its fixed order,
/// connects system events, timers, outside requests and the settings watches to the lock session and the
/// store, and guards quitting. Windows, menus and the tray are reached through the hooks.
class Shell : public QObject
{
    Q_OBJECT

public:
    /// What the windows and the rest of the application do for the shell; any hook may be empty.
    struct Hooks
    {
        std::function<void()> showMainWindow;
        /// Shows the main window when the lock that is up comes down (a start by hand during a due ritual).
        std::function<void()> showMainWindowAfterLock;
        /// Hides the main window for a lock about to come up; it comes back when that lock comes down.
        std::function<void()> hideMainWindow;
        /// A start by hand: the application takes its place among the user's windows and comes forward.
        std::function<void()> startedByHand;
        std::function<void()> buildMainMenu;
        /// Sends the pending LifeOS requests without being waited for.
        std::function<void()> flushLifeOS;
        /// Applies the light or dark look, the accent, the task-bar presence and the tray icon.
        std::function<void()> applyAppearance;
        /// Starts the location watch; its fixes are the lock controller's business.
        std::function<void()> startLocation;
        /// Pauses a running focus timebox.
        std::function<void()> pauseFocus;
        /// Ends the event loop.
        std::function<void()> quitApplication;
        /// The one-line summary of a ritual's steps in its announcements.
        std::function<QString(const std::vector<Step>&)> summary;
        /// The system's time-zone identifier, read afresh.
        std::function<QByteArray()> systemZone;
        /// Shows the next-action window.
        std::function<void()> showNextAction;
        /// Shows a warning in a window of its own, without waiting for it.
        std::function<void(const QString& title, const QString& message)> showWarning;
    };

    Shell(Store& store,
          LockControl& lock,
          MainModel& mainModel,
          Platform& platform,
          ForegroundApps& foreground,
          Hooks hooks,
          QObject* parent = nullptr);
    ~Shell() override;

    /// The start-up sequence, once, after `Launch::claim` decided to run.
    void start(const LaunchOptions& options);

    /// The quit guard: false while a lock is up or a commitment runs.
    bool mayQuit() const;

    /// A quit asked by the user, the tray or another start: refused by the guard, or the last saves and
    /// the end of the event loop.
    void requestQuit();

    /// SIGTERM, SIGINT or SIGHUP: the last saves and the end, which cannot be refused.
    void terminate();

    /// Shows the main window unless a lock is up (a second start, a click on the application's icon).
    void reopen();

    /// Shows the next-action window, unless a lock is up: nothing stands beside the lock.
    void openNextAction();

    /// Whether a message nobody asked for (news of an update) may show now: not over a lock, and not during
    /// a commitment.
    bool mayInterrupt() const;

    /// Tells the user that the store folder cannot hold their data: a notification while a lock is up and
    /// the desktop shows them, since a window would stand beside the lock; a warning window otherwise.
    void tellStoreFolderProblem(const StoreFolderProblem& problem);

    void openAddresses(const QStringList& addresses);

    HomeZoneKeeper& homeZone() { return *m_homeZone; }

    IdleWatch& idleWatch() { return *m_idleWatch; }

    TamperWatch& tamper() { return *m_tamper; }

    Reminders& reminders() { return *m_reminders; }

private:
    void lastWork();
    void watchAppearance();

    Store& m_store;
    LockControl& m_lock;
    MainModel& m_mainModel;
    Platform& m_platform;
    Hooks m_hooks;
    std::unique_ptr<HomeZoneKeeper> m_homeZone;
    std::unique_ptr<TamperWatch> m_tamper;
    std::unique_ptr<Reminders> m_reminders;
    std::unique_ptr<IdleWatch> m_idleWatch;
    std::unique_ptr<AddressHandler> m_addresses;
    std::optional<QStringList> m_appearance;
};
