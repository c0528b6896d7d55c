/*
 * Drives a NextActionModel through its public calls and compares three views of a session: the
 * document in memory, the copy read back from the folder, and the message for the user. The
 * fixture hands the model its lock test, wall clock, uptime reader and save function, so a test
 * changes a field such as m_locked or m_uptime and then calls the model, or advances the fake
 * clock to run the heartbeat. Elapsed time has to follow uptime, and an interruption has to be on
 * disk before its call returns. When that write fails, the pause stays frozen in memory until
 * retryCheckpoint writes it.
 */
#include "app/viewmodels/nextaction/NextActionModel.h"

#include <memory>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/viewmodels/nextaction/NextActionExperience.h"
#include "platform/fake/FakeClock.h"
#include "platform/fake/FakeSystemEvents.h"

namespace {

// These texts are compared in full with message(), so a change of wording in the model has to be
// repeated here.
const QString kInterrupted =
    QStringLiteral("Minuteur mis en pause avant l’interruption. Reprends-le quand tu es prêt.");
const QString kFrozen = QStringLiteral(
    "Le minuteur est figé en mémoire, mais ce point n’a pas été enregistré. Réessaie avant de reprendre.");
const QString kSaveFailed =
    QStringLiteral("Enregistrement impossible. Ta dernière copie reste conservée ; vérifie "
                   "l’espace disque et les droits du dossier avant de réessayer.");
const QString kJournalUnavailable =
    QStringLiteral("Journal indisponible ou vide. Tu peux écrire ta prochaine action directement.");

/// A model over a temporary folder with hand-moved clocks, a lock switch and a disk that can be made to fail.
/// `awake` and `asleep` move the wall clock alone, as the model is asked between heartbeats; the heartbeat
/// itself runs when the fake clock is advanced.
class NextActionModelTest : public ::testing::Test
{
protected:
    // Nothing in the fixture creates this subfolder, so the first save has to cope with its
    // absence.
    QString folder() const { return m_dir.filePath(QStringLiteral("store")); }

    QString journal() const { return m_dir.filePath(QStringLiteral("journal.md")); }

    // Models made in one test share the folder, clocks and switches, so a second call stands for a
    // relaunch on the same data. The callbacks capture this, so a model must not outlive the
    // fixture.
    std::unique_ptr<NextActionModel> makeModel()
    {
        return std::make_unique<NextActionModel>(
            folder(),
            journal(),
            [this] { return !m_locked; },
            m_clock,
            [this] { return m_uptime; },
            [this](const NextActionDocument& document,
                   const QString& directory) -> Result<void, NextActionStorage::SaveError> {
                // Counted before the disk check, so refused attempts are included and an unchanged
                // count proves that no write was even tried.
                ++m_writes;
                // Returning before the real save leaves the previous file untouched, which is what
                // the failure tests then read back.
                if (m_diskFull) {
                    return make_unexpected(NextActionStorage::SaveError::fileSystem);
                }
                return NextActionStorage::save(document, directory);
            });
    }

    /// Time passes awake: both clocks move.
    void awake(double seconds)
    {
        m_clock.setNow(m_clock.now().addMSecs(static_cast<qint64>(seconds * 1000)));
        m_uptime += seconds;
    }

    /// The machine sleeps: only the wall clock moves.
    void asleep(double seconds)
    {
        m_clock.setNow(m_clock.now().addMSecs(static_cast<qint64>(seconds * 1000)));
    }

    // Loads the file again on each call, so it tells what was written and not what the model
    // holds. It is empty when the stored document has no timebox, so a test must have started a
    // session before dereferencing it.
    std::optional<FocusTimebox> onDisk() const { return NextActionStorage::load(folder()).document.timebox; }

