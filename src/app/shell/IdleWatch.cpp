#include "app/shell/IdleWatch.h"

#include <algorithm>
#include <array>

#include <QCoreApplication>
#include <QLocale>

#include "app/shell/ForegroundApps.h"
#include "app/shell/HomeZoneKeeper.h"
#include "app/shell/TamperWatch.h"
#include "app/viewmodels/lock/LockControl.h"
#include "core/StoredInt.h"
#include "core/policy/Blocks.h"
#include "core/policy/DayClock.h"
#include "core/policy/MorningSchedule.h"
#include "core/policy/Policy.h"
#include "core/store/Store.h"
#include "platform/Clock.h"
#include "platform/IdleTime.h"
#include "platform/NotificationPoster.h"
#include "platform/NotificationScheduler.h"
#include "platform/SystemEvents.h"

namespace {

// The login window and screen savers are in front while nobody works; their time is not use.
constexpr std::array<const char*, 5> notUse = {
    "com.apple.loginwindow",
    "com.apple.ScreenSaver.Engine",
    "xscreensaver",
    "gnome-screensaver",
    "light-locker",
};

bool isUse(const QString& id)
{
    return std::none_of(
        notUse.begin(), notUse.end(), [&](const char* other) { return id == QLatin1String(other); });
}

}  // namespace

IdleWatch::IdleWatch(Services services, QObject* parent)
    : QObject(parent)
    , m_services(std::move(services))
{}

IdleWatch::~IdleWatch() = default;

void IdleWatch::start()
{
    m_idleTimer = m_services.clock.makeTimer(this);
    connect(m_idleTimer.get(), &Timer::fired, this, &IdleWatch::idleCheck);
    m_idleTimer->start(idleInterval, Timer::Mode::repeating);
    m_usageTimer = m_services.clock.makeTimer(this);
    connect(m_usageTimer.get(), &Timer::fired, this, &IdleWatch::sampleUsage);
    m_usageTimer->start(usageInterval, Timer::Mode::repeating);
    m_exactTimer = m_services.clock.makeTimer(this);
    connect(m_exactTimer.get(), &Timer::fired, this, &IdleWatch::idleCheck);
    // A new time, a morning done or a commitment moves the moment.
    connect(&m_services.store, &Store::configChanged, this, &IdleWatch::armExactTime);
    connect(&m_services.store, &Store::stateChanged, this, &IdleWatch::armExactTime);
    armExactTime();

    SystemEvents& events = m_services.events;
    LockControl& lock = m_services.lock;
    const auto check = [&lock] {
        lock.checkAndLock();
    };
    connect(&events, &SystemEvents::didWake, this, check);
    connect(&events, &SystemEvents::screenSaverStopped, this, check);
    connect(&events, &SystemEvents::sessionActivated, this, check);
    connect(&events, &SystemEvents::sessionUnlocked, this, check);
    connect(&events, &SystemEvents::willSleep, this, [this] {
        prepareForSleep();
        m_services.events.readyToSleep();
    });
    connect(&events, &SystemEvents::screenSaverStarted, this, &IdleWatch::prepareForSleep);
    connect(&events, &SystemEvents::sessionDeactivated, this, &IdleWatch::prepareForSleep);
    connect(&events, &SystemEvents::screensChanged, this, &IdleWatch::checkIfLocked);
    connect(&events, &SystemEvents::timeZoneChanged, &m_services.homeZone, &HomeZoneKeeper::apply);
}

void IdleWatch::checkIfLocked()
{
    // Only a lock that is up needs its windows on the new set of screens.
    if (m_services.lock.isLocked()) {
        m_services.lock.checkAndLock();
    }
}

void IdleWatch::armExactTime()
{
    if (!m_exactTimer) {
        return;
    }
    m_exactTimer->stop();
    const Config& config = m_services.store.config();
    if (!config.lockAtExactTime || m_services.lock.isLocked()) {
        return;
    }
    const QDateTime now = m_services.clock.now();
    const std::optional<QDateTime> next = MorningSchedule::next(now,
                                                                config,
                                                                m_services.store.state(),
                                                                m_services.store.activeCommitment(),
                                                                Calendar(m_services.homeZone.zone()));
    if (!next || *next <= now) {
        return;
    }
    // Each tick sets it again: a far moment waits at most an hour, and a timer's drift stays a fraction
    // of the last short wait.
    const qint64 wait = std::min<qint64>(now.msecsTo(*next), 3600 * 1000);
    m_exactTimer->start(std::chrono::milliseconds(wait), Timer::Mode::once);
}

