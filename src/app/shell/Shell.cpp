/*
 * Wires the application's long-lived helpers together and runs them in a fixed start-up order. The
 * constructor only builds them; start() connects the instance channel, fills in missing stored
 * values, starts the watches, decides the lock and then opens addresses. Later requests to quit,
 * show a window or warn the user first consult the lock, and in some cases the commitment, before
 * reaching a hook. The store, lock, main model and platform are held by reference and must outlive
 * this object.
 */
#include "app/shell/Shell.h"

#include <QCoreApplication>

#include "app/shell/AddressHandler.h"
#include "app/shell/HomeZoneKeeper.h"
#include "app/shell/IdleWatch.h"
#include "app/shell/Reminders.h"
#include "app/shell/ShellExit.h"
#include "app/shell/ShellLog.h"
#include "app/shell/StoreFolderCheck.h"
#include "app/shell/TamperWatch.h"
#include "app/viewmodels/lock/LockControl.h"
#include "app/viewmodels/window/MainModel.h"
#include "core/connections/APIKey.h"
#include "core/store/Store.h"
#include "platform/Platform.h"

namespace {

// Lets a hook without arguments be left empty. Hooks that take arguments or return a value don't
// fit this signature and need their own test.
void call(const std::function<void()>& hook)
{
    if (hook) {
        hook();
    }
}

// Flattens the settings that affect the look into one comparable list. A new setting that
// applyAppearance depends on must be added here too, or changing it has no effect until the next
// start.
QStringList appearanceOf(const Config& config)
{
    return {config.showInDock ? QStringLiteral("1") : QStringLiteral("0"),
            config.showMenuBarIcon ? QStringLiteral("1") : QStringLiteral("0"),
            config.appearance,
            config.accent};
}

}  // namespace

