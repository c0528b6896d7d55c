#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "core/model/SettingsBackup.h"
#include "core/time/DayKey.h"
#include "support/SealedStoreFixture.h"

namespace {

class StoreRestoreTest : public SealedStoreFixture
{
protected:
    void SetUp() override
    {
        SealedStoreFixture::SetUp();
        Config config = store->config();
        config.why = QStringLiteral("Écrire avant les écrans");
        config.emergencyCodeHash = QStringLiteral("hash");
        config.apiKey = QStringLiteral("zel_0123456789abcdef0123456789abcdef");
        config.resetHour = 6;
        config.steps = {Step::make(StepKind::write, QStringLiteral("Intention")),
                        Step::make(StepKind::timer, QStringLiteral("Respirer"))};
        ASSERT_TRUE(store->update(config));
    }

    SettingsRestore proposal(const QString& why) const
    {
        Config imported;
        imported.why = why;
        imported.resetHour = 5;
        imported.resetMinute = 45;
        return SettingsRestore::make(
            imported, store->config(), std::nullopt, std::nullopt, QStringLiteral("réglages.json"));
    }

    QStringList historyFiles() const
    {
        return QDir(at(Store::settingsRestoreHistoryFolder)).entryList(QDir::Files, QDir::Name);
    }

    void commitUntil(const QDateTime& until)
    {
        Engagement engagement;
        engagement.since = clock.addDays(-1);
        engagement.until = until;
        engagement.resetHour = 6;
        engagement.activeWeekdays = {1, 2, 3, 4, 5, 6, 7};
        commit(engagement);
    }

