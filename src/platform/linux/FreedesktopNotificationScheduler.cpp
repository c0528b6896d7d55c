/*
 * Keeps notification requests in memory with the moment each is due, and sends them to the
 * desktop's server over D-Bus. One timer serves the whole list: changes to the list set it again
 * through `arm`, and when it fires `check` shows what is due, moves repeating requests on and arms
 * it anew. A new time zone or a call of `rearm` goes through `check` as well. The server's ids
 * come back asynchronously into `m_shownIds`, where the next notification of the same identifier
 * finds the one to replace.
 */
#include "platform/linux/FreedesktopNotificationScheduler.h"

#include <algorithm>

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include "platform/linux/DBusCalls.h"

namespace {

const QString notificationsService = QStringLiteral("org.freedesktop.Notifications");
const QString notificationsPath = QStringLiteral("/org/freedesktop/Notifications");

}  // namespace

// The clock is kept by reference and must outlive this object. Without a bus connection requests
// are still kept and timed, but `show` sends nothing.
FreedesktopNotificationScheduler::FreedesktopNotificationScheduler(
    QDBusConnection sessionBus, Clock& clock, QTimeZone zone, QString applicationName, QObject* parent)
    : QObject(parent)
    , m_sessionBus(std::move(sessionBus))
    , m_clock(clock)
    , m_zone(std::move(zone))
    , m_applicationName(std::move(applicationName))
    , m_timer(clock.makeTimer(this))
{
    connect(m_timer.get(), &Timer::fired, this, &FreedesktopNotificationScheduler::check);
    if (m_sessionBus.isConnected()) {
        m_sessionBus.connect(notificationsService,
                             notificationsPath,
                             notificationsService,
                             QStringLiteral("NotificationClosed"),
                             this,
                             SLOT(onNotificationClosed(uint, uint)));
    }
}

bool FreedesktopNotificationScheduler::isAvailable()
{
    if (DBusCalls::hasOwner(m_sessionBus, notificationsService)) {
        return true;
    }
    // Most desktops start their notification server on the first call.
    if (!m_sessionBus.isConnected() || m_sessionBus.interface() == nullptr) {
        return false;
    }
    // Asking for the activatable names tells whether the server could be started, without starting
    // it.
    const QDBusMessage reply =
        m_sessionBus.call(QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                         QStringLiteral("/org/freedesktop/DBus"),
                                                         QStringLiteral("org.freedesktop.DBus"),
                                                         QStringLiteral("ListActivatableNames")),
                          QDBus::Block,
                          static_cast<int>(DBusCalls::timeout.count()));
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
           && reply.arguments().constFirst().toStringList().contains(notificationsService);
}

void FreedesktopNotificationScheduler::schedule(const NotificationRequest& request)
{
    const QDateTime now = m_clock.now();
    QDateTime due;
    if (request.trigger.moment.isValid()) {
        // A moment already past is shown soon instead of being lost: at 10:00:00, a request for
        // 09:59:00 becomes due at 10:00:01.
        due = std::max(request.trigger.moment, now.addSecs(1));
    } else {
        due = request.trigger.nextAfter(now, m_zone);
    }
    // An identifier stands in the list at most once. The old request goes even when the new one
    // has no valid due moment, so scheduling such a request amounts to removing it.
    std::erase_if(m_pending,
                  [&](const Pending& pending) { return pending.request.identifier == request.identifier; });
    if (due.isValid()) {
        m_pending.push_back({request, due});
    }
    arm();
}

void FreedesktopNotificationScheduler::remove(const QStringList& identifiers)
{
    std::erase_if(m_pending,
                  [&](const Pending& pending) { return identifiers.contains(pending.request.identifier); });
    arm();
}

void FreedesktopNotificationScheduler::removeWithPrefix(const QString& prefix)
{
    std::erase_if(m_pending,
                  [&](const Pending& pending) { return pending.request.identifier.startsWith(prefix); });
    arm();
}

QStringList FreedesktopNotificationScheduler::pendingIdentifiers() const
{
    QStringList identifiers;
    for (const Pending& pending : m_pending) {
        identifiers.append(pending.request.identifier);
    }
    return identifiers;
}