Shell::Shell(Store& store,
             LockControl& lock,
             MainModel& mainModel,
             Platform& platform,
             ForegroundApps& foreground,
             Hooks hooks,
             QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_lock(lock)
    , m_mainModel(mainModel)
    , m_platform(platform)
    , m_hooks(std::move(hooks))
{
    // The home zone keeper comes first because the tamper and idle watches take references to it,
    // and the idle watch also needs the tamper watch. Members are destroyed in reverse order of
    // declaration, so the header must keep these dependencies in the same order. From here on the
    // hooks are read from m_hooks, since the parameter has been moved from.
    m_homeZone = std::make_unique<HomeZoneKeeper>(
        HomeZoneKeeper::Services{store, *platform.clock, m_hooks.systemZone, *platform.notifications});
    m_tamper = std::make_unique<TamperWatch>(
        TamperWatch::Services{store, *platform.clock, *platform.sessionClock, *m_homeZone});
    m_reminders =
        std::make_unique<Reminders>(Reminders::Services{store, *platform.notifications, m_hooks.summary});
    m_idleWatch = std::make_unique<IdleWatch>(IdleWatch::Services{store,
                                                                  *platform.clock,
                                                                  lock,
                                                                  *platform.idle,
                                                                  *platform.events,
                                                                  *platform.notifications,
                                                                  *m_homeZone,
                                                                  *m_tamper,
                                                                  foreground,
                                                                  m_hooks.pauseFocus,
                                                                  m_hooks.hideMainWindow});
    m_addresses = std::make_unique<AddressHandler>(AddressHandler::Services{
        lock, mainModel, [this]() -> const Config& { return m_store.config(); }, m_hooks.showMainWindow});
}

// Defined here rather than in the header because unique_ptr needs the complete helper types to
// delete them, and the header only declares them.
Shell::~Shell() = default;

void Shell::start(const LaunchOptions& options)
{
    InstanceChannel& instance = *m_platform.instance;
    connect(&instance, &InstanceChannel::showRequested, this, &Shell::reopen);
    connect(&instance, &InstanceChannel::quitRequested, this, &Shell::requestQuit);
    connect(&instance, &InstanceChannel::addressReceived, this, [this](const QString& address) {
        openAddresses({address});
    });
    // A second start is told "taken" only for an address acted on here; for any other it says so itself.
    instance.setAddressCheck([](const QString& address) { return Address::parse(address).has_value(); });

    if (!options.background) {
        call(m_hooks.startedByHand);
    }
    call(m_hooks.buildMainMenu);
    m_mainModel.setRelock([this] { m_idleWatch->relockNow(); });

    const QDateTime now = m_platform.clock->now();
    // Written only when no first launch is stored, so later starts keep the original date. The
    // state is copied, changed and handed back whole; start-up goes on even if that write fails.
    if (!m_store.state().firstLaunch) {
        AppState state = m_store.state();
        state.firstLaunch = now;
        static_cast<void>(m_store.update(state));
    }
    if (m_store.config().lifeOSEnabled && !m_store.state().lifeOSPending.empty()) {
        call(m_hooks.flushLifeOS);
    }

    m_homeZone->apply();

    // A key is generated only when none is stored, so an existing one survives restarts.
    if (m_store.config().apiKey.isEmpty()) {
        Config config = m_store.config();
        config.apiKey = APIKey::generate();
        if (m_store.fillIn(config)) {
            // The main model copied the settings before the key existed; its first save would put the empty
            // key back, and every signal would then be refused.
            m_mainModel.settingsDraft().setDraft(m_store.config());
        }
    }

    // Applied directly once, because watchAppearance() takes the current look as its baseline and
    // reacts only to later differences.
    call(m_hooks.applyAppearance);
    watchAppearance();
    m_reminders->watch();

    // The idle and usage timers, wake, sleep, screen and time-zone events.
    m_idleWatch->start();

    if (m_store.config().vacationZone.enabled) {
        call(m_hooks.startLocation);
    }

    m_tamper->openingChecks();
    if (!options.essai) {
        m_tamper->launchChecks();
    }

    // A trial locks at once and skips both the launch checks and the decision about a due ritual.
    if (options.essai) {
        m_lock.lock(true);
    } else {
        // The lock is decided before any window shows: a restart during a due ritual must not open the main
        // window first and leave the ritual to the next idle tick.
        m_lock.checkAndLock();
        // A start by hand shows the window, or leaves it for after the lock when one came up. A
        // background start stays hidden, except when no emergency code exists: then the window
        // opens as well.
        if (!options.background || !m_store.config().hasEmergencyCode()) {
            call(m_lock.isLocked() ? m_hooks.showMainWindowAfterLock : m_hooks.showMainWindow);
        }
    }

    // Comes last, so that addresses from the command line are handled once the lock has been
    // decided.
    openAddresses(options.addresses);
}

void Shell::watchAppearance()
{
    m_appearance = appearanceOf(m_store.config());
    // Config changes that leave the four values alone, such as a new reminder hour, do not reapply
    // the look. Being queued, the handler compares the settings as they stand when the event loop
    // runs it.
    connect(
        &m_store,
        &Store::configChanged,
        this,
        [this] {
            const QStringList now = appearanceOf(m_store.config());
            if (now != m_appearance) {
                m_appearance = now;
                call(m_hooks.applyAppearance);
            }
        },
        Qt::QueuedConnection);
}

// The commitment is judged against the platform clock, so one that is no longer active at this
// moment does not hold up a quit.
bool Shell::mayQuit() const
{
    return ShellExit::mayQuit(m_lock.isLocked(), m_store.activeCommitment(), m_platform.clock->now());
}

void Shell::requestQuit()
{
    if (!mayQuit()) {
        qCInfo(shellLog) << "Quit refused: a lock is up or a commitment runs";
        return;
    }
    lastWork();
    call(m_hooks.quitApplication);
}

// Skips mayQuit(), so this can run with a lock up; lastWork() then persists the ritual's progress
// before the loop ends.
void Shell::terminate()
{
    lastWork();
    call(m_hooks.quitApplication);
}

// The hook is passed on untested because ShellExit::lastWork() accepts an empty one.
void Shell::lastWork()
{
    ShellExit::lastWork(m_lock, m_store, m_hooks.pauseFocus);
}

// A request made during a lock is dropped, not remembered for when the lock comes down.
void Shell::reopen()
{
    if (!m_lock.isLocked()) {
        call(m_hooks.showMainWindow);
    }
}

void Shell::openNextAction()
{
    if (!m_lock.isLocked()) {
        call(m_hooks.showNextAction);
    }
}

// Stricter than mayQuit(): whatever commitment the store returns is enough to say no, without
// asking whether it is active now.
bool Shell::mayInterrupt() const
{
    return !m_lock.isLocked() && !m_store.activeCommitment();
}

void Shell::tellStoreFolderProblem(const StoreFolderProblem& problem)
{
    const QString title = QCoreApplication::translate("StoreFolder", "Tes données ne sont pas enregistrées");
    NotificationScheduler& notifications = *m_platform.notifications;
    // With a lock up but no notifications available, this falls through to the warning window, so
    // the problem is still told.
    if (m_lock.isLocked() && notifications.isAvailable()) {
        notifications.schedule(NotificationRequest{
            QStringLiteral("zelmar.store-folder"),
            title,
            problem.message(),
            false,
            NotificationTrigger::at(m_platform.clock->now()),
        });
        return;
    }
    if (m_hooks.showWarning) {
        m_hooks.showWarning(title, problem.message());
    }
}

// Shared by the command line and by addresses that other starts send through the instance channel.
void Shell::openAddresses(const QStringList& addresses)
{
    m_addresses->open(addresses);
}
