/*
 * Turns D-Bus signals, screen changes, file notices and clock jumps into the signals of
 * SystemEvents. The constructor subscribes to the sources, reads the session's starting state and
 * starts the clock watch; from then on the slots do the work. Session and screen saver slots
 * compare each report with the last known state, and time zone notices are compared by
 * fingerprint, so that overlapping sources do not repeat a state. Sleep is a handshake: a delay
 * inhibitor is held in advance, willSleep is emitted, readyToSleep lets the inhibitor go, and a
 * new one is taken on waking.
 */
#include "platform/linux/LogindSystemEvents.h"

#include <QCryptographicHash>
#include <QDBusMessage>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include "platform/linux/DBusCalls.h"
#include "platform/linux/Logind.h"

namespace {

const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString propertiesChanged = QStringLiteral("PropertiesChanged");
const QString timedateService = QStringLiteral("org.freedesktop.timedate1");
const QString timedatePath = QStringLiteral("/org/freedesktop/timedate1");
const QString timedateInterface = QStringLiteral("org.freedesktop.timedate1");

struct ScreenSaverName
{
    // Serves as the bus name and also as the interface name when ActiveChanged is subscribed to.
    QString service;
    QString path;
};

// Desktops differ in which one they run; some run both, which is why changes are only reported once.
const ScreenSaverName screenSavers[] = {
    {QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("/org/freedesktop/ScreenSaver")},
    {QStringLiteral("org.gnome.ScreenSaver"), QStringLiteral("/org/gnome/ScreenSaver")},
};

}  // namespace

// The starting lock and active states are written straight into the fields, without a signal: a
// listener cannot be connected yet while the object is being built.
LogindSystemEvents::LogindSystemEvents(
    QDBusConnection systemBus, QDBusConnection sessionBus, Clock& clock, Options options, QObject* parent)
    : SystemEvents(parent)
    , m_systemBus(std::move(systemBus))
    , m_sessionBus(std::move(sessionBus))
    , m_options(std::move(options))
    , m_clockJumps(clock, m_options.clockCheckInterval)
{
    // Signals are matched on the service name, so that no other client of the bus can pose as logind.
    if (m_systemBus.isConnected()) {
        // A signal can be subscribed to on a name that nobody owns, so a successful connect alone
        // would not show that logind runs; hence the question about the owner first. The result is
        // what isAvailable returns, and it decides who announces wakes.
        m_sleepNotices = DBusCalls::hasOwner(m_systemBus, Logind::service)
                         && m_systemBus.connect(Logind::service,
                                                Logind::managerPath,
                                                Logind::managerInterface,
                                                QStringLiteral("PrepareForSleep"),
                                                this,
                                                SLOT(onPrepareForSleep(bool)));
        // Taken only when the sleep notices are heard: readyToSleep lets go of it only after such
        // a notice, so without them it would delay sleep and never be released in time.
        if (m_sleepNotices) {
            takeSleepInhibitor();
        }
        // Subscribed first and read afterwards: a change that falls between the two still arrives
        // as a signal, whereas the other order could lose it.
        if (const auto path = Logind::sessionPath(m_systemBus, m_options.sessionId)) {
            m_sessionPath = *path;
            m_systemBus.connect(Logind::service,
                                m_sessionPath,
                                Logind::sessionInterface,
                                QStringLiteral("Lock"),
                                this,
                                SLOT(onSessionLock()));
            m_systemBus.connect(Logind::service,
                                m_sessionPath,
                                Logind::sessionInterface,
                                QStringLiteral("Unlock"),
                                this,
                                SLOT(onSessionUnlock()));
            m_systemBus.connect(Logind::service,
                                m_sessionPath,
                                propertiesInterface,
                                propertiesChanged,
                                this,
                                SLOT(onSessionPropertiesChanged(QString, QVariantMap, QStringList)));
            const auto locked = DBusCalls::property(m_systemBus,
                                                    Logind::service,
                                                    m_sessionPath,
                                                    Logind::sessionInterface,
                                                    QStringLiteral("LockedHint"));
            // When the property cannot be read or is not a boolean, the state stays unknown rather
            // than false, and the first report then counts as a change.
            if (locked && locked->metaType().id() == QMetaType::Bool) {
                m_locked = locked->toBool();
            }
            const auto active = DBusCalls::property(m_systemBus,
                                                    Logind::service,
                                                    m_sessionPath,
                                                    Logind::sessionInterface,
                                                    QStringLiteral("Active"));
            if (active && active->metaType().id() == QMetaType::Bool) {
                m_active = active->toBool();
            }
        }
        // Outside the test for a session, since the time zone belongs to the machine and is
        // followed even when no session was found.
        m_systemBus.connect(timedateService,
                            timedatePath,
                            propertiesInterface,
                            propertiesChanged,
                            this,
                            SLOT(onTimedatePropertiesChanged(QString, QVariantMap, QStringList)));
    }
    if (m_sessionBus.isConnected()) {
        for (const ScreenSaverName& screenSaver : screenSavers) {
            m_sessionBus.connect(screenSaver.service,
                                 screenSaver.path,
                                 screenSaver.service,
                                 QStringLiteral("ActiveChanged"),
                                 this,
                                 SLOT(onScreenSaverActiveChanged(bool)));
        }
    }
    watchScreens();
    watchTimeZone();

    connect(&m_clockJumps, &ClockJumpDetector::slept, this, [this] {
        // Logind announces its own wakes; the clock only speaks for systems that do not.
        if (!m_sleepNotices) {
            emit didWake();
        }
    });
    connect(&m_clockJumps, &ClockJumpDetector::clockChanged, this, &SystemEvents::clockChanged);
    // Started last, once both of its signals have their receivers.
    m_clockJumps.start();
}

