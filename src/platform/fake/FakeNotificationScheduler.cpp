/*
 * Keeps at most one pending request per identifier, in a vector ordered by first scheduling.
 * Scheduling, removal and lookup all scan that vector and compare identifiers.
 */
#include "platform/fake/FakeNotificationScheduler.h"

#include <algorithm>

void FakeNotificationScheduler::schedule(const NotificationRequest& request)
{
    for (NotificationRequest& pending : m_pending) {
        if (pending.identifier == request.identifier) {
            // Replaced in place, so scheduling A, B, then A again leaves the order A, B with the
            // newer content for A.
            pending = request;
            return;
        }
    }
    m_pending.push_back(request);
}

void FakeNotificationScheduler::remove(const QStringList& identifiers)
{
    std::erase_if(m_pending, [&](const NotificationRequest& pending) {
        return identifiers.contains(pending.identifier);
    });
}

void FakeNotificationScheduler::removeWithPrefix(const QString& prefix)
{
    std::erase_if(m_pending,
                  [&](const NotificationRequest& pending) { return pending.identifier.startsWith(prefix); });
}

QStringList FakeNotificationScheduler::pendingIdentifiers() const
{
    QStringList identifiers;
    for (const NotificationRequest& pending : m_pending) {
        identifiers.append(pending.identifier);
    }
    return identifiers;
}

// The pointer aims into the vector, so use it before the next schedule or removal, which may move
// or destroy the element.
const NotificationRequest* FakeNotificationScheduler::find(const QString& identifier) const
{
    const auto found =
        std::find_if(m_pending.begin(), m_pending.end(), [&](const NotificationRequest& pending) {
            return pending.identifier == identifier;
        });
    return found == m_pending.end() ? nullptr : &*found;
}
