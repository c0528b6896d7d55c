#include "app/shell/TamperWatch.h"

#include "app/shell/HomeZoneKeeper.h"
#include "core/StoredInt.h"
#include "core/policy/EmergencyInputs.h"
#include "core/policy/Policy.h"
#include "core/policy/Tamper.h"
#include "core/store/Store.h"
#include "platform/Clock.h"
#include "platform/SessionClock.h"

TamperWatch::TamperWatch(Services services)
    : m_services(services)
{}

bool TamperWatch::record(const Anomaly& anomaly, const QDateTime& now, bool markSeen)
{
    Store& store = m_services.store;
    const Config& config = store.config();
    const int limit = EmergencyInputs::allowance(config, store.activeCommitment(), now);
    AppState state = Tamper::record(anomaly,
                                    store.state(),
                                    storedInt(config.resetHour),
                                    storedInt(config.resetMinute),
                                    Calendar(m_services.homeZone.zone()),
                                    limit);
    if (markSeen) {
        state.lastSeenAt = now;
    }
    // A failed save is told by the store's flag; the next check finds the same facts again.
    return store.update(state);
}

void TamperWatch::openingChecks()
{
    Store& store = m_services.store;
    const QDateTime now = m_services.clock.now();
    bool recorded = false;
    if (!store.tampered().isEmpty() || store.recoveredFromDamage()) {
        recorded = record(Anomaly{now, Anomaly::Kind::fileEdited, 0, false}, now, false);
    } else if (store.adoptedUnsealedSaves() || !store.setAside().isEmpty() || store.stepsSetAside() > 0) {
        // Records taken from unsealed saves are most likely the program's own saves during a key outage,
        // which must not cost a pass; a forged record looks the same, so the change is shown all the same.
        // A file moved out of the way or steps that no longer decode are shown once too, costing nothing.
        recorded =
            store.update(Tamper::noted(Anomaly{now, Anomaly::Kind::fileEdited, 0, false}, store.state()));
    }
    if (recorded) {
        // The store seals what it found only now, so that an end before this point finds it again.
        static_cast<void>(store.openingReportRecorded());
    }
}

void TamperWatch::launchChecks()
{
    Store& store = m_services.store;
    const QDateTime now = m_services.clock.now();

    const Config config = store.config();
    const AppState state = store.state();
    const std::optional<Engagement> engagement = store.activeCommitment();
    const Calendar calendar(m_services.homeZone.zone());
    const Tamper::DuePredicate dueAt = [&](const QDateTime& moment) {
        return Policy::shouldLock(moment, config, state, engagement, std::nullopt, calendar);
    };

    if (const auto stopped =
            Tamper::stoppedDuringSession(now, m_services.session.sessionStart(), state.lastSeenAt, dueAt)) {
        record(*stopped, now, false);
    }
    if (const auto missed =
            Tamper::missedLaunch(now, m_services.session.sessionStart(), state.lastSeenAt, dueAt)) {
        record(*missed, now, false);
    }

    m_clockMark = store.state().lastSeenAt;
    clockCheck();
}

void TamperWatch::clockCheck()
{
    m_services.homeZone.apply();
    Store& store = m_services.store;
    const QDateTime now = m_services.clock.now();
    const Config& config = store.config();
    const std::optional<Anomaly> anomaly = Tamper::clockAnomaly(now,
                                                                m_clockMark,
                                                                storedInt(config.resetHour),
                                                                storedInt(config.resetMinute),
                                                                Calendar(m_services.homeZone.zone()));
    if (anomaly) {
        record(*anomaly, now, true);
        m_clockMark = now;
        return;
    }
    m_clockMark = m_clockMark && *m_clockMark > now ? *m_clockMark : now;
    const std::optional<QDateTime>& lastSeen = store.state().lastSeenAt;
    if (!lastSeen || lastSeen->secsTo(now) >= Tamper::heartbeat || *lastSeen > now) {
        AppState state = store.state();
        state.lastSeenAt = now;
        static_cast<void>(store.update(state));
    }
}