LogindSystemEvents::~LogindSystemEvents() = default;

// To be called by the listener of willSleep when its work is done. Without a pending notice it
// does nothing: a stray or repeated call would otherwise give away the inhibitor meant for the
// next sleep.
void LogindSystemEvents::readyToSleep()
{
    if (!m_sleepPending) {
        return;
    }
    m_sleepPending = false;
    // Closing our copy of the descriptor is what tells logind it may go on.
    m_inhibitor = QDBusUnixFileDescriptor();
}

void LogindSystemEvents::onPrepareForSleep(bool sleeping)
{
    if (sleeping) {
        // Set before the signal, because a listener may call readyToSleep directly from its
        // willSleep handler, and that call is ignored while nothing is pending.
        m_sleepPending = true;
        emit willSleep();
        return;
    }
    // Cleared on waking, so that a late readyToSleep cannot release the inhibitor that now serves
    // the next sleep.
    m_sleepPending = false;
    // Still valid when readyToSleep was not called before the wake; the same one is then kept. A
    // released one is replaced before didWake goes out, so listeners find the next sleep already
    // covered.
    if (!m_inhibitor.isValid()) {
        takeSleepInhibitor();
    }
    emit didWake();
}

// logind's Lock signal and the LockedHint property can both tell of the same lock. Both end in
// setLocked, where the second finds the state already set and emits nothing.
void LogindSystemEvents::onSessionLock()
{
    setLocked(true);
}

void LogindSystemEvents::onSessionUnlock()
{
    setLocked(false);
}

// The signal covers whichever interface of the session object changed, hence the check of the
// name. Lock is handled before activity, so when one message carries both, listeners hear of the
// lock first.
void LogindSystemEvents::onSessionPropertiesChanged(const QString& interface,
                                                    const QVariantMap& changed,
                                                    const QStringList& invalidated)
{
    if (interface != Logind::sessionInterface) {
        return;
    }
    // A property may come as a value or only as "changed, ask again".
    const auto read = [&](const QString& name) -> std::optional<bool> {
        if (const auto found = changed.find(name); found != changed.end()) {
            if (found->metaType().id() == QMetaType::Bool) {
                return found->toBool();
            }
            // A value of the wrong type counts as no news; logind is asked again only for names
            // listed as invalidated.
            return std::nullopt;
        }
        if (invalidated.contains(name)) {
            const auto value = DBusCalls::property(
                m_systemBus, Logind::service, m_sessionPath, Logind::sessionInterface, name);
            if (value && value->metaType().id() == QMetaType::Bool) {
                return value->toBool();
            }
        }
        return std::nullopt;
    };
    if (const auto locked = read(QStringLiteral("LockedHint"))) {
        setLocked(*locked);
    }
    if (const auto active = read(QStringLiteral("Active"))) {
        setActive(*active);
    }
}

// Both screen saver services end here and share one state. If each reports true, the first emits
// screenSaverStarted and the second is dropped; the first false then emits screenSaverStopped. As
// the state starts unknown, a first report of false is emitted too.
void LogindSystemEvents::onScreenSaverActiveChanged(bool active)
{
    if (m_screenSaver == active) {
        return;
    }
    m_screenSaver = active;
    if (active) {
        emit screenSaverStarted();
    } else {
        emit screenSaverStopped();
    }
}

void LogindSystemEvents::onTimedatePropertiesChanged(const QString& interface,
                                                     const QVariantMap& changed,
                                                     const QStringList& invalidated)
{
    if (interface != timedateInterface) {
        return;
    }
    const auto zone = changed.find(QStringLiteral("Timezone"));
    if (zone != changed.end()) {
        // Kept because the name is part of the fingerprint: a new name counts as a change even
        // when the zone file reads the same.
        m_timedateZone = zone->toString();
        checkTimeZone();
    } else if (invalidated.contains(QStringLiteral("Timezone"))) {
        checkTimeZone();
    }
}

