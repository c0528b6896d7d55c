/*
 * Checks how the end of a lock session is turned into stored progress and task deliveries.
 * Preparing comes first and yields delivery ids; recording then writes the state and flushes those
 * ids if the write went through. The fake outlets note each request, so a test can tell a delivery
 * that was not asked for from one that was prepared but held back. The fixture can also make the
 * store refuse writes, to reach the paths where progress is not saved.
 */
#include "app/lock/SessionRecord.h"

#include <QFile>

#include <gtest/gtest.h>

#include "core/model/RitualFolder.h"
#include "core/policy/Blocks.h"
#include "core/store/StoreFiles.h"
#include "support/LockSessionFixture.h"

using namespace std::chrono_literals;

namespace {

/// Records what the ending asks of the task deliveries; prepares one delivery each time.
struct DeliveryOutlets final : SessionOutlets
{
    struct Asked
    {
        QString folderID;
        QString occurrenceID;
        QString day;
    };

    // One element per call, so an empty vector proves that no delivery was requested.
    std::vector<Asked> asked;
    QStringList unprepared;
    // Each flush keeps its own list of ids, which lets a test check both how often a flush
    // happened and what it carried.
    std::vector<QStringList> flushed;

    std::optional<QStringList> prepareDeliveries(const RitualResult&,
                                                 const QString& folderID,
                                                 const QString& occurrenceID,
                                                 const QString& day) override
    {
        asked.push_back({folderID, occurrenceID, day});
        // The fixed id can be recognised when it comes back from the record under test.
        return QStringList{QStringLiteral("envoi")};
    }

    void reportUnprepared(const QString& message) override { unprepared.append(message); }

    void flushDeliveries(const QStringList& ids) override { flushed.push_back(ids); }
};

/// 06:00 to 09:00 every day.
Program pauseRitual()
{
    return Program::make(QStringLiteral("Pause"),
                         6,
                         0,
                         9,
                         0,
                         {Step::make(StepKind::write, QStringLiteral("Note"))},
                         QStringLiteral("sun.max"),
                         QStringLiteral("orange"));
}

QString folderIDOf(const Program& program)
{
    // QUuid prints lower-case digits, while the folder ids expected here are upper-case and
    // without braces.
    return program.id.toString(QUuid::WithoutBraces).toUpper();
}

class SessionRecordTest : public LockSessionFixture
{
protected:
    // A new record is built on each call, so what carries over from one call to the next lives in
    // the store and the outlets.
    SessionRecord record() { return SessionRecord(*store, fake->clock(), outlets, zone); }

    SessionRecord::Session morning()
    {
        // A session without a program is a morning; here it was locked ten minutes before the
        // present.
        SessionRecord::Session session;
        session.lockedAt = now().addSecs(-600);
        session.dayKey = today;
        session.morningDay = today;
        return session;
    }

    SessionRecord::Session run(const Program& program)
    {
        SessionRecord::Session session = morning();
        session.program = program;
        return session;
    }

    /// Every write into the store is refused while `blocked`.
    void blockWrites(bool blocked) const
    {
        // The marker file alone makes the store refuse writes. Calls must come in pairs, true then
        // false, because the removal asserts that the file is there.
        const QString marker = file(otherDirectory(), StoreFiles::pendingRestoreName);
        if (blocked) {
            QFile out(marker);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write("{}");
        } else {
            ASSERT_TRUE(QFile::remove(marker));
        }
    }

