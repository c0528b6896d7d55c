/*
 * Runs the next-action model through a fixed scenario in a throw-away folder and returns one named
 * pass or fail per promise. Three models are used in turn: one for saving, the journal and the
 * timebox phases, one whose start is refused, and one with its own uptime and a save that can be
 * made to fail. The steps build on each other, since later results rely on the file and phase left
 * by earlier ones. Durability is judged by reading the disk right after a call returns.
 */
#include "app/viewmodels/nextaction/NextActionExperience.h"

#include <memory>

#include <QDir>
#include <QFile>
#include <QUuid>

#include "app/viewmodels/nextaction/NextActionModel.h"
#include "core/store/PrivateFolder.h"
#include "platform/Clock.h"

namespace NextActionExperience {

namespace {

// Reads the stored document afresh, so a result based on it shows what was saved and not what a
// model holds in memory.
std::optional<FocusTimebox> loadedTimebox(const QString& folder)
{
    return NextActionStorage::load(folder).document.timebox;
}

/// A timer that never fires: the check moves its own clocks and calls the checkpoints itself.
class StillTimer final : public Timer
{
public:
    explicit StillTimer(QObject* parent)
        : Timer(parent)
    {}

    // Only the flag changes, so isActive answers as expected while no tick is ever emitted.
    void start(std::chrono::milliseconds, Mode) override { m_active = true; }

    void stop() override { m_active = false; }

    bool isActive() const override { return m_active; }

private:
    bool m_active = false;
};

/// The check's wall clock, moved by hand.
class CheckClock final : public Clock
{
public:
    // The pointer is shared with the scenario, so moving the time there changes what now() returns
    // here.
    explicit CheckClock(std::shared_ptr<QDateTime> wall)
        : m_wall(std::move(wall))
    {}

    QDateTime now() const override { return *m_wall; }

    std::chrono::milliseconds sinceBoot() const override { return std::chrono::milliseconds(0); }

    std::unique_ptr<Timer> makeTimer(QObject* parent) override
    {
        return std::make_unique<StillTimer>(parent);
    }

private:
    std::shared_ptr<QDateTime> m_wall;
};

// Removes the throw-away folder however `check` returns.
struct FolderRemoval
{
    QString path;

