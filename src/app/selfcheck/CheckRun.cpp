/*
 * Holds what the self-check's groups share: one assembled program with its lock session, links to
 * the client the run was given, and a map of named results. A group acts on the live store and its
 * delivery, waits in a nested event loop for the answer, then records a pass or a failure. The
 * store's state carries over from one group to the next until a group resets it. A second store
 * can be opened over the same setup to see what was really saved.
 */
#include "app/selfcheck/CheckRun.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimeZone>
#include <QTimer>

#include "app/composition/LockSessionAssembly.h"
#include "app/composition/ProgramAssembly.h"
#include "app/composition/ProgramBackends.h"
#include "app/selfcheck/TaskFixtures.h"
#include "app/services/lifeos/LifeOSFlush.h"
#include "app/viewmodels/window/Dialogs.h"
#include "core/connections/LifeOSOutbox.h"
#include "core/connections/LifeOSTasks.h"
#include "core/json/Json.h"
#include "platform/Clock.h"
#include "platform/fake/FakeLockWindowHost.h"
#include "platform/fake/FakePlatform.h"
#include "platform/fake/FakeSystemFacts.h"

using namespace Qt::Literals::StringLiterals;

namespace {

/// The check asks nobody anything: every question is declined, every file choice cancelled.
class DeclinedDialogs final : public Dialogs
{
public:
    void confirm(const Confirmation&, QObject*, std::function<void(bool)> answered) override
    {
        // Answered before the call returns, so the caller's callback runs inside its own call and
        // no flow waits for a person.
        answered(false);
    }

    void pick(const Pick&, QObject*, std::function<void(std::optional<int>)> answered) override
    {
        answered(std::nullopt);
    }

    void chooseFileToOpen(const FileChoice&,
                          QObject*,
                          std::function<void(std::optional<QString>)> answered) override
    {
        answered(std::nullopt);
    }

    void chooseFileToSave(const FileChoice&,
                          QObject*,
                          std::function<void(std::optional<QString>)> answered) override
    {
        answered(std::nullopt);
    }

    void
    chooseFolder(const FileChoice&, QObject*, std::function<void(std::optional<QString>)> answered) override
    {
        answered(std::nullopt);
    }
};

/// The check's one clock as the stand-in system's, so that the lock reads the time the world reads.
class SharedClock final : public Clock
{
public:
    explicit SharedClock(Clock& clock)
        : m_clock(clock)
    {}

    QDateTime now() const override { return m_clock.now(); }

    std::chrono::milliseconds sinceBoot() const override { return m_clock.sinceBoot(); }

    std::unique_ptr<Timer> makeTimer(QObject* parent) override { return m_clock.makeTimer(parent); }

private:
    // Borrowed, so the check's clock has to outlive the platform that owns this wrapper.
    Clock& m_clock;
};

// The program gets the same folder and seal setting that reopen() uses, so both stores meet the
// same data. throwAway simply follows the setup's ignoreEngagementFile.
AssemblyOptions throwAwayOptions(const Store::Setup& setup)
{
    AssemblyOptions options;
    options.storeDirectory = setup.directory;
    options.sealed = setup.sealed;
    options.throwAway = setup.ignoreEngagementFile;
    return options;
}

}  // namespace

/// The program's world and lock session over the check's throw-away folder, its fake network and stand-ins
/// for the rest of the system.
struct CheckRun::World
{
    // Members are built in the order they are declared below. The fakes must exist before their
    // clock is exchanged, the dialogs and the zone before the program, and the backends and the
    // program before the lock session that takes them. Moving a declaration would hand out a
    // member not yet built. Destruction runs backwards, so the lock session goes before the
    // program.
    World(const Store::Setup& setup, Keychain& keychain, Clock& clock, HttpClient& client)
        : standInClock(std::exchange(fakes->platform().clock, std::make_unique<SharedClock>(clock)))
        , program(AssemblyBackends{setup.paths,
                                   clock,
                                   *fakes->platform().preferences,
                                   keychain,
                                   zone,
                                   dialogs,
                                   nullptr,
                                   &client},
                  throwAwayOptions(setup))
        , backends{setup.paths, fakes->platform(), zone, lockWindows, facts, client}
        , lock(backends, program, zone, nullptr, nullptr)
    {}

    DeclinedDialogs dialogs;
    /// The system's zone, as a store without one of its own reads.
    QTimeZone zone = QTimeZone::systemTimeZone();
    std::unique_ptr<FakePlatform> fakes = makeFakePlatform();
    /// The stand-in clock the check's replaces, kept alive since other stand-ins may hold it.
    std::unique_ptr<Clock> standInClock;
    FakeLockWindowHost lockWindows;
    FakeSystemFacts facts;
    ProgramAssembly program;
    ProgramBackends backends;
    LockSessionAssembly lock;
};

// The world is given m_setup because the parameter has already been moved from; m_setup must
// therefore be declared before m_world.
CheckRun::CheckRun(
    Store::Setup setup, Keychain& keychain, Clock& clock, ReliabilityNetwork& network, HttpClient& client)
    : m_setup(std::move(setup))
    , m_keychain(keychain)
    , m_clock(clock)
    , m_network(network)
    , m_client(client)
    , m_world(std::make_unique<World>(m_setup, keychain, clock, client))
{}

// Defined here because destroying the world needs its complete type.
CheckRun::~CheckRun() = default;

Store& CheckRun::store()
{
    return m_world->program.store();
}

LockSessionAssembly& CheckRun::lock()
{
    return m_world->lock;
}

LifeOSFlush& CheckRun::delivery()
{
    return *m_world->program.lifeOS();
}

