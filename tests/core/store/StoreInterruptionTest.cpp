#include <algorithm>
#include <limits>
#include <vector>

#include <QFile>

#include <gtest/gtest.h>

#include "core/store/LocalSecret.h"
#include "core/store/SealKey.h"
#include "core/store/StoreFiles.h"
#include "support/SealedStoreFixture.h"

namespace {

/// Saves of the progress stopped at every step of the file layer, one step after the other, as a crash, a
/// full disk or a failing flush would stop them.
class StoreInterruptionTest : public SealedStoreFixture
{
protected:
    QString stateFile() const { return at(Store::stateFile); }

    std::optional<SealKey> key()
    {
        return Seal::key(LocalSecret(paths.secretsDirectory(), keychain), directory(), false);
    }

    /// Progress that carries its number in the parts a tamper report would clear.
    static AppState numbered(int number)
    {
        AppState state;
        state.lastUnlockedDay = QStringLiteral("2026-03-07");
        state.programsDone = {QStringLiteral("soir|") + QString::number(number)};
        state.blockPauseUntil = QDateTime(QDate(2026, 3, 7), QTime(7, 0), Qt::UTC);
        return state;
    }

    /// Writes `state`, stopping before step `stopAt` (counted from 0); nothing stops it when `stopAt` is
    /// never reached. Gives the number of steps the write asked about.
    int save(const AppState& state, int stopAt = std::numeric_limits<int>::max())
    {
        int steps = 0;
        static_cast<void>(
            StoreFiles::write(state, stateFile(), key(), {}, [&] { return steps++ >= stopAt; }));
        return steps;
    }

    void removeProgress() const
    {
        const QString backup = StoreFiles::backupPath(stateFile());
        for (const QString& path :
             {stateFile(), StoreFiles::sealPath(stateFile()), backup, StoreFiles::sealPath(backup)}) {
            QFile::remove(path);
        }
    }

    /// The next opening finds one of `candidates`, whole, and reports nothing.
    void expectOneOf(const std::vector<AppState>& candidates)
    {
        const auto opened = reopen();
        EXPECT_TRUE(opened->tampered().isEmpty()) << opened->tampered().join(QLatin1Char(' ')).toStdString();
        EXPECT_NE(std::find(candidates.begin(), candidates.end(), opened->state()), candidates.end())
            << opened->state().programsDone.join(QLatin1Char(' ')).toStdString();
    }
};

TEST_F(StoreInterruptionTest, AFirstSaveStoppedAtAnyStepIsNeverTamper)
{
    ASSERT_TRUE(key());
    const int steps = save(numbered(1));
    ASSERT_GT(steps, 8);
    for (int stop = 0; stop < steps; ++stop) {
        SCOPED_TRACE(stop);
        removeProgress();
        save(numbered(1), stop);
        expectOneOf({AppState(), numbered(1)});
    }
}

TEST_F(StoreInterruptionTest, ASaveStoppedAtAnyStepKeepsTheLastOrTheNewProgress)
{
    const int steps = save(numbered(1));
    for (int stop = 0; stop < steps; ++stop) {
        SCOPED_TRACE(stop);
        removeProgress();
        save(numbered(1));
        save(numbered(2), stop);
        expectOneOf({numbered(1), numbered(2)});
    }
}

TEST_F(StoreInterruptionTest, AStoppedSaveReportsWhatTheNextOpeningFinds)
{
    // A disk that fills up half-way through the second copy: the save is a success exactly when the new
    // progress is what the next opening reads.
    const int steps = save(numbered(1));
    for (int stop = 0; stop < steps; ++stop) {
        SCOPED_TRACE(stop);
        removeProgress();
        save(numbered(1));
        int step = 0;
        const bool saved =
            StoreFiles::write(numbered(2), stateFile(), key(), {}, [&] { return step++ >= stop; });
        EXPECT_EQ(reopen()->state() == numbered(2), saved);
    }
}

TEST_F(StoreInterruptionTest, TwoSavesStoppedInARowAreNeverTamper)
{
    const int steps = save(numbered(1));
    for (int first = 0; first < steps; ++first) {
        for (int second = 0; second < steps; ++second) {
            SCOPED_TRACE(testing::Message() << first << " then " << second);
            removeProgress();
            save(numbered(1));
            save(numbered(2), first);
            save(numbered(3), second);
            expectOneOf({numbered(1), numbered(2), numbered(3)});
            // The next whole save puts everything right.
            save(numbered(4));
            expectOneOf({numbered(4)});
            if (HasFailure()) {
                return;
            }
        }
    }
}

}  // namespace