// Goes through `check` and not just `arm`, because the due moments of wall-time triggers must be
// worked out again in the new zone.
void FreedesktopNotificationScheduler::setTimeZone(const QTimeZone& zone)
{
    m_zone = zone;
    check();
}

void FreedesktopNotificationScheduler::rearm()
{
    check();
}

void FreedesktopNotificationScheduler::onNotificationClosed(uint id, uint /*reason*/)
{
    // A closed notification cannot be replaced, so its id is forgotten and the next one with that
    // identifier starts fresh.
    std::erase_if(m_shownIds, [id](const auto& entry) { return entry.second == id; });
}

void FreedesktopNotificationScheduler::check()
{
    const QDateTime now = m_clock.now();
    std::vector<NotificationRequest> due;
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        const NotificationTrigger& trigger = it->request.trigger;
        if (it->due <= now) {
            // Due at 10:00:00 and found at 10:02:00 is exactly 120000 ms late and still shown; a
            // second later it is skipped. Either way the request is then dropped or moved on
            // below.
            if (it->due.msecsTo(now) <= lateness.count()) {
                due.push_back(it->request);
            }
            // A fixed moment happens once, so it leaves the list even when `repeats` is set.
            if (!trigger.repeats || trigger.moment.isValid()) {
                it = m_pending.erase(it);
                continue;
            }
        } else if (trigger.moment.isValid()) {
            // A fixed moment that is still ahead does not depend on the zone, so its due moment
            // stays.
            ++it;
            continue;
        }
        // A wall-time trigger is placed again from now: this follows a clock set back and a new zone.
        it->due = trigger.nextAfter(now, m_zone);
        // Without a next moment the request could not be ordered by `arm`, so it is dropped.
        if (!it->due.isValid()) {
            it = m_pending.erase(it);
            continue;
        }
        ++it;
    }
    for (const NotificationRequest& request : due) {
        show(request);
    }
    arm();
}

void FreedesktopNotificationScheduler::arm()
{
    if (m_pending.empty()) {
        m_timer->stop();
        return;
    }
    const QDateTime now = m_clock.now();
    const auto first = std::min_element(
        m_pending.begin(), m_pending.end(), [](const Pending& a, const Pending& b) { return a.due < b.due; });
    // A moment already past gives a wait of 0 instead of a negative one.
    const std::chrono::milliseconds wait(std::max<qint64>(now.msecsTo(first->due), 0));
    // A request due in five minutes gives 300000 ms, cut to 60000; that `check` finds nothing due
    // and arms again, until the remaining wait is shorter than the limit.
    m_timer->start(std::min(wait, longestWait), Timer::Mode::once);
}

void FreedesktopNotificationScheduler::show(const NotificationRequest& request)
{
    if (!m_sessionBus.isConnected()) {
        return;
    }
    const auto shown = m_shownIds.find(request.identifier);
    // For the server, 0 means a new notification and any other id the one to replace.
    const uint replaces = shown == m_shownIds.end() ? 0 : shown->second;
    QVariantMap hints;
    // With a sound the server plays its own default one.
    if (!request.sound) {
        hints.insert(QStringLiteral("suppress-sound"), true);
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        notificationsService, notificationsPath, notificationsService, QStringLiteral("Notify"));
    // The order and types must match the signature of `Notify`; the final -1 leaves the time on
    // screen to the server.
    call << m_applicationName << replaces << QString() << request.title << request.body << QStringList()
         << hints << -1;
    // The call does not wait for the server. The watcher belongs to this object, so no reply is
    // handled after the scheduler is gone.
    auto* watcher = new QDBusPendingCallWatcher(m_sessionBus.asyncCall(call), this);
    connect(watcher,
            &QDBusPendingCallWatcher::finished,
            this,
            [this, identifier = request.identifier](QDBusPendingCallWatcher* finished) {
                finished->deleteLater();
                const QDBusPendingReply<uint> reply = *finished;
                // Errors of the server are ignored: the request was shown or it was not.
                if (reply.isValid()) {
                    // The id is recorded only once the server has answered; a request shown again
                    // before that does not yet replace this one.
                    m_shownIds[identifier] = reply.value();
                    emit notificationShown(identifier);
                }
            });
}
