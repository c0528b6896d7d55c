#include "app/viewmodels/lock/CodeBackoff.h"

#include <algorithm>
#include <limits>

#include <QCoreApplication>
#include <QDateTime>
#include <QLoggingCategory>

#include "core/policy/Emergency.h"
#include "platform/Clock.h"
#include "platform/Preferences.h"

Q_LOGGING_CATEGORY(codeBackoffLog, "zelmar.emergency")

namespace {

using namespace std::chrono_literals;

/// The count of wrong codes from which the wait stops growing.
constexpr qint64 failuresAtLongestWait = 10;
constexpr std::chrono::seconds longestWait{600};

}  // namespace

CodeBackoff::CodeBackoff(Clock& clock, Preferences& preferences)
    : m_clock(clock)
    , m_preferences(preferences)
{}

std::chrono::milliseconds CodeBackoff::remainingWait() const
{
    const QVariant stored = m_preferences.value(QLatin1String(blockedUntilKey));
    const std::chrono::milliseconds sinceBoot = m_clock.sinceBoot();
    if (!m_wait || m_wait->stored != stored) {
        // An end read from the preferences holds only as a length from now: the wall clock may have moved
        // since it was written, forward to skip the wait or back to stretch it.
        std::chrono::milliseconds left{0};
        if (stored.metaType().id() == QMetaType::QDateTime && stored.toDateTime().isValid()) {
            left = std::clamp<std::chrono::milliseconds>(
                std::chrono::milliseconds(m_clock.now().msecsTo(stored.toDateTime())), 0ms, longestWait);
        } else if (stored.isValid()) {
            // A torn or foreign value is read as the strictest wait, never as none.
            left = longestWait;
        }
        m_wait = Wait{stored, sinceBoot + left};
    }
    return std::max(m_wait->endsAt - sinceBoot, 0ms);
}

bool CodeBackoff::isBlocked() const
{
    return remainingWait() > 0ms;
}

qint64 CodeBackoff::failures() const
{
    const QVariant stored = m_preferences.value(QLatin1String(failuresKey));
    if (!stored.isValid()) {
        return 0;
    }
    bool number = false;
    const qint64 failures = stored.toLongLong(&number);
    // A torn count must not start the waits over from the shortest.
    return number && failures >= 0 ? failures : failuresAtLongestWait;
}

void CodeBackoff::recordFailure()
{
    // Bounded, so that a count read from a torn file cannot overflow.
    const qint64 count = std::min(failures(), std::numeric_limits<qint64>::max() - 1) + 1;
    const std::chrono::seconds wait{Emergency::waitSeconds(count)};
    keep(failuresKey, count);
    keep(blockedUntilKey, m_clock.now().addSecs(wait.count()));
    m_wait = Wait{m_preferences.value(QLatin1String(blockedUntilKey)), m_clock.sinceBoot() + wait};
}

void CodeBackoff::recordSuccess()
{
    keep(failuresKey, qint64{0});
}

void CodeBackoff::keep(const char* key, const QVariant& value)
{
    if (!m_preferences.setValue(QLatin1String(key), value)) {
        qCWarning(codeBackoffLog) << "A wrong-code record did not reach the preferences file; it holds until"
                                  << "Zelmar ends:" << key;
    }
}

QString CodeBackoff::waitText()
{
    return QCoreApplication::translate("CodeBackoff", "Patiente quelques secondes avant de réessayer.");
}