    /// The first step with a longer writing, as the practice review proposes it, applied to the settings.
    StepAdjustment adjustFirstStep()
    {
        StepAdjustment adjustment;
        adjustment.original = store->config().steps.front();
        adjustment.applied = adjustment.original;
        adjustment.applied.minWords = 80;
        adjustment.createdAt = clock;
        Config config = store->config();
        config.steps.front() = adjustment.applied;
        EXPECT_TRUE(store->update(config));
        return adjustment;
    }
};

TEST_F(StoreRestoreTest, ARestoreKeepsTheReplacedSettingsBeforeSavingTheProposal)
{
    const FileMode::Umask mask(0);
    const Config replaced = store->config();
    const SettingsRestore first = proposal(QStringLiteral("Importé"));

    ASSERT_TRUE(store->restoreSettings(first, false));

    Config expected = first.proposed();
    expected.lifeOSDestinationID = replaced.lifeOSDestinationID;
    EXPECT_EQ(store->config(), expected);
    EXPECT_EQ(store->savedAt(), clock);

    const QByteArray data = *SettingsBackup::exportFile(replaced, clock, std::nullopt);
    EXPECT_EQ(FileMode::readFile(at(Store::previousSettingsRestoreFile)), data);
    EXPECT_EQ(FileMode::of(at(Store::previousSettingsRestoreFile)), 0600);
    EXPECT_FALSE(QFile::exists(at("settings-restore-previous.backup.json")));
    EXPECT_EQ(FileMode::of(at(Store::settingsRestoreHistoryFolder)), 0700);
    const QStringList history = historyFiles();
    ASSERT_EQ(history.size(), 1);
    EXPECT_TRUE(history.front().startsWith(QStringLiteral("2026-03-07T06-30-15Z-")));
    EXPECT_TRUE(history.front().endsWith(QStringLiteral(".json")));
    EXPECT_FALSE(history.front().contains(QLatin1Char(':')));
    const QString historyFile = at(Store::settingsRestoreHistoryFolder) + QLatin1Char('/') + history.front();
    EXPECT_EQ(FileMode::readFile(historyFile), data);
    EXPECT_EQ(FileMode::of(historyFile), 0600);

    // The copy is the export form: no secrets, switched off.
    ASSERT_TRUE(store->previousSettingsRestore());
    EXPECT_EQ(store->previousSettingsRestore(), SettingsBackup::read(data));
    EXPECT_TRUE(store->previousSettingsRestore()->apiKey.isEmpty());
    EXPECT_TRUE(store->previousSettingsRestore()->emergencyCodeHash.isEmpty());
    EXPECT_FALSE(store->previousSettingsRestore()->enabled);
    EXPECT_EQ(store->previousSettingsRestore()->resetHour, 6);
    EXPECT_EQ(store->previousSettingsRestoredAt(), clock);

    const auto next = reopen();
    EXPECT_EQ(next->config(), expected);
    EXPECT_EQ(next->previousSettingsRestore(), store->previousSettingsRestore());
    EXPECT_EQ(next->previousSettingsRestoredAt(), clock);

    // A second restore adds a history file and replaces the previous-settings file.
    clock = clock.addSecs(3600);
    const Config replacedAgain = store->config();
    ASSERT_TRUE(store->restoreSettings(proposal(QStringLiteral("Encore")), false));
    EXPECT_EQ(historyFiles().size(), 2);
    EXPECT_EQ(FileMode::readFile(at(Store::previousSettingsRestoreFile)),
              *SettingsBackup::exportFile(replacedAgain, clock, std::nullopt));
    EXPECT_EQ(store->previousSettingsRestore()->resetHour, 5);
    EXPECT_EQ(store->previousSettingsRestoredAt(), clock);
}

TEST_F(StoreRestoreTest, RefusedRestoresWriteNothing)
{
    struct Case
    {
        const char* name;
        std::function<void()> arrange;
        bool engaged = false;
        bool stale = false;
    };

    const Case cases[] = {
        {"a commitment the caller knows of", [] {}, true},
        {"a running commitment",
         [this] {
             commitUntil(clock.addDays(1));
         }},
        {"settings changed since the preview", [] {}, false, true},
        {"a pending cloud restore",
         [this] {
             blockWrites();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        SettingsRestore restore = proposal(QStringLiteral("Importé"));
        if (c.stale) {
            restore.current.why = QStringLiteral("Avant ma dernière modification");
        }
        const Config before = store->config();
        const auto files = snapshot();

        EXPECT_FALSE(store->restoreSettings(restore, c.engaged));
        EXPECT_EQ(snapshot(), files);
        EXPECT_EQ(store->config(), before);
        EXPECT_FALSE(store->previousSettingsRestore());
        EXPECT_FALSE(store->savedAt() > clock);
        QFile::remove(paths.engagementFile());
        QFile::remove(at(StoreFiles::pendingRestoreName));
    }

    // A commitment that has ended no longer holds anything back.
    commitUntil(clock.addSecs(-1));
    EXPECT_TRUE(store->restoreSettings(proposal(QStringLiteral("Importé")), false));
}

TEST_F(StoreRestoreTest, ARestoreWhoseSaveFailsKeepsTheCopiesButNotTheProposal)
{
    const Config before = store->config();
    // A folder in place of the settings' backup copy makes the settings save fail.
    ASSERT_TRUE(QFile::remove(at("config.backup.json")));
    ASSERT_TRUE(QDir().mkpath(at("config.backup.json")));

    EXPECT_FALSE(store->restoreSettings(proposal(QStringLiteral("Importé")), false));
    EXPECT_EQ(store->config(), before);
    EXPECT_EQ(historyFiles().size(), 1);
    EXPECT_TRUE(QFile::exists(at(Store::previousSettingsRestoreFile)));
    EXPECT_FALSE(store->previousSettingsRestore());
    EXPECT_FALSE(store->previousSettingsRestoredAt());
}

TEST_F(StoreRestoreTest, AnAdjustmentIsMeasuredAroundItsRitualDay)
{
    struct Case
    {
        const char* name;
        int resetHour;
        int resetMinute;
        QDateTime createdAt;
        QDate ritualDay;
    };

    // Paris: summer time from 2026-03-29 01:00 UTC (02:00 → 03:00), winter time from 2026-10-25 01:00 UTC
    // (03:00 → 02:00).
    const Case cases[] = {
        {"an hour before the reset",
         6,
         0,
         QDateTime(QDate(2026, 3, 7), QTime(4, 0), Qt::UTC),
         QDate(2026, 3, 6)},
        {"at the reset", 6, 0, QDateTime(QDate(2026, 3, 7), QTime(5, 0), Qt::UTC), QDate(2026, 3, 7)},
        {"a reset the clock skips, before",
         2,
         30,
         QDateTime(QDate(2026, 3, 29), QTime(0, 50), Qt::UTC),
         QDate(2026, 3, 28)},
        {"a reset the clock skips, after",
         2,
         30,
         QDateTime(QDate(2026, 3, 29), QTime(1, 10), Qt::UTC),
         QDate(2026, 3, 29)},
        {"a reset that happens twice, first time",
         2,
         30,
         QDateTime(QDate(2026, 10, 25), QTime(0, 15), Qt::UTC),
         QDate(2026, 10, 24)},
        {"a reset that happens twice, second time",
         2,
         30,
         QDateTime(QDate(2026, 10, 25), QTime(1, 15), Qt::UTC),
         QDate(2026, 10, 25)},
        {"already the next day in the machine's zone",
         0,
         0,
         QDateTime(QDate(2026, 3, 6), QTime(12, 0), Qt::UTC),
         QDate(2026, 3, 6)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Config config = store->config();
        config.resetHour = c.resetHour;
        config.resetMinute = c.resetMinute;
        ASSERT_TRUE(store->update(config));
        StepAdjustment adjustment = adjustFirstStep();
        adjustment.createdAt = c.createdAt;

        ASSERT_TRUE(store->saveAdjustment(adjustment));
        ASSERT_TRUE(store->adjustmentExperiment());
        const AdjustmentExperiment& experiment = *store->adjustmentExperiment();
        QStringList before;
        QStringList after;
        for (int offset = 1; offset <= 7; ++offset) {
            before.prepend(DayKey::format(c.ritualDay.addDays(-offset)));
            after.append(DayKey::format(c.ritualDay.addDays(offset)));
        }
        EXPECT_EQ(experiment.baseline.days, before);
        EXPECT_EQ(experiment.followupDays, after);
        EXPECT_EQ(experiment.resetHour, c.resetHour);
        EXPECT_EQ(experiment.resetMinute, c.resetMinute);
        EXPECT_EQ(experiment.change, adjustment);
    }
}

TEST_F(StoreRestoreTest, AnAdjustmentIsSealedPublishedAndReadBack)
{
    AppState state;
    state.completedDays = {
        QStringLiteral("2026-03-01"), QStringLiteral("2026-03-03"), QStringLiteral("2026-03-07")};
    state.history = {{QStringLiteral("2026-03-02"), clock, clock, true}};
    ASSERT_TRUE(store->update(state));
    const StepAdjustment adjustment = adjustFirstStep();

    ASSERT_TRUE(store->saveAdjustment(adjustment));
    EXPECT_EQ(store->lastAdjustment(), adjustment);
    ASSERT_TRUE(store->adjustmentExperiment());
    EXPECT_EQ(store->adjustmentExperiment()->baseline.completed, 2);
    EXPECT_EQ(store->adjustmentExperiment()->baseline.emergency, 1);
    EXPECT_TRUE(QFile::exists(at("last-adjustment.json.sig")));
    EXPECT_TRUE(QFile::exists(at("adjustment-experiment.backup.json.sig")));

    const auto next = reopen();
    EXPECT_EQ(next->lastAdjustment(), adjustment);
    EXPECT_EQ(next->adjustmentExperiment(), store->adjustmentExperiment());
}

TEST_F(StoreRestoreTest, AnUnwrittenAdjustmentIsStillShownForThisRun)
{
    const StepAdjustment first = adjustFirstStep();
    ASSERT_TRUE(store->saveAdjustment(first));
    const std::optional<AdjustmentExperiment> measured = store->adjustmentExperiment();
    StepAdjustment second = first;
    second.original = first.applied;
    second.applied.minWords = 120;
    second.createdAt = clock.addDays(3);

    blockWrites();
    EXPECT_FALSE(store->saveAdjustment(second));
    EXPECT_EQ(store->lastAdjustment(), second);
    // The measure shows what the disk holds.
    EXPECT_EQ(store->adjustmentExperiment(), measured);
}

TEST_F(StoreRestoreTest, AnUnchangedStepCanBeUndoneOnce)
{
    const StepAdjustment adjustment = adjustFirstStep();
    ASSERT_TRUE(store->saveAdjustment(adjustment));
    const std::optional<AdjustmentExperiment> measured = store->adjustmentExperiment();
    clock = clock.addSecs(120);

    ASSERT_TRUE(store->undoAdjustment(false));
    EXPECT_EQ(store->config().steps.front(), adjustment.original);
    EXPECT_EQ(store->savedAt(), clock);
    EXPECT_FALSE(store->lastAdjustment());
    for (const char* name : {"last-adjustment.json",
                             "last-adjustment.backup.json",
                             "last-adjustment.json.sig",
                             "last-adjustment.backup.json.sig"}) {
        EXPECT_FALSE(QFile::exists(at(name))) << name;
    }
    // The measure stays; it stops counting by itself.
    EXPECT_EQ(store->adjustmentExperiment(), measured);
    EXPECT_FALSE(measured->isCurrent(store->config()));

    const auto next = reopen();
    EXPECT_FALSE(next->lastAdjustment());
    EXPECT_EQ(next->adjustmentExperiment(), measured);
    EXPECT_EQ(next->config().steps.front(), adjustment.original);
    EXPECT_FALSE(store->undoAdjustment(false));
}

TEST_F(StoreRestoreTest, UndoIsRefusedWithoutChangingAnything)
{
    struct Case
    {
        const char* name;
        std::function<void()> arrange;
        bool engaged = false;
    };

    const Case cases[] = {
        {"a commitment the caller knows of", [] {}, true},
        {"a running commitment",
         [this] {
             commitUntil(clock.addDays(1));
         }},
        {"the step was changed again",
         [this] {
             Config config = store->config();
             config.steps.front().minWords = 90;
             ASSERT_TRUE(store->update(config));
         }},
        {"settings that cannot be saved",
         [this] {
             blockWrites();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StepAdjustment adjustment = adjustFirstStep();
        ASSERT_TRUE(store->saveAdjustment(adjustment));
        c.arrange();
        const Config before = store->config();
        const auto files = snapshot();

        EXPECT_FALSE(store->undoAdjustment(c.engaged));
        EXPECT_EQ(store->config(), before);
        EXPECT_EQ(store->lastAdjustment(), adjustment);
        EXPECT_EQ(snapshot(), files);
        QFile::remove(paths.engagementFile());
        QFile::remove(at(StoreFiles::pendingRestoreName));
        Config reset = store->config();
        reset.steps.front() = adjustment.original;
        ASSERT_TRUE(store->update(reset));
    }
}

}  // namespace
