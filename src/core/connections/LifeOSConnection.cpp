/*
 * Records the outcome of a key check in the progress and later tells, by comparing fingerprints,
 * whether that outcome still applies to the key in use.
 */
#include "core/connections/LifeOSConnection.h"

#include "core/connections/TaskConnector.h"

using namespace Qt::StringLiterals;

namespace LifeOSConnection {

QString fingerprint(const QString& key)
{
    const QString trimmed = key.trimmed();
    return trimmed.isEmpty() ? QString() : TaskConnectors::fingerprint(trimmed);
}

bool isCurrent(const QString& stored, const QString& key)
{
    // A blank key has an empty fingerprint, so without the first test it would match an empty
    // stored value.
    return !stored.isEmpty() && stored == fingerprint(key);
}

AppState record(
    const QString& status, std::optional<int> code, const QDateTime& at, const QString& key, AppState state)
{
    const QString checked = fingerprint(key);
    state.lifeOSCheckedAt = at;
    state.lifeOSCheck = status;
    state.lifeOSCheckCode = code;
    state.lifeOSCheckedKey = checked;
    // A failed check leaves the previous verified pair as it was.
    if (status == u"ok"_s && !checked.isEmpty()) {
        state.lifeOSVerifiedAt = at;
        state.lifeOSVerifiedKey = checked;
    }
    return state;
}

}  // namespace LifeOSConnection
