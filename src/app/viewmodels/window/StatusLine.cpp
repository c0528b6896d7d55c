/*
 * Works out the tray panel's status sentence, durations and height from the values passed in,
 * keeping no state. `text` tests its cases from top to bottom and returns at the first match, so
 * moving a test changes which message wins when several hold.
 */
#include "app/viewmodels/window/StatusLine.h"

#include <algorithm>

#include <QCoreApplication>
#include <QLocale>

#include "core/policy/Policy.h"

namespace StatusLine {

namespace {

// Converts to the calendar's zone before formatting, so the hour shown follows that zone and the
// locale's short format.
QString shortTime(const QDateTime& moment, const QTimeZone& zone)
{
    return QLocale().toString(moment.toTimeZone(zone).time(), QLocale::ShortFormat);
}

}  // namespace

QString text(const Inputs& in, const Calendar& calendar)
{
    const Config& config = in.config;
    const AppState& state = in.state;
    const bool engaged = in.engagement && in.engagement->isActive(in.now);

    // Comes before the commitment test: without an emergency code this line shows even during a
    // commitment.
    if (config.emergencyCodeHash.isEmpty()) {
        return QCoreApplication::translate("StatusLine", "Choisis un code de secours pour activer");
    }
    // During a commitment the ritual counts as on, whatever the switch says.
    if (!config.enabled && !engaged) {
        return QCoreApplication::translate("StatusLine", "Zelmar en pause");
    }
    if (in.isLocked) {
        return QCoreApplication::translate("StatusLine", "Zelmar en cours");
    }
    if (state.blockPauseUntil && *state.blockPauseUntil > in.now) {
        return QCoreApplication::translate("StatusLine", "Pause de nuit jusqu'à %1")
            .arg(shortTime(*state.blockPauseUntil, calendar.zone()));
    }
    if (config.vacationZone.isAway(in.fix, in.now, engaged)) {
        return QCoreApplication::translate("StatusLine", "Mode vacances : hors de la zone %1")
            .arg(config.vacationZone.label);
    }
    if (Policy::shouldLock(in.now, config, state, in.engagement, in.fix, calendar)) {
        // At the exact time the lock comes at once, not at the next wake.
        if (config.lockAtExactTime) {
            // Both numbers are padded to two digits: hour 6 and minute 5 give "06:05".
            return QCoreApplication::translate("StatusLine", "L'ordinateur se verrouille à %1:%2.")
                .arg(config.resetHour, 2, 10, QLatin1Char('0'))
                .arg(config.resetMinute, 2, 10, QLatin1Char('0'));
        }
        return QCoreApplication::translate("StatusLine", "Zelmar à faire (au prochain réveil)");
    }
    // Below 1 minute there is no relock to announce. With 90, an unlock at 10:00 gives 11:30; once
    // that has passed, the final line shows instead.
    if (config.relockAfterMinutes >= 1 && state.unlockedAt) {
        const QDateTime relock = state.unlockedAt->addSecs(config.relockAfterMinutes * 60);
        if (relock > in.now) {
            return QCoreApplication::translate("StatusLine", "Déverrouillé · se reverrouille à %1")
                .arg(shortTime(relock, calendar.zone()));
        }
    }
    return QCoreApplication::translate("StatusLine", "Zelmar fait · revient après %1:%2")
        .arg(config.resetHour, 2, 10, QLatin1Char('0'))
        .arg(config.resetMinute, 2, 10, QLatin1Char('0'));
}

QString duration(double seconds)
{
    // Drops the started minute: 3599 seconds give "59 min", and 5400 give 90 minutes, so "1 h 30".
    const auto minutes = static_cast<qint64>(seconds / 60);
    if (minutes < 60) {
        return QStringLiteral("%1 min").arg(minutes);
    }
    return QStringLiteral("%1 h %2").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

int panelHeight(std::optional<int> screenHeight)
{
    if (!screenHeight) {
        return 660;
    }
    // A free height of 700 gives 600, 350 is raised from 250 to 300, and 900 is cut from 800 to
    // 660.
    return std::min(std::max(*screenHeight - 100, 300), 660);
}

}  // namespace StatusLine