// Asks logind to hold sleep back for this program. The lock lasts as long as a copy of the
// returned descriptor is open, so m_inhibitor is the lock itself and must not be overwritten or
// reset without meaning to release it.
void LogindSystemEvents::takeSleepInhibitor()
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        Logind::service, Logind::managerPath, Logind::managerInterface, QStringLiteral("Inhibit"));
    // In order: what is held up, who asks, why, and how. The mode "delay" only postpones sleep, up
    // to a limit logind sets, while "block" would forbid it.
    call << QStringLiteral("sleep") << QStringLiteral("Zelmar")
         << QCoreApplication::translate("LogindSystemEvents",
                                        "Enregistrer le zelmar en cours avant la veille")
         << QStringLiteral("delay");
    const QDBusMessage reply =
        m_systemBus.call(call, QDBus::Block, static_cast<int>(DBusCalls::timeout.count()));
    // On failure m_inhibitor stays invalid: willSleep is still emitted, but the system does not
    // wait for the answer.
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
        m_inhibitor = qvariant_cast<QDBusUnixFileDescriptor>(reply.arguments().constFirst());
    }
}

// Emits on a change only. An unknown state differs from both values: with m_locked empty,
// setLocked(false) emits sessionUnlocked, and a second setLocked(false) emits nothing.
void LogindSystemEvents::setLocked(bool locked)
{
    if (m_locked == locked) {
        return;
    }
    m_locked = locked;
    if (locked) {
        emit sessionLocked();
    } else {
        emit sessionUnlocked();
    }
}

void LogindSystemEvents::setActive(bool active)
{
    if (m_active == active) {
        return;
    }
    m_active = active;
    if (active) {
        emit sessionActivated();
    } else {
        emit sessionDeactivated();
    }
}

void LogindSystemEvents::watchScreens()
{
    // Screens exist only in a graphical application; a console process has none to watch.
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (application == nullptr) {
        return;
    }
    // Geometry is announced by each screen for itself, so the screens present now and those added
    // later all need their own connection. Qt drops it when the screen object is destroyed.
    const auto watchScreen = [this](QScreen* screen) {
        connect(screen, &QScreen::geometryChanged, this, &SystemEvents::screensChanged);
    };
    for (QScreen* screen : QGuiApplication::screens()) {
        watchScreen(screen);
    }
    // The helper is captured by copy, because this function has long returned when a screen is
    // plugged in.
    connect(application, &QGuiApplication::screenAdded, this, [this, watchScreen](QScreen* screen) {
        watchScreen(screen);
        emit screensChanged();
    });
    connect(application, &QGuiApplication::screenRemoved, this, &SystemEvents::screensChanged);
    connect(application, &QGuiApplication::primaryScreenChanged, this, &SystemEvents::screensChanged);
}

void LogindSystemEvents::watchTimeZone()
{
    // The link itself is replaced when the zone changes, which drops a watch on the file: the folder is
    // watched too, and every notice is checked against what the zone file was.
    const QFileInfo info(m_options.localtimePath);
    m_localtimeWatcher.addPath(info.absolutePath());
    // A missing file cannot be watched; checkTimeZone adds it once a notice from the folder shows
    // that it has appeared.
    if (info.exists()) {
        m_localtimeWatcher.addPath(info.absoluteFilePath());
    }
    // The baseline for later comparisons; left empty, it would make the first unrelated notice
    // look like a change of zone.
    m_zoneFingerprint = timeZoneFingerprint();
    connect(&m_localtimeWatcher, &QFileSystemWatcher::fileChanged, this, &LogindSystemEvents::checkTimeZone);
    connect(
        &m_localtimeWatcher, &QFileSystemWatcher::directoryChanged, this, &LogindSystemEvents::checkTimeZone);
}

// Every time zone notice ends here. The folder also reports files that have nothing to do with the
// zone, and the fingerprint filters those out.
void LogindSystemEvents::checkTimeZone()
{
    const QFileInfo info(m_options.localtimePath);
    // Replacing the file ends its watch, so it is added again before the comparison, even if the
    // zone proves unchanged.
    if (info.exists() && !m_localtimeWatcher.files().contains(info.absoluteFilePath())) {
        m_localtimeWatcher.addPath(info.absoluteFilePath());
    }
    QByteArray fingerprint = timeZoneFingerprint();
    if (fingerprint == m_zoneFingerprint) {
        return;
    }
    m_zoneFingerprint = std::move(fingerprint);
    emit timeZoneChanged();
}

// Hashes three parts: the link's target, the file's content and the name last given by timedated.
// The target tells apart two zones whose files are identical, and the content catches a file
// rewritten in place. A part that is missing adds nothing, so there is a result even without the
// file.
QByteArray LogindSystemEvents::timeZoneFingerprint() const
{
    const QFileInfo info(m_options.localtimePath);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(info.symLinkTarget().toUtf8());
    // The separator keeps neighbouring parts from running together: "ab" then "c" must not hash
    // like "a" then "bc".
    hash.addData(QByteArrayView("\n"));
    QFile file(m_options.localtimePath);
    // A zone file is a few kilobytes; anything larger is not one.
    if (file.open(QIODevice::ReadOnly)) {
        // Reads at most 1,048,576 bytes, which bounds the work whatever the path points to.
        hash.addData(file.read(1 << 20));
    }
    hash.addData(QByteArrayView("\n"));
    hash.addData(m_timedateZone.toUtf8());
    return hash.result();
}