    void writeJournal(const QByteArray& bytes) const
    {
        QFile file(journal());
        // A failed ASSERT leaves only this helper, not the calling test. The bytes are flushed
        // when file is destroyed on return, so a caller can load the journal at once.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    QTemporaryDir m_dir;
    FakeClock m_clock{QDateTime::fromSecsSinceEpoch(1800000000, Qt::UTC)};
    // Starting above zero forces elapsed time to be a difference: after 20 seconds awake the
    // uptime reads 120, yet 20 is expected.
    double m_uptime = 100;
    bool m_locked = false;
    bool m_diskFull = false;
    int m_writes = 0;
};

// Follows a one-minute session through an unannounced sleep, an announced one and its completion.
// The awake spans of 20, 10 and 30 seconds add up to exactly 60, while the hours asleep add
// nothing.
TEST_F(NextActionModelTest, TimeAsleepNeverCounts)
{
    FakeSystemEvents events;
    auto model = makeModel();
    model->watch(events);
    model->setAction(QStringLiteral("  Écrire le plan \n"));
    model->setMinutes(1);
    model->start();
    ASSERT_TRUE(model->isRunning());
    EXPECT_TRUE(model->heartbeatActive());
    // What start wrote is a session still running, and load reports that as interrupted because
    // nobody paused it.
    EXPECT_TRUE(NextActionStorage::load(folder()).interrupted);
    // Trimming applies to the saved plan only; the field keeps the text exactly as typed.
    EXPECT_EQ(model->document().plan.text, QStringLiteral("Écrire le plan"));
    EXPECT_EQ(model->action(), QStringLiteral("  Écrire le plan \n"));

    // A sleep that nobody announced (a heartbeat finds the machine woken an hour later) counts nothing.
    awake(20);
    asleep(3600);
    // 60 - 20 = 40: the wall clock moved by 3620 seconds, the uptime by 20.
    EXPECT_DOUBLE_EQ(model->remaining(*model->document().timebox), 40);
    model->checkpoint();
    EXPECT_TRUE(model->isRunning());
    EXPECT_DOUBLE_EQ(onDisk()->elapsed(), 20);

    // An announced sleep pauses and writes before returning, and time asleep is ignored after resume too.
    awake(10);
    // No checkpoint call follows, so the pause and its write must happen inside the sleep handler:
    // 20 + 10 = 30 seconds on disk.
    events.simulateSleep();
    EXPECT_TRUE(model->hasPausedSession());
    EXPECT_FALSE(model->heartbeatActive());
    EXPECT_EQ(onDisk()->phase(), FocusPhase::paused);
    EXPECT_DOUBLE_EQ(onDisk()->elapsed(), 30);
    EXPECT_EQ(model->message(), kInterrupted);
    asleep(7200);
    EXPECT_DOUBLE_EQ(model->remaining(*model->document().timebox), 30);
    model->resume();
    awake(30);
    // 30 seconds before the pause and 30 after it fill the minute, so this checkpoint finds the
    // session complete and also stops the heartbeat.
    model->checkpoint();
    EXPECT_EQ(model->document().timebox->phase(), FocusPhase::completed);
    EXPECT_FALSE(model->heartbeatActive());
}

// Sets the wall clock back one hour and then forward two, while only 5 seconds of uptime pass.
// Both times 1500 - 5 = 1495 seconds remain, from the default of 25 minutes.
TEST_F(NextActionModelTest, WallClockJumpsMoveNothingAndSessionLockPauses)
{
    FakeSystemEvents events;
    auto model = makeModel();
    model->watch(events);
    model->setAction(QStringLiteral("Relire"));
    model->start();
    m_clock.setNow(m_clock.now().addSecs(-3600));
    // Moved by hand because awake would also move the wall clock, which has to run backwards here.
    m_uptime += 5;
    EXPECT_DOUBLE_EQ(model->remaining(*model->document().timebox), 25 * 60 - 5);
    m_clock.setNow(m_clock.now().addSecs(7200));
    EXPECT_DOUBLE_EQ(model->remaining(*model->document().timebox), 25 * 60 - 5);

    events.simulateLock();
    EXPECT_EQ(onDisk()->phase(), FocusPhase::paused);
    EXPECT_DOUBLE_EQ(onDisk()->elapsed(), 5);
}

// Covers the lock switch without any system events: the model has to ask the callback itself on
// start, on each heartbeat and on resume.
TEST_F(NextActionModelTest, HeartbeatPausesWhenTheLockIsUpAndLockRefusesStart)
{
    auto model = makeModel();
    model->setAction(QStringLiteral("Relire"));
    m_locked = true;
    model->start();
    // The refusal is silent and leaves no trace: no session, no message and no file.
    EXPECT_FALSE(model->document().timebox);
    EXPECT_FALSE(model->message());
    EXPECT_FALSE(QFile::exists(QDir(folder()).filePath(QStringLiteral("next-action.json"))));

    m_locked = false;
    model->start();
    awake(15);
    m_locked = true;
    // The checkpoint finds the lock up, so it pauses the session instead of merely recording its
    // 15 seconds.
    model->checkpoint();
    EXPECT_EQ(onDisk()->phase(), FocusPhase::paused);
    EXPECT_EQ(model->message(), kInterrupted);
    // Still locked, so resume must leave the session paused.
    model->resume();
    EXPECT_TRUE(model->hasPausedSession());
}

TEST_F(NextActionModelTest, FailedCheckpointsAreRetried)
{
    auto model = makeModel();
    model->setAction(QStringLiteral("Relire"));
    model->start();

    // A heartbeat that cannot write keeps running from the last written point; the next tick writes it.
    awake(15);
    m_diskFull = true;
    model->checkpoint();
    EXPECT_TRUE(model->isRunning());
    EXPECT_EQ(model->message(), kSaveFailed);
    // The disk still holds the copy that start wrote, at zero seconds.
    EXPECT_DOUBLE_EQ(onDisk()->elapsed(), 0);
    awake(15);
    m_diskFull = false;
    model->checkpoint();
    // 15 + 15 = 30: the seconds of the failed heartbeat are not lost, since the running session
    // kept them in memory.
    EXPECT_DOUBLE_EQ(onDisk()->elapsed(), 30);
    EXPECT_FALSE(model->message());

    // A pause that cannot write freezes in memory, survives a sleep and is written as it was by the retry.
    m_diskFull = true;
    model->pauseForInterruption();
    EXPECT_TRUE(model->hasUnsavedCheckpoint());
    EXPECT_EQ(model->message(), kFrozen);
    // No time has passed since the last checkpoint, so this is 30 seconds.
    const double frozen = model->document().timebox->elapsed();
    asleep(3600);
    awake(60);
    // While the frozen point is unsaved, none of these four calls may change it: resuming would
    // let time run on, and starting or clearing would replace it.
    model->resume();
    model->start();
    model->save();
    model->clear();
    EXPECT_TRUE(model->hasPausedSession());
    // 1500 - 30 = 1470, although an hour asleep and a minute awake have gone by since the pause.
    EXPECT_DOUBLE_EQ(model->remaining(*model->document().timebox), 25 * 60 - frozen);
    // The pause never reached the disk, so the file still describes a running session.
    EXPECT_TRUE(NextActionStorage::load(folder()).interrupted);

    m_diskFull = false;
    model->retryCheckpoint();
    EXPECT_FALSE(model->hasUnsavedCheckpoint());
    EXPECT_EQ(onDisk()->phase(), FocusPhase::paused);
    // The retry writes the frozen value and not the time of the retry, so the minute spent waiting
    // is not added.
    EXPECT_DOUBLE_EQ(onDisk()->elapsed(), frozen);
    EXPECT_EQ(model->message(),
              QStringLiteral("Le point de pause est enregistré. Tu peux reprendre le minuteur."));
}

TEST_F(NextActionModelTest, LoadMessagesAndReadOnlyStorage)
{
    {
        auto model = makeModel();
        // With no file yet, the model starts from defaults and does not treat the absence as an
        // error.
        EXPECT_EQ(model->minutes(), 25);
        EXPECT_FALSE(model->message());
        EXPECT_FALSE(model->storageUnavailable());
        model->setAction(QStringLiteral("Relire"));
        model->start();
    }
    // Quit without a pause: the next launch finds it paused at its last written point.
    EXPECT_EQ(makeModel()->message(),
              QStringLiteral("Reprise en pause : le temps écoulé hors de Zelmar n’est pas compté."));
    // A second relaunch still finds the session paused: opening the store does not use up the
    // interruption.
    EXPECT_TRUE(makeModel()->hasPausedSession());

    QFile file(QDir(folder()).filePath(QStringLiteral("next-action.json")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(R"({"version":2})");
    file.close();
    auto model = makeModel();
    EXPECT_TRUE(model->storageUnavailable());
    // Copied by value so that it can be compared after the calls below, which must not replace it.
    const std::optional<QString> loadMessage = model->message();
    EXPECT_TRUE(loadMessage->startsWith(QStringLiteral("Ces données viennent d’une version plus récente")));
    model->setAction(QStringLiteral("Autre"));
    model->save();
    model->start();
    model->clear();
    // The one write is the start in the first block. Neither the relaunches nor save, start and
    // clear on the refused store called the save function.
    EXPECT_EQ(m_writes, 1);
    EXPECT_EQ(model->message(), loadMessage);
}

TEST_F(NextActionModelTest, DraftRulesAndFailedSaveKeepTheDocument)
{
    auto model = makeModel();

    // A draft needs a non-blank action, and its destination must be empty or an https address;
    // surrounding spaces are tolerated.
    const struct
    {
        const char* action;
        const char* destination;
        bool valid;
    } drafts[] = {
        {"   \n", "", false},
        {"Relire", "http://exemple.fr", false},
        {"Relire", "  https://exemple.fr  ", true},
        {"Relire", "", true},
    };

    for (const auto& draft : drafts) {
        model->setAction(QString::fromUtf8(draft.action));
        model->setDestination(QString::fromUtf8(draft.destination));
        EXPECT_EQ(model->draftIsValid(), draft.valid) << draft.action << draft.destination;
    }
    model->setDestination(QStringLiteral(" https://exemple.fr "));
    model->save();
    EXPECT_EQ(model->document().plan.destination, QStringLiteral("https://exemple.fr"));

    m_diskFull = true;
    // A copy taken before the failing save, so that a document changed too early would show as a
    // difference.
    const NextActionDocument saved = model->document();
    model->setAction(QStringLiteral("Nouveau"));
    model->save();
    EXPECT_EQ(model->document(), saved);
    EXPECT_EQ(model->message(), kSaveFailed);
    // The draft survives the failure, so the user can try again without retyping.
    EXPECT_EQ(model->action(), QStringLiteral("Nouveau"));
}

TEST_F(NextActionModelTest, JournalPhrases)
{
    auto model = makeModel();
    model->loadJournal();
    EXPECT_EQ(model->message(), kJournalUnavailable);

    // The newest day comes last in the file but first among the candidates. Its title, comment and
    // rule lines must not count as phrases.
    QByteArray text = "## 2026-10-28\nAncienne\n\n## 2026-10-29 — Soir\n# Titre\n<!-- note -->\n---\n";
    for (int i = 0; i < 10; ++i) {
        text += "Phrase " + QByteArray::number(i) + "\n";
    }
    writeJournal(text);
    model->loadJournal();
    ASSERT_TRUE(model->journalPresented());
    // Eight phrases from the newest day, 0 to 7, plus the single one of the older day make nine;
    // phrases 8 and 9 are left out.
    ASSERT_EQ(model->candidates().size(), 9u);
    EXPECT_EQ(model->candidates()[0].text, QStringLiteral("Phrase 0"));
    // The id ends with the phrase's position once the skipped lines are left out.
    EXPECT_TRUE(model->candidates()[7].id.endsWith(QStringLiteral(":7")));
    EXPECT_EQ(model->candidates()[8].text, QStringLiteral("Ancienne"));
    EXPECT_EQ(model->candidates()[8].day, QStringLiteral("2026-10-28"));

    model->use(model->candidates()[3]);
    EXPECT_EQ(model->action(), QStringLiteral("Phrase 3"));
    EXPECT_FALSE(model->journalPresented());
    // Picking a phrase only fills the field; nothing is written until the user saves or starts.
    EXPECT_EQ(m_writes, 0);

    // These bytes cannot occur in UTF-8, so the file counts as unreadable.
    writeJournal("\xff\xfe");
    model->loadJournal();
    EXPECT_EQ(model->message(), kJournalUnavailable);
    // Plain text one byte longer than 8,000,000, so size is the only ground for refusing it.
    writeJournal(QByteArray(8000001, 'a'));
    model->loadJournal();
    EXPECT_EQ(model->message(), kJournalUnavailable);
    // A file that can be read but is empty gets its own message, unlike a missing or refused one.
    writeJournal("");
    model->loadJournal();
    EXPECT_EQ(
        model->message(),
        QStringLiteral("Aucune phrase disponible dans le journal. Écris ta prochaine action directement."));
}

TEST(NextActionExperience, EveryCheckHoldsAndNothingIsLeftBehind)
{
    // Listed beforehand so that folders left by earlier runs do not fail the test. Another run of
    // the same checks at the same moment could still change the list.
    const QStringList before =
        QDir(QDir::tempPath()).entryList({QStringLiteral("zelmar-next-action-check-*")}, QDir::Dirs);
    const std::map<QString, bool> results = NextActionExperience::check();
    const std::map<QString, bool> expected = {
        {QStringLiteral("next_action_does_not_read_journal_on_init"), true},
        {QStringLiteral("next_action_saved_before_handler_returns"), true},
        {QStringLiteral("next_action_journal_requires_explicit_choice"), true},
        {QStringLiteral("next_action_journal_prefill_does_not_save_implicitly"), true},
        {QStringLiteral("next_action_start_is_durable_before_return"), true},
        {QStringLiteral("next_action_interruption_is_durable_before_return"), true},
        {QStringLiteral("next_action_stop_does_not_claim_completion"), true},
        {QStringLiteral("next_action_active_lock_refuses_timer_start"), true},
        {QStringLiteral("next_action_clock_jump_does_not_complete_timebox"), true},
        {QStringLiteral("next_action_failed_pause_stays_frozen_across_sleep"), true},
        {QStringLiteral("next_action_failed_pause_retry_saves_same_frozen_checkpoint"), true},
    };
    // Comparing the whole map also catches a check that was added, renamed or dropped, not just
    // one that returned false.
    EXPECT_EQ(results, expected);
    EXPECT_EQ(QDir(QDir::tempPath()).entryList({QStringLiteral("zelmar-next-action-check-*")}, QDir::Dirs),
              before);
}

TEST_F(NextActionModelTest, TheHeartbeatRunsOnTheInjectedClockAndPausesWhenTheLockComesUp)
{
    auto model = makeModel();
    model->setAction(QStringLiteral("Écrire le plan"));
    model->setMinutes(1);
    model->start();
    ASSERT_TRUE(model->heartbeatActive());

    // Fifteen awake seconds: the heartbeat writes the time run so far.
    m_uptime += 15;
    // The heartbeat runs inside advance and reads the uptime there, which is why the uptime has to
    // be moved first.
    m_clock.advance(std::chrono::seconds(15));
    ASSERT_TRUE(onDisk());
    EXPECT_DOUBLE_EQ(onDisk()->elapsed(), 15);
    EXPECT_TRUE(model->isRunning());

    // The lock comes up: the next heartbeat pauses and writes.
    m_locked = true;
    m_uptime += 15;
    m_clock.advance(std::chrono::seconds(15));
    EXPECT_TRUE(model->hasPausedSession());
    // The pause counts time up to the heartbeat that found the lock: 15 + 15 = 30 seconds.
    EXPECT_DOUBLE_EQ(onDisk()->elapsed(), 30);
    EXPECT_FALSE(model->heartbeatActive());
}

}  // namespace
