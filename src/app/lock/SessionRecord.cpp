/*
 * Turns the ending of a lock session into stored state and outgoing results. prepareDeliveries
 * runs first, and what it returns is handed to record, which takes the program path or the morning
 * path. Both paths change a copy of the store's state, write it back with update, and release the
 * prepared deliveries only when that write succeeded. The morning path goes on to the other
 * outlets, chosen by the outcome and the configuration.
 */
#include "app/lock/SessionRecord.h"

#include "app/lock/LockServices.h"
#include "core/connections/LifeOSTasks.h"
#include "core/model/Config.h"
#include "core/model/RitualFolder.h"
#include "core/policy/DayClock.h"
#include "core/policy/EmergencyInputs.h"
#include "core/policy/RitualStates.h"
#include "core/policy/Streak.h"
#include "core/store/Store.h"
#include "core/time/Calendar.h"
#include "platform/Clock.h"

namespace {

// Counts records, not days: a completed or an emergency morning adds one, an away ending adds
// none.
constexpr qsizetype historyKept = 400;

}  // namespace

SessionRecord::SessionRecord(Store& store, Clock& clock, SessionOutlets& outlets, const QTimeZone& zone)
    : m_store(store)
    , m_clock(clock)
    , m_outlets(outlets)
    , m_zone(zone)
{}

QStringList SessionRecord::prepareDeliveries(SessionOutcome outcome, const Session& session) const
{
    const std::optional<Program>& program = session.program;
    // A block program gets no deliveries even when it is completed.
    if (outcome != SessionOutcome::completed || (program && program->isBlock())) {
        return {};
    }
    const Calendar cal(m_zone);
    // Where the result's task deliveries are filed.
    const QString folderID = program ? program->id.toString(QUuid::WithoutBraces).toUpper()
                                     : QString::fromLatin1(RitualFolder::morningID);
    // The first source that yields a day wins: the program's occurrence, then the draft's day,
    // then the day shown at the lock. With a draft begun at 23:50 and a lock raised at 00:10, the
    // occurrence is looked up for 23:50. The morning ritual starts at the second source.
    std::optional<QString> day;
    if (program) {
        day = program->occurrence(session.draftStartedAt.value_or(session.lockedAt), cal);
    }
    if (!day) {
        day = session.draftDay.value_or(session.dayKey);
    }
    const QString occurrenceID = folderID + QLatin1Char(':') + *day;

    RitualResult result;
    result.day = *day;
    result.completedAt = m_clock.now();
    result.entries = session.entries;
    std::optional<QStringList> prepared;
    // Either condition leaves `prepared` unset, which is then handled like a preparation that
    // failed.
    if (!m_store.credentialError() && !m_store.pendingLocalWrites()) {
        prepared = m_outlets.prepareDeliveries(result, folderID, occurrenceID, *day);
    }
    // An unset value means failure and warns the user; an empty list is a valid answer that simply
    // leaves nothing to send.
    if (!prepared) {
        m_outlets.reportUnprepared(
            tr("Zelmar terminé, mais les envois n’ont pas pu être préparés. Aucun envoi automatique. "
               "Consulte tes écrits dans Journal, vérifie l’espace disque et les accès, puis recrée "
               "seulement les tâches manquantes dans ton outil."));
        return {};
    }
    return *prepared;
}

void SessionRecord::record(SessionOutcome outcome,
                           const Session& session,
                           const QStringList& deliveries) const
{
    if (outcome == SessionOutcome::none) {
        return;
    }
    if (session.program) {
        recordProgram(outcome, session, deliveries);
    } else {
        recordMorning(outcome, session, deliveries);
    }
}