    ~FolderRemoval() { QDir(path).removeRecursively(); }
};

}  // namespace

std::map<QString, bool> check()
{
    const QString folder = QDir(QDir::tempPath())
                               .filePath(QStringLiteral("zelmar-next-action-check-")
                                         + QUuid::createUuid().toString(QUuid::WithoutBraces));
    // Declared before the models, so it is destroyed after them and the folder goes last. The
    // random name above keeps runs apart.
    const FolderRemoval removal{folder};
    if (std::optional<PrivateFolder> created = PrivateFolder::open(folder, true)) {
        (void)created->write(
            QStringLiteral("journal.md"),
            QStringLiteral("## 2026-10-29 — Fiction\nAction venue du journal fictif\n").toUtf8());
    }
    const QString journal = QDir(folder).filePath(QStringLiteral("journal.md"));
    std::map<QString, bool> results;

    // Shared by the clocks and the writer of model C, which outlive nothing of this call.
    auto wall = std::make_shared<QDateTime>(QDateTime::fromSecsSinceEpoch(1800000000, Qt::UTC));
    CheckClock clock(wall);
    NextActionModel a(
        folder, journal, [] { return true; }, clock);
    // The journal is already on disk at this point, so empty candidates show that construction did
    // not read it.
    results[QStringLiteral("next_action_does_not_read_journal_on_init")] =
        a.candidates().empty() && a.action().isEmpty();

    a.setAction(QStringLiteral("Action fictive native"));
    a.setMinutes(2);
    a.save();
    // No event loop runs between the save and this load, so a write put off until later would be
    // missed and the result would be false.
    results[QStringLiteral("next_action_saved_before_handler_returns")] =
        NextActionStorage::load(folder).document.plan.text == QStringLiteral("Action fictive native");

    a.loadJournal();
    results[QStringLiteral("next_action_journal_requires_explicit_choice")] =
        a.journalPresented() && a.action() == QStringLiteral("Action fictive native")
        && !a.candidates().empty();

    // Stays false when the journal yields no candidate, so a journal that could not be read fails
    // the result instead of skipping it.
    bool prefilled = false;
    if (!a.candidates().empty()) {
        a.use(a.candidates().front());
        // Two sides are compared: the model shows the journal's text while the file still holds
        // the text saved before.
        prefilled =
            a.action() == QStringLiteral("Action venue du journal fictif")
            && NextActionStorage::load(folder).document.plan.text == QStringLiteral("Action fictive native");
    }
    results[QStringLiteral("next_action_journal_prefill_does_not_save_implicitly")] = prefilled;

    a.setJournalPresented(false);
    a.start();
    bool durableStart = false;
    {
        // Decodes the raw file itself, without going through the storage's load.
        QFile file(QDir(folder).filePath(QLatin1String(NextActionStorage::fileName)));
        if (file.open(QIODevice::ReadOnly)) {
            const std::optional<NextActionDocument> written = NextActionDocument::decode(file.readAll());
            durableStart = written && written->timebox && written->timebox->phase() == FocusPhase::running
                           && written->timebox->action == a.action();
        }
    }
    results[QStringLiteral("next_action_start_is_durable_before_return")] = durableStart;

    a.pauseForInterruption();
    const std::optional<FocusTimebox> interrupted = loadedTimebox(folder);
    results[QStringLiteral("next_action_interruption_is_durable_before_return")] =
        interrupted && interrupted->phase() == FocusPhase::paused;

    // Resumed first, so that the stop is asked of a running timebox and not of the paused one.
    a.resume();
    a.stop();
    const std::optional<FocusTimebox> stopped = loadedTimebox(folder);
    results[QStringLiteral("next_action_stop_does_not_claim_completion")] =
        stopped && stopped->phase() == FocusPhase::stopped;

    // A folder of its own, because the first model's file would otherwise make the test for an
    // absent file fail.
    const QString deniedFolder = QDir(folder).filePath(QStringLiteral("denied-by-lock"));
    NextActionModel b(
        deniedFolder, journal, [] { return false; }, clock);
    b.setAction(QStringLiteral("Should not start"));
    b.start();
    results[QStringLiteral("next_action_active_lock_refuses_timer_start")] =
        !b.document().timebox
        && !QFile::exists(QDir(deniedFolder).filePath(QLatin1String(NextActionStorage::fileName)));

    // Held by shared pointers so that the callbacks see later changes: uptime starts at 100, and
    // the flag makes saves fail while it is set.
    auto uptime = std::make_shared<double>(100);
    auto diskFull = std::make_shared<bool>(false);
    const QString clockFolder = QDir(folder).filePath(QStringLiteral("clock-and-disk"));
    NextActionModel c(
        clockFolder,
        journal,
        [] { return true; },
        clock,
        [uptime] { return *uptime; },
        [diskFull](const NextActionDocument& document,
                   const QString& directory) -> Result<void, NextActionStorage::SaveError> {
            if (*diskFull) {
                return make_unexpected(NextActionStorage::SaveError::fileSystem);
            }
            return NextActionStorage::save(document, directory);
        });
    c.setAction(QStringLiteral("Action horloge fictive"));
    c.setMinutes(1);
    c.start();
    *wall = wall->addSecs(21600);
    *uptime += 10;
    // Wall time has jumped 21600 seconds, far past the one-minute timebox, but uptime only went
    // from 100 to 110. The timebox must therefore still run, with 10 elapsed.
    c.checkpoint();
    const std::optional<FocusTimebox>& afterJump = c.document().timebox;
    results[QStringLiteral("next_action_clock_jump_does_not_complete_timebox")] =
        afterJump && afterJump->phase() == FocusPhase::running && afterJump->elapsed() == 10;

    *diskFull = true;
    c.pauseForInterruption();
    // A copy of the elapsed time at the failed pause, against which the two results below are
    // compared.
    std::optional<double> noted;
    if (c.document().timebox) {
        noted = c.document().timebox->elapsed();
    }
    *wall = wall->addSecs(3600);
    *uptime += 3600;
    // An hour has passed on both clocks and saving still fails. Neither this checkpoint nor the
    // resume may add time or leave the paused phase.
    c.checkpoint();
    c.resume();
    const std::optional<FocusTimebox>& frozen = c.document().timebox;
    results[QStringLiteral("next_action_failed_pause_stays_frozen_across_sleep")] =
        noted && c.hasUnsavedCheckpoint() && frozen && frozen->phase() == FocusPhase::paused
        && frozen->elapsed() == *noted;

    *diskFull = false;
    // Saving works again, so the retry must store the elapsed time noted at the pause, without the
    // hour since. It is read back from this model's own folder.
    c.retryCheckpoint();
    const std::optional<FocusTimebox> retried = loadedTimebox(clockFolder);
    results[QStringLiteral("next_action_failed_pause_retry_saves_same_frozen_checkpoint")] =
        noted && !c.hasUnsavedCheckpoint() && retried && retried->phase() == FocusPhase::paused
        && retried->elapsed() == *noted;

    return results;
}

}  // namespace NextActionExperience
