#include <QFile>

#include <gtest/gtest.h>

#include "core/time/DayKey.h"
#include "support/SealedStoreFixture.h"

namespace {

class StoreRecordsTest : public SealedStoreFixture
{
protected:
    static QString dayKey(int offset) { return DayKey::format(QDate(2025, 10, 1).addDays(offset)); }

    static AppState progress(const QString& day)
    {
        AppState state;
        state.lastUnlockedDay = day;
        state.completedDays = {day};
        state.lifeOSCheckedKey = QStringLiteral("fingerprint-4f2a");
        return state;
    }

    static MorningMemory memory(const QString& text)
    {
        return MorningMemory::make(
            QStringLiteral("2026-03-07"),
            {MorningMemory::Entry::make(QUuid::createUuid(), StepKind::write, text, {})});
    }

    static bool hasSeals(const QString& path)
    {
        return QFile::exists(StoreFiles::sealPath(path))
               || QFile::exists(StoreFiles::sealPath(StoreFiles::backupPath(path)));
    }
};

TEST_F(StoreRecordsTest, SamplesArePublishedAtMostOnceAMinute)
{
    const QString browser = QStringLiteral("org.example.browser");
    SignalCount published(*store, &Store::usageChanged);

    // The first sample after opening is published at once: the last publication lies in the distant past.
    store->record(5, browser, QStringLiteral("Browser"), QStringLiteral("2026-03-07"), clock);
    EXPECT_EQ(store->usage().total(QStringLiteral("2026-03-07")), 5);
    store->record(5, browser, QStringLiteral("Browser"), QStringLiteral("2026-03-07"), clock.addSecs(30));
    EXPECT_EQ(store->usage().total(QStringLiteral("2026-03-07")), 5);
    store->record(5, browser, QStringLiteral("Browser"), QStringLiteral("2026-03-07"), clock.addMSecs(59999));
    EXPECT_EQ(store->usage().total(QStringLiteral("2026-03-07")), 5);
    store->record(5, browser, QStringLiteral("Navigateur"), QStringLiteral("2026-03-07"), clock.addSecs(60));
    EXPECT_EQ(store->usage().total(QStringLiteral("2026-03-07")), 20);
    EXPECT_EQ(store->usage().names, (std::map<QString, QString>{{browser, QStringLiteral("Navigateur")}}));
    EXPECT_EQ(published.count(), 2);

    // Sampling never writes.
    EXPECT_FALSE(QFile::exists(at(Store::usageFile)));
}

TEST_F(StoreRecordsTest, SavingTrimsToTheLatestDaysAndWritesWithoutSeals)
{
    for (int offset = 0; offset < 130; ++offset) {
        store->record(
            offset + 1, QStringLiteral("app%1").arg(offset), QStringLiteral("App"), dayKey(offset), clock);
    }
    ASSERT_TRUE(store->saveUsage());

    const UsageLog& usage = store->usage();
    ASSERT_EQ(usage.days.size(), 120U);
    EXPECT_EQ(usage.days.begin()->first, dayKey(10));
    EXPECT_EQ(usage.days.rbegin()->first, dayKey(129));
    EXPECT_EQ(usage.names.size(), 130U);
    EXPECT_FALSE(hasSeals(at(Store::usageFile)));
    EXPECT_EQ(FileMode::readFile(at(Store::usageFile)), FileMode::readFile(at("usage.backup.json")));
    EXPECT_EQ(reopen()->usage(), usage);

    // Nothing new: nothing is published, but the file is written all the same.
    ASSERT_TRUE(QFile::remove(at(Store::usageFile)));
    SignalCount published(*store, &Store::usageChanged);
    ASSERT_TRUE(store->saveUsage());
    EXPECT_EQ(published.count(), 0);
    EXPECT_TRUE(QFile::exists(at(Store::usageFile)));
}

TEST_F(StoreRecordsTest, SavingPublishesWhatSamplingHeldBack)
{
    store->record(5, QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("2026-03-07"), clock);
    store->record(
        7, QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("2026-03-07"), clock.addSecs(10));
    ASSERT_TRUE(store->saveUsage());
    EXPECT_EQ(store->usage().total(QStringLiteral("2026-03-07")), 12);
    // The save counts as a publication: the next sample within the minute is held back again.
    store->record(
        1, QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("2026-03-07"), clock.addSecs(50));
    EXPECT_EQ(store->usage().total(QStringLiteral("2026-03-07")), 12);
}

TEST_F(StoreRecordsTest, ARefusedUsageWriteKeepsTheLogForTheNextSave)
{
    store->record(5, QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("2026-03-07"), clock);
    blockWrites();
    EXPECT_FALSE(store->saveUsage());
    EXPECT_EQ(store->usage().total(QStringLiteral("2026-03-07")), 5);
    EXPECT_FALSE(QFile::exists(at(Store::usageFile)));

    unblockWrites();
    ASSERT_TRUE(store->saveUsage());
    EXPECT_EQ(reopen()->usage().total(QStringLiteral("2026-03-07")), 5);
}

TEST_F(StoreRecordsTest, ConnectionOutcomesAreWrittenAtOnceAndAlwaysShown)
{
    ASSERT_TRUE(store->recordConnection(
        ConnectionKind::obsidian, QStringLiteral("folder-test"), true, QStringLiteral("ok")));
    const std::optional<ConnectionRecord> first =
        store->connectionLog().latest(ConnectionKind::obsidian, {QStringLiteral("folder-test")});
    ASSERT_TRUE(first);
    EXPECT_EQ(first->attemptedAt, clock);
    EXPECT_FALSE(store->connectionLogWriteFailed());
    EXPECT_FALSE(hasSeals(at(Store::connectionsFile)));
    EXPECT_EQ(reopen()->connectionLog(), store->connectionLog());

    // A refused write: the outcome is shown all the same, and the flag tells the disk lacks it.
    blockWrites();
    clock = clock.addSecs(60);
    EXPECT_FALSE(store->recordConnection(
        ConnectionKind::webhook, QStringLiteral("send"), false, QStringLiteral("network")));
    EXPECT_TRUE(store->connectionLog().latest(ConnectionKind::webhook, {QStringLiteral("send")}));
    EXPECT_TRUE(store->connectionLogWriteFailed());

    // The next successful write clears it; an outcome the log does not accept changes nothing but is written.
    unblockWrites();
    const ConnectionLog before = store->connectionLog();
    SignalCount cleared(*store, &Store::connectionLogWriteFailedChanged);
    ASSERT_TRUE(store->recordConnection(
        ConnectionKind::webhook, QStringLiteral("not an operation"), true, QStringLiteral("ok")));
    EXPECT_EQ(store->connectionLog(), before);
    EXPECT_FALSE(store->connectionLogWriteFailed());
    EXPECT_EQ(cleared.count(), 1);
    EXPECT_EQ(reopen()->connectionLog(), before);
}

TEST_F(StoreRecordsTest, ProgressIsPublishedFirstAndWrittenSealed)
{
    const AppState saved = progress(QStringLiteral("2026-03-07"));
    ASSERT_TRUE(store->update(saved));
    EXPECT_EQ(store->state(), saved);
    EXPECT_TRUE(QFile::exists(StoreFiles::sealPath(at(Store::stateFile))));
    EXPECT_TRUE(FileMode::readFile(at(Store::stateFile)).contains("fingerprint-4f2a"));
    const auto next = reopen();
    EXPECT_EQ(next->state(), saved);
    EXPECT_TRUE(next->tampered().isEmpty());
}

TEST_F(StoreRecordsTest, AFailedProgressSaveIsOwedUntilASaveSucceeds)
{
    ASSERT_TRUE(store->update(progress(QStringLiteral("2026-03-06"))));
    blockWrites();
    SignalCount pending(*store, &Store::pendingLocalWritesChanged);
    const AppState newer = progress(QStringLiteral("2026-03-07"));

    EXPECT_FALSE(store->update(newer));
    EXPECT_EQ(store->state(), newer);
    EXPECT_TRUE(store->stateWriteFailed());
    EXPECT_TRUE(store->pendingLocalWrites());
    EXPECT_FALSE(store->retryLocalWrites());
    EXPECT_EQ(pending.count(), 1);
    EXPECT_EQ(reopen()->state().lastUnlockedDay, QStringLiteral("2026-03-06"));

    unblockWrites();
    EXPECT_TRUE(store->retryLocalWrites());
    EXPECT_FALSE(store->stateWriteFailed());
    EXPECT_FALSE(store->pendingLocalWrites());
    EXPECT_EQ(pending.count(), 2);
    EXPECT_EQ(reopen()->state(), newer);
}

TEST_F(StoreRecordsTest, MorningMemoryIsNeverSealedAndClearingForgivesWhatIsOwed)
{
    const MorningMemory saved = memory(QStringLiteral("Appeler Léa"));
    ASSERT_TRUE(store->saveMorningMemory(saved));
    EXPECT_EQ(store->morningMemory(), saved);
    EXPECT_FALSE(hasSeals(at(Store::morningMemoryFile)));
    EXPECT_EQ(reopen()->morningMemory(), saved);

    blockWrites();
    const MorningMemory newer = memory(QStringLiteral("Courir"));
    EXPECT_FALSE(store->saveMorningMemory(newer));
    EXPECT_EQ(store->morningMemory(), newer);
    EXPECT_TRUE(store->morningMemoryWriteFailed());
    EXPECT_TRUE(store->pendingLocalWrites());

    // Clearing deletes the files even while a cloud restore is pending: they are not the restore's.
    store->clearMorningMemory();
    EXPECT_FALSE(store->morningMemory());
    EXPECT_FALSE(store->morningMemoryWriteFailed());
    EXPECT_FALSE(QFile::exists(at(Store::morningMemoryFile)));
    EXPECT_FALSE(QFile::exists(at("morning-memory.backup.json")));
    EXPECT_TRUE(store->retryLocalWrites());
    unblockWrites();
    EXPECT_FALSE(reopen()->morningMemory());

    // Clearing what is not there is harmless.
    store->clearMorningMemory();
    EXPECT_FALSE(store->morningMemory());
}

TEST_F(StoreRecordsTest, RetryingWithNothingOwedWritesNothing)
{
    ASSERT_TRUE(store->update(progress(QStringLiteral("2026-03-07"))));
    ASSERT_TRUE(store->saveMorningMemory(memory(QStringLiteral("Lire"))));
    const auto before = snapshot();
    EXPECT_TRUE(store->retryLocalWrites());
    EXPECT_EQ(snapshot(), before);
}

TEST_F(StoreRecordsTest, RetryingWritesTheOwedMemoryOnce)
{
    blockWrites();
    const MorningMemory saved = memory(QStringLiteral("Méditer"));
    EXPECT_FALSE(store->saveMorningMemory(saved));
    unblockWrites();
    EXPECT_TRUE(store->retryLocalWrites());
    EXPECT_FALSE(store->morningMemoryWriteFailed());
    EXPECT_EQ(reopen()->morningMemory(), saved);
}

}  // namespace
