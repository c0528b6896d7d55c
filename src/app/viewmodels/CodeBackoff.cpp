/*
 * Keeps the retry wait in two preference values that are read afresh on each question, so
 * instances on the same preferences agree. A failure raises the count and stores a new end for the
 * wait; a success resets the count alone.
 */
#include "app/viewmodels/CodeBackoff.h"

#include <algorithm>

#include <QCoreApplication>
#include <QTimeZone>
#include <QVariant>

#include "core/policy/Emergency.h"
#include "platform/Preferences.h"

CodeBackoff::CodeBackoff(Preferences& preferences)
    : m_preferences(preferences)
{}

QDateTime CodeBackoff::blockedUntil() const
{
    const QVariant stored = m_preferences.value(QLatin1String(blockedUntilKey));
    // A value of another type or an invalid date counts as no wait, hence the epoch below, which
    // lies before a present-day `now`.
    if (stored.metaType().id() == QMetaType::QDateTime && stored.toDateTime().isValid()) {
        return stored.toDateTime();
    }
    return QDateTime::fromSecsSinceEpoch(0, QTimeZone::utc());
}

qint64 CodeBackoff::failures() const
{
    bool number = false;
    const qint64 failures = m_preferences.value(QLatin1String(failuresKey)).toLongLong(&number);
    // A missing or unreadable count is 0, and a negative one is raised to 0.
    return number ? std::max<qint64>(failures, 0) : 0;
}

bool CodeBackoff::isBlocked(const QDateTime& now) const
{
    return now < blockedUntil();
}

void CodeBackoff::recordFailure(const QDateTime& now)
{
    // The raised count sets the length of the wait: with 2 failures stored, this one asks for
    // waitSeconds(3), counted from `now`.
    const qint64 count = failures() + 1;
    m_preferences.setValue(QLatin1String(failuresKey), count);
    m_preferences.setValue(QLatin1String(blockedUntilKey), now.addSecs(Emergency::waitSeconds(count)));
}

void CodeBackoff::recordSuccess()
{
    m_preferences.setValue(QLatin1String(failuresKey), qint64{0});
}

QString CodeBackoff::waitText()
{
    return QCoreApplication::translate("CodeBackoff", "Patiente quelques secondes avant de réessayer.");
}