void SessionRecord::recordProgram(SessionOutcome outcome,
                                  const Session& session,
                                  const QStringList& deliveries) const
{
    const QDateTime now = m_clock.now();
    const Calendar cal(m_zone);
    const Program& program = *session.program;

    // Kept unchanged, because comparing it with the new state is how a lock moment outside any run
    // is noticed.
    const AppState before = m_store.state();
    const bool pass = outcome == SessionOutcome::emergency;
    AppState state = Rituals::markDone(program, session.lockedAt, pass, before, cal);
    if (state == before) {
        // The lock moment lies in no run of the program: the run of the unlock moment is the one done.
        state = Rituals::markDone(program, now, pass, before, cal);
    }
    // An emergency marks the run but records no step here.
    if (outcome == SessionOutcome::completed) {
        const QString day = DayClock::dayKey(now, 0, 0, cal);
        for (const QUuid& id : session.doneIDs) {
            state.recordStep(id, day);
        }
    }
    // The run is stored before its tasks go out; after a failed write nothing is sent from here.
    if (m_store.update(state) && !deliveries.isEmpty()) {
        m_outlets.flushDeliveries(deliveries);
    }
}

void SessionRecord::recordMorning(SessionOutcome outcome,
                                  const Session& session,
                                  const QStringList& deliveries) const
{
    const QDateTime now = m_clock.now();
    const QString& day = session.morningDay;
    AppState state = m_store.state();

    // Going away settles the day without a history record, a completed day or a result: the return
    // comes before any outlet is used.
    if (outcome == SessionOutcome::away) {
        state.lastUnlockedDay = day;
        state.unlockedAt.reset();
        (void)m_store.update(state);  // a failed write is the store's own flag to show
        return;
    }
    state.lastUnlockedDay = day;
    // From here the outcome is completed or emergency, since record turned away `none` and the
    // away branch has returned.
    const bool emergency = outcome == SessionOutcome::emergency;
    if (emergency) {
        state.unlockedAt.reset();
    } else {
        (void)m_store.saveMorningMemory(MorningMemory::make(day, session.memory));
        state.unlockedAt = now;
        // Keeps the day listed once when the morning is completed twice on the same day.
        if (!state.completedDays.contains(day)) {
            state.completedDays.append(day);
        }
    }
    DayRecord record;
    record.day = day;
    record.lockedAt = session.lockedAt;
    record.unlockedAt = now;
    record.emergency = emergency;
    state.history.push_back(record);
    // New records are appended, so the oldest stand at the front: with 401 records the erase
    // removes the first and keeps the last 400.
    if (static_cast<qsizetype>(state.history.size()) > historyKept) {
        state.history.erase(state.history.begin(), state.history.end() - historyKept);
    }
    // Only the deliveries depend on this write; the result is published below whether or not it
    // succeeded.
    const bool saved = m_store.update(state);

    RitualResult result;
    result.day = day;
    result.completedAt = now;
    result.emergency = emergency;
    // Computed from the changed copy, so a morning completed just now already counts, while an
    // emergency adds no day.
    result.streak = Streak::current(state.completedDays, day);
    result.entries = session.entries;
    const Config config = m_store.config();

    m_outlets.publish(result, config);
    if (saved && !deliveries.isEmpty()) {
        m_outlets.flushDeliveries(deliveries);
    }
    if (emergency && config.partnerEnabled) {
        m_outlets.notifyPartner(
            config,
            EmergencyInputs::remaining(
                config, m_store.state(), m_store.activeCommitment(), now, Calendar(m_zone)));
    }
    if (config.iCloudBackup) {
        m_outlets.backup();
    }
    if (config.notesEnabled) {
        m_outlets.appendToNotes(result);
    }
    if (!emergency && config.lifeOSEnabled) {
        // Starts from the state as the store holds it now, not from the local copy, so that
        // anything stored since the update above is not overwritten.
        const AppState queued = LifeOSTasks::outbox(
            session.entries, day, config.lifeOSTarget, config.lifeOSDestinationID, m_store.state());
        (void)m_store.update(queued);
        m_outlets.flushLifeOS();
    }
}