void IdleWatch::idleCheck()
{
    refreshDoneToday();
    m_services.tamper.clockCheck();
    LockControl& lock = m_services.lock;
    armExactTime();
    if (lock.isLocked()) {
        return;
    }
    const QDateTime now = m_services.clock.now();
    const Config& config = m_services.store.config();
    const AppState& state = m_services.store.state();
    const Calendar calendar(m_services.homeZone.zone());
    if (Policy::relockDue(now, config, state) || Blocks::active(now, config, state, calendar)) {
        lock.checkAndLock();
        return;
    }
    warnOfNightBlock(now);
    if (Policy::dueProgram(now, config, state, calendar) || config.lockAtExactTime) {
        lock.checkAndLock();
        return;
    }
    // With no idle minutes every tick asks. Where no source of the session can tell the idle time, the
    // morning locks at its time as if the person were away: waiting for an idle time that never comes would
    // leave it to a wake or an unlock.
    const std::optional<int> idle = m_services.idle.idleSeconds();
    if (config.idleLockMinutes <= 0
        || (idle ? *idle >= config.idleLockMinutes * 60 : !m_services.idle.canTell())) {
        lock.checkAndLock();
    }
}

void IdleWatch::warnOfNightBlock(const QDateTime& now)
{
    const Config& config = m_services.store.config();
    const Calendar calendar(m_services.homeZone.zone());
    const std::optional<QDateTime> start =
        Blocks::nextStart(now, config.blockWarningMinutes, config, calendar);
    if (!start || start == m_lastBlockWarning) {
        return;
    }
    m_lastBlockWarning = start;
    // Through the poster, like the lock's own warnings: with the default sound, and nothing without a
    // notification service.
    NotificationPoster(m_services.notifications, m_services.clock)
        .post(blockWarningIdentifier,
              QCoreApplication::translate("IdleWatch", "Blocage de nuit à %1")
                  .arg(QLocale().toString(calendar.timeOf(*start), QLocale::ShortFormat)),
              QCoreApplication::translate("IdleWatch",
                                          "L'ordinateur se bloque bientôt : termine ce que tu fais."),
              now.addSecs(1));
}

void IdleWatch::sampleUsage()
{
    const Config& config = m_services.store.config();
    if (!config.trackScreenTime || m_services.lock.isLocked()) {
        return;
    }
    const std::optional<int> idle = m_services.idle.idleSeconds();
    if (idle && *idle >= usageIdleLimit) {
        return;
    }
    const std::optional<ForegroundApp> app = m_services.foreground.frontmost();
    if (!app || app->id.isEmpty() || !isUse(app->id)) {
        return;
    }
    const QDateTime now = m_services.clock.now();
    // Screen time counts calendar days, not ritual days.
    const QString day = DayClock::dayKey(now, 0, 0, Calendar(m_services.homeZone.zone()));
    m_services.store.record(
        usageInterval.count(), app->id, app->name.isEmpty() ? app->id : app->name, day, now);
    ++m_usageTicks;
    if (m_usageTicks % samplesPerSave == 0) {
        static_cast<void>(m_services.store.saveUsage());
    }
}

void IdleWatch::prepareForSleep()
{
    m_services.lock.persistProgress();
    static_cast<void>(m_services.store.saveUsage());
    if (m_services.pauseFocus) {
        m_services.pauseFocus();
    }
}

void IdleWatch::relockNow()
{
    Store& store = m_services.store;
    if (!store.config().hasEmergencyCode() || m_services.lock.isLocked()) {
        return;
    }
    AppState state = store.state();
    state.lastUnlockedDay.clear();
    state.unlockedAt.reset();
    // A failed write must not keep the lock from rising; the store's flag tells it.
    static_cast<void>(store.update(state));
    if (m_services.hideMainWindow) {
        m_services.hideMainWindow();
    }
    m_services.lock.lock(false);
}

void IdleWatch::refreshDoneToday()
{
    const Config& config = m_services.store.config();
    const bool done = Policy::dayUnlocked(DayClock::dayKey(m_services.clock.now(),
                                                           storedInt(config.resetHour),
                                                           storedInt(config.resetMinute),
                                                           Calendar(m_services.homeZone.zone())),
                                          m_services.store.state());
    if (m_doneToday != done) {
        m_doneToday = done;
        emit doneTodayChanged();
    }
}