    // Must be the day the fixture's clock stands on, since the expected run keys are built from
    // it.
    const QString today = QStringLiteral("2026-03-02");
    DeliveryOutlets outlets;
};

TEST_F(SessionRecordTest, DeliveriesArePreparedForACompletedRitualUnderItsOwnRun)
{
    const Program timed = pauseRitual();
    Program block = Blocks::make();
    SessionRecord::Session withDraft = morning();
    // The draft was begun the day before, and its day must win over the session's own: the
    // expected run is 2026-03-01, not 2026-03-02.
    withDraft.draftDay = QStringLiteral("2026-03-01");
    // The run is the one the draft started in, even when the lock was raised in another.
    SessionRecord::Session timedWithDraft = run(timed);
    // Going by the lock time would give the run of 2026-03-03; the expected day is 2026-03-02,
    // taken from the start of the draft.
    timedWithDraft.lockedAt = now().addDays(1);
    timedWithDraft.draftStartedAt = now();

    struct Case
    {
        const char* name;
        SessionOutcome outcome;
        SessionRecord::Session session;
        // Nothing here means that no delivery may be asked for; the day is then not looked at.
        std::optional<QString> folderID;
        QString day;
    };

    const QString morningID = QString::fromLatin1(RitualFolder::morningID);
    const Case cases[] = {
        {"morning", SessionOutcome::completed, morning(), morningID, today},
        {"morning's draft day",
         SessionOutcome::completed,
         withDraft,
         morningID,
         QStringLiteral("2026-03-01")},
        {"program", SessionOutcome::completed, run(timed), folderIDOf(timed), today},
        {"program's draft run", SessionOutcome::completed, timedWithDraft, folderIDOf(timed), today},
        {"emergency", SessionOutcome::emergency, morning(), std::nullopt, {}},
        {"away", SessionOutcome::away, morning(), std::nullopt, {}},
        {"none", SessionOutcome::none, run(timed), std::nullopt, {}},
        {"night block", SessionOutcome::completed, run(block), std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The outlets are shared by the cases, so the previous request has to go before sizes are
        // compared.
        outlets.asked.clear();
        const QStringList deliveries = record().prepareDeliveries(c.outcome, c.session);
        if (!c.folderID) {
            EXPECT_TRUE(outlets.asked.empty());
            EXPECT_TRUE(deliveries.isEmpty());
            continue;
        }
        ASSERT_EQ(outlets.asked.size(), 1U);
        EXPECT_EQ(outlets.asked[0].folderID, *c.folderID);
        EXPECT_EQ(outlets.asked[0].day, c.day);
        // The occurrence is the folder and the day joined by a colon, so a morning drafted on the
        // 1st ends in ":2026-03-01".
        EXPECT_EQ(outlets.asked[0].occurrenceID, *c.folderID + QLatin1Char(':') + c.day);
        EXPECT_EQ(deliveries, QStringList{QStringLiteral("envoi")});
    }
    // A case that has nothing to deliver is not a failure, so none of them may produce a message.
    EXPECT_TRUE(outlets.unprepared.isEmpty());
}

TEST_F(SessionRecordTest, AStoreThatOwesAWritePreparesNothingAndSaysSo)
{
    // The refused update leaves the store owing a write, and that debt outlasts the block: it is
    // still there once the marker is gone. Preparing then has to stop on the debt itself, not on a
    // store that refuses writes.
    blockWrites(true);
    AppState state = store->state();
    state.lastUnlockedDay = QStringLiteral("2026-03-01");
    EXPECT_FALSE(store->update(state));
    blockWrites(false);
    ASSERT_TRUE(store->pendingLocalWrites());

    EXPECT_TRUE(record().prepareDeliveries(SessionOutcome::completed, morning()).isEmpty());
    EXPECT_TRUE(outlets.asked.empty());
    EXPECT_EQ(outlets.unprepared.size(), 1);
}

TEST_F(SessionRecordTest, DeliveriesAreSentOnlyOnceTheRecordIsStored)
{
    const QStringList deliveries{QStringLiteral("envoi")};
    for (const bool program : {false, true}) {
        SCOPED_TRACE(program);
        const SessionRecord::Session session = program ? run(pauseRitual()) : morning();
        // Clears the progress stored by the previous pass, so the program starts from the same
        // empty state as the morning did.
        progress([](AppState& s) { s = AppState(); });
        outlets.flushed.clear();

        // The first attempt cannot be stored and must hold the deliveries back. The second repeats
        // the same session with writes allowed, and one flush with the same ids must follow.
        blockWrites(true);
        record().record(SessionOutcome::completed, session, deliveries);
        blockWrites(false);
        EXPECT_TRUE(outlets.flushed.empty());

        record().record(SessionOutcome::completed, session, deliveries);
        EXPECT_EQ(outlets.flushed, std::vector<QStringList>{deliveries});
    }
}

TEST_F(SessionRecordTest, AProgramLockedOutsideItsRunMarksTheRunOfTheUnlockMoment)
{
    const Program timed = pauseRitual();
    SessionRecord::Session session = run(timed);
    // 05:00: before the 06:00 to 09:00 run of the day; the unlock is at 07:00, within it.
    session.lockedAt = now().addSecs(-2 * 3600);
    record().record(SessionOutcome::completed, session, {});
    // The run is marked under the day of the unlock, although the lock itself began an hour before
    // that run opened.
    EXPECT_TRUE(store->state().programsDone.contains(timed.doneKey(today)));
}

}  // namespace
