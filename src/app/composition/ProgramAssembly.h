#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QString>
#include <QTimeZone>
#include <QUrl>

#include "core/Paths.h"
#include "core/connections/LocalCredentials.h"

class AccessibilityPrefs;
class Clock;
class CredentialVault;
class Dialogs;
class Geocoder;
class HttpClient;
class Keychain;
class LifeOSFlush;
class LocationWatcher;
class NotificationScheduler;
class MainModel;
class NextActionModel;
class Preferences;
class PublishingOutlets;
class RemindersStore;
class SchemeHandlers;
class Store;
class TaskConnections;
class WeeklyReview;
class WindowModel;
struct PageContext;

/// What a world of the program stands on: where its files lie and the backends it reaches the system
/// through. The running program passes the desktop's; the developer modes, the tests and the benchmarks pass
/// a throw-away folder and stand-ins.
struct AssemblyBackends
{
    /// Every file of the world: the user's own, or those under a throw-away folder.
    Paths paths;
    Clock& clock;
    Preferences& preferences;
    Keychain& keychain;
    /// The home time zone, kept current by its owner: every owner below reads it through this reference.
    const QTimeZone& homeZone;
    /// What asks the pages' questions.
    Dialogs& dialogs;
    /// The user's accessibility settings, for the widgets; null: every setting off.
    const AccessibilityPrefs* accessibility = nullptr;
    /// The process's one HTTP client; null: nothing of this world reaches the network.
    HttpClient* http = nullptr;
    /// The logged-in user's full name, for the lock-screen previews.
    QString fullName = {};
    /// The one source of location fixes and the place search; null: no position and no place is ever found.
    LocationWatcher* location = nullptr;
    Geocoder* geocoder = nullptr;
    /// The applications that open the task tools' addresses; null: the desktop's.
    SchemeHandlers* schemes = nullptr;
    /// Where the local deliveries tell what they did; null: they tell nothing.
    NotificationScheduler* notifications = nullptr;
    /// Where the task services reach Todoist; empty: Todoist's own address.
    QUrl todoistOrigin = {};
};

/// How the world's store is kept and what the window shows of it.
struct AssemblyOptions
{
    /// The store folder; empty: the one `paths` name.
    QString storeDirectory = {};
    /// True seals, false never seals; nothing: the store's own rule.
    std::optional<bool> sealed = {};
    /// Where the service keys live; nothing: the store's own rule.
    std::shared_ptr<CredentialVault> vault = {};
    /// The process's one-time move of keys out of the keychain; nothing: the store keeps its own.
    LocalCredentials::KeychainMove* keychainMove = nullptr;
    /// A throw-away world, which a real commitment never hardens.
    bool throwAway = false;
    /// The world holds fictional data: the window shows the pages that reach the system or the outside
    /// without letting them be edited.
    bool fictional = false;
    /// Makes the one next action of the world.
    bool nextAction = false;
};

/// One world of the program: its store, the outbound services, the window's model, the next action and the
/// page context, built the same way for the running program, its developer modes, the tests and the
/// benchmarks. The store and the services come first, so that the owner can fill or check the store before
/// `assemble` makes what reads it; the page context then reaches the services (the connection tests, the
/// webhook sample, the LifeOS day and resend, the network's date).
class ProgramAssembly
{
public:
    ProgramAssembly(AssemblyBackends backends, AssemblyOptions options);
    ~ProgramAssembly();
    ProgramAssembly(const ProgramAssembly&) = delete;
    ProgramAssembly& operator=(const ProgramAssembly&) = delete;

    /// Makes the window's model, the next action and the page context over the store as it now stands. The
    /// next action's timebox runs while `nextActionRuns` answers true (nothing: always).
    void assemble(std::function<bool()> nextActionRuns = {});

    const AssemblyBackends& backends() const { return m_backends; }

    Store& store() { return *m_store; }

    SchemeHandlers& schemes() { return *m_schemes; }

    /// The one owner of each outbound service, whose busy flag holds for every caller; null without an HTTP
    /// client.
    TaskConnections* tasks() { return m_tasks.get(); }

    LifeOSFlush* lifeOS();
    /// Where a finished ritual goes besides the store.
    PublishingOutlets* outlets();
    /// The language-model service that writes the weekly review; null without an HTTP client.
    WeeklyReview* weeklyReview();

    /// Valid once assembled.
    MainModel& model();

    /// Valid once assembled: the window's model, which owns `model` and its areas; the main window attaches
    /// to it while it exists.
    WindowModel& window() { return *m_window; }

    /// Valid once assembled with `AssemblyOptions::nextAction`.
    NextActionModel* nextAction() { return m_nextAction.get(); }

    /// Valid once assembled; its owner adds what only it has (the lock, the installation checks, …).
    PageContext& pages() { return *m_pages; }

    /// What a test run of the lock does; nothing until set.
    void setTrial(std::function<void()> trial) { m_trial = std::move(trial); }

private:
    void connectPagesToServices();

    AssemblyBackends m_backends;
    AssemblyOptions m_options;
    std::unique_ptr<Store> m_store;
    std::unique_ptr<SchemeHandlers> m_desktopSchemes;
    SchemeHandlers* m_schemes = nullptr;
    std::unique_ptr<RemindersStore> m_reminders;
    std::unique_ptr<TaskConnections> m_tasks;
    struct Outbound;
    std::unique_ptr<Outbound> m_outbound;
    std::unique_ptr<WindowModel> m_window;
    std::unique_ptr<NextActionModel> m_nextAction;
    std::unique_ptr<PageContext> m_pages;
    std::function<void()> m_trial;
};
