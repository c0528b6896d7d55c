#pragma once

#include <optional>
#include <set>
#include <vector>

#include <QCoreApplication>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <QUuid>

#include "core/model/Program.h"
#include "core/records/MorningMemory.h"
#include "core/records/RitualDraft.h"
#include "core/records/RitualResult.h"

class Clock;
class SessionOutlets;
class Store;

/// How a lock session ends.
enum class SessionOutcome
{
    none = 0,
    completed = 1,
    emergency = 2,
    away = 3,
};

/// What a session that ended leaves behind: the program's run or the morning marked done, the history, the
/// morning's memory, and the result handed to the outlets. Built for one ending; holds nothing of its own.
class SessionRecord final
{
    Q_DECLARE_TR_FUNCTIONS(SessionRecord)

public:
    /// What the session gathered, read when it ends.
    struct Session
    {
        /// The program run; none for the morning ritual.
        std::optional<Program> program;
        QDateTime lockedAt;
        /// The session's draft, when one was kept: it fixes the run and the day the deliveries are filed
        /// under.
        std::optional<QDateTime> draftStartedAt;
        std::optional<QString> draftDay;
        /// The day shown at the lock, the fallback of the draft's.
        QString dayKey;
        /// The morning's day as it stands at the end: the reset time in force may have moved since the raise.
        QString morningDay;
        std::set<QUuid> doneIDs;
        std::vector<RitualResult::Entry> entries;
        std::vector<MorningMemory::Entry> memory;
    };

    /// `zone` is the home time zone every calendar computation follows.
    SessionRecord(Store& store, Clock& clock, SessionOutlets& outlets, const QTimeZone& zone);

    /// The task deliveries of a completed ritual, prepared before anything is recorded. Empty for any other
    /// ending; empty too, with the user told, when they cannot be prepared safely.
    QStringList prepareDeliveries(SessionOutcome outcome, const Session& session) const;

    /// Records `outcome` and sends the prepared deliveries once the record is stored. A session that ends
    /// without an outcome (a test run, a night block's end) records nothing.
    void record(SessionOutcome outcome, const Session& session, const QStringList& deliveries) const;

private:
    void recordProgram(SessionOutcome outcome, const Session& session, const QStringList& deliveries) const;
    void recordMorning(SessionOutcome outcome, const Session& session, const QStringList& deliveries) const;

    Store& m_store;
    Clock& m_clock;
    SessionOutlets& m_outlets;
    const QTimeZone& m_zone;
};
