#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QUuid>

#include "app/selfcheck/ReliabilityNetwork.h"
#include "app/services/publish/OutboundCall.h"
#include "core/connections/LifeOSItem.h"
#include "core/records/RitualResult.h"
#include "core/store/Store.h"

class Clock;
class HttpClient;
class Keychain;
class LifeOSFlush;
class LockSessionAssembly;
class ProgramAssembly;
struct TaskFixtures;

/// What the self-check's groups share: the throw-away store and how to open it again, the lock session over
/// it, the fake network and the HTTP client over it, the LifeOS fixtures, and the table of named results.
/// Every wait it offers is bounded: a wait that runs out reports false, and the check that needed it fails.
class CheckRun
{
public:
    /// The ritual day of every LifeOS fixture.
    static constexpr char fixtureDay[] = "2026-10-25";
    /// The key the checks send where no account is involved; no service knows it.
    static constexpr char fictionalKey[] = "fictivexy";
    /// Longer than any service's own time-out, so that a service that gives up is heard before this.
    static constexpr std::chrono::seconds waitLimit{20};

    /// `setup` names the throw-away store; `client` is the program's HTTP client over `network`. The store,
    /// its services and the lock session (over stand-in lock windows and system, with `clock`'s time) are the
    /// program's own, built as the program builds them.
    CheckRun(Store::Setup setup,
             Keychain& keychain,
             Clock& clock,
             ReliabilityNetwork& network,
             HttpClient& client);
    ~CheckRun();
    CheckRun(const CheckRun&) = delete;
    CheckRun& operator=(const CheckRun&) = delete;

    Store& store();

    /// The program's lock session over the check store, without the lock screens: nothing here draws.
    LockSessionAssembly& lock();

    ReliabilityNetwork& network() { return m_network; }

    Keychain& keychain() { return m_keychain; }

    Clock& clock() { return m_clock; }

    /// The throw-away folder of the check store.
    QString folder() const { return m_setup.directory; }

    /// A copy of what opened the store, for a check that opens it again.
    Store::Setup setup() const { return m_setup; }

    /// Another store on the same folder with the same arguments, as after a restart.
    std::unique_ptr<Store> reopen() const;

    void set(const QString& name, bool passed);
    /// Adds `results`; a name already present takes the merged value.
    void merge(const std::map<QString, bool>& results);

    const std::map<QString, bool>& results() const { return m_results; }

    /// Runs the event loop until `done` holds or `limit` passes; whether `done` held.
    [[nodiscard]] bool waitUntil(const std::function<bool()>& done,
                                 std::chrono::milliseconds limit = waitLimit);

    // LifeOS fixtures.

    /// Replaces the progress by a fresh one holding two queued tasks for the fixture day, "Priorité fictive"
    /// then "Deuxième priorité", bound to the current LifeOS destination.
    void reset();
    /// How a service on `origin` is reached: through the fake network.
    OutboundLink link(const char* origin) const;
    OutboundLink link(const QUrl& origin) const;
    /// How the LifeOS delivery reaches the service.
    OutboundLink lifeOSLink() const;
    /// Delivers the LifeOS outbox of `store` (the check store when none) through the fake network and waits
    /// for the delivery to end; false when it did not end in time.
    [[nodiscard]] bool flush(const std::optional<std::set<QUuid>>& selectedIDs = std::nullopt,
                             Store* store = nullptr);

    /// The check store's one delivery, for a check that starts a flush without waiting for it.
    LifeOSFlush& delivery();

    /// Saves `key` as the LifeOS key; the store gives the settings a new destination when it changes.
    bool saveLifeOSKey(const QString& key);

    std::vector<LifeOSItem> pending() const;

    std::vector<LifeOSItem> sent() const;

    /// The identifiers of the pending items, in stored order.
    std::vector<QUuid> pendingIDs() const;
    /// The ritual whose day plan the delivery groups queue: the intention "Intention fictive" and the one
    /// priority "Priorité fictive".
    static std::vector<RitualResult::Entry> twoEntryRitual();

    /// The newest attempt of `kind` in the check store's connection log, whatever its operation.
    std::optional<ConnectionRecord> latestRecord(ConnectionKind kind) const;
    /// The code of the latest LifeOS send in the connection log; nothing when none was logged.
    std::optional<QString> latestSendCode() const;
    /// The text of a 200 reply that confirms a replayed creation of the task "Priorité fictive" under
    /// `taskID`.
    static QByteArray replayReceipt(const QUuid& taskID);
    /// The replay receipt that the delivery groups share once the first of them has made it.
    QByteArray sharedReplayReceipt;

    // Task-connector fixtures.

    /// Makes the task fixtures afresh, a new task service included.
    TaskFixtures& prepareTasks();
    /// The task fixtures, made on first use.
    TaskFixtures& tasks();

private:
    Store::Setup m_setup;
    Keychain& m_keychain;
    Clock& m_clock;
    ReliabilityNetwork& m_network;
    HttpClient& m_client;
    struct World;
    // The check store and its one delivery, shared by every check as the application shares its own.
    std::unique_ptr<World> m_world;
    std::unique_ptr<TaskFixtures> m_tasks;
    std::map<QString, bool> m_results;
};
