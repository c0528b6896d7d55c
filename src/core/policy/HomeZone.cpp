#include "core/policy/HomeZone.h"

#include <QTimeZone>

namespace HomeZone {

bool isKnown(const QString& id)
{
    // An empty identifier would give the machine's own zone, which is exactly what must not be assumed.
    return !id.isEmpty() && QTimeZone(id.toUtf8()).isValid();
}

AppState resolve(AppState state, const QString& system, const QDateTime& now)
{
    if (!isKnown(system)) {
        return state;
    }
    const auto settle = [&state](const QString& home) {
        state.homeTimeZone = home;
        state.pendingTimeZone.reset();
        state.pendingTimeZoneSince.reset();
    };
    if (!state.homeTimeZone || !isKnown(*state.homeTimeZone)) {
        settle(system);
        return state;
    }
    if (system == *state.homeTimeZone) {
        settle(system);
        return state;
    }
    // A new zone, a third zone, or a clock set back before the wait began: the waiting day starts again.
    if (state.pendingTimeZone != system || !state.pendingTimeZoneSince || *state.pendingTimeZoneSince > now) {
        state.pendingTimeZone = system;
        state.pendingTimeZoneSince = now;
        return state;
    }
    if (state.pendingTimeZoneSince->msecsTo(now) >= delay * 1000) {
        settle(system);
    }
    return state;
}

std::optional<QDateTime> adoptionDate(const AppState& state)
{
    if (!state.pendingTimeZone || !state.pendingTimeZoneSince) {
        return std::nullopt;
    }
    return state.pendingTimeZoneSince->addSecs(delay);
}

}  // namespace HomeZone