std::vector<LifeOSItem> CheckRun::pending() const
{
    return m_world->program.store().state().lifeOSPending;
}

std::vector<LifeOSItem> CheckRun::sent() const
{
    return m_world->program.store().state().lifeOSSent;
}

// The live store stays open beside this one, which starts from what was saved and so stands for
// the program after a restart.
std::unique_ptr<Store> CheckRun::reopen() const
{
    return std::make_unique<Store>(m_setup, m_keychain);
}

// A name recorded twice keeps the later outcome, here and in merge(), so a repeated name can hide
// an earlier failure.
void CheckRun::set(const QString& name, bool passed)
{
    m_results[name] = passed;
}

void CheckRun::merge(const std::map<QString, bool>& results)
{
    for (const auto& [name, passed] : results) {
        m_results[name] = passed;
    }
}

// Asks the condition about every 5 ms from a nested event loop, so replies and timers are still
// delivered meanwhile. A condition that already holds returns at once without running the loop.
// The limit is looked at only on a tick, and after it the condition is asked once more, so that
// last answer decides the result. The condition is called many times and should change nothing.
bool CheckRun::waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit)
{
    if (done()) {
        return true;
    }
    const QDeadlineTimer deadline(limit);
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || deadline.hasExpired()) {
            loop.quit();
        }
    });
    poll.start(5);
    loop.exec();
    return done();
}

OutboundLink CheckRun::link(const char* origin) const
{
    return link(QUrl(QString::fromLatin1(origin)));
}

OutboundLink CheckRun::link(const QUrl& origin) const
{
    // The link carries the addresses of the run's client and clock, so it must not be used after
    // they are gone.
    return OutboundLink{&m_client, origin, &m_clock};
}

OutboundLink CheckRun::lifeOSLink() const
{
    return link(LifeOSTasks::origin);
}

TaskFixtures& CheckRun::prepareTasks()
{
    // The new fixtures are complete before the assignment destroys the old ones; a reference kept
    // from an earlier call is invalid afterwards.
    m_tasks = std::make_unique<TaskFixtures>(*this);
    return *m_tasks;
}

TaskFixtures& CheckRun::tasks()
{
    return m_tasks ? *m_tasks : prepareTasks();
}

// Builds the new state from an empty AppState, so items sent or queued earlier are not carried
// into it. The destination is read from the current configuration, which ties the two fictional
// priorities to the account set at that moment.
void CheckRun::reset()
{
    const std::optional<QString> destination = store().config().lifeOSDestinationID;
    const AppState queued = LifeOSOutbox::enqueue({u"Priorité fictive"_s, u"Deuxième priorité"_s},
                                                  QString::fromLatin1(fixtureDay),
                                                  u"tache"_s,
                                                  destination,
                                                  AppState());
    static_cast<void>(store().update(queued));
}

// With no store, or the run's own, the live delivery is used. Another store gets a delivery of its
// own that lasts until this call returns. True means only that the delivery came to rest within
// the limit; whether items were sent has to be read from the store.
bool CheckRun::flush(const std::optional<std::set<QUuid>>& selectedIDs, Store* store)
{
    std::unique_ptr<LifeOSFlush> other;
    LifeOSFlush* delivery = &this->delivery();
    if (store && store != &this->store()) {
        other = std::make_unique<LifeOSFlush>(*store, lifeOSLink());
        delivery = other.get();
    }
    delivery->flush(selectedIDs);
    return waitUntil([delivery] { return !delivery->flushing(); });
}

bool CheckRun::saveLifeOSKey(const QString& key)
{
    // The configuration is copied and one field changed, so the other settings are written back as
    // they were.
    Config config = store().config();
    config.lifeOSKey = key;
    return store().update(config);
}

std::vector<QUuid> CheckRun::pendingIDs() const
{
    std::vector<QUuid> ids;
    for (const LifeOSItem& item : m_world->program.store().state().lifeOSPending) {
        ids.push_back(item.id);
    }
    return ids;
}

std::vector<RitualResult::Entry> CheckRun::twoEntryRitual()
{
    return {
        {u"Intention"_s, StepKind::write, u"Intention fictive"_s, std::nullopt},
        {u"Priorités"_s, StepKind::bullets, std::nullopt, QStringList{u"Priorité fictive"_s}},
    };
}

std::optional<ConnectionRecord> CheckRun::latestRecord(ConnectionKind kind) const
{
    const std::map<QString, ConnectionRecord>& records = m_world->program.store().connectionLog().records;
    const auto found = records.find(ConnectionKinds::id(kind));
    return found == records.end() ? std::nullopt : std::optional<ConnectionRecord>(found->second);
}

// Asks for the "send" operation alone, where latestRecord() takes the kind's entry whatever its
// operation. No value means no such record, not a failed send.
std::optional<QString> CheckRun::latestSendCode() const
{
    const std::optional<ConnectionRecord> record =
        m_world->program.store().connectionLog().latest(ConnectionKind::lifeos, {u"send"_s});
    if (!record) {
        return std::nullopt;
    }
    return record->code;
}

// Both places are filled by one arg() call, so the text put in for the first is not searched for
// the second.
QByteArray CheckRun::replayReceipt(const QUuid& taskID)
{
    // Written out by hand: the keys keep the service's order, which a JSON object would sort.
    return u"{\"tache\":{\"id\":\"%1\",\"title\":\"Priorité fictive\",\"due_date\":\"%2\"},\"rejouee\":true}"_s
        .arg(Json::uuidText(taskID), QString::fromLatin1(fixtureDay))
        .toUtf8();
}
